// What screen readers are told of the window's popup menus: each as a named menu inside the window, its entries with the names they are spoken by.
#pragma once

class QAccessibleInterface;
class QAction;
class QString;
class QWidget;

// Qt reports a popup menu as a child of the application that the application does not list
// (Orca: "ZOMBIE: [popup menu | ]'s index is -1"), so Orca takes the menu for a window of its
// own and, when the window it opened from is activated again behind it, says that window's
// title as if the menu had closed. The window as a window, whose open popup menus, those of
// its controls, are its children after its controls, each named by its title, with entries
// named as SpeakAs says.
QAccessibleInterface *WindowWithMenusAccessible(QWidget *window);

// Gives entry a name to be spoken by other than its text: "Apply #0A141E" for an entry that
// shows "#0A141E" beside its swatch.
void SpeakAs(QAction *entry, const QString &name);
