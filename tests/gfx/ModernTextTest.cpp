#include "gfx/ModernText.h"
#include "gfx/OffscreenWindow.h"
#include "tests/gfx/GfxTesting.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// The rectangle every white pixel of a picture lies in, if any.
std::optional<QRect> inkOf(const QImage& image) {
    std::optional<QRect> ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (redOf(gfxtest::pixelAt(image, x, y)) > 128) {
                ink = ink ? ink->united(QRect(x, y, 1, 1)) : QRect(x, y, 1, 1);
            }
        }
    }
    return ink;
}

// A line written at the top left of a black picture, in white, `size` pixels high, into a
// rectangle `width` wide.
QImage written(const std::string& text, int size, int width, bool shrink) {
    OffscreenWindow window({300, 40});
    return window.render([&](DrawSurface& surface) {
        surface.fillRect({0, 0, 300, 40}, rgb(0, 0, 0));
        modern::write(surface, {0, 0, width, 40}, 1.0, {size, true, modern::textColor, shrink},
                      Qt::AlignLeft | Qt::AlignTop, text);
        return true;
    });
}

// The ink of a picture moved to the top left corner, to compare with another's.
QImage inkAlone(const QImage& image) {
    const std::optional<QRect> ink = inkOf(image);
    return ink ? image.copy(*ink) : QImage();
}

} // namespace

// A name a little too wide for its rectangle is written whole in a smaller size, as it would be
// in a wide rectangle at that size; one too wide even at three quarters of its size is cut at
// its own size, as are lines that do not shrink.
TEST(ModernText, ANameThatShrinksToFitReadsWholeAndOnlyTooLongALineIsCut) {
    gfxtest::ensureGuiApplication();
    const std::string name = "Computer 3";
    const int full = inkOf(written(name, 16, 300, false))->width();

    const QImage fitted = inkAlone(written(name, 16, full - 8, true));
    ASSERT_FALSE(fitted.isNull());
    EXPECT_LE(fitted.width(), full - 8);
    bool matchesASmallerSize = false;
    for (int size = 12; size < 16; ++size) {
        matchesASmallerSize =
            matchesASmallerSize || fitted == inkAlone(written(name, size, 300, false));
    }
    EXPECT_TRUE(matchesASmallerSize);

    // Cut with an ellipsis: the same as without shrinking, at the full size.
    EXPECT_EQ(written(name, 16, full / 2, true), written(name, 16, full / 2, false));
}
