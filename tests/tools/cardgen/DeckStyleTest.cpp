/*
 * Checks the card generator's table of deck styles: how card resource ids are numbered, the order,
 * names and suit family of the six styles, the corner index text for a rank, and that no two
 * styles share a look.
 */
#include "tools/cardgen/DeckStyle.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using cardgen::cardResourceId;
using cardgen::deckStyles;
using cardgen::indexText;

namespace {

TEST(DeckStyle, ResourceIdsRunInBlocksOfFiftyFive) {
    struct Case {
        int style, suit, value, id;
    };
    // The cases fit id = style × 55 + suit × 10 + value + 1: for example, style 3, suit 1, value 2
    // gives 165 + 10 + 2 + 1 = 178, and style 5's first card is 276.
    const Case cases[] = {{0, 0, 0, 1},   {0, 3, 9, 40},  {1, 0, 0, 56},  {1, 3, 9, 95},
                          {2, 0, 0, 111}, {3, 1, 2, 178}, {4, 3, 9, 260}, {5, 0, 0, 276},
                          {5, 2, 6, 302}, {5, 3, 9, 315}};
    for (const Case& c : cases) {
        EXPECT_EQ(cardResourceId(c.style, c.suit, c.value), c.id)
            << c.style << "/" << c.suit << "/" << c.value;
    }
}

TEST(DeckStyle, StylesKeepTheOrderAndSuitsOfTheOptionDialog) {
    const char* names[6] = {"Frenches", "Siciliane",  "Piacentine",
                            "Lombarde", "Napoletane", "Bergamasche"};
    for (int s = 0; s < 6; ++s) {
        EXPECT_EQ(deckStyles()[s].number, s);
        EXPECT_STREQ(deckStyles()[s].name, names[s]);
        // Only styles 0 and 3 use the French suits, and the other four must not.
        const bool french = s == 0 || s == 3;
        EXPECT_EQ(deckStyles()[s].family == cardgen::SuitFamily::French, french) << names[s];
    }
}

TEST(DeckStyle, CornerIndexNamesTheRank) {
    const auto& frenches = deckStyles()[0];
    const auto& napoletane = deckStyles()[4];
    EXPECT_STREQ(indexText(frenches, 0), "A");
    EXPECT_STREQ(indexText(frenches, 6), "7");
    EXPECT_STREQ(indexText(frenches, 7), "J");
    EXPECT_STREQ(indexText(frenches, 8), "Q");
    EXPECT_STREQ(indexText(frenches, 9), "K");
    EXPECT_STREQ(indexText(napoletane, 0), "1");
    EXPECT_STREQ(indexText(napoletane, 9), "10");
}

TEST(DeckStyle, StylesDifferInPaletteAndDrawing) {
    std::set<std::string> looks;
    // Each style's key joins four colour names, so two styles count as alike only when all four
    // colours match.
    for (const auto& style : deckStyles()) {
        looks.insert(style.paper.name().toStdString() + style.frame.name().toStdString() +
                     style.figure.robe.name().toStdString() +
                     style.suits[0].main.name().toStdString());
    }
    EXPECT_EQ(looks.size(), 6u);
}

} // namespace
