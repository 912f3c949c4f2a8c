#pragma once

#include "gfx/Geometry.h"

#include <QColor>
#include <QImage>
#include <QPainter>

// The surface the table is painted on: a painter over an RGB32 image whose device pixel ratio
// says how many image pixels make one logical pixel; every coordinate given here is logical.
// The window makes one over its off-screen image for every paint, erases it with its
// background colour and hands it to the controller's paint, then shows the image; brivola-shot,
// the tests and the benchmarks do the same without a window.
class DrawSurface {
public:
    // How a picture is combined with what is already painted: copied as it is, or each pixel
    // ANDed bitwise with the one beneath (a dark card on the cloth).
    enum class Copy { Source, And };

    explicit DrawSurface(QImage& target);
    virtual ~DrawSurface();
    DrawSurface(const DrawSurface&) = delete;
    DrawSurface& operator=(const DrawSurface&) = delete;

    QPainter& painter() { return paint; }
    QImage& image() { return target; }
    // The size in logical pixels.
    QSize size() const;

    void erase(ColorRef colour);
    void fillRect(const EdgeRect& rect, ColorRef colour);
    // Copies the top-left part (logical size) of the picture with its top-left corner at `at`;
    // a part larger than the picture copies the whole picture. The picture keeps its own
    // device pixel ratio, so a double-size picture lands at its logical size.
    void copyPicture(const QImage& picture, QPoint at, QSize part, Copy mode);

    static QColor toColor(ColorRef colour) {
        return QColor(redOf(colour), greenOf(colour), blueOf(colour));
    }

private:
    QImage& target;
    QPainter paint;
};
