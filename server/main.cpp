// brivola-server: the game server and its web pages.
#include "server/GameServer.h"

#include <sys/resource.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Every connection is a descriptor: take as many as the system allows.
void raiseDescriptorLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options =
        server::parseServerOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr,
                     "brivola-server: %s\nusage: brivola-server [--port N] [--web-port N] "
                     "[--public-host HOST] [--version V] [--max-connections N]\n",
                     error.c_str());
        return 2;
    }
    raiseDescriptorLimit();
    server::GameServer gameServer(*options);
    if (!gameServer.start()) {
        return 1;
    }
    gameServer.stopOnSignals();
    gameServer.run();
    return 0;
}
