/*
 * Draws the parts of a court figure (hair, face, headgear, bust or full body, arms, held item,
 * horse) into a painter whose transform already maps figure units to pixels. Sketch binds one
 * painter, one deck style and one suit; its colour helpers swap the two garment colours by suit
 * parity, and its fill helpers pass the style's outline colour at a width that stays constant in
 * pixels. Each shape paints over the ones before it, so call order decides what covers what. Only
 * ermine and brocade save and restore the painter; line, face and arm set pen or brush and leave
 * them set.
 */
#include "tools/cardgen/FigureParts.h"

#include "tools/cardgen/PaintTools.h"
#include "tools/cardgen/SuitSymbols.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace cardgen {

namespace {

// Fixed colours shared by every style: lips, a translucent cheek blush, the steel of helmets and
// halberds, flower stems, and the white of ermine and quills.
const QColor lipColour(196, 60, 60);
const QColor cheekColour(236, 120, 110, 90);
const QColor steel(188, 196, 206);
const QColor leafGreen(52, 128, 52);
const QColor ermineWhite(252, 252, 248);

// A feather or plume: out along one pair of curves and back along another, the points given in
// head radii from the head's centre.
QPainterPath feather(QPointF c, double r, const QPointF (&at)[7]) {
    QPainterPath path(c + at[0] * r);
    path.cubicTo(c + at[1] * r, c + at[2] * r, c + at[3] * r);
    path.cubicTo(c + at[4] * r, c + at[5] * r, c + at[6] * r);
    path.closeSubpath();
    return path;
}

} // namespace

// lineWidth_ is 0.75 divided by the painter's scale, so outlines come out 0.75 pixels wide: at 2
// pixels per unit it is 0.375 units. pixelsPerUnit must equal the scale already applied and must
// not be zero.
Sketch::Sketch(QPainter& painter, const DeckStyle& style, int suit, double pixelsPerUnit)
    : painter_(painter), style_(style), suit_(suit), lineWidth_(0.75 / pixelsPerUnit) {}

// Suits 0 and 2 wear robe and suits 1 and 3 wear robeAlt; robeAlt returns the other colour, so
// alternate suits show the same pair swapped.
QColor Sketch::robe() const {
    return suit_ % 2 == 0 ? style_.figure.robe : style_.figure.robeAlt;
}

QColor Sketch::robeAlt() const {
    return suit_ % 2 == 0 ? style_.figure.robeAlt : style_.figure.robe;
}

void Sketch::fill(const QPainterPath& path, const QColor& colour) {
    fillPath(painter_, path, colour, style_.figure.line, lineWidth_);
}

void Sketch::fillThin(const QPainterPath& path, const QColor& colour) {
    fillPath(painter_, path, colour, style_.figure.line, lineWidth_ * 0.6);
}

void Sketch::line(QPointF from, QPointF to, const QColor& colour, double width) {
    painter_.setPen(thinPen(colour, width));
    painter_.drawLine(from, to);
}

// Hair is drawn first so the face covers its middle, and headgear last so it sits on the fringe. A
// Middle figure is a queen only in French decks; an Italian Middle falls to cap with a plume.
void Sketch::head(QPointF c, double r, Rank rank, bool rider) {
    hairBehind(c, r, rank, rider);
    face(c, r, rank);
    const bool queen = rank == Rank::Middle && style_.family == SuitFamily::French;
    if (rank == Rank::King || queen) {
        crown(c, r, queen);
    } else {
        cap(c, r, rank == Rank::Middle);
    }
}

// A queen's hair is one tall rounded box from 1.05r above the centre to 2.15r below it, falling
// past the chin. Other figures get a circle joined to a box reaching `length` radii below the
// centre: 1.0 for kings, 0.5 for riders, 0.75 otherwise.
void Sketch::hairBehind(QPointF c, double r, Rank rank, bool rider) {
    const QColor hair = style_.figure.hair;
    const bool queen = rank == Rank::Middle && style_.family == SuitFamily::French;
    QPainterPath path;
    if (queen) {
        path.addRoundedRect(QRectF(c.x() - 1.15 * r, c.y() - 1.05 * r, 2.3 * r, 3.2 * r), r, r);
    } else {
        const double length = rank == Rank::King ? 1.0 : (rider ? 0.5 : 0.75);
        path.addEllipse(c + QPointF(0, -0.1 * r), 1.0 * r, 1.0 * r);
        path.addRoundedRect(QRectF(c.x() - r, c.y() - 0.2 * r, 2 * r, (length + 0.2) * r), 0.4 * r,
                            0.4 * r);
        // simplified merges circle and box into one outline, so no seam is stroked where they
        // overlap.
        path = path.simplified();
    }
    fill(path, hair);
}

