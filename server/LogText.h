#pragma once

#include <string>
#include <string_view>

namespace server {

// True when `text` is well-formed UTF-8: no stray continuation byte, no
// sequence cut short, no overlong form, no surrogate, nothing above U+10FFFF.
bool isValidUtf8(std::string_view text);
// Well-formed UTF-8 without a control character (C0, DEL, C1, or the line
// and paragraph separators).
bool isPrintableText(std::string_view text);

// What a client sent, fit for one log line: printable characters (and
// well-formed UTF-8 beyond ASCII, apart from its control characters) pass,
// a backslash is doubled, every other byte becomes \xNN; so no line break or
// control character reaches the log. At most `limit` bytes of the text are
// shown, then "...".
std::string escapeForLog(std::string_view text, std::size_t limit = 64);

} // namespace server
