// brivola-relay: the bare Asio relay brivola-load compares the server with.
#include "tools/load/Relay.h"

#include <string>

int main(int argc, char** argv) {
    int port = argc > 1 ? std::stoi(argv[1]) : 0;
    return load::runRelay(static_cast<uint16_t>(port));
}
