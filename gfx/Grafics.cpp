/*
 * Lays out and paints the card table from the window's client size and the deck's cell size.
 * layout derives every position, paintArea sends each area to the seat, table or text-panel
 * painter, and copyCard puts card pictures on the surface. cardAt and seatAt hit-test with the
 * same layout. init must run first: it swaps the window background, loads the deck and creates
 * both fonts.
 */
#include "gfx/Grafics.h"

#include "support/Config.h"
#include "support/LangKeys.h"

#include <algorithm>

using engine::Card;
using engine::CardVector;

namespace {

// Distances of the layout from the client's edges, in pixels.
constexpr int tableInset = 68;
constexpr int handBottomMargin = 10;
constexpr int panelInset = 4;
constexpr int columnTop = 39;
constexpr int bodyTop = 29;
constexpr int columnOverlap = 8;

constexpr ColorRef red = rgb(255, 0, 0);
constexpr ColorRef yellow = rgb(255, 255, 0);
constexpr ColorRef sweepColor = rgb(0, 160, 255);

constexpr unsigned oneLineCentred = Text::Center | Text::VCenter | Text::SingleLine;
constexpr unsigned fromTopLeft = Text::Left | Text::Top;

// How each seat's label is written: across at the bottom and top, down the sides with the
// name below the card corner, and its colour while the seat is on turn.
struct SeatLabel {
    unsigned flags;
    const char* format;
    ColorRef onTurn;
    // Top-left of the seat's card corner; null in the first entry, and paintSeat calls it only for
    // seats other than BottomSeat.
    QPoint (*corner)(const TableLayout&);
};

const char* const acrossFormat = "%s  %s %d";
// The five leading line breaks push the name below the card corner, which starts at the label's
// own top of 70.
const char* const downFormat = "\r\n\r\n\r\n\r\n\r\n%s\r\n%s\r\n%d";

const SeatLabel seatLabels[engine::SeatCount] = {
    {oneLineCentred, acrossFormat, rgb(0, 255, 255), nullptr},
    {fromTopLeft, downFormat, rgb(255, 255, 0), [](const TableLayout&) { return QPoint(4, 70); }},
    {oneLineCentred, acrossFormat, rgb(255, 128, 0),
     [](const TableLayout&) { return QPoint(70, 4); }},
    {fromTopLeft, downFormat, rgb(0, 255, 0),
     [](const TableLayout& at) { return QPoint(at.width - 64, 70); }},
};

const std::string& lang(const char* key) {
    return getLangFile().get(key);
}

} // namespace

Grafics::~Grafics() {
    // The background is restored only if init got as far as saving it.
    if (windowBrushSet && window != nullptr) {
        window->setBackgroundColor(savedClassBrush);
    }
}

bool Grafics::init(TableWindow* mainWindow, int style) {
    window = mainWindow;
    if (window == nullptr) {
        return false;
    }
    // The colour is saved before it is replaced, and windowBrushSet is raised right after, so the
    // destructor restores it even when card loading below fails.
    savedClassBrush = window->backgroundColor();
    window->setBackgroundColor(windowColor);
    windowBrushSet = true;
    tableBrush = tableColor;
    tablePen = black;
    if (!cards.load(style, window->devicePixelRatio())) {
        return false;
    }
    setMinimumSize();
    smallText.create(15, 5, 600, 0, "Arial", black);
    bigText.create(-24, 0, 700, 0, "Arial", black);
    return true;
}

void Grafics::repaint() {
    if (window != nullptr) {
        window->redraw();
    }
}

void Grafics::setMinimumSize() {
    // Ten cards across plus 44, and three card heights plus 206: a 71×96 cell gives 754×494.
    minWidth = 10 * cards.cardWidth() + 44;
    minHeight = 3 * cards.cardHeight() + 206;
    if (window == nullptr) {
        return;
    }
    const QSize client = window->clientSize();
    // A client too small in either direction gets both dimensions set to the minimum, so a wide
    // but short window also narrows to minWidth.
    if (client.width() < minWidth || client.height() < minHeight) {
        window->setClientSize(QSize(minWidth, minHeight));
    }
}

