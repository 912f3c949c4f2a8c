/*
 * Tests Grafics drawing the table in an off-screen window of the minimum size, 754 x 494, with
 * cells of 71 x 96. It covers window setup, layout and hit tests for hand cards and seat labels,
 * and the painting of each area. Going by the cases, paintArea's first argument picks the area: 0
 * is the user's row, 1 to 3 are the other seats, 4 is the table and 5 is the text panel. `shows`
 * compares painted pixels with the card pictures, and colour counts over rectangles check for
 * text.
 */
#include "gfx/Grafics.h"
#include "gfx/OffscreenWindow.h"
#include "support/Config.h"
#include "support/LangKeys.h"
#include "tests/gfx/GfxTesting.h"

#include <gtest/gtest.h>

using engine::Card;
using engine::CardVector;
using gfxtest::countColour;
using gfxtest::pixelAt;

namespace {

constexpr ColorRef cyan = rgb(0, 255, 255);
constexpr ColorRef azure = rgb(0, 160, 255);
constexpr ColorRef red = rgb(255, 0, 0);
constexpr ColorRef yellow = rgb(255, 255, 0);

CardVector someCards(int n) {
    CardVector cards;
    for (int i = 0; i < n; ++i) {
        // For up to ten cards the values 0, 3, 6, 9, 2, 5, 8, 1, 4, 7 are all different, so each
        // card is distinct.
        cards.push_back(Card(i % 4, (i * 3) % 10));
    }
    return cards;
}

class GraficsTest : public gfxtest::TableTest {
protected:
    QImage paint(const std::function<void(DrawSurface&)>& areas) {
        return window.render([&](DrawSurface& surface) {
            areas(surface);
            return true;
        });
    }

    // Whether the picture shows `card` from (x, y) on as the colour picture, the grey copy or
    // the colour picture ANDed with the colour beneath.
    enum class Shown { Colour, Grey, AndWith };
    // Compares the whole source picture, or only its top-left `size` x `size` square when size is
    // non-zero, with the image at (x, y). AndWith expects each source pixel ANDed with `beneath`.
    // It stops at the first mismatch.
    bool shows(const QImage& image, const Card& card, int x, int y, Shown how, ColorRef beneath = 0,
               int size = 0) {
        const ImageCard& picture = grafics.cards.image(card.suit, card.value);
        const QImage& source = how == Shown::Grey ? picture.greyBitmap : picture.bitmap;
        const int width = size ? size : source.width();
        const int height = size ? size : source.height();
        for (int dy = 0; dy < height; ++dy) {
            for (int dx = 0; dx < width; ++dx) {
                ColorRef expected = pixelAt(source, dx, dy);
                if (how == Shown::AndWith) {
                    expected &= beneath;
                }
                if (pixelAt(image, x + dx, y + dy) != expected) {
                    return false;
                }
            }
        }
        return true;
    }
};

} // namespace

TEST(GraficsSetup, TheClientIsRaisedToTheMinimumInBothDirections) {
    gfxtest::ensureGuiApplication();
    struct Case {
        QSize client, after;
    };
    // A client short in either direction becomes exactly 754 x 494, even in the direction that was
    // larger: 800 x 400 ends 754 wide. A client at or above the minimum in both directions is left
    // alone.
    const Case cases[] = {{{600, 400}, {754, 494}},
                          {{800, 400}, {754, 494}},
                          {{700, 600}, {754, 494}},
                          {{754, 494}, {754, 494}},
                          {{900, 700}, {900, 700}}};
    for (const Case& c : cases) {
        OffscreenWindow window(c.client);
        Grafics grafics;
        ASSERT_TRUE(grafics.init(&window, 0));
        EXPECT_EQ(grafics.minWidth, 754);
        EXPECT_EQ(grafics.minHeight, 494);
        EXPECT_EQ(window.clientSize(), c.after) << c.client.width() << "x" << c.client.height();
    }
}

