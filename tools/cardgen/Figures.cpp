/*
 * Draws a card's court figure into a rectangle, either as a mirrored double-headed picture or as
 * one standing figure, as the style's layout chooses. Each path scales the painter so the area is
 * 100 units wide, builds a Sketch with that scale, and assembles the figure from its parts, sized
 * from the area's height in units. The double-headed path paints the upper half twice, the second
 * time turned 180 degrees about the centre, each clipped to the upper region, then draws the
 * dividing line.
 */
#include "tools/cardgen/Figures.h"

#include "tools/cardgen/FigureParts.h"
#include "tools/cardgen/PaintTools.h"
#include "tools/cardgen/SuitSymbols.h"

#include <QPainter>

#include <algorithm>

namespace cardgen {

namespace {

// Share of the half height by which the picture runs past the dividing line, so that a
// diagonal division finds figure on both sides.
constexpr double splitSlack = 0.22;

// Gives the head radius from the half height in units, kept between 9 and 17: a split of 70 gives
// 13.3, 40 gives 9, and 100 gives 17.
double headRadius(double split) {
    return std::clamp(split * 0.19, 9.0, 17.0);
}

// The Italian knight's half has a smaller head at x = 66 and a horse's head rising from the bottom
// at x = 30. The bust uses jack banding, and the head uses Middle rank as a rider, which gives the
// helmet.
void halfRider(Sketch& sketch, double split, double bottom) {
    const double r = headRadius(split) * 0.85;
    const QPointF headAt(66, std::max(split * 0.32, 2.1 * r));
    const QPointF neck = headAt + QPointF(0, 0.92 * r);
    sketch.bust(neck, bottom, r, Rank::Jack);
    sketch.head(headAt, r, Rank::Middle, true);
    sketch.horseHead(QPointF(30, bottom), split * 0.4);
    const QPointF hand = neck + QPointF(1.6 * r, 2.4 * r);
    sketch.arm(neck + QPointF(2.2 * r, 1.1 * r), neck + QPointF(2.5 * r, 2.5 * r), hand,
               sketch.robeAlt(), 0.7 * r);
    sketch.heldItem(hand, Rank::Middle, 2.2 * r);
}

void halfFigure(Sketch& sketch, Rank rank, double split, double bottom) {
    if (rank == Rank::Middle && sketch.style().family == SuitFamily::Italian) {
        halfRider(sketch, split, bottom);
        return;
    }
    const double r = headRadius(split);
    // The head is at least 2r + 1 from the top, so a king's crown tips, 1.8r above the centre,
    // stay inside the area.
    const QPointF headAt(50, std::max(split * 0.32, 2.0 * r + 1));
    const QPointF neck = headAt + QPointF(0, 0.92 * r);
    sketch.bust(neck, bottom, r, rank);
    sketch.head(headAt, r, rank, false);
    const QPointF rest = neck + QPointF(1.1 * r, 2.9 * r);
    sketch.arm(neck + QPointF(2.2 * r, 1.1 * r), neck + QPointF(2.4 * r, 2.6 * r), rest,
               sketch.robeAlt(), 0.7 * r);
    const QPointF hand = neck + QPointF(-1.5 * r, 2.4 * r);
    sketch.arm(neck + QPointF(-2.2 * r, 1.1 * r), neck + QPointF(-2.5 * r, 2.3 * r), hand,
               sketch.robeAlt(), 0.7 * r);
    sketch.heldItem(hand, rank, 2.2 * r);
    if (sketch.style().family == SuitFamily::French) {
        drawFrenchSuit(sketch.painter(), sketch.style(), sketch.suit(), QPointF(86, 1.2 * r),
                       1.4 * r);
    }
}

QPainterPath upperRegion(const QRectF& area, bool diagonal) {
    // Covers the top half, overhanging the area by 2 on three sides. With a diagonal split, the
    // lower edge passes through the centre and is lower at the left. Turned 180 degrees about the
    // centre, that edge maps onto itself, so the halves meet along it.
    const double cy = area.center().y();
    const double tilt = diagonal ? area.height() * 0.09 : 0;
    return polygon({area.topLeft() + QPointF(-2, -2), area.topRight() + QPointF(2, -2),
                    QPointF(area.right() + 2, cy - tilt), QPointF(area.left() - 2, cy + tilt)});
}

void drawDoubleHeaded(QPainter& painter, const DeckStyle& style, int suit, Rank rank,
                      const QRectF& area) {
    // Example: a 200 × 300 area gives scale 2, split 75 and bottom 91.5, so each half draws 16.5
    // units past the line for the clip to trim.
    const double scale = area.width() / 100;
    const double split = area.height() / 2 / scale;
    const double bottom = split * (1 + splitSlack);
    const QPainterPath region = upperRegion(area, style.diagonalSplit);
    for (int turn = 0; turn < 2; ++turn) {
        // Rotation and clip come before translate and scale, so the clip stays in the area's
        // coordinates and turns with the second half. restore clears both before the next pass.
        painter.save();
        if (turn == 1) {
            painter.translate(area.center());
            painter.rotate(180);
            painter.translate(-area.center());
        }
        painter.setClipPath(region, Qt::IntersectClip);
        painter.translate(area.topLeft());
        painter.scale(scale, scale);
        Sketch sketch(painter, style, suit, scale);
        halfFigure(sketch, rank, split, bottom);
        painter.restore();
    }
    const double tilt = style.diagonalSplit ? area.height() * 0.09 : 0;
    painter.setPen(thinPen(style.frame, 0.8));
    painter.drawLine(QPointF(area.left(), area.center().y() + tilt),
                     QPointF(area.right(), area.center().y() - tilt));
}

void standingFigure(Sketch& sketch, Rank rank, double height) {
    // The head centre sits at 12 % of the height, at least 22 units down for kings, whose crown
    // reaches 17.1 above it, or 16 for others. The far arm goes in before the head and the holding
    // arm after it.
    const double r = 9.5;
    const QPointF headAt(50, std::max(rank == Rank::King ? 22.0 : 16.0, height * 0.12));
    const QPointF neck = headAt + QPointF(0, r);
    sketch.standingBody(neck, height - 2, rank);
    const double reach = (height - neck.y()) * 0.3;
    sketch.arm(neck + QPointF(14, 8), QPointF(68, neck.y() + reach * 0.9), sketch.robe());
    sketch.head(headAt, r, rank, false);
    const QPointF hand(26, neck.y() + reach);
    sketch.arm(neck + QPointF(-14, 8), hand, sketch.robe());
    sketch.heldItem(hand, rank, 26);
}

void standingRider(Sketch& sketch, double height) {
    // The horse's centre is 1.45 sizes above the ground line. The seat is 0.36 sizes above that
    // centre, just inside the top of the 0.42-size body, so the rider sits on the back.
    const double size = 32;
    const QPointF body(56, height - 2 - size * 1.45);
    sketch.horse(body, size, height - 2);
    const double seat = body.y() - 0.36 * size;
    const double r = 8.5;
    const QPointF headAt(58, std::max(16.0, seat - 44));
    const QPointF neck = headAt + QPointF(0, r);
    // Rider's leg hanging over the horse's flank.
    sketch.line(QPointF(60, seat + 2), QPointF(52, seat + 14), sketch.style().figure.line, 8.2);
    sketch.line(QPointF(52, seat + 14), QPointF(55, seat + 26), sketch.style().figure.line, 7.2);
    sketch.line(QPointF(60, seat + 2), QPointF(52, seat + 14), sketch.robeAlt(), 6.6);
    sketch.line(QPointF(52, seat + 14), QPointF(55, seat + 26), sketch.robeAlt(), 5.6);
    sketch.fill(ellipse(QPointF(53, seat + 27), 5, 2.6), sketch.style().figure.line);
    QPainterPath torso;
    torso.moveTo(neck + QPointF(-5, 0));
    torso.quadTo(neck + QPointF(-14, 1), neck + QPointF(-15, 9));
    torso.lineTo(QPointF(neck.x() - 12, seat + 4));
    torso.lineTo(QPointF(neck.x() + 13, seat + 4));
    torso.lineTo(neck + QPointF(15, 9));
    torso.quadTo(neck + QPointF(14, 1), neck + QPointF(5, 0));
    torso.closeSubpath();
    sketch.fill(torso, sketch.robe());
    sketch.fill(polygon({QPointF(neck.x() - 12, seat - 4), QPointF(neck.x() + 13, seat - 4),
                         QPointF(neck.x() + 13, seat), QPointF(neck.x() - 12, seat)}),
                sketch.trim());
    sketch.fill(ellipse(neck + QPointF(0, 1), 8, 2.6), sketch.trim());
    sketch.head(headAt, r, Rank::Middle, true);
    // The emblem is raised on the far side, clear of the horse's head.
    const QPointF hand(80, neck.y() + 2);
    sketch.arm(neck + QPointF(10, 7), hand, sketch.robe());
    sketch.heldItem(hand, Rank::Middle, 22);
}

// An arch of pale sky over a chequered floor behind a standing figure.
void drawNiche(Sketch& sketch, double height) {
    const DeckStyle& style = sketch.style();
    const double floorTop = height - 16;
    const double radius = 40;
    QPainterPath arch;
    arch.moveTo(8, floorTop);
    // The sides stand at x = 8 and 92, under a half-ellipse 84 wide and 40 high that is swept from
    // the left through the top.
    arch.lineTo(8, 8 + radius);
    arch.arcTo(QRectF(10 - 2, 8, 2 * (radius + 2), 2 * radius), 180, -180);
    arch.lineTo(92, floorTop);
    arch.closeSubpath();
    fillPath(sketch.painter(), arch, QColor(214, 232, 240), style.frame, 1.6);
    const QColor tiles[2] = {sketch.robeAlt().lighter(150), style.paper};
    // Twelve 8-unit tiles from x = 4 to 100 in two 6-unit rows, with colours alternating by the
    // parity of k + row.
    for (int k = 0; k < 12; ++k) {
        for (int row = 0; row < 2; ++row) {
            const QRectF tile(4 + k * 8, floorTop + row * 6, 8, 6);
            sketch.painter().fillRect(tile, tiles[(k + row) % 2]);
        }
    }
    sketch.line(QPointF(4, floorTop), QPointF(96, floorTop), style.frame, 1.4);
}

void drawFullLength(QPainter& painter, const DeckStyle& style, int suit, Rank rank,
                    const QRectF& area) {
    const double scale = area.width() / 100;
    painter.save();
    painter.translate(area.topLeft());
    painter.scale(scale, scale);
    Sketch sketch(painter, style, suit, scale);
    const double height = area.height() / scale;
    if (style.archedNiche) {
        drawNiche(sketch, height);
    } else {
        // A patch of meadow to stand on.
        QColor grass = style.suits[3].main.lighter(150);
        grass.setAlpha(150);
        fillPath(painter, ellipse(QPointF(50, height - 4), rank == Rank::Middle ? 46 : 32, 4.5),
                 grass, Qt::transparent, 0);
    }
    if (rank == Rank::Middle) {
        standingRider(sketch, height);
    } else {
        standingFigure(sketch, rank, height);
    }
    painter.restore();
}

} // namespace

void drawCourtFigure(QPainter& painter, const DeckStyle& style, int suit, Rank rank,
                     const QRectF& area) {
    if (style.figures == FigureLayout::DoubleHeaded) {
        drawDoubleHeaded(painter, style, suit, rank, area);
    } else {
        drawFullLength(painter, style, suit, rank, area);
    }
}

} // namespace cardgen
