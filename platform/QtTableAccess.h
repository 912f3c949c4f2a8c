#pragma once

#include "platform/TableKey.h"
#include "platform/TableSpeech.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QAccessibleEvent;
class QWidget;

// The table widget as assistive technology (AT-SPI on Linux) sees it: a pane
// named after the table whose description is the whole game state in words,
// with the user's cards as its children (one object per card for as long as
// it stays in the hand), the keyboard focus on one of them, and a "press"
// action on each that plays it through the keys' path. Last among the
// children is a status bar that holds the announcements: each one is a
// notification object of its own that keeps its text and is shown once, so
// a screen reader speaks every announcement, in order, none in place of
// another. (A change of the pane's name or description would reach a screen
// reader without its text, and only for the object that has the focus.)
class QtTableAccess {
public:
    using Speech = std::function<TableSpeech()>;
    using Key = std::function<bool(TableKey)>;

    // The most announcements kept as objects a screen reader can still read:
    // a screen reader works through its events in its own time, seconds
    // behind a quick game, and reads each object's text only then. Two hands'
    // worth.
    static constexpr std::size_t keptAnnouncements = 128;

    // From now on the widget describes itself through speech; a card pressed
    // by a screen reader is focused and played through key. Before the
    // widget is first shown.
    static void attach(QWidget* table, Speech speech, Key key);
    // Tells a screen reader at once.
    static void announce(QWidget* table, const std::string& text);
    // Brings the objects a screen reader sees in line with the game: a card
    // that left the hand is removed and a new one added, each with its
    // event, and the card that now holds the keyboard focus gets a focus
    // event when it is another card than before.
    static void sync(QWidget* table);
    // The table has just taken the keyboard focus: the focused card is told
    // again at the next sync.
    static void focusReturned(QWidget* table);
    // Every event told to assistive technology is also handed to watcher
    // (none: nothing is), whether or not any assistive technology listens.
    static void watch(std::function<void(QAccessibleEvent*)> watcher);
    // The announcements still kept, oldest first.
    static std::vector<std::string> announcements(const QWidget* table);
    // The last announcement (empty before the first).
    static std::string lastAnnouncement(const QWidget* table);
    // The table key of a key press: the arrows, Home and End, the digits
    // (1 to 9, 0 the tenth card), Enter and Space, and the letters that read
    // the game (T the table, S the score, L the last plays, W the turn);
    // none for any other key or for a key held with Ctrl, Alt or Meta (those
    // stay the menu's).
    static std::optional<TableKey> keyFor(int qtKey, int modifiers);
};
