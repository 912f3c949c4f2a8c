/*
 * Loads the settings at start-up and recovers when they are missing or faulty; it also holds small
 * helpers for leaving a hand and scoring a game. loadSettings tries the file and judges it with
 * settingsFault. If the file cannot be opened or has a fault, it clears the settings, loads
 * English and sets a faulty file aside as ".bad". The Option dialog then writes new settings,
 * which are loaded and checked once more.
 */
#include "app/MainGame.h"

#include "platform/OptionDialog.h"
#include "support/LangKeys.h"
#include "support/LogFile.h"
#include "support/TextFill.h"

#include <filesystem>

namespace {

// Only tells whether the file can be opened for reading; it is closed again at once.
bool fileOpens(const std::string& file) {
    std::FILE* opened = std::fopen(file.c_str(), "rb");
    if (opened) {
        std::fclose(opened);
    }
    return opened != nullptr;
}

} // namespace

bool MainGame::loadSettings(const std::string& file, const std::string& folder,
                            const std::string& folderProblem) {
    const auto tellFolderProblem = [&] {
        if (!folderProblem.empty()) {
            window->messageBox(
                fillText(translate(langkey::folderNotWritable), folder, folderProblem),
                translate(langkey::settingsCaption), Desktop::Buttons::Ok, Desktop::Icon::Warning);
        }
    };
    // fault stays null when the file cannot be opened, so a missing file counts as a first start
    // and nothing is set aside.
    const char* fault = nullptr;
    if (fileOpens(file)) {
        fault = settingsFault(config.init(file));
        if (!fault) {
            tellFolderProblem();
            return true;
        }
    }
    const auto usable = [&] {
        // The file the dialog wrote is read again; true is passed because config.init has just
        // succeeded.
        if (config.init(file) && !settingsFault(true)) {
            return true;
        }
        LOG_ERROR_AS("MainGame::init", "config::init failed");
        return false;
    };
    // A first start, or settings set aside: the Option dialog speaks English
    // and writes a new file.
    config.getConfig() = FileConfig();
    config.setFileName(file);
    if (!config.loadLanguage("English")) {
        return false;
    }
    tellFolderProblem();
    if (fault) {
        setSettingsAside(file, fault);
    }
    window->optionDialog(config, true);
    return usable();
}

// The checks run in order and the first failure names the fault as a language key; a failed init
// is reported as an unknown language only once the file reads whole and names a language.
const char* MainGame::settingsFault(bool initialised) {
    const FileConfig& settings = config.getConfig();
    if (!settings.readWhole()) {
        return langkey::settingsDamaged;
    }
    if (settings.get("lang").empty()) {
        return langkey::settingsNoLanguage;
    }
    if (!initialised) {
        return langkey::settingsUnknownLanguage;
    }
    if (settings.get("name").empty()) {
        return langkey::settingsNoName;
    }
    return nullptr;
}

// Kept beside the new settings, so nothing the user had is lost.
void MainGame::setSettingsAside(const std::string& file, const char* fault) {
    const std::string keptAs = file + ".bad";
    std::error_code error;
    // The error code keeps a failed rename from throwing; the message then gives the system's
    // reason instead of the new name.
    std::filesystem::rename(file, keptAs, error);
    const std::string reason = translate(fault);
    std::string text =
        error ? fillText(translate(langkey::settingsNotSetAside), file, reason, error.message())
              : fillText(translate(langkey::settingsSetAside), file, reason, keptAs);
    logEntryAs(LogFile::LOG_WARNING, "MainGame::init", __LINE__, text.c_str());
    window->messageBox(text, translate(langkey::settingsCaption), Desktop::Buttons::Ok,
                       Desktop::Icon::Warning);
}

bool MainGame::offlineHandRunning() const {
    // Only an offline hand still in play, with no result shown, needs the user's consent before it
    // is left.
    return engine && !isOnlineGame() && engine->isInitialized() && showResult == 0;
}

bool MainGame::leaveHand() {
    if (!offlineHandRunning()) {
        return true;
    }
    return window->messageBox(translate(langkey::leaveHand), translate(langkey::leaveHandCaption),
                              Desktop::Buttons::YesNo, Desktop::Icon::Question) == Desktop::Yes;
}

int MainGame::gameTarget() {
    return OptionDialog::gameTarget(config.getConfig());
}

bool MainGame::markGameWinner() {
    // Each team's total counts the current hand's score; 0 means no team has won yet, and the game
    // is then left unmarked.
    const int winner = engine::gameWinner(gameTarget(), team1Total + engine->getTeam1Score().total,
                                          team2Total + engine->getTeam2Score().total);
    if (winner != 0) {
        engine->markGameWon(winner);
    }
    return winner != 0;
}
