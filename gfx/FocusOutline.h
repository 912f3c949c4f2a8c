#pragma once

#include "gfx/DrawSurface.h"
#include "gfx/Grafics.h"

namespace gfx {

// The keyboard focus on one of the user's cards: a ring round the card, yellow outside and
// black where it meets the card, so it shows on the cloth and on the card's white edge alike,
// in colour and in the grey hand. It lies in the gap between the cards and below the label,
// so it covers nothing else. Painted after the seats and the table, and only while the focus
// is shown; a painting without focus is the same as before.
void paintCardFocus(const Grafics& grafics, DrawSurface& surface, int handSize, int index);

// Where the card at index lies in a row of handSize cards (the same as Grafics::cardAt).
EdgeRect handCardRect(const TableLayout& layout, int handSize, int index);

inline constexpr ColorRef focusColor = rgb(255, 220, 0);
inline constexpr int focusRingWidth = 3;

} // namespace gfx
