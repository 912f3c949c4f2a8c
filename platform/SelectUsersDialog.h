#pragma once

#include "platform/DialogReply.h"

#include <list>
#include <string>
#include <vector>

// The Select Users dialog's behaviour apart from its widgets: the user fills
// an empty seat of the online table with one of the server's free users or
// with a computer player, or gives up. The list shows the names sorted
// alphabetically without regard to case and is enabled only while "Player
// OnLine" is checked (as it is when the dialog opens, with nothing selected).
// Below the list a field takes any user's name: the server's list shows only
// some of its users, and the server answers a name it does not know.
class SelectUsersDialog {
public:
    static constexpr int dialogId = 133;
    static constexpr int listId = 1008;
    static constexpr int playerIAId = 1011;
    static constexpr int playerOnLineId = 1012;

    // The list box's order.
    static std::vector<std::string> sortedNames(const std::list<std::string>& users);
    // OK with the radio button checked, the selected line of `names` (-1 for
    // none) and the typed name: closes with the choice (the name in
    // `chosen`: the typed one without blanks at its ends when there is one,
    // else the selected one), or asks for a selection and stays open.
    static DialogReply ok(bool computerChecked, int selected, const std::vector<std::string>& names,
                          const std::string& typed, std::string& chosen);
};
