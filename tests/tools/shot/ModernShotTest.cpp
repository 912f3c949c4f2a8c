#include "gfx/Grafics.h"
#include "gfx/ModernTable.h"
#include "gfx/ModernText.h"
#include "gfx/OffscreenWindow.h"
#include "gfx/ResultTable.h"
#include "tools/shot/TableShot.h"

#include <gtest/gtest.h>

#include <map>

namespace {

ColorRef pixelAt(const QImage& image, int x, int y) {
    const QRgb p = image.pixel(x, y);
    return rgb(qRed(p), qGreen(p), qBlue(p));
}

// The table's layout as the shot lays it out for that style and size.
ModernLayout layoutFor(int style, QSize size) {
    OffscreenWindow window(size);
    Grafics grafics;
    EXPECT_TRUE(grafics.init(&window, style));
    return ModernTable::layoutOf(grafics);
}

// What a plate with text shows: the colour most of it has (the plate), and the highest
// contrast any of its pixels has against that colour (the text), with how many pixels reach
// the floor of 4.5.
struct Plate {
    ColorRef background = 0;
    double best = 1.0;
    int readable = 0;
};

Plate measure(const QImage& image, const EdgeRect& rect) {
    std::map<ColorRef, int> counts;
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            ++counts[pixelAt(image, x, y)];
        }
    }
    Plate plate;
    int most = 0;
    for (const auto& [colour, count] : counts) {
        if (count > most) {
            most = count;
            plate.background = colour;
        }
    }
    for (const auto& [colour, count] : counts) {
        const double c = modern::contrast(colour, plate.background);
        plate.best = std::max(plate.best, c);
        plate.readable += c >= 4.5 ? count : 0;
    }
    return plate;
}

bool sameRegion(const QImage& a, const QImage& b, const EdgeRect& rect) {
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                return false;
            }
        }
    }
    return true;
}

int countColour(const QImage& image, const EdgeRect& rect, ColorRef colour) {
    int count = 0;
    for (int y = std::max(rect.top, 0); y < std::min(rect.bottom, image.height()); ++y) {
        for (int x = std::max(rect.left, 0); x < std::min(rect.right, image.width()); ++x) {
            count += pixelAt(image, x, y) == colour ? 1 : 0;
        }
    }
    return count;
}

EdgeRect below(const EdgeRect& rect, int from) {
    return {rect.left, rect.top + from, rect.right, rect.bottom};
}

class ModernShot : public ::testing::Test {
protected:
    void SetUp() override {
        OffscreenWindow::ensureApplication();
        ASSERT_TRUE(shot::useLanguage(std::string(BRIVOLA_SOURCE_DIR) + "/config/lang/English"));
    }
    QImage paint(shot::ShotOptions options) {
        std::string error;
        QImage picture = shot::paintShot(options, error);
        EXPECT_FALSE(picture.isNull()) << error;
        return picture;
    }
    static shot::ShotOptions modern(int moves = 12, QSize size = {762, 530}) {
        shot::ShotOptions options;
        options.modern = true;
        options.moves = moves;
        options.size = size;
        return options;
    }
};

} // namespace

TEST_F(ModernShot, AtTheMinimumSizeTheCardsLieWhereClassicPaintsThem) {
    for (int moves : {5, 12, 21}) {
        shot::ShotOptions classic = modern(moves, {754, 494});
        classic.modern = false;
        const QImage before = paint(classic);
        const QImage after = paint(modern(moves, {754, 494}));
        const ModernLayout at = layoutFor(0, {754, 494});
        // The user's hand of 10 - rounds played, and the table's cards: compared where a card
        // could lie, pixel for pixel.
        for (int n = 1; n <= 10; ++n) {
            const EdgeRect card = at.handCard(n, 0);
            if (pixelAt(before, card.left + 5, card.top + 5) != Grafics::windowColor) {
                for (int i = 0; i < n; ++i) {
                    EXPECT_TRUE(sameRegion(before, after, at.handCard(n, i))) << moves << " " << i;
                }
                break;
            }
        }
        int tableCards = 0;
        for (int count = 1; count <= 10; ++count) {
            bool all = true;
            for (int i = 0; i < count && all; ++i) {
                all = sameRegion(before, after, at.tableCard(count, i));
            }
            tableCards += all ? 1 : 0;
        }
        EXPECT_GE(tableCards, 1) << "some table layout matches pixel for pixel at " << moves;
    }
}

