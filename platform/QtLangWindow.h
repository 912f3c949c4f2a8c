#pragma once

#include "support/LangInWindows.h"

#include <QPointer>
#include <QWidget>

class QMenuBar;

// A Qt widget as the translator sees it: its own text (the title of a
// window, the text of a label or button, the title of a group box), the menu
// bar of a main window, and its child widgets. Texts are UTF-8.
class QtLangWindow : public LangWindow {
public:
    explicit QtLangWindow(QWidget* widget) : widget(widget) {}
    std::string text() const override;
    void setText(const std::string& text) override;
    std::unique_ptr<LangMenu> menuBar() override;
    std::vector<std::unique_ptr<LangWindow>> children() override;

    // Translates widget and everything in it with the current language table.
    static bool translate(QWidget* widget);

private:
    QPointer<QWidget> widget;
};
