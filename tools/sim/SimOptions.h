#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace sim {

// The computer player of a team: the exact one, the expert, or the expert
// shown every hand ("cheat"), a check of the search that the game never
// offers: a better search must gain from true information.
enum class PlayerKind { Ia, Expert, Cheat };

const char* kindName(PlayerKind kind);

// Who plays each team (team 1 is seats 0 and 2), the expert's work per
// decision in simulated plays and the threads of its search (their defaults
// when not given), and whether the computer seats decide on worker threads
// as in the window.
struct Lineup {
    std::array<PlayerKind, 2> teams{PlayerKind::Ia, PlayerKind::Ia};
    std::optional<int64_t> expertPlays;
    std::optional<int> expertThreads;
    bool onWorkers = false;

    Lineup swapped() const {
        Lineup other = *this;
        other.teams = {teams[1], teams[0]};
        return other;
    }
};

// The command line: --seed S --hands N [--dealer D] [--decreasing] [--json]
// [--team1 ia|expert] [--team2 ia|expert] [--duplicate] [--expert-plays N]
// [--threads N].
// Without --seed the deal of the first hand is seeded from the clock, as the
// game does.
struct SimOptions {
    std::optional<uint32_t> seed;
    int hands = 4;
    int dealer = 0;
    bool decreasing = false;
    bool json = false;
    bool help = false;
    Lineup lineup;
    // Every deal played twice, the second time with the teams' players
    // swapped.
    bool duplicate = false;
};

// Fills options from the arguments; false with a one-line reason in error
// for an unknown option or a value out of range.
bool parseOptions(int argc, const char* const argv[], SimOptions& options, std::string& error);

extern const char* const usageText;

} // namespace sim