// The skin oval is 0.74r wide, narrower than the hair circle of radius r behind it, so hair shows
// at the sides.
void Sketch::face(QPointF c, double r, Rank rank) {
    const FigureInk& ink = style_.figure;
    fill(ellipse(c, 0.74 * r, 0.95 * r), ink.skin);
    // Fringe over the forehead.
    QPainterPath fringe;
    // The fringe goes from the left temple over the crown to the right temple, then returns along
    // two curves through (0, -0.5r); that return is the hairline above the forehead.
    fringe.moveTo(c + QPointF(-0.76 * r, -0.05 * r));
    fringe.cubicTo(c + QPointF(-0.8 * r, -1.15 * r), c + QPointF(0.8 * r, -1.15 * r),
                   c + QPointF(0.76 * r, -0.05 * r));
    fringe.quadTo(c + QPointF(0.5 * r, -0.55 * r), c + QPointF(0, -0.5 * r));
    fringe.quadTo(c + QPointF(-0.5 * r, -0.55 * r), c + QPointF(-0.76 * r, -0.05 * r));
    fillThin(fringe, ink.hair);
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(cheekColour);
    painter_.drawEllipse(c + QPointF(-0.42 * r, 0.38 * r), 0.17 * r, 0.12 * r);
    painter_.drawEllipse(c + QPointF(0.42 * r, 0.38 * r), 0.17 * r, 0.12 * r);
    painter_.setBrush(ink.line);
    painter_.drawEllipse(c + QPointF(-0.3 * r, 0.0), 0.1 * r, 0.08 * r);
    painter_.drawEllipse(c + QPointF(0.3 * r, 0.0), 0.1 * r, 0.08 * r);
    line(c + QPointF(-0.44 * r, -0.2 * r), c + QPointF(-0.16 * r, -0.22 * r), ink.hair.darker(130),
         0.09 * r);
    line(c + QPointF(0.44 * r, -0.2 * r), c + QPointF(0.16 * r, -0.22 * r), ink.hair.darker(130),
         0.09 * r);
    line(c + QPointF(0.02 * r, 0.05 * r), c + QPointF(0.06 * r, 0.3 * r), ink.skin.darker(140),
         0.08 * r);
    // The beard's upper edge rises only to 0.42r under the nose, so the mouth at 0.6r lies inside
    // the beard; the mouth line is drawn after it so it stays visible.
    if (rank == Rank::King) {
        QPainterPath beard;
        beard.moveTo(c + QPointF(-0.74 * r, 0.05 * r));
        beard.cubicTo(c + QPointF(-0.8 * r, 1.0 * r), c + QPointF(-0.3 * r, 1.6 * r),
                      c + QPointF(0, 1.75 * r));
        beard.cubicTo(c + QPointF(0.3 * r, 1.6 * r), c + QPointF(0.8 * r, 1.0 * r),
                      c + QPointF(0.74 * r, 0.05 * r));
        beard.quadTo(c + QPointF(0.45 * r, 0.55 * r), c + QPointF(0, 0.42 * r));
        beard.quadTo(c + QPointF(-0.45 * r, 0.55 * r), c + QPointF(-0.74 * r, 0.05 * r));
        fillThin(beard, ink.hair);
        line(c + QPointF(-0.16 * r, 0.6 * r), c + QPointF(0.16 * r, 0.6 * r), lipColour, 0.1 * r);
    } else {
        line(c + QPointF(-0.15 * r, 0.55 * r), c + QPointF(0.15 * r, 0.55 * r), lipColour, 0.1 * r);
    }
}

