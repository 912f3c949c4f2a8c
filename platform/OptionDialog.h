#pragma once

#include "platform/DialogReply.h"
#include "support/FileConfig.h"

#include <string>
#include <vector>

// The Option dialog's behaviour apart from its widgets: the language, the deck
// style, the order of the cards in hand, the level of the computer players,
// the points that end a game, the speed, the table's view, whether plays are
// spoken aloud and the user's name, filled from the settings when it opens
// and stored and saved on OK. The language is always one of the list (English
// when the stored one is not there). On a first start it proposes
// "Napoletane" and the Modern view, and keeps quiet about when changes take
// effect.
class OptionDialog {
public:
    // Control ids: style n is button firstStyleId + n.
    static constexpr int languageId = 1013;
    static constexpr int firstStyleId = 1000;
    static constexpr int styleCount = 6;
    static constexpr int increasingId = 1006;
    static constexpr int decreasingId = 1007;
    static constexpr int nameId = 1009;
    static constexpr int normalLevelId = 1014;
    static constexpr int expertLevelId = 1015;
    static constexpr int firstGameToId = 1016;
    static constexpr int normalSpeedId = 1020;
    static constexpr int fastSpeedId = 1021;
    static constexpr int classicViewId = 1022;
    static constexpr int modernViewId = 1023;
    // The style a first start proposes.
    static constexpr int firstRunStyle = 4;
    // Settings of the offline game: the points that end a game ("0" or
    // missing: no end, as before there was a choice) and the speed ("1"
    // fast, else normal).
    static constexpr const char* gameToKey = "GameTo";
    static constexpr const char* speedKey = "Speed";
    // The choices of "Game to": no end, then the targets.
    static constexpr int gameToChoices[] = {0, 11, 16, 21};
    // The target the settings name, 0 for none (also for any other value).
    static int gameTarget(const FileConfig& settings);
    static bool fastSpeed(const FileConfig& settings);

    explicit OptionDialog(bool firstRun) : firstRun(firstRun) {}

    // The plain files of folder, sorted: the language list.
    static std::vector<std::string> listLanguages(const std::string& folder);
    // The first entry starting with prefix (case ignored), searched from the
    // second entry round to the first; -1 when none.
    static int findLanguage(const std::vector<std::string>& languages, const std::string& prefix);

    // Fills the controls from the settings and the language list.
    void open(const FileConfig& settings, std::vector<std::string> languageList);
    // Stores the controls in the settings and saves them to fileName; stays
    // open on a name that is empty or that the file cannot hold.
    DialogReply ok(FileConfig& settings, const std::string& fileName) const;
    // The notice of a click on a style or order button, or of a change of the
    // language; in the first-run mode none (an empty text).
    DialogReply styleOrOrderClicked() const;
    DialogReply languageChanged() const;

    bool firstRun;
    std::vector<std::string> languages;
    // The selected language entry, -1 for none.
    int language = -1;
    // The checked style, -1 for none.
    int style = -1;
    // The checked order: 0 increasing, 1 decreasing, -1 none.
    int order = -1;
    // The level of the computer players: 0 Normal (the exact player), 1
    // Expert. Settings without the key, or with another value, give Normal.
    int level = 0;
    // The target of a game, one of gameToChoices.
    int gameTo = 0;
    // 0 Normal, 1 Fast.
    int speed = 0;
    // The table's view: 0 Classic, 1 Modern. Settings without the key, or
    // with another value, give Classic; a first start proposes Modern.
    int view = 0;
    // Whether the game says its announcements aloud (off unless the
    // settings hold "1").
    bool speakPlays = false;
    std::string name;

private:
    DialogReply info(const char* key) const;
};
