/*
 * Checks the result table's text and painting. scoreLines turns a team's ScoreRecord and a running
 * total into labelled lines whose labels come from the current language table, so the fixture
 * first makes every language key its own text and restores English after each test. teamHeader and
 * teamTitle build the team names for the text panel and the Modern view. paintResult is rendered
 * through the TableTest fixture, checked by pixel colours, and compared across engines to show
 * which of a seat's names it uses.
 */
#include "gfx/ResultTable.h"
#include "gfx/OffscreenWindow.h"
#include "support/LangKeys.h"
#include "tests/gfx/GfxTesting.h"
#include "tools/sim/SimEngine.h"
#include "tools/sim/Simulator.h"

#include <gtest/gtest.h>

using engine::ScoreRecord;

namespace {

// primieraBest holds one value per suit and each is shown one higher, so {6,6,0,6} reads
// {7,7,1,7}.
ScoreRecord exampleTeam() {
    ScoreRecord r;
    r.cards = 22;
    r.cardsPoint = 1;
    r.diamonds = 6;
    r.diamondsPoint = 1;
    r.primieraBest = {6, 6, 0, 6};
    r.primieraTotal = 79;
    r.primieraPoint = 1;
    r.sevenOfDiamonds = true;
    r.sweeps = 2;
    r.total = 6;
    return r;
}

// Every label its own key, as the format's examples assume (the shipped
// English file words a few labels more plainly).
void useKeysAsTexts() {
    // Static so the pointer handed to setCurrentConfig stays valid after return; each call
    // rewrites every key to itself.
    static Config config;
    for (const char* key : langkey::languageKeys()) {
        config.getLangFile().set(key, key);
    }
    setCurrentConfig(&config);
}

class ResultTable : public ::testing::Test {
protected:
    void SetUp() override { useKeysAsTexts(); }
    void TearDown() override { gfxtest::useEnglish(); }
};

} // namespace

TEST_F(ResultTable, ATeamsColumnListsEveryItemThenBothTotals) {
    // The second argument is added to the hand's total: 6 + 8 gives TOTAL 14. The sweep score
    // equals the sweep count, 2.
    EXPECT_EQ(gfx::scoreLines(exampleTeam(), 8), "Cards = 22  Score = 1\n"
                                                 "Diamonds = 6  Score = 1\n"
                                                 "Primero = {7,7,1,7} = 79  Score = 1\n"
                                                 "Seven Of Diamonds = 1  Score = 1\n"
                                                 "Num Zirla = 2  Score = 2\n"
                                                 "\n"
                                                 "TOTAL OF CURRENT GAME  6\n"
                                                 "TOTAL   14");
}

TEST_F(ResultTable, TheSimulatorsFirstHandOfSeedOneReadsInBothColumns) {
    // For team 1, a hand total of 3 plus 10 gives 13; for team 2, 2 plus 0 stays 2.
    const auto hand = sim::playHand(0, 1, 0, false);
    ASSERT_TRUE(hand.has_value());
    EXPECT_EQ(gfx::scoreLines(hand->team1, 10), "Cards = 18  Score = 0\n"
                                                "Diamonds = 3  Score = 0\n"
                                                "Primero = {7,7,7,7} = 84  Score = 1\n"
                                                "Seven Of Diamonds = 1  Score = 1\n"
                                                "Num Zirla = 1  Score = 1\n"
                                                "\n"
                                                "TOTAL OF CURRENT GAME  3\n"
                                                "TOTAL   13");
    // The first hand of a game: both totals are the same.
    EXPECT_EQ(gfx::scoreLines(hand->team2, 0), "Cards = 22  Score = 1\n"
                                               "Diamonds = 7  Score = 1\n"
                                               "Primero = {1,1,6,6} = 68  Score = 0\n"
                                               "Seven Of Diamonds = 0  Score = 0\n"
                                               "Num Zirla = 0  Score = 0\n"
                                               "\n"
                                               "TOTAL OF CURRENT GAME  2\n"
                                               "TOTAL   2");
}

TEST_F(ResultTable, ASuitNeverCapturedShowsZero) {
    ScoreRecord r = exampleTeam();
    // -1 marks a suit with nothing captured and is shown as 0, while 9 and 4 show as 10 and 5.
    r.primieraBest = {9, -1, 4, -1};
    EXPECT_NE(gfx::scoreLines(r, 0).find("Primero = {10,0,5,0} = 79"), std::string::npos);
}

TEST_F(ResultTable, LabelsComeFromTheLanguageTableExceptTheSweepCount) {
    // Only two keys are set, so every other label comes out empty, as in " = 6"; the sweep label
    // is written without the table and stays.
    Config italian;
    italian.getLangFile().set("Cards", "Carte");
    italian.getLangFile().set("  Score = ", "  Punti = ");
    setCurrentConfig(&italian);
    const std::string lines = gfx::scoreLines(exampleTeam(), 0);
    // The text is computed first, then keys-as-texts is put back while the local italian is still
    // alive, so the current config does not point at it afterwards.
    useKeysAsTexts();
    EXPECT_EQ(lines, "Carte = 22  Punti = 1\n"
                     " = 6  Punti = 1\n"
                     " = {7,7,1,7} = 79  Punti = 1\n"
                     " = 1  Punti = 1\n"
                     "Num Zirla = 2  Punti = 2\n"
                     "\n"
                     "6\n"
                     "6");
}