// The band is 2·half wide and cut into `points` equal segments with one spike each. A spike rises
// from the band top at the segment's edges to the tip at its middle, so neighbouring spikes meet.
// King, r = 10: half 8.6, segments 3.44 wide, first tip at x = -6.88 with feet at -8.6 and -5.16,
// tips 18 above the centre.
void Sketch::crown(QPointF c, double r, bool queen) {
    const double half = queen ? 0.7 * r : 0.86 * r;
    const double base = -0.72 * r;
    const double band = queen ? 0.22 * r : 0.3 * r;
    const double tips = queen ? 1.45 * r : 1.8 * r;
    const int points = queen ? 3 : 5;
    QPainterPath shape;
    shape.moveTo(c + QPointF(-half, base));
    for (int k = 0; k < points; ++k) {
        const double x = -half + (2 * half) * (k + 0.5) / points;
        const double step = half / points;
        shape.lineTo(c + QPointF(x - step, base - band));
        shape.lineTo(c + QPointF(x, -tips));
        shape.lineTo(c + QPointF(x + step, base - band));
    }
    shape.lineTo(c + QPointF(half, base));
    shape.closeSubpath();
    // Jewels reuse the tip positions: a trim ball on each tip and an unoutlined gem on the band,
    // alternating robe and robeAlt from the left.
    fill(shape, trim());
    for (int k = 0; k < points; ++k) {
        const double x = -half + (2 * half) * (k + 0.5) / points;
        fillPath(painter_, ellipse(c + QPointF(x, -tips), 0.1 * r, 0.1 * r), trim(),
                 style_.figure.line, lineWidth_ * 0.6);
        fillPath(painter_, ellipse(c + QPointF(x, base - band * 0.5), 0.09 * r, 0.09 * r),
                 k % 2 == 0 ? robe() : robeAlt(), Qt::transparent, 0);
    }
}

// head passes plume as true only for a Middle figure that is not a queen. That figure gets a steel
// helmet with a plume in the second garment colour; a jack gets a beret with a white quill.
void Sketch::cap(QPointF c, double r, bool plume) {
    if (plume) {
        static const QPointF plume[] = {{0.1, -1.2}, {0.6, -2.2}, {1.6, -1.9}, {1.7, -0.9},
                                        {1.3, -1.5}, {0.7, -1.5}, {0.4, -0.9}};
        // The plume is filled first so the helmet covers its root.
        fillThin(feather(c, r, plume), robeAlt());
        QPainterPath helmet;
        helmet.moveTo(c + QPointF(-0.95 * r, -0.35 * r));
        helmet.cubicTo(c + QPointF(-0.95 * r, -1.6 * r), c + QPointF(0.95 * r, -1.6 * r),
                       c + QPointF(0.95 * r, -0.35 * r));
        helmet.lineTo(c + QPointF(0.75 * r, -0.55 * r));
        helmet.lineTo(c + QPointF(-0.75 * r, -0.55 * r));
        helmet.closeSubpath();
        fill(helmet, steel);
        line(c + QPointF(0, -1.28 * r), c + QPointF(0, -0.55 * r), trim(), 0.16 * r);
        return;
    }
    // The beret is an oval shifted 0.12r to the right, with a trim band across its lower part; the
    // quill is drawn last so it lies over both.
    QPainterPath beret = ellipse(c + QPointF(0.12 * r, -0.92 * r), 1.12 * r, 0.42 * r);
    fill(beret, robeAlt());
    fill(roundedRect(QRectF(c.x() - 0.84 * r, c.y() - 0.78 * r, 1.68 * r, 0.22 * r), 0.1 * r),
         trim());
    static const QPointF quill[] = {{0.55, -1.1}, {1.0, -1.9}, {1.6, -1.9}, {1.9, -1.5},
                                    {1.5, -1.55}, {1.1, -1.4}, {0.8, -1.0}};
    fillThin(feather(c, r, quill), ermineWhite);
}

// Fills the cape white, clips to it, and dots it with spots in the outline colour on a 5-unit
// grid, odd rows shifted by 2.5. Spot size and spacing are in fixed figure units, not head radii.
// save/restore undoes the clip, pen and brush.
void Sketch::ermine(const QPainterPath& cape) {
    fill(cape, ermineWhite);
    painter_.save();
    painter_.setClipPath(cape, Qt::IntersectClip);
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(style_.figure.line);
    const QRectF box = cape.boundingRect();
    int row = 0;
    // The loops cover the bounding box, and the clip trims spots that fall outside the cape's
    // curves.
    for (double y = box.top() + 2.5; y < box.bottom(); y += 5, ++row) {
        for (double x = box.left() + (row % 2 == 0 ? 2 : 4.5); x < box.right(); x += 5) {
            painter_.drawEllipse(QPointF(x, y), 0.8, 1.2);
        }
    }
    painter_.restore();
}

