/*
 * Drives one headless online run. First, start prepares the folders and settings, points the
 * engine's tick source at the bot's scaled clock, builds the game and opens an online game. Then
 * idleLoop steps the program's message loop until the outcome leaves Playing. Around each step the
 * HandWatch compares the engine before and after to find a play, and each play is fed to the
 * Adviser; after the step the bot may click a free seat to invite, and at its turn it clicks the
 * card the Adviser chose. The program's questions arrive through the desktop callbacks set in the
 * constructor, and those answers are what set the outcome. The watch's record and the adviser are
 * dropped whenever a hand is printed or a table ends, so the next hand makes a fresh adviser dealt
 * its new cards.
 */
#include "tools/bot/Bot.h"

#include "engine/PlayerUser.h"
#include "net/OnLine.h"
#include "support/LangKeys.h"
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
// Enough idle steps to show a last card and hold a sweep, many times over.
constexpr int finishSteps = 2000;

} // namespace

// Every callback captures this. The desktop is built from the clock speed here, while the game is
// only made later in start; being declared after the desktop, the game is destroyed before it.
Bot::Bot(const BotOptions& options, std::ostream& out,
         std::function<std::unique_ptr<engine::OnLine>()> makeOnline)
    : options(options), out(out), makeOnline(std::move(makeOnline)), desktop(options.clockSpeed) {
    desktop.answerBox = [this](const std::string& text, const std::string& caption) {
        return answerBox(text, caption);
    };
    desktop.chooseCombination = [this] { return chooseCombination(); };
    desktop.answerInvitation = [this](const std::function<bool()>& withdrawn) {
        return answerInvitation(withdrawn);
    };
    desktop.chooseUser = [this](const std::list<std::string>& users) { return chooseUser(users); };
}

Bot::~Bot() {
    // The connection closes with the game, before the folders go.
    game.reset();
    // The tick source captures this and reads the desktop's clock, so it is cleared before the
    // Bot's members go.
    setTickCountSource({});
    // Only a folder the bot created itself (no --data given) is removed. The error_code form
    // reports a failure instead of throwing it.
    if (removeDataFolder) {
        std::error_code ignored;
        std::filesystem::remove_all(options.dataFolder, ignored);
    }
}

// A failed start returns Failed at once; otherwise the loop runs until a desktop answer or a
// failed step changes the outcome.
Bot::Outcome Bot::run() {
    if (!start()) {
        return Outcome::Failed;
    }
    idleLoop();
    return outcome;
}

// Runs before the game exists, because the game's data folder and web server are taken from the
// environment set here. The install folder becomes the working directory, which is where --install
// says config and lang are held.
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
        // mkdtemp replaces the trailing XXXXXX in place and creates the folder, so the string's
        // own buffer is passed and then kept as the data folder.
        std::string pattern =
            (std::filesystem::temp_directory_path(error) / "brivola-bot-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            printEvent("error", "cannot create a data folder");
            return false;
        }
        options.dataFolder = pattern;
        removeDataFolder = true;
    }
    // The overwrite flag 1 replaces any APPDATA the process inherited.
    setenv("APPDATA", options.dataFolder.c_str(), 1);
    if (!options.webHost.empty()) {
        setenv("BRIVOLA_WEB_HOST", options.webHost.c_str(), 1);
    }
    // A port of 0 means none was given; parsing only accepts 1 to 65535.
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
    // An existing file is kept as it is, so a reused --data folder keeps its own settings, name
    // and level included.
    if (std::filesystem::exists(file, error)) {
        return true;
    }
    std::ofstream settings(file);
    // The level is written as 1 for expert and 0 otherwise.
    settings << "#CardsType# #0#\n#Level# #" << (options.expert ? 1 : 0)
             << "#\n#OrdersCardsDecreasing# #0#\n#lang# #English#\n#name# #" << options.name
             << "#\n";
    // The stream's state reports whether opening and every write succeeded.
    return static_cast<bool>(settings);
}

// The order matters: the folders and environment come first, then the scaled clock as tick source,
// then the game and its init.
bool Bot::start() {
    if (!prepareFolders()) {
        return false;
    }
    setTickCountSource([this] { return desktop.tickCount(); });
    game.emplace();
    game->onlineEngineMaker = makeOnline;
    if (!game->init(&desktop)) {
        printEvent("error", "the program did not start; see the log in " + options.dataFolder);
        return false;
    }
    // A dealer seat of -1 and zero team totals start a fresh match; inviteNext also clicks seats
    // only while the dealer seat is -1.
    game->dealerSeat = -1;
    game->team1Total = 0;
    game->team2Total = 0;
    if (!game->newGameOnLine()) {
        printEvent("error", "no online game: the server cannot be reached or refused the name");
        return false;
    }
    return true;
}

