// brivola-relay: the bare relays brivola-load compares the server with; the
// Asio one, or with --epoll the one written straight on epoll.
#include "tools/load/EpollRelay.h"
#include "tools/load/Relay.h"

#include "support/NumberText.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    bool epoll = false;
    uint16_t port = 0;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--epoll") {
            epoll = true;
        } else if (!parseNumber<uint16_t>(arg, 0, 65535, port)) {
            std::fprintf(stderr, "usage: brivola-relay [--epoll] [PORT]\n");
            return 2;
        }
    }
    return epoll ? load::runEpollRelay(port) : load::runRelay(port);
}
