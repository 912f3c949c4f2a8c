#pragma once

// The server runs on Boost.Asio (Boost.Beast serves its web pages on the same
// event loop); these names keep its sources short.
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/system/error_code.hpp>

#include <cstdint>
#include <string>

namespace server {

namespace asio = boost::asio;
using error_code = boost::system::error_code;
using tcp = boost::asio::ip::tcp;

// Opens `acceptor` on address and port (0: one the system picks) and listens;
// false and the reason in `error` when it cannot.
bool listenOn(tcp::acceptor& acceptor, const std::string& address, uint16_t port,
              std::string& error);

} // namespace server
