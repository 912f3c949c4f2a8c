#pragma once

#include "app/TableDescription.h"
#include "engine/BrivolaEngine.h"
#include "msg/Message.h"
#include "msg/Obj.h"
#include "platform/Desktop.h"
#include "platform/TableKey.h"
#include "platform/TableSpeech.h"
#include "support/Config.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class DrawSurface;
namespace engine {
class OnLine;
struct LobbyView;
} // namespace engine
class ModernTable;

// The controller of the program: it owns the settings, the engine of the hand
// being played and the table drawing, and keeps what outlives a hand (the
// dealer, the running totals, the state of an online invitation). It starts
// the program's services, deals offline hands, and in its idle step takes one
// message at a time from its mailbox "MainGame" and lets the engine advance
// by the real elapsed time. It reaches the desktop only through a Desktop.
//
// The work is split by concern: start-up and the offline game (MainGame.cpp),
// the idle dispatcher and clicks (MainGameIdle.cpp), the lobby and online
// hands (MainGameOnLine*.cpp) and painting (MainGamePaint.cpp).
class MainGame : public msg::Obj {
public:
    MainGame() = default;
    ~MainGame() override;

    // Data folder, log, socket library, "MainGame" on the bus, settings (the
    // Option dialog on a first start), language table, translated window.
    // False at the first failure, which is logged.
    bool init(Desktop* window);
    using msg::Obj::init;

    // Deals an offline hand: the user at seat 0, computer players at 1 to 3.
    bool newGame();
    // Releases the table drawing and the engine; nothing without a game.
    void deleteGame();

    // One idle step: at most one message from the mailbox, then the engine's
    // step with the milliseconds since the last one. False ends the program.
    bool ilde();
    // A left click in the window's client area.
    void onClick(int x, int y);
    // True while nothing in the game can move before the user acts: no game,
    // the user's turn, or the score table of an offline hand on show.
    bool waitsForUser() const;
    // A key on the table: moves the keyboard focus over the user's cards
    // (shown from the first key on, also while the hand is grey) or plays the
    // focused card at the user's turn, as a click on it would. True when the
    // key did something; the table is then repainted.
    bool onKey(TableKey key);
    // The user's card that holds the keyboard focus, or -1 while it is hidden
    // or the hand is empty.
    int focusedCard() const;
    // The table in words for a screen reader, from the current state.
    TableSpeech tableSpeech();
    // The Hint command, offline at the user's turn (MainGameHint.cpp).
    bool hint();
    // The user's card the latest hint rings, until the user plays; -1 for
    // none.
    int hintedCard() const;

    // The commands "New Game" and "New Game Online": a new game from the
    // first hand; on failure the user is told and the table emptied. "New
    // Game" during an offline hand asks first, and a No keeps the hand.
    bool newGameFromMenu();
    bool newGameOnLineFromMenu();
    // Connects to the game server and opens the lobby.
    bool newGameOnLine();

    // Paints the whole table (nothing but the background without a game).
    bool onPaint(DrawSurface& surface);
    bool paintGame(DrawSurface& surface);
    bool paintResult(DrawSurface& surface);
    bool paintUsersOnLine(DrawSurface& surface);

    // The Modern view, chosen by the settings key "View" ("1"; none or "0"
    // is Classic), read afresh for every paint and click (MainGameModern.cpp).
    bool modernView();
    bool paintModern(DrawSurface& surface);
    // Continue (Yes) or Stop (No) of the end-of-hand buttons under the point,
    // or 0.
    int questionAnswerAt(int x, int y) const;
    // The last play shown enlarged: on with the key L or a click on the last
    // plays; off with the next key or click. True when it changed anything.
    bool showRecall(bool on);
    bool recallAt(int x, int y);
    // While the Select dialog is open in the Modern view: outlines on the
    // table the cards the combination of that line takes (-1: none). True
    // when the table outlines it.
    bool outlineCombination(int line);

