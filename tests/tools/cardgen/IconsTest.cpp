/*
 * Checks the desktop icons that the card generator writes: a square PNG under "<n>x<n>/apps" for
 * each theme size, with see-through corners and an opaque middle, and a scalable SVG drawn from
 * paths only.
 */
#include "tools/cardgen/Artwork.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace {

TEST(Icons, DesktopIconsComeAtEveryThemeSizeAndScalable) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString error;
    // writeDesktopIcons lays the files out below the given folder and reports a failure through
    // error.
    ASSERT_TRUE(cardgen::writeDesktopIcons(dir.path(), error)) << error.toStdString();
    const std::vector<int> expected = {16, 24, 32, 48, 64, 128, 256};
    EXPECT_EQ(cardgen::desktopIconSizes(), expected);
    for (const int pixels : expected) {
        const QString name = QString("%1x%1/apps/brivola.png").arg(pixels);
        const QImage icon(QDir(dir.path()).filePath(name));
        ASSERT_FALSE(icon.isNull()) << name.toStdString();
        EXPECT_EQ(icon.size(), QSize(pixels, pixels)) << name.toStdString();
        // Rounded corners: the corner is see-through, the middle the table's green.
        EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0) << name.toStdString();
        // Three pixels up from the bottom edge, in the middle, lies past the rounded corner, so
        // that pixel must be fully opaque; at 16 pixels it is (8, 13).
        EXPECT_EQ(qAlpha(icon.pixel(pixels / 2, pixels - 3)), 255) << name.toStdString();
    }
    QFile svg(QDir(dir.path()).filePath("scalable/apps/brivola.svg"));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const QByteArray document = svg.readAll();
    // The written file must be byte for byte what drawIconSvg returns.
    EXPECT_EQ(document, cardgen::drawIconSvg());
    EXPECT_TRUE(document.contains("viewBox=\"0 0 64 64\""));
    EXPECT_TRUE(document.contains("fill=\"#006624\"")) << "the table's green background";
    EXPECT_TRUE(document.contains("fill=\"#ffffff\"")) << "the two white cards";
}

TEST(Icons, ScalableIconDrawsTheShapesOfThePixelIcon) {
    const QByteArray document = cardgen::drawIconSvg();
    // The background, two cards, a heart and a coin of several rings: every one a path.
    EXPECT_GE(document.count("<path "), 5) << document.toStdString();
    EXPECT_FALSE(document.contains("<image")) << "no pixels inside the scalable icon";
}

} // namespace