// The body widens from the neck to shoulders 2.6r out, 1.1r lower, and then to a hem 2.9r out at
// `bottom`.
void Sketch::bust(QPointF n, double bottom, double r, Rank rank) {
    const double shoulder = 2.6 * r;
    const double hem = 2.9 * r;
    QPainterPath body;
    body.moveTo(n + QPointF(-0.5 * r, 0));
    body.quadTo(n + QPointF(-2.0 * r, 0.1 * r), n + QPointF(-shoulder, 1.1 * r));
    body.lineTo(QPointF(n.x() - hem, bottom));
    body.lineTo(QPointF(n.x() + hem, bottom));
    body.lineTo(n + QPointF(shoulder, 1.1 * r));
    body.quadTo(n + QPointF(2.0 * r, 0.1 * r), n + QPointF(0.5 * r, 0));
    body.closeSubpath();
    fill(body, robe());
    if (style_.brocade) {
        brocade(body, robe().lighter(125));
    }
    // A front panel in the second colour, 1.1r wide at the neck and 1.9r at the bottom, covers the
    // robe's middle and any brocade there.
    fill(polygon({n + QPointF(-0.55 * r, 0.2 * r), n + QPointF(0.55 * r, 0.2 * r),
                  QPointF(n.x() + 0.95 * r, bottom), QPointF(n.x() - 0.95 * r, bottom)}),
         robeAlt());
    // Jacks get crossways trim bands every 0.5r; other ranks get a vertical trim line with buttons
    // every 0.6r. Both loops stop one unit above `bottom` and draw nothing when `bottom` is that
    // close to the neck.
    if (rank == Rank::Jack) {
        for (double y = n.y() + 0.7 * r; y < bottom - 1; y += 0.5 * r) {
            line(QPointF(n.x() - 0.7 * r, y), QPointF(n.x() + 0.7 * r, y), trim(), 0.13 * r);
        }
    } else {
        line(QPointF(n.x(), n.y() + 0.4 * r), QPointF(n.x(), bottom), trim(), 0.18 * r);
        for (double y = n.y() + 0.9 * r; y < bottom - 1; y += 0.6 * r) {
            fillPath(painter_, ellipse(QPointF(n.x(), y), 0.13 * r, 0.13 * r), trim(),
                     style_.figure.line, lineWidth_ * 0.5);
        }
    }
    if (rank == Rank::King) {
        QPainterPath cape;
        cape.moveTo(n + QPointF(-0.8 * r, -0.1 * r));
        cape.quadTo(n + QPointF(-2.1 * r, 0.0), n + QPointF(-2.7 * r, 1.2 * r));
        cape.quadTo(n + QPointF(-1.7 * r, 1.6 * r), n + QPointF(-0.6 * r, 1.0 * r));
        cape.lineTo(n + QPointF(0.6 * r, 1.0 * r));
        cape.quadTo(n + QPointF(1.7 * r, 1.6 * r), n + QPointF(2.7 * r, 1.2 * r));
        cape.quadTo(n + QPointF(2.1 * r, 0.0), n + QPointF(0.8 * r, -0.1 * r));
        cape.closeSubpath();
        ermine(cape);
    } else if (rank == Rank::Middle && style_.family == SuitFamily::French) {
        fill(polygon({n + QPointF(-0.7 * r, -0.1 * r), n + QPointF(0.7 * r, -0.1 * r),
                      n + QPointF(0.5 * r, 0.7 * r), n + QPointF(-0.5 * r, 0.7 * r)}),
             style_.figure.skin);
        // Seven beads at x = 0.2r·k for k = -3..3, at height (0.5 - 0.015k²)r: 0.5r in the middle
        // and 0.365r at the ends, so the string curves up toward the shoulders.
        for (int k = -3; k <= 3; ++k) {
            fillPath(
                painter_,
                ellipse(n + QPointF(k * 0.2 * r, (0.5 - 0.015 * k * k) * r), 0.09 * r, 0.09 * r),
                trim(), Qt::transparent, 0);
        }
    } else {
        fill(ellipse(n + QPointF(0, 0.1 * r), 0.95 * r, 0.3 * r), trim());
    }
}

// Uses the same clipped grid as ermine, with four-pointed stars on a 6-unit grid and alternate
// rows shifted by 3.
void Sketch::brocade(const QPainterPath& area, const QColor& colour) {
    painter_.save();
    painter_.setClipPath(area, Qt::IntersectClip);
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(colour);
    const QRectF box = area.boundingRect();
    int row = 0;
    for (double y = box.top() + 3; y < box.bottom(); y += 6, ++row) {
        for (double x = box.left() + (row % 2 == 0 ? 3 : 6); x < box.right(); x += 6) {
            painter_.drawPath(star(QPointF(x, y), 1.6, 0.6, 4, 0.0));
        }
    }
    painter_.restore();
}

