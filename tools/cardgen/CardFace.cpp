/*
 * Paints one card face into an image. drawCard scales the painter so that all later drawing is in
 * card pixels, paints the rounded paper and the frame lines, and computes a FaceLayout from the
 * style. It then draws either a court figure or an ace or pips, followed by the two corner
 * indices. frameDepth is used by both the layout and the index placement, so the indices sit just
 * inside the frame. Each index is drawn once and then again under a half turn about the card's far
 * corner.
 */
#include "tools/cardgen/CardFace.h"

#include "tools/cardgen/Figures.h"
#include "tools/cardgen/PaintTools.h"
#include "tools/cardgen/SuitSymbols.h"

#include <QFont>
#include <QPainter>

namespace cardgen {

namespace {

// Values 7, 8 and 9 are the court cards, passed on to the figure code as ranks 0 to 2.
constexpr int firstCourtValue = 7;

void drawBackground(QPainter& painter, const DeckStyle& style) {
    // The half-pixel inset keeps the one-pixel edge stroke inside the image.
    const QRectF card(0.5, 0.5, style.size.width() - 1.0, style.size.height() - 1.0);
    fillPath(painter, roundedRect(card, style.cornerRadius), style.paper, style.edge, 1.0);
    // Each further line steps 1.5 pixels inward, with a corner rounding that shrinks with the
    // inset but never goes below 1; for inset 2 and two lines the insets are 2 and 3.5.
    for (int k = 0; k < style.frameLines; ++k) {
        const double inset = style.frameInset + 1.5 * k;
        const double width = k == 0 ? 0.9 : 0.6;
        painter.setPen(thinPen(style.frame, width));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(card.adjusted(inset, inset, -inset, -inset),
                                std::max(1.0, style.cornerRadius - inset * 0.6),
                                std::max(1.0, style.cornerRadius - inset * 0.6));
    }
}

QFont indexFont(const DeckStyle& style, double pixels) {
    QFont font(style.serifIndex ? "Liberation Serif" : "Liberation Sans");
    font.setPixelSize(static_cast<int>(pixels));
    font.setBold(true);
    font.setLetterSpacing(QFont::PercentageSpacing, 88);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// French suits use their main ink; the others use the darker line ink.
QColor indexColour(const DeckStyle& style, int suit) {
    if (style.family == SuitFamily::French) {
        return style.suits[suit].main;
    }
    return style.suits[suit].line;
}

// The rank and a small suit mark in the top-left corner; the painter turns the card round for
// the bottom-right one.
void drawIndex(QPainter& painter, const DeckStyle& style, const FaceLayout& layout, int suit,
               int value, bool backing) {
    const double left = frameDepth(style) - 0.5;
    const QRectF textBox(left, layout.indexTop, layout.indexWidth, layout.fontPixels + 1);
    // The suit mark sits centred under the text and is 0.62 of the index column wide.
    const double markSize = layout.indexWidth * 0.62;
    const QPointF markAt(textBox.center().x(), textBox.bottom() + markSize * 0.5 + 0.5);
    if (backing) {
        const QRectF box(left - 0.5, layout.indexTop - 1, layout.indexWidth + 1,
                         markAt.y() + markSize * 0.5 + 1.5 - (layout.indexTop - 1));
        fillPath(painter, roundedRect(box, 2), style.paper, style.frame, 0.6);
    }
    painter.setFont(indexFont(style, layout.fontPixels));
    painter.setPen(indexColour(style, suit));
    painter.drawText(textBox, Qt::AlignHCenter | Qt::AlignTop, indexText(style, value));
    drawSuitMark(painter, style, suit, markAt, markSize);
}

void drawCorners(QPainter& painter, const DeckStyle& style, const FaceLayout& layout, int suit,
                 int value, bool backing) {
    drawIndex(painter, style, layout, suit, value, backing);
    painter.save();
    // Turning half round about the far corner puts the same top-left drawing at the bottom right,
    // upside down.
    painter.translate(style.size.width(), style.size.height());
    painter.rotate(180);
    drawIndex(painter, style, layout, suit, value, backing);
    painter.restore();
}

void drawCourtCard(QPainter& painter, const DeckStyle& style, const FaceLayout& layout, int suit,
                   int value) {
    const QRectF box = layout.figureBox;
    // Double-headed figures stand in a framed panel; standing figures on the bare card.
    const bool framed = style.figures == FigureLayout::DoubleHeaded;
    painter.save();
    // Clipping keeps the figure inside the box's rounded corners.
    painter.setClipPath(roundedRect(box, 1.5));
    if (framed) {
        painter.fillRect(box, style.paper);
    }
    drawCourtFigure(painter, style, suit, static_cast<Rank>(value - firstCourtValue), box);
    painter.restore();
    if (framed) {
        painter.setPen(thinPen(style.frame, 0.9));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(box, 1.5, 1.5);
    }
    // Where the figure reaches into the corners the index gets a little card of its own.
    const bool backing = box.left() < frameDepth(style) + layout.indexWidth;
    drawCorners(painter, style, layout, suit, value, backing);
}

} // namespace

double frameDepth(const DeckStyle& style) {
    // With no frame lines the margin is one pixel; otherwise it is the inset plus 1.5 per line,
    // e.g. 2 + 3 = 5 for two lines at inset 2.
    return style.frameLines == 0 ? 1.0 : style.frameInset + 1.5 * style.frameLines;
}

// For a 71 by 96 French style with no frame lines and letter indices, this gives depth 1, font 11,
// index column 10, indexTop 2 and side 12.5, and a pip field starting at x 15.5, y 5 that is 40 by
// 86.
FaceLayout faceLayout(const DeckStyle& style) {
    const double w = style.size.width();
    const double h = style.size.height();
    const double depth = frameDepth(style);
    FaceLayout layout{};
    layout.fontPixels = style.letterIndex ? 11 : (style.serifIndex ? 10 : 9);
    layout.indexWidth = style.letterIndex ? 10 : 9;
    layout.indexTop = depth + 1;
    const double side = depth + layout.indexWidth + 1.5;
    const double pipSide = side + (style.family == SuitFamily::French ? 3 : 0);
    layout.pipField = QRectF(pipSide, depth + 4, w - 2 * pipSide, h - 2 * (depth + 4));
    layout.compactField = layout.pipField;
    // For example, a 66 by 133 card is tall, since 133 exceeds 1.6 × 66 = 105.6.
    if (h > 1.6 * w) {
        // A tall card has room to keep round pips below the corner index instead of beside it.
        const double below = layout.indexTop + layout.fontPixels + layout.indexWidth * 0.7 + 2;
        layout.compactField = QRectF(depth + 4, below, w - 2 * (depth + 4), h - 2 * below);
    }
    if (style.boxedCourts) {
        layout.figureBox = QRectF(side, depth + 6, w - 2 * side, h - 2 * (depth + 6));
    } else if (style.figures == FigureLayout::DoubleHeaded) {
        layout.figureBox = QRectF(depth + 2, depth + 2, w - 2 * (depth + 2), h - 2 * (depth + 2));
    } else {
        layout.figureBox = QRectF(depth + 1, depth + 3, w - 2 * (depth + 1), h - 2 * (depth + 2));
    }
    return layout;
}

QImage drawCard(const DeckStyle& style, int suit, int value, int scale) {
    // The image is filled transparent so the area outside the rounded edge stays clear.
    QImage image(style.size * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Scaling once here lets all later drawing use card pixels at either size.
    painter.scale(scale, scale);
    drawBackground(painter, style);
    const FaceLayout layout = faceLayout(style);
    if (value >= firstCourtValue) {
        drawCourtCard(painter, style, layout, suit, value);
    } else {
        if (value == 0) {
            drawAce(painter, style, suit, layout.pipField);
        } else {
            // Values 1 to 6 are the two to the seven, hence value + 1 pips.
            drawPips(painter, style, suit, value + 1, layout);
        }
        drawCorners(painter, style, layout, suit, value, false);
    }
    painter.end();
    return image;
}

} // namespace cardgen
