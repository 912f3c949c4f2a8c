#include "tools/bot/Bot.h"

#include "engine/PlayerExpert.h"
#include "engine/PlayerIA.h"
#include "engine/PlayerUser.h"
#include "net/OnLine.h"
#include "support/LogFile.h"
#include "support/TickCount.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>

namespace bot {

namespace {

// How often an owner may click a free seat while the server is busy.
constexpr std::chrono::milliseconds invitationInterval{100};
// The idle pause of the program's message loop, in game milliseconds.
constexpr unsigned idlePause = 20;

std::string jsonText(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

} // namespace

Bot::Bot(const BotOptions& options, std::ostream& out)
    : options(options), out(out), desktop(options.clockSpeed) {
    desktop.answerBox = [this](const std::string& text, const std::string& caption) {
        return answerBox(text, caption);
    };
    desktop.chooseCombination = [this] { return chooseCombination(); };
    desktop.chooseUser = [this](const std::list<std::string>& users) { return chooseUser(users); };
}

Bot::~Bot() {
    // The connection closes with the game, before the folders go.
    game.reset();
    setTickCountSource({});
    if (removeDataFolder) {
        std::error_code ignored;
        std::filesystem::remove_all(options.dataFolder, ignored);
    }
}

Bot::Outcome Bot::run() {
    if (!start()) {
        return Outcome::Failed;
    }
    idleLoop();
    return outcome;
}

bool Bot::prepareFolders() {
    std::error_code error;
    if (!options.installFolder.empty()) {
        std::filesystem::current_path(options.installFolder, error);
        if (error) {
            printEvent("error", "no folder " + options.installFolder);
            return false;
        }
    }
    if (options.dataFolder.empty()) {
        std::string pattern =
            (std::filesystem::temp_directory_path(error) / "brivola-bot-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            printEvent("error", "cannot create a data folder");
            return false;
        }
        options.dataFolder = pattern;
        removeDataFolder = true;
    }
    setenv("APPDATA", options.dataFolder.c_str(), 1);
    if (!options.webHost.empty()) {
        setenv("BRIVOLA_WEB_HOST", options.webHost.c_str(), 1);
    }
    if (options.webPort != 0) {
        setenv("BRIVOLA_WEB_PORT", std::to_string(options.webPort).c_str(), 1);
    }
    return writeSettings();
}

bool Bot::writeSettings() const {
    // The settings of a first start, with the bot's name, so that no Option
    // dialog is needed.
    const std::filesystem::path folder = MainGame::dataFolder().value_or("");
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::filesystem::path file = folder / "config.cfg";
    if (std::filesystem::exists(file, error)) {
        return true;
    }
    std::ofstream settings(file);
    settings << "#CardsType# #0#\n#Level# #" << (options.expert ? 1 : 0)
             << "#\n#OrdersCardsDecreasing# #0#\n#lang# #English#\n#name# #" << options.name
             << "#\n";
    return static_cast<bool>(settings);
}

bool Bot::start() {
    if (!prepareFolders()) {
        return false;
    }
    setTickCountSource([this] { return desktop.tickCount(); });
    game.emplace();
    if (!game->init(&desktop)) {
        printEvent("error", "the program did not start; see the log in " + options.dataFolder);
        return false;
    }
    game->dealerSeat = -1;
    game->team1Total = 0;
    game->team2Total = 0;
    if (!game->newGameOnLine()) {
        printEvent("error", "no online game: the server cannot be reached or refused the name");
        return false;
    }
    return true;
}

void Bot::idleLoop() {
    while (outcome == Outcome::Playing) {
        watch.before(game->getEngine());
        if (!game->ilde()) {
            outcome = Outcome::Failed;
            return;
        }
        if (outcome != Outcome::Playing) {
            return;
        }
        if (std::optional<HandWatch::Played> played = watch.after(game->getEngine())) {
            watchPlay(*played);
        }
        if (!game->getEngine()) {
            // The game was given up without a warning (a hand that could
            // not start).
            outcome = Outcome::Failed;
            return;
        }
        inviteNext();
        playTurn();
        std::this_thread::sleep_for(std::chrono::milliseconds(desktop.realMilliseconds(idlePause)));
    }
}

void Bot::inviteNext() {
    auto* online = dynamic_cast<engine::OnLine*>(game->getEngine());
    if (!online || game->dealerSeat != -1 || game->askingState != 0 || online->isInitialized()) {
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    if (now - lastInvitation < invitationInterval) {
        return;
    }
    const std::list<std::string>& free = online->getFreeUsers();
    for (const SeatInvite& invite : options.invites) {
        if (online->getPlayer(invite.seat)) {
            continue;
        }
        // A user is asked once the server lists them as free.
        if (invite.name != "PlayerIA" &&
            std::find(free.begin(), free.end(), invite.name) == free.end()) {
            continue;
        }
        lastInvitation = now;
        // The headless table's label of seat s lies at (s, 1).
        game->onClick(invite.seat, 1);
        return;
    }
}

void Bot::playTurn() {
    engine::BrivolaEngine* engine = game->getEngine();
    if (!game->userTurn || !engine || !engine->getPlayer(0)) {
        return;
    }
    engine::Player& user = *engine->getPlayer(0);
    engine::ComputerPlayer& chooser = *advisorFor(user);
    chooser.hand = user.hand;
    chooser.cardCount = static_cast<int>(user.hand.size());
    chooser.chooseCard(-1.0f, engine->getTable());
    if (!chooser.shownCard) {
        return;
    }
    const auto it = std::find(user.hand.begin(), user.hand.end(), *chooser.shownCard);
    if (it != user.hand.end()) {
        // The headless table's user row: card i lies at (i, 0).
        game->onClick(static_cast<int>(it - user.hand.begin()), 0);
    }
}

engine::ComputerPlayer* Bot::advisorFor(const engine::Player& user) {
    if (!advisor) {
        if (options.expert) {
            // Without a time guard: the bot's clock may run many times as
            // fast as real time, and the work budget alone ends the search.
            advisor = std::make_unique<engine::PlayerExpert>(handsPlayed);
        } else {
            advisor = std::make_unique<engine::PlayerIA>();
        }
        advisor->init(0, user.name);
        advisor->assignCards(user.hand, game->getEngine()->getOrdersDecreasing());
    }
    return advisor.get();
}

void Bot::watchPlay(const HandWatch::Played& played) {
    if (watch.record.moves.size() == 1) {
        printEvent("playing", "hand " + std::to_string(handsPlayed));
    }
    const engine::BrivolaEngine* engine = game->getEngine();
    if (engine && engine->getPlayer(0)) {
        advisorFor(*engine->getPlayer(0))
            ->cardPlayed(played.combination, played.tableAfter, played.move.seat,
                         played.move.round);
    }
}

int Bot::chooseCombination() const {
    const engine::BrivolaEngine* engine = game->getEngine();
    const auto* user =
        engine ? dynamic_cast<const engine::PlayerUser*>(engine->getPlayer(0)) : nullptr;
    const engine::CombinationList* offered = user ? user->offeredCombinations() : nullptr;
    if (!offered || !advisor) {
        return 0;
    }
    const auto it = std::find(offered->begin(), offered->end(), advisor->chosenCombination);
    return it == offered->end() ? 0 : static_cast<int>(it - offered->begin());
}

std::string Bot::chooseUser(const std::list<std::string>& users) const {
    for (const SeatInvite& invite : options.invites) {
        if (invite.seat != game->invitedSeat) {
            continue;
        }
        if (invite.name == "PlayerIA" ||
            std::find(users.begin(), users.end(), invite.name) != users.end()) {
            return invite.name;
        }
    }
    return {};
}

int Bot::answerBox(const std::string& text, const std::string& caption) {
    if (caption == "Continue?") {
        return endOfHand();
    }
    if (caption == "ASK_USER") {
        return options.accept ? Desktop::Yes : Desktop::No;
    }
    if (caption == "WARNING") {
        printEvent("warning", text);
        outcome = Outcome::Warned;
    } else if (caption == "Internal Error") {
        printEvent("error", text);
    } else {
        printEvent("notice", text);
    }
    return Desktop::Ok;
}

int Bot::endOfHand() {
    const engine::BrivolaEngine* engine = game->getEngine();
    if (engine) {
        watch.finish(*engine, game->dealerSeat);
        // The user's player is registered as the user's name and a "_".
        std::string& user = watch.names[0];
        if (!user.empty() && user.back() == '_') {
            user.pop_back();
        }
        watch.record.hand = handsPlayed;
        std::string line = "{\"name\":" + jsonText(options.name) + ",\"seats\":[";
        for (std::size_t seat = 0; seat < watch.names.size(); ++seat) {
            line += (seat == 0 ? "" : ",") + jsonText(watch.names[seat]);
        }
        out << line << "]," << sim::toJsonLine(watch.record).substr(1) << std::endl;
    }
    ++handsPlayed;
    watch.record = {};
    advisor.reset();
    if (handsPlayed < options.hands) {
        return Desktop::Yes;
    }
    if (options.holdLast) {
        std::string ignored;
        std::getline(std::cin, ignored);
    }
    outcome = Outcome::Left;
    return Desktop::No;
}

void Bot::printEvent(const char* event, const std::string& text) {
    out << "{\"name\":" << jsonText(options.name) << ",\"event\":\"" << event
        << "\",\"text\":" << jsonText(text) << "}" << std::endl;
}

} // namespace bot
