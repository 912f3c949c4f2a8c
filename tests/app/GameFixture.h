#pragma once

#include "app/MainGame.h"
#include "engine/ComputerPlayer.h"
#include "engine/Random.h"
#include "platform/HeadlessDesktop.h"
#include "support/LogFile.h"
#include "support/TickCount.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

// A controller on the headless desktop, in a fresh installation folder (the
// shipped language files) with a fresh data folder, the clock and the
// generator fixed, and the log in the data folder.
class GameFixture : public testing::Test {
public:
    GameFixture() : previous(std::filesystem::current_path()) {
        for (const char* language : {"English", "Italiano"}) {
            std::filesystem::create_directories(install.path / "config/lang");
            std::filesystem::copy_file(std::filesystem::path(BRIVOLA_SOURCE_DIR) / "config/lang" /
                                           language,
                                       install.path / "config/lang" / language);
        }
        std::filesystem::current_path(install.path);
        setenv("APPDATA", appData.path.c_str(), 1);
        LogFile::resetInstance();
        engine::Random::seed(1);
        desktop.now = 1000;
        setTickCountSource([this] { return desktop.now; });
    }
    ~GameFixture() override {
        game.reset();
        setTickCountSource({});
        LogFile::resetInstance();
        unsetenv("APPDATA");
        std::filesystem::current_path(previous);
    }

    std::string dataFile(const std::string& name) const {
        return appData.file("Quenzar/Brivola/" + name);
    }
    std::string log() const { return appData.read("Quenzar/Brivola/Brivola.html"); }
    void writeSettings(const std::string& text) const {
        appData.write("Quenzar/Brivola/config.cfg", text);
    }
    void writeUsualSettings() const {
        writeSettings("#CardsType# #2#\n#OrdersCardsDecreasing# #0#\n#lang# #English#\n"
                      "#name# #ann#\n");
    }
    // A started controller with the usual settings.
    void start() {
        writeUsualSettings();
        ASSERT_TRUE(game->init(&desktop));
    }

    engine::Player* seat(int n) const { return game->getEngine()->getPlayer(n); }

    // With a window's desktop the computer seats decide on workers: a loop
    // of simulated time waits for the decision under way, which in real
    // time takes a moment the window goes on through.
    void waitForComputerSeat() const {
        const engine::BrivolaEngine* table = game->getEngine();
        if (table == nullptr) {
            return;
        }
        const auto* computer =
            dynamic_cast<const engine::ComputerPlayer*>(table->getPlayer(table->getCurrentSeat()));
        if (computer != nullptr) {
            computer->waitForDecision();
        }
    }

    // Idle steps 20 ms apart until done says so (or a step asks to end the
    // program), clicking at the user's turn the card with the most captures
    // (the first such). False when done never came.
    bool runUntil(const std::function<bool()>& done, int maxSteps = 20000) {
        for (int i = 0; i < maxSteps; ++i) {
            if (done()) {
                return true;
            }
            clickCard();
            desktop.now += 20;
            if (!game->ilde()) {
                return done();
            }
        }
        return done();
    }
    void clickCard() {
        if (game->userTurn) {
            game->onClick(mostCapturesCard(), 0);
        }
    }
    // The card of the user's hand with the most captures (the first such).
    int mostCapturesCard() const {
        const engine::CardVector& hand = seat(0)->hand;
        int best = 0;
        size_t most = 0;
        for (size_t i = 0; i < hand.size(); ++i) {
            engine::CombinationList captures;
            engine::Types::findCombinations(hand[i], game->getEngine()->getTable(), captures);
            if (captures.size() > most) {
                most = captures.size();
                best = static_cast<int>(i);
            }
        }
        return best;
    }
    // Plays until the end of the hand has asked whether to go on.
    bool playHand() {
        const size_t asked = questions();
        return runUntil([&] { return questions() > asked; });
    }
    size_t questions() const {
        size_t count = 0;
        for (const auto& box : desktop.shown) {
            count += box.caption == "Continue?";
        }
        return count;
    }

    TempFolder install;
    TempFolder appData;
    HeadlessDesktop desktop;
    std::optional<MainGame> game{std::in_place};

private:
    std::filesystem::path previous;
};
