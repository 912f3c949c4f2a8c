#pragma once

#include "tools/cardgen/DeckStyle.h"
#include "tools/cardgen/Figures.h"

#include <QColor>
#include <QPainterPath>
#include <QPointF>

class QPainter;

namespace cardgen {

// The pieces the court figures are assembled from, drawn in figure units: the figure's area is
// 100 units wide and `height` units high, whatever its size in pixels.
class Sketch {
public:
    Sketch(QPainter& painter, const DeckStyle& style, int suit, double pixelsPerUnit);

    QPainter& painter() { return painter_; }
    const DeckStyle& style() const { return style_; }
    int suit() const { return suit_; }

    // Garment colours of this suit: the main one and the second one.
    QColor robe() const;
    QColor robeAlt() const;
    QColor trim() const { return style_.figure.trim; }

    void fill(const QPainterPath& path, const QColor& colour);
    void fillThin(const QPainterPath& path, const QColor& colour);
    void line(QPointF from, QPointF to, const QColor& colour, double width);

    // The head: hair behind, face, features, beard for kings, then the headgear of the rank.
    void head(QPointF centre, double radius, Rank rank, bool rider);

    // Shoulders and chest down to `bottom`, with the rank's collar, cape or bodice.
    void bust(QPointF neck, double bottom, double headRadius, Rank rank);

    // A long robe or a short tunic with legs, from the neck to the feet at `ground`.
    void standingBody(QPointF neck, double ground, Rank rank);

    // A hand with a sleeve coming from `shoulder`.
    void arm(QPointF shoulder, QPointF hand, const QColor& sleeve);
    void arm(QPointF shoulder, QPointF elbow, QPointF hand, const QColor& sleeve, double thickness);

    // What the figure holds in its hand: the suit's own symbol in Italian decks, a sceptre,
    // flower or halberd in French ones.
    void heldItem(QPointF hand, Rank rank, double size);

    // A horse seen from the side, facing left, standing on `ground`.
    void horse(QPointF body, double size, double ground);

    // The head and neck of a horse rising from `base`, facing left (double-headed knights).
    void horseHead(QPointF base, double size);

private:
    void hairBehind(QPointF c, double r, Rank rank, bool rider);
    void face(QPointF c, double r, Rank rank);
    void crown(QPointF c, double r, bool queen);
    void cap(QPointF c, double r, bool plume);
    void ermine(const QPainterPath& cape);
    void brocade(const QPainterPath& area, const QColor& colour);

    QPainter& painter_;
    const DeckStyle& style_;
    int suit_;
    double lineWidth_;
};

} // namespace cardgen
