/*
 * Draws the pips of numeral cards and the aces. drawPips sends every French suit, and Italian
 * suits below swordsSuit, to the compact path. That path takes share positions from compactPips,
 * finds the largest pip size at which none touch, and places each pip. Other Italian suits take
 * swords or batons from longPips and lay them across an area measured against the card's full
 * width. drawAce picks the French or Italian ornament by the style's family.
 */
#include "tools/cardgen/CardFace.h"
#include "tools/cardgen/PaintTools.h"
#include "tools/cardgen/PipLayouts.h"
#include "tools/cardgen/SuitSymbols.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace cardgen {

namespace {

constexpr int swordsSuit = 2;
// Pip centres must be at least 1.15 pip sizes apart, which leaves a gap of 15% of the size between
// neighbours.
constexpr double pipGapShare = 1.15;

bool isCompact(const DeckStyle& style, int suit) {
    return style.family == SuitFamily::French || suit < swordsSuit;
}

// Maps a share pair to a point: share (0.5, 1) in a 40 by 80 field at (10, 20) gives (30, 100).
QPointF placeInField(const QRectF& field, QPointF share) {
    return QPointF(field.left() + share.x() * field.width(),
                   field.top() + share.y() * field.height());
}

// The largest pip size up to `cap` at which no two pips of the layout touch.
double fittingPipSize(const std::vector<Pip>& pips, const QRectF& field, double cap) {
    // Tries sizes from `cap` downward in quarter-unit steps. For each it insets the field by half
    // a size on every side so pips stay inside it. It then checks every pair's centre distance.
    // When no size above 4 fits, 4 is returned.
    for (double size = cap; size > 4; size -= 0.25) {
        const QRectF centres = field.adjusted(size / 2, size / 2, -size / 2, -size / 2);
        bool fits = true;
        for (size_t i = 0; i < pips.size() && fits; ++i) {
            for (size_t j = i + 1; j < pips.size() && fits; ++j) {
                const QPointF d =
                    placeInField(centres, pips[i].at) - placeInField(centres, pips[j].at);
                fits = std::hypot(d.x(), d.y()) >= size * pipGapShare;
            }
        }
        if (fits) {
            return size;
        }
    }
    return 4;
}

void drawCompactPip(QPainter& painter, const DeckStyle& style, int suit, QPointF at, double size,
                    bool inverted) {
    // French symbols turn 180 degrees about their own centre when inverted. compactPips only sets
    // `inverted` for French pips, so the coin and cup branches need not handle it.
    if (style.family == SuitFamily::French) {
        painter.save();
        painter.translate(at);
        if (inverted) {
            painter.rotate(180);
        }
        drawFrenchSuit(painter, style, suit, QPointF(0, 0), size);
        painter.restore();
    } else if (suit == 0) {
        drawCoin(painter, style, at, size);
    } else {
        drawCup(painter, style, at, size);
    }
}

// Pips all in the middle column clear the corner indices at any height, so they may use the
// card's full height.
QRectF compactArea(const std::vector<Pip>& pips, const FaceLayout& layout) {
    // x is compared exactly with the literal 0.5 shares the layouts use. French two and three and
    // Italian two qualify, as does the three of cups. The three of coins does not, since it runs
    // from 0.1 to 0.9.
    const bool middleOnly =
        std::all_of(pips.begin(), pips.end(), [](const Pip& pip) { return pip.at.x() == 0.5; });
    if (!middleOnly) {
        return layout.compactField;
    }
    // Keeps compactField's horizontal extent but takes pipField's top and height.
    return QRectF(layout.compactField.left(), layout.pipField.top(), layout.compactField.width(),
                  layout.pipField.height());
}

void drawCompactPips(QPainter& painter, const DeckStyle& style, int suit, int count,
                     const FaceLayout& layout) {
    const std::vector<Pip> pips = compactPips(style.family, suit, count);
    const QRectF field = compactArea(pips, layout);
    // The Italian cap is measured against compactField's height even when the area has been
    // stretched to the pip field. Stretching therefore spreads coins and cups further apart
    // without making them larger.
    const double cap = style.family == SuitFamily::French
                           ? std::min(field.width() * 0.36, field.height() * 0.2)
                           : std::min(field.width() * 0.42, layout.compactField.height() * 0.3);
    const double size = fittingPipSize(pips, field, cap);
    // This repeats the inset fittingPipSize used, so pips are placed exactly where their spacing
    // was checked.
    const QRectF centres = field.adjusted(size / 2, size / 2, -size / 2, -size / 2);
    for (const Pip& pip : pips) {
        drawCompactPip(painter, style, suit, placeInField(centres, pip.at), size, pip.inverted);
    }
}

void drawLongPips(QPainter& painter, const DeckStyle& style, int suit, int count,
                  const QRectF& field) {
    const bool swords = suit == swordsSuit;
    // Nested arcs apply only to swords; batons in such a style still come from crossed rows, as
    // longPips also decides.
    const bool nested = swords && style.longPips == LongPipLayout::NestedArcs;
    const double w = style.size.width();
    // Widths are shares of the card width: swords take 6% when nested or 8% when crossed, and
    // batons take 11%.
    const double width = swords ? w * (nested ? 0.06 : 0.08) : w * (nested ? 0.09 : 0.11);
    // Nested blades bow out into the margins beside the pips, where no corner index stands.
    const double side = nested ? frameDepth(style) + 1 + width : field.left() + width * 0.6;
    // The area is symmetric between `side` margins and is inset vertically by 0.4 widths. Example:
    // card width 200 with crossed swords and field left 30 gives width 16, side 39.6 and area
    // width 120.8.
    const QRectF area(side, field.top() + width * 0.4, w - 2 * side, field.height() - width * 0.8);
    for (const LongPip& item : longPips(style.longPips, swords, count)) {
        const QPointF from = placeInField(area, item.from);
        const QPointF to = placeInField(area, item.to);
        if (swords) {
            const double length = std::hypot(to.x() - from.x(), to.y() - from.y());
            // `bow` is a share of the area width. drawSword offsets its curve by bend*length*2, so
            // dividing by length makes the bow's offset independent of the blade's length.
            const double bend = style.bladeBend * item.bend + item.bow * area.width() / length;
            drawSword(painter, style, from, to, width, bend);
        } else {
            drawBaton(painter, style, from, to, width);
        }
    }
}

// A wreath of small leaves round an ellipse, the ace's ornament.
void drawWreath(QPainter& painter, const DeckStyle& style, QPointF centre, double rx, double ry,
                const QColor& leaf) {
    // Draws the ellipse outline first, then 22 leaves spaced evenly round it, so the leaves sit on
    // top of the line.
    painter.setPen(thinPen(leaf.darker(140), 0.7));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, rx, ry);
    const int leaves = 22;
    for (int k = 0; k < leaves; ++k) {
        const double a = 2 * std::numbers::pi * k / leaves;
        const QPointF at = centre + QPointF(std::cos(a) * rx, std::sin(a) * ry);
        painter.save();
        painter.translate(at);
        // Converts the radian angle to degrees and adds 90, which sets the leaf's long axis along
        // the line from the centre. Even leaves then tilt 35 degrees one way and odd leaves the
        // other.
        painter.rotate(a * 180 / std::numbers::pi + 90 + (k % 2 == 0 ? 35 : -35));
        fillPath(painter, ellipse(QPointF(0, 0), 1.1, 2.4), leaf, leaf.darker(150), 0.35);
        painter.restore();
    }
    (void)style;
}

