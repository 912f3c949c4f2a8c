/*
 * Checks the lobby's text and its painting. lobbyHint and lobbyListLines are tested as plain
 * functions on LobbyView values built by the lobby helper. paintUsersOnLine and the Modern table's
 * paint are rendered offscreen and checked by counting pixels of known colours in given
 * rectangles. The paint tests share the TableTest fixture's engine, grafics and window, and seat
 * players through the engine before painting. Each paint test loops over two states, so every mark
 * is checked both where it must appear and where it must not.
 */
#include "gfx/LobbyPanel.h"
#include "gfx/ModernTable.h"
#include "gfx/ModernText.h"
#include "gfx/OffscreenWindow.h"
#include "tests/gfx/GfxTesting.h"
#include "tools/sim/SimEngine.h"

#include <gtest/gtest.h>

using gfxtest::countColour;

namespace {

// Fields follow LobbyView's order; the defaults give a lobby with no pending name, no countdown
// and nobody free.
gfx::LobbyView lobby(int dealerSeat, int askingState, std::string pendingName = "",
                     int secondsLeft = 0, std::list<std::string> freeUsers = {}) {
    return {dealerSeat, askingState, std::move(pendingName), secondsLeft, std::move(freeUsers)};
}

// Pixels of text written in black on the green, its edges blended into it.
int darkPixels(const QImage& image, const EdgeRect& area) {
    // Bounds are clipped to the picture with std::min, so an area reaching past its edge counts
    // only what lies inside; a pixel counts when its green channel is below 50.
    int count = 0;
    for (int y = area.top; y < std::min(area.bottom, image.height()); ++y) {
        for (int x = area.left; x < std::min(area.right, image.width()); ++x) {
            count += greenOf(gfxtest::pixelAt(image, x, y)) < 50 ? 1 : 0;
        }
    }
    return count;
}

} // namespace

TEST(LobbyPanel, TheHintInvitesAClickOnlyWhenNothingIsUnderWay) {
    gfxtest::useEnglish();
    struct Case {
        int dealerSeat, askingState;
        const char* hint;
    };
    // Only dealer seat -1 with asking state 0 invites a click; a dealer seat of 0 or more, or any
    // nonzero asking state, turns the hint into a request to wait.
    const Case cases[] = {{-1, 0, "Click a name to choose a player"},
                          {-1, 1, "Please wait"},
                          {-1, 2, "Please wait"},
                          {2, 0, "Please wait"},
                          {0, 3, "Please wait"}};
    for (const Case& c : cases) {
        EXPECT_EQ(gfx::lobbyHint(lobby(c.dealerSeat, c.askingState)), c.hint)
            << c.dealerSeat << " " << c.askingState;
    }
    // An invitation to a user waits with its countdown; one to a computer player only waits.
    EXPECT_EQ(gfx::lobbyHint(lobby(-1, 2, "bob", 27)), "Waiting for bob to answer: 27 s");
    // With state 2 the countdown needs a name: an empty one falls back to the plain waiting hint.
    EXPECT_EQ(gfx::lobbyHint(lobby(-1, 2, "", 27)), "Please wait");
    // State 1 never shows the countdown, even when a name and seconds are given.
    EXPECT_EQ(gfx::lobbyHint(lobby(-1, 1, "bob", 27)), "Please wait");
}

TEST(LobbyPanel, TheListNamesTheFreeUsersUpToItsRoom) {
    gfxtest::useEnglish();
    // An empty list gives one line saying nobody is free, rather than no lines at all.
    EXPECT_EQ(gfx::lobbyListLines({}, 3),
              std::vector<std::string>{"Nobody else is free at the moment."});
    EXPECT_EQ(gfx::lobbyListLines({"zoe", "Amy", "bob"}, 3),
              (std::vector<std::string>{"zoe", "Amy", "bob"}));
    // With room for 3 and five names, the first three are kept in the order given, unsorted, and
    // the rest are summed: 5 - 3 = 2 gives "and 2 more"; exactly three names fit without that
    // line.
    EXPECT_EQ(gfx::lobbyListLines({"zoe", "Amy", "bob", "cid", "dan"}, 3),
              (std::vector<std::string>{"zoe", "Amy", "bob", "and 2 more"}));
}

class LobbyPanelPaint : public gfxtest::TableTest {};