// Each pass takes a snapshot of the engine, runs one idle step of the program, then compares to
// catch a play. A desktop callback run inside that step may already have ended the run, which is
// checked before anything else touches the engine.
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
        // The pause is 20 game milliseconds turned into real time: at clock speed 10 that is 2 ms,
        // and never less than 1 ms.
        std::this_thread::sleep_for(std::chrono::milliseconds(desktop.realMilliseconds(idlePause)));
    }
}

// Invites only at an online table not yet dealt, with no question being asked and the engine not
// yet initialized, and with --own-after-end only once a table has ended. At most one seat is
// clicked per call, and at most one every 100 ms. The seat chosen is that of the first invite
// whose seat is empty and whose name is PlayerIA or listed as free.
void Bot::inviteNext() {
    auto* online = dynamic_cast<engine::OnLine*>(game->getEngine());
    if (!online || game->dealerSeat != -1 || game->askingState != 0 || online->isInitialized() ||
        (options.ownAfterEnd && !tableWasEnded)) {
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

// Acts only when the program says it is the user's turn. The chosen card is located in the user's
// hand and its index clicked; a card not found there leaves the turn to the next pass.
void Bot::playTurn() {
    engine::BrivolaEngine* engine = game->getEngine();
    if (!game->userTurn || !engine || !engine->getPlayer(0)) {
        return;
    }
    engine::Player& user = *engine->getPlayer(0);
    const std::optional<engine::Card> card = adviserFor(user).choose(user.hand, engine->getTable());
    if (!card) {
        return;
    }
    const auto it = std::find(user.hand.begin(), user.hand.end(), *card);
    if (it != user.hand.end()) {
        // The headless table's user row: card i lies at (i, 0).
        game->onClick(static_cast<int>(it - user.hand.begin()), 0);
    }
}

// Made on first need, so it is dealt the hand the user holds at that moment; handsPlayed is the
// hand number passed to the Adviser.
Adviser& Bot::adviserFor(const engine::Player& user) {
    if (!adviser) {
        adviser = std::make_unique<Adviser>(options.expert, handsPlayed, user.name, user.hand,
                                            game->getEngine()->getOrdersDecreasing());
    }
    return *adviser;
}

// The first recorded move marks a new hand, announced once as a playing event. Every play of any
// seat then reaches the adviser, together with the user's hand as it stands after the play.
void Bot::watchPlay(const HandWatch::Played& played) {
    if (watch.record.moves.size() == 1) {
        printEvent("playing", "hand " + std::to_string(handsPlayed));
    }
    const engine::BrivolaEngine* engine = game->getEngine();
    if (engine && engine->getPlayer(0)) {
        const engine::Player& user = *engine->getPlayer(0);
        adviserFor(user).learn(played, user.hand);
    }
}

// Answers the Select dialog with the index of the adviser's chosen combination among those the
// user's player offers. It returns 0 when nothing is offered, there is no adviser yet, or no entry
// matches.
int Bot::chooseCombination() const {
    const engine::BrivolaEngine* engine = game->getEngine();
    const auto* user =
        engine ? dynamic_cast<const engine::PlayerUser*>(engine->getPlayer(0)) : nullptr;
    const engine::CombinationList* offered = user ? user->offeredCombinations() : nullptr;
    if (!offered || !adviser) {
        return 0;
    }
    const auto it = std::find(offered->begin(), offered->end(), adviser->combination());
    return it == offered->end() ? 0 : static_cast<int>(it - offered->begin());
}

// Answers the Select Users dialog for the seat being invited. It takes the first invite for that
// seat whose name is PlayerIA or appears among the offered users; an empty name makes the desktop
// cancel.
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

// A bot holding invitations waits, as a user who does not answer, until the
// invitation ends.
int Bot::answerInvitation(const std::function<bool()>& withdrawn) {
    // Without holding, the answer is fixed by --accept.
    if (!options.holdInvitations) {
        return options.accept ? Desktop::Yes : Desktop::No;
    }
    printEvent("invited", "holding the invitation");
    // Polls every 20 ms of real time, blocking its caller, until the program reports that the
    // invitation has ended.
    while (!withdrawn()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return Desktop::Cancel;
}

// Dispatches by caption. Continue? is the question at a hand's end. The table-ended caption is
// compared through the program's translation. A warning first plays out the hand in progress, then
// ends the run as Warned. Every other box is printed and acknowledged with Ok.
int Bot::answerBox(const std::string& text, const std::string& caption) {
    if (caption == "Continue?") {
        return endOfHand();
    }
    if (caption == game->translate(langkey::tableEndedCaption)) {
        tableEnded(text);
    } else if (caption == "WARNING") {
        finishHandBeforeLeaving();
        printEvent("warning", text);
        outcome = Outcome::Warned;
    } else if (caption == "Internal Error") {
        printEvent("error", text);
    } else {
        printEvent("notice", text);
    }
    return Desktop::Ok;
}

// Prints the hand, then answers Yes while fewer than --hands hands are counted. printHand has
// already counted this hand, so with --hands 3 the answers are Yes, Yes, then No once handsPlayed
// reaches 3.
int Bot::endOfHand() {
    if (const engine::BrivolaEngine* engine = game->getEngine()) {
        printHand(*engine);
    }
    if (handsPlayed < options.hands) {
        return Desktop::Yes;
    }
    if (options.holdLast) {
        std::string ignored;
        // With --hold-last, the run blocks here until one line arrives on standard input.
        std::getline(std::cin, ignored);
    }
    outcome = Outcome::Left;
    return Desktop::No;
}

// A hand is printed here only when no seat is to play and every card of the deck was recorded; a
// half-played hand is dropped along with the adviser. Without --own-after-end, the run then ends
// as Warned unless another outcome came first.
void Bot::tableEnded(const std::string& text) {
    const engine::BrivolaEngine* engine = game->getEngine();
    if (engine && engine->getCurrentSeat() == -1 && watch.record.moves.size() == engine::DeckSize) {
        printHand(*engine);
    }
    watch.record = {};
    adviser.reset();
    printEvent("table-ended", text);
    tableWasEnded = true;
    if (!options.ownAfterEnd && outcome == Outcome::Playing) {
        outcome = Outcome::Warned;
    }
}

// A player who leaves right after the hand's last card may leave that card
// still on show here, and the warning comes before the hand has ended: the
// hand is played out first, so that its record is written. A hand that
// cannot end (a seat that never played) is not written.
void Bot::finishHandBeforeLeaving() {
    engine::BrivolaEngine* engine = game->getEngine();
    if (!engine || !watch.started() || !engine->getPlayer(0)) {
        return;
    }
    engine::CardVector scratch;
    // Steps the engine itself, at most 2000 times, until no seat is to play. After each step that
    // returns non-zero, every seat is asked for its visible cards, and plays are watched as in the
    // idle loop.
    for (int steps = 0; steps < finishSteps && engine->getCurrentSeat() != -1; ++steps) {
        watch.before(engine);
        if (engine->step(static_cast<float>(idlePause)) != 0) {
            for (int seat = 0; seat < engine::SeatCount; ++seat) {
                engine->getPlayer(seat)->getVisibleCards(scratch);
            }
        }
        if (std::optional<HandWatch::Played> played = watch.after(engine)) {
            watchPlay(*played);
        }
    }
    // Scores are computed and the hand printed only under the same full-deck test as in
    // tableEnded.
    if (engine->getCurrentSeat() == -1 && watch.record.moves.size() == engine::DeckSize) {
        engine->computeScores();
        printHand(*engine);
    }
}

// Completes the watch's record with seat names, the hand number and, for an online engine, the
// known deal and seed. It then writes one line: the bot's name and the seat names, followed by the
// record's JSON with its first character dropped, so the two halves join into one object. Counting
// the hand and dropping the record and adviser here make the next hand start afresh.
void Bot::printHand(const engine::BrivolaEngine& engine) {
    watch.finish(engine, game->dealerSeat);
    // The user's player is registered as the user's name and a "_".
    std::string& user = watch.names[0];
    if (!user.empty() && user.back() == '_') {
        user.pop_back();
    }
    watch.record.hand = handsPlayed;
    // The whole deal and its seed, once the table's reveals have made them
    // known.
    if (const auto* online = dynamic_cast<const engine::OnLine*>(&engine)) {
        if (std::optional<engine::Hands> deal = online->knownDeal()) {
            for (int seat = 0; seat < engine::SeatCount; ++seat) {
                watch.record.deal[seat] = (*deal)[seat];
            }
        }
        watch.record.digestSeed = online->seedText();
    }
    std::string line = "{\"name\":" + engine::jsonString(options.name) + ",\"seats\":[";
    for (std::size_t seat = 0; seat < watch.names.size(); ++seat) {
        line += (seat == 0 ? "" : ",") + engine::jsonString(watch.names[seat]);
    }
    out << line << "]," << sim::toJsonLine(watch.record).substr(1) << std::endl;
    ++handsPlayed;
    watch.record = {};
    adviser.reset();
}

// One JSON object per line; endl flushes, so a reader sees each event as soon as it happens.
void Bot::printEvent(const char* event, const std::string& text) {
    out << "{\"name\":" << engine::jsonString(options.name) << ",\"event\":\"" << event
        << "\",\"text\":" << engine::jsonString(text) << "}" << std::endl;
}

} // namespace bot
