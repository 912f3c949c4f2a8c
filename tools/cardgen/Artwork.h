#pragma once

#include "tools/cardgen/DeckStyle.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <vector>

namespace cardgen {

// One picture the program carries, under the name it has among the program's resources
// ("cards/56.png", "icons/107@2x.png").
struct Picture {
    QString name;
    QImage image;
};

// Every card of the six styles at single and double size, then the icons.
std::vector<Picture> drawAllPictures();

// All 40 cards of a style in four rows of ten, one suit per row, on the table's green.
QImage drawContactSheet(const DeckStyle& style, int scale);

// The program icon, `pixels` square.
QImage drawIcon(int pixels);

// The program icon as a scalable SVG document of the same shapes.
QByteArray drawIconSvg();

// The sizes in pixels of the desktop icons, smallest first.
std::vector<int> desktopIconSizes();

// The desktop icon theme's files below `folder`: "<n>x<n>/apps/brivola.png" for every desktop
// icon size and "scalable/apps/brivola.svg"; false with `error` set when one could not be written.
bool writeDesktopIcons(const QString& folder, QString& error);

// Writes the pictures below `folder` and the resource list "resources.qrc" naming them;
// false with `error` set when a file could not be written.
bool writePictures(const std::vector<Picture>& pictures, const QString& folder, QString& error);

} // namespace cardgen
