/*
 * Draws single suit symbols at a given centre and size, each coloured from the style's SuitInk for
 * that suit index. French symbols are unit paths built once, then scaled and translated onto the
 * painter. Italian coins and cups are built around a centre. Swords and batons are drawn along +x
 * after the painter is moved to the handle end and turned toward the point or head. drawSuitMark
 * chooses among these by the style's family and the suit index.
 */
#include "tools/cardgen/SuitSymbols.h"

#include "tools/cardgen/PaintTools.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace cardgen {

namespace {

// Italian suit indexes; batons are index 3, used as a literal in the baton helpers and reached
// through the default branch of drawSuitMark.
constexpr int coins = 0;
constexpr int cups = 1;
constexpr int swords = 2;

// Unit shapes: one unit is the symbol's height, the origin its centre.
QPainterPath unitHeart() {
    // Starts at the bottom point, climbs the left lobe to the notch at (0, -0.31), then runs the
    // mirrored right lobe back down. The shape fills x and y from -0.5 to 0.5.
    QPainterPath path;
    path.moveTo(0, 0.5);
    path.cubicTo(-0.14, 0.3, -0.5, 0.12, -0.5, -0.17);
    path.cubicTo(-0.5, -0.4, -0.34, -0.5, -0.23, -0.5);
    path.cubicTo(-0.1, -0.5, -0.02, -0.42, 0, -0.31);
    path.cubicTo(0.02, -0.42, 0.1, -0.5, 0.23, -0.5);
    path.cubicTo(0.34, -0.5, 0.5, -0.4, 0.5, -0.17);
    path.cubicTo(0.5, 0.12, 0.14, 0.3, 0, 0.5);
    path.closeSubpath();
    return path;
}

QPainterPath unitDiamond() {
    QPainterPath path;
    // The half-width is 0.37 of the height. Control points lie inside the straight line between
    // tips (0.1 against 0.22 at y = -0.2), so the sides curve inward.
    const double w = 0.37;
    path.moveTo(0, -0.5);
    path.quadTo(0.1, -0.2, w, 0);
    path.quadTo(0.1, 0.2, 0, 0.5);
    path.quadTo(-0.1, 0.2, -w, 0);
    path.quadTo(-0.1, -0.2, 0, -0.5);
    path.closeSubpath();
    return path;
}

QPainterPath unitStem() {
    QPainterPath path;
    // The stem is 0.06 wide where it meets the body at y 0.05 and flares to 0.4 wide at the bottom
    // edge, y 0.5. Spade and club both merge it in.
    path.moveTo(-0.03, 0.05);
    path.quadTo(-0.02, 0.38, -0.2, 0.5);
    path.lineTo(0.2, 0.5);
    path.quadTo(0.02, 0.38, 0.03, 0.05);
    path.closeSubpath();
    return path;
}

QPainterPath unitSpade() {
    QPainterPath path;
    path.moveTo(0, -0.5);
    path.cubicTo(0.14, -0.3, 0.48, -0.14, 0.48, 0.1);
    path.cubicTo(0.48, 0.28, 0.34, 0.36, 0.23, 0.36);
    path.cubicTo(0.12, 0.36, 0.04, 0.3, 0, 0.2);
    path.cubicTo(-0.04, 0.3, -0.12, 0.36, -0.23, 0.36);
    path.cubicTo(-0.34, 0.36, -0.48, 0.28, -0.48, 0.1);
    path.cubicTo(-0.48, -0.14, -0.14, -0.3, 0, -0.5);
    path.closeSubpath();
    // united merges the body and stem into one outline, so the stroke does not cross the body
    // where the stem overlaps it.
    return path.united(unitStem());
}

QPainterPath unitClub() {
    QPainterPath path;
    const double r = 0.215;
    path.addEllipse(QPointF(0, -0.27), r, r);
    path.addEllipse(QPointF(-0.26, 0.07), r, r);
    path.addEllipse(QPointF(0.26, 0.07), r, r);
    // A smaller centre circle fills the gap between the three lobes. Winding fill keeps
    // overlapping circles filled before the union with the stem.
    path.addEllipse(QPointF(0, 0.0), 0.12, 0.12);
    path.setFillRule(Qt::WindingFill);
    return path.united(unitStem());
}

const QPainterPath& frenchShape(int suit) {
    // The static array is built on the first call in the order diamond, heart, club, spade, so the
    // French suit index must be 0 to 3.
    static const QPainterPath shapes[4] = {unitDiamond(), unitHeart(), unitClub(), unitSpade()};
    return shapes[suit];
}

void drawCoinFace(QPainter& painter, const DeckStyle& style, QPointF c, double r) {
    const SuitInk& ink = style.suits[coins];
    // Each face is drawn within radius r; drawCoin passes 0.66 of the coin's radius.
    switch (style.coinFace) {
    case CoinFace::Rosette:
        fillPath(painter, petals(c, r, 8, 0.42), ink.accent, ink.line, r * 0.06);
        fillCircle(painter, c, r * 0.22, ink.main, ink.line, r * 0.06);
        break;
    case CoinFace::Star:
        fillPath(painter, star(c, r, r * 0.45, 8, 0.0), ink.accent, ink.line, r * 0.06);
        fillCircle(painter, c, r * 0.2, ink.main, ink.line, r * 0.06);
        break;
    case CoinFace::Dots:
        for (int k = 0; k < 8; ++k) {
            const double a = k * std::numbers::pi / 4;
            // Eight dots sit at 45-degree steps on a ring of 0.62 r. The transparent line colour
            // gives them no outline.
            fillCircle(painter, c + QPointF(std::cos(a), std::sin(a)) * r * 0.62, r * 0.16,
                       ink.accent, Qt::transparent, 0);
        }
        fillCircle(painter, c, r * 0.3, ink.accent, ink.line, r * 0.06);
        break;
    case CoinFace::Sun:
        // A 12-point star lies under a disc with a thick accent ring, with a small accent dot on
        // top.
        fillPath(painter, star(c, r, r * 0.55, 12, 0.0), ink.accent, Qt::transparent, 0);
        fillCircle(painter, c, r * 0.42, ink.main, ink.accent, r * 0.1);
        fillCircle(painter, c, r * 0.14, ink.accent, Qt::transparent, 0);
        break;
    }
}

// Goblet outline, one unit high, centred.
QPainterPath cupBody() {
    // Goes from the rim's left end down the bowl to the stem at y 0.04, down the stem to 0.3, and
    // out along the foot to ±0.26 at y 0.47. It then mirrors back up the right side to the rim.
    QPainterPath path;
    path.moveTo(-0.36, -0.42);
    path.cubicTo(-0.36, -0.12, -0.22, 0.0, -0.06, 0.04);
    path.lineTo(-0.05, 0.3);
    path.quadTo(-0.26, 0.38, -0.26, 0.47);
    path.lineTo(0.26, 0.47);
    path.quadTo(0.26, 0.38, 0.05, 0.3);
    path.lineTo(0.06, 0.04);
    path.cubicTo(0.22, 0.0, 0.36, -0.12, 0.36, -0.42);
    path.closeSubpath();
    return path;
}

// Drawn in the baton's own frame, from 0 to `length` along +x. The body widens from 0.52 widths at
// the grip to about 1.04 near the head, and the rounded head reaches 0.45 widths past `length`.
void drawKnottyBaton(QPainter& painter, const DeckStyle& style, double length, double width) {
    const SuitInk& ink = style.suits[3];
    QPainterPath body;
    body.moveTo(0, -width * 0.26);
    body.cubicTo(length * 0.45, -width * 0.34, length * 0.8, -width * 0.52, length, -width * 0.4);
    body.quadTo(length + width * 0.45, 0, length, width * 0.4);
    body.cubicTo(length * 0.8, width * 0.52, length * 0.45, width * 0.34, 0, width * 0.26);
    body.quadTo(-width * 0.2, 0, 0, -width * 0.26);
    const double stub = width * 0.45;
    // Four stubs sit at 30, 50, 70 and 86% of the length on alternating sides (-1 above the axis,
    // +1 below). Their edge offset grows with position to follow the widening body: at 0.5 it is
    // 0.375 widths.
    const double stubs[4][2] = {{0.3, -1}, {0.5, 1}, {0.7, -1}, {0.86, 1}};
    for (const auto& s : stubs) {
        const double x = length * s[0];
        const double side = s[1];
        const double edge = width * (0.3 + 0.15 * s[0]) * side;
        QPainterPath branch;
        branch.moveTo(x - stub * 0.5, edge * 0.6);
        branch.lineTo(x + stub * 0.2, edge + side * stub * 0.55);
        branch.lineTo(x + stub * 0.65, edge + side * stub * 0.35);
        branch.lineTo(x + stub * 0.4, edge * 0.6);
        // Each branch is united into the body so a single outline is stroked round the whole
        // stick.
        body = body.united(branch);
    }
    fillPath(painter, body, ink.main, ink.line, width * 0.12);
    // The second pass recomputes the same x and edge, so the accent knots land on the stub ends.
    // It runs after the body fill so the knots lie on top.
    for (const auto& s : stubs) {
        const double x = length * s[0];
        const double side = s[1];
        const double edge = width * (0.3 + 0.15 * s[0]) * side;
        fillCircle(painter, QPointF(x + stub * 0.42, edge + side * stub * 0.45), width * 0.13,
                   ink.accent, Qt::transparent, 0);
    }
    painter.setPen(thinPen(ink.line.lighter(160), width * 0.08));
    painter.drawLine(QPointF(length * 0.12, -width * 0.05), QPointF(length * 0.9, -width * 0.14));
}

void drawTurnedBaton(QPainter& painter, const DeckStyle& style, double length, double width) {
    const SuitInk& ink = style.suits[3];
    // The body is a capsule 0.64 widths thick. Its three accent bands at 6, 50 and 94% of the
    // length stand 1.25 times the half-thickness out on each side.
    const double half = width * 0.32;
    QPainterPath body;
    body.addRoundedRect(QRectF(0, -half, length, 2 * half), half, half);
    fillPath(painter, body, ink.main, ink.line, width * 0.12);
    for (double at : {0.06, 0.5, 0.94}) {
        QRectF band(length * at - width * 0.25, -half * 1.25, width * 0.5, half * 2.5);
        fillPath(painter, roundedRect(band, width * 0.12), ink.accent, ink.line, width * 0.1);
    }
    // Two highlight strokes run either side of the middle band, from 12 to 44% and from 56 to 88%
    // of the length.
    painter.setPen(thinPen(ink.main.lighter(140), width * 0.1));
    painter.drawLine(QPointF(length * 0.12, -half * 0.4), QPointF(length * 0.44, -half * 0.4));
    painter.drawLine(QPointF(length * 0.56, -half * 0.4), QPointF(length * 0.88, -half * 0.4));
}

} // namespace

