#pragma once

class QWindow;

// The Wayland side of WaylandShell.h, in a module of its own that the program loads
// only on Wayland, so that X11 sessions map neither the Wayland client library nor
// what it pulls in. Both are looked up by name, as these.
extern "C" {

// The compositor draws title bars for windows that ask (server-side decorations).
bool TintrexCompositorDrawsTitleBars();

// As PlaceOnParent; nothing where the compositor has no GNOME shell extension.
void TintrexPlaceOnParent(QWindow *dialog);

// As ShowWindowMenu, at x, y in the window.
void TintrexShowWindowMenu(QWindow *window, int x, int y);

// Called once, as the module is loaded: Qt 6.4's Wayland plugin asks the compositor to
// activate the focused window whenever the focus moves between its controls; this stops that.
void TintrexActivateOnlyWhenAsked();
}
