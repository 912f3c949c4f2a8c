/*
 * Holds the key lists behind langkey's three span functions as constant arrays of the header's key
 * pointers. The arrays are private to this file, so the functions are the only way to reach them.
 * Each function returns a view over its array, which has static storage, so a caller may keep the
 * span for the whole run. The arrays share no storage with one another: a key that is in two
 * lists, as every symbolic key is, is simply named in both.
 */
#include "support/LangKeys.h"

namespace langkey {

namespace {

// Follows the header's sections in order: the composed texts, then the window and dialog texts,
// then the screen-reader texts, the rank and suit names, and the two buttons of the Modern table.
// Each entry is the pointer held by the named key, so a check must compare contents, as
// FileConfig::get does once the key becomes a std::string. The update check's keys are not here;
// they are in updateKeyList.
constexpr const char* languageKeyList[] = {interruptedConnection,
                                           theUser,
                                           hasRefusedInvitation,
                                           isGoneOut,
                                           errorReturnedFromServer,
                                           insertName,
                                           selectItemFirst,
                                           infoChangeNewGame,
                                           infoChangeRestart,
                                           gameNotStarted,
                                           gameNotStartedInternet,
                                           fileNotFound,
                                           helpFileNotFound,
                                           waits,
                                           clickOnName,
                                           team,
                                           cards,
                                           diamonds,
                                           primero,
                                           sevenOfDiamonds,
                                           score,
                                           totalOfCurrentGame,
                                           total,
                                           errorFromServerOrConnection,
                                           askingWait,
                                           askingExp,
                                           youHadInvited,
                                           asCompanionOf,
                                           youAccepts,
                                           continueThisGame,
                                           nameNotStorable,
                                           windowTitle,
                                           menuFile,
                                           menuNewGame,
                                           menuNewGameOnline,
                                           menuOption,
                                           menuExit,
                                           menuHelp,
                                           menuGuide,
                                           menuAbout,
                                           language,
                                           styleFrenches,
                                           styleSiciliane,
                                           stylePiacentine,
                                           styleLombarde,
                                           styleNapoletane,
                                           styleBergamasche,
                                           ordersCards,
                                           increasing,
                                           decreasing,
                                           level,
                                           levelNormal,
                                           levelExpert,
                                           name,
                                           ok,
                                           cancel,
                                           selectCaption,
                                           selectCombination,
                                           nameInUse,
                                           chooseOtherName,
                                           selectUsers,
                                           playerIA,
                                           playerOnLine,
                                           cardTable,
                                           yourTurn,
                                           turnOf,
                                           yourCards,
                                           noCardsInHand,
                                           onTheTable,
                                           tableIsEmpty,
                                           seatHoldsCards,
                                           playsCard,
                                           playsAndTakes,
                                           sweepMade,
                                           lastPlay,
                                           handScore,
                                           scoreItem,
                                           sweeps,
                                           cardOfHand,
                                           cardName,
                                           rankAce,
                                           rankTwo,
                                           rankThree,
                                           rankFour,
                                           rankFive,
                                           rankSix,
                                           rankSeven,
                                           rankJack,
                                           rankQueen,
                                           rankKnight,
                                           rankKing,
                                           suitDiamonds,
                                           suitHearts,
                                           suitClubs,
                                           suitSpades,
                                           suitCoins,
                                           suitCups,
                                           suitSwords,
                                           suitBatons,
                                           buttonContinue,
                                           buttonStop};

// Twenty-three keys: the two InfoChange keys, the two ASKING keys, the eleven ranks and the eight
// suits. Each of them is also in languageKeyList, so a language file is checked for them there as
// well. This list only tells which of those keys have no English wording in the program.
constexpr const char* symbolicKeyList[] = {
    infoChangeNewGame, infoChangeRestart, askingWait, askingExp,    rankAce,    rankTwo,
    rankThree,         rankFour,          rankFive,   rankSix,      rankSeven,  rankJack,
    rankQueen,         rankKnight,        rankKing,   suitDiamonds, suitHearts, suitClubs,
    suitSpades,        suitCoins,         suitCups,   suitSwords,   suitBatons};

// Of the four keys, newVersion is English text and the other three are symbolic. None of them
// appears in languageKeyList, so a check over languageKeys never asks a language file for them.
constexpr const char* updateKeyList[] = {newVersion, newVersionMsg1, newVersionMsg2,
                                         errorOpenBrowser};

} // namespace

// The array converts to a span over its whole length. Nothing is copied, and the span stays valid
// after the return because the array is a namespace-scope constant.
std::span<const char* const> languageKeys() {
    return languageKeyList;
}
// The 23 symbolic keys in the order listed, with the same static lifetime.
std::span<const char* const> symbolicKeys() {
    return symbolicKeyList;
}
// The four update keys, with newVersion first.
std::span<const char* const> updateKeys() {
    return updateKeyList;
}

} // namespace langkey
