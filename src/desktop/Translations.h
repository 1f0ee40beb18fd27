// The desktop's language: Tintrex's own texts and Qt's, for the languages Tintrex is translated into.
#pragma once

class QLocale;

// Installs, in place of any installed before, the translation for the first of the locale's
// languages that Tintrex has one for, and Qt's own for that language (its dialogs and
// buttons). Any other language, and the C locale, keep the texts as written in the sources,
// Qt's included. Gives whether a translation was found.
bool UseLanguageOf(const QLocale &locale);
