#pragma once

#include <charconv>
#include <string_view>
#include <system_error>

// Reads an option's or a setting's text as a number of type T: the whole text
// must be one number within [low, high]. An empty text, trailing characters,
// a sign where T has none and a NaN are refused, and out is left as it was.
template <class T> bool parseNumber(std::string_view text, T low, T high, T& out) {
    T value{};
    const char* end = text.data() + text.size();
    auto [stop, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || stop != end || !(value >= low && value <= high)) {
        return false;
    }
    out = value;
    return true;
}
