/*
 * Starts the program and plays offline hands. init must run first: it stores the Desktop, points
 * the current configuration at the member config, and then brings up the log, sockets, bus and
 * settings, stopping at the first failure. newGame replaces any engine and table drawing, seats
 * the user and three computer players, deals, and resets the per-hand state that the idle step and
 * painting read. The menu commands go through startFromMenu, which clears the dealer and the
 * totals so that a whole new game begins, and tells the user when it fails. dealerSeat, team1Total
 * and team2Total carry over from hand to hand; -1 in dealerSeat means the dealer is drawn again.
 */
#include "app/MainGame.h"

#include "engine/Random.h"
#include "msg/Catalogue.h"
#include "net/TCPSock.h"
#include "platform/OptionDialog.h"
#include "support/DataFolder.h"
#include "support/LangKeys.h"
#include "support/LogFile.h"
#include "support/TextFill.h"

#include <cstdio>
#include <filesystem>

namespace {

// The computer seats' names, seats 1 to 3.
constexpr const char* computerNames[] = {"vs1", "friend", "vs2"};

} // namespace

// The current configuration is cleared so that it no longer points at the member config once this
// object is gone.
MainGame::~MainGame() {
    deleteGame();
    setCurrentConfig(nullptr);
}

std::optional<std::string> MainGame::dataFolder() {
    std::optional<std::filesystem::path> folder = programDataFolder();
    if (!folder) {
        return std::nullopt;
    }
    return folder->string();
}

bool MainGame::init(Desktop* mainWindow) {
    window = mainWindow;
    setCurrentConfig(&config);
    std::optional<std::string> folder = dataFolder();
    if (!folder) {
        LOG_ERROR("APPDATA not found in environment variables");
        return false;
    }
    // The folder's problem is not checked here: loadSettings reports it once a language is loaded.
    const std::string folderProblem = prepareFolder(*folder);
    LogFile::getInstance(*folder + "/Brivola", true);

    if (!TCPSock::Startup(1, 1)) {
        LOG_ERROR("Init Error: WSAStartup failed");
        return false;
    }
    if (!msg::Obj::init(msg::MAIN_GAME)) {
        LOG_ERROR("Obj::init failed");
        return false;
    }
    if (!loadSettings(*folder + "/config.cfg", *folder, folderProblem)) {
        return false;
    }
    if (!window->translateWindow(config)) {
        LOG_ERROR("config::setLangInWindow failed");
        return false;
    }
    return true;
}

// method only labels the log entry.
bool MainGame::createGrafics(const char* method) {
    grafics = window->createTable();
    if (!grafics || !grafics->init(config.getConfig().getInt("CardsType"))) {
        LOG_ERROR_AS(method, "grafics->init failed");
        return false;
    }
    return true;
}

// "Level" 1 is the expert; older settings lack the key and keep the exact
// player. In a window the computer seats, offline or an online owner's,
// decide off its thread: the idle step never waits for them.
void MainGame::applyComputerLevel() {
    engine->setDecisionsOnWorkers(window->decidesOffThread());
    const bool expert = config.getConfig().getInt("Level") == 1;
    engine->setComputerLevel(expert ? engine::ComputerLevel::Expert : engine::ComputerLevel::Normal,
                             window->tickCount());
}

