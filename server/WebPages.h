#pragma once

#include "server/HttpPort.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace server {

// The key lines the program looks for, each ended by CR LF so that a reader
// going line by line finds it without waiting for the connection to close.
// The address is enciphered with the build's alphabet and key, host and port
// each on its own.
std::string addressLine(const std::string& publicHost, uint16_t gamePort);
std::string versionLine(const std::string& version);
std::string downloadPage(const std::string& version);

// The web pages of the web port: the rendezvous page
// ("/brivolaserver/?req=GET_ADDR"), the version page
// ("/product_version/?product_id=brivola") and the download page
// ("/downloads/"). Anything else is a 404. The texts are made once.
class WebPages {
public:
    WebPages(const std::string& publicHost, uint16_t gamePort, const std::string& version);

    HttpPort::Reply answer(std::string_view target) const;
    // The rendezvous page names this game server from now on.
    void point(const std::string& publicHost, uint16_t gamePort);

private:
    std::string address;
    std::string versionText;
    std::string download;
};

} // namespace server
