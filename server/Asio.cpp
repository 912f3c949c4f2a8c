/*
 * Opens, binds and starts a listening TCP acceptor, reporting the first step that fails.
 */
#include "server/Asio.h"

namespace server {

bool listenOn(tcp::acceptor& acceptor, const std::string& address, uint16_t port,
              std::string& error) {
    error_code ec;
    tcp::endpoint where(asio::ip::make_address(address, ec), port);
    if (!ec) {
        acceptor.open(where.protocol(), ec);
    }
    if (!ec) {
        acceptor.set_option(tcp::acceptor::reuse_address(true), ec);
        acceptor.bind(where, ec);
    }
    if (!ec) {
        acceptor.listen(asio::socket_base::max_listen_connections, ec);
    }
    // An empty error string means success.
    error = ec ? ec.message() : "";
    return !ec;
}

} // namespace server
