#include "engine/PlayerUser.h"

#include "msg/Block.h"
#include "msg/Bus.h"
#include "msg/Catalogue.h"
#include "msg/Layouts.h"
#include "support/LogFile.h"

#include <cstring>

namespace engine {

namespace {

// Reads a handed-over object. The user's mailbox can also be reached from a
// game server's connection: a block of any other size is refused rather than
// read past its end.
template <class T> bool readHandedOver(const msg::Message& message, T& out) {
    if (!message.data || message.size != sizeof(T)) {
        return false;
    }
    std::memcpy(&out, message.data, sizeof(T));
    return true;
}

} // namespace

PlayerUser::~PlayerUser() {
    delete pendingCombinations;
}

bool PlayerUser::init(int newId, const std::string& newName) {
    Player::init(newId, newName);
    if (!msg::Obj::init(newName)) {
        LOG_ERROR("Obj::init failed");
        return false;
    }
    return true;
}

ChooseResult PlayerUser::chooseCard(float elapsed, const CardVector& table) {
    if (elapsed == -1.0f) {
        msg::send(Player::name, msg::MAIN_GAME, msg::START_TURN, nullptr, 0, true);
        return ChooseResult::nothingYet();
    }
    std::unique_ptr<msg::Message> message = getMessage();
    if (!message || !message->valid) {
        return ChooseResult::nothingYet();
    }
    if (message->name == msg::CARD_CHOICED) {
        return playClickedCard(*message, table);
    }
    if (message->name == msg::SELECTED_COMBINATION) {
        return playSelectedCombination(*message);
    }
    return ChooseResult::nothingYet();
}

ChooseResult PlayerUser::playClickedCard(const msg::Message& message, const CardVector& table) {
    int index = -1;
    if (pendingCombinations || !readHandedOver(message, index) || index < 0 ||
        index >= static_cast<int>(hand.size())) {
        return ChooseResult::nothingYet();
    }
    const Card card = hand[index];
    hand.erase(hand.begin() + index);

    auto* combinations = new CombinationList();
    const int count = findCombinations(card, table, *combinations);
    if (count <= 1) {
        chosenCombination = count == 1 ? combinations->front() : CardVector();
        delete combinations;
        return played(card);
    }
    if (!msg::send(Player::name, msg::MAIN_GAME, msg::SELECT_COMBINATION,
                   msg::Block::handOver(CombinationChoice{combinations, card, 0}))) {
        // Nobody to ask: the first combination is as legal as any other.
        chosenCombination = combinations->front();
        delete combinations;
        return played(card);
    }
    pendingCombinations = combinations;
    pendingCard = card;
    return ChooseResult::nothingYet();
}

ChooseResult PlayerUser::playSelectedCombination(const msg::Message& message) {
    CombinationChoice choice;
    if (!pendingCombinations || !readHandedOver(message, choice) ||
        choice.combinations != pendingCombinations || choice.index < 0 ||
        choice.index >= static_cast<int>(pendingCombinations->size())) {
        return ChooseResult::nothingYet();
    }
    chosenCombination = (*pendingCombinations)[choice.index];
    delete pendingCombinations;
    pendingCombinations = nullptr;
    return played(pendingCard);
}

ChooseResult PlayerUser::played(const Card& card) {
    announce(card);
    return ChooseResult::played(card);
}

void PlayerUser::announce(const Card& card) {
    // Online the mailbox is the user's name with "_" added, and the name
    // without it is the remote engine that forwards the move; offline nobody
    // has that name and the block is freed.
    const std::string& own = Player::name;
    const std::string relay = own.empty() ? own : own.substr(0, own.size() - 1);
    msg::Block move =
        chosenCombination.empty() ? msg::encodeCard(card) : msg::encodeMove(chosenCombination);
    msg::send(relay, relay, msg::CARD_CHOICED, std::move(move));
}

} // namespace engine