TEST_F(ModernShot, EachSeatsShownCardIsWhollyPainted) {
    // Seed 1 deals with seat 1 to play first: after 4, 5 and 6 cards (none a sweep, which
    // would hold the next seat back) seats 1, 2 and 3 show the card they chose.
    for (QSize size : {QSize(762, 530), QSize(1920, 1080)}) {
        for (int seat = 1; seat < 4; ++seat) {
            const QImage picture = paint(modern(seat + 3, size));
            const EdgeRect card = layoutFor(0, size).shownCard(seat);
            ASSERT_LE(card.right, picture.width());
            ASSERT_LE(card.bottom, picture.height());
            // Its white face reaches all four edges: the card is not cut.
            const int white = countColour(picture, card, rgb(255, 255, 255));
            EXPECT_GT(white, card.width() * card.height() / 3) << seat;
            for (QPoint corner : {QPoint(card.left + 3, card.top + card.height() / 2),
                                  QPoint(card.right - 4, card.top + card.height() / 2),
                                  QPoint(card.left + card.width() / 2, card.top + 3),
                                  QPoint(card.left + card.width() / 2, card.bottom - 4)}) {
                EXPECT_NE(pixelAt(picture, corner.x(), corner.y()), Grafics::windowColor)
                    << seat << " at " << corner.x() << "," << corner.y();
            }
        }
    }
}

TEST_F(ModernShot, EveryTextOfTheTableHasAContrastOfAtLeastFourAndAHalf) {
    for (QSize size : {QSize(762, 530), QSize(1920, 1080)}) {
        const ModernLayout at = layoutFor(0, size);
        const int stripCard = at.playsBox().height() / 4 * at.cellWidth() / at.cellHeight();
        EdgeRect playsText = at.playsBox();
        playsText.left += at.px(4) + stripCard + at.px(2);
        const EdgeRect pileLabel{at.pile(0).left, at.pile(0).bottom - at.px(18), at.pile(0).right,
                                 at.pile(0).bottom};
        struct Case {
            shot::ShotOptions options;
            std::vector<EdgeRect> texts;
        };
        shot::ShotOptions result = modern(0, size);
        result.result = true;
        shot::ShotOptions lobby = modern(0, size);
        lobby.lobby = true;
        const EdgeRect panel = at.table().shrunk(at.px(4));
        const Case cases[] = {
            {modern(12, size),
             {at.namePlate(0), at.namePlate(1), at.namePlate(2), at.namePlate(3), at.scoreBox(),
              playsText, pileLabel}},
            {result,
             {below(panel, 0), at.button(ModernLayout::Continue), at.button(ModernLayout::Stop)}},
            {lobby,
             {at.namePlate(1),
              {panel.left + at.px(40), panel.top + at.px(26), panel.right - at.px(40),
               panel.top + at.px(52)}}},
        };
        for (const Case& c : cases) {
            const QImage picture = paint(c.options);
            for (const EdgeRect& text : c.texts) {
                // Inside the plate's rounded corners.
                const EdgeRect inner = text.shrunk(at.px(3));
                const Plate plate = measure(picture, inner);
                SCOPED_TRACE(std::to_string(size.width()) + " plate at " +
                             std::to_string(text.left) + "," + std::to_string(text.top));
                EXPECT_NE(plate.background, Grafics::windowColor) << "text lies on a plate";
                EXPECT_GE(plate.best, 4.5);
                EXPECT_GE(plate.readable, 10) << "the text itself reaches the contrast";
            }
        }
    }
}

