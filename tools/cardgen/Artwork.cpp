/*
 * Draws every picture the program embeds and writes them to disk with a Qt resource list.
 * drawAllPictures renders each deck style on its own async thread, gathers the results in style
 * order and then appends the window icons and the desktop icon. writePictures saves each picture
 * as a PNG under its resource name and then writes resources.qrc listing the same names.
 * writeDesktopIcons separately fills an icon-theme folder with a PNG for each size plus an SVG.
 */
#include "tools/cardgen/Artwork.h"

#include "tools/cardgen/CardFace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <future>

namespace cardgen {

namespace {

// Four suits of ten values make up the 40 cards that drawCard accepts for each style.
constexpr int suitsPerDeck = 4;
constexpr int valuesPerSuit = 10;

struct IconSize {
    int id;
    int pixels;
};

// Large and small window icons, then the desktop icon.
constexpr IconSize iconSizes[] = {{107, 32}, {108, 16}};
constexpr int desktopIconPixels = 256;

std::vector<Picture> drawStyle(const DeckStyle& style) {
    std::vector<Picture> pictures;
    for (int suit = 0; suit < suitsPerDeck; ++suit) {
        for (int value = 0; value < valuesPerSuit; ++value) {
            const QString id = QString::number(cardResourceId(style.number, suit, value));
            pictures.push_back({"cards/" + id + ".png", drawCard(style, suit, value, 1)});
            pictures.push_back({"cards/" + id + "@2x.png", drawCard(style, suit, value, 2)});
        }
    }
    return pictures;
}

// QSaveFile replaces the file only on commit, so a failed or short write leaves any earlier file
// untouched.
bool writeFile(const QString& path, const QByteArray& bytes, QString& error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

QByteArray resourceList(const std::vector<Picture>& pictures) {
    QByteArray text = "<RCC>\n  <qresource prefix=\"/\">\n";
    for (const Picture& picture : pictures) {
        text += "    <file>" + picture.name.toUtf8() + "</file>\n";
    }
    text += "  </qresource>\n</RCC>\n";
    return text;
}

} // namespace

std::vector<Picture> drawAllPictures() {
    // The styles share nothing but read-only tables, so each is drawn on its own thread.
    std::vector<std::future<std::vector<Picture>>> jobs;
    for (const DeckStyle& style : deckStyles()) {
        // The reference stays valid because deckStyles() returns a static array.
        jobs.push_back(std::async(std::launch::async, [&style] { return drawStyle(style); }));
    }
    std::vector<Picture> pictures;
    // Collecting the results in launch order keeps the pictures in style order, whichever thread
    // finishes first.
    for (auto& job : jobs) {
        for (Picture& picture : job.get()) {
            pictures.push_back(std::move(picture));
        }
    }
    for (const IconSize& icon : iconSizes) {
        const QString id = QString::number(icon.id);
        pictures.push_back({"icons/" + id + ".png", drawIcon(icon.pixels)});
        pictures.push_back({"icons/" + id + "@2x.png", drawIcon(2 * icon.pixels)});
    }
    pictures.push_back({"icons/brivola.png", drawIcon(desktopIconPixels)});
    return pictures;
}

std::vector<int> desktopIconSizes() {
    return {16, 24, 32, 48, 64, 128, 256};
}

bool writeDesktopIcons(const QString& folder, QString& error) {
    const QDir root(folder);
    for (const int pixels : desktopIconSizes()) {
        const QString size = QString::number(pixels);
        const QString path = root.filePath(size + "x" + size + "/apps/brivola.png");
        if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !drawIcon(pixels).save(path, "PNG")) {
            error = "cannot write " + path;
            return false;
        }
    }
    const QString scalable = root.filePath("scalable/apps/brivola.svg");
    if (!QDir().mkpath(QFileInfo(scalable).absolutePath())) {
        error = "cannot create the folder of " + scalable;
        return false;
    }
    return writeFile(scalable, drawIconSvg(), error);
}

// Stops at the first failure; resources.qrc is written only after every picture has been saved.
bool writePictures(const std::vector<Picture>& pictures, const QString& folder, QString& error) {
    const QDir root(folder);
    for (const Picture& picture : pictures) {
        const QString path = root.filePath(picture.name);
        if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
            error = "cannot create the folder of " + path;
            return false;
        }
        if (!picture.image.save(path, "PNG")) {
            error = "cannot write " + path;
            return false;
        }
    }
    return writeFile(root.filePath("resources.qrc"), resourceList(pictures), error);
}

} // namespace cardgen
