#pragma once

#include "proto/Cipher.h"

#include <string>

// The game server's address, read from a page of the maker's web server. The
// page carries a line "BRIVOLA_SERVER", one separator character, then the
// host and the port, each enciphered on its own with the address cipher; the
// cipher changes only characters of its alphabet, so the dots of an address
// pass through unchanged. A host of "NULL" means no game server runs.

// Path of the page on the web server.
inline constexpr char SERVER_ADDRESS_PAGE[] = "/brivolaserver/";

// Reads and deciphers the address. `host` receives the raw value first and
// keeps it when the value is empty or has no ":" after its first character
// (false then); otherwise the deciphered host, and `port` the decimal number
// at the start of the deciphered port (0 when there is none); false too when
// that is not a port number (1 to 65535).
bool getServerAddress(const std::string& webHost, int webPort, const std::string& path,
                      std::string& host, int& port);

// The raw value of the address line (the line from its 16th character on),
// empty when the page has none. Failing to create or connect the socket is
// logged.
std::string getAddressFromSite(const std::string& webHost, int port, const std::string& path);

// Applies the address cipher (proto/Cipher.h) with the build's alphabet.
std::string decipherText(const std::string& text, const std::string& key);
