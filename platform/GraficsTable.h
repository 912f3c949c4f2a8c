#pragma once

#include "gfx/Grafics.h"
#include "gfx/LobbyPanel.h"
#include "gfx/ModernTable.h"
#include "platform/Desktop.h"

#include <functional>
#include <string>

// The table drawing of a game in a window: the controller's view of a
// Grafics painting into the window's client area, and what it announces to a
// screen reader handed to the window.
class GraficsTable : public TableView {
public:
    using Announce = std::function<void(const std::string&)>;

    explicit GraficsTable(TableWindow* window, Announce announcer = {})
        : window(window), announcer(std::move(announcer)) {}
    bool init(int cardsType) override { return grafics.init(window, cardsType); }
    void repaint() override { grafics.repaint(); }
    int cardAt(int n, int x, int y) override {
        return grafics.modern ? ModernTable::layoutOf(grafics).cardAt(n, x, y)
                              : grafics.cardAt(n, x, y);
    }
    int seatAt(int x, int y) override {
        return grafics.modern ? ModernTable::layoutOf(grafics).seatAt(x, y) : grafics.seatAt(x, y);
    }
    int questionButtonAt(int x, int y) override {
        return grafics.modern ? ModernTable::layoutOf(grafics).buttonAt(x, y) : 0;
    }
    bool lastPlaysAt(int x, int y) override {
        return grafics.modern && ModernTable::layoutOf(grafics).inPlays(x, y);
    }
    bool lobbyCancelAt(int x, int y) override {
        return gfx::lobbyCancelRect(grafics).containsStrictly(x, y);
    }
    Grafics* drawing() override { return &grafics; }
    void announce(const std::string& text) override {
        if (announcer) {
            announcer(text);
        }
    }

private:
    TableWindow* window;
    Announce announcer;
    Grafics grafics;
};
