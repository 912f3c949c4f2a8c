#pragma once

#include "gfx/Geometry.h"

#include <QSize>

// Where everything of the Modern table lies for one paint or one click. The table grows with
// the window by the scale s = min(W / minWidth, H / minHeight), kept within 1..3, and the
// Classic layout is applied to s times the card cell and s times each of its distances, so at
// the minimum size every position is Classic's. Beside it lie what only Modern shows: each
// seat's shown card whole, the running score, the last plays, the teams' piles and the
// end-of-hand buttons, all in room Classic leaves free.
class ModernLayout {
public:
    // The two end-of-hand buttons, numbered as a message box answers Yes and No.
    enum Button { NoButton = 0, Continue = 6, Stop = 7 };

    ModernLayout(QSize client, QSize minimum, QSize cell);

    // A Classic distance at this scale.
    int px(int classic) const;
    double scale() const { return s; }
    int width() const { return w; }
    int height() const { return h; }
    int cellWidth() const { return cw; }
    int cellHeight() const { return ch; }
    int handTop() const { return top; }
    const EdgeRect& table() const { return tableRect; }

    EdgeRect handCard(int handSize, int index) const;
    // The place of table card `index` of `count`, in rows as Classic lays them.
    EdgeRect tableCard(int count, int index) const;
    // The label of a seat (0 bottom, 1 left, 2 top, 3 right), as Classic's at this scale.
    EdgeRect label(int seat) const;
    // A seat's shown card, whole: beside the side seats' labels, at the top left of the top.
    EdgeRect shownCard(int seat) const;
    // Where a seat's name plate lies: under the shown card at the sides, in the label across.
    EdgeRect namePlate(int seat) const;
    // The face-down pile of a team (0: seats 0 and 2, 1: seats 1 and 3).
    EdgeRect pile(int team) const;
    // The running score, left of the user's label, and the last plays, right of it.
    EdgeRect scoreBox() const;
    EdgeRect playsBox() const;
    EdgeRect button(Button which) const;

    int cardAt(int handSize, int x, int y) const;
    int seatAt(int x, int y) const;
    Button buttonAt(int x, int y) const;
    bool inPlays(int x, int y) const { return playsBox().containsStrictly(x, y); }

private:
    double s = 1.0;
    int w = 0;
    int h = 0;
    int cw = 0;
    int ch = 0;
    int top = 0;
    EdgeRect tableRect;
};
