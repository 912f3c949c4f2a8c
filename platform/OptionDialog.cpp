/*
 * Keeps the Option dialog's state apart from its widgets. open fills the public fields from the
 * settings and a language list, the widgets edit those fields, and ok checks the name, writes
 * every field back and saves the file. A stored value out of range becomes -1 (no selection) on
 * open and a default on ok, so the file always receives a valid value. The static helpers read the
 * offline game's settings and look up languages by prefix.
 */
#include "platform/OptionDialog.h"

#include "platform/NameDialog.h"
#include "support/Config.h"
#include "support/LangKeys.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

std::vector<std::string> OptionDialog::listLanguages(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    // With the error_code overload a missing folder yields an empty list instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file(error)) {
            names.push_back(entry.path().filename().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

int OptionDialog::findLanguage(const std::vector<std::string>& languages,
                               const std::string& prefix) {
    const auto startsWith = [&prefix](const std::string& entry) {
        return entry.size() >= prefix.size() &&
               std::equal(prefix.begin(), prefix.end(), entry.begin(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) ==
                          std::tolower(static_cast<unsigned char>(b));
               });
    };
    const size_t count = languages.size();
    // k runs from 1 to count and i = k % count, so three entries are tried in the order 1, 2, 0.
    // An empty list skips the loop, so there is never a modulo by zero.
    for (size_t k = 1; k <= count; ++k) {
        const size_t i = k % count;
        if (startsWith(languages[i])) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void OptionDialog::open(const FileConfig& settings, std::vector<std::string> languageList) {
    languages = std::move(languageList);
    const std::string& lang = settings.get("lang");
    // When nothing is stored, the search goes straight to English.
    language = findLanguage(languages, lang.empty() ? "English" : lang);
    // A stored language that is not installed is never kept.
    if (language == -1) {
        language = findLanguage(languages, "English");
    }
    // The first entry is the last resort; language stays -1 only when the list is empty.
    if (language == -1 && !languages.empty()) {
        language = 0;
    }
    // A first run ignores the stored style and proposes firstRunStyle.
    const int cardsType = firstRun ? firstRunStyle : settings.getInt("CardsType");
    style = cardsType >= 0 && cardsType < styleCount ? cardsType : -1;
    const int decreasing = settings.getInt("OrdersCardsDecreasing");
    order = decreasing == 0 || decreasing == 1 ? decreasing : -1;
    level = settings.getInt("Level") == 1 ? 1 : 0;
    gameTo = gameTarget(settings);
    speed = fastSpeed(settings) ? 1 : 0;
    view = firstRun || settings.getInt("View") == 1 ? 1 : 0;
    speakPlays = settings.getInt("SpeakPlays") == 1;
    name = settings.get("name");
    if (name.empty()) {
        name = "user";
    }
}

DialogReply OptionDialog::ok(FileConfig& settings, const std::string& fileName) const {
    // The name is cut to maxNameLength bytes before it is checked, so an overlong name is
    // shortened and stored rather than refused. Passing false keeps the empty-name message as its
    // key.
    const std::string field = NameDialog::cut(name);
    std::string refused = NameDialog::refusal(field, false);
    if (!refused.empty()) {
        return DialogReply::stayWith(std::move(refused));
    }
    // Without a language to choose the stored one stays, or English.
    if (language >= 0 && language < static_cast<int>(languages.size())) {
        settings.set("lang", languages[language]);
    } else if (settings.get("lang").empty()) {
        settings.set("lang", "English");
    }
    // An unchecked style or order is stored as 0.
    settings.set("CardsType", std::to_string(style >= 0 ? style : 0));
    settings.set("OrdersCardsDecreasing", order == 1 ? "1" : "0");
    settings.set("Level", level == 1 ? "1" : "0");
    settings.set(gameToKey, std::to_string(gameTo));
    settings.set(speedKey, speed == 1 ? "1" : "0");
    settings.set("View", view == 1 ? "1" : "0");
    settings.set("SpeakPlays", speakPlays ? "1" : "0");
    settings.set("name", field);
    DialogReply reply = DialogReply::closeWith(Desktop::Ok);
    // A failed save still closes with Ok; only the reply's text reports it.
    if (!settings.save(fileName)) {
        reply.text = "Error writing file";
    }
    return reply;
}

int OptionDialog::gameTarget(const FileConfig& settings) {
    const int target = settings.getInt(gameToKey);
    return std::find(std::begin(gameToChoices), std::end(gameToChoices), target) !=
                   std::end(gameToChoices)
               ? target
               : 0;
}

bool OptionDialog::fastSpeed(const FileConfig& settings) {
    return settings.getInt(speedKey) == 1;
}

DialogReply OptionDialog::info(const char* key) const {
    // In first-run mode the reply's text is empty, so no notice is shown.
    if (firstRun) {
        return DialogReply::stayWith({});
    }
    DialogReply reply = DialogReply::stayWith(getLangFile().get(key));
    reply.caption = "Info";
    reply.icon = Desktop::Icon::Information;
    return reply;
}

DialogReply OptionDialog::styleOrOrderClicked() const {
    return info(langkey::infoChangeNewGame);
}

DialogReply OptionDialog::languageChanged() const {
    return info(langkey::infoChangeRestart);
}