// Each Italian ace is one large symbol at the field's centre, with its ornament drawn first so the
// symbol covers it.
void drawItalianAce(QPainter& painter, const DeckStyle& style, int suit, const QRectF& field) {
    const double w = style.size.width();
    const double h = style.size.height();
    const QPointF centre = field.center();
    const SuitInk& ink = style.suits[suit];
    switch (suit) {
    case 0: {
        // The coin's diameter is the smaller of 62% of the card width and 60% of the field height.
        // The 16-point star reaches 0.7 of that diameter, past the coin's 0.5 radius, so it shows
        // as a sunburst.
        const double d = std::min(w * 0.62, field.height() * 0.6);
        fillPath(painter, star(centre, d * 0.7, d * 0.52, 16, 0.0), ink.accent.lighter(125),
                 ink.line, 0.5);
        drawCoin(painter, style, centre, d);
        break;
    }
    case 1:
        // The wreath takes suit 3's main colour.
        drawWreath(painter, style, centre, w * 0.36, h * 0.32, style.suits[3].main);
        drawCup(painter, style, centre, std::min(h * 0.5, w * 0.95));
        break;
    case 2:
        drawWreath(painter, style, centre + QPointF(0, h * 0.08), w * 0.3, h * 0.16,
                   style.suits[3].main);
        // The sword runs upward from a hilt near the field's bottom to a tip near its top, at half
        // the style's blade bend.
        drawSword(painter, style, QPointF(centre.x(), field.bottom() - h * 0.02),
                  QPointF(centre.x(), field.top() + h * 0.02), w * 0.13, style.bladeBend * 0.5);
        break;
    // Every index other than 0 to 2 lands here and is drawn as a baton leaning slightly, head to
    // the left, with a wreath in the cups' accent colour.
    default:
        drawWreath(painter, style, centre + QPointF(0, h * 0.05), w * 0.3, h * 0.14,
                   style.suits[1].accent);
        drawBaton(painter, style, QPointF(centre.x() + w * 0.06, field.bottom() - h * 0.02),
                  QPointF(centre.x() - w * 0.06, field.top() + h * 0.05), w * 0.2);
        break;
    }
}

void drawFrenchAce(QPainter& painter, const DeckStyle& style, int suit, const QRectF& field) {
    const QPointF centre = field.center();
    const double w = style.size.width();
    // The wreath appears only when the style draws frame lines, and it takes the frame colour.
    if (style.frameLines > 0) {
        drawWreath(painter, style, centre, w * 0.33, field.height() * 0.3, style.frame);
    }
    const bool spade = suit == 3;
    // The spade ace gets a ring of radius 0.3 card widths and a larger symbol, 46% of the card
    // width against 38%.
    if (spade) {
        painter.setPen(thinPen(style.suits[suit].main, 0.8));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(centre, w * 0.3, w * 0.3);
    }
    drawFrenchSuit(painter, style, suit, centre, w * (spade ? 0.46 : 0.38));
}

} // namespace

void drawAce(QPainter& painter, const DeckStyle& style, int suit, const QRectF& field) {
    if (style.family == SuitFamily::French) {
        drawFrenchAce(painter, style, suit, field);
    } else {
        drawItalianAce(painter, style, suit, field);
    }
}

void drawPips(QPainter& painter, const DeckStyle& style, int suit, int count,
              const FaceLayout& layout) {
    // Long pips spread over layout.pipField directly; compact pips choose between compactField and
    // the stretched area themselves.
    if (isCompact(style, suit)) {
        drawCompactPips(painter, style, suit, count, layout);
    } else {
        drawLongPips(painter, style, suit, count, layout.pipField);
    }
}

} // namespace cardgen
