#pragma once

#include <string>

// pattern with %1, %2 and %3 replaced by the arguments; any other '%' stays.
// Language texts mark where names and numbers go this way.
std::string fillText(const std::string& pattern, const std::string& first = {},
                     const std::string& second = {}, const std::string& third = {});
