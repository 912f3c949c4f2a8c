// The online engine in the lobby: the server's list of users, invitations and
// their answers, notices passed on to the controller, and the seating of the
// players an accepted invitation names.
#include "net/OnLine.h"

#include "msg/Bus.h"
#include "proto/Catalogue.h"
#include "proto/Layouts.h"
#include "support/Config.h"
#include "support/LangKeys.h"
#include "support/LogFile.h"

#include <algorithm>

namespace engine {

namespace {

std::string tr(const std::string& key) {
    return getLangFile().get(key);
}

void tellController(const std::string& from, const std::string& name,
                    msg::Block block = msg::Block()) {
    msg::send(from, msg::MAIN_GAME, name, std::move(block));
}

// The text of a block that holds its terminating zero; a block without one
// is not a text.
std::optional<std::string> textOf(const msg::Message& message) {
    if (!message.data || message.size == 0) {
        return std::nullopt;
    }
    const char* chars = static_cast<const char*>(message.data);
    const char* end = std::find(chars, chars + message.size, '\0');
    if (end == chars + message.size) {
        return std::nullopt;
    }
    return std::string(chars, end);
}

void dropMalformed(const msg::Message& message) {
    LOG_WARNING("dropped \"" + message.name + "\" from \"" + message.from +
                "\": its data does not fit the message (" + std::to_string(message.size) +
                " bytes)");
}

bool isOtherSeat(int seat) {
    return seat >= 1 && seat < SeatCount;
}

} // namespace

int OnLine::handleLobbyMessage(const msg::Message& message) {
    const std::string& name = message.name;
    if (name == msg::UPDATE_LIST) {
        std::optional<std::string> text = textOf(message);
        if (!text) {
            dropMalformed(message);
            return 0;
        }
        parseUserList(*text);
        return 1;
    }
    if (name == msg::ASK_USER) {
        takeInvitation(message);
        return 1;
    }
    if (name == msg::ASKING) {
        std::optional<int32_t> value = msg::decodeInt(message.data, message.size);
        if (!value) {
            dropMalformed(message);
            return 0;
        }
        tellController(msg::ONLINE_SENDER, msg::ASKING, msg::encodeInt(*value));
        return 0;
    }
    if (name == msg::ASKING_WAIT || name == msg::ASKING_EXP || name == msg::INVITATION_ENDED) {
        tellController(message.from, name);
        return 0;
    }
    if (name == msg::USER_HAVE_ACCEPTED) {
        std::optional<msg::Invitation> record = msg::Invitation::decode(message.data, message.size);
        if (!record) {
            dropMalformed(message);
            return 0;
        }
        seatPlayers(*record);
        return 1;
    }
    if (name == msg::USER_HAVE_REJECTED) {
        takeRejection(message);
        return 0;
    }
    if (name == msg::USER_HAVE_EXITED) {
        endTable(message.from);
        return 1;
    }
    if (name == msg::ERROR || name == msg::WARNING || name == msg::INFO) {
        relayText(message);
    }
    return 0;
}

// One user per line, name "=" value; a line without "=" is its own value,
// and a last line without its line feed is not read.
void OnLine::parseUserList(const std::string& text) {
    userListText = text;
    freeUsers.clear();
    size_t start = 0;
    for (size_t end = text.find('\n'); end != std::string::npos;
         start = end + 1, end = text.find('\n', start)) {
        const std::string line = text.substr(start, end - start);
        const size_t equals = line.find('=');
        const std::string user = line.substr(0, equals);
        const std::string value = equals == std::string::npos ? line : line.substr(equals + 1);
        if (value != "1") {
            freeUsers.push_back(user);
        }
    }
}

void OnLine::relayText(const msg::Message& message) {
    std::optional<std::string> text = textOf(message);
    if (!text) {
        dropMalformed(message);
        return;
    }
    tellController(message.from, message.name,
                   msg::encodeText(tr("error returned from server: ") + *text));
}

// The controller reads the offered seat to name the partner: a seat that is
// not one of the other three is not passed on.
void OnLine::takeInvitation(const msg::Message& message) {
    std::optional<msg::Invitation> record = msg::Invitation::decode(message.data, message.size);
    if (!record || !isOtherSeat(record->targetSeat)) {
        dropMalformed(message);
        return;
    }
    tellController(message.from, msg::ASK_USER,
                   msg::Block::copyOf(message.data, msg::Invitation::RECORD_BYTES));
}

void OnLine::takeRejection(const msg::Message& message) {
    if (message.size != 0 && !msg::Invitation::decode(message.data, message.size)) {
        dropMalformed(message);
        return;
    }
    if (message.size != 0) {
        tellController(
            msg::ONLINE_SENDER, msg::INFO,
            msg::encodeText(tr("The user ") + message.from + tr(" has refused the invitation")));
    }
    tellController(msg::ONLINE_SENDER, msg::USER_HAVE_REJECTED);
}

// The record numbers the seats from the inviter; the local user sits at its
// own entry k, so local seat i is entry (k + i) mod 4. The owner runs the
// computer seats itself; every other seat is a proxy of a remote program.
void OnLine::seatPlayers(const msg::Invitation& record) {
    if (!fitsTheTable(record)) {
        LOG_WARNING("\"" + std::string(msg::USER_HAVE_ACCEPTED) +
                    "\" describes a table that cannot be played here");
        tellUser(msg::WARNING, langkey::tableNotValid);
        return;
    }
    const auto& names = record.seatNames;
    const bool wasComplete = isInitialized();
    const int k = recordIndex(record);
    const bool ownerHere = names[0] == userName();
    for (int seat = 1; seat < SeatCount; ++seat) {
        const std::string& name = names[(k + seat) % SeatCount];
        if (players[seat] || name.empty()) {
            continue;
        }
        const bool computer = name.starts_with(msg::COMPUTER_PREFIX) && ownerHere;
        setPlayer(seat, !computer, name);
    }
    tellController(msg::ONLINE_SENDER, msg::USER_HAVE_ACCEPTED);
    // Only the record that completes the table starts the game: a later one
    // must not deal again in the middle of a hand.
    if (!wasComplete && isInitialized()) {
        invitation = record;
        beginAgreement();
        tellController(msg::ONLINE_SENDER, msg::START_GAME_ONLINE);
    }
}

void OnLine::tellUser(const char* notice, const char* key) {
    tellController(msg::ONLINE_SENDER, notice, msg::encodeText(tr(key)));
}

int OnLine::recordIndex(const msg::Invitation& record) {
    const auto& names = record.seatNames;
    return static_cast<int>(std::find(names.begin(), names.end(), userName()) - names.begin());
}

// A record this program can seat: the offered seat is one of the other
// three, the owner's seat is taken, the user sits there once, nobody sits
// twice, no name is one of this program's own objects on the bus, and every
// seat already filled keeps its player.
bool OnLine::fitsTheTable(const msg::Invitation& record) {
    const auto& names = record.seatNames;
    if (!isOtherSeat(record.targetSeat) || names[0].empty() ||
        std::count(names.begin(), names.end(), userName()) != 1) {
        return false;
    }
    const int k = recordIndex(record);
    for (int seat = 0; seat < SeatCount; ++seat) {
        const std::string& name = names[(k + seat) % SeatCount];
        if (!name.empty() &&
            (std::count(names.begin(), names.end(), name) != 1 || isLocalObjectName(name))) {
            return false;
        }
        if (seat != 0 && players[seat] && players[seat]->name != name) {
            return false;
        }
    }
    return true;
}

// The names under which this program registers objects of its own; a seat
// of that name would take their mail.
bool OnLine::isLocalObjectName(const std::string& name) {
    for (const char* own : {msg::MAIN_GAME, msg::ENGINE_SENDER, msg::ONLINE_SENDER}) {
        if (name == own) {
            return true;
        }
    }
    return players[0] && name == players[0]->name;
}

} // namespace engine
