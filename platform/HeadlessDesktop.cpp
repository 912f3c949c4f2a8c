/*
 * Answers each dialog from the scripted queues declared in the header and records what was shown,
 * so a run depends only on the script. Every message box is appended to shown and passed to onShow
 * before it is answered. The Option, Select Users and Name dialogs run the acceptance code of
 * OptionDialog, SelectUsersDialog and NameDialog and report any refusal through messageBox, so
 * refusals are recorded too. Queues are consumed from the front, and an empty queue falls back to
 * a fixed default.
 */
#include "platform/HeadlessDesktop.h"

#include "platform/NameDialog.h"
#include "platform/SelectUsersDialog.h"
#include "support/Config.h"

// Records the cards type for tests to check, and fails only when the script clears
// tableInitSucceeds.
bool HeadlessDesktop::Table::init(int cardsType) {
    desktop.tableCardsType = cardsType;
    return desktop.tableInitSucceeds;
}

int HeadlessDesktop::messageBox(const std::string& text, const std::string& caption,
                                Buttons buttons, Icon icon) {
    // The pending description goes into this record and is then cleared, so describeNextBox
    // affects only one box.
    shown.push_back({text, caption, buttons, icon, nextDescription});
    nextDescription.clear();
    if (onShow) {
        onShow(shown.back());
    }
    // Ok boxes take nothing from answers, so notices shown between questions do not shift the
    // scripted Yes/No answers.
    if (buttons == Buttons::Ok) {
        return Ok;
    }
    if (answers.empty()) {
        return Yes;
    }
    const int answer = answers.front();
    answers.pop_front();
    return answer;
}

int HeadlessDesktop::optionDialog(Config& config, bool firstRun) {
    ++optionDialogs;
    OptionDialog dialog(firstRun);
    dialog.open(config.getConfig(), OptionDialog::listLanguages(Config::langFolder));
    if (optionScript) {
        optionScript(dialog);
    }
    // Checked after optionScript has run, so the script still sees and edits the filled dialog,
    // but nothing is stored or saved.
    if (cancelOption) {
        return Cancel;
    }
    DialogReply reply = dialog.ok(config.getConfig(), config.getFileName());
    if (!reply.text.empty()) {
        messageBox(reply.text, reply.caption, Buttons::Ok, reply.icon);
    }
    // A refused OK, such as an empty name, has already been recorded as a box; the dialog then
    // counts as cancelled instead of staying open.
    return reply.close ? reply.result : Cancel;
}

int HeadlessDesktop::selectDialog(const std::vector<std::string>& lines) {
    selectLists.push_back(lines);
    // With no scripted selection the first line, index 0, is chosen; the list is recorded either
    // way.
    int choice = 0;
    if (!selections.empty()) {
        choice = selections.front();
        selections.pop_front();
    }
    return choice;
}

Desktop::UsersChoice HeadlessDesktop::selectUsersDialog(const std::list<std::string>& users,
                                                        const std::string& seat,
                                                        std::string& chosen) {
    const std::vector<std::string> lines = SelectUsersDialog::sortedNames(users);
    usersLists.push_back(lines);
    usersSeats.push_back(seat);
    UsersAnswer answer;
    if (!usersAnswers.empty()) {
        answer = usersAnswers.front();
        usersAnswers.pop_front();
    }
    // Cancelled is also the default for an empty queue, so running out of answers returns without
    // calling SelectUsersDialog::ok and leaves chosen unchanged.
    if (answer.choice == UsersChoice::Cancelled) {
        return answer.choice;
    }
    DialogReply reply = SelectUsersDialog::ok(answer.choice == UsersChoice::ComputerPlayer,
                                              answer.line, lines, answer.typed, chosen);
    if (!reply.text.empty()) {
        messageBox(reply.text, reply.caption, Buttons::Ok, reply.icon);
    }
    return reply.close ? static_cast<UsersChoice>(reply.result) : UsersChoice::Cancelled;
}

int HeadlessDesktop::nameDialog(std::string& name) {
    ++nameDialogs;
    if (cancelName) {
        return Cancel;
    }
    // Each refused entry is recorded as a box and the next one is tried; once names is empty,
    // every try uses "player".
    while (true) {
        std::string entry = "player";
        if (!names.empty()) {
            entry = names.front();
            names.pop_front();
        }
        DialogReply reply = NameDialog::ok(entry, name);
        if (!reply.text.empty()) {
            messageBox(reply.text, reply.caption, Buttons::Ok, reply.icon);
        }
        if (reply.close) {
            return Ok;
        }
    }
}

int HeadlessDesktop::aboutDialog() {
    ++aboutDialogs;
    return Ok;
}

std::unique_ptr<TableView> HeadlessDesktop::createTable() {
    return std::make_unique<Table>(*this);
}

bool HeadlessDesktop::translateWindow(const LangInWindows& translator) {
    // Fails when the script says so, or when the translator holds no language file.
    return translateSucceeds && translator.getLangFile() != nullptr;
}

bool HeadlessDesktop::openDocument(const std::string& path) {
    documents.push_back(path);
    return openSucceeds;
}
