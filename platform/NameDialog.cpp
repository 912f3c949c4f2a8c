#include "platform/NameDialog.h"

#include "support/Config.h"
#include "support/LangKeys.h"

namespace {

// A refusal must never read as consent: a text the language table lacks is
// shown in English.
std::string translatedOrEnglish(const char* key) {
    const std::string& text = getLangFile().get(key);
    return text.empty() ? key : text;
}

} // namespace

std::string NameDialog::refusal(const std::string& name, bool translated) {
    if (name.empty()) {
        return translated ? translatedOrEnglish(langkey::insertName) : langkey::insertName;
    }
    if (!FileConfig::canHold(name)) {
        return translatedOrEnglish(langkey::nameNotStorable);
    }
    return {};
}

DialogReply NameDialog::ok(const std::string& field, std::string& name) {
    const std::string text = field.substr(0, maxNameLength);
    std::string refused = refusal(text, true);
    if (!refused.empty()) {
        return DialogReply::stayWith(std::move(refused));
    }
    name = text;
    return DialogReply::closeWith(0);
}