TableLayout Grafics::layout() const {
    const QSize client = window != nullptr ? window->clientSize() : QSize(0, 0);
    TableLayout at;
    at.width = std::max(client.width(), minWidth);
    at.height = std::max(client.height(), minHeight);
    at.cellWidth = cards.cardWidth();
    at.cellHeight = cards.cardHeight();
    // The hand sits 10 pixels above the bottom, and the table keeps 68 pixels from the left, top
    // and right and from the hand: height 494 with cell height 96 gives handTop 388 and table
    // bottom 320.
    at.handTop = at.height - handBottomMargin - at.cellHeight;
    at.table = {tableInset, tableInset, at.width - tableInset, at.handTop - tableInset};
    return at;
}

int Grafics::spreadGap(int span, int count, int cell) {
    // The free span is split into count + 1 equal gaps, truncated toward zero: span 754 with 3
    // cards of 71 gives 541 / 4 = 135. More cards than fit give a negative gap, so the cards
    // overlap.
    return static_cast<int>(static_cast<float>(span - count * cell) /
                            static_cast<float>(count + 1));
}

EdgeRect Grafics::labelRect(const TableLayout& at, int seat) {
    switch (seat) {
    case BottomSeat:
        return {70, at.handTop - 60, at.width - 70, at.handTop - 4};
    case LeftSeat:
        return {4, 70, 64, at.handTop - 70};
    case TopSeat:
        return {70, 4, at.width - 66, 64};
    default:
        return {at.width - 64, 70, at.width - 4, at.handTop - 70};
    }
}

EdgeRect Grafics::panelRect(const TableLayout& at) {
    return at.table.shrunk(panelInset);
}

EdgeRect Grafics::panelColumn(const TableLayout& at, int column) {
    const EdgeRect inner = panelRect(at);
    // Both columns meet at overlap pixels right of the middle: width 600 puts the boundary at left
    // + 308 for each.
    const int half = inner.width() / 2;
    if (column == 0) {
        return {inner.left, inner.top + columnTop, inner.right - (half - columnOverlap),
                inner.bottom};
    }
    return {inner.left + half + columnOverlap, inner.top + columnTop, inner.right, inner.bottom};
}

bool Grafics::paintArea(DrawSurface& surface, int area, int count, const CardVector& cardList,
                        const std::string& text, bool flag) {
    const TableLayout at = layout();
    // Areas from BottomSeat to RightSeat are seats; an area matching none is skipped, and the
    // result is true in every case.
    if (area >= BottomSeat && area <= RightSeat) {
        paintSeat(surface, at, area, count, cardList, text, flag);
    } else if (area == Table) {
        paintTable(surface, at, count, cardList, text, flag);
    } else if (area == TextPanel) {
        paintTextPanel(surface, at, count, text, flag);
    }
    return true;
}

void Grafics::paintSeat(DrawSurface& surface, const TableLayout& at, int seat, int count,
                        const CardVector& visible, const std::string& name, bool onTurn) {
    const SeatLabel& label = seatLabels[seat];
    if (seat == BottomSeat) {
        paintHand(surface, at, visible, onTurn);
    } else if (!visible.empty()) {
        // Other seats show only the top-left cornerSize square of their first visible card, copied
        // as it is when on turn and ANDed onto the background otherwise.
        copyCard(surface, visible.front(), label.corner(at), QSize(cornerSize, cornerSize), false,
                 onTurn ? DrawSurface::Copy::Source : DrawSurface::Copy::And);
    }
    smallText.setColor(onTurn ? label.onTurn : black);
    smallText.draw(surface, windowColor, labelRect(at, seat), label.flags, label.format,
                   name.c_str(), lang(langkey::cards).c_str(), count);
}

void Grafics::paintHand(DrawSurface& surface, const TableLayout& at, const CardVector& hand,
                        bool onTurn) {
    const int n = static_cast<int>(hand.size());
    const int gap = spreadGap(at.width, n, at.cellWidth);
    const QSize cell(at.cellWidth, at.cellHeight);
    for (int i = 0; i < n; ++i) {
        const QPoint place(gap + i * (at.cellWidth + gap), at.handTop);
        copyCard(surface, hand[i], place, cell, !onTurn, DrawSurface::Copy::Source);
    }
}