TEST_F(LobbyPanelPaint, EmptySeatsAreLabelledAndTheHintShown) {
    // Seats 1 and 3 stay empty, so only their labels should carry black text.
    ASSERT_TRUE(engine.setPlayer(0, false, "Marta"));
    ASSERT_TRUE(engine.setPlayer(2, false, "Giacomo"));
    const TableLayout at = grafics.layout();
    const EdgeRect hintLine{72, 111, 385, 140};

    // State 0 invites a click and state 1 waits; the hint's colour tells them apart, red while
    // waiting and yellow otherwise.
    for (int askingState : {0, 1}) {
        const QImage image = window.render([&](DrawSurface& surface) {
            return gfx::paintUsersOnLine(grafics, surface, engine, lobby(-1, askingState));
        });
        for (int seat = 0; seat < 4; ++seat) {
            const bool empty = seat == 1 || seat == 3;
            EXPECT_EQ(countColour(image, Grafics::labelRect(at, seat), rgb(0, 0, 0)) > 0, empty)
                << seat;
        }
        const bool waiting = askingState != 0;
        EXPECT_EQ(countColour(image, hintLine, rgb(255, 0, 0)) > 0, waiting);
        EXPECT_EQ(countColour(image, hintLine, rgb(255, 255, 0)) > 0, !waiting);
    }
}

// A pending invitation to a user has its Cancel button under the hint; who is online is
// listed in the right column either way.
TEST_F(LobbyPanelPaint, APendingInvitationShowsItsCancelBesideTheListOfUsers) {
    ASSERT_TRUE(engine.setPlayer(0, false, "Marta"));
    const EdgeRect right = Grafics::panelColumn(grafics.layout(), 1);
    // Dark pixels are looked for in the right column below its top 29 pixels, with or without a
    // pending invitation, since the list is shown either way.
    const EdgeRect body{right.left, right.top + 29, right.right, right.bottom};
    for (bool pending : {false, true}) {
        const gfx::LobbyView view =
            lobby(-1, pending ? 2 : 0, pending ? "bob" : "", 30, {"bob", "cid"});
        const QImage image = window.render([&](DrawSurface& surface) {
            return gfx::paintUsersOnLine(grafics, surface, engine, view);
        });
        // The Cancel button's light grey appears only in the pending pass.
        EXPECT_EQ(countColour(image, gfx::lobbyCancelRect(grafics), rgb(230, 230, 230)) > 0,
                  pending);
        EXPECT_GT(darkPixels(image, body), 0) << pending;
    }
}

// The Modern lobby draws the pending invitation's Cancel where a click finds it, and names the
// partner's seat in the partner's colour of its legend.
TEST_F(LobbyPanelPaint, TheModernLobbyHasItsCancelWhereAClickFindsItAndColoursTheSeats) {
    ASSERT_TRUE(engine.setPlayer(0, false, "Marta"));
    ASSERT_TRUE(engine.setPlayer(2, false, "Giacomo"));
    grafics.modern = true;
    ModernTable table;
    const ModernLayout at = ModernTable::layoutOf(grafics);
    const ColorRef partner = modern::seatColor(2, true);
    // Within 11 of each channel, so pixels close to the partner colour count too, not only exact
    // matches.
    const auto near = [](ColorRef a, ColorRef b) {
        return std::abs(redOf(a) - redOf(b)) < 12 && std::abs(greenOf(a) - greenOf(b)) < 12 &&
               std::abs(blueOf(a) - blueOf(b)) < 12;
    };
    for (bool pending : {false, true}) {
        ModernScene scene;
        scene.engine = &engine;
        scene.seated = false;
        scene.lobbyHint = "Waiting for bob to answer: 27 s";
        // lobbyCancel alone decides whether the button is drawn; the hint text is the same in both
        // passes.
        scene.lobbyCancel = pending;
        scene.lobbyUsers = {"bob"};
        const QImage image = window.render(
            [&](DrawSurface& surface) { return table.paint(grafics, surface, scene); });
        // Shrunk by 3 so that only the inside of the button is sampled, in the Modern
        // second-button colour.
        EXPECT_EQ(countColour(image, gfx::lobbyCancelRect(grafics).shrunk(3),
                              modern::secondButtonColor) > 0,
                  pending);
        const EdgeRect plate = at.namePlate(2);
        int partnerPixels = 0;
        for (int y = plate.top; y < plate.bottom; ++y) {
            for (int x = plate.left; x < plate.right; ++x) {
                partnerPixels += near(gfxtest::pixelAt(image, x, y), partner) ? 1 : 0;
            }
        }
        EXPECT_GT(partnerPixels, 0);
    }
}