// Widths are fixed figure units around the neck point. Only heights scale with `height`, the
// distance from the neck to the ground.
void Sketch::standingBody(QPointF n, double ground, Rank rank) {
    const double height = ground - n.y();
    if (rank == Rank::King) {
        // The king's mantle, 66 units wide at the ground, goes first in the second colour, so the
        // 48-unit gown leaves its edges showing on both sides.
        fill(polygon({n + QPointF(-15, 2), n + QPointF(15, 2), QPointF(n.x() + 33, ground),
                      QPointF(n.x() - 33, ground)}),
             robeAlt());
        QPainterPath gown;
        gown.moveTo(n + QPointF(-6, 0));
        gown.quadTo(n + QPointF(-17, 1), n + QPointF(-19, 9));
        gown.lineTo(QPointF(n.x() - 24, ground));
        gown.lineTo(QPointF(n.x() + 24, ground));
        gown.lineTo(n + QPointF(19, 9));
        gown.quadTo(n + QPointF(17, 1), n + QPointF(6, 0));
        gown.closeSubpath();
        fill(gown, robe());
        if (style_.brocade) {
            brocade(gown, robe().lighter(125));
        }
        // Trim runs across the gown's bottom 6 units, down its middle, and as a belt at 36 % of
        // the height.
        fill(polygon({QPointF(n.x() - 24, ground - 6), QPointF(n.x() + 24, ground - 6),
                      QPointF(n.x() + 24, ground), QPointF(n.x() - 24, ground)}),
             trim());
        line(QPointF(n.x(), n.y() + 12), QPointF(n.x(), ground - 6), trim(), 2.4);
        fill(polygon({QPointF(n.x() - 20, n.y() + height * 0.36),
                      QPointF(n.x() + 20, n.y() + height * 0.36),
                      QPointF(n.x() + 20, n.y() + height * 0.36 + 3.5),
                      QPointF(n.x() - 20, n.y() + height * 0.36 + 3.5)}),
             trim());
        QPainterPath cape;
        cape.moveTo(n + QPointF(-8, -1));
        cape.quadTo(n + QPointF(-20, 0), n + QPointF(-22, 12));
        cape.quadTo(n + QPointF(-12, 17), n + QPointF(0, 13));
        cape.quadTo(n + QPointF(12, 17), n + QPointF(22, 12));
        cape.quadTo(n + QPointF(20, 0), n + QPointF(8, -1));
        cape.closeSubpath();
        ermine(cape);
        return;
    }
    // The tunic ends at 55 % of the neck-to-ground height. With the neck at y = 25.5 and the
    // ground at 148, the hem is at about 92.9. The feet sit 3 units above the ground.
    const double hem = n.y() + height * 0.55;
    const double foot = ground - 3;
    // Parti-coloured hose, one leg in each garment colour.
    fill(roundedRect(QRectF(n.x() - 11, hem - 4, 9, foot - hem + 4), 3), robeAlt());
    fill(roundedRect(QRectF(n.x() + 2, hem - 4, 9, foot - hem + 4), 3), trim());
    fill(ellipse(QPointF(n.x() - 8, foot), 7, 3), style_.figure.line);
    fill(ellipse(QPointF(n.x() + 8, foot), 7, 3), style_.figure.line);
    QPainterPath tunic;
    tunic.moveTo(n + QPointF(-6, 0));
    tunic.quadTo(n + QPointF(-17, 1), n + QPointF(-19, 9));
    tunic.lineTo(QPointF(n.x() - 15, n.y() + height * 0.33));
    tunic.lineTo(QPointF(n.x() - 22, hem));
    tunic.lineTo(QPointF(n.x() + 22, hem));
    tunic.lineTo(QPointF(n.x() + 15, n.y() + height * 0.33));
    tunic.lineTo(n + QPointF(19, 9));
    tunic.quadTo(n + QPointF(17, 1), n + QPointF(6, 0));
    tunic.closeSubpath();
    fill(tunic, robe());
    // Five pleats end at x = -12, -6, 0, 6 and 12 at the hem and start at 0.6 of those offsets at
    // 36 % of the height, so they fan out downward.
    for (double x = -12; x <= 12; x += 6) {
        line(QPointF(n.x() + x * 0.6, n.y() + height * 0.36), QPointF(n.x() + x, hem - 1),
             robeAlt(), 2.0);
    }
    fill(polygon({QPointF(n.x() - 16, n.y() + height * 0.31),
                  QPointF(n.x() + 16, n.y() + height * 0.31),
                  QPointF(n.x() + 16, n.y() + height * 0.31 + 3.5),
                  QPointF(n.x() - 16, n.y() + height * 0.31 + 3.5)}),
         trim());
    fill(ellipse(n + QPointF(0, 1), 9, 3), trim());
}

