/*
 * Runs a hand at four seats: it seats the players (the user at seat 0, computer players
 * elsewhere), deals, and moves the turn as the caller ticks step with elapsed time. startGame
 * deals and hands the turn on through nextTurn; step asks the current player for a card, then
 * either removes the chosen combination from the table or lays the card down, tells every player
 * of the play, and passes the turn unless a sweep pause is running. When the seat whose turn comes
 * has no cards, currentSeat becomes -1, END_GAME goes out on the bus and the last taker gets what
 * is left on the table. The players array owns its players, and nothing runs until every seat is
 * filled.
 */
#include "engine/BrivolaEngine.h"

#include "engine/Deck.h"
#include "engine/PlayerExpert.h"
#include "engine/PlayerIA.h"
#include "engine/PlayerUser.h"
#include "engine/Random.h"
#include "msg/Bus.h"
#include "msg/Catalogue.h"
#include "support/Config.h"
#include "support/LangKeys.h"
#include "support/LogFile.h"
#include "support/TextFill.h"
#include "support/TickCount.h"

namespace engine {

namespace {

// The turn passes when a sweep has been shown this long.
constexpr int sweepPauseMs = 1000;
// The most an expert computer seat may search for one card.
constexpr double expertTimeLimitMs = 500.0;

bool isSeat(int seat) {
    return seat >= 0 && seat < SeatCount;
}

// The whole part of a count of milliseconds. A gap of weeks (a dialog left
// open) would not fit an int and would wrap the count below zero, where the
// pause never ends; such a count is held at a billion instead.
int wholeMilliseconds(float ms) {
    constexpr float limit = 1.0e9f;
    // The negated test also sends NaN to the limit: 2.5e9 gives 1e9, -3e9 gives -1e9, 12.7 gives
    // 12.
    if (!(ms < limit)) {
        return static_cast<int>(limit);
    }
    return ms > -limit ? static_cast<int>(ms) : -static_cast<int>(limit);
}

} // namespace

// The engine owns every seated player.
BrivolaEngine::~BrivolaEngine() {
    for (Player*& player : players) {
        delete player;
        player = nullptr;
    }
}

bool BrivolaEngine::init() {
    return true;
}

bool BrivolaEngine::setPlayer(int seat, bool isOnline, std::string name) {
    if (!isSeat(seat)) {
        LOG_ERROR("invalid id");
        return false;
    }
    // Seat 0 is always the user, whatever isOnline says; other online seats are refused here.
    if (seat == 0) {
        return seatPlayer(seat, new PlayerUser(), name);
    }
    if (isOnline) {
        LOG_ERROR("for isOnline must init the Online subclass");
        return false;
    }
    return seatPlayer(seat, newComputerPlayer(seat), name);
}

ComputerPlayer* BrivolaEngine::newComputerPlayer(int seat) const {
    ComputerPlayer* player = nullptr;
    if (computerLevel == ComputerLevel::Expert) {
        // Each seat gets its own seed from one computerSeed: seed 5 at seat 2 gives 22. The caller
        // owns the returned player.
        auto* expert = new PlayerExpert(computerSeed * SeatCount + seat);
        // A slow machine still gets its card within the time a seat may
        // think; on any usual one the work budget ends the search first.
        expert->setTimeLimit([] { return static_cast<double>(getTickCount()); }, expertTimeLimitMs);
        player = expert;
    } else {
        player = new PlayerIA();
    }
    player->setDecideOnWorker(decideOnWorkers);
    return player;
}

void BrivolaEngine::setComputerLevel(ComputerLevel level, uint64_t seed) {
    computerLevel = level;
    computerSeed = seed;
}

bool BrivolaEngine::seatPlayer(int seat, Player* player, const std::string& name) {
    // The previous occupant is deleted first; the new player stays seated even when its init
    // fails.
    delete players[seat];
    players[seat] = player;
    return player->init(seat, name);
}

int BrivolaEngine::startGame(int hand, bool decreasing) {
    if (!isInitialized()) {
        LOG_ERROR("game not initializated");
        return -1;
    }
    if (!isSeat(hand)) {
        LOG_ERROR("invalid hand");
        return -1;
    }
    ordersDecreasing = decreasing;
    dealCards(decreasing);
    currentSeat = hand;
    // nextTurn moves on from `hand` before asking anyone, so the first seat asked is
    // nextSeat(hand).
    nextTurn();
    return hand;
}

void BrivolaEngine::dealCards(bool decreasing) {
    Random::seed(getTickCount());
    const Hands hands = DeckDealer::dealHands(DeckDealer::shuffleDeck());
    table.clear();
    for (int seat = 0; seat < SeatCount; ++seat) {
        players[seat]->assignCards(hands[seat], decreasing);
    }
}

int BrivolaEngine::nextTurn() {
    if (!isInitialized()) {
        return -1;
    }
    currentSeat = nextSeat(currentSeat);
    for (int seat = 0; seat < SeatCount; ++seat) {
        players[seat]->isMyTurn = seat == currentSeat;
    }
    Player& player = *players[currentSeat];
    if (player.cardCount != 0) {
        player.chooseCard(-1.0f, table);
        // The seat asked first in the hand marks the rounds: the counter grows each time the turn
        // comes back to it, so with seat 1 first, its second turn makes round 2.
        if (roundCounter == 0) {
            firstSeatOfHand = currentSeat;
        }
        if (firstSeatOfHand == currentSeat) {
            ++roundCounter;
        }
    } else {
        currentSeat = -1;
        handOver();
    }
    return currentSeat;
}

int BrivolaEngine::step(float elapsed) {
    if (!isInitialized() || currentSeat == -1) {
        return 0;
    }
    Player& player = *players[currentSeat];
    if (player.sweepPause != 0) {
        return passTurnAfterSweep(player, elapsed);
    }
    const ChooseResult choice = player.chooseCard(elapsed, table);
    // NothingYet reports no progress (0); Waiting counts as progress (1) but changes nothing.
    if (choice.kind == ChooseResult::Kind::NothingYet) {
        return 0;
    }
    if (choice.kind == ChooseResult::Kind::Waiting) {
        return 1;
    }
    if (!takeCombination()) {
        putDown(choice.card);
    }
    for (Player* seat : players) {
        seat->cardPlayed(player.chosenCombination, table, currentSeat, roundCounter);
    }
    played(choice.card, player.chosenCombination, player.sweepPause != 0);
    // With a sweep pause running the turn stays here until passTurnAfterSweep lets it go.
    if (player.sweepPause == 0 && nextTurn() == -1) {
        giveLeftoversToLastTaker();
    }
    return 1;
}

void BrivolaEngine::handOver() {
    msg::send(msg::ENGINE_SENDER, msg::MAIN_GAME, msg::END_GAME, nullptr, 0, true);
}

void BrivolaEngine::played(const Card&, const CardVector&, bool) {}

int BrivolaEngine::passTurnAfterSweep(Player& player, float elapsed) {
    // The pause starts at 1 and grows by each step's elapsed time: with 20 ms steps it reaches
    // 1001 after 50 steps, and the 51st passes the turn.
    if (player.sweepPause >= sweepPauseMs) {
        player.sweepPause = 0;
        nextTurn();
        return 1;
    }
    player.sweepPause = wholeMilliseconds(static_cast<float>(player.sweepPause) + elapsed);
    return 0;
}

void BrivolaEngine::putDown(const Card& card) {
    CardVector old = table;
    old.push_back(card);
    table.clear();
    // The table is rebuilt through insertSorted so it keeps the hand's order with the new card.
    insertSorted(old, table, ordersDecreasing);
}

bool BrivolaEngine::takeCombination() {
    Player& player = *players[currentSeat];
    const CardVector& combination = player.chosenCombination;
    if (combination.empty()) {
        return false;
    }
    removeCards(table, combination);
    player.takeCards(combination);
    // A sweep only counts while the next seat still has cards, so clearing the table with the
    // hand's last play is not one; a table left non-empty resets the pause to 0.
    if (players[nextSeat(currentSeat)]->cardCount != 0) {
        const int sweep = table.empty() ? 1 : 0;
        player.sweepPause = sweep;
        player.zirlaCount += sweep;
    }
    lastTaker = currentSeat;
    return true;
}

void BrivolaEngine::giveLeftoversToLastTaker() {
    // With no capture in the hand the leftovers are just cleared.
    if (isSeat(lastTaker)) {
        players[lastTaker]->takeCards(table);
    }
    table.clear();
}

bool BrivolaEngine::isInitialized() {
    for (const Player* player : players) {
        if (!player) {
            return false;
        }
    }
    return true;
}

std::string BrivolaEngine::shownName(int seat) const {
    const Player* player = getPlayer(seat);
    if (player == nullptr) {
        return {};
    }
    // Computer-prefixed names are shown as the language file's seat text filled with the seat
    // number.
    if (player->name.starts_with(msg::COMPUTER_PREFIX)) {
        return fillText(getLangFile().get(langkey::computerSeat), std::to_string(seat));
    }
    return player->name;
}

Player* BrivolaEngine::getPlayer(int seat) const {
    return isSeat(seat) ? players[seat] : nullptr;
}

} // namespace engine
