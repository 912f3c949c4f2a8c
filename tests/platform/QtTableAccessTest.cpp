/*
 * Checks that QtTableAccess presents a plain QWidget to Qt accessibility as a card table: a pane
 * that takes its name and description from a TableSpeech callback, with one button per card and a
 * status bar that holds announcements. The fixture attaches the speech and a key handler, focuses
 * the widget, syncs once, clears the log and only then installs the watcher, so each test records
 * just the events its own calls cause. Tests change the table by editing `speech` and calling
 * sync, announce or focusReturned, then compare the logged event kinds and names. A separate test
 * checks the mapping of keys to TableKey.
 */
#include "platform/QtTableAccess.h"
#include "tests/platform/QtApplication.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QWidget>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// What the accessibility layer reported, as the platform would have been told.
struct Told {
    QAccessible::Event type;
    QAccessible::Role role;
    QString name;
};

// A function-local static lets the plain function `record`, passed as the watcher, reach the log
// without a capture; the log lives across tests, so SetUp clears it.
std::vector<Told>& told() {
    static std::vector<Told> events;
    return events;
}

// Role and name are read when the event is told, so a later change to the object does not alter
// what was logged; an event with a null or invalid object is dropped.
void record(QAccessibleEvent* event) {
    QAccessibleInterface* object = event->accessibleInterface();
    if (object != nullptr && object->isValid()) {
        told().push_back({event->type(), object->role(), object->text(QAccessible::Name)});
    }
}

// A table widget attached to a speech the test sets and a key handler that
// records what it is given; every accessibility event is recorded too.
class QtTableAccessTest : public testing::Test {
protected:
    // The application must exist before the widget is made; the speech callback returns `speech`
    // as it stands at each call, so a test changes the table just by assigning to that field.
    void SetUp() override {
        qttest::ensureApplication();
        tableWidget = std::make_unique<QWidget>();
        speech.name = "Card table";
        speech.description = "Your turn.\nYour cards: Ace of Coins, Two of Cups.";
        speech.hand = {"Ace of Coins", "Two of Cups"};
        // One key per card, in the same order as `hand`; the later tests show a card whose key
        // survives a sync keeps its object and is not announced again.
        speech.handKeys = {0, 11};
        QtTableAccess::attach(
            &table(), [this] { return speech; },
            [this](TableKey key) {
                keys.push_back(key);
                return true;
            });
        table().show();
        table().activateWindow();
        // Lets show and activate take effect before the focus is set; the assertion stops the test
        // where the window cannot take focus, since the focus tests depend on it.
        QApplication::processEvents();
        table().setFocus();
        ASSERT_TRUE(table().hasFocus()) << "the off-screen window did not take the focus";
        // Sync before watching and clear any leftovers, so the setup's own events never reach a
        // test.
        QtTableAccess::sync(&table());
        told().clear();
        QtTableAccess::watch(record);
    }
    // Removes the watcher before the fixture's widget is destroyed, so its teardown is not logged.
    void TearDown() override { QtTableAccess::watch({}); }
    QAccessibleInterface* access() { return QAccessible::queryAccessibleInterface(&table()); }
    // The events of one type told since the last call, by the objects' names.
    std::vector<QString> events(QAccessible::Event type) {
        std::vector<QString> names;
        for (const Told& each : told()) {
            if (each.type == type) {
                names.push_back(each.name);
            }
        }
        return names;
    }

    TableSpeech speech;
    std::vector<TableKey> keys;
    std::unique_ptr<QWidget> tableWidget;
    QWidget& table() { return *tableWidget; }
};

using Names = std::vector<QString>;

} // namespace

// Nothing sets `speech.focused` here, so the pane reports no focused child.
TEST_F(QtTableAccessTest, TheTableDescribesItselfAndItsCards) {
    QAccessibleInterface* pane = access();
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->role(), QAccessible::Pane);
    EXPECT_EQ(pane->text(QAccessible::Name), "Card table");
    EXPECT_EQ(pane->text(QAccessible::Description),
              "Your turn.\nYour cards: Ace of Coins, Two of Cups.");
    // The two cards, then the status bar of the announcements.
    ASSERT_EQ(pane->childCount(), 3);
    // Child order follows the hand order, and each card reports the pane as its parent.
    EXPECT_EQ(pane->child(1)->text(QAccessible::Name), "Two of Cups");
    EXPECT_EQ(pane->child(1)->role(), QAccessible::Button);
    EXPECT_EQ(pane->child(1)->parent(), pane);
    EXPECT_EQ(pane->indexOfChild(pane->child(1)), 1);
    EXPECT_EQ(pane->child(2)->role(), QAccessible::StatusBar);
    EXPECT_EQ(pane->focusChild(), nullptr) << "the focus is hidden";

    // The description follows the game without any notice to the widget.
    speech.description = "Turn of vs1.";
    // The description is read from the callback each time, with no sync needed.
    EXPECT_EQ(pane->text(QAccessible::Description), "Turn of vs1.");
}

