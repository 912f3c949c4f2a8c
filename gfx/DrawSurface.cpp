/*
 * Wraps a QPainter that paints into a caller-owned image from construction until the destructor
 * ends it; every size and position here is in logical pixels.
 */
#include "gfx/DrawSurface.h"

DrawSurface::DrawSurface(QImage& image) : target(image), paint(&image) {}

DrawSurface::~DrawSurface() {
    paint.end();
}

QSize DrawSurface::size() const {
    return target.deviceIndependentSize().toSize();
}

void DrawSurface::erase(ColorRef colour) {
    paint.fillRect(QRect(QPoint(0, 0), size()), toColor(colour));
}

void DrawSurface::fillRect(const EdgeRect& rect, ColorRef colour) {
    paint.fillRect(rect.toQRect(), toColor(colour));
}

void DrawSurface::copyPicture(const QImage& picture, QPoint at, QSize part, Copy mode) {
    const qreal ratio = picture.devicePixelRatio();
    const QSize shown = part.boundedTo(picture.deviceIndependentSize().toSize());
    if (shown.isEmpty()) {
        return;
    }
    // The source is in image pixels: at ratio 2, a shown part of 71×96 reads 142×192 pixels and
    // lands in 71×96 logical ones.
    const QRectF source(0, 0, shown.width() * ratio, shown.height() * ratio);
    const QRectF destination(at, shown);
    if (mode == Copy::And) {
        paint.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        paint.drawImage(destination, picture, source);
        // This is restored at once so that later drawing is not ANDed.
        paint.setCompositionMode(QPainter::CompositionMode_SourceOver);
    } else {
        paint.drawImage(destination, picture, source);
    }
}
