/*
 * Checks how Text draws printf-style text onto a DrawSurface over a QImage. Each line's cell is
 * filled with the background colour and the glyphs are drawn in the font's colour on top. The
 * TextTest fixture creates one font before every test and measures its line height. write() draws
 * into a new white 300×200 picture, and extentOf() finds the box of blue pixels, so positions and
 * line counts are read from where the background landed. Other tests cover the formatting cut-off,
 * fonts that cannot be made, height rules and ampersands.
 */
#include "gfx/Text.h"
#include "tests/gfx/GfxTesting.h"

#include <gtest/gtest.h>

using gfxtest::countColour;
using gfxtest::pixelAt;

namespace {

constexpr ColorRef white = rgb(255, 255, 255);
constexpr ColorRef blue = rgb(0, 0, 200);

// The rows and columns of a picture that hold a colour other than white.
struct Extent {
    // Starting left and top at INT32_MAX and right and bottom at -1 lets the first matching pixel
    // set all four. A picture with no pixel of that colour keeps these values.
    int left = INT32_MAX, top = INT32_MAX, right = -1, bottom = -1;
};
Extent extentOf(const QImage& image, ColorRef colour) {
    Extent e;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (pixelAt(image, x, y) == colour) {
                e.left = std::min(e.left, x);
                e.top = std::min(e.top, y);
                // Adding one makes right and bottom exclusive, so right minus left is the width in
                // pixels.
                e.right = std::max(e.right, x + 1);
                e.bottom = std::max(e.bottom, y + 1);
            }
        }
    }
    return e;
}

class TextTest : public ::testing::Test {
protected:
    void SetUp() override {
        gfxtest::ensureGuiApplication();
        ASSERT_TRUE(text.create(15, 5, 600, 0, "Arial", rgb(0, 0, 0)));
        // Each drawn line is expected to fill exactly this many rows of background.
        lineHeight = QFontMetrics(text.qfont()).height();
    }

    // Black text on a blue background into a white picture.
    QImage write(const EdgeRect& rect, unsigned flags, const char* what) {
        QImage image(300, 200, QImage::Format_RGB32);
        image.fill(Qt::white);
        DrawSurface surface(image);
        // Blue is the background colour, and what is passed through "%s" so characters such as %
        // in the text are not read as format directives.
        EXPECT_TRUE(text.draw(surface, blue, rect, flags, "%s", what));
        return image;
    }

    Text text;
    int lineHeight = 0;
};

} // namespace

TEST(TextFormat, FormatsLikePrintfAndCutsAtTheBuffer) {
    EXPECT_EQ(Text::format("%s  %s %d", "Marta", "Cards", 7), "Marta  Cards 7");
    EXPECT_EQ(Text::format("Zirla x %s", ""), "Zirla x ");
    const std::string name(2000, 'n');
    EXPECT_EQ(Text::format("%s  %s %d", name.c_str(), "Cards", 7), std::string(507, 'n'));
    EXPECT_EQ(Text::format("%s", std::string(507, 'k').c_str()).size(), 507u);
}

TEST(TextFont, AFontThatCannotBeMadeWritesNothing) {
    gfxtest::ensureGuiApplication();
    Text text;
    text.setColor(rgb(255, 255, 0));
    EXPECT_FALSE(text.create(15, 5, 600, 0, nullptr, rgb(0, 0, 0)));
    EXPECT_FALSE(text.create(15, 5, 600, 0, "", rgb(0, 0, 0)));
    // A height of 100000 is refused like a missing or empty face name.
    EXPECT_FALSE(text.create(100000, 0, 400, 0, "Arial", rgb(0, 0, 0)));
    // The colour set before the failed calls is kept.
    EXPECT_EQ(text.getColor(), rgb(255, 255, 0));

    QImage image(100, 50, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        DrawSurface surface(image);
        EXPECT_FALSE(text.draw(surface, blue, {0, 0, 100, 50}, Text::Left, "%s", "never"));
    }
    // Not even the background is filled when the font could not be made: every pixel stays white.
    EXPECT_EQ(gfxtest::countOther(image, {0, 0, 100, 50}, white), 0);
}

TEST(TextFont, HeightsFollowTheCellAndCharacterRules) {
    gfxtest::ensureGuiApplication();
    Text cell;
    Text character;
    ASSERT_TRUE(cell.create(15, 5, 600, 0, "Arial", 0));
    // A negative height asks for a character height of 24 pixels. The positive 15 on the other
    // font is the whole cell height. Weight 700 gives Bold.
    ASSERT_TRUE(character.create(-24, 0, 700, 0, "Arial", 0));
    EXPECT_NEAR(QFontMetrics(cell.qfont()).height(), 15, 1);
    EXPECT_EQ(character.qfont().pixelSize(), 24);
    EXPECT_EQ(character.qfont().weight(), QFont::Bold);
    EXPECT_NEAR(QFontMetricsF(cell.qfont()).averageCharWidth(), 5, 1);
}

