/*
 * Tests how card pictures are found and loaded: the resource id of each style, suit and value, the
 * six built-in styles with their cell sizes, loading from a folder of PNG files named by id, and
 * ImageCard's grey copy and double-size pictures. PictureFolder writes the made-up pictures into a
 * QTemporaryDir, which removes them when the folder object goes away. The first picture of a style
 * decides the cell size. A missing file stops a load at that id.
 */
#include "gfx/Cards.h"
#include "tests/gfx/GfxTesting.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QTemporaryDir>

using gfxtest::pixelAt;

namespace {

// A folder of made-up card pictures: every id asked for, of the size given, in one colour,
// with a transparent top-left pixel like the rounded corner of a real card.
class PictureFolder {
public:
    // The bottom-right pixel is black, to show that the whole picture is there.
    void write(int id, QSize size, QColor colour = QColor(20, 120, 220),
               const char* suffix = "") const {
        QImage picture(size, QImage::Format_ARGB32);
        picture.fill(colour);
        picture.setPixel(0, 0, qRgba(0, 0, 0, 0));
        picture.setPixel(size.width() - 1, size.height() - 1, qRgb(0, 0, 0));
        ASSERT_TRUE(picture.save(QString("%1/%2%3.png").arg(path()).arg(id).arg(suffix)));
    }
    // Writes all 40 cards of the style except `skipId`. Only suit 0, value 0 gets the `first`
    // size.
    void writeStyle(int style, QSize first, QSize others, int skipId = -1) const {
        for (int suit = 0; suit < 4; ++suit) {
            for (int value = 0; value < 10; ++value) {
                const int id = static_cast<int>(Cards::resourceId(style, suit, value));
                if (id != skipId) {
                    write(id, suit == 0 && value == 0 ? first : others);
                }
            }
        }
    }
    QString path() const { return dir.path(); }

private:
    QTemporaryDir dir;
};

} // namespace

TEST(Cards, ResourceIdsStepBy55PerStyle) {
    // 55 * 5 + 1 + 20 + 6 is 302.
    struct Case {
        int style, suit, value;
        long long id;
    };
    // Every id fits style * 55 + suit * 10 + value + 1, for example 2 * 55 + 30 + 9 + 1 = 150.
    const Case cases[] = {{0, 0, 0, 1},   {0, 3, 9, 40},  {1, 0, 0, 56}, {2, 3, 9, 150},
                          {5, 0, 0, 276}, {5, 2, 6, 302}, {5, 3, 9, 315}};
    for (const Case& c : cases) {
        EXPECT_EQ(Cards::resourceId(c.style, c.suit, c.value), c.id)
            << c.style << " " << c.suit << " " << c.value;
    }
}

TEST(Cards, EveryBuiltInStyleLoadsWithItsCellSize) {
    const QSize cells[Cards::StyleCount] = {{71, 96},  {58, 96},  {62, 112},
                                            {62, 112}, {70, 112}, {66, 133}};
    for (int style = 0; style < Cards::StyleCount; ++style) {
        Cards cards;
        ASSERT_TRUE(cards.load(style)) << style;
        EXPECT_EQ(QSize(cards.cardWidth(), cards.cardHeight()), cells[style]) << style;
        for (int suit = 0; suit < 4; ++suit) {
            for (int value = 0; value < 10; ++value) {
                EXPECT_TRUE(cards.image(suit, value).isLoaded()) << style;
                EXPECT_TRUE(cards.image(suit, value).hasGrey()) << style;
            }
        }
        // Suit 4 or value 10 gives an unloaded picture rather than an error.
        EXPECT_FALSE(cards.image(4, 0).isLoaded());
        EXPECT_FALSE(cards.image(0, 10).isLoaded());
    }
}

TEST(Cards, StylesOutsideTheSixHaveNoPictures) {
    // Negative, too large and extreme styles all fail, leave the cell width 0 and load no picture.
    for (int style : {-1, 6, 7, 1000, 39045157, INT32_MAX, INT32_MIN}) {
        Cards cards;
        EXPECT_FALSE(cards.load(style)) << style;
        EXPECT_EQ(cards.cardWidth(), 0) << style;
        EXPECT_FALSE(cards.image(0, 0).isLoaded()) << style;
    }
}

TEST(Cards, TheFirstPictureSetsTheCellOfTheWholeStyle) {
    PictureFolder folder;
    // The first picture is 58 x 96 and every other one 58 x 94. The cell takes 96 from the first,
    // while image(2, 5) keeps its own height of 94.
    folder.writeStyle(1, QSize(58, 96), QSize(58, 94));
    Cards cards;
    ASSERT_TRUE(cards.load(1, 1.0, folder.path()));
    EXPECT_EQ(cards.cardWidth(), 58);
    EXPECT_EQ(cards.cardHeight(), 96);
    EXPECT_EQ(cards.image(2, 5).height, 94);
}

