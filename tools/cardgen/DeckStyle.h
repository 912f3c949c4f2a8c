#pragma once

#include <QColor>
#include <QSize>

#include <array>

namespace cardgen {

// How a deck marks its four suits.
enum class SuitFamily { French, Italian };

// Court cards either mirror a half-length figure about the middle of the card or show one
// standing figure.
enum class FigureLayout { DoubleHeaded, FullLength };

// The numeral cards of swords: crossed pairs in rows (southern decks) or curved blades nested
// like brackets (northern decks). Batons always cross in rows.
enum class LongPipLayout { CrossedRows, NestedArcs };

// The ornament in the middle of a coin.
enum class CoinFace { Rosette, Star, Dots, Sun };

// Colours of one suit's symbol: the main fill, the second colour of its bands and rings and
// the dark line round it.
struct SuitInk {
    QColor main;
    QColor accent;
    QColor line;
};

// Colours of the court figures: two garment colours that the four suits swap between, the
// trim (gold braid, crowns), skin, hair, the outline and the knight's horse.
struct FigureInk {
    QColor robe;
    QColor robeAlt;
    QColor trim;
    QColor skin;
    QColor hair;
    QColor line;
    QColor horse;
};

// One regional deck style: size, suit marks, palette and the drawing choices that set it apart
// from the others. Style numbers 0..5 are the numbers the program stores in its settings.
struct DeckStyle {
    int number = 0;
    const char* name = "";
    QSize size;
    SuitFamily family = SuitFamily::Italian;
    FigureLayout figures = FigureLayout::FullLength;
    LongPipLayout longPips = LongPipLayout::CrossedRows;
    CoinFace coinFace = CoinFace::Rosette;
    QColor paper;
    QColor edge;
    QColor frame;
    double cornerRadius = 4.0;
    int frameLines = 0;         // thin frame lines inside the edge: 0, 1 or 2
    double frameInset = 3.0;    // distance of the outer frame line from the edge
    double bladeBend = 0.0;     // how far a sword bows, as a share of its length
    bool knottyBatons = false;  // rough cudgels with cut branches instead of turned staffs
    bool letterIndex = false;   // A, J, Q, K in the corners instead of 1, 8, 9, 10
    bool serifIndex = false;    // corner index in a serif face
    bool boxedCourts = false;   // court figures in a framed box between the corner indices
    bool diagonalSplit = false; // double-headed figures divided by a diagonal line
    bool brocade = false;       // small stars woven into the figures' robes
    bool archedNiche = false;   // standing figures framed by an arch over a tiled floor
    std::array<SuitInk, 4> suits;
    FigureInk figure;
};

// The six styles in the order of the program's settings.
const std::array<DeckStyle, 6>& deckStyles();

// Resource number of card (suit, value) in a style: each style starts at 55 x style + 1.
int cardResourceId(int style, int suit, int value);

// Text of a card's corner index: A, 2..7, J, Q, K or 1..10.
const char* indexText(const DeckStyle& style, int value);

} // namespace cardgen