    // The data folder below the user's configuration folder; none when the
    // environment names no such folder.
    static std::optional<std::string> dataFolder();
    // The help file of a language, relative to the installation folder: the
    // newer format (HTML pages here) on systems from version 5.1 on.
    static std::string helpFile(const std::string& language, bool newerFormat);
    // The command "Guide": opens the help page of the current language with
    // the desktop's handler; a page that is missing or that nothing opens is
    // named in a message.
    void openGuide(bool newerFormat);
    // The translated text of an English text (empty when the table has none).
    std::string translate(const std::string& english);
    // Shows "Game not started." untranslated, releases the game, repaints.
    void gameNotStarted();
    // True while an offline hand is being played (dealt and not yet scored).
    bool offlineHandRunning() const;
    // Whether the hand being played may be thrown away: true when there is
    // none, else the user's answer to a question whose default is Yes.
    bool leaveHand();

    // Fast play divides the time a computer seat shows its card and the
    // pause after a sweep by this.
    static constexpr float fastTimeScale = 3.0f;
    // The offline game's target of the settings, 0 for none.
    int gameTarget();

    Config& getConfigTables() { return config; }
    engine::BrivolaEngine* getEngine() const { return engine.get(); }
    TableView* getGrafics() const { return grafics.get(); }
    Desktop* getWindow() const { return window; }

    Desktop* window = nullptr;
    // Makes the engine of each online hand: the program's own unless a test
    // double is given.
    std::function<std::unique_ptr<engine::OnLine>()> onlineEngineMaker;
    bool userTurn = false;
    uint32_t lastTick = 0xFFFFFFFFu;
    int showResult = 0;
    int dealerSeat = -1;
    int team1Total = 0;
    int team2Total = 0;
    int invitedSeat = -1;
    int invitationAccepted = 0;
    int askingState = 0;
    // The user invited and not yet answering; empty when the seat goes to a
    // computer player. Shown while askingState is above 1.
    std::string pendingName;
    // Whole seconds the pending invitation has left.
    int invitationSecondsLeft() const;
    // The keyboard focus: shown from the first key on, at this card.
    bool focusShown = false;
    int focus = 0;
    // The last card played in the hand on show, and every play of it.
    std::optional<TablePlay> lastPlay;
    // How much faster than the real clock the offline hand runs.
    float timeScale = 1.0f;
    // Every play of the hand on show: the table shows the last few, the
    // screen reader reads back the last plays.
    engine::PlayHistory plays;
    bool recallShown = false;
    // The end-of-hand question is open on the table (Modern).
    bool continueAsked = false;
    // The combinations the Select dialog offers while it is open, and the
    // cards of the table outlined for its selected line.
    const engine::CombinationList* offered = nullptr;
    engine::CardVector outlined;
    // The card of the latest hint at this turn, the hints of the hand, and
    // the seed of its hints (drawn with the deal: a position asked twice
    // gets the same hint).
    std::optional<engine::Card> hinted;
    int hintsUsed = 0;
    uint64_t hintSeed = 0;

protected:
    // Creates the table drawing of a new game and sets it up with the deck
    // style of the settings; logs "grafics->init failed" under method.
    bool createGrafics(const char* method);
    // Tells the engine the level of the computer seats it fills, from the
    // settings, seeds the expert's searches from the clock, and has the
    // seats decide on workers when the desktop says so.
    void applyComputerLevel();
    // A new game of a menu command: the dealer drawn again, the totals reset.
    bool startFromMenu(bool (MainGame::*start)(), const char* failure);
    // Redraws the whole window, through the table drawing when there is one.
    void repaintWindow();

    // Reads the settings and their language (MainGameSettings.cpp). A first
    // start, or settings that cannot be used (set aside first, the user
    // told), asks for them in the Option dialog. A data folder that cannot
    // be written is told once a language is there. False when there are no
    // settings to use in the end.
    bool loadSettings(const std::string& file, const std::string& folder,
                      const std::string& folderProblem);
    // The language key of why the settings just read cannot be used, or null.
    const char* settingsFault(bool initialised);
    void setSettingsAside(const std::string& file, const char* fault);
    // Marks the winner when this hand ended a game to a target; true then.
    bool markGameWinner();

