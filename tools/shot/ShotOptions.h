#pragma once

#include <QSize>

#include <cstdint>
#include <string>

namespace shot {

// What to paint: the table after `moves` cards of the hand dealt from `seed` (a moment later,
// so the next seat shows its card or a sweep is still announced), or the score table once the
// hand is over (`result`), or the online panel with seats 0 and 2 taken (`lobby`, with
// `waiting` for an invitation under way); in deck style `style` at `size` logical pixels (raised
// to the style's minimum as the window is) and device pixel ratio `ratio`, written as a PNG to
// `out`. With `focus` (1..10) the keyboard focus is shown on that card of the user's hand.
// Either view can be painted.
struct ShotOptions {
    uint32_t seed = 1;
    int moves = 12;
    int style = 0;
    QSize size{762, 530};
    double ratio = 1.0;
    std::string out;
    bool result = false;
    bool lobby = false;
    bool waiting = false;
    // The invitation waiting for this user's answer (none when empty).
    std::string pending;
    int team1Earlier = 0;
    int team2Earlier = 0;
    // How many hints the user asked for in the hand: the score table counts them.
    int hints = 0;
    // The points that end a game: the score table names its winner. 0: no end.
    int gameTo = 0;
    // The user's card (1-based) that holds the keyboard focus; 0 for none.
    int focus = 0;
    // The Modern view in place of Classic; in it, the newest play shown enlarged (`recall`) or
    // in motion, `motion` percent of the way (-1: at rest). The score table shows its buttons.
    bool modern = false;
    bool recall = false;
    int motion = -1;
    // Language file for the labels; empty: config/lang/English of the current folder or of
    // the source tree.
    std::string language;
    bool help = false;
};

// Fills options from the arguments; false with a one-line reason for an unknown option, a
// value out of range or a missing --out.
bool parseOptions(int argc, const char* const argv[], ShotOptions& options, std::string& error);

extern const char* const usageText;

} // namespace shot
