#pragma once

#include <optional>
#include <string>
#include <vector>

namespace bot {

// A seat the bot fills when it owns a table: "PlayerIA" asks the server for a
// computer player, any other name invites that user.
struct SeatInvite {
    int seat = 0;
    std::string name;
};

// The command line of brivola-bot.
struct BotOptions {
    // Where the web page naming the game server is; empty host or port 0
    // leave the program's own setting.
    std::string webHost;
    int webPort = 0;
    std::string name;
    std::vector<SeatInvite> invites;
    bool accept = false;
    // Answer no invitation: the question stays open until it is withdrawn.
    bool holdInvitations = false;
    // The expert plays the bot's seat and its own table's computer seats;
    // the exact player otherwise.
    bool expert = false;
    int hands = 1;
    // Game milliseconds per real millisecond; 1 plays in real time.
    double clockSpeed = 1.0;
    // Before leaving after the last hand, wait for a line on standard input.
    bool holdLast = false;
    // Back in the lobby after a table ended, open a table of its own (the
    // invites wait until then); without it the bot leaves when a table ends.
    bool ownAfterEnd = false;
    // The user's configuration folder (settings and log); a fresh temporary
    // one when empty.
    std::string dataFolder;
    // The folder that holds config/lang; found above the executable when
    // empty.
    std::string installFolder;
    bool help = false;
};

// Fills the options from the arguments (without the program's name); none,
// with a one-line reason in error, for an unknown option or a bad value.
std::optional<BotOptions> parseBotOptions(const std::vector<std::string>& args, std::string& error);

extern const char* const botUsageText;

} // namespace bot