TEST_F(TextTest, LinesFillTheirOwnCellsWithTheBackground) {
    const QImage image = write({10, 20, 290, 190}, Text::Left | Text::Top, "Marta  Cards 7");
    const Extent cells = extentOf(image, blue);
    EXPECT_EQ(cells.left, 10);
    EXPECT_EQ(cells.top, 20);
    // Only the line's own cell is filled, not the whole rectangle down to 190.
    EXPECT_EQ(cells.bottom, 20 + lineHeight);
    // The background is exactly as wide as the text's advance.
    EXPECT_EQ(cells.right, 10 + QFontMetrics(text.qfont()).horizontalAdvance("Marta  Cards 7"));
    EXPECT_GT(countColour(image, {10, 20, cells.right, cells.bottom}, rgb(0, 0, 0)), 0);
}

TEST_F(TextTest, LinesBreakOnlyWhereTheTextBreaks) {
    struct Case {
        const char* what;
        unsigned flags;
        int lines;
    };
    const Case cases[] = {
        {"one\r\ntwo\r\nthree", Text::Left, 3},
        {"one\ntwo", Text::Center, 2},
        {"\r\n\r\nthird", Text::Left, 3},
        {"one\r\ntwo", Text::Left | Text::SingleLine, 1},
        {"a line far too long for the narrow rectangle it is given", Text::Left, 1},
    };
    for (const Case& c : cases) {
        const QImage image = write({20, 10, 60, 190}, c.flags, c.what);
        const Extent cells = extentOf(image, blue);
        // Each line adds one lineHeight. The two leading empty lines in the third case still take
        // a cell each. SingleLine keeps CR LF from breaking. The long text is not wrapped at the
        // 40-pixel width.
        EXPECT_EQ(cells.bottom, 10 + c.lines * lineHeight) << c.what;
    }
    // Nothing is clipped: the long line runs past the rectangle's right edge.
    const QImage longLine = write({20, 10, 60, 190}, Text::Left, cases[4].what);
    // The rectangle ends at x = 60, so an edge beyond 150 shows the text ran past it.
    EXPECT_GT(extentOf(longLine, blue).right, 150);
}

TEST_F(TextTest, AlignmentPlacesEachLineInTheRectangle) {
    const EdgeRect rect{20, 20, 280, 120};
    const int width = QFontMetrics(text.qfont()).horizontalAdvance("Giacomo");
    struct Case {
        unsigned flags;
        int left, top;
    };
    // The rectangle is 260 wide and 100 tall. If "Giacomo" were 60 pixels wide, Center would put
    // it at 20 + (260 - 60) / 2 = 120, and Right at 280 - 60 = 220.
    const Case cases[] = {
        {Text::Left | Text::Top, 20, 20},
        {Text::Center, 20 + (260 - width) / 2, 20},
        {Text::Right, 280 - width, 20},
        {Text::Center | Text::VCenter | Text::SingleLine, 20 + (260 - width) / 2,
         20 + (100 - lineHeight) / 2},
        {Text::Left | Text::Bottom | Text::SingleLine, 20, 120 - lineHeight},
        {Text::Left | Text::VCenter, 20, 20}, // vertical centring needs a single line
    };
    for (const Case& c : cases) {
        const Extent cells = extentOf(write(rect, c.flags, "Giacomo"), blue);
        EXPECT_EQ(cells.left, c.left) << c.flags;
        EXPECT_EQ(cells.top, c.top) << c.flags;
    }
}

// "&&" shows as one "&" (the score table's "Team: Marta && Giacomo" reads with one), and a lone
// "&" is not shown but underlines the character after it, as the platform's text call does.
TEST_F(TextTest, AmpersandsReadAsThePlatformShowsThem) {
    const EdgeRect rect{10, 20, 290, 190};
    QImage single(300, 200, QImage::Format_RGB32);
    single.fill(Qt::white);
    {
        QPainter painter(&single);
        painter.fillRect(10, 20, QFontMetrics(text.qfont()).horizontalAdvance("Marta & Giacomo"),
                         lineHeight, QColor(0, 0, 200));
        painter.setFont(text.qfont());
        painter.setPen(Qt::black);
        painter.drawText(10, 20 + QFontMetrics(text.qfont()).ascent(), "Marta & Giacomo");
    }
    // The two pictures must match pixel for pixel: "&&" gives the same result as drawing "Marta &
    // Giacomo" directly with QPainter over a blue box of its width.
    EXPECT_EQ(write(rect, Text::Left, "Marta && Giacomo"), single);

    const QImage plain = write(rect, Text::Left, "Marta");
    const QImage marked = write(rect, Text::Left, "&Marta");
    // The lone "&" takes no width, yet the extra black pixels show its underline is drawn.
    EXPECT_EQ(extentOf(marked, blue).right, extentOf(plain, blue).right);
    EXPECT_GT(countColour(marked, {10, 20, 290, 190}, rgb(0, 0, 0)),
              countColour(plain, {10, 20, 290, 190}, rgb(0, 0, 0)));
    // A trailing "&" has no character to mark, so nothing changes.
    EXPECT_EQ(write(rect, Text::Left, "Marta&"), plain);
}
