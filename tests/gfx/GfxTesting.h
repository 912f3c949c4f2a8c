#pragma once

// What the drawing tests share: a QGuiApplication on the off-screen platform (fonts need one),
// an English language table, and questions about the pixels of a picture.
#include "gfx/Geometry.h"
#include "support/Config.h"

#include <QGuiApplication>
#include <QImage>

#include <cstdlib>
#include <string>

namespace gfxtest {

inline void ensureGuiApplication() {
    static int argc = 1;
    static char name[] = "gfx_tests";
    static char* argv[] = {name, nullptr};
    if (QGuiApplication::instance() == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        new QGuiApplication(argc, argv);
    }
}

// The English language file of the source tree as the current table.
inline void useEnglish() {
    static Config config;
    static const bool loaded =
        config.getLangFile().load(std::string(BRIVOLA_SOURCE_DIR) + "/config/lang/English");
    (void)loaded;
    setCurrentConfig(&config);
}

inline ColorRef pixelAt(const QImage& image, int x, int y) {
    const QRgb p = image.pixel(x, y);
    return rgb(qRed(p), qGreen(p), qBlue(p));
}

// Pixels of exactly this colour inside the rectangle (clipped to the picture).
inline int countColour(const QImage& image, const EdgeRect& area, ColorRef colour) {
    int count = 0;
    for (int y = std::max(area.top, 0); y < std::min(area.bottom, image.height()); ++y) {
        for (int x = std::max(area.left, 0); x < std::min(area.right, image.width()); ++x) {
            count += pixelAt(image, x, y) == colour ? 1 : 0;
        }
    }
    return count;
}

// Pixels of any other colour than this one inside the rectangle.
inline int countOther(const QImage& image, const EdgeRect& area, ColorRef colour) {
    const EdgeRect inside{std::max(area.left, 0), std::max(area.top, 0),
                          std::min(area.right, image.width()),
                          std::min(area.bottom, image.height())};
    return inside.width() * inside.height() - countColour(image, inside, colour);
}

} // namespace gfxtest
