#pragma once

#include "gfx/DrawSurface.h"
#include "gfx/Grafics.h"
#include "gfx/ModernLayout.h"
#include "gfx/ModernPictures.h"
#include "gfx/ModernScene.h"

#include <cstdint>

// The Modern view of the table: the same engine and controller state as Classic, painted so a
// player can follow it. The table scales with the window; each seat's shown card is whole; the
// seat on turn is ringed and the user is told "Your turn"; every text lies on a plate; a
// running score, the last four plays and the teams' piles are always on show; a play slides to
// the table and a capture to its team's pile; the end of a hand shows the score table whole
// with Continue and Stop drawn on the table. The painter keeps a snapshot of the last play for
// its motion and never holds up the engine: a motion is only a picture of what already happened.
class ModernTable {
public:
    // The longest motion: a capture slides in, is outlined, then slides to the pile.
    static constexpr uint32_t captureMs = 600;
    static constexpr uint32_t putDownMs = 300;

    // Paints the whole table over the window's background; true, as Classic's paint.
    bool paint(Grafics& grafics, DrawSurface& surface, const ModernScene& scene);
    // True while a motion is under way: the window should paint again at its display rate.
    bool moving() const { return motion.active; }

    static ModernLayout layoutOf(const Grafics& grafics);

private:
    struct Motion {
        bool active = false;
        engine::TablePlay play;
        uint32_t start = 0;
        float progress = 0;
    };

    void follow(const ModernScene& scene, const ModernLayout& at);
    void paintSeats(DrawSurface& surface, const ModernLayout& at, const ModernScene& scene);
    void paintTable(DrawSurface& surface, const ModernLayout& at, const ModernScene& scene);
    void paintPiles(DrawSurface& surface, const ModernLayout& at,
                    const engine::BrivolaEngine& engine);
    void paintMotion(DrawSurface& surface, const ModernLayout& at);
    void paintPlays(DrawSurface& surface, const ModernLayout& at, const ModernScene& scene);
    void paintRecall(DrawSurface& surface, const ModernLayout& at, const ModernScene& scene);
    void paintCard(DrawSurface& surface, const engine::Card& card, const EdgeRect& rect, bool grey);
    // Where a seat's played card comes from.
    EdgeRect origin(const ModernLayout& at, int seat) const;

    ModernPictures pictures;
    qreal ratio = 1.0;
    double scale = 0;
    Motion motion;
    uint64_t seenPlays = 0;
    bool seenAny = false;
};

namespace modern {

// The running score of the hand so far and the game's totals, below the table at the left.
void paintRunningScore(DrawSurface& surface, const ModernLayout& at,
                       const engine::BrivolaEngine& engine, int team1Total, int team2Total);
// The score table of the finished hand over the whole table, with Continue and Stop while the
// question is open.
void paintResultPanel(DrawSurface& surface, const ModernLayout& at, const ModernScene& scene);
// The lobby over the table while seats are empty (ModernLobby.cpp): the hint, the pending
// invitation's Cancel, who is online and free, and the legend of the seats' colours.
void paintLobby(Grafics& grafics, DrawSurface& surface, const ModernLayout& at,
                const ModernScene& scene);
// The colour of a seat's name in the lobby: the user, the partner, an opponent, or an empty
// seat.
ColorRef seatColor(int seat, bool taken);

} // namespace modern
