#pragma once

#include "gfx/Geometry.h"

#include <QSize>

// What the table drawing asks of the main window: its client size, its device pixel ratio, the
// background colour it erases with before every paint, a resize of its client area and an
// immediate full repaint. The window layer implements it over its widget; brivola-shot, the
// tests and the benchmarks use OffscreenWindow.
class TableWindow {
public:
    virtual ~TableWindow() = default;

    // In logical pixels.
    virtual QSize clientSize() const = 0;
    virtual qreal devicePixelRatio() const = 0;
    // Resizes the window, keeping its position and its place among the other windows, so that
    // its client area becomes exactly this size.
    virtual void setClientSize(const QSize& size) = 0;
    // The colour the whole client area is erased with before each paint.
    virtual ColorRef backgroundColor() const = 0;
    virtual void setBackgroundColor(ColorRef colour) = 0;
    // Invalidates the whole client area, erases it and repaints it at once.
    virtual void redraw() = 0;
    // Asks for one more paint at the display's rate, while something on the table moves; a
    // window that shows no motion ignores it.
    virtual void requestFrame() {}
};
