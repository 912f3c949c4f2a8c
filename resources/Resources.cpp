#include "resources/Resources.h"

#include <QResource>

// The compiled resource bundle is embedded as it is, byte for byte, rather than turned into a
// C++ array: the pictures weigh several megabytes and an array of that size would take the
// compiler far longer than the drawing itself.
__asm__(".section .rodata\n"
        ".global brivola_artwork_bundle\n"
        ".type brivola_artwork_bundle, @object\n"
        ".balign 16\n"
        "brivola_artwork_bundle:\n"
        ".incbin \"" BRIVOLA_ARTWORK_FILE "\"\n"
        ".previous\n");

extern "C" const unsigned char brivola_artwork_bundle[];

namespace brivola {

bool initResources() {
    static const bool registered = QResource::registerResource(brivola_artwork_bundle);
    return registered;
}

} // namespace brivola
