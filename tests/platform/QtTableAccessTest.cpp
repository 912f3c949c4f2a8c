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

// A table widget attached to a speech the test sets and a key handler that
// records what it is given.
class QtTableAccessTest : public testing::Test {
protected:
    void SetUp() override {
        qttest::ensureApplication();
        tableWidget = std::make_unique<QWidget>();
        speech.name = "Card table";
        speech.description = "Your turn.\nYour cards: Ace of Coins, Two of Cups.";
        speech.hand = {"Ace of Coins", "Two of Cups"};
        QtTableAccess::attach(
            &table(), [this] { return speech; },
            [this](TableKey key) {
                keys.push_back(key);
                return true;
            });
        table().show();
        table().activateWindow();
        QApplication::processEvents();
        table().setFocus();
        ASSERT_TRUE(table().hasFocus()) << "the off-screen window did not take the focus";
    }
    QAccessibleInterface* access() { return QAccessible::queryAccessibleInterface(&table()); }

    TableSpeech speech;
    std::vector<TableKey> keys;
    std::unique_ptr<QWidget> tableWidget;
    QWidget& table() { return *tableWidget; }
};

} // namespace

TEST_F(QtTableAccessTest, TheTableDescribesItselfAndItsCardsFromTheCurrentSpeech) {
    QAccessibleInterface* pane = access();
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->role(), QAccessible::Pane);
    EXPECT_EQ(pane->text(QAccessible::Name), "Card table");
    EXPECT_EQ(pane->text(QAccessible::Description),
              "Your turn.\nYour cards: Ace of Coins, Two of Cups.");
    ASSERT_EQ(pane->childCount(), 2);
    EXPECT_EQ(pane->child(1)->text(QAccessible::Name), "Two of Cups");
    EXPECT_EQ(pane->child(1)->parent(), pane);
    EXPECT_EQ(pane->indexOfChild(pane->child(1)), 1);
    EXPECT_EQ(pane->focusChild(), nullptr) << "the focus is hidden";

    // The texts follow the game without any notice to the widget.
    speech.hand = {"Two of Cups"};
    speech.focused = 0;
    speech.description = "Turn of vs1.";
    EXPECT_EQ(pane->text(QAccessible::Description), "Turn of vs1.");
    EXPECT_EQ(pane->childCount(), 1);
    EXPECT_EQ(pane->child(0)->text(QAccessible::Name), "Two of Cups");
    EXPECT_EQ(pane->focusChild(), pane->child(0));
    EXPECT_TRUE(pane->child(0)->state().focused);
    EXPECT_EQ(pane->child(1), nullptr);

    QtTableAccess::announce(&table(), "vs1 plays Seven of Cups. Sweep!");
    EXPECT_EQ(pane->text(QAccessible::Name), "Card table. vs1 plays Seven of Cups. Sweep!");
    EXPECT_EQ(QtTableAccess::lastAnnouncement(&table()), "vs1 plays Seven of Cups. Sweep!");
}

TEST_F(QtTableAccessTest, PressingACardFocusesAndPlaysIt) {
    QAccessibleInterface* card = access()->child(1);
    ASSERT_NE(card, nullptr);
    QAccessibleActionInterface* actions = card->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_EQ(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    actions->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].kind, TableKey::Card);
    EXPECT_EQ(keys[0].card, 1);
    EXPECT_EQ(keys[1].kind, TableKey::Play);
}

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
        {Qt::Key_1, 0, TableKey::Card, 0},
        {Qt::Key_9, Qt::KeypadModifier, TableKey::Card, 8},
        {Qt::Key_0, 0, TableKey::Card, 9},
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
