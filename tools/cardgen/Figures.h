#pragma once

#include "tools/cardgen/DeckStyle.h"

#include <QRectF>

class QPainter;

namespace cardgen {

// The three court ranks in rising order: jack, then queen (French decks) or knight (Italian
// decks), then king.
enum class Rank { Jack, Middle, King };

// Draws the court figure of `rank` in `suit` into `area`: a half-length figure mirrored about the
// middle for double-headed styles, one standing figure (the knight on his horse) otherwise.
void drawCourtFigure(QPainter& painter, const DeckStyle& style, int suit, Rank rank,
                     const QRectF& area);

} // namespace cardgen