TEST_F(QtTableAccessTest, ACardThatLeavesTheHandTakesItsObjectAndTheFocusMovesOn) {
    QAccessibleInterface* pane = access();
    // Focusing index 0 and syncing emits one Focus event, for the Ace.
    speech.focused = 0;
    QtTableAccess::sync(&table());
    EXPECT_EQ(events(QAccessible::Focus), Names{"Ace of Coins"});
    QAccessibleInterface* ace = pane->child(0);
    ASSERT_EQ(pane->focusChild(), ace);
    EXPECT_TRUE(ace->state().focused);

    // The focused card is played: the one after it comes to its place.
    told().clear();
    // Index 0 now points at Two of Cups: the Ace's object is destroyed and, although `focused`
    // stays 0, the focus moves because a different object now holds it.
    speech.hand = {"Two of Cups"};
    speech.handKeys = {11};
    QtTableAccess::sync(&table());
    EXPECT_EQ(events(QAccessible::ObjectDestroyed), Names{"Ace of Coins"});
    EXPECT_EQ(events(QAccessible::Focus), Names{"Two of Cups"});
    ASSERT_EQ(pane->childCount(), 2);
    EXPECT_EQ(pane->child(0)->text(QAccessible::Name), "Two of Cups");
    EXPECT_EQ(pane->focusChild(), pane->child(0));

    // A new deal: new objects, each announced; nothing changes, nothing told.
    told().clear();
    // Key 11 survives, so only the cards with keys 10 and 29 are created; index 1 is again Two of
    // Cups, the same object, so no Focus event follows.
    speech.hand = {"Ace of Cups", "Two of Cups", "King of Swords"};
    speech.handKeys = {10, 11, 29};
    speech.focused = 1;
    QtTableAccess::sync(&table());
    EXPECT_EQ(events(QAccessible::ObjectCreated), (Names{"Ace of Cups", "King of Swords"}));
    EXPECT_TRUE(events(QAccessible::Focus).empty()) << "the focused card did not change";
    told().clear();
    // A sync with nothing changed tells nothing at all.
    QtTableAccess::sync(&table());
    EXPECT_TRUE(told().empty());

    // A card played and announced: its object goes before the announcement
    // is shown, the focus moves on only when the table is brought in line.
    told().clear();
    speech.hand = {"Ace of Cups", "King of Swords"};
    speech.handKeys = {10, 29};
    // announce brings the cards in line before it shows the notification, so the removal is told
    // first; the Focus event waits for the sync below.
    QtTableAccess::announce(&table(), "ann plays Two of Cups.");
    ASSERT_EQ(told().size(), 2u);
    EXPECT_EQ(told()[0].type, QAccessible::ObjectDestroyed);
    EXPECT_EQ(told()[0].name, "Two of Cups");
    EXPECT_EQ(told()[1].type, QAccessible::ObjectShow);
    QtTableAccess::sync(&table());
    EXPECT_EQ(events(QAccessible::Focus), Names{"King of Swords"});

    // The focus comes back to the table: its card is told again.
    told().clear();
    // Tells the current card's Focus again even though it did not change.
    QtTableAccess::focusReturned(&table());
    EXPECT_EQ(events(QAccessible::Focus), Names{"King of Swords"});
}

