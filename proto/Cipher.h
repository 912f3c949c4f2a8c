#pragma once

#include <string>
#include <string_view>

// The address cipher of the rendezvous page: each character of the alphabet
// becomes the one at (k - c) in the alphabet rotated by the key's checksum,
// k being the position of the key character at the same place; characters
// outside the alphabet (the dots of an address) pass unchanged, so the same
// call enciphers and deciphers. Empty when the key is empty or has a
// character outside the alphabet (the "ERRORE" line on standard output names
// it). The program deciphers with it; the game server enciphers its page.
std::string decipherText(const std::string& text, const std::string& key,
                         std::string_view alphabet);