TEST(GraficsSetup, TheWindowIsGreenWhileTheDrawingLives) {
    gfxtest::ensureGuiApplication();
    OffscreenWindow window(QSize(800, 600));
    window.setBackgroundColor(rgb(1, 2, 3));
    {
        Grafics grafics;
        ASSERT_TRUE(grafics.init(&window, 3));
        // While the drawing lives the background is rgb(0, 102, 36), and one repaint asks for one
        // redraw. Destroying the drawing restores the colour set before.
        EXPECT_EQ(window.backgroundColor(), rgb(0, 102, 36));
        grafics.repaint();
        EXPECT_EQ(window.redrawCount(), 1);
    }
    EXPECT_EQ(window.backgroundColor(), rgb(1, 2, 3));
}

TEST(GraficsSetup, AStyleWithoutPicturesFailsTheSetUp) {
    gfxtest::ensureGuiApplication();
    OffscreenWindow window(QSize(800, 600));
    Grafics grafics;
    // Style 6 has no pictures, and a null window also fails.
    EXPECT_FALSE(grafics.init(&window, 6));
    EXPECT_FALSE(grafics.init(nullptr, 0));
}

TEST_F(GraficsTest, ASmallerClientIsLaidOutAsTheMinimum) {
    window.setClientSize(QSize(600, 400)); // the user shrinks the window later
    // The layout keeps the minimum size even after the client shrinks. handTop is 494 - 10 - 96 =
    // 388, and the table's bottom is 388 - 68 = 320.
    const TableLayout at = grafics.layout();
    EXPECT_EQ(at.width, 754);
    EXPECT_EQ(at.height, 494);
    EXPECT_EQ(at.handTop, 494 - 10 - 96);
    EXPECT_EQ(at.table, (EdgeRect{68, 68, 754 - 68, 388 - 68}));
    EXPECT_EQ(grafics.cardAt(10, 5, 389), 0);
    EXPECT_EQ(grafics.cardAt(10, 700, 389), 9);
    EXPECT_EQ(grafics.seatAt(700, 200), 3);

    const CardVector hand = someCards(10);
    const QImage image = paint(
        [&](DrawSurface& surface) { grafics.paintArea(surface, 0, 10, hand, "Marta", true); });
    // Only the top 12 rows of the hand fall inside the client; they lie as at 754 x 494.
    ASSERT_EQ(image.size(), QSize(600, 400));
    const QImage& second = grafics.cards.image(hand[1].suit, hand[1].value).bitmap;
    for (QPoint p : {QPoint(0, 0), QPoint(35, 5), QPoint(70, 11)}) {
        EXPECT_EQ(pixelAt(image, 79 + p.x(), 388 + p.y()), pixelAt(second, p.x(), p.y()));
    }
    // Column 78 lies in the gap between the first card, which ends at 75, and the second, which
    // starts at 79.
    EXPECT_EQ(pixelAt(image, 78, 395), Grafics::windowColor);
}

