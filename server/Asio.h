#pragma once

// The server runs on Boost.Asio (Boost.Beast serves its web pages on the same
// event loop); these names keep its sources short.
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/system/error_code.hpp>

namespace server {

namespace asio = boost::asio;
using error_code = boost::system::error_code;
using tcp = boost::asio::ip::tcp;

} // namespace server