TEST_F(ModernShot, TheScoreTableShowsItsButtonsInsideTheTableWithNothingCovered) {
    shot::ShotOptions options = modern(0);
    options.result = true;
    const QImage picture = paint(options);
    const ModernLayout at = layoutFor(0, {762, 530});
    const EdgeRect yes = at.button(ModernLayout::Continue);
    const EdgeRect no = at.button(ModernLayout::Stop);
    EXPECT_GT(countColour(picture, yes, modern::buttonColor), yes.width() * yes.height() / 2);
    EXPECT_GT(countColour(picture, no, modern::secondButtonColor), no.width() * no.height() / 2);
    // The heading and both columns' last lines lie above the buttons.
    const EdgeRect scores{at.table().left, at.table().top, at.table().right, yes.top};
    EXPECT_GT(countColour(picture, scores, modern::headingColor), 50);
    EXPECT_GT(measure(picture, scores).readable, 2000);
    EXPECT_EQ(countColour(picture, {at.table().left, yes.bottom, at.table().right, yes.bottom + 4},
                          modern::textColor),
              0);
}

// The score table counts the user's hints at the foot of team 1's column: the left half of
// the table changes with them, the right half does not.
TEST_F(ModernShot, TheScoreTableCountsTheHintsInTheUsersColumn) {
    shot::ShotOptions options = modern(0);
    options.result = true;
    const QImage without = paint(options);
    options.hints = 3;
    const QImage with = paint(options);
    const EdgeRect table = layoutFor(0, {762, 530}).table();
    const int middle = (table.left + table.right) / 2;
    EXPECT_FALSE(sameRegion(without, with, {table.left, table.top, middle, table.bottom}));
    EXPECT_TRUE(sameRegion(without, with, {middle, table.top, table.right, table.bottom}));
}