TEST(Cards, AMissingPictureStopsTheLoadKeepingThoseBeforeIt) {
    PictureFolder folder;
    folder.writeStyle(0, QSize(71, 96), QSize(71, 96), 20);
    Cards cards;
    // Id 20 is suit 1, value 9. The failed load leaves the cell size at 0, although the pictures
    // read before id 20 stay loaded.
    EXPECT_FALSE(cards.load(0, 1.0, folder.path()));
    EXPECT_EQ(cards.cardWidth(), 0);
    EXPECT_EQ(cards.cardHeight(), 0);
    EXPECT_TRUE(cards.image(0, 9).isLoaded());  // id 10
    EXPECT_TRUE(cards.image(1, 8).isLoaded());  // id 19
    EXPECT_FALSE(cards.image(1, 9).isLoaded()); // id 20, missing
    EXPECT_FALSE(cards.image(2, 0).isLoaded()); // id 21, never tried
}

TEST(ImageCard, GreyIsTruncatedLuminanceWithBrightPixelsDarkened) {
    struct Case {
        int r, g, b, grey;
    };
    // The cases fit weights 0.299, 0.587 and 0.114 with truncation, for example 0.299 * 100 +
    // 0.587 * 150 + 0.114 * 200 = 140.75, giving 140. A result above 240 becomes 170, while 240
    // itself is kept.
    const Case cases[] = {
        {255, 255, 255, 170}, // white card face
        {240, 240, 240, 240}, // exactly 240 stays
        {250, 240, 230, 170}, // 241.85 truncates to 241, above 240
        {241, 241, 241, 240}, // 240.99999999999997 in double precision
        {0, 0, 0, 0},         {255, 0, 0, 76}, {0, 255, 0, 149}, {100, 150, 200, 140},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ImageCard::greyOf(c.r, c.g, c.b), c.grey) << c.r << "," << c.g << "," << c.b;
    }
}

TEST(ImageCard, PicturesAreComposedOntoWhiteBeforeTheGreyCopy) {
    PictureFolder folder;
    folder.write(7, QSize(10, 12), QColor(100, 150, 200));
    ImageCard card;
    ASSERT_TRUE(card.load(folder.path(), 7));
    EXPECT_EQ(card.width, 10);
    EXPECT_EQ(card.height, 12);
    // The transparent corner reads as white once composed onto white, and its grey is 170, as for
    // a white face.
    EXPECT_EQ(pixelAt(card.bitmap, 0, 0), rgb(255, 255, 255)); // the transparent corner
    EXPECT_EQ(pixelAt(card.bitmap, 5, 5), rgb(100, 150, 200));
    EXPECT_EQ(pixelAt(card.greyBitmap, 0, 0), rgb(170, 170, 170));
    EXPECT_EQ(pixelAt(card.greyBitmap, 5, 5), rgb(140, 140, 140));
    // No file 8.png exists, so the load fails.
    EXPECT_FALSE(card.load(folder.path(), 8));
}

TEST(ImageCard, DoubleSizePicturesServeScreensAboveRatioOne) {
    PictureFolder folder;
    folder.write(3, QSize(10, 12), QColor(255, 0, 0));
    // The @2x file is twice the size and blue, so the tests can tell which file was used.
    folder.write(3, QSize(20, 24), QColor(0, 0, 255), "@2x");
    folder.write(4, QSize(10, 12), QColor(255, 0, 0));

    ImageCard sharp;
    // At ratio 2 the blue double-size picture is used at device pixel ratio 2, while width and
    // height stay logical, 10 x 12. Its black bottom-right pixel is at 19, 23, and black stays 0
    // in the grey copy.
    ASSERT_TRUE(sharp.load(folder.path(), 3, 2.0));
    EXPECT_EQ(sharp.bitmap.size(), QSize(20, 24));
    EXPECT_EQ(sharp.bitmap.devicePixelRatio(), 2.0);
    EXPECT_EQ(sharp.greyBitmap.devicePixelRatio(), 2.0);
    EXPECT_EQ(sharp.width, 10);
    EXPECT_EQ(sharp.height, 12);
    EXPECT_EQ(pixelAt(sharp.bitmap, 5, 5), rgb(0, 0, 255));
    EXPECT_EQ(pixelAt(sharp.bitmap, 19, 23), rgb(0, 0, 0));
    EXPECT_EQ(pixelAt(sharp.greyBitmap, 19, 23), rgb(0, 0, 0));

    ImageCard plain;
    // At ratio 1 the single-size picture is taken even when a double-size one exists.
    ASSERT_TRUE(plain.load(folder.path(), 3, 1.0));
    EXPECT_EQ(plain.bitmap.size(), QSize(10, 12));

    ImageCard onlySingle; // no double-size picture: the single one is used
    ASSERT_TRUE(onlySingle.load(folder.path(), 4, 2.0));
    EXPECT_EQ(onlySingle.bitmap.size(), QSize(10, 12));
    EXPECT_EQ(onlySingle.width, 10);
}
