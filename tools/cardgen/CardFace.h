#pragma once

#include "tools/cardgen/DeckStyle.h"

#include <QImage>
#include <QRectF>

class QPainter;

namespace cardgen {

// Where things go on a card face of a style, in card pixels.
struct FaceLayout {
    double indexWidth;   // the column the corner index stands in
    double indexTop;     // top of the index text
    double fontPixels;   // height of the index text
    QRectF pipField;     // the area swords and batons are spread over, beside the indices
    QRectF compactField; // the area of round and French pips, below the indices on tall cards
    QRectF figureBox;    // the court figure's frame
};

FaceLayout faceLayout(const DeckStyle& style);

// Distance from the card's edge to the inside of its frame lines.
double frameDepth(const DeckStyle& style);

// Draws card (suit, value) of the style: 0..6 ace to seven, 7..9 the three court cards. The
// picture is `scale` times the style's size, with transparent rounded corners.
QImage drawCard(const DeckStyle& style, int suit, int value, int scale);

// The big single symbol of an ace, centred in `field`.
void drawAce(QPainter& painter, const DeckStyle& style, int suit, const QRectF& field);

// The pips of a numeral card from two to seven.
void drawPips(QPainter& painter, const DeckStyle& style, int suit, int count,
              const FaceLayout& layout);

} // namespace cardgen