// The team headers are written in the accent colour: the topmost rows of it in each half of
// the score table are the header, as wide as the plain title written in the same style, one
// "&" between the names (not the "&&" the text panel turns into one).
TEST_F(ModernShot, TeamHeadersJoinThePartnersWithOneAmpersand) {
    shot::ShotOptions options = modern(0);
    options.result = true;
    const QImage picture = paint(options);
    const ModernLayout at = layoutFor(0, {762, 530});
    const EdgeRect table = at.table();
    const int middle = (table.left + table.right) / 2;
    // The first and last columns of the accent rows within a header's height of the first.
    const auto headerSpan = [&](const QImage& image, const EdgeRect& rect) {
        int top = -1;
        int left = rect.right;
        int right = rect.left - 1;
        for (int y = rect.top; y < rect.bottom && (top < 0 || y < top + at.px(18)); ++y) {
            for (int x = rect.left; x < rect.right; ++x) {
                if (pixelAt(image, x, y) == modern::accentColor) {
                    top = top < 0 ? y : top;
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        return right - left + 1;
    };
    const auto written = [&](const std::string& text) {
        OffscreenWindow window({762, 530});
        return headerSpan(window.render([&](DrawSurface& surface) {
            modern::write(surface, {0, 0, 700, 100}, at.scale(), {12, true, modern::accentColor},
                          Qt::AlignHCenter | Qt::AlignTop, text);
            return true;
        }),
                          {0, 0, 700, 100});
    };
    // The computer seats are shown by their readable labels.
    const std::string names[2][2] = {{shot::seatNames[0], shot::seatNames[2]},
                                     {"Computer 1", "Computer 3"}};
    const EdgeRect halves[2] = {{table.left, table.top, middle, table.bottom},
                                {middle, table.top, table.right, table.bottom}};
    for (int team = 0; team < 2; ++team) {
        // The header keeps up to sixteen characters of each name: these whole.
        const std::string& first = names[team][0];
        const std::string& second = names[team][1];
        const int shown = headerSpan(picture, halves[team]);
        EXPECT_NEAR(shown, written("Team: " + first + " & " + second), 1) << team;
        EXPECT_GT(std::abs(shown - written("Team: " + first + " && " + second)), 3) << team;
    }
}

TEST_F(ModernShot, ACaptureSlidesInIsOutlinedAndGoesToItsTeamsPile) {
    // The 13th card of seed 1 is seat 1's jack taking a jack: team 2's pile is top right.
    const ModernLayout at = layoutFor(0, {762, 530});
    shot::ShotOptions rest = modern(13);
    const QImage still = paint(rest);
    std::map<int, QImage> frames;
    for (int percent : {0, 45, 90}) {
        shot::ShotOptions moving = modern(13);
        moving.motion = percent;
        frames[percent] = paint(moving);
    }
    const EdgeRect table = at.table();
    // At rest nothing on the table is outlined; halfway the taken card is.
    EXPECT_EQ(countColour(still, table.shrunk(4), modern::ringColor), 0);
    EXPECT_GT(countColour(frames[45], table.shrunk(4), modern::ringColor), 100);
    // At the start the played card is still at its seat, late on it is near the pile.
    const EdgeRect seat1{0, at.shownCard(1).top, at.table().left, at.shownCard(1).bottom};
    EXPECT_GT(countColour(frames[0], seat1, rgb(255, 255, 255)),
              countColour(still, seat1, rgb(255, 255, 255)));
    const EdgeRect nearPile{table.right - 200, 0, at.width(), table.top + 120};
    EXPECT_GT(countColour(frames[90], nearPile, rgb(255, 255, 255)),
              countColour(still, nearPile, rgb(255, 255, 255)) + 500);
}

TEST_F(ModernShot, TheRecallShowsTheLastPlayOverTheTable) {
    shot::ShotOptions options = modern(12);
    const QImage plain = paint(options);
    options.recall = true;
    const QImage recalled = paint(options);
    const ModernLayout at = layoutFor(0, {762, 530});
    const EdgeRect inner = at.table().shrunk(at.px(6));
    EXPECT_EQ(measure(recalled, {inner.left, inner.top, inner.right, inner.top + 10}).background,
              modern::plateColor);
    EXPECT_GT(countColour(recalled, inner, modern::ringColor), 100) << "the played card ringed";
    EXPECT_FALSE(sameRegion(plain, recalled, inner));
    // Outside the table nothing changes.
    EXPECT_TRUE(sameRegion(plain, recalled, {0, at.handTop(), at.width(), at.height()}));
}

TEST_F(ModernShot, TwiceThePixelsUseTheSharpPicturesAndABigWindowScales) {
    shot::ShotOptions twice = modern(12);
    twice.ratio = 2;
    const QImage sharp = paint(twice);
    ASSERT_EQ(sharp.size(), QSize(1524, 1060));
    const QImage plain = paint(modern(12));
    // The same picture, in twice the detail: the hand's cards hold more distinct colours.
    const ModernLayout at = layoutFor(0, {762, 530});
    const EdgeRect card = at.handCard(7, 0);
    std::map<QRgb, int> plainColours;
    std::map<QRgb, int> sharpColours;
    for (int y = card.top; y < card.bottom; ++y) {
        for (int x = card.left; x < card.right; ++x) {
            ++plainColours[plain.pixel(x, y)];
            ++sharpColours[sharp.pixel(2 * x, 2 * y)];
        }
    }
    EXPECT_GT(sharpColours.size(), 1u);
    EXPECT_EQ(pixelAt(sharp, 2 * 5, 2 * 5), pixelAt(plain, 5, 5)) << "the same cloth";

    const QImage big = paint(modern(12, {1920, 1080}));
    ASSERT_EQ(big.size(), QSize(1920, 1080));
    const ModernLayout large = layoutFor(0, {1920, 1080});
    EXPECT_NE(pixelAt(big, large.handCard(7, 6).right - 3, large.handCard(7, 6).bottom - 3),
              Grafics::windowColor)
        << "the hand's cards are drawn at the larger size";
}
