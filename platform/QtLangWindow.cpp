/*
 * Adapts Qt widgets and menus to the translator's LangWindow and LangMenu views, so a language
 * table can be applied to a whole window. translate() wraps the top widget and hands it to a
 * LangInWindows loaded with the current language file, which reads and writes texts through text()
 * and setText(), walks children(), and reaches menu items through menuBar() and submenu().
 */
#include "platform/QtLangWindow.h"

#include "platform/QtText.h"
#include "support/Config.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

using qttext::fromText;
using qttext::toText;

namespace {

// The items of a menu bar or of a menu: its actions, in order.
class QtLangMenu : public LangMenu {
public:
    explicit QtLangMenu(QWidget* menu) : menu(menu) {}
    int itemCount() const override { return static_cast<int>(menu->actions().size()); }
    // A null result marks an item with no submenu.
    std::unique_ptr<LangMenu> submenu(int pos) override {
        QMenu* sub = action(pos)->menu();
        return sub ? std::make_unique<QtLangMenu>(sub) : nullptr;
    }
    bool isTextItem(int pos) const override { return !action(pos)->isSeparator(); }
    std::string itemText(int pos) const override { return toText(action(pos)->text()); }
    void setItemText(int pos, const std::string& text) override {
        action(pos)->setText(fromText(text));
    }

private:
    // actions().at(pos) needs pos from 0 to itemCount() - 1; separators are actions too and take
    // positions.
    QAction* action(int pos) const { return menu->actions().at(pos); }
    QWidget* menu;
};

} // namespace

std::string QtLangWindow::text() const {
    // The QPointer becomes null once the widget is destroyed, and then there is no text.
    if (!widget) {
        return {};
    }
    // A window's title comes first, so a top-level widget gives its title whatever its class.
    if (widget->isWindow()) {
        return toText(widget->windowTitle());
    }
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        return toText(button->text());
    }
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        return toText(label->text());
    }
    if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        return toText(group->title());
    }
    // Widgets of any other class have no text to translate.
    return {};
}

void QtLangWindow::setText(const std::string& text) {
    if (!widget) {
        return;
    }
    const QString qtext = fromText(text);
    if (widget->isWindow()) {
        widget->setWindowTitle(qtext);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->setText(qtext);
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        label->setText(qtext);
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        group->setTitle(qtext);
    }
}

std::unique_ptr<LangMenu> QtLangWindow::menuBar() {
    // Only a main window with a menu widget has a menu bar for the translator.
    auto* main = qobject_cast<QMainWindow*>(widget);
    if (!main || !main->menuWidget()) {
        return nullptr;
    }
    return std::make_unique<QtLangMenu>(main->menuWidget());
}

std::vector<std::unique_ptr<LangWindow>> QtLangWindow::children() {
    std::vector<std::unique_ptr<LangWindow>> list;
    if (!widget) {
        return list;
    }
    // Only direct children are listed; each returned child lists its own in turn.
    for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // The menu bar is translated as a menu, and menus are windows of their own.
        if (child->isWindow() || qobject_cast<QMenuBar*>(child)) {
            continue;
        }
        list.push_back(std::make_unique<QtLangWindow>(child));
    }
    return list;
}

bool QtLangWindow::translate(QWidget* widget) {
    LangInWindows translator;
    // A new translator per call takes the language file current at that moment.
    translator.setLangFile(getLangFile());
    QtLangWindow window(widget);
    return translator.setLangInWindow(window);
}
