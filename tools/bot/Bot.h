#pragma once

#include "app/MainGame.h"
#include "tools/bot/Adviser.h"
#include "tools/bot/BotDesktop.h"
#include "tools/bot/BotOptions.h"
#include "tools/bot/HandWatch.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

namespace bot {

// A headless online player: the program's own controller on the bot's
// desktop. It registers its name through the rendezvous of the web page,
// fills the seats of its table by invitations or accepts those of others,
// plays its seat with the choice of a computer player of its level, and
// fills its own table's computer seats at that level; after each hand it
// prints what the table saw and answers whether to go on. The rest of the
// game (dealing, relaying, proxies, continuing on the same connection) is
// the program's.
class Bot {
public:
    // How a run ended: every hand played and the table left; the game or
    // the table ended by a warning or a player gone (the connection lost, a
    // player left the table); a failure.
    enum class Outcome { Playing, Left, Warned, Failed };

    // `makeOnline` makes the engine of each online hand (a test double);
    // without one the program's own.
    Bot(const BotOptions& options, std::ostream& out,
        std::function<std::unique_ptr<engine::OnLine>()> makeOnline = {});
    ~Bot();

    Outcome run();

private:
    bool prepareFolders();
    bool writeSettings() const;
    bool start();
    void idleLoop();

    void inviteNext();
    void playTurn();
    void watchPlay(const HandWatch::Played& played);
    // The adviser of this hand, made and dealt the user's cards when the
    // hand's first play or the user's first turn comes.
    Adviser& adviserFor(const engine::Player& user);

    int answerBox(const std::string& text, const std::string& caption);
    int answerInvitation(const std::function<bool()>& withdrawn);
    int endOfHand();
    // Back to the lobby: the hand played out is written first.
    void tableEnded(const std::string& text);
    void finishHandBeforeLeaving();
    void printHand(const engine::BrivolaEngine& engine);
    int chooseCombination() const;
    std::string chooseUser(const std::list<std::string>& users) const;

    void printEvent(const char* event, const std::string& text);

    BotOptions options;
    std::ostream& out;
    std::function<std::unique_ptr<engine::OnLine>()> makeOnline;
    BotDesktop desktop;
    std::optional<MainGame> game;
    HandWatch watch;
    // Picks the user's cards; it sees every play of the hand, as a computer
    // seat would.
    std::unique_ptr<Adviser> adviser;
    int handsPlayed = 0;
    // A table the bot sat at has ended.
    bool tableWasEnded = false;
    Outcome outcome = Outcome::Playing;
    bool removeDataFolder = false;
    std::chrono::steady_clock::time_point lastInvitation;
};

} // namespace bot
