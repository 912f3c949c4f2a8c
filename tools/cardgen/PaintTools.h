#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QRectF>

class QPainter;

namespace cardgen {

// Small drawing helpers shared by the symbols, figures and card faces.

// A round-capped pen; a width of 0 or a transparent colour means no outline.
QPen thinPen(const QColor& colour, double width);

// Fills a path and strokes its outline.
void fillPath(QPainter& painter, const QPainterPath& path, const QColor& fill, const QColor& line,
              double lineWidth);

void fillCircle(QPainter& painter, QPointF centre, double radius, const QColor& fill,
                const QColor& line, double lineWidth);

QPainterPath ellipse(QPointF centre, double rx, double ry);

QPainterPath roundedRect(const QRectF& rect, double radius);

// A polygon through the given points, closed.
QPainterPath polygon(std::initializer_list<QPointF> points);

// A star of `points` tips between the two radii, the first tip at `angle` radians from the
// right.
QPainterPath star(QPointF centre, double outer, double inner, int points, double angle);

// A flower of `count` rounded petals reaching `radius`; `fatness` is the petal width relative to
// its length.
QPainterPath petals(QPointF centre, double radius, int count, double fatness);

// The same path mirrored about the vertical line x = axis.
QPainterPath mirrored(const QPainterPath& path, double axis);

} // namespace cardgen
