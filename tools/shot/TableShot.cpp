/*
 * Renders one moment of play to an image without a screen. paintShot loads the deck style into an
 * off-screen window. It then either seats two users at an idle table for the lobby, or deals the
 * seeded hand and plays it through playUntil, which keeps a PlayHistory entry for each play. For
 * the score table it totals the hand and marks any game winner, then hands off to paintModern or
 * paints the Classic view with its overlays. Labels come from whatever language table is current,
 * so useLanguage belongs before painting.
 */
#include "tools/shot/TableShot.h"

#include "gfx/FocusOutline.h"
#include "gfx/GamePaint.h"
#include "gfx/Grafics.h"
#include "gfx/LobbyPanel.h"
#include "gfx/OffscreenWindow.h"
#include "gfx/ResultTable.h"
#include "support/Config.h"
#include "tools/sim/SimEngine.h"
#include "tools/sim/Simulator.h"

#include <filesystem>
#include <memory>

namespace shot {

using engine::SeatCount;

const std::array<std::string, SeatCount> seatNames = {"Marta", "PlayerIA_1", "Giacomo",
                                                      "PlayerIA_3"};

namespace {

// Simulated time between two idle steps, as the simulator takes it.
constexpr float stepMs = 100.0f;
// After the last card asked for, the picture waits this long: the next computer seat is
// showing its card by then, and a sweep is still announced.
constexpr int settleSteps = 3;
// At 100 ms a step this caps a hand at 20000 simulated seconds, so a hand that never ends gives up
// instead of looping.
constexpr int maxSteps = 200000;

bool handOver(const sim::SimEngine& engine) {
    return engine.getCurrentSeat() == -1;
}

// Plays until `moves` cards are down and a moment more, or to the end of the hand, keeping the
// last plays as the game does.
bool playUntil(sim::SimEngine& engine, int moves, bool toTheEnd, engine::PlayHistory& plays) {
    int settle = settleSteps;
    engine::CardVector scratch;
    for (int steps = 0; steps < maxSteps && !handOver(engine); ++steps) {
        // Once `moves` cards are down, three more steps run before returning. With moves 12, the
        // checks after the 12th card see settle 3, 2 and 1 and step each time, then return on 0,
        // about 300 ms of simulated time later.
        if (!toTheEnd && static_cast<int>(engine.record.moves.size()) >= moves && settle-- == 0) {
            return true;
        }
        const std::size_t before = engine.record.moves.size();
        // Copied before the step so each kept play carries the table as it was when the card went
        // down.
        const engine::CardVector table = engine.getTable();
        if (engine.step(stepMs) != 0) {
            sim::refreshSeats(engine, scratch);
        }
        if (engine.record.moves.size() > before) {
            const sim::Move& move = engine.record.moves.back();
            plays.add({move.seat, move.card, move.takes, move.sweep, table});
        }
    }
    return handOver(engine);
}

} // namespace

bool useLanguage(const std::string& file) {
    // Static, so the pointer handed to setCurrentConfig stays valid after this returns.
    static Config config;
    std::vector<std::string> candidates;
    if (!file.empty()) {
        candidates.push_back(file);
    } else {
        candidates.push_back("config/lang/English");
        candidates.push_back(std::string(BRIVOLA_SOURCE_DIR) + "/config/lang/English");
    }
    // The first candidate that is a regular file and loads wins; when none does, setCurrentConfig
    // is not called.
    for (const std::string& candidate : candidates) {
        if (std::filesystem::is_regular_file(candidate) && config.getLangFile().load(candidate)) {
            config.setLangFile(config.getLangFile());
            setCurrentConfig(&config);
            return true;
        }
    }
    return false;
}

gfx::LobbyView lobbyOf(const ShotOptions& options) {
    gfx::LobbyView lobby;
    // Waiting wins over a pending name: 1 while an invitation is under way, else 2 when one awaits
    // an answer, else 0.
    lobby.askingState = options.waiting ? 1 : options.pending.empty() ? 0 : 2;
    lobby.pendingName = options.pending;
    lobby.secondsLeft = 27;
    lobby.freeUsers = {"Amelia", "bob", "Carla", "dino"};
    return lobby;
}

QImage paintShot(const ShotOptions& options, std::string& error) {
    // As a window would, the picture grows to the style's minimum size when asked for less.
    OffscreenWindow window(options.size, options.ratio);
    Grafics grafics;
    if (!grafics.init(&window, options.style)) {
        error =
            "the pictures of deck style " + std::to_string(options.style) + " could not be loaded";
        return QImage();
    }

    sim::SimEngine engine;
    engine::PlayHistory plays;
    // The lobby deals no hand: only the engine and the two user seats are set up, and plays stays
    // empty.
    if (options.lobby) {
        if (!engine.init() || !engine.setPlayer(0, false, seatNames[0]) ||
            !engine.setPlayer(2, false, seatNames[2])) {
            error = "the seats could not be taken";
            return QImage();
        }
    } else if (!sim::startHand(engine, options.seed, 0, false, seatNames) ||
               !playUntil(engine, options.moves, options.result, plays)) {
        error = "the hand could not be played that far";
        return QImage();
    }
    if (options.result) {
        engine.computeScores();
        // Earlier totals are added to this hand's before asking for a winner, so a game to gameTo
        // can end on this hand; a winner of 0 marks nothing.
        const int winner =
            engine::gameWinner(options.gameTo, options.team1Earlier + engine.getTeam1Score().total,
                               options.team2Earlier + engine.getTeam2Score().total);
        if (winner != 0) {
            engine.markGameWon(winner);
        }
    }
    if (options.modern) {
        return paintModern(options, window, grafics, engine, plays, error);
    }

    bool painted = false;
    QImage picture = window.render(
        [&](DrawSurface& surface) {
            if (!gfx::paintGame(grafics, surface, engine)) {
                return false;
            }
            if (options.focus > 0) {
                // The option is 1-based; the painter takes a 0-based index along with seat 0's
                // current card count.
                gfx::paintCardFocus(grafics, surface, engine.getPlayer(0)->cardCount,
                                    options.focus - 1);
            }
            // The lobby panel comes first: with both lobby and result set, no score table is
            // painted.
            if (options.lobby) {
                return gfx::paintUsersOnLine(grafics, surface, engine, lobbyOf(options));
            }
            if (options.result) {
                return gfx::paintResult(grafics, surface, engine, options.team1Earlier,
                                        options.team2Earlier, options.hints);
            }
            return true;
        },
        &painted);
    if (!painted) {
        error = "the table could not be painted";
        return QImage();
    }
    return picture;
}

} // namespace shot
