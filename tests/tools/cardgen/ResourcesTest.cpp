/*
 * Checks the card pictures and icons built into the program's resources, which
 * brivola::initResources must make available before each test. For every style it checks that each
 * of the forty cards exists at single and double size, that no two cards of a style look alike,
 * that ids between styles and past the sixth style stay empty, and that cards have transparent
 * corners around an opaque face.
 */
#include "resources/Resources.h"
#include "tools/cardgen/DeckStyle.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QImage>

#include <map>

using cardgen::cardResourceId;
using cardgen::DeckStyle;
using cardgen::deckStyles;

namespace {

QString cardPath(int id, bool doubleSize) {
    return QString(":/cards/%1%2.png").arg(id).arg(doubleSize ? "@2x" : "");
}

QByteArray pixelDigest(const QImage& image) {
    // Converting first makes the digest depend only on the pixels and not on the format the
    // picture was stored in.
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    return QCryptographicHash::hash(
        QByteArrayView(reinterpret_cast<const char*>(pixels.constBits()), pixels.sizeInBytes()),
        QCryptographicHash::Sha256);
}

class Resources : public ::testing::Test {
protected:
    // A failed assertion in SetUp ends the test before its body runs, so no card check runs
    // without the resources.
    void SetUp() override { ASSERT_TRUE(brivola::initResources()); }
};

TEST_F(Resources, EveryCardOfEveryStyleIsBuiltInAtItsSize) {
    for (const DeckStyle& style : deckStyles()) {
        for (int suit = 0; suit < 4; ++suit) {
            for (int value = 0; value < 10; ++value) {
                const int id = cardResourceId(style.number, suit, value);
                const QImage single(cardPath(id, false));
                const QImage twice(cardPath(id, true));
                ASSERT_FALSE(single.isNull()) << style.name << " id " << id;
                ASSERT_FALSE(twice.isNull()) << style.name << " id " << id << "@2x";
                EXPECT_EQ(single.size(), style.size) << style.name << " id " << id;
                EXPECT_EQ(twice.size(), style.size * 2) << style.name << " id " << id;
            }
        }
    }
}

TEST_F(Resources, StyleSizesAreTheRegionalCardSizes) {
    // Indexed by style number; styles 2 and 3 share 62 × 112.
    const QSize expected[6] = {{71, 96}, {58, 96}, {62, 112}, {62, 112}, {70, 112}, {66, 133}};
    for (const DeckStyle& style : deckStyles()) {
        EXPECT_EQ(QImage(cardPath(cardResourceId(style.number, 0, 0), false)).size(),
                  expected[style.number])
            << style.name;
    }
}

TEST_F(Resources, NoTwoPicturesOfAStyleAreAlike) {
    for (const DeckStyle& style : deckStyles()) {
        for (bool doubleSize : {false, true}) {
            std::map<QByteArray, int> seen;
            // A style's cards run from suit 0 value 0 to suit 3 value 9, which is forty
            // consecutive ids, such as 56 to 95 for style 1.
            for (int id = cardResourceId(style.number, 0, 0);
                 id <= cardResourceId(style.number, 3, 9); ++id) {
                // emplace keeps the first id seen for a digest; a repeat returns false, and at
                // then points to that earlier id for the message.
                const auto [at, fresh] =
                    seen.emplace(pixelDigest(QImage(cardPath(id, doubleSize))), id);
                EXPECT_TRUE(fresh) << style.name << (doubleSize ? " @2x" : "") << ": id " << id
                                   << " looks exactly like id " << at->second;
            }
        }
    }
}

TEST_F(Resources, GapsBetweenStylesAndStylesBeyondTheSixHaveNoPictures) {
    // Ids 0 and 41 to 55 lie around style 0's cards, and each later pair, such as 96 and 110,
    // repeats this per block of 55; 331 would be the first card of a seventh style.
    for (int id : {0, 41, 55, 96, 110, 151, 165, 206, 220, 261, 275, 316, 331}) {
        EXPECT_FALSE(QFile::exists(cardPath(id, false))) << id;
    }
}

TEST_F(Resources, CardsHaveRoundedTransparentCornersAndAnOpaqueFace) {
    for (const DeckStyle& style : deckStyles()) {
        const QImage card(cardPath(cardResourceId(style.number, 1, 4), false));
        const QImage face = card.convertToFormat(QImage::Format_ARGB32);
        const int w = face.width();
        const int h = face.height();
        for (QPoint corner :
             {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1)}) {
            EXPECT_EQ(qAlpha(face.pixel(corner)), 0) << style.name;
        }
        for (QPoint inside : {QPoint(w / 2, 1), QPoint(1, h / 2), QPoint(w / 2, h / 2)}) {
            EXPECT_EQ(qAlpha(face.pixel(inside)), 255) << style.name;
        }
    }
}

TEST_F(Resources, IconsAreBuiltIn) {
    const std::pair<const char*, int> icons[] = {{":/icons/107.png", 32},
                                                 {":/icons/108.png", 16},
                                                 {":/icons/107@2x.png", 64},
                                                 {":/icons/108@2x.png", 32},
                                                 {":/icons/brivola.png", 256}};
    for (const auto& [path, pixels] : icons) {
        EXPECT_EQ(QImage(path).size(), QSize(pixels, pixels)) << path;
    }
}

} // namespace
