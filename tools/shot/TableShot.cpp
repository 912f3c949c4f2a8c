#include "tools/shot/TableShot.h"

#include "gfx/GamePaint.h"
#include "gfx/Grafics.h"
#include "gfx/LobbyPanel.h"
#include "gfx/OffscreenWindow.h"
#include "gfx/ResultTable.h"
#include "support/Config.h"
#include "support/TickCount.h"
#include "tools/sim/SimEngine.h"

#include <filesystem>
#include <memory>

namespace shot {

using engine::SeatCount;

const char* const seatNames[4] = {"Marta", "PlayerIA_1", "Giacomo", "PlayerIA_3"};

namespace {

// Simulated time between two idle steps, as the simulator takes it.
constexpr float stepMs = 100.0f;
// After the last card asked for, the picture waits this long: the next computer seat is
// showing its card by then, and a sweep is still announced.
constexpr int settleSteps = 3;
constexpr int maxSteps = 200000;

// The controller's part in a hand: after each step that changed something every seat's
// visible cards are refreshed.
int stepAndRefresh(sim::SimEngine& engine) {
    const int changed = engine.step(stepMs);
    if (changed != 0) {
        engine::CardVector scratch;
        for (int seat = 0; seat < SeatCount; ++seat) {
            engine.getPlayer(seat)->getVisibleCards(scratch);
        }
    }
    return changed;
}

bool dealHand(sim::SimEngine& engine, uint32_t seed) {
    if (!engine.init()) {
        return false;
    }
    for (int seat = 0; seat < SeatCount; ++seat) {
        if (!engine.setPlayer(seat, false, seatNames[seat])) {
            return false;
        }
    }
    setTickCountSource([seed] { return seed; });
    const int dealer = engine.startGame(0, false);
    setTickCountSource({});
    return dealer != -1;
}

bool handOver(const sim::SimEngine& engine) {
    return engine.getCurrentSeat() == -1;
}

// Plays until `moves` cards are down and a moment more, or to the end of the hand.
bool playUntil(sim::SimEngine& engine, int moves, bool toTheEnd) {
    int settle = settleSteps;
    for (int steps = 0; steps < maxSteps && !handOver(engine); ++steps) {
        if (!toTheEnd && static_cast<int>(engine.record.moves.size()) >= moves && settle-- == 0) {
            return true;
        }
        stepAndRefresh(engine);
    }
    return handOver(engine);
}

} // namespace

bool useLanguage(const std::string& file) {
    static Config config;
    std::vector<std::string> candidates;
    if (!file.empty()) {
        candidates.push_back(file);
    } else {
        candidates.push_back("config/lang/English");
        candidates.push_back(std::string(BRIVOLA_SOURCE_DIR) + "/config/lang/English");
    }
    for (const std::string& candidate : candidates) {
        if (std::filesystem::is_regular_file(candidate) && config.getLangFile().load(candidate)) {
            config.setLangFile(config.getLangFile());
            setCurrentConfig(&config);
            return true;
        }
    }
    return false;
}

QImage paintShot(const ShotOptions& options, std::string& error) {
    OffscreenWindow window(options.size, options.ratio);
    Grafics grafics;
    if (!grafics.init(&window, options.style)) {
        error =
            "the pictures of deck style " + std::to_string(options.style) + " could not be loaded";
        return QImage();
    }
    // The window keeps the size asked for, also below the minimum: what falls outside the
    // picture is cut off, as on the screen.
    window.setClientSize(options.size);

    sim::SimEngine engine;
    if (options.lobby) {
        if (!engine.init() || !engine.setPlayer(0, false, seatNames[0]) ||
            !engine.setPlayer(2, false, seatNames[2])) {
            error = "the seats could not be taken";
            return QImage();
        }
    } else if (!dealHand(engine, options.seed) ||
               !playUntil(engine, options.moves, options.result)) {
        error = "the hand could not be played that far";
        return QImage();
    }
    if (options.result) {
        engine.computeScores();
    }

    bool painted = false;
    QImage picture = window.render(
        [&](DrawSurface& surface) {
            if (!gfx::paintGame(grafics, surface, engine)) {
                return false;
            }
            if (options.lobby) {
                return gfx::paintUsersOnLine(grafics, surface, engine, -1, options.waiting ? 1 : 0);
            }
            if (options.result) {
                return gfx::paintResult(grafics, surface, engine, options.team1Earlier,
                                        options.team2Earlier);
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