TEST_F(QtTableAccessTest, EveryAnnouncementIsANotificationThatKeepsItsText) {
    // The status bar is always the pane's last child.
    QAccessibleInterface* status = access()->child(access()->childCount() - 1);
    ASSERT_NE(status, nullptr);
    QtTableAccess::announce(&table(), "vs1 plays Seven of Cups. Sweep!");
    QtTableAccess::announce(&table(), "Your turn.");
    // An empty announcement adds no object and tells no event.
    QtTableAccess::announce(&table(), "");
    EXPECT_EQ(events(QAccessible::ObjectShow),
              (Names{"vs1 plays Seven of Cups. Sweep!", "Your turn."}));
    ASSERT_EQ(status->childCount(), 2);
    EXPECT_EQ(status->child(0)->role(), QAccessible::Notification);
    EXPECT_EQ(status->child(0)->text(QAccessible::Name), "vs1 plays Seven of Cups. Sweep!");
    EXPECT_EQ(status->child(1)->text(QAccessible::Name), "Your turn.");
    EXPECT_EQ(status->child(1)->parent(), status);
    EXPECT_EQ(access()->text(QAccessible::Name), "Card table") << "the name carries no news";
    EXPECT_EQ(QtTableAccess::lastAnnouncement(&table()), "Your turn.");

    // Only the latest are kept as objects, oldest first.
    for (std::size_t i = 0; i < QtTableAccess::keptAnnouncements; ++i) {
        QtTableAccess::announce(&table(), "note " + std::to_string(i));
    }
    ASSERT_EQ(status->childCount(), static_cast<int>(QtTableAccess::keptAnnouncements));
    EXPECT_EQ(status->child(0)->text(QAccessible::Name), "note 0");
    EXPECT_EQ(QtTableAccess::announcements(&table()).front(), "note 0");
}

TEST_F(QtTableAccessTest, PressingACardFocusesAndPlaysIt) {
    QAccessibleInterface* card = access()->child(1);
    ASSERT_NE(card, nullptr);
    QAccessibleActionInterface* actions = card->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_EQ(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    // One press reports two keys in order: a Card key that selects index 1, then Play.
    actions->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].kind, TableKey::Card);
    EXPECT_EQ(keys[0].card, 1);
    EXPECT_EQ(keys[1].kind, TableKey::Play);
}

// Digits 1 to 9 give cards 0 to 8 and 0 gives card 9; the keypad modifier is accepted on digits
// and Enter, and Shift on S; Control, Alt, Tab and the other keys listed give no key. The card is
// compared only when a key results.
TEST(QtTableAccess, KeysOfTheTable) {
    struct Case {
        int key;
        int modifiers;
        std::optional<TableKey::Kind> kind;
        int card;
    };
    const Case cases[] = {
        {Qt::Key_Left, 0, TableKey::Previous, 0},
        {Qt::Key_Right, 0, TableKey::Next, 0},
        {Qt::Key_Home, 0, TableKey::First, 0},
        {Qt::Key_End, 0, TableKey::Last, 0},
        {Qt::Key_Return, 0, TableKey::Play, 0},
        {Qt::Key_Enter, Qt::KeypadModifier, TableKey::Play, 0},
        {Qt::Key_Space, 0, TableKey::Play, 0},
        {Qt::Key_Escape, 0, TableKey::Cancel, 0},
        {Qt::Key_1, 0, TableKey::Card, 0},
        {Qt::Key_9, Qt::KeypadModifier, TableKey::Card, 8},
        {Qt::Key_0, 0, TableKey::Card, 9},
        {Qt::Key_T, 0, TableKey::ReadTable, 0},
        {Qt::Key_S, Qt::ShiftModifier, TableKey::ReadScore, 0},
        {Qt::Key_L, 0, TableKey::LastPlay, 0},
        {Qt::Key_W, 0, TableKey::ReadTurn, 0},
        {Qt::Key_T, Qt::ControlModifier, std::nullopt, 0},
        {Qt::Key_Question, Qt::ShiftModifier, std::nullopt, 0},
        {Qt::Key_Slash, 0, std::nullopt, 0},
        {Qt::Key_Tab, 0, std::nullopt, 0},
        {Qt::Key_Left, Qt::AltModifier, std::nullopt, 0},
        {Qt::Key_1, Qt::ControlModifier, std::nullopt, 0},
    };
    for (const Case& each : cases) {
        const std::optional<TableKey> key = QtTableAccess::keyFor(each.key, each.modifiers);
        ASSERT_EQ(key.has_value(), each.kind.has_value()) << each.key;
        if (key) {
            EXPECT_EQ(key->kind, *each.kind) << each.key;
            EXPECT_EQ(key->card, each.card) << each.key;
        }
    }
}
