#pragma once

#include "platform/TableKey.h"
#include "platform/TableSpeech.h"

#include <functional>
#include <optional>
#include <string>

class QWidget;

// The table widget as assistive technology (AT-SPI on Linux) sees it: a pane
// named after the table whose description is the whole game state in words,
// with the user's cards as its children, the keyboard focus on one of them,
// and a "press" action on each that plays it through the keys' path. Every
// text is asked of the controller when a screen reader wants it, so it is
// never stale. Announcements of plays reach a screen reader as a change of
// the table's name, which it speaks for the object that has the focus.
class QtTableAccess {
public:
    using Speech = std::function<TableSpeech()>;
    using Key = std::function<bool(TableKey)>;

    // From now on the widget describes itself through speech; a card pressed
    // by a screen reader is focused and played through key. Before the
    // widget is first shown.
    static void attach(QWidget* table, Speech speech, Key key);
    // Tells a screen reader at once.
    static void announce(QWidget* table, const std::string& text);
    // The keyboard focus is now on the user's card at index.
    static void focusMoved(QWidget* table, int index);
    // The last announcement (empty before the first).
    static std::string lastAnnouncement(const QWidget* table);
    // The table key of a key press: the arrows, Home and End, the digits
    // (1 to 9, 0 the tenth card), Enter and Space; none for any other key
    // or for a key held with Ctrl, Alt or Meta (those stay the menu's).
    static std::optional<TableKey> keyFor(int qtKey, int modifiers);
};