TEST_F(ResultTable, TheWinnerOfAGameSaysSoUnderItsTotals) {
    ScoreRecord won = exampleTeam();
    won.gameWon = true;
    // Winning only appends two newlines and the WINS THE GAME line; the lines before it are
    // unchanged.
    EXPECT_EQ(gfx::scoreLines(won, 8), gfx::scoreLines(exampleTeam(), 8) + "\n\nWINS THE GAME");
    // In English the appended text is the same as its key.
    gfxtest::useEnglish();
    EXPECT_EQ(gfx::scoreLines(won, 8).substr(gfx::scoreLines(exampleTeam(), 8).size()),
              "\n\nWINS THE GAME");
}

// The text panel shows "&&" as one "&" and keeps nine characters of a name; the Modern view
// writes the plain title, with up to sixteen.
TEST_F(ResultTable, TeamHeadersCutNamesToNineCharacters) {
    struct Case {
        const char* first;
        const char* second;
        const char* header;
        const char* title;
    };
    // Nine characters count letters, not bytes, so "Nicolò Lu" keeps ò as one character; a name's
    // own & is not doubled in the header.
    const Case cases[] = {
        {"Marta", "Giacomo", "Team: Marta && Giacomo", "Team: Marta & Giacomo"},
        {"user", "friend", "Team: user && friend", "Team: user & friend"},
        {"PlayerIA_1", "PlayerIA_3", "Team: PlayerIA_ && PlayerIA_",
         "Team: PlayerIA_1 & PlayerIA_3"},
        {"Computer 1", "Computer 3", "Team: Computer  && Computer ",
         "Team: Computer 1 & Computer 3"},
        {"123456789", "", "Team: 123456789 && ", "Team: 123456789 & "},
        {"Nicolò Lucà Rossi", "Zoë", "Team: Nicolò Lu && Zoë", "Team: Nicolò Lucà Ross & Zoë"},
        {"R&D", "vs2", "Team: R&D && vs2", "Team: R&D & vs2"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gfx::teamHeader(c.first, c.second), c.header);
        EXPECT_EQ(gfx::teamTitle(c.first, c.second), c.title);
    }
}

class ResultTablePaint : public gfxtest::TableTest {};

TEST_F(ResultTablePaint, TheTableIsPaintedOverTheTableArea) {
    for (int seat = 0; seat < 4; ++seat) {
        ASSERT_TRUE(engine.setPlayer(seat, false, "Seat" + std::to_string(seat)));
    }
    bool painted = false;
    const QImage image = window.render(
        [&](DrawSurface& surface) { return gfx::paintResult(grafics, surface, engine, 3, 4); },
        &painted);
    EXPECT_TRUE(painted);
    // The checks look for red in the top band, yellow in both halves of the next band, and black
    // text in both columns below.
    EXPECT_GT(gfxtest::countColour(image, {72, 72, 682, 111}, rgb(255, 0, 0)), 0);
    EXPECT_GT(gfxtest::countColour(image, {72, 111, 385, 140}, rgb(255, 255, 0)), 0);
    EXPECT_GT(gfxtest::countColour(image, {385, 111, 682, 140}, rgb(255, 255, 0)), 0);
    EXPECT_GT(gfxtest::countColour(image, {72, 140, 385, 316}, rgb(0, 0, 0)), 0);
    EXPECT_GT(gfxtest::countColour(image, {385, 140, 682, 316}, rgb(0, 0, 0)), 0);
}

namespace {

// A table that shows its user under a name other than the registered one, as
// an online table drops the suffix the server added.
class ShownNameEngine : public sim::SimEngine {
public:
    std::string shownName(int seat) const override {
        // Seat 0 always shows as "win"; the other seats keep the simulator's names.
        return seat == 0 ? "win" : sim::SimEngine::shownName(seat);
    }
};

} // namespace

TEST_F(ResultTablePaint, TheUsersTeamHeaderNamesTheUserAsItsSeatShows) {
    ShownNameEngine shown;
    ASSERT_TRUE(shown.init());
    const auto paintNames = [&](sim::SimEngine& table, const std::string& user) {
        const std::string names[4] = {user, "PlayerIA_1", "ola", "PlayerIA_3"};
        for (int seat = 0; seat < 4; ++seat) {
            EXPECT_TRUE(table.setPlayer(seat, false, names[seat]));
        }
        return window.render(
            [&](DrawSurface& surface) { return gfx::paintResult(grafics, surface, table, 3, 4); });
    };
    // The pictures are equal when "win_" is registered but "win" is shown, so the header uses the
    // shown name; the next check confirms that the two names paint differently.
    EXPECT_EQ(paintNames(shown, "win_"), paintNames(engine, "win"));
    EXPECT_NE(paintNames(engine, "win_"), paintNames(engine, "win"));
}
