#pragma once

#include "tools/cardgen/DeckStyle.h"

#include <QPointF>

class QPainter;

namespace cardgen {

// The eight suit symbols. Sizes and points are in card pixels; the painter may be scaled for
// the double-size pictures.

// Diamond, heart, club or spade (suits 0..3), `size` high, centred on `centre`.
void drawFrenchSuit(QPainter& painter, const DeckStyle& style, int suit, QPointF centre,
                    double size);

// A coin of the given diameter.
void drawCoin(QPainter& painter, const DeckStyle& style, QPointF centre, double diameter);

// A goblet `height` high, upright.
void drawCup(QPainter& painter, const DeckStyle& style, QPointF centre, double height);

// A sword from its pommel to its point; `bend` bows the blade sideways (share of the length,
// the sign picks the side).
void drawSword(QPainter& painter, const DeckStyle& style, QPointF hilt, QPointF tip, double width,
               double bend);

// A baton from the end held in the hand to its head.
void drawBaton(QPainter& painter, const DeckStyle& style, QPointF grip, QPointF head, double width);

// Any suit of the style as one compact mark about `size` pixels high (indices, emblems).
void drawSuitMark(QPainter& painter, const DeckStyle& style, int suit, QPointF centre, double size);

} // namespace cardgen
