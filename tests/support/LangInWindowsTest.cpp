/*
 * Checks how LangInWindows translates a window tree through the LangWindow and LangMenu
 * interfaces. In-memory fakes note every text they are given in a journal, so the order of changes
 * can be compared. setLangInWindow handles the menu bar and its submenus, then the window's own
 * text, then each child recursively. A text changes only when it is non-empty, belongs to a text
 * item and has a non-empty entry under exactly that key. Long texts are looked up by their first
 * maxTextLength bytes, and without a language file nothing is touched.
 */
#include "support/LangInWindows.h"

#include "support/LangKeys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Plain data standing in for the window layer's widgets and menus; every text
// set through the interface is also noted in one shared journal.
struct MenuData;
// One menu entry: its text, whether it is a text item (false marks a separator), and an optional
// submenu owned elsewhere.
struct MenuItem {
    MenuItem(std::string text, bool isText = true, MenuData* submenu = nullptr)
        : text(std::move(text)), isText(isText), submenu(submenu) {}
    std::string text;
    bool isText = true;
    MenuData* submenu = nullptr;
};
struct MenuData {
    std::vector<MenuItem> items;
};
// One window: its text, its child windows held by value, and an optional menu bar owned elsewhere.
struct WindowData {
    WindowData(std::string text, std::vector<WindowData> children = {}, MenuData* menu = nullptr)
        : text(std::move(text)), children(std::move(children)), menu(menu) {}
    std::string text;
    std::vector<WindowData> children;
    MenuData* menu = nullptr;
};
using Journal = std::vector<std::string>;

// Works on MenuData by reference. A submenu comes back as a new fake over the same data and
// journal, or nullptr when the item has none.
class FakeMenu : public LangMenu {
public:
    FakeMenu(MenuData& data, Journal& journal) : data(data), journal(journal) {}
    int itemCount() const override { return static_cast<int>(data.items.size()); }
    std::unique_ptr<LangMenu> submenu(int pos) override {
        // pos must be below itemCount, because the vector index is not checked.
        MenuData* sub = data.items[pos].submenu;
        return sub ? std::make_unique<FakeMenu>(*sub, journal) : nullptr;
    }
    bool isTextItem(int pos) const override { return data.items[pos].isText; }
    std::string itemText(int pos) const override { return data.items[pos].text; }
    void setItemText(int pos, const std::string& text) override {
        data.items[pos].text = text;
        journal.push_back(text);
    }

private:
    MenuData& data;
    Journal& journal;
};

// Each children call builds fresh fakes over the child data, so changes made through them land in
// the WindowData tree the test inspects.
class FakeWindow : public LangWindow {
public:
    FakeWindow(WindowData& data, Journal& journal) : data(data), journal(journal) {}
    std::string text() const override { return data.text; }
    void setText(const std::string& text) override {
        data.text = text;
        journal.push_back(text);
    }
    std::unique_ptr<LangMenu> menuBar() override {
        return data.menu ? std::make_unique<FakeMenu>(*data.menu, journal) : nullptr;
    }
    std::vector<std::unique_ptr<LangWindow>> children() override {
        std::vector<std::unique_ptr<LangWindow>> list;
        for (WindowData& child : data.children) {
            list.push_back(std::make_unique<FakeWindow>(child, journal));
        }
        return list;
    }

private:
    WindowData& data;
    Journal& journal;
};

// Builds a language table from key and translation pairs.
FileConfig tableOf(std::initializer_list<std::pair<const char*, const char*>> pairs) {
    FileConfig table;
    for (auto [key, value] : pairs) {
        table.set(key, value);
    }
    return table;
}

// Translates window with table and returns the texts set, in order.
Journal translate(WindowData& window, const FileConfig& table) {
    Journal journal;
    LangInWindows translator;
    // The table reaches the translator through setLangFile, and with one set, setLangInWindow must
    // report success.
    translator.setLangFile(table);
    FakeWindow fake(window, journal);
    EXPECT_TRUE(translator.setLangInWindow(fake));
    return journal;
}

} // namespace

