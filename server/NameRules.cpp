/*
 * Decides whether a name a client asks for may be used. judgeName runs cheap shape checks first
 * and answers Malformed on the first that fails. Only a well-shaped name is then compared against
 * the fixed reserved labels.
 */
#include "server/NameRules.h"

#include "proto/Catalogue.h"
#include "server/LogText.h"

#include <string_view>

namespace server {

namespace {

// The UTF-8 encoding of U+00A0, so a no-break space at either end counts as a blank just like an
// ASCII space.
constexpr std::string_view NO_BREAK_SPACE = "\xC2\xA0";

// Exact, case-sensitive byte comparison.
bool isReservedName(const std::string& name) {
    for (const char* reserved : {msg::COMPUTER_REQUEST, msg::RESERVED_PLAYER, msg::MAIN_GAME,
                                 msg::ENGINE_SENDER, msg::ONLINE_SENDER, SERVER_LABEL}) {
        if (name == reserved) {
            return true;
        }
    }
    return false;
}

// Calls front() and back(), so the name must not be empty; judgeName's empty check runs before
// this in the same condition.
bool hasBlankAtAnEnd(std::string_view name) {
    return name.front() == ' ' || name.back() == ' ' || name.starts_with(NO_BREAK_SPACE) ||
           name.ends_with(NO_BREAK_SPACE);
}

} // namespace

NameVerdict judgeName(const std::string& name) {
    // Order matters: the emptiness test must come before hasBlankAtAnEnd.
    if (name.empty() || name.size() > NAME_BYTES || name.starts_with(msg::COMPUTER_PREFIX) ||
        !isPrintableText(name) || name.find('=') != std::string::npos || hasBlankAtAnEnd(name)) {
        return NameVerdict::Malformed;
    }
    return isReservedName(name) ? NameVerdict::Reserved : NameVerdict::Acceptable;
}

} // namespace server