TEST_F(GraficsTest, CardHitsAreStrictlyInsideACard) {
    // 10 cards over 754 pixels: gap 4, cards at 4, 79, 154 ... and rows 388..484.
    struct Case {
        int n, x, y, card;
    };
    // The gap is (754 - 10 * 71) / 11 = 4, and cards step by 75. The left edge at 4 misses and 5
    // hits. For one card the gap is (754 - 71) / 2 = 341, so hits run from 342 to 411. A count of
    // 0 or below finds nothing.
    const Case cases[] = {
        {10, 4, 400, -1},  {10, 5, 400, 0},    {10, 74, 400, 0},   {10, 75, 400, -1},
        {10, 79, 400, -1}, {10, 80, 400, 1},   {10, 154, 400, -1}, {10, 155, 400, 2},
        {10, 749, 400, 9}, {10, 750, 400, -1}, {10, 40, 388, -1},  {10, 40, 389, 0},
        {10, 40, 483, 0},  {10, 40, 484, -1},  {0, 40, 400, -1},   {0, 377, 430, -1},
        {1, 341, 400, -1}, {1, 342, 400, 0},   {1, 411, 400, 0},   {1, 412, 400, -1},
        {-3, 40, 400, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(grafics.cardAt(c.n, c.x, c.y), c.card)
            << c.n << " cards at " << c.x << "," << c.y;
    }
}

TEST_F(GraficsTest, SeatHitsAreStrictlyInsideTheLabels) {
    // handTop 388: the side labels run from y 70 to 318; W - 66 = 688, W - 64 = 690.
    struct Case {
        int x, y, seat;
    };
    // Any point outside every label gives 0, including the table centre and the hand row.
    const Case cases[] = {
        {4, 100, 0},   {5, 100, 1},   {63, 100, 1}, {64, 100, 0}, {30, 70, 0},   {30, 71, 1},
        {30, 317, 1},  {30, 318, 0},  {70, 30, 0},  {71, 30, 2},  {687, 30, 2},  {688, 30, 0},
        {300, 4, 0},   {300, 5, 2},   {300, 63, 2}, {300, 64, 0}, {690, 100, 0}, {691, 100, 3},
        {749, 100, 3}, {750, 100, 0}, {720, 70, 0}, {720, 71, 3}, {720, 317, 3}, {720, 318, 0},
        {377, 200, 0}, {377, 420, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(grafics.seatAt(c.x, c.y), c.seat) << c.x << "," << c.y;
    }
}

TEST_F(GraficsTest, TheUsersHandIsGreyOffTurnAndColouredOnTurn) {
    const CardVector hand = someCards(10);
    const EdgeRect label = Grafics::labelRect(grafics.layout(), 0);
    for (bool onTurn : {false, true}) {
        const QImage image = paint([&](DrawSurface& surface) {
            grafics.paintArea(surface, 0, 10, hand, "Marta", onTurn);
        });
        const Shown how = onTurn ? Shown::Colour : Shown::Grey;
        // Cards sit at 4 + 75 * i on row 388, shown grey off turn and in colour on turn. The label
        // is written in cyan on turn and black off turn.
        EXPECT_TRUE(shows(image, hand[0], 4, 388, how)) << onTurn;
        EXPECT_TRUE(shows(image, hand[1], 79, 388, how)) << onTurn;
        EXPECT_TRUE(shows(image, hand[2], 154, 388, how)) << onTurn;
        EXPECT_TRUE(shows(image, hand[9], 4 + 9 * 75, 388, how)) << onTurn;
        EXPECT_EQ(pixelAt(image, 3, 430), Grafics::windowColor);
        EXPECT_EQ(pixelAt(image, 75, 430), Grafics::windowColor);
        EXPECT_EQ(countColour(image, label, cyan) > 0, onTurn);
        EXPECT_EQ(countColour(image, label, Grafics::black) > 0, !onTurn);
    }
}

TEST_F(GraficsTest, OtherSeatsShowTheCornerOfTheirChosenCard) {
    struct Case {
        int seat;
        QPoint corner;
        ColorRef onTurn;
    };
    const Case cases[] = {{1, {4, 70}, rgb(255, 255, 0)},
                          {2, {70, 4}, rgb(255, 128, 0)},
                          {3, {754 - 64, 70}, rgb(0, 255, 0)}};
    const Card chosen(2, 9);
    for (const Case& c : cases) {
        for (bool onTurn : {false, true}) {
            const QImage image = paint([&](DrawSurface& surface) {
                grafics.paintArea(surface, c.seat, 7, {chosen}, "PlayerIA_1", onTurn);
            });
            const int x = c.corner.x();
            const int y = c.corner.y();
            // The chosen card shows only its top-left 60 x 60 square. It is in colour on turn, and
            // off turn ANDed with the window colour. The pixels at +60 in each direction are
            // background.
            if (onTurn) {
                EXPECT_TRUE(shows(image, chosen, x, y, Shown::Colour, 0, 60)) << c.seat;
            } else {
                EXPECT_TRUE(shows(image, chosen, x, y, Shown::AndWith, Grafics::windowColor, 60))
                    << c.seat;
            }
            EXPECT_EQ(pixelAt(image, x + 60, y + 30), Grafics::windowColor) << c.seat;
            EXPECT_EQ(pixelAt(image, x + 30, y + 60), Grafics::windowColor) << c.seat;
            const EdgeRect label = Grafics::labelRect(grafics.layout(), c.seat);
            // Each seat has its own label colour when on turn, and off turn that colour is absent.
            EXPECT_EQ(countColour(image, label, c.onTurn) > 0, onTurn) << c.seat;
        }
        const QImage empty = paint([&](DrawSurface& surface) {
            grafics.paintArea(surface, c.seat, 7, {}, "PlayerIA_1", true);
        });
        // With no chosen card, the corner area stays plain background.
        const EdgeRect corner{c.corner.x(), c.corner.y(), c.corner.x() + 60, c.corner.y() + 50};
        EXPECT_EQ(gfxtest::countOther(empty, corner, Grafics::windowColor), 0) << c.seat;
    }
}

TEST_F(GraficsTest, TheTableIsOutlinedAndFilled) {
    const QImage image =
        paint([&](DrawSurface& surface) { grafics.paintArea(surface, 4, 0, {}, "", false); });
    // T = (68, 68, 686, 320), a 2-pixel black outline inside it.
    EXPECT_EQ(pixelAt(image, 67, 67), Grafics::windowColor);
    EXPECT_EQ(pixelAt(image, 68, 68), Grafics::black);
    EXPECT_EQ(pixelAt(image, 69, 200), Grafics::black);
    EXPECT_EQ(pixelAt(image, 70, 70), Grafics::tableColor);
    EXPECT_EQ(pixelAt(image, 683, 317), Grafics::tableColor);
    EXPECT_EQ(pixelAt(image, 685, 319), Grafics::black);
    EXPECT_EQ(pixelAt(image, 686, 200), Grafics::windowColor);
    EXPECT_EQ(pixelAt(image, 300, 320), Grafics::windowColor);
    EXPECT_EQ(countColour(image, {70, 70, 684, 318}, Grafics::tableColor), 614 * 248);
}

TEST_F(GraficsTest, TableCardsLieInOneOrTwoRows) {
    // T is 618 x 252. One row: vertical gap (252 - 96) / 2 = 78; two rows: (252 - 192) / 3 = 20.
    struct Place {
        int index, x, y;
    };
    struct Case {
        int count;
        std::vector<Place> places;
    };
    // One card: the gap is (618 - 71) / 2 = 273, giving x 68 + 273 + 2 = 343, with 2 for the
    // outline. With three cards the top row holds 1 at x 343, y 90 = 68 + 20 + 2, and the bottom
    // row holds 2 at y 90 + 96 + 20 = 206. With seven cards the top row holds 3 with gap 101 and
    // step 172, and the bottom 4 with gap 66 and step 137.
    const Case cases[] = {
        {1, {{0, 68 + 273 + 2, 68 + 78 + 2}}},
        {2, {{0, 68 + 158 + 2, 148}, {1, 68 + 158 + 2 + 71 + 158, 148}}},
        {3, {{0, 343, 90}, {1, 228, 206}, {2, 228 + 71 + 158, 206}}},
        {7,
         {{0, 68 + 101 + 2, 90},
          {2, 171 + 2 * 172, 90},
          {3, 68 + 66 + 2, 206},
          {6, 136 + 3 * 137, 206}}},
    };
    for (const Case& c : cases) {
        const CardVector table = someCards(c.count);
        const QImage image = paint([&](DrawSurface& surface) {
            grafics.paintArea(surface, 4, c.count, table, "", false);
        });
        for (const Place& p : c.places) {
            EXPECT_TRUE(shows(image, table[p.index], p.x, p.y, Shown::Colour))
                << c.count << " cards, card " << p.index;
        }
        // The column just left of the first card is table colour, so no card is drawn before where
        // it is expected.
        EXPECT_EQ(pixelAt(image, c.places[0].x - 1, c.places[0].y + 40), Grafics::tableColor);
    }
}

TEST_F(GraficsTest, ACountBeyondTheTableDrawsOnlyTheCardsThereAre) {
    const QImage image = paint([&](DrawSurface& surface) {
        // The table gets only the two cards that exist, whatever count is passed. None of the
        // three impossible cards in the hand is drawn, so the hand row holds no pure white at all.
        grafics.paintArea(surface, 4, 40, someCards(2), "", false);
        grafics.paintArea(surface, 0, 3, {Card(7, 0), Card(-1, -1), Card(0, 44)}, "x", true);
    });
    EXPECT_EQ(countColour(image, {0, 388, 754, 484}, rgb(255, 255, 255)), 0);
}

TEST_F(GraficsTest, TheSweepIsAnnouncedOnlyWhileItsFlagIsSet) {
    const CardVector table = someCards(3);
    for (bool sweep : {true, false}) {
        const QImage image = paint([&](DrawSurface& surface) {
            grafics.paintArea(surface, 4, 3, table, "Giacomo", sweep);
        });
        // For the table area the last argument is the sweep flag. Azure appears inside the table
        // only while it is set.
        EXPECT_EQ(countColour(image, {68, 68, 686, 320}, azure) > 0, sweep);
    }
}

TEST_F(GraficsTest, TheTextPanelWritesHeadingHeadersAndBodies) {
    const EdgeRect left = Grafics::panelColumn(grafics.layout(), 0);
    const EdgeRect right = Grafics::panelColumn(grafics.layout(), 1);
    // I = (72, 72, 682, 316), w = 610, h = 305: A ends 8 past the middle, B starts 8 before.
    EXPECT_EQ(left, (EdgeRect{72, 111, 385, 316}));
    EXPECT_EQ(right, (EdgeRect{385, 111, 682, 316}));
    const EdgeRect heading{72, 72, 682, 111};

    const QImage image = paint([&](DrawSurface& surface) {
        grafics.paintArea(surface, 4, 0, {}, "", false);
        grafics.paintArea(surface, 5, 0, {}, "", false);
        grafics.paintArea(surface, 5, 1, {}, "Team: PlayerIA_ && PlayerIA_", false);
        grafics.paintArea(surface, 5, 1, {}, "Cards = 20\nDiamonds = 4", true);
    });
    // The heading is red. The header given with 1 is yellow and only in the right column. Its two
    // body lines put black in rows 140 to 155 and 155 to 170, and nothing from 175 down.
    EXPECT_GT(countColour(image, heading, red), 0);
    EXPECT_GT(countColour(image, {385, 111, 682, 140}, yellow), 0);
    EXPECT_EQ(countColour(image, {72, 111, 380, 140}, yellow), 0);
    // The body starts 29 pixels further down, one line per line break.
    EXPECT_EQ(countColour(image, {385, 111, 682, 140}, Grafics::black), 0);
    EXPECT_GT(countColour(image, {385, 140, 682, 155}, Grafics::black), 0);
    EXPECT_GT(countColour(image, {385, 155, 682, 170}, Grafics::black), 0);
    EXPECT_EQ(countColour(image, {385, 175, 682, 316}, Grafics::black), 0);

    const QImage waiting = paint([&](DrawSurface& surface) {
        grafics.paintArea(surface, 4, 0, {}, "", false);
        grafics.paintArea(surface, 5, 1, {}, getLangFile().get(langkey::waits), false);
    });
    // The waiting text, passed with the same 1 that put the header in the right column, is written
    // in red in the left column, and no red heading appears.
    EXPECT_GT(countColour(waiting, {72, 111, 385, 150}, red), 0);
    EXPECT_EQ(countColour(waiting, {385, 111, 682, 150}, red), 0);
    EXPECT_EQ(countColour(waiting, heading, red), 0);
}

TEST(GraficsSharpScreen, DoubleSizePicturesLandAtTheLogicalPlace) {
    gfxtest::ensureGuiApplication();
    OffscreenWindow window(QSize(754, 494), 2.0);
    Grafics grafics;
    ASSERT_TRUE(grafics.init(&window, 0));
    // Card sizes stay logical, 71 wide, while the picture itself is 142 x 192 pixels.
    EXPECT_EQ(grafics.cards.cardWidth(), 71);
    const Card card(1, 0);
    const QImage image = window.render([&](DrawSurface& surface) {
        return grafics.paintArea(surface, 0, 1, {card}, "Marta", true);
    });
    ASSERT_EQ(image.size(), QSize(1508, 988));
    const QImage& picture = grafics.cards.image(1, 0).bitmap;
    ASSERT_EQ(picture.size(), QSize(142, 192));
    // One card over 754: gap 341, so it starts at logical 341, image pixel 682.
    for (QPoint p : {QPoint(0, 0), QPoint(71, 96), QPoint(141, 191)}) {
        // Row 388 maps to image row 776, and the whole double-size picture is copied pixel for
        // pixel. The columns just before and just after it are background.
        EXPECT_EQ(pixelAt(image, 682 + p.x(), 776 + p.y()), pixelAt(picture, p.x(), p.y()));
    }
    EXPECT_EQ(pixelAt(image, 681, 800), Grafics::windowColor);
    EXPECT_EQ(pixelAt(image, 682 + 142, 800), Grafics::windowColor);
}
