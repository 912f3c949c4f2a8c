#pragma once

#include "engine/Types.h"
#include "gfx/Cards.h"
#include "gfx/DrawSurface.h"
#include "gfx/Geometry.h"
#include "gfx/TableWindow.h"
#include "gfx/Text.h"

#include <string>

// Where everything lies for one paint or one click: the client size raised to the minimum
// (W, H), the card cell (cw, ch), the top of the user's row and the table rectangle T.
struct TableLayout {
    int width = 0;
    int height = 0;
    int cellWidth = 0;
    int cellHeight = 0;
    int handTop = 0;
    EdgeRect table;
};

// The table drawing of one game. The controller makes one per game with init (window and deck
// style), calls repaint whenever the picture changes, and in its paint calls paintArea for each
// seat (areas 0..3: bottom, left, top, right), the table (area 4) and the text panel (area 5,
// used by the score table and the online panel); its click handling asks cardAt and seatAt.
// All geometry is worked out afresh from the window's client size and the card cell at every
// paint and every click; a client smaller than the minimum is laid out as the minimum.
class Grafics : public engine::Types {
public:
    enum Area { BottomSeat = 0, LeftSeat, TopSeat, RightSeat, Table, TextPanel };

    static constexpr ColorRef windowColor = rgb(0, 102, 36);
    static constexpr ColorRef tableColor = rgb(0, 86, 36);
    static constexpr ColorRef black = rgb(0, 0, 0);
    static constexpr int tablePenWidth = 2;
    // The other seats show the top-left corner of their chosen card, this many pixels square.
    static constexpr int cornerSize = 60;

    Grafics() = default;
    // Gives the window its earlier background colour back.
    ~Grafics() override;
    Grafics(const Grafics&) = delete;
    Grafics& operator=(const Grafics&) = delete;

    // Keeps the window, makes the table green its background, loads the style's pictures (for
    // the window's device pixel ratio), sets the minimum size and makes the two fonts. False
    // when the pictures cannot be loaded.
    bool init(TableWindow* mainWindow, int style);
    // Has the window erased and painted again at once.
    void repaint();
    // Works out the minimum client size from the card cell and, when the client is smaller in
    // either direction, makes it exactly that size.
    void setMinimumSize();

    // Paints one area. Seats: count = cards in hand, cards = the visible cards, text = the
    // name, flag = the seat is on turn. Table: count = table cards, cards = the table, text =
    // the seat whose sweep is shown, flag = a sweep is being shown. Text panel: count = column
    // (0 left), text = an empty text for the heading or a line, flag = body (set) or header
    // (clear). Always true.
    bool paintArea(DrawSurface& surface, int area, int count, const engine::CardVector& cards,
                   const std::string& text, bool flag);

    // The index of the user's card under the point, of a hand of n cards, or -1.
    int cardAt(int n, int x, int y) const;
    // The seat (1 left, 2 top, 3 right) whose label holds the point, or 0.
    int seatAt(int x, int y) const;

    TableLayout layout() const;
    // The gap of a row of `count` cells of `cell` pixels spread over `span`: the same gap
    // before, between and after them, computed in float and truncated toward zero.
    static int spreadGap(int span, int count, int cell);
    // The rectangle of a seat's label (areas 0..3).
    static EdgeRect labelRect(const TableLayout& layout, int seat);
    // The text panel's inner rectangle and its left and right columns (from their top line).
    static EdgeRect panelRect(const TableLayout& layout);
    static EdgeRect panelColumn(const TableLayout& layout, int column);

    TableWindow* window = nullptr;
    ColorRef savedClassBrush = 0;
    ColorRef tableBrush = tableColor;
    ColorRef tablePen = black;
    int minHeight = 0;
    int minWidth = 0;
    Text bigText;
    Text smallText;
    Cards cards;
    // The Modern view is on show: clicks are tested against its layout (ModernTable).
    bool modern = false;

private:
    void paintSeat(DrawSurface& surface, const TableLayout& at, int seat, int count,
                   const engine::CardVector& cards, const std::string& name, bool onTurn);
    void paintHand(DrawSurface& surface, const TableLayout& at, const engine::CardVector& hand,
                   bool onTurn);
    void paintTable(DrawSurface& surface, const TableLayout& at, int count,
                    const engine::CardVector& table, const std::string& sweeper, bool sweep);
    void paintTextPanel(DrawSurface& surface, const TableLayout& at, int column,
                        const std::string& text, bool body);
    void copyCard(DrawSurface& surface, const engine::Card& card, QPoint at, QSize part, bool grey,
                  DrawSurface::Copy mode) const;

    bool windowBrushSet = false;
};
