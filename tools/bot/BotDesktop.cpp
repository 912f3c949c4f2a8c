/*
 * Adapts the headless desktop to the bot by handing each question to a callback the Bot sets. When
 * no callback is set, it falls back to the headless answer, to index 0, or to a cancel. Time is
 * scaled by clockSpeed in both directions: tickCount multiplies real milliseconds, and
 * realMilliseconds divides game milliseconds.
 */
#include "tools/bot/BotDesktop.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace bot {

BotDesktop::BotDesktop(double clockSpeed) : clockSpeed(clockSpeed) {}

int BotDesktop::messageBox(const std::string& text, const std::string& caption, Buttons buttons,
                           Icon icon) {
    // The headless box runs first, and its scripted answer is kept for when no callback is set.
    const int scripted = HeadlessDesktop::messageBox(text, caption, buttons, icon);
    // The record of every box would only grow over a long run.
    shown.clear();
    if (!answerBox) {
        return scripted;
    }
    const int answer = answerBox(text, caption);
    // A box with only an Ok button is answered Ok whatever the callback returns, though the
    // callback still runs and may print or change the outcome.
    return buttons == Buttons::Ok ? Ok : answer;
}

int BotDesktop::selectDialog(const std::vector<std::string>& lines) {
    const int index = chooseCombination ? chooseCombination() : 0;
    return index >= 0 && static_cast<std::size_t>(index) < lines.size() ? index : 0;
}

Desktop::UsersChoice BotDesktop::selectUsersDialog(const std::list<std::string>& users,
                                                   const std::string& seat, std::string& chosen) {
    (void)seat;
    const std::string name = chooseUser ? chooseUser(users) : std::string();
    if (name == "PlayerIA") {
        return UsersChoice::ComputerPlayer;
    }
    if (name.empty() || std::find(users.begin(), users.end(), name) == users.end()) {
        return UsersChoice::Cancelled;
    }
    chosen = name;
    return UsersChoice::User;
}

int BotDesktop::invitationBox(const std::string& text, const std::string& caption,
                              const std::function<bool()>& withdrawn) {
    if (!answerInvitation) {
        return HeadlessDesktop::invitationBox(text, caption, withdrawn);
    }
    // An invitation already withdrawn is cancelled without asking.
    return withdrawn() ? Cancel : answerInvitation(withdrawn);
}

// At speed 10, 1000 real milliseconds since the clock's epoch become a tick count of 10000.
uint32_t BotDesktop::tickCount() {
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    const double real = std::chrono::duration<double, std::milli>(since).count();
    // The 32-bit millisecond clock wraps, as the real one does.
    return static_cast<uint32_t>(static_cast<uint64_t>(real * clockSpeed));
}

void BotDesktop::pause(unsigned milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(realMilliseconds(milliseconds)));
}

unsigned BotDesktop::realMilliseconds(unsigned gameMilliseconds) const {
    // At speed 1000, 20 game milliseconds give 0.02, which truncates to 0 and is raised to 1.
    return std::max(1u, static_cast<unsigned>(gameMilliseconds / clockSpeed));
}

} // namespace bot