void Sketch::arm(QPointF shoulder, QPointF hand, const QColor& sleeve) {
    arm(shoulder, (shoulder + hand) / 2, hand, sleeve, 6.6);
}

// The shoulder–elbow–hand path is stroked twice: first in the outline colour, two line widths
// wider, then in the sleeve colour. This leaves a one-line-width border on each side.
void Sketch::arm(QPointF shoulder, QPointF elbow, QPointF hand, const QColor& sleeve,
                 double thickness) {
    QPainterPath path(shoulder);
    path.lineTo(elbow);
    path.lineTo(hand);
    painter_.setBrush(Qt::NoBrush);
    painter_.setPen(thinPen(style_.figure.line, thickness + 2 * lineWidth_));
    painter_.drawPath(path);
    painter_.setPen(thinPen(sleeve, thickness));
    painter_.drawPath(path);
    // The cuff sits 0.45·thickness back from the hand along the forearm; for thickness 6.6 that is
    // 2.97 units. std::max(length, 1.0) prevents division by zero when elbow and hand coincide.
    const QPointF towardHand = hand - elbow;
    const double length = std::hypot(towardHand.x(), towardHand.y());
    const QPointF cuff = hand - towardHand * (thickness * 0.45 / std::max(length, 1.0));
    line(cuff, cuff, style_.figure.line, thickness * 0.8 + 2 * lineWidth_);
    line(cuff, cuff, trim(), thickness * 0.8);
    fill(ellipse(hand, thickness * 0.42, thickness * 0.42), style_.figure.skin);
}

void Sketch::heldItem(QPointF hand, Rank rank, double size) {
    // Italian figures hold their suit's symbol: suit 0 a coin, 1 a cup, 2 a sword with the style's
    // blade bend, any other value a baton. Offsets and sizes are shares of `size`.
    if (style_.family == SuitFamily::Italian) {
        switch (suit_) {
        case 0:
            drawCoin(painter_, style_, hand + QPointF(0, -size * 0.45), size);
            break;
        case 1:
            drawCup(painter_, style_, hand + QPointF(0, -size * 0.4), size);
            break;
        case 2:
            drawSword(painter_, style_, hand + QPointF(size * 0.05, size * 0.3),
                      hand + QPointF(size * 0.05, -size * 1.7), size * 0.16, style_.bladeBend);
            break;
        default:
            drawBaton(painter_, style_, hand + QPointF(size * 0.1, size * 0.4),
                      hand + QPointF(-size * 0.05, -size * 1.5), size * 0.26);
            break;
        }
        // The hand is filled after the item so it seems to grip it.
        fill(ellipse(hand, 3.2, 3.2), style_.figure.skin);
        return;
    }
    // French figures hold a rank item whose top is 1.6·size above the hand: a star-topped sceptre
    // for kings, a flower for queens, and a halberd with a steel blade and spike for jacks.
    const QPointF top = hand + QPointF(-size * 0.12, -size * 1.6);
    switch (rank) {
    case Rank::King:
        line(hand + QPointF(-size * 0.05, size * 0.3), top, style_.figure.line, 3.4);
        line(hand + QPointF(-size * 0.05, size * 0.3), top, trim(), 2.2);
        fill(star(top, size * 0.22, size * 0.1, 4, 0.0), trim());
        fill(ellipse(top, size * 0.08, size * 0.08), robeAlt());
        break;
    case Rank::Middle:
        line(hand, hand + QPointF(size * 0.15, -size * 0.7), leafGreen, 1.6);
        fill(petals(hand + QPointF(size * 0.15, -size * 0.8), size * 0.24, 5, 0.55), robe());
        fill(ellipse(hand + QPointF(size * 0.15, -size * 0.8), size * 0.08, size * 0.08), trim());
        break;
    case Rank::Jack:
        line(hand + QPointF(-size * 0.05, size * 0.5), top, style_.figure.line, 3.0);
        line(hand + QPointF(-size * 0.05, size * 0.5), top, style_.figure.hair.darker(120), 1.8);
        fill(polygon({top + QPointF(-size * 0.02, size * 0.15),
                      top + QPointF(size * 0.3, size * 0.05),
                      top + QPointF(size * 0.26, size * 0.42),
                      top + QPointF(size * 0.02, size * 0.34)}),
             steel);
        fill(polygon({top + QPointF(-size * 0.05, -size * 0.18),
                      top + QPointF(size * 0.05, -size * 0.18), top + QPointF(0.0, size * 0.2)}),
             steel);
        break;
    }
    fill(ellipse(hand, 3.2, 3.2), style_.figure.skin);
}

