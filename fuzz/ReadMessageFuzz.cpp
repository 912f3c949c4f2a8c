// Feeds arbitrary bytes to a remote object's reader through a loopback TCP
// connection: the reader must end (or deliver) without reading or writing out
// of bounds, leaking, or allocating without limit, whatever arrives.
#include "fuzz/LoopbackServer.h"
#include "msg/Catalogue.h"
#include "msg/Obj.h"
#include "msg/RemoteObj.h"
#include "net/TCPSock.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void drain(msg::Obj& obj) {
    while (obj.getMessage()) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const uint16_t port = fuzzserver::listenerPort();
    TCPSock sock;
    if (!sock.Init(nullptr, 0, 0) || !sock.ConnectToHost("127.0.0.1", port)) {
        std::abort();
    }
    int server = fuzzserver::acceptAndFeed(data, size);

    msg::Obj mainGame;
    mainGame.init(msg::MAIN_GAME);
    msg::RemoteObj remote;
    remote.init("X", &sock);
    // Each message takes at least three line feeds, so this ends.
    int result = 0;
    while (result == 0 || result == 1) {
        result = remote.readMessage();
    }
    drain(mainGame);
    drain(remote);
    sock.Close();
    ::close(server);
    return 0;
}
