/*
 * Checks ModernLayout, the scaled geometry the Modern table paints and hit-tests with. modernAt
 * resizes the fixture's window before calling ModernTable::layoutOf, so each layout follows the
 * client size just set. The tests compare the layout with the classic TableLayout at scale 1 and
 * check sizes and hit tests at larger scales. They also keep the Modern-only boxes clear of the
 * table, the hand and each other for styles 0 to 5. Finally, they time a play's movement through
 * ModernTable::moving() over repeated paints.
 */
#include "gfx/ModernLayout.h"
#include "gfx/FocusOutline.h"
#include "gfx/ModernTable.h"
#include "tests/gfx/GfxTesting.h"

#include <gtest/gtest.h>

namespace {

class ModernLayoutTest : public gfxtest::TableTest {
protected:
    // The resize comes first, so the layout returned reflects the new client size.
    ModernLayout modernAt(QSize client) {
        window.setClientSize(client);
        return ModernTable::layoutOf(grafics);
    }
};

bool inside(const EdgeRect& inner, const EdgeRect& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// Edges are half-open, so rectangles that only share an edge do not overlap.
bool overlap(const EdgeRect& a, const EdgeRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

} // namespace

TEST_F(ModernLayoutTest, AtTheMinimumSizeEveryPositionIsClassics) {
    // The minimum itself, and a smaller client laid out as the minimum.
    for (QSize client : {QSize(754, 494), QSize(600, 400), QSize(900, 494)}) {
        // 754x494 is the minimum; 600x400 is laid out as that minimum, and 900x494 gives
        // min(900/754, 494/494) = 1, so all three stay at scale 1.
        const ModernLayout at = modernAt(client);
        const TableLayout classic = grafics.layout();
        EXPECT_EQ(at.scale(), 1.0);
        EXPECT_EQ(at.width(), classic.width);
        EXPECT_EQ(at.handTop(), classic.handTop);
        EXPECT_EQ(at.table(), classic.table);
        for (int seat = 0; seat < 4; ++seat) {
            EXPECT_EQ(at.label(seat), Grafics::labelRect(classic, seat)) << seat;
        }
        // Every hand size from 0 to 10 cards, and each card's place within it, must equal the
        // classic one.
        for (int n = 0; n <= 10; ++n) {
            for (int i = 0; i < n; ++i) {
                EXPECT_EQ(at.handCard(n, i), gfx::handCardRect(classic, n, i)) << n << " " << i;
            }
        }
        // Every point answers the same card and seat.
        for (int y = 0; y < classic.height; y += 3) {
            // Sampled every 3 pixels; ASSERT stops at the first mismatch instead of reporting
            // thousands.
            for (int x = 0; x < classic.width; x += 3) {
                ASSERT_EQ(at.cardAt(7, x, y), grafics.cardAt(7, x, y)) << x << "," << y;
                ASSERT_EQ(at.seatAt(x, y), grafics.seatAt(x, y)) << x << "," << y;
            }
        }
    }
}

TEST_F(ModernLayoutTest, TheTableScalesWithTheWindowAndHitTestsFollow) {
    struct Case {
        QSize client;
        double scale;
    };
    // s = min(W / 754, H / 494), kept within 1..3.
    const Case cases[] = {
        {{1508, 988}, 2.0}, {{1920, 1080}, 1080.0 / 494}, {{3000, 988}, 2.0}, {{5000, 4000}, 3.0}};
    // Worked: 1920x1080 gives min(2.546, 2.186), so 1080/494; 3000x988 gives min(3.98, 2) = 2;
    // 5000x4000 gives 6.63 but is held at 3.
    for (const Case& c : cases) {
        const ModernLayout at = modernAt(c.client);
        SCOPED_TRACE(std::to_string(c.client.width()) + "x" + std::to_string(c.client.height()));
        EXPECT_DOUBLE_EQ(at.scale(), c.scale);
        EXPECT_EQ(at.cellWidth(), at.px(71));
        EXPECT_EQ(at.cellHeight(), at.px(96));
        // The hand is one card height, px(96), tall and sits px(10) above the bottom; the table is
        // inset px(68) on the sides and top, and px(68) above the hand.
        EXPECT_EQ(at.handTop(), c.client.height() - at.px(10) - at.px(96));
        EXPECT_EQ(at.table(), (EdgeRect{at.px(68), at.px(68), c.client.width() - at.px(68),
                                        at.handTop() - at.px(68)}));
        const EdgeRect client{0, 0, c.client.width(), c.client.height()};
        for (int n = 1; n <= 10; ++n) {
            for (int i = 0; i < n; ++i) {
                const EdgeRect card = at.handCard(n, i);
                ASSERT_TRUE(inside(card, client));
                // A card's inside answers its index, but its left edge answers -1, so a card does
                // not claim its own border.
                EXPECT_EQ(at.cardAt(n, card.left + 1, card.top + 1), i);
                EXPECT_EQ(at.cardAt(n, card.right - 1, card.bottom - 1), i);
                EXPECT_EQ(at.cardAt(n, card.left, card.top + 5), -1) << "an edge is outside";
            }
        }
        for (int seat = 1; seat < 4; ++seat) {
            const EdgeRect label = at.label(seat);
            EXPECT_EQ(at.seatAt((label.left + label.right) / 2, (label.top + label.bottom) / 2),
                      seat);
            // A label's corner answers seat 0, so only the label's inside picks its seat.
            EXPECT_EQ(at.seatAt(label.left, label.top + 1), 0);
        }
        // Continue answers 6 and Stop answers 7, while the corner of either answers NoButton.
        for (auto [button, answer] :
             {std::pair{ModernLayout::Continue, 6}, std::pair{ModernLayout::Stop, 7}}) {
            const EdgeRect place = at.button(button);
            ASSERT_TRUE(inside(place, at.table()));
            EXPECT_EQ(at.buttonAt((place.left + place.right) / 2, (place.top + place.bottom) / 2),
                      answer);
            EXPECT_EQ(at.buttonAt(place.left, place.top + 1), ModernLayout::NoButton);
        }
        const EdgeRect plays = at.playsBox();
        // A point just inside the plays box counts; one pixel to its left does not.
        EXPECT_TRUE(at.inPlays(plays.left + 1, plays.top + 1));
        EXPECT_FALSE(at.inPlays(plays.left - 1, plays.top + 1));
    }
}

TEST_F(ModernLayoutTest, EveryStylesShownCardsAreWholeAndBesideTheirSeat) {
    for (int style = 0; style < 6; ++style) {
        Grafics deck;
        // Each style gets its own Grafics and window, so the sizes set here leave the fixture's
        // window alone.
        OffscreenWindow own(QSize(1, 1));
        ASSERT_TRUE(deck.init(&own, style));
        // Three sizes: the style's minimum, a common wide screen, and a narrow window three
        // minimum heights tall.
        for (QSize client : {QSize(deck.minWidth, deck.minHeight), QSize(1920, 1080),
                             QSize(deck.minWidth + 1, 3 * deck.minHeight)}) {
            own.setClientSize(client);
            const ModernLayout at = ModernTable::layoutOf(deck);
            const EdgeRect picture{0, 0, at.width(), at.height()};
            SCOPED_TRACE("style " + std::to_string(style) + " at " +
                         std::to_string(client.width()) + "x" + std::to_string(client.height()));
            for (int seat = 1; seat < 4; ++seat) {
                const EdgeRect card = at.shownCard(seat);
                EXPECT_TRUE(inside(card, picture)) << seat;
                EXPECT_FALSE(overlap(card, at.table())) << seat;
                EXPECT_FALSE(overlap(card, at.namePlate(seat))) << seat;
                // The whole card, in its own proportions.
                EXPECT_NEAR(static_cast<double>(card.width()) / card.height(),
                            static_cast<double>(at.cellWidth()) / at.cellHeight(), 0.03);
            }
            // What only Modern shows keeps off the table, the hand and each other.
            const EdgeRect extras[] = {at.scoreBox(), at.playsBox(), at.namePlate(0), at.pile(0),
                                       at.pile(1)};
            for (const EdgeRect& extra : extras) {
                EXPECT_TRUE(inside(extra, picture));
                EXPECT_FALSE(overlap(extra, at.table()));
                // The first and last cards of a ten-card hand stand for the whole hand row.
                EXPECT_FALSE(overlap(extra, at.handCard(10, 0)));
                EXPECT_FALSE(overlap(extra, at.handCard(10, 9)));
            }
            EXPECT_FALSE(overlap(at.scoreBox(), at.namePlate(0)));
            EXPECT_FALSE(overlap(at.playsBox(), at.namePlate(0)));
        }
    }
}

TEST_F(ModernLayoutTest, APlayMovesForItsTimeOnlyAndAViewSwitchedOnMidHandReplaysNothing) {
    engine::PlayHistory plays;
    // This play is added before any paint, so it counts as history rather than motion.
    plays.add({2, engine::Card(0, 4), {}, false, {}});
    ModernScene scene;
    scene.engine = &engine;
    scene.plays = &plays;
    ModernTable table;
    // Each paint sets the scene's clock and then reports whether anything is still moving.
    const auto paintAt = [&](uint32_t now) {
        scene.now = now;
        window.render([&](DrawSurface& surface) { return table.paint(grafics, surface, scene); });
        return table.moving();
    };
    EXPECT_FALSE(paintAt(50)) << "a play made before the first paint is not replayed";

    struct Case {
        engine::TablePlay play;
        uint32_t length;
    };
    // A put-down that takes nothing runs for putDownMs; a play that captures runs for captureMs.
    const Case cases[] = {
        {{1, engine::Card(1, 6), {}, false, {engine::Card(2, 1)}}, ModernTable::putDownMs},
        {{3, engine::Card(0, 6), {engine::Card(1, 6)}, false, {engine::Card(1, 6)}},
         ModernTable::captureMs},
    };
    uint32_t now = 1000;
    for (const Case& c : cases) {
        plays.add(c.play);
        // Moving from now through now + length - 1 and stopped at now + length, so the span is
        // half-open.
        EXPECT_TRUE(paintAt(now)) << c.length;
        EXPECT_TRUE(paintAt(now + c.length - 1)) << c.length;
        EXPECT_FALSE(paintAt(now + c.length)) << c.length;
        EXPECT_FALSE(paintAt(now + 5000)) << "still, once it has landed";
        // Each play is already still by now + 5000, so stepping 10000 ms makes the next case start
        // from rest.
        now += 10000;
    }
    EXPECT_LE(ModernTable::captureMs, 600u);
}
