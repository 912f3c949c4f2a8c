// The Modern view of the controller: the choice of view, the answers of the end-of-hand
// buttons and the last play shown enlarged.
#include "app/MainGame.h"

#include "platform/SelectDialog.h"
#include "support/LangKeys.h"

// Any value of the "View" setting other than 1 gives the classic view.
bool MainGame::modernView() {
    return config.getConfig().getInt("View") == 1;
}

// 0 means no button was hit; clicks are read as answers only while askToContinue has set
// continueAsked.
int MainGame::questionAnswerAt(int x, int y) const {
    return grafics && continueAsked ? grafics->questionButtonAt(x, y) : 0;
}

bool MainGame::recallAt(int x, int y) {
    return grafics && modernView() && grafics->lastPlaysAt(x, y);
}

// Returns true only when the shown state changed, so callers know a repaint happened; recall is
// forced off outside the Modern view or when no play has been recorded.
bool MainGame::showRecall(bool on) {
    on = on && modernView() && plays.newest() != nullptr;
    if (on == recallShown) {
        return false;
    }
    recallShown = on;
    repaintWindow();
    return true;
}

int MainGame::askToContinue() {
    const std::string question = translate(langkey::continueThisGame);
    if (!modernView()) {
        return window->messageBox(question, "Continue?", Desktop::Buttons::YesNo,
                                  Desktop::Icon::Question);
    }
    // continueAsked is set before the repaint so the buttons are drawn, and recall is dropped so
    // the enlarged play cannot cover them; both are back to false once the answer comes.
    continueAsked = true;
    recallShown = false;
    repaintWindow();
    const int answer = window->tableQuestion(question, "Continue?");
    continueAsked = false;
    repaintWindow();
    return answer;
}

std::string MainGame::combinationLine(int i, const engine::CardVector& combination) {
    if (!modernView()) {
        return SelectDialog::combinationLine(i, combination);
    }
    const TableDescription words = description();
    std::string line = std::to_string(i + 1) + ")   ";
    // Index 0 is the played card, so only the taken cards are listed; for i = 0 and {c, a, b} the
    // line is "1)   a + b".
    for (size_t k = 1; k < combination.size(); ++k) {
        line += (k > 1 ? " + " : "") + words.card(combination[k]);
    }
    return line;
}

bool MainGame::outlineCombination(int line) {
    if (!modernView() || offered == nullptr) {
        return false;
    }
    outlined.clear();
    if (line >= 0 && line < static_cast<int>(offered->size())) {
        const engine::CardVector& combination = (*offered)[line];
        // Only the taken cards are outlined; an empty combination, or a line out of range, leaves
        // outlined empty and clears the highlight.
        outlined.assign(combination.begin() + (combination.empty() ? 0 : 1), combination.end());
    }
    repaintWindow();
    return true;
}
