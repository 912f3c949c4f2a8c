/*
 * Orders the Select Users dialog's names and turns its OK press into a reply, reporting the chosen
 * name through an out parameter.
 */
#include "platform/SelectUsersDialog.h"

#include "support/Config.h"
#include "support/LangKeys.h"

#include <algorithm>
#include <cctype>

namespace {

bool lessIgnoringCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(
        a.begin(), a.end(), b.begin(), b.end(),
        [](unsigned char x, unsigned char y) { return std::tolower(x) < std::tolower(y); });
}

} // namespace

std::vector<std::string> SelectUsersDialog::sortedNames(const std::list<std::string>& users) {
    std::vector<std::string> names(users.begin(), users.end());
    // Stable, so names that differ only in case keep their list order.
    std::stable_sort(names.begin(), names.end(), lessIgnoringCase);
    return names;
}

DialogReply SelectUsersDialog::ok(bool computerChecked, int selected,
                                  const std::vector<std::string>& names, const std::string& typed,
                                  std::string& chosen) {
    // A checked computer player wins over any typed or selected name, and `chosen` stays
    // untouched.
    if (computerChecked) {
        return DialogReply::closeWith(static_cast<int>(Desktop::UsersChoice::ComputerPlayer));
    }
    // A typed name outranks the list selection; a field of only blanks and tabs counts as empty.
    const std::size_t first = typed.find_first_not_of(" \t");
    if (first != std::string::npos) {
        // Example: "  Ann \t" becomes "Ann".
        chosen = typed.substr(first, typed.find_last_not_of(" \t") - first + 1);
        return DialogReply::closeWith(static_cast<int>(Desktop::UsersChoice::User));
    }
    // An index outside `names` is treated like no selection.
    if (selected < 0 || selected >= static_cast<int>(names.size())) {
        return DialogReply::stayWith(getLangFile().get(langkey::selectItemFirst));
    }
    chosen = names[static_cast<size_t>(selected)];
    return DialogReply::closeWith(static_cast<int>(Desktop::UsersChoice::User));
}