TEST(LangInWindows, TranslatesMenusThenWindowThenChildrenAtAnyDepth) {
    // The second item is a separator with empty text.
    MenuData game{{{"New Game"}, {"", false}, {"Exit"}}};
    MenuData bar{{{"File", true, &game}, {"Help"}}};
    WindowData window{
        "Option", {{"Cards", {{"Frenches"}, {"Lombarde"}}}, {"OK"}, {"untranslated"}, {""}}, &bar};
    FileConfig table = tableOf({{"New Game", "Nuova partita"},
                                {"Exit", "Esci"},
                                {"File", "File"},
                                {"Help", "Aiuto"},
                                {"Option", "Opzioni"},
                                {"Cards", "Carte"},
                                {"Frenches", "Francesi"},
                                {"Lombarde", "Lombarde"},
                                {"OK", "OK"},
                                {"", "never looked up"}});

    Journal journal = translate(window, table);

    // Submenu items are set before the item that opens them, menus before the window's own text,
    // and each child before its own children. Texts whose translation equals the original (File,
    // Lombarde, OK) are still set and noted.
    EXPECT_EQ(journal, (Journal{"Nuova partita", "Esci", "File", "Aiuto", "Opzioni", "Carte",
                                "Francesi", "Lombarde", "OK"}));
    EXPECT_EQ(game.items[1].text, "") << "separator left alone";
    EXPECT_EQ(window.children[2].text, "untranslated");
    EXPECT_EQ(window.children[3].text, "");
}

TEST(LangInWindows, OnlyTextItemsWithNonEmptyEntriesChange) {
    // Exit has an entry but is not a text item, and Guide's entry is empty, so only About changes.
    MenuData bar{{{"Exit", false}, {"Guide"}, {"About"}}};
    WindowData window{"", {}, &bar};
    Journal journal = translate(window, tableOf({{"Exit", "Esci"}, {"Guide", ""}, {"About", "?"}}));
    EXPECT_EQ(journal, (Journal{"?"}));
    EXPECT_EQ(bar.items[0].text, "Exit");
    EXPECT_EQ(bar.items[1].text, "Guide");
}

TEST(LangInWindows, KeysWithBlanksMatchExactly) {
    // Keys that differ by a leading or trailing blank are distinct. "Cards  ", with two trailing
    // blanks, finds no entry and stays as it is.
    WindowData window{"", {{" Cards"}, {"Cards "}, {"Cards"}, {"Cards  "}}};
    translate(window, tableOf({{" Cards", "lead"}, {"Cards ", "trail"}, {"Cards", "plain"}}));
    EXPECT_EQ(window.children[0].text, "lead");
    EXPECT_EQ(window.children[1].text, "trail");
    EXPECT_EQ(window.children[2].text, "plain");
    EXPECT_EQ(window.children[3].text, "Cards  ");
}

TEST(LangInWindows, LongTextIsLookedUpByItsFirstBytes) {
    // Both texts begin with maxTextLength x bytes and then carry a tail. Each is looked up by
    // those first bytes alone and replaced whole by the entry for head.
    const std::string head(LangInWindows::maxTextLength, 'x');
    MenuData bar{{{head + "menu tail"}}};
    WindowData window{head + "tail", {}, &bar};
    translate(window, tableOf({{head.c_str(), "short"}}));
    EXPECT_EQ(window.text, "short");
    EXPECT_EQ(bar.items[0].text, "short");
}

TEST(LangInWindows, EmptyLanguageFileLeavesEverythingAsCreated) {
    MenuData bar{{{"File"}}};
    WindowData window{"Brivola", {{"OK"}}, &bar};
    FileConfig empty;
    EXPECT_TRUE(translate(window, empty).empty());
    // Every one of the program's language keys reads as empty text from an empty table.
    for (const char* key : langkey::languageKeys()) {
        EXPECT_EQ(empty.get(key), "") << key;
    }
}

TEST(LangInWindows, WithoutLanguageFileNothingIsTouched) {
    WindowData window{"Brivola"};
    Journal journal;
    FakeWindow fake(window, journal);
    LangInWindows translator;
    // Without a setLangFile call, setLangInWindow returns false and sets no text.
    EXPECT_FALSE(translator.setLangInWindow(fake));
    EXPECT_TRUE(journal.empty());
}
