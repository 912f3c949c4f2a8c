#include "app/MainGame.h"

#include "engine/Random.h"
#include "msg/Catalogue.h"
#include "net/TCPSock.h"
#include "support/DataFolder.h"
#include "support/LangKeys.h"
#include "support/LogFile.h"

#include <cstdio>
#include <filesystem>

namespace {

// The computer seats' names, seats 1 to 3.
constexpr const char* computerNames[] = {"vs1", "friend", "vs2"};

} // namespace

MainGame::~MainGame() {
    deleteGame();
    setCurrentConfig(nullptr);
}

std::optional<std::string> MainGame::dataFolder() {
    std::optional<std::filesystem::path> folder = userConfigFolder();
    if (!folder) {
        return std::nullopt;
    }
    return (*folder / "Quenzar" / "Brivola").string();
}

bool MainGame::init(Desktop* mainWindow) {
    window = mainWindow;
    setCurrentConfig(&config);
    std::optional<std::string> folder = dataFolder();
    if (!folder) {
        LOG_ERROR("APPDATA not found in environment variables");
        return false;
    }
    std::error_code ignored;
    std::filesystem::create_directories(*folder, ignored);
    LogFile::getInstance(*folder + "/Brivola", true);

    if (!TCPSock::Startup(1, 1)) {
        LOG_ERROR("Init Error: WSAStartup failed");
        return false;
    }
    if (!msg::Obj::init(msg::MAIN_GAME)) {
        LOG_ERROR("Obj::init failed");
        return false;
    }

    const std::string settingsFile = *folder + "/config.cfg";
    if (std::FILE* file = std::fopen(settingsFile.c_str(), "rb")) {
        std::fclose(file);
    } else {
        // First start: the Option dialog speaks English and writes the file.
        config.setFileName(settingsFile);
        if (!config.loadLanguage("English")) {
            return false;
        }
        window->optionDialog(config, true);
    }
    if (!config.init(settingsFile)) {
        LOG_ERROR("config::init failed");
        return false;
    }
    if (!window->translateWindow(config)) {
        LOG_ERROR("config::setLangInWindow failed");
        return false;
    }
    return true;
}

bool MainGame::createGrafics(const char* method) {
    grafics = window->createTable();
    if (!grafics || !grafics->init(config.getConfig().getInt("CardsType"))) {
        LOG_ERROR_AS(method, "grafics->init failed");
        return false;
    }
    return true;
}

// "Level" 1 is the expert; older settings lack the key and keep the exact
// player.
void MainGame::applyComputerLevel() {
    const bool expert = config.getConfig().getInt("Level") == 1;
    engine->setComputerLevel(expert ? engine::ComputerLevel::Expert : engine::ComputerLevel::Normal,
                             window->tickCount());
}

bool MainGame::newGame() {
    deleteGame();
    engine = std::make_unique<engine::BrivolaEngine>();
    // In a window the computer seats decide off its thread: the idle step
    // never waits for them.
    engine->setDecisionsOnWorkers(window->decidesOffThread());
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
    showResult = 0;
    lastPlay.reset();
    plays.clear();
    focus = 0;
    hinted.reset();
    hintsUsed = 0;
    hintSeed = window->tickCount();
    grafics->repaint();
    lastTick = window->tickCount();
    return true;
}

bool MainGame::newGameFromMenu() {
    return startFromMenu(&MainGame::newGame, langkey::gameNotStarted);
}

bool MainGame::newGameOnLineFromMenu() {
    return startFromMenu(&MainGame::newGameOnLine, langkey::gameNotStartedInternet);
}

bool MainGame::startFromMenu(bool (MainGame::*start)(), const char* failure) {
    dealerSeat = -1;
    team1Total = 0;
    team2Total = 0;
    if ((this->*start)()) {
        return true;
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

std::string MainGame::helpFile(const std::string& language, bool newerFormat) {
    return newerFormat ? "help/" + language + ".html" : language + ".hlp";
}

std::string MainGame::translate(const std::string& english) {
    return config.getLangFile().get(english);
}
