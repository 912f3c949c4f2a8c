/*
 * Paints whole shots offscreen and checks their size for each table style. For the score table and
 * the lobby panel, it also checks that the coloured heading was really drawn. Before each test,
 * SetUp creates the offscreen application and loads the English language file. Its ASSERT ends the
 * test if loading fails.
 */
#include "tools/shot/TableShot.h"
#include "gfx/OffscreenWindow.h"

#include <gtest/gtest.h>

namespace {

class TableShot : public ::testing::Test {
protected:
    void SetUp() override {
        OffscreenWindow::ensureApplication();
        ASSERT_TRUE(shot::useLanguage(std::string(BRIVOLA_SOURCE_DIR) + "/config/lang/English"));
    }
};

} // namespace

TEST_F(TableShot, EveryStyleIsPaintedAtLeastAtItsMinimumSize) {
    // Expected sizes are indexed by style and use default options; styles 0 and 1 share a size, as
    // do styles 2 and 3.
    const QSize sizes[6] = {{762, 530}, {762, 530}, {664, 542}, {664, 542}, {744, 542}, {704, 605}};
    for (int style = 0; style < 6; ++style) {
        shot::ShotOptions options;
        options.style = style;
        std::string error;
        const QImage picture = shot::paintShot(options, error);
        EXPECT_EQ(picture.size(), sizes[style]) << style << " " << error;
    }
}

TEST_F(TableShot, TheScoreTableAndThePanelNeedNoMoves) {
    for (bool lobby : {false, true}) {
        shot::ShotOptions options;
        options.result = !lobby;
        options.lobby = lobby;
        // Ratio 2 doubles the default style's 762x530 to the asserted 1524x1060.
        options.ratio = 2;
        std::string error;
        const QImage picture = shot::paintShot(options, error);
        ASSERT_EQ(picture.size(), QSize(1524, 1060)) << error;
        // Painted, not just sized: the red "RESULT" or the yellow invitation at the top of the
        // table (twice its logical place).
        const QRgb mark = lobby ? qRgb(255, 255, 0) : qRgb(255, 0, 0);
        int marked = 0;
        // Counts pixels that are exactly red or yellow in the logical band from 72 to 140 down and
        // 72 to 690 across, each bound doubled for the ratio. More than 100 must match.
        for (int y = 2 * 72; y < 2 * 140; ++y) {
            for (int x = 2 * 72; x < 2 * 690; ++x) {
                marked += picture.pixel(x, y) == mark ? 1 : 0;
            }
        }
        EXPECT_GT(marked, 100) << (lobby ? "lobby" : "result");
    }
}
