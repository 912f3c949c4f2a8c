/*
 * Lays all 40 cards of a style on the table's green, one suit per row, with a scaled six-pixel gap
 * around and between them; at scale 1 a 71 by 96 card gives a sheet 10 × 71 + 11 × 6 = 776 wide
 * and 4 × 96 + 5 × 6 = 414 high.
 */
#include "tools/cardgen/Artwork.h"
#include "tools/cardgen/CardFace.h"

#include <QPainter>

namespace cardgen {

namespace {

constexpr int columns = 10;
constexpr int rows = 4;
constexpr int gap = 6;
const QColor tableGreen(0, 86, 36);

} // namespace

QImage drawContactSheet(const DeckStyle& style, int scale) {
    const QSize card = style.size * scale;
    const int step = gap * scale;
    QImage sheet(columns * card.width() + (columns + 1) * step,
                 rows * card.height() + (rows + 1) * step, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(tableGreen);
    QPainter painter(&sheet);
    for (int suit = 0; suit < rows; ++suit) {
        for (int value = 0; value < columns; ++value) {
            const QPoint at(step + value * (card.width() + step),
                            step + suit * (card.height() + step));
            painter.drawImage(at, drawCard(style, suit, value, scale));
        }
    }
    painter.end();
    return sheet;
}

} // namespace cardgen
