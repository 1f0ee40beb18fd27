// Work that nothing in the window's first frame needs, done as soon as that frame is out.
#pragma once

#include <functional>

class QWidget;

// Runs then once, after the events that the window's first paint came with: its first
// frame is out by then.
void AfterFirstFrame(QWidget *window, std::function<void()> then);
