/*
 * Paints a small icon: a dark green rounded square with two tilted white cards, the left bearing a
 * French heart and the right an Italian coin. All drawing is done once, in paintIcon, in 64-unit
 * design coordinates. drawIcon scales the painter so that design fills a raster image of the
 * requested side. drawIconSvg records the same painting unscaled into a 64-unit SVG document.
 */
#include "tools/cardgen/Artwork.h"
#include "tools/cardgen/PaintTools.h"
#include "tools/cardgen/SuitSymbols.h"
#include "tools/cardgen/SvgRecorder.h"

#include <QPainter>

namespace cardgen {

namespace {

constexpr double designPixels = 64.0;
constexpr int coinStyle = 4;
constexpr int heartsSuit = 1;

// Draws a blank 30 by 42 card with 4-unit corners, centred on `centre` and turned by `angle`
// degrees; save and restore keep the rotation from reaching the symbol drawn next.
void drawIconCard(QPainter& painter, QPointF centre, double angle, const QColor& edge) {
    painter.save();
    painter.translate(centre);
    painter.rotate(angle);
    fillPath(painter, roundedRect(QRectF(-15, -21, 30, 42), 4), Qt::white, edge, 1.6);
    painter.restore();
}

// The icon in design units: a 64-unit square on the painter.
void paintIcon(QPainter& painter) {
    fillPath(painter, roundedRect(QRectF(1, 1, 62, 62), 12), QColor(0, 102, 36), QColor(0, 60, 22),
             2.0);
    const DeckStyle& italian = deckStyles()[coinStyle];
    const DeckStyle& french = deckStyles()[0];
    drawIconCard(painter, QPointF(24, 31), -14, QColor(90, 90, 90));
    // The symbol repeats the card's translate and rotate so it tilts with the card; it sits one
    // unit above the card's centre.
    painter.save();
    painter.translate(24, 31);
    painter.rotate(-14);
    drawFrenchSuit(painter, french, heartsSuit, QPointF(0, -1), 20);
    painter.restore();
    drawIconCard(painter, QPointF(40, 34), 10, QColor(90, 90, 90));
    painter.save();
    painter.translate(40, 34);
    painter.rotate(10);
    drawCoin(painter, italian, QPointF(0, 0), 24);
    painter.restore();
}

} // namespace

QImage drawIcon(int pixels) {
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The scale maps design units to pixels: 256 pixels gives a factor of 4, so the 62-unit
    // background spans 248 pixels.
    painter.scale(pixels / designPixels, pixels / designPixels);
    paintIcon(painter);
    painter.end();
    return image;
}

QByteArray drawIconSvg() {
    // The recorder takes the design square as its size, so the painter needs no scaling here.
    const int side = static_cast<int>(designPixels);
    SvgRecorder recorder(QSize(side, side));
    QPainter painter(&recorder);
    paintIcon(painter);
    painter.end();
    return recorder.document();
}

} // namespace cardgen
