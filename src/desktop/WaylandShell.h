#pragma once

class QPoint;
class QWindow;

// What the Wayland compositor Tintrex runs on offers for window frames, asked once
// on Qt's own connection. Both answer false off Wayland.

// The compositor draws no title bars (it has no server-side decorations, as
// GNOME's has none), and the user has chosen neither Qt's own frames nor none.
bool NeedsOwnTitleBar();

// Marks a dialog's window modal for a compositor that places modal dialogs on
// their parent, as GNOME's does (through its shell extension, which it alone has).
// Call before the window is first shown.
void PlaceOnParent(QWindow *dialog);

// Opens the compositor's own window menu (GNOME's: Move, Resize, Always on Top ...)
// at a point of the window, for the pointer press being handled. Nothing off Wayland.
void ShowWindowMenu(QWindow *window, QPoint at);
