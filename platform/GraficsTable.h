#pragma once

#include "gfx/Grafics.h"
#include "platform/Desktop.h"

// The table drawing of a game in a window: the controller's view of a
// Grafics painting into the window's client area.
class GraficsTable : public TableView {
public:
    explicit GraficsTable(TableWindow* window) : window(window) {}
    bool init(int cardsType) override { return grafics.init(window, cardsType); }
    void repaint() override { grafics.repaint(); }
    int cardAt(int n, int x, int y) override { return grafics.cardAt(n, x, y); }
    int seatAt(int x, int y) override { return grafics.seatAt(x, y); }
    Grafics* drawing() override { return &grafics; }

private:
    TableWindow* window;
    Grafics grafics;
};
