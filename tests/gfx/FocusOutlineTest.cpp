/*
 * Tests the focus ring drawn round one card of the user's hand. paintHand paints the bottom row
 * with a given focus. The first test compares a focused painting with an unfocused one pixel by
 * pixel: outside the ring band nothing may differ, and inside it a one-pixel black line lies next
 * to the card with focusColor beyond it. The other tests check that the ring uses the same
 * rectangle cardAt hits, and that a focus past the last card draws nothing.
 */
#include "gfx/FocusOutline.h"
#include "tests/gfx/GfxTesting.h"

#include <gtest/gtest.h>

using engine::Card;
using engine::CardVector;
using gfxtest::countColour;
using gfxtest::pixelAt;

namespace {

class FocusOutline : public gfxtest::TableTest {
protected:
    // The user's row of n cards, grey or in colour, with the focus on `focus` (-1: none).
    QImage paintHand(int n, bool onTurn, int focus) {
        CardVector hand;
        for (int i = 0; i < n; ++i) {
            // Values 0 to 9 make every card of a row of up to ten different.
            hand.push_back(Card(i % 4, i));
        }
        return window.render([&](DrawSurface& surface) {
            grafics.paintArea(surface, Grafics::BottomSeat, n, hand, "ann", onTurn);
            gfx::paintCardFocus(grafics, surface, n, focus);
            return true;
        });
    }
};

} // namespace

TEST_F(FocusOutline, ARingRoundTheFocusedCardAndNothingElseChanges) {
    const TableLayout at = grafics.layout();
    for (bool onTurn : {false, true}) {
        for (int focus : {0, 3, 9}) {
            const QImage plain = paintHand(10, onTurn, -1);
            const QImage focused = paintHand(10, onTurn, focus);
            const EdgeRect card = gfx::handCardRect(at, 10, focus);
            // A negative shrink grows the rectangle, so the ring reaches 1 + focusRingWidth pixels
            // beyond the card on each side.
            const EdgeRect ring = card.shrunk(-1 - gfx::focusRingWidth);
            for (int y = 0; y < plain.height(); ++y) {
                for (int x = 0; x < plain.width(); ++x) {
                    const bool onRing =
                        ring.left <= x && x < ring.right && ring.top <= y && y < ring.bottom &&
                        !(card.left <= x && x < card.right && card.top <= y && y < card.bottom);
                    if (!onRing) {
                        ASSERT_EQ(pixelAt(focused, x, y), pixelAt(plain, x, y))
                            << onTurn << " " << focus << " at " << x << "," << y;
                    }
                }
            }
            // The band between ring and card holds the black line, one pixel wide, and focusColor
            // fills the rest. Black inside the card is subtracted so that black in the card
            // picture is not counted.
            const int ringPixels = ring.width() * ring.height() - card.width() * card.height();
            const EdgeRect blackLine = card.shrunk(-1);
            const int blackPixels =
                blackLine.width() * blackLine.height() - card.width() * card.height();
            EXPECT_EQ(countColour(focused, ring, gfx::focusColor), ringPixels - blackPixels);
            EXPECT_EQ(countColour(focused, blackLine, Grafics::black) -
                          countColour(focused, card, Grafics::black),
                      blackPixels);
            // The ring stays clear of the neighbouring cards and of the label.
            if (focus > 0) {
                // The ring starts within the 4 pixels after the previous card's right edge, so it
                // does not cover that card.
                EXPECT_LE(ring.left, gfx::handCardRect(at, 10, focus - 1).right + 4);
                EXPECT_GE(ring.left, gfx::handCardRect(at, 10, focus - 1).right);
            }
            EXPECT_GE(ring.top, Grafics::labelRect(at, Grafics::BottomSeat).bottom);
        }
    }
}

TEST_F(FocusOutline, TheRingLiesWhereAClickFindsTheCard) {
    const TableLayout at = grafics.layout();
    for (int n : {1, 4, 10}) {
        for (int i = 0; i < n; ++i) {
            const EdgeRect card = gfx::handCardRect(at, n, i);
            // cardAt counts only pixels strictly inside, so the checks sit one pixel in from the
            // top-left and on the last pixel before the exclusive right and bottom edges.
            EXPECT_EQ(grafics.cardAt(n, card.left + 1, card.top + 1), i);
            EXPECT_EQ(grafics.cardAt(n, card.right - 1, card.bottom - 1), i);
        }
    }
}

TEST_F(FocusOutline, NoCardNoRing) {
    const QImage plain = paintHand(5, false, -1);
    // Focus 5 in a row of five is past the end. With no cards, focus 0 has nothing to ring either.
    EXPECT_EQ(paintHand(5, false, 5), plain);
    EXPECT_EQ(paintHand(0, false, 0), paintHand(0, false, -1));
}