void drawFrenchSuit(QPainter& painter, const DeckStyle& style, int suit, QPointF centre,
                    double size) {
    // Scales the unit shape about `centre`, so `size` is the symbol's height. The outline is 3% of
    // the size but never below 0.35; size 20 gives 0.6.
    const SuitInk& ink = style.suits[suit];
    QTransform t;
    t.translate(centre.x(), centre.y());
    t.scale(size, size);
    fillPath(painter, t.map(frenchShape(suit)), ink.main, ink.line, std::max(0.35, size * 0.03));
}

void drawCoin(QPainter& painter, const DeckStyle& style, QPointF centre, double diameter) {
    const SuitInk& ink = style.suits[coins];
    // The outline is 8% of the radius with a floor of 0.5, and an accent ring is drawn at 0.8 of
    // the radius.
    const double r = diameter / 2;
    const double line = std::max(0.5, r * 0.08);
    fillCircle(painter, centre, r, ink.main, ink.line, line);
    painter.setPen(thinPen(ink.accent, std::max(0.6, r * 0.1)));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, r * 0.8, r * 0.8);
    // Below radius 4.5 (diameter 9) the face gives way to one accent dot; diameter 8 gets a dot of
    // radius 1.4.
    if (r >= 4.5) {
        drawCoinFace(painter, style, centre, r * 0.66);
    } else {
        fillCircle(painter, centre, r * 0.35, ink.accent, Qt::transparent, 0);
    }
}