// Everything is placed from the body centre b and size s. The body is an s by 0.42s oval, with
// head and neck to the left and tail to the right.
void Sketch::horse(QPointF b, double s, double ground) {
    const QColor coat = style_.figure.horse;
    const QColor mane = style_.figure.hair;
    const double bodyBottom = b.y() + 0.4 * s;
    // Far legs first, darker, then the body, then the near legs.
    auto leg = [&](double x, double kneeDx, double kneeDy, const QColor& colour) {
        QPointF top(x, bodyBottom - 3);
        QPointF knee(x + kneeDx, bodyBottom + kneeDy);
        QPointF hoof(x + kneeDx * 0.3, ground - 2);
        if (kneeDy < (ground - bodyBottom) * 0.5) {
            hoof = knee + QPointF(kneeDx * 0.4, (ground - bodyBottom) * 0.3);
        }
        line(top, knee, style_.figure.line, 5.2);
        line(knee, hoof, style_.figure.line, 4.6);
        line(top, knee, colour, 3.8);
        line(knee, hoof, colour, 3.2);
        fill(ellipse(hoof + QPointF(-0.8, 1), 2.6, 1.6), style_.figure.line);
    };
    // Far legs are darker and go in before the body so it overlaps their tops. Their kneeDy is
    // exactly half the leg room, so they stand.
    const QColor far = coat.darker(118);
    const double legRoom = ground - bodyBottom;
    leg(b.x() - 0.62 * s, -3, legRoom * 0.5, far);
    leg(b.x() + 0.68 * s, 2, legRoom * 0.5, far);
    QPainterPath tail;
    tail.moveTo(b + QPointF(0.92 * s, -0.2 * s));
    tail.cubicTo(b + QPointF(1.25 * s, -0.1 * s), b + QPointF(1.2 * s, 0.5 * s),
                 b + QPointF(1.15 * s, 0.9 * s));
    tail.cubicTo(b + QPointF(1.02 * s, 0.55 * s), b + QPointF(1.0 * s, 0.15 * s),
                 b + QPointF(0.9 * s, 0.05 * s));
    fillThin(tail, mane);
    QPainterPath body = ellipse(b, s, 0.42 * s);
    QPainterPath neck =
        polygon({b + QPointF(-0.95 * s, -0.05 * s), b + QPointF(-0.45 * s, -0.3 * s),
                 b + QPointF(-0.75 * s, -1.05 * s), b + QPointF(-1.1 * s, -0.95 * s)});
    QPainterPath headShape;
    headShape.moveTo(b + QPointF(-0.78 * s, -1.1 * s));
    headShape.cubicTo(b + QPointF(-1.05 * s, -1.3 * s), b + QPointF(-1.35 * s, -1.05 * s),
                      b + QPointF(-1.5 * s, -0.72 * s));
    headShape.quadTo(b + QPointF(-1.52 * s, -0.58 * s), b + QPointF(-1.36 * s, -0.6 * s));
    headShape.lineTo(b + QPointF(-1.05 * s, -0.8 * s));
    headShape.closeSubpath();
    // Body, neck and head are united so the outline runs round the whole silhouette without inner
    // seams.
    fill(body.united(neck).united(headShape), coat);
    QPainterPath maneShape;
    maneShape.moveTo(b + QPointF(-0.82 * s, -1.12 * s));
    maneShape.quadTo(b + QPointF(-0.55 * s, -0.8 * s), b + QPointF(-0.42 * s, -0.32 * s));
    maneShape.lineTo(b + QPointF(-0.55 * s, -0.35 * s));
    maneShape.quadTo(b + QPointF(-0.68 * s, -0.75 * s), b + QPointF(-0.9 * s, -1.0 * s));
    maneShape.closeSubpath();
    fillThin(maneShape, mane);
    fill(polygon({b + QPointF(-0.86 * s, -1.12 * s), b + QPointF(-0.82 * s, -1.32 * s),
                  b + QPointF(-0.74 * s, -1.1 * s)}),
         coat);
    fill(ellipse(b + QPointF(-1.08 * s, -0.98 * s), 0.05 * s, 0.05 * s), style_.figure.line);
    // Bridle and reins.
    line(b + QPointF(-1.36 * s, -0.68 * s), b + QPointF(-0.9 * s, -1.05 * s), robe(), 1.4);
    line(b + QPointF(-1.3 * s, -0.7 * s), b + QPointF(-0.35 * s, -0.7 * s), robe().darker(130),
         1.0);
    // Saddle cloth.
    QPainterPath cloth =
        roundedRect(QRectF(b.x() - 0.3 * s, b.y() - 0.42 * s, 0.8 * s, 0.7 * s), 3);
    // Intersecting with the body trims the cloth's top corners to the curve of the back.
    fill(cloth.intersected(body.united(ellipse(b + QPointF(0.1, 0.25 * s), 0.5 * s, 0.3 * s))),
         robe());
    line(QPointF(b.x() - 0.3 * s, b.y() + 0.22 * s), QPointF(b.x() + 0.5 * s, b.y() + 0.22 * s),
         trim(), 2.0);
    // Near legs go last, over the body. The front leg's knee is at 0.35 of the leg room, so it
    // lifts; the hind leg stands.
    leg(b.x() - 0.5 * s, -7, legRoom * 0.35, coat);
    leg(b.x() + 0.55 * s, -3, legRoom * 0.5, coat);
}

