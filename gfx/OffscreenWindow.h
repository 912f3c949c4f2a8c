#pragma once

#include "gfx/DrawSurface.h"
#include "gfx/TableWindow.h"

#include <QImage>

#include <functional>

// A window without a screen: a client size, a device pixel ratio and a background colour. It
// paints a picture into an image the way the real window paints its client area (erase with
// the background, then the given paint), for brivola-shot, the tests and the benchmarks.
class OffscreenWindow : public TableWindow {
public:
    using Paint = std::function<bool(DrawSurface&)>;

    explicit OffscreenWindow(QSize size, qreal ratio = 1.0) : size(size), ratio(ratio) {}

    // Text needs a QGuiApplication for its fonts: makes one for the process, on Qt's
    // off-screen platform unless QT_QPA_PLATFORM says otherwise, when there is none yet.
    static void ensureApplication();

    QSize clientSize() const override { return size; }
    qreal devicePixelRatio() const override { return ratio; }
    void setClientSize(const QSize& newSize) override { size = newSize; }
    ColorRef backgroundColor() const override { return background; }
    void setBackgroundColor(ColorRef colour) override { background = colour; }
    // Counts the requests and paints with the paint set by onRedraw, if any, into `picture`.
    void redraw() override;

    void onRedraw(Paint paint) { redrawPaint = std::move(paint); }
    int redrawCount() const { return redraws; }

    // The client area erased with the background and painted by `paint`, as an RGB32 image of
    // the client size times the device pixel ratio; false from the paint is left to the caller,
    // who sees it in `painted`.
    QImage render(const Paint& paint, bool* painted = nullptr) const;

    QImage picture;

private:
    QSize size;
    qreal ratio;
    ColorRef background = rgb(255, 255, 255);
    Paint redrawPaint;
    int redraws = 0;
};
