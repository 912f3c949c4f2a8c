#pragma once

#include "support/Sha256.h"

// A player's secret bytes in tests: one byte, 32 times.
inline fair::Digest secretOf(char byte) {
    fair::Digest secret;
    secret.fill(static_cast<uint8_t>(byte));
    return secret;
}
