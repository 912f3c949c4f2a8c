// The end of a hand: both teams' points from their captures and sweeps.
#include "engine/BrivolaEngine.h"

namespace engine {

namespace {

// Seats 0 and 2 form team 1, seats 1 and 3 team 2.
void scorePartners(const Player& first, const Player& second, ScoreRecord& record) {
    CardVector cards = first.takenCards;
    Types::appendCards(cards, second.takenCards);
    record = ScoreRecord();
    record.total = Types::scoreTeam(first.zirlaCount + second.zirlaCount, cards, record);
}

} // namespace

void BrivolaEngine::computeScores() {
    if (!isInitialized()) {
        return;
    }
    scorePartners(*players[0], *players[2], team1Score);
    scorePartners(*players[1], *players[3], team2Score);
    ScoreRecord* better = nullptr;
    if (team1Score.primieraTotal > team2Score.primieraTotal) {
        better = &team1Score;
    } else if (team2Score.primieraTotal > team1Score.primieraTotal) {
        better = &team2Score;
    }
    if (better) {
        better->primieraPoint = 1;
        ++better->total;
    }
}

} // namespace engine