void drawCup(QPainter& painter, const DeckStyle& style, QPointF centre, double height) {
    const SuitInk& ink = style.suits[cups];
    QTransform t;
    t.translate(centre.x(), centre.y());
    // Scaling the unit path by `height` makes the cup exactly that tall.
    t.scale(height, height);
    const double line = std::max(0.45, height * 0.04);
    fillPath(painter, t.map(cupBody()), ink.main, ink.line, line);
    // A coloured band round the bowl and the knot of the stem.
    QPainterPath band;
    band.addRect(QRectF(-0.4, -0.3, 0.8, 0.11));
    // The band is clipped to the body in unit space before mapping, so it follows the bowl's curve
    // instead of overhanging it.
    fillPath(painter, t.map(band.intersected(cupBody())), ink.accent, ink.line, line * 0.6);
    fillPath(painter, t.map(ellipse(QPointF(0, 0.17), 0.11, 0.06)), ink.accent, ink.line,
             line * 0.6);
    // The rim, seen from slightly above.
    fillPath(painter, t.map(ellipse(QPointF(0, -0.42), 0.36, 0.075)), ink.main.darker(130),
             ink.line, line);
}

void drawSword(QPainter& painter, const DeckStyle& style, QPointF hilt, QPointF tip, double width,
               double bend) {
    const SuitInk& ink = style.suits[swords];
    // The painter is moved to the hilt and turned so the blade lies along +x. The first 20% of the
    // hilt-to-tip length is grip and guard.
    const QPointF axis = tip - hilt;
    const double length = std::hypot(axis.x(), axis.y());
    painter.save();
    painter.translate(hilt);
    painter.rotate(std::atan2(axis.y(), axis.x()) * 180 / std::numbers::pi);
    const double guard = length * 0.2;
    // The control point sits bend*length*2 to the side. A quadratic's middle lies half-way toward
    // its control, so the blade bows by about bend*length; bend 0.05 and length 100 give about 5.
    // The tip stays on the axis at (length, 0).
    const double off = bend * length * 2;
    const double w = width / 2;
    QPainterPath blade;
    blade.moveTo(guard, -w);
    blade.quadTo((guard + length) / 2, off - w, length, off * 0.0);
    blade.quadTo((guard + length) / 2, off + w * 0.7, guard, w);
    blade.closeSubpath();
    const double line = std::max(0.45, width * 0.14);
    fillPath(painter, blade, ink.main, ink.line, line);
    QPainterPath fuller;
    fuller.moveTo(guard + width * 0.5, 0);
    // The fuller runs from just past the guard toward the tip along nearly the same curve, so it
    // follows the blade's bend.
    fuller.quadTo((guard + length) / 2, off * 0.95, length - width * 1.5, off * 0.18);
    painter.setPen(thinPen(ink.main.darker(150), std::max(0.35, width * 0.12)));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(fuller);
    // Grip, pommel and cross-guard.
    fillPath(painter,
             roundedRect(QRectF(width * 0.3, -w * 0.55, guard - width * 0.3, w * 1.1), w * 0.4),
             ink.line.lighter(170), ink.line, line * 0.8);
    // The pommel sits at the grip's outer end, 0.3 widths from the hilt point.
    fillCircle(painter, QPointF(width * 0.3, 0), w * 0.75, ink.accent, ink.line, line * 0.8);
    QPainterPath cross;
    // The cross-guard spans ±1.25 widths at the guard, curling back toward the grip at both ends.
    cross.moveTo(guard, -width * 1.25);
    cross.quadTo(guard - width * 0.7, -width * 1.1, guard - width * 0.3, -width * 0.2);
    cross.lineTo(guard - width * 0.3, width * 0.2);
    cross.quadTo(guard - width * 0.7, width * 1.1, guard, width * 1.25);
    cross.lineTo(guard + width * 0.35, width * 1.1);
    cross.quadTo(guard, width * 0.5, guard + width * 0.2, 0);
    cross.quadTo(guard, -width * 0.5, guard + width * 0.35, -width * 1.1);
    cross.closeSubpath();
    fillPath(painter, cross, ink.accent, ink.line, line * 0.8);
    painter.restore();
}

