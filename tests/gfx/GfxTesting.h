#pragma once

// What the drawing tests share: a QGuiApplication on the off-screen platform (fonts need one),
// an English language table, a table drawing to paint with, and questions about the pixels of
// a picture.
#include "gfx/Geometry.h"
#include "gfx/Grafics.h"
#include "gfx/OffscreenWindow.h"
#include "support/Config.h"
#include "tools/sim/SimEngine.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>

#include <algorithm>
#include <string>

namespace gfxtest {

inline void ensureGuiApplication() {
    OffscreenWindow::ensureApplication();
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

// A table drawing of the Frenches style (cells 71 x 96) in a window of its minimum size,
// 754 x 494, and an engine without players for the test to seat.
class TableTest : public ::testing::Test {
protected:
    void SetUp() override {
        ensureGuiApplication();
        useEnglish();
        ASSERT_TRUE(grafics.init(&window, 0));
        ASSERT_TRUE(engine.init());
    }

    OffscreenWindow window{QSize(754, 494)};
    Grafics grafics;
    sim::SimEngine engine;
};

} // namespace gfxtest
