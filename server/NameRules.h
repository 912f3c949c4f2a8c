#pragma once

#include <cstddef>
#include <string>

namespace server {

// What the server answers a name with: "OK" (Acceptable), "NAME_EXIST"
// (Reserved: a name the program uses on its bus or asks the server for, or
// the server's own sender label) or "ERROR" (Malformed: empty, over
// NAME_BYTES bytes, not well-formed UTF-8, a control character, a "=" that
// would break the lobby list, a blank at either end, or the computer seats'
// prefix). Whether another user has it is the lobby's business.
enum class NameVerdict { Acceptable, Reserved, Malformed };

inline constexpr std::size_t NAME_BYTES = 63;
// The sender label of what the server itself says.
inline constexpr char SERVER_LABEL[] = "BrivolaServer";

NameVerdict judgeName(const std::string& name);

} // namespace server
