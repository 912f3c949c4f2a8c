#pragma once

#include "engine/Types.h"
#include "platform/DialogReply.h"

#include <string>
#include <vector>

// The Select dialog's behaviour apart from its widgets: the user picks which
// table cards a played card takes, one line per allowed combination, and
// cannot leave without a choice (there is no Cancel).
class SelectDialog {
public:
    static constexpr int listId = 1008;

    // "<i + 1>)   <face> + <face>;": the face values of the table cards of
    // the combination, which holds the played card first.
    static std::string combinationLine(int i, const engine::CardVector& combination);
    // OK with the selected line (-1 for none): closes with its index, or asks
    // for a selection and stays open.
    static DialogReply ok(int selected);
};
