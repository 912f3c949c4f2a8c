#pragma once

#include "support/FileConfig.h"

#include <memory>
#include <string>
#include <vector>

// A menu as the translator sees it: items by position, each a text item, a
// separator or some other kind, any of them possibly opening a submenu. The
// window layer implements it over its menu bar; tests over plain data.
class LangMenu {
public:
    virtual ~LangMenu() = default;
    virtual int itemCount() const = 0;
    // The submenu item pos opens, or null.
    virtual std::unique_ptr<LangMenu> submenu(int pos) = 0;
    virtual bool isTextItem(int pos) const = 0;
    virtual std::string itemText(int pos) const = 0;
    virtual void setItemText(int pos, const std::string& text) = 0;
};

// A window or dialog as the translator sees it: its own text, its menu bar if
// it has one, and its direct children (which may have children of their own).
class LangWindow {
public:
    virtual ~LangWindow() = default;
    virtual std::string text() const = 0;
    virtual void setText(const std::string& text) = 0;
    // The menu bar, or null.
    virtual std::unique_ptr<LangMenu> menuBar() = 0;
    virtual std::vector<std::unique_ptr<LangWindow>> children() = 0;
};

// Replaces the texts of windows, dialog controls and menus by their entries in
// the active language table, keyed by the English text. Texts without an entry
// (or with an empty one) stay as they are. The table is not owned.
class LangInWindows {
public:
    // Texts are looked up by at most this many leading bytes.
    static constexpr size_t maxTextLength = 299;

    virtual ~LangInWindows() = default;

    void setLangFile(const FileConfig& langFile);
    const FileConfig* getLangFile() const { return activeLangFile; }

    // Translates the menu bar and its submenus, the window's own text and the
    // texts of its children at any depth. False only when no language table
    // is active, in which case nothing is touched.
    bool setLangInWindow(LangWindow& window) const;

    // Always true, so that a walk over windows goes on with the next one.
    static bool translateWindowText(LangWindow& window, const FileConfig& langFile);
    // Every item in position order, a submenu before the item that opens it.
    static void translateMenu(LangMenu& menu, const FileConfig& langFile);

private:
    static void translateChildren(LangWindow& window, const FileConfig& langFile);

    const FileConfig* activeLangFile = nullptr;
};
