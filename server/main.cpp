// brivola-server: the game server and its web pages.
#include "server/GameServer.h"

#include <cstdio>
#include <string>
#include <vector>

// Exits with 2 when the arguments, which exclude the program name, cannot be parsed, and with 1
// when the server cannot start or run reports a failure. Otherwise it exits with 0 after run
// returns.
int main(int argc, char** argv) {
    std::string error;
    auto options =
        server::parseServerOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "brivola-server: %s\n%s\n", error.c_str(), server::SERVER_USAGE);
        return 2;
    }
    server::GameServer gameServer(*options);
    if (!gameServer.start()) {
        return 1;
    }
    gameServer.stopOnSignals();
    gameServer.run();
    return gameServer.failed() ? 1 : 0;
}
