/*
 * Reads one connection's bytes in two stages. First come registration lines: a line parser
 * collects them and the lobby grants or refuses the name. After a name is granted, a frame parser
 * takes over and hands each complete message to the lobby. When a stage ends, `why` holds the
 * reason for the caller.
 */
#include "server/ClientStream.h"

#include "proto/Catalogue.h"

namespace server {

ClientStream::ClientStream(Lobby& lobby, Client& client) : lobby(lobby), client(client) {}

// One buffer may carry the name's last line and then the first messages. Once registerName
// succeeds, the loop sends the bytes left after pos to the frame parser.
bool ClientStream::feed(const uint8_t* bytes, std::size_t length) {
    std::size_t pos = 0;
    while (pos < length) {
        if (!registered) {
            if (!feedRegistration(bytes, length, pos)) {
                return false;
            }
            continue;
        }
        std::size_t used = 0;
        msg::ParseResult result = frames.feedInPlace(bytes + pos, length - pos, used);
        pos += used;
        if (result == msg::ParseResult::Fault) {
            why = "sent what is not the protocol";
            return false;
        }
        // The frame is passed as a view into the parser, before parsing goes on.
        if (result == msg::ParseResult::Complete && !lobby.receive(client, frames.view())) {
            why = "sent too many messages in a row that were dropped";
            return false;
        }
    }
    return true;
}

// "NAME" announces the name on the next line; any other line is answered
// "ERROR" and the client may start again.
bool ClientStream::feedRegistration(const uint8_t* bytes, std::size_t length, std::size_t& pos) {
    msg::ParseResult result = line.feed(bytes, length, pos);
    if (result == msg::ParseResult::Fault) {
        why = "sent what is not the protocol";
        return false;
    }
    if (result == msg::ParseResult::Complete) {
        std::string text = line.take();
        if (nameExpected) {
            nameExpected = false;
            // A refused name leaves registered false, so the client must send "NAME" again.
            registered = lobby.registerName(client, text);
        } else if (text == msg::REGISTER_NAME) {
            nameExpected = true;
        } else {
            lobby.refuseLine(client);
        }
    }
    return true;
}

bool ClientStream::midMessage() const {
    // nameExpected counts as mid-message: "NAME" has arrived but the name line has not.
    return !line.isEmpty() || nameExpected || frames.midFrame();
}

} // namespace server
