/*
 * Walks a window tree and its menus, replacing each text by its entry in the language table that
 * setLangFile made active. setLangInWindow does the menu bar first, then the window's own text,
 * then translateChildren recurses depth first, each child before its own children. Every lookup
 * goes through lookUp, so all texts are cut to the same length before the table is asked.
 */
#include "support/LangInWindows.h"

namespace {

// The translation of text, or empty when the table has none for it.
const std::string& lookUp(const std::string& text, const FileConfig& langFile) {
    // A 500-byte text is looked up by its first 299 bytes, and a shorter one as it is. An empty
    // result means there is no entry, so callers keep the text.
    return langFile.get(text.substr(0, LangInWindows::maxTextLength));
}

} // namespace

void LangInWindows::setLangFile(const FileConfig& langFile) {
    activeLangFile = &langFile;
}

bool LangInWindows::setLangInWindow(LangWindow& window) const {
    if (!activeLangFile) {
        return false;
    }
    if (std::unique_ptr<LangMenu> menu = window.menuBar()) {
        translateMenu(*menu, *activeLangFile);
    }
    translateWindowText(window, *activeLangFile);
    translateChildren(window, *activeLangFile);
    return true;
}

void LangInWindows::translateChildren(LangWindow& window, const FileConfig& langFile) {
    for (const std::unique_ptr<LangWindow>& child : window.children()) {
        translateWindowText(*child, langFile);
        translateChildren(*child, langFile);
    }
}

bool LangInWindows::translateWindowText(LangWindow& window, const FileConfig& langFile) {
    std::string text = window.text();
    if (text.empty()) {
        return true;
    }
    const std::string& translated = lookUp(text, langFile);
    if (!translated.empty()) {
        window.setText(translated);
    }
    return true;
}

void LangInWindows::translateMenu(LangMenu& menu, const FileConfig& langFile) {
    for (int pos = 0; pos < menu.itemCount(); ++pos) {
        // The submenu is walked even when the item that opens it has no text.
        if (std::unique_ptr<LangMenu> submenu = menu.submenu(pos)) {
            translateMenu(*submenu, langFile);
        }
        if (!menu.isTextItem(pos)) {
            continue;
        }
        const std::string& translated = lookUp(menu.itemText(pos), langFile);
        if (!translated.empty()) {
            menu.setItemText(pos, translated);
        }
    }
}
