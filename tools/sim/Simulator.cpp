/*
 * Plays whole hands of the engine without a window. startHand seats the players and deals from a
 * pinned tick count, playHand steps simulated time until the controller's mailbox gets the end of
 * the hand and then scores it, and runSimulation plays consecutive hands and prints them. Each
 * hand gets a fresh SimEngine and mailbox, so nothing carries from one hand to the next but the
 * seed and dealer derived from the hand's index.
 */
#include "tools/sim/Simulator.h"

#include "msg/Catalogue.h"
#include "msg/Obj.h"
#include "support/TickCount.h"
#include "tools/sim/Duplicate.h"
#include "tools/sim/SimEngine.h"

#include <chrono>
#include <cstdio>

namespace sim {

using namespace engine;

namespace {

// Simulated time between two idle steps. The play does not depend on it:
// a computer seat shows its card for 26 such steps and a sweep holds the
// turn for 11.
constexpr float stepMs = 100.0f;
// Far more steps than any hand needs.
constexpr int maxSteps = 200000;

// The controller's mailbox: the hand is over when "END_GAME" arrives.
class MainGameMailbox : public msg::Obj {
public:
    // Registers under MAIN_GAME so the engine's messages to the controller arrive here.
    MainGameMailbox() { init(msg::MAIN_GAME); }
    bool endOfHand() {
        // Anything other than a valid END_GAME message counts as the hand going on.
        auto message = getMessage();
        return message && message->valid && message->name == msg::END_GAME;
    }
};

std::string describe(const ScoreRecord& team) {
    // 192 bytes holds the format with every number printed; snprintf truncates rather than
    // overruns if it ever does not.
    char text[192];
    std::snprintf(text, sizeof text,
                  "%d points: cards %d (%d), Diamonds %d (%d), primiera %d (%d), "
                  "seven of Diamonds %d, sweeps %d",
                  team.total, team.cards, team.cardsPoint, team.diamonds, team.diamondsPoint,
                  team.primieraTotal, team.primieraPoint, team.sevenOfDiamonds ? 1 : 0,
                  team.sweeps);
    return text;
}

} // namespace

// Seat 0 and its partner at seat 2 form team 1, seats 1 and 3 team 2.
const std::array<std::string, SeatCount> simulatedSeatNames = {"south", "vs1", "friend", "vs2"};

void refreshSeats(BrivolaEngine& engine, CardVector& scratch) {
    for (int seat = 0; seat < SeatCount; ++seat) {
        // Called for its effect on each player; the cards written into scratch are not read.
        engine.getPlayer(seat)->getVisibleCards(scratch);
    }
}

bool startHand(SimEngine& engine, uint32_t seed, int dealer, bool decreasing,
               const std::array<std::string, SeatCount>& names) {
    if (!engine.init()) {
        return false;
    }
    for (int seat = 0; seat < SeatCount; ++seat) {
        if (!engine.setPlayer(seat, false, names[seat])) {
            return false;
        }
    }
    // The deal is seeded from the tick count, so pinning it to seed makes the deal repeatable; the
    // source is emptied right after so later tick-count reads are not pinned.
    setTickCountSource([seed] { return seed; });
    const int started = engine.startGame(dealer, decreasing);
    setTickCountSource({});
    // startGame returns -1 when it refuses to start.
    return started != -1;
}

void reportUnfinished(std::ostream& out, int hand, uint32_t seed) {
    // Flushed first so everything already printed comes before the message on standard error.
    out.flush();
    std::fprintf(stderr, "brivola-sim: hand %d (seed %u) could not be played to its end\n", hand,
                 seed);
}

std::optional<HandRecord> playHand(int hand, uint32_t seed, int dealer, bool decreasing,
                                   const Lineup& lineup) {
    MainGameMailbox mainGame;
    SimEngine engine(lineup, seed);
    engine.record.hand = hand;
    engine.record.seed = seed;
    engine.record.dealer = dealer;
    engine.record.decreasing = decreasing;
    if (!startHand(engine, seed, dealer, decreasing)) {
        return std::nullopt;
    }

    CardVector scratch;
    bool over = false;
    // maxSteps bounds a hand that never ends, which then gives no record.
    for (int steps = 0; !over && steps < maxSteps; ++steps) {
        // A nonzero step changed something; only then are the visible cards refreshed, as the
        // controller does.
        if (engine.step(stepMs) != 0) {
            refreshSeats(engine, scratch);
        } else {
            // Simulated time stands still while a seat decides on a worker.
            engine.waitForDecision();
        }
        over = mainGame.endOfHand();
    }
    if (!over) {
        return std::nullopt;
    }
    // Written here too so the record has the last taker even when no play in step reached
    // recordLeftover.
    engine.computeScores();
    engine.record.lastTaker = engine.getLastTaker();
    engine.record.team1 = engine.getTeam1Score();
    engine.record.team2 = engine.getTeam2Score();
    return engine.record;
}

bool runSimulation(const SimOptions& options, uint32_t firstSeed, std::ostream& out) {
    if (options.duplicate) {
        return runDuplicate(options, firstSeed, out);
    }
    if (!options.json) {
        out << "brivola-sim: " << options.hands << " hands from seed " << firstSeed
            << ", first dealer " << options.dealer
            << (options.decreasing ? ", falling order\n" : ", rising order\n");
    }
    const auto start = std::chrono::steady_clock::now();
    int team1Total = 0;
    int team2Total = 0;
    for (int i = 0; i < options.hands; ++i) {
        // Consecutive seeds, wrapping past 4294967295 as unsigned arithmetic does.
        const uint32_t seed = firstSeed + static_cast<uint32_t>(i);
        // The dealer rotates: first dealer 3 gives dealers 3, 0, 1, 2 for hands 0..3.
        const int dealer = (options.dealer + i) % SeatCount;
        std::optional<HandRecord> record =
            playHand(i, seed, dealer, options.decreasing, options.lineup);
        // One hand that cannot be played stops the whole run.
        if (!record) {
            reportUnfinished(out, i, seed);
            return false;
        }
        // JSON mode prints only the lines, with no header, totals or timing.
        if (options.json) {
            out << toJsonLine(*record) << '\n';
            continue;
        }
        team1Total += record->team1.total;
        team2Total += record->team2.total;
        out << "hand " << i + 1 << " (seed " << seed << ", dealer " << dealer << ")\n"
            << "  team 1: " << describe(record->team1) << "\n"
            << "  team 2: " << describe(record->team2) << "\n"
            << "  running totals: team 1 " << team1Total << ", team 2 " << team2Total << "\n";
    }
    if (!options.json) {
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        char speed[96];
        // Guards the division against a zero elapsed time.
        std::snprintf(speed, sizeof speed, "%d hands in %.3f s, %.0f hands per second\n",
                      options.hands, seconds, seconds > 0 ? options.hands / seconds : 0.0);
        out << "totals: team 1 " << team1Total << ", team 2 " << team2Total << "\n" << speed;
    }
    return true;
}

} // namespace sim
