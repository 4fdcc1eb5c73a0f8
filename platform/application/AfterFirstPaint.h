#pragma once
// Work for when the program is idle: after a window's first paint, one step
// per pass of the event loop, so the work never delays that paint and input
// that arrives meanwhile waits for one step at most.
#include <functional>
#include <vector>

class QWidget;

// Runs the steps, in order, after the next paint of `window`, which is meant
// to be its first. Steps not run yet are dropped if the window goes.
void RunAfterFirstPaint(QWidget *window, std::vector<std::function<void()>> steps);
