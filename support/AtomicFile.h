#pragma once

#include <string>
#include <string_view>

// Replaces a file's content without ever leaving a half-written file under
// its name: the bytes go to a temporary file in the same folder, reach the
// disk, and the temporary file is then renamed over the old one. On failure
// the old file is untouched and no temporary file is left behind. The new
// file keeps the old one's mode; an old file that cannot be written (no write
// permission for anyone, or none for this process) fails and stays untouched.
bool writeFileAtomically(const std::string& fileName, std::string_view bytes);
