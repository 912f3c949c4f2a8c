#include "tests/app/GameFixture.h"

#include "engine/ExpertHint.h"

#include <gmock/gmock.h>

using testing::HasSubstr;
using testing::StartsWith;

class MainGameHint : public GameFixture {
protected:
    void SetUp() override {
        start();
        ASSERT_TRUE(game->newGameFromMenu());
    }
    TableDescription words() { return TableDescription(game->getConfigTables().getLangFile(), 2); }
    // Idle steps without any input from the user.
    void idleWithoutInput(int steps) {
        for (int i = 0; i < steps; ++i) {
            desktop.now += 20;
            ASSERT_TRUE(game->ilde());
        }
    }
};

// At the user's turn a hint rings the expert's card, as the keyboard focus
// rings a card, and tells it; the card stays in the hand and the turn stays
// the user's until the user plays. The score table of the hand counts the
// hints.
TEST_F(MainGameHint, TheExpertsCardIsRingedAndToldButNeverPlayed) {
    ASSERT_TRUE(runUntil([&] { return game->userTurn; }));
    const engine::CardVector hand = seat(0)->hand;
    const std::optional<engine::ExpertHint> expected =
        engine::ExpertHint::forSeat(*game->getEngine(), 0, game->hintSeed);
    ASSERT_TRUE(expected);

    ASSERT_TRUE(game->hint());
    const int ringed = game->hintedCard();
    ASSERT_GE(ringed, 0);
    EXPECT_EQ(hand[ringed], expected->card) << "the expert's card from what the user may know";
    const engine::CardVector taken =
        expected->combination.empty()
            ? engine::CardVector()
            : engine::CardVector(expected->combination.begin() + 1, expected->combination.end());
    EXPECT_EQ(desktop.announcements.back(), words().hint(expected->card, taken));
    EXPECT_THAT(desktop.announcements.back(), StartsWith("Hint: " + words().card(hand[ringed])));
    EXPECT_EQ(game->focusedCard(), -1) << "the keyboard focus is left where it was";

    idleWithoutInput(200);
    EXPECT_EQ(seat(0)->hand, hand) << "a hint plays nothing";
    EXPECT_TRUE(game->userTurn);
    EXPECT_EQ(game->hintedCard(), ringed);

    ASSERT_TRUE(game->hint());
    EXPECT_EQ(game->hintedCard(), ringed) << "the same position, the same hint";
    EXPECT_EQ(game->hintsUsed, 2);

    // The user plays another card: the ring goes with the turn.
    ASSERT_TRUE(game->onKey({TableKey::Card, ringed == 0 ? 1 : 0}));
    ASSERT_TRUE(game->onKey({TableKey::Play}));
    EXPECT_EQ(game->hintedCard(), -1);
    EXPECT_FALSE(game->hint()) << "no longer the user's turn";

    int countAtScore = -1;
    std::string heardAtScore;
    desktop.answers = {Desktop::No};
    desktop.onShow = [&](const HeadlessDesktop::Shown& box) {
        if (box.caption == "Continue?") {
            countAtScore = game->hintsUsed;
            heardAtScore = desktop.announcements.back();
        }
    };
    ASSERT_TRUE(playHand());
    EXPECT_EQ(countAtScore, 2) << "the score table notes the hints of the hand";
    // The score told at the end of the hand, and read whole on request, counts them too, after
    // the user's team.
    const std::string teamTwo = "Team " + seat(1)->name + ", " + seat(3)->name;
    EXPECT_THAT(heardAtScore, HasSubstr(" in all. Hints used: 2. " + teamTwo));
    ASSERT_TRUE(game->onKey({TableKey::ReadScore}));
    EXPECT_THAT(desktop.announcements.back(), HasSubstr(". Hints used: 2.\nTeam: "));
    EXPECT_THAT(game->tableSpeech().description, HasSubstr(". Hints used: 2.\nTeam: "));

    ASSERT_TRUE(game->newGameFromMenu());
    EXPECT_EQ(game->hintsUsed, 0) << "each hand counts its own";
}
