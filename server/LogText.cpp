#include "server/LogText.h"

#include <cstdint>
#include <cstdio>

namespace server {

namespace {

// The length of the well-formed UTF-8 sequence starting at text[pos] and the
// code point it carries; 0 when the bytes there are not one.
std::size_t sequenceAt(std::string_view text, std::size_t pos, uint32_t& code) {
    auto byte = [&](std::size_t i) { return static_cast<uint8_t>(text[pos + i]); };
    uint8_t lead = byte(0);
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || pos + length > text.size()) {
        return 0;
    }
    code = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return 0;
        }
        code = (code << 6) | (byte(i) & 0x3F);
    }
    static constexpr uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return 0;
    }
    return length;
}

bool isControl(uint32_t code) {
    return code < 0x20 || (code >= 0x7F && code < 0xA0) || code == 0x2028 || code == 0x2029;
}

} // namespace

// Calls `take` with each code point of the text while it returns true; false
// when the text is not well-formed UTF-8 or `take` said stop.
template <class Take> bool eachCode(std::string_view text, Take take) {
    for (std::size_t pos = 0; pos < text.size();) {
        uint32_t code = 0;
        std::size_t length = sequenceAt(text, pos, code);
        if (length == 0 || !take(code)) {
            return false;
        }
        pos += length;
    }
    return true;
}

bool isValidUtf8(std::string_view text) {
    return eachCode(text, [](uint32_t) { return true; });
}

bool isPrintableText(std::string_view text) {
    return eachCode(text, [](uint32_t code) { return !isControl(code); });
}

std::string escapeForLog(std::string_view text, std::size_t limit) {
    std::string shown;
    std::size_t pos = 0;
    while (pos < text.size() && pos < limit) {
        uint32_t code = 0;
        std::size_t length = sequenceAt(text, pos, code);
        if (length != 0 && !isControl(code)) {
            if (code == '\\') {
                shown += '\\';
            }
            shown.append(text.substr(pos, length));
            pos += length;
            continue;
        }
        char escape[5];
        std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<uint8_t>(text[pos]));
        shown += escape;
        ++pos;
    }
    if (pos < text.size()) {
        shown += "...";
    }
    return shown;
}

} // namespace server
