#pragma once

#include "tools/cardgen/DeckStyle.h"

#include <QPointF>

#include <vector>

namespace cardgen {

// Where the pips of a numeral card go. Positions are shares (0..1) of the area over which the
// pips' centres are spread.

// One round or compact pip; inverted pips are turned upside down (the lower half of a French
// card).
struct Pip {
    QPointF at;
    bool inverted = false;
};

// A sword or a baton laid from its handle end to its point or head. A blade bows to the side
// `bend` picks (-1, 0 or 1) by the style's own curve, and further by `bow`, a share of the width
// of the area (signed like `bend`).
struct LongPip {
    QPointF from;
    QPointF to;
    int bend = 0;
    double bow = 0;
};

// Pips of a French suit, or of coins and cups, for 2..7.
std::vector<Pip> compactPips(SuitFamily family, int suit, int count);

// Swords or batons for 2..7.
std::vector<LongPip> longPips(LongPipLayout layout, bool swords, int count);

} // namespace cardgen
