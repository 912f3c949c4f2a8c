/*
 * Tests of TableDescription, which turns cards, counts, hints and placeholder texts into sentences
 * from a language FileConfig and a card style number. Card and suit names follow the style, and
 * cards outside the deck give an empty name. fill puts its arguments wherever the translation
 * places %1, %2 and so on. Most cases read the language files from the source tree.
 */
#include "app/TableDescription.h"
#include "support/LangKeys.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// A failed load is recorded as a test failure, but the table is still returned so the later checks
// run.
FileConfig shipped(const std::string& language) {
    FileConfig table;
    EXPECT_TRUE(table.load(
        (std::filesystem::path(BRIVOLA_SOURCE_DIR) / "config/lang" / language).string()));
    return table;
}

} // namespace

TEST(TableDescription, CardsAreNamedInTheSuitsOfTheDeckOnShow) {
    const FileConfig english = shipped("English");
    const FileConfig italian = shipped("Italiano");
    struct Case {
        const FileConfig& lang;
        int cardsType;
        engine::Card card;
        const char* name;
    };
    // Cards are {suit, value} with value 0 the Ace: {1, 8} is Queen of Hearts in style 0 but
    // Knight of Cups in style 4. Suit 4 and value 10 lie outside the deck and give empty names.
    const Case cases[] = {
        {english, 0, {0, 0}, "Ace of Diamonds"},
        {english, 0, {1, 8}, "Queen of Hearts"},
        {english, 3, {2, 9}, "King of Clubs"},
        {english, 3, {3, 7}, "Jack of Spades"},
        {english, 4, {0, 6}, "Seven of Coins"},
        {english, 4, {1, 8}, "Knight of Cups"},
        {english, 1, {2, 1}, "Two of Swords"},
        {english, 5, {3, 9}, "King of Batons"},
        {italian, 2, {1, 8}, "Cavallo di Coppe"},
        {italian, 0, {0, 8}, "Donna di Quadri"},
        {english, 4, {4, 0}, ""},
        {english, 4, {0, 10}, ""},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(TableDescription(each.lang, each.cardsType).card(each.card), each.name)
            << each.cardsType << " " << each.card.suit << " " << each.card.value;
    }
    // cards joins names with ", "; handCard adds the 1-based position and the hand size, and an
    // index past the hand gives an empty text.
    EXPECT_EQ(TableDescription(english, 4).cards({{0, 0}, {3, 4}}), "Ace of Coins, Five of Batons");
    EXPECT_EQ(TableDescription(english, 4).handCard({{0, 0}, {3, 4}}, 1),
              "Five of Batons, card 2 of 2");
    EXPECT_EQ(TableDescription(english, 4).handCard({{0, 0}}, 1), "");
}

// The translation reorders the arguments; %4, which has no argument, and a lone % stay as written.
// "%2/%1%" with only one argument gives "/x%", and a key with no translation gives "".
TEST(TableDescription, PlaceholdersAreFilledWhereverTheLanguagePutsThem) {
    FileConfig lang;
    lang.set("%1 plays %2 and takes %3.", "%3 <- %2 (%1) %4 100%");
    lang.set("%1 of %2", "%2/%1%");
    const TableDescription words(lang, 0);
    EXPECT_EQ(words.fill("%1 plays %2 and takes %3.", "a", "b", "c"), "c <- b (a) %4 100%");
    EXPECT_EQ(words.fill("%1 of %2", "x"), "/x%");
    EXPECT_EQ(words.fill("missing key", "x"), "");
}

// Only a count of 1 takes the singular key; 0 and 21 take the plural.
TEST(TableDescription, ACountOfOneTakesTheSingular) {
    const FileConfig english = shipped("English");
    const FileConfig italian = shipped("Italiano");
    struct Case {
        const FileConfig& lang;
        int count;
        const char* one;
        const char* many;
        const char* said;
    };
    const Case cases[] = {
        {english, 1, langkey::onePoint, langkey::manyPoints, "1 point"},
        {english, 0, langkey::onePoint, langkey::manyPoints, "0 points"},
        {english, 2, langkey::oneSweep, langkey::manySweeps, "2 sweeps"},
        {english, 1, langkey::oneCard, langkey::manyCards, "1 card"},
        {italian, 1, langkey::oneCardTaken, langkey::manyCardsTaken, "1 carta presa"},
        {italian, 21, langkey::oneCardTaken, langkey::manyCardsTaken, "21 carte prese"},
        {italian, 1, langkey::oneSweep, langkey::manySweeps, "1 scopa"},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(TableDescription(each.lang, 0).counted(each.count, each.one, each.many),
                  each.said);
    }
    // counted's result fits into fill as one argument of the team line.
    EXPECT_EQ(
        TableDescription(english, 0)
            .fill(langkey::teamPoints, "ann, bob",
                  TableDescription(english, 0).counted(1, langkey::onePoint, langkey::manyPoints),
                  "7"),
        "Team ann, bob: 1 point this hand, 7 in all.");
}

// With no taken cards, only the card is named; one taken card follows "takes", two are joined by
// "and", and three get commas with "and" before the last.
TEST(TableDescription, AHintNamesTheCardAndWhatItTakes) {
    const FileConfig english = shipped("English");
    const FileConfig italian = shipped("Italiano");
    struct Case {
        const FileConfig& lang;
        engine::Card card;
        engine::CardVector taken;
        const char* said;
    };
    const Case cases[] = {
        {english, {0, 1}, {}, "Hint: Two of Diamonds"},
        {english, {0, 6}, {{1, 6}}, "Hint: Seven of Diamonds, takes Seven of Hearts"},
        {english,
         {0, 6},
         {{1, 2}, {3, 3}},
         "Hint: Seven of Diamonds, takes Three of Hearts and Four of Spades"},
        {english,
         {2, 9},
         {{0, 0}, {1, 1}, {3, 6}},
         "Hint: King of Clubs, takes Ace of Diamonds, Two of Hearts and Seven of Spades"},
        {italian,
         {0, 6},
         {{1, 2}, {3, 3}},
         "Suggerimento: Sette di Quadri, prende Tre di Cuori e Quattro di Picche"},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(TableDescription(each.lang, 0).hint(each.card, each.taken), each.said);
    }
}
