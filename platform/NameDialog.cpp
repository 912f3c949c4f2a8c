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

std::string NameDialog::cut(const std::string& name) {
    if (name.size() <= maxNameLength) {
        return name;
    }
    // The first byte left out must begin a character, not continue one.
    size_t end = maxNameLength;
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xc0) == 0x80) {
        --end;
    }
    return name.substr(0, end);
}

DialogReply NameDialog::ok(const std::string& field, std::string& name) {
    const std::string text = cut(field);
    std::string refused = refusal(text, true);
    if (!refused.empty()) {
        return DialogReply::stayWith(std::move(refused));
    }
    name = text;
    return DialogReply::closeWith(0);
}
