#pragma once

#include "platform/DialogReply.h"

#include <string>

// The Name dialog's behaviour apart from its widgets: the user replaces a
// name already in use by another one. It closes only with a name that is not
// empty and that the settings file can hold.
class NameDialog {
public:
    static constexpr int nameId = 1009;
    // Longest name the edit field gives, in bytes of UTF-8 as the settings file stores it.
    static constexpr size_t maxNameLength = 299;

    // The name cut to maxNameLength bytes, only between characters.
    static std::string cut(const std::string& name);

    // OK with the field's text: on success the name is replaced.
    static DialogReply ok(const std::string& field, std::string& name);
    // The message refusing a name, or empty when the name is acceptable.
    static std::string refusal(const std::string& name, bool translated);
};