// The poll is 1.6s above and 0.15s right of `base`, and the muzzle is 0.8s left of and 0.62s below
// the poll. The neck meets `base` 0.4s to each side.
void Sketch::horseHead(QPointF base, double s) {
    const QColor coat = style_.figure.horse;
    const QPointF poll = base + QPointF(0.15 * s, -1.6 * s);
    const QPointF muzzle = poll + QPointF(-0.8 * s, 0.62 * s);
    QPainterPath head;
    head.moveTo(base + QPointF(-0.4 * s, 0));
    head.quadTo(base + QPointF(-0.35 * s, -0.6 * s), poll + QPointF(-0.2 * s, 0.62 * s));
    head.quadTo(poll + QPointF(-0.5 * s, 0.78 * s), muzzle + QPointF(0.04 * s, 0.12 * s));
    head.quadTo(muzzle + QPointF(-0.12 * s, 0.02 * s), muzzle + QPointF(0.0, -0.12 * s));
    head.quadTo(poll + QPointF(-0.45 * s, 0.05 * s), poll);
    head.quadTo(base + QPointF(0.45 * s, -0.95 * s), base + QPointF(0.4 * s, 0));
    head.closeSubpath();
    QPainterPath ear = polygon({poll + QPointF(-0.12 * s, 0.02 * s), poll + QPointF(0.0, -0.32 * s),
                                poll + QPointF(0.1 * s, 0.04 * s)});
    fill(head.united(ear), coat);
    // The mane follows the head's right edge on the same curve, filling a strip between 0.22s and
    // 0.4s right of `base`.
    QPainterPath mane;
    mane.moveTo(poll + QPointF(0.05 * s, 0.05 * s));
    mane.quadTo(base + QPointF(0.45 * s, -0.95 * s), base + QPointF(0.4 * s, 0));
    mane.lineTo(base + QPointF(0.22 * s, 0));
    mane.quadTo(base + QPointF(0.3 * s, -0.85 * s), poll + QPointF(-0.05 * s, 0.2 * s));
    mane.closeSubpath();
    fillThin(mane, style_.figure.hair);
    fill(ellipse(poll + QPointF(-0.22 * s, 0.2 * s), 0.05 * s, 0.05 * s), style_.figure.line);
    fill(ellipse(muzzle + QPointF(0.06 * s, 0.0), 0.04 * s, 0.03 * s), style_.figure.line);
    line(poll + QPointF(-0.05 * s, 0.12 * s), muzzle + QPointF(0.2 * s, 0.05 * s), robe(),
         0.06 * s);
    line(poll + QPointF(-0.3 * s, 0.1 * s), poll + QPointF(-0.3 * s, 0.65 * s), robe(), 0.06 * s);
}

} // namespace cardgen