void Grafics::paintTable(DrawSurface& surface, const TableLayout& at, int count,
                         const CardVector& table, const std::string& sweeper, bool sweep) {
    const EdgeRect& t = at.table;
    surface.fillRect(t, tablePen);
    surface.fillRect(t.shrunk(tablePenWidth), tableBrush);

    // Never more cards than the table holds, whatever count says.
    count = std::clamp(count, 0, static_cast<int>(table.size()));
    // Up to two cards go in one row and more go in two: count 5 puts cards 0 and 1 in the first
    // row and 2 to 4 in the second, so the odd card goes below.
    const int rows = count <= 2 ? 1 : 2;
    const int rowGap = spreadGap(t.height(), rows, at.cellHeight);
    const QSize cell(at.cellWidth, at.cellHeight);
    const auto paintRow = [&](int first, int k, int y) {
        const int gap = spreadGap(t.width(), k, at.cellWidth);
        for (int i = 0; i < k; ++i) {
            const QPoint place(t.left + gap + 2 + i * (at.cellWidth + gap), y);
            copyCard(surface, table[first + i], place, cell, false, DrawSurface::Copy::Source);
        }
    };
    const int firstRowTop = t.top + rowGap + 2;
    paintRow(0, count / rows, firstRowTop);
    if (rows == 2) {
        paintRow(count / 2, count / 2 + count % 2, firstRowTop + at.cellHeight + rowGap);
    }

    if (sweep) {
        bigText.setColor(sweepColor);
        bigText.draw(surface, tableColor, t, oneLineCentred, "Zirla x %s", sweeper.c_str());
    }
}

void Grafics::paintTextPanel(DrawSurface& surface, const TableLayout& at, int column,
                             const std::string& text, bool body) {
    // An empty text also writes RESULT across the whole panel, then carries on as for any other
    // text.
    if (text.empty()) {
        bigText.setColor(red);
        bigText.draw(surface, tableColor, panelRect(at), Text::Center | Text::SingleLine, "RESULT");
    }
    EdgeRect place = panelColumn(at, column);
    if (!body) {
        smallText.setColor(yellow);
        // The waiting message is written big and red in the first column, whatever column was
        // asked for; any other heading goes small and yellow in its own column.
        if (text == lang(langkey::waits)) {
            bigText.setColor(red);
            bigText.draw(surface, tableColor, panelColumn(at, 0), Text::Center | Text::SingleLine,
                         "%s", text.c_str());
        } else {
            smallText.draw(surface, tableColor, place, Text::Center | Text::SingleLine, "%s",
                           text.c_str());
        }
        return;
    }
    // Body text starts 29 pixels lower than a heading and is only centred across, not held to one
    // line.
    place.top += bodyTop;
    smallText.setColor(black);
    smallText.draw(surface, tableColor, place, Text::Center, "%s", text.c_str());
}

void Grafics::copyCard(DrawSurface& surface, const Card& card, QPoint at, QSize part, bool grey,
                       DrawSurface::Copy mode) const {
    // Cards from elsewhere (a remote seat) are drawn only when they are cards of the deck.
    if (!card.isValid()) {
        return;
    }
    const ImageCard& picture = cards.image(card.suit, card.value);
    if (!picture.isLoaded()) {
        return;
    }
    // A grey request uses the ready-made grey picture when there is one, and otherwise ANDs the
    // colour picture onto what is beneath; mode applies only to cards not asked to be grey.
    if (grey && picture.hasGrey()) {
        surface.copyPicture(picture.greyBitmap, at, part, DrawSurface::Copy::Source);
    } else if (grey) {
        surface.copyPicture(picture.bitmap, at, part, DrawSurface::Copy::And);
    } else {
        surface.copyPicture(picture.bitmap, at, part, mode);
    }
}

int Grafics::cardAt(int n, int x, int y) const {
    const TableLayout at = layout();
    const int gap = spreadGap(at.width, n, at.cellWidth);
    for (int i = 0; i < n; ++i) {
        const int left = gap + i * (at.cellWidth + gap);
        // This is the same rectangle as handCardRect; containsStrictly makes a point on a card's
        // edge pixel or in a gap miss, giving -1.
        const EdgeRect card{left, at.handTop, left + at.cellWidth, at.handTop + at.cellHeight};
        if (card.containsStrictly(x, y)) {
            return i;
        }
    }
    return -1;
}

int Grafics::seatAt(int x, int y) const {
    const TableLayout at = layout();
    for (int seat = LeftSeat; seat <= RightSeat; ++seat) {
        if (labelRect(at, seat).containsStrictly(x, y)) {
            return seat;
        }
    }
    // Only the labels from LeftSeat to RightSeat are tested; a point on none of them gives 0.
    return 0;
}
