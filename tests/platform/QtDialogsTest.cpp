// The dialogs as a screen reader meets them, on the off-screen platform:
// every field is named by its label, and Tab reaches a group of radio
// buttons at its checked button.
#include "platform/QtDialogs.h"
#include "support/Config.h"
#include "tests/platform/QtApplication.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

#include <memory>

namespace {

// What a screen reader calls a widget: its label where it has one (a box's
// name is its current entry), else its name.
QString accessibleName(QWidget* widget) {
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(widget);
    if (access == nullptr) {
        return QString();
    }
    const auto labels = access->relations(QAccessible::Label);
    return labels.isEmpty() ? access->text(QAccessible::Name)
                            : labels.front().first->text(QAccessible::Name);
}

// The accessible names of the fields (edits, boxes, lists) of a dialog.
QStringList fieldNames(QWidget* dialog) {
    QStringList names;
    for (QWidget* field : dialog->findChildren<QWidget*>()) {
        if (qobject_cast<QLineEdit*>(field) || qobject_cast<QComboBox*>(field) ||
            qobject_cast<QListWidget*>(field)) {
            names << accessibleName(field);
        }
    }
    return names;
}

class QtDialogsTest : public testing::Test {
protected:
    void SetUp() override {
        qttest::ensureApplication();
        setCurrentConfig(&config);
    }
    void TearDown() override { setCurrentConfig(nullptr); }

    Config config;
};

} // namespace

TEST_F(QtDialogsTest, EveryFieldIsNamedByItsLabel) {
    std::string name = "ann";
    const std::unique_ptr<QWidget> dialogs[] = {
        std::make_unique<QtOptionDialog>(nullptr, config, true),
        std::make_unique<QtSelectDialog>(nullptr, std::vector<std::string>{"1)   2 + 5;"}),
        std::make_unique<QtNameDialog>(nullptr, name),
        std::make_unique<QtSelectUsersDialog>(nullptr, std::list<std::string>{"bob"}),
    };
    const QStringList expected[] = {
        {"Language", "Name"},
        {"Select one of following consented combinations"},
        {"choose an other name"},
        {"Name:", "Select Users"},
    };
    for (std::size_t i = 0; i < std::size(dialogs); ++i) {
        QStringList names = fieldNames(dialogs[i].get());
        names.sort();
        EXPECT_EQ(names, expected[i]) << dialogs[i]->windowTitle().toStdString();
    }
}

TEST_F(QtDialogsTest, TabReachesEachGroupOfRadioButtonsAtItsCheckedButton) {
    config.getConfig().set("CardsType", "5");
    config.getConfig().set("OrdersCardsDecreasing", "1");
    config.getConfig().set("Level", "1");
    QtOptionDialog dialog(nullptr, config, false);
    dialog.show();
    dialog.activateWindow();
    QApplication::processEvents();
    auto* languages = dialog.findChild<QComboBox*>();
    ASSERT_NE(languages, nullptr);
    languages->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), languages) << "the off-screen dialog took no focus";
    for (const char* checked : {"Bergamasche", "Decreasing", "Expert"}) {
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(QApplication::focusWidget(), &tab);
        auto* button = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
        ASSERT_NE(button, nullptr) << "Tab towards " << checked;
        EXPECT_EQ(button->text(), checked);
        EXPECT_TRUE(button->isChecked());
    }
}
