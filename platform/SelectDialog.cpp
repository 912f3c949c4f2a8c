/*
 * Builds the Select dialog's list lines and decides what its OK button does.
 */
#include "platform/SelectDialog.h"

#include "support/Config.h"
#include "support/LangKeys.h"

std::string SelectDialog::combinationLine(int i, const engine::CardVector& combination) {
    std::string line = std::to_string(i + 1) + ")   ";
    for (size_t k = 1; k < combination.size(); ++k) {
        if (k > 1) {
            line += " + ";
        }
        line += std::to_string(combination[k].value + 1);
    }
    return line + ";";
}

DialogReply SelectDialog::ok(int selected) {
    if (selected < 0) {
        return DialogReply::stayWith(getLangFile().get(langkey::selectItemFirst));
    }
    return DialogReply::closeWith(selected);
}
