#include "gfx/LobbyPanel.h"
#include "gfx/OffscreenWindow.h"
#include "tests/gfx/GfxTesting.h"
#include "tools/sim/SimEngine.h"

#include <gtest/gtest.h>

using gfxtest::countColour;

TEST(LobbyPanel, TheHintInvitesAClickOnlyWhenNothingIsUnderWay) {
    gfxtest::useEnglish();
    struct Case {
        int dealerSeat, askingState;
        const char* hint;
    };
    const Case cases[] = {{-1, 0, "Click a name to choose a player"},
                          {-1, 1, "Waits"},
                          {-1, 2, "Waits"},
                          {2, 0, "Waits"},
                          {0, 3, "Waits"}};
    for (const Case& c : cases) {
        EXPECT_EQ(gfx::lobbyHint(c.dealerSeat, c.askingState), c.hint)
            << c.dealerSeat << " " << c.askingState;
    }
}

class LobbyPanelPaint : public gfxtest::TableTest {};

TEST_F(LobbyPanelPaint, EmptySeatsAreLabelledAndTheHintShown) {
    ASSERT_TRUE(engine.setPlayer(0, false, "Marta"));
    ASSERT_TRUE(engine.setPlayer(2, false, "Giacomo"));
    const TableLayout at = grafics.layout();
    const EdgeRect hintLine{72, 111, 385, 140};

    for (int askingState : {0, 1}) {
        const QImage image = window.render([&](DrawSurface& surface) {
            return gfx::paintUsersOnLine(grafics, surface, engine, -1, askingState);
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
