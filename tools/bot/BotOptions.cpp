/*
 * Parses the bot's command line into BotOptions one argument at a time. Flags set a field
 * directly; the other options take the next argument through takeValue and then check it. The
 * first error stops the parse, leaving its message in error. The usage text describes the same
 * options.
 */
#include "tools/bot/BotOptions.h"

#include "support/NumberText.h"

namespace bot {

const char* const botUsageText =
    "usage: brivola-bot --name NAME [--web-host HOST] [--web-port PORT]\n"
    "                   [--invite SEAT=NAME]... [--accept | --hold-invitations]\n"
    "                   [--hands N]\n"
    "                   [--clock-speed F] [--level normal|expert] [--hold-last]\n"
    "                   [--own-after-end] [--data DIR] [--install DIR]\n"
    "  --name NAME        the user name to register with the game server\n"
    "  --web-host HOST    the web server whose page names the game server\n"
    "  --web-port PORT    its port\n"
    "  --invite SEAT=NAME open a table and fill seat 1..3 with NAME: a user, or\n"
    "                     PlayerIA for a computer player of the table\n"
    "  --accept           accept invitations (refused otherwise)\n"
    "  --hold-invitations answer no invitation: each stays open until it ends\n"
    "                     (expires or is withdrawn), which is printed as a notice\n"
    "  --hands N          hands to play before leaving the table (default 1)\n"
    "  --clock-speed F    the game clock runs F times as fast as real time\n"
    "                     (default 1; tests and load runs only)\n"
    "  --level LEVEL      the computer player of the bot's seat and of its own\n"
    "                     table's computer seats: normal (default) or expert\n"
    "  --hold-last        after the last hand, wait for a line on standard input\n"
    "                     before leaving\n"
    "  --own-after-end    invite (--invite) only once a table the bot sat at has\n"
    "                     ended, back in the lobby; without it the bot leaves then\n"
    "  --data DIR         settings and log folder (default: a new temporary one)\n"
    "  --install DIR      the folder holding config/lang (default: found above\n"
    "                     the executable)\n"
    "Prints one JSON line per hand, and one per warning or notice shown.\n";

namespace {

// Splits at the first '='; a missing '=' or an empty name fails, and the seat must parse as a
// number from 1 to 3. Example: 2=PlayerIA gives seat 2 and name PlayerIA, while 1=a=b gives seat 1
// and name a=b.
bool parseInvite(const std::string& text, SeatInvite& out) {
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos || equals + 1 == text.size()) {
        return false;
    }
    out.name = text.substr(equals + 1);
    return parseNumber(std::string_view(text).substr(0, equals), 1, 3, out.seat);
}

// Takes the value of an option that needs one into value.
bool takeValue(const std::vector<std::string>& args, std::size_t& i, std::string& value,
               std::string& error) {
    // The option is the last argument, so there is no value to take.
    if (i + 1 >= args.size()) {
        error = args[i] + " needs a value";
        return false;
    }
    // i is advanced past the value, so the parse loop resumes after it.
    value = args[++i];
    return true;
}

} // namespace

std::optional<BotOptions> parseBotOptions(const std::vector<std::string>& args,
                                          std::string& error) {
    BotOptions options;
    // A repeated option overwrites the earlier one, except --invite, which adds one more invite
    // each time.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        if (option == "--accept") {
            options.accept = true;
            continue;
        }
        if (option == "--hold-invitations") {
            options.holdInvitations = true;
            continue;
        }
        if (option == "--hold-last") {
            options.holdLast = true;
            continue;
        }
        if (option == "--own-after-end") {
            options.ownAfterEnd = true;
            continue;
        }
        if (option == "--help" || option == "-h") {
            options.help = true;
            continue;
        }
        std::string value;
        bool ok = true;
        if (option == "--name") {
            ok = takeValue(args, i, options.name, error);
        } else if (option == "--web-host") {
            ok = takeValue(args, i, options.webHost, error);
        } else if (option == "--data") {
            ok = takeValue(args, i, options.dataFolder, error);
        } else if (option == "--install") {
            ok = takeValue(args, i, options.installFolder, error);
        } else if (option == "--level") {
            ok = takeValue(args, i, value, error);
            // Only normal and expert are accepted; any other value fails the parse.
            if (ok && value != "normal" && value != "expert") {
                error = "bad value for --level: " + value;
                ok = false;
            }
            options.expert = value == "expert";
        } else if (option == "--web-port" || option == "--hands" || option == "--clock-speed" ||
                   option == "--invite") {
            // A missing value returns at once, with takeValue's message.
            if (!takeValue(args, i, value, error)) {
                return std::nullopt;
            }
            if (option == "--web-port") {
                ok = parseNumber(value, 1, 65535, options.webPort);
            } else if (option == "--hands") {
                ok = parseNumber(value, 1, 1000000, options.hands);
            } else if (option == "--clock-speed") {
                // The clock speed is checked against the bounds 0.01 and 10000.
                ok = parseNumber(value, 0.01, 10000.0, options.clockSpeed);
            } else {
                SeatInvite invite;
                ok = parseInvite(value, invite);
                // The invite is appended before ok is tested, but a bad value still ends the parse
                // just below.
                options.invites.push_back(invite);
            }
            if (!ok) {
                error = "bad value for " + option + ": " + value;
            }
        } else {
            error = "unknown option " + option;
            ok = false;
        }
        if (!ok) {
            return std::nullopt;
        }
    }
    // A name is needed for every run except a help request, which may come without one.
    if (!options.help && options.name.empty()) {
        error = "--name is needed";
        return std::nullopt;
    }
    return options;
}

} // namespace bot
