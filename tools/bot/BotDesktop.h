#pragma once

#include "platform/HeadlessDesktop.h"

#include <functional>
#include <list>
#include <string>

namespace bot {

// The bot's desktop: the headless one, with a clock that runs a chosen
// number of times as fast as real time, pauses that really wait, and the
// questions answered by the bot itself (message boxes, the Select dialog of
// combinations, the Select Users dialog).
class BotDesktop : public HeadlessDesktop {
public:
    explicit BotDesktop(double clockSpeed);

    int messageBox(const std::string& text, const std::string& caption, Buttons buttons,
                   Icon icon) override;
    int selectDialog(const std::vector<std::string>& lines) override;
    UsersChoice selectUsersDialog(const std::list<std::string>& users, const std::string& seat,
                                  std::string& chosen) override;
    int invitationBox(const std::string& text, const std::string& caption,
                      const std::function<bool()>& withdrawn) override;
    uint32_t tickCount() override;
    void pause(unsigned milliseconds) override;

    // Real milliseconds for the given game milliseconds (at least 1).
    unsigned realMilliseconds(unsigned gameMilliseconds) const;

    // The answer to a message box (Ok, Yes or No).
    std::function<int(const std::string& text, const std::string& caption)> answerBox;
    // The index of the combination to play among those offered.
    std::function<int()> chooseCombination;
    // The answer to an invitation: Yes, No, or Cancel once `withdrawn` says
    // it has ended.
    std::function<int(const std::function<bool()>& withdrawn)> answerInvitation;
    // The name to invite: "PlayerIA", a user, or empty to cancel.
    std::function<std::string(const std::list<std::string>& users)> chooseUser;

private:
    double clockSpeed;
};

} // namespace bot
