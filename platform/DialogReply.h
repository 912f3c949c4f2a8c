#pragma once

#include "platform/Desktop.h"

#include <string>

// What a dialog does after a button: close with a result or stay open, and
// the message box to show first when text is not empty (owned by the dialog).
struct DialogReply {
    bool close = true;
    int result = Desktop::Ok;
    std::string text;
    std::string caption;
    Desktop::Icon icon = Desktop::Icon::None;

    static DialogReply closeWith(int result) { return {true, result, {}, {}, Desktop::Icon::None}; }
    static DialogReply stayWith(std::string text) {
        return {false, Desktop::Ok, std::move(text), {}, Desktop::Icon::None};
    }
};
