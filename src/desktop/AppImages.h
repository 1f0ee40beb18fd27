// The application's pictures: the window icon and the maker's logo, read from the resources.
#pragma once

#include <QIcon>
#include <QPixmap>

class QLabel;
class QWidget;

// Shows the logo in logo now, and again for the pixel ratio of each screen the window
// moves to; gives the window its icon just after its first frame, as nothing in the
// window needs it to be drawn.
void ShowWindowImages(QWidget *window, QLabel *logo);

// The icon in the sizes window systems show a window's icon at, 16, 32 and 48 px, read
// once: the menus and dialogs that take the window's icon then take these very pixmaps,
// 14 KiB in all. Larger sizes are the desktop's to take from the installed icon theme.
QIcon ApplicationIcon();

// The logo for a square of logicalSize, made of the device pixels it covers: the drawing
// for that size (32, 64 or 96 px), else the next larger one made smaller, as an enlarged
// one would show its pixels as steps. Its own background, the colour of its bottom-left
// pixel, is left undrawn.
QPixmap LogoPixmap(int logicalSize, double devicePixelRatio);
