/*
 * Paints the focus ring for one hand card, using the same layout arithmetic Grafics uses to place
 * and hit-test the hand.
 */
#include "gfx/FocusOutline.h"

namespace gfx {

EdgeRect handCardRect(const TableLayout& at, int handSize, int index) {
    const int gap = Grafics::spreadGap(at.width, handSize, at.cellWidth);
    const int left = gap + index * (at.cellWidth + gap);
    return {left, at.handTop, left + at.cellWidth, at.handTop + at.cellHeight};
}

void paintCardFocus(const Grafics& grafics, DrawSurface& surface, int handSize, int index) {
    // An index outside the hand paints nothing.
    if (index < 0 || index >= handSize) {
        return;
    }
    const EdgeRect card = handCardRect(grafics.layout(), handSize, index);
    // Four bands of the given width, just inside outer: top, bottom, left, right; the corners are
    // painted twice.
    const auto ring = [&](const EdgeRect& outer, int width, ColorRef colour) {
        surface.fillRect({outer.left, outer.top, outer.right, outer.top + width}, colour);
        surface.fillRect({outer.left, outer.bottom - width, outer.right, outer.bottom}, colour);
        surface.fillRect({outer.left, outer.top, outer.left + width, outer.bottom}, colour);
        surface.fillRect({outer.right - width, outer.top, outer.right, outer.bottom}, colour);
    };
    // For a card with left 100, the black ring is column 99 and the yellow ring is columns 96 to
    // 98.
    const EdgeRect black = card.shrunk(-1);
    ring(black.shrunk(-focusRingWidth), focusRingWidth, focusColor);
    ring(black, 1, Grafics::black);
}

} // namespace gfx
