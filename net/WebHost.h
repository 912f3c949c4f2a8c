#pragma once

#include <string>

// Where the maker's web server is: the settings of the build, which the
// environment variables BRIVOLA_WEB_HOST and BRIVOLA_WEB_PORT override at run
// time so that tests and self-hosted servers need no rebuild.

// BRIVOLA_WEB_HOST when it is set and not empty, else the build's host.
std::string webHost();
// BRIVOLA_WEB_PORT when it is a port number (1 to 65535, digits only), else
// the build's port.
int webPort();
