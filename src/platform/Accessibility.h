// What assistive tools are told of the window and the code field beyond what Qt tells them.
#pragma once

struct QMetaObject;

// Screen readers announce a top-level window, and its title, only when it says it is one;
// a plain widget would report itself as a filler. Makes widgets of that class say so.
void ReportAsWindow(const QMetaObject &windowClass);

// The code field's text to read, select and follow by character, but no editing, so a
// client cannot write a code that is not the colour. Qt's own line edit interface would
// set the text whatever the read-only flag says.
void ReportTEditAsReadOnlyText();