void drawBaton(QPainter& painter, const DeckStyle& style, QPointF grip, QPointF head,
               double width) {
    // Uses the same rotated frame as drawSword; the style's knottyBatons flag picks the branched
    // or the turned stick.
    const QPointF axis = head - grip;
    const double length = std::hypot(axis.x(), axis.y());
    painter.save();
    painter.translate(grip);
    painter.rotate(std::atan2(axis.y(), axis.x()) * 180 / std::numbers::pi);
    if (style.knottyBatons) {
        drawKnottyBaton(painter, style, length, width);
    } else {
        drawTurnedBaton(painter, style, length, width);
    }
    painter.restore();
}

void drawSuitMark(QPainter& painter, const DeckStyle& style, int suit, QPointF centre,
                  double size) {
    if (style.family == SuitFamily::French) {
        drawFrenchSuit(painter, style, suit, centre, size);
        return;
    }
    // Italian swords and batons lie diagonally, from lower left to upper right: size 10 about the
    // origin runs from (-2.8, 5) to (2.8, -5), handle end first.
    const QPointF half(size * 0.28, -size * 0.5);
    switch (suit) {
    case coins:
        drawCoin(painter, style, centre, size);
        break;
    case cups:
        drawCup(painter, style, centre, size);
        break;
    case swords:
        drawSword(painter, style, centre - half, centre + half, size * 0.2, 0);
        break;
    default:
        drawBaton(painter, style, centre - half, centre + half, size * 0.3);
        break;
    }
}

} // namespace cardgen
