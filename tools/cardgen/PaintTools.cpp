/*
 * Builds QPainterPath shapes around a given centre and paints them with one fill-and-stroke step.
 * fillPath is the common sink: it sets both pen and brush on the painter and leaves them set. A
 * zero width or fully transparent colour turns either part off, so callers pass Qt::transparent to
 * skip an outline or a fill.
 */
#include "tools/cardgen/PaintTools.h"

#include <QPainter>
#include <QPolygonF>
#include <QTransform>

#include <cmath>
#include <numbers>

namespace cardgen {

QPen thinPen(const QColor& colour, double width) {
    // A non-positive width or zero alpha gives Qt::NoPen, so nothing is stroked at all rather than
    // an invisible line.
    if (width <= 0 || colour.alpha() == 0) {
        return QPen(Qt::NoPen);
    }
    QPen pen(colour, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

void fillPath(QPainter& painter, const QPainterPath& path, const QColor& fill, const QColor& line,
              double lineWidth) {
    painter.setPen(thinPen(line, lineWidth));
    painter.setBrush(fill.alpha() == 0 ? QBrush(Qt::NoBrush) : QBrush(fill));
    painter.drawPath(path);
}

void fillCircle(QPainter& painter, QPointF centre, double radius, const QColor& fill,
                const QColor& line, double lineWidth) {
    fillPath(painter, ellipse(centre, radius, radius), fill, line, lineWidth);
}

QPainterPath ellipse(QPointF centre, double rx, double ry) {
    QPainterPath path;
    path.addEllipse(centre, rx, ry);
    return path;
}

QPainterPath roundedRect(const QRectF& rect, double radius) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

QPainterPath polygon(std::initializer_list<QPointF> points) {
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    path.closeSubpath();
    return path;
}

QPainterPath star(QPointF centre, double outer, double inner, int points, double angle) {
    QPolygonF shape;
    // Makes 2*points vertices spaced pi/points apart, with outer radii at even k and inner radii
    // at odd k; 8 points gives 16 vertices 22.5 degrees apart.
    for (int k = 0; k < 2 * points; ++k) {
        const double a = angle + k * std::numbers::pi / points;
        const double r = k % 2 == 0 ? outer : inner;
        shape << centre + QPointF(std::cos(a), std::sin(a)) * r;
    }
    QPainterPath path;
    path.addPolygon(shape);
    path.closeSubpath();
    return path;
}

QPainterPath petals(QPointF centre, double radius, int count, double fatness) {
    QPainterPath path;
    // Winding fill keeps the petals' overlap near the centre filled; odd-even filling would leave
    // holes there.
    path.setFillRule(Qt::WindingFill);
    for (int k = 0; k < count; ++k) {
        QPainterPath petal;
        petal.moveTo(0, 0);
        // Each petal is a lens along +x from the centre out to `radius`, widest near 0.3 of its
        // length. It is then rotated by 360*k/count degrees and moved to `centre`.
        petal.cubicTo(radius * 0.3, -radius * fatness, radius, -radius * fatness * 0.8, radius, 0);
        petal.cubicTo(radius, radius * fatness * 0.8, radius * 0.3, radius * fatness, 0, 0);
        QTransform t;
        t.translate(centre.x(), centre.y());
        t.rotate(360.0 * k / count);
        path.addPath(t.map(petal));
    }
    return path;
}

QPainterPath mirrored(const QPainterPath& path, double axis) {
    // The matrix sends x to 2*axis - x and keeps y, so axis 10 maps x = 3 to x = 17.
    QTransform t(-1, 0, 0, 1, 2 * axis, 0);
    return t.map(path);
}

} // namespace cardgen
