// The application's pictures: the window icon and the maker's logo, read from the resources.
#pragma once

#include <QIcon>
#include <QPixmap>

// The icon in its six drawn sizes, 16 to 256 px, each read when asked for and not kept.
QIcon ApplicationIcon();

// The logo for a square of logicalSize, made of the device pixels it covers: the drawing
// for that size (32, 64 or 96 px), else the next larger one made smaller, as an enlarged
// one would show its pixels as steps. Its own background, the colour of its bottom-left
// pixel, is left undrawn.
QPixmap LogoPixmap(int logicalSize, double devicePixelRatio);
