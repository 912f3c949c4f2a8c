#include "support/TextFill.h"

#include <array>

// Scans left to right. %1 to %3 become their argument and both characters are consumed, so "%%1"
// keeps one '%' before the first argument. Inserted text is never rescanned, and a trailing '%'
// stays.
std::string fillText(const std::string& pattern, const std::string& first,
                     const std::string& second, const std::string& third) {
    const std::array<const std::string*, 3> arguments = {&first, &second, &third};
    std::string text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        if (pattern[i] == '%' && next >= '1' && next <= '3') {
            text += *arguments[static_cast<std::size_t>(next - '1')];
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}
