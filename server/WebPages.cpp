#include "server/WebPages.h"

#include "net/Rendezvous.h"
#include "proto/Catalogue.h"

#include <BuildConfig.h>
#include <httplib.h>

namespace server {

namespace {

constexpr char PRODUCT[] = "brivola";
constexpr char TEXT[] = "text/plain";

} // namespace

std::string addressLine(const std::string& publicHost, uint16_t gamePort) {
    return "BRIVOLA_SERVER=" + decipherText(publicHost, build::cipherKey) + ":" +
           decipherText(std::to_string(gamePort), build::cipherKey) + "\r\n";
}

std::string versionLine(const std::string& version) {
    return "VERSION=" + version + "\r\n";
}

std::string downloadPage(const std::string& version) {
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Brivola " + version +
           "</title></head>\n<body><h1>Brivola " + version +
           "</h1>\n<p>The current version of Brivola is " + version +
           ". Ask the person who runs this server for the build, or build it from its "
           "sources with <code>bash scripts/run.sh</code>.</p></body></html>\n";
}

WebPages::WebPages(const std::string& publicHost, uint16_t gamePort, const std::string& version)
    : http(std::make_unique<httplib::Server>()) {
    const std::string address = addressLine(publicHost, gamePort);
    const std::string versionText = versionLine(version);
    const std::string download = downloadPage(version);
    http->Get("/brivolaserver/",
              [address](const httplib::Request& request, httplib::Response& response) {
                  if (request.get_param_value("req") == "GET_ADDR") {
                      response.set_content(address, TEXT);
                  } else {
                      response.status = 404;
                  }
              });
    http->Get("/product_version/",
              [versionText](const httplib::Request& request, httplib::Response& response) {
                  if (request.get_param_value("product_id") == PRODUCT) {
                      response.set_content(versionText, TEXT);
                  } else {
                      response.status = 404;
                  }
              });
    http->Get("/downloads/", [download](const httplib::Request&, httplib::Response& response) {
        response.set_content(download, "text/html");
    });
}

WebPages::~WebPages() {
    stop();
}

bool WebPages::start(const std::string& address, uint16_t port) {
    int bound = port == 0 ? http->bind_to_any_port(address)
                          : (http->bind_to_port(address, port) ? port : -1);
    if (bound <= 0) {
        return false;
    }
    boundPort = static_cast<uint16_t>(bound);
    thread = std::thread([this] {
        http->listen_after_bind();
        listenEnded = true;
    });
    // A stop before the loop runs would be lost: start returns once it runs.
    while (!http->is_running() && !listenEnded) {
        std::this_thread::yield();
    }
    return true;
}

void WebPages::stop() {
    if (thread.joinable()) {
        http->stop();
        thread.join();
    }
}

} // namespace server
