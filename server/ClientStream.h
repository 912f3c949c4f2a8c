#pragma once

#include "proto/Frame.h"
#include "server/Lobby.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace server {

// The server's reader of one connection: bytes as they arrive, in pieces of
// any length. First the name registration (the line "NAME", then the name,
// answered with one line, repeated until a name is taken), then messages
// back to back. Lines hold at most 298 characters and data at most
// MAX_DATA_SIZE bytes, both checked before anything is stored.
class ClientStream {
public:
    static constexpr uint32_t MAX_DATA_SIZE = 64 * 1024;

    ClientStream(Lobby& lobby, Client& client);

    // False when the connection is to end: the bytes are not the protocol,
    // or the lobby refused too many messages in a row; failure() says which.
    bool feed(const uint8_t* bytes, std::size_t length);
    // True while a line or message has begun and not ended.
    bool midMessage() const;
    bool isRegistered() const { return registered; }
    const char* failure() const { return why; }

private:
    bool feedRegistration(const uint8_t* bytes, std::size_t length, std::size_t& used);

    Lobby& lobby;
    Client& client;
    bool registered = false;
    bool nameExpected = false;
    const char* why = "";
    msg::LineParser line;
    msg::FrameParser frames{MAX_DATA_SIZE};
};

} // namespace server
