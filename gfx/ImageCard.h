#pragma once

#include <QImage>
#include <QString>

// One card picture as the table draws it: the colour picture composed onto white once (the
// pictures' rounded corners are transparent, and the AND copy must see white there, not
// black), and its grey copy for a hand that may not be played at the moment. Both stay in
// memory for the life of the deck; nothing is converted while painting.
class ImageCard {
public:
    ImageCard() = default;
    virtual ~ImageCard() = default;

    // Loads picture `id` from the folder ("<folder>/<id>.png"); with a device pixel ratio
    // above 1 the double-size picture ("<id>@2x.png") is taken when there is one, to be drawn
    // at the single picture's size. False when there is no picture of that id; otherwise makes
    // the grey copy and returns true whether or not that worked.
    bool load(const QString& folder, int id, qreal devicePixelRatio = 1.0);
    // Builds greyBitmap from bitmap: each pixel's luminance (0.299 R + 0.587 G + 0.114 B,
    // truncated), where anything brighter than 240 becomes 170, so a white card face reads as
    // mid grey. False, with greyBitmap left empty, when it cannot be made.
    bool makeGrey();

    // The grey value of one colour under the rule above.
    static int greyOf(int red, int green, int blue);

    bool isLoaded() const { return !bitmap.isNull(); }
    bool hasGrey() const { return !greyBitmap.isNull(); }

    // Colour picture and grey copy, RGB32, carrying the device pixel ratio they were made for.
    QImage bitmap;
    QImage greyBitmap;
    // Logical size of the picture.
    int width = 0;
    int height = 0;
};
