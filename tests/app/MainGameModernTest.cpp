/*
 * Tests check the Modern view, chosen by the "View" setting and taking effect without a restart:
 * the end-of-hand question answered by buttons on the table, card names in the capture dialog, the
 * outline of the selected capture, and the recall of the last plays. askedOnTheTable plays one
 * hand and records the controller's continueAsked at the moment the Continue? box appears.
 */
#include "tests/app/GameFixture.h"

#include "platform/Desktop.h"

#include <gmock/gmock.h>

class MainGameModern : public GameFixture {
protected:
    void SetUp() override {
        start();
        ASSERT_TRUE(game->newGameFromMenu());
    }
    void useView(const char* view) { game->getConfigTables().getConfig().set("View", view); }
    // Whether the end-of-hand question of the next hand was asked on the table.
    bool askedOnTheTable() {
        // Stays empty if the question never shows, which counts as not asked on the table.
        std::optional<bool> onTable;
        desktop.onShow = [&](const HeadlessDesktop::Shown& shown) {
            if (shown.caption == "Continue?") {
                onTable = game->continueAsked;
            }
        };
        EXPECT_TRUE(playHand());
        // Cleared so later hands in the test are not watched through a dangling capture.
        desktop.onShow = {};
        EXPECT_FALSE(game->continueAsked) << "the buttons go once answered";
        return onTable.value_or(false);
    }
};

TEST_F(MainGameModern, TheViewKeyChoosesTheViewAndAChangeShowsWithoutARestart) {
    // The usual settings have no "View": Classic.
    EXPECT_EQ(game->getConfigTables().getConfig().get("View"), "");
    EXPECT_FALSE(game->modernView());
    EXPECT_FALSE(askedOnTheTable());
    // Only "1" selects Modern; "0" and "2" both leave Classic.
    for (const auto& [value, modern] : {std::pair{"1", true}, {"0", false}, {"2", false}}) {
        useView(value);
        EXPECT_EQ(game->modernView(), modern) << value;
        EXPECT_EQ(askedOnTheTable(), modern) << value;
    }
}

TEST_F(MainGameModern, TheEndOfHandButtonsAnswerOnlyWhileTheQuestionIsOpen) {
    useView("1");
    std::vector<std::pair<int, int>> answers;
    desktop.onShow = [&](const HeadlessDesktop::Shown&) {
        // While the question is open, (0, 2) answers Yes and (1, 2) No, while (0, 0) and (2, 2)
        // hit no button and give 0; once answered, even (0, 2) gives 0.
        answers.push_back({game->questionAnswerAt(0, 2), game->questionAnswerAt(1, 2)});
        answers.push_back({game->questionAnswerAt(0, 0), game->questionAnswerAt(2, 2)});
    };
    desktop.answers = {Desktop::No};
    ASSERT_TRUE(playHand());
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0], std::pair(int(Desktop::Yes), int(Desktop::No)));
    EXPECT_EQ(answers[1], std::pair(0, 0));
    // Stop as No: the hand's points are not carried, and no new hand is dealt.
    EXPECT_EQ(game->team1Total + game->team2Total, 0);
    EXPECT_EQ(game->questionAnswerAt(0, 2), 0);
}

TEST_F(MainGameModern, TheSelectDialogNamesTheCardsInModern) {
    useView("1");
    const int maxHands = 50;
    for (int hand = 0; hand < maxHands && desktop.selectLists.empty(); ++hand) {
        ASSERT_TRUE(runUntil([&] {
            return !desktop.selectLists.empty() || questions() > static_cast<size_t>(hand);
        }));
    }
    ASSERT_FALSE(desktop.selectLists.empty()) << "no choice of captures in " << maxHands;
    const std::vector<std::string>& lines = desktop.selectLists.front();
    ASSERT_GE(lines.size(), 2u);
    // Deck style 2 has coins, cups, swords and batons.
    const std::string card = "(Ace|Two|Three|Four|Five|Six|Seven|Jack|Knight|King) of "
                             "(Coins|Cups|Swords|Batons)";
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_THAT(lines[i], testing::MatchesRegex(std::to_string(i + 1) + "\\)   " + card +
                                                    "( \\+ " + card + ")*"));
    }
}

TEST_F(MainGameModern, TheSelectedLinesCaptureIsOutlinedOnlyInModernWhileTheDialogIsOpen) {
    const engine::CombinationList offered = {
        {engine::Card(0, 6), engine::Card(1, 2), engine::Card(2, 3)},
        {engine::Card(0, 6), engine::Card(3, 6)}};
    EXPECT_FALSE(game->outlineCombination(0)) << "no dialog is open";
    game->offered = &offered;
    EXPECT_FALSE(game->outlineCombination(0)) << "Classic outlines nothing";
    useView("1");
    const int repaints = desktop.repaints;
    ASSERT_TRUE(game->outlineCombination(0));
    EXPECT_EQ(game->outlined, (engine::CardVector{engine::Card(1, 2), engine::Card(2, 3)}));
    ASSERT_TRUE(game->outlineCombination(1));
    EXPECT_EQ(game->outlined, engine::CardVector{engine::Card(3, 6)});
    EXPECT_GT(desktop.repaints, repaints);
    // Lines outside the list are still handled but clear the outline.
    for (int line : {-1, 2}) {
        ASSERT_TRUE(game->outlineCombination(line));
        EXPECT_TRUE(game->outlined.empty()) << line;
    }
    // Reset because it points at a local list that ends with the test.
    game->offered = nullptr;
}

TEST_F(MainGameModern, TheLastFourPlaysAreKeptAndTheNewestIsRecalledUntilTheNextKeyOrClick) {
    // The history keeps every play of the hand, while last(kept) gives only the four newest.
    ASSERT_TRUE(runUntil([&] { return game->plays.count() >= 6; }));
    ASSERT_GE(game->plays.all().size(), 6u);
    ASSERT_EQ(game->plays.last(engine::PlayHistory::kept).size(), 4u);
    ASSERT_TRUE(game->lastPlay.has_value());
    EXPECT_EQ(game->plays.newest()->card, game->lastPlay->card);
    EXPECT_EQ(game->plays.newest()->seat, game->lastPlay->seat);

    // Classic has no recall: L only reads the last plays.
    EXPECT_TRUE(game->onKey({TableKey::LastPlay, 0}));
    // In Classic neither the key nor a click at (0, 3) shows the recall.
    EXPECT_FALSE(game->recallShown);
    game->onClick(0, 3);
    EXPECT_FALSE(game->recallShown);

    useView("1");
    EXPECT_TRUE(game->onKey({TableKey::LastPlay, 0}));
    EXPECT_TRUE(game->recallShown);
    // The next key only puts it away: the focus does not come up.
    EXPECT_TRUE(game->onKey({TableKey::Next, 0}));
    EXPECT_FALSE(game->recallShown);
    EXPECT_EQ(game->focusedCard(), -1);

    // A click at (0, 3) shows the recall and one at (0, 0) puts it away.
    game->onClick(0, 3);
    EXPECT_TRUE(game->recallShown);
    game->onClick(0, 0);
    EXPECT_FALSE(game->recallShown);

    // A new hand forgets the plays of the last one.
    EXPECT_TRUE(game->newGameFromMenu());
    EXPECT_TRUE(game->plays.all().empty());
}