    // The idle step's reaction to one message: a result to return at once,
    // or none to go on with the engine's step.
    std::optional<bool> dispatch(const msg::Message& message);
    std::optional<bool> showNotice(const msg::Message& message);
    void chooseCombination(const msg::Message& message);
    // A line of the Select dialog: the bare values in Classic, the cards'
    // names in the deck's suits in Modern ("1)   Seven of Cups + Two of Coins").
    std::string combinationLine(int i, const engine::CardVector& combination);
    std::optional<bool> endOfHand();
    // "Continue?" at the end of a hand: a message box, or in the Modern view
    // the buttons on the table. Yes or No.
    int askToContinue();
    void stepEngine(float elapsed);
    // The user's card at index is played: the turn is given up and the
    // user's player told, for a click and a key alike.
    void chooseUserCard(int index);

    // What the seat on turn holds before an engine step, to tell afterwards
    // whether it played and what (MainGameSpeech.cpp).
    struct PlayWatch {
        int seat = -1;
        engine::CardVector hand;
        engine::CardVector table;
        int sweeps = 0;
    };
    PlayWatch watchPlay() const;
    // Records and announces the play made since the watch, if any.
    void notePlay(const PlayWatch& before);
    TableDescription description();
    void announce(const std::string& text);
    // What a Read key reads out now (empty when there is nothing to read).
    std::string readOut(TableKey::Kind kind);

    // The online parts of the idle step, the click and the end of a hand.
    // An offline game never reaches the lobby, and none of them acts then.
    std::optional<bool> onlineMessage(const msg::Message& message);
    void checkInvitationTimeOut(float elapsed);
    void lobbyClick(int x, int y);
    // The lobby by keys: 1, 2 and 3 choose the seat of that number as a click on it does, and
    // Escape withdraws a pending invitation as its Cancel does. True when the key acted.
    bool lobbyKey(TableKey key);
    // The lobby in words: its hint, who is online and free, and its keys.
    std::string lobbySpeech();
    // True while the lobby is on show and takes the user's choices.
    bool inLobby() const;
    // The user chose an empty seat to fill: the server is asked whether the choice may start.
    void lobbySeatChosen(int seat);
    bool isOnlineGame() const;
    // After the score table of an online hand: goOn says whether the user
    // wants the next hand. A result to return from the idle step, or none.
    std::optional<bool> afterOnlineHand(bool goOn);
    // A new online engine and table drawing in place of the game, with no
    // invitation under way; false when the drawing cannot be set up.
    bool createOnlineGame(const char* method);
    // Keeps a name the server registered in the settings, when it is new.
    void keepName(const std::string& name);
    // The user cancelled the Name dialog: no online game, and no failure.
    bool onlineDeclined = false;
    // The engine of the next online hand on the connection of the one just
    // finished, in the lobby with only the user seated.
    bool continueGameOnLine();
    // The server lets the user choose whom to invite to invitedSeat.
    void selectUsers();
    // The lobby's Cancel: the pending invitation is withdrawn.
    void cancelInvitation();
    // What the lobby shows besides the seats.
    engine::LobbyView lobbyView() const;
    void answerInvitation(const msg::Message& message);
    bool startOnlineHand();
    // Posts a message with one int to the game server, from the user.
    void postToServer(const char* name, int32_t value);
    // The table ended: the user is told why, with the hand's score when it
    // was played out, and goes back to the lobby (MainGameLobbyReturn.cpp).
    std::optional<bool> tableEnded(const msg::Message& message);
    // Once the server's "CLOSE" has ended the reader and what came before
    // it has been handled: the lobby on the same connection, registered
    // under the same name, for a new table. False when it cannot be set up.
    bool backToLobby();
    // The online table of the engine on show has ended.
    bool onlineTableEnded() const;
    // Appends the online hand just scored to the day's history file,
    // <data folder>/history/<date>.jsonl.
    void keepHistory();
    // Hands played at the current online table.
    int onlineHands = 0;
    // The user chose to stop: the end of the table needs no message.
    bool tableStopped = false;
    // Counts the online engines made: a new one may take the place (and the
    // address) of the one a wait began with.
    uint64_t onlineEngines = 0;

    Config config;
    std::unique_ptr<engine::BrivolaEngine> engine;
    std::unique_ptr<TableView> grafics;
    // The Modern painter, made on its first paint; it keeps its motion.
    std::shared_ptr<ModernTable> modernTable;
};