bool MainGame::newGame() {
    deleteGame();
    engine = std::make_unique<engine::BrivolaEngine>();
    if (!createGrafics("MainGame::newGame")) {
        return false;
    }
    if (!engine->init()) {
        return false;
    }
    applyComputerLevel();
    if (!engine->setPlayer(0, false, config.getConfig().get("name"))) {
        return false;
    }
    // Seat 1 gets computerNames[0] ("vs1") and seat 3 gets computerNames[2] ("vs2").
    for (int seat = 1; seat < engine::SeatCount; ++seat) {
        if (!engine->setPlayer(seat, false, computerNames[seat - 1])) {
            return false;
        }
    }
    if (dealerSeat == -1) {
        // Each seat equally likely: r is 0..32767.
        dealerSeat = 4 * engine::Random::next() / (engine::Random::Max + 1);
    }
    const bool decreasing = config.getConfig().getInt("OrdersCardsDecreasing") != 0;
    if (engine->startGame(dealerSeat, decreasing) == -1) {
        return false;
    }
    // The clock's last tick is set at the very end, so the time spent dealing is not counted as
    // game time in the first idle step.
    timeScale = OptionDialog::fastSpeed(config.getConfig()) ? fastTimeScale : 1.0f;
    showResult = 0;
    lastPlay.reset();
    plays.clear();
    recallShown = false;
    focus = 0;
    hinted.reset();
    hintsUsed = 0;
    // The hint seed is taken from the clock at the deal, so every hint in this hand uses the same
    // seed.
    hintSeed = window->tickCount();
    grafics->repaint();
    lastTick = window->tickCount();
    return true;
}

// When the user answers No, the result is still true: the hand is kept and no failure is reported.
bool MainGame::newGameFromMenu() {
    if (!leaveHand()) {
        return true;
    }
    return startFromMenu(&MainGame::newGame, langkey::gameNotStarted);
}

bool MainGame::newGameOnLineFromMenu() {
    // The flag is cleared first, so a refusal left over from an earlier attempt cannot trigger the
    // offline fallback.
    onlineDeclined = false;
    if (startFromMenu(&MainGame::newGameOnLine, langkey::gameNotStartedInternet)) {
        return true;
    }
    // The user gave up at the Name dialog: an offline game instead.
    if (onlineDeclined) {
        onlineDeclined = false;
        return startFromMenu(&MainGame::newGame, langkey::gameNotStarted);
    }
    return false;
}

// start is a member function pointer, either newGame or newGameOnLine. When the user declined
// online play, the game is released without any message.
bool MainGame::startFromMenu(bool (MainGame::*start)(), const char* failure) {
    dealerSeat = -1;
    team1Total = 0;
    team2Total = 0;
    if ((this->*start)()) {
        return true;
    }
    if (onlineDeclined) {
        deleteGame();
        return false;
    }
    window->messageBox(translate(failure), "");
    deleteGame();
    repaintWindow();
    return false;
}

void MainGame::deleteGame() {
    grafics.reset();
    engine.reset();
}

void MainGame::gameNotStarted() {
    window->messageBox(langkey::gameNotStarted, "");
    deleteGame();
    repaintWindow();
}

void MainGame::repaintWindow() {
    if (grafics) {
        grafics->repaint();
    } else if (window) {
        window->repaint();
    }
}

// For example, "en" gives "help/en.html" in the newer format and "en.hlp" otherwise.
std::string MainGame::helpFile(const std::string& language, bool newerFormat) {
    return newerFormat ? "help/" + language + ".html" : language + ".hlp";
}

void MainGame::openGuide(bool newerFormat) {
    // The error_code overloads do not throw. If absolute fails, it yields an empty path, which
    // is_regular_file rejects, so the user sees the not-found message.
    std::error_code error;
    const std::string page =
        std::filesystem::absolute(helpFile(config.getConfig().get("lang"), newerFormat), error)
            .string();
    if (!std::filesystem::is_regular_file(page, error)) {
        window->messageBox(translate(langkey::helpFileNotFound) + "\n" + page,
                           translate(langkey::fileNotFound), Desktop::Buttons::Ok,
                           Desktop::Icon::Error);
    } else if (!window->openDocument(page)) {
        window->messageBox(fillText(translate(langkey::helpNotOpened), page),
                           translate(langkey::help), Desktop::Buttons::Ok, Desktop::Icon::Error);
    }
}

std::string MainGame::translate(const std::string& english) {
    return config.getLangFile().get(english);
}
