#include "support/LangKeys.h"

namespace langkey {

namespace {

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
                                           settingsSetAside,
                                           settingsNotSetAside,
                                           settingsDamaged,
                                           settingsNoLanguage,
                                           settingsUnknownLanguage,
                                           settingsNoName,
                                           folderNotWritable,
                                           helpNotOpened,
                                           leaveHand,
                                           leaveHandCaption,
                                           settingsCaption,
                                           gameWon,
                                           windowTitle,
                                           menuFile,
                                           menuNewGame,
                                           menuNewGameOnline,
                                           menuOption,
                                           menuExit,
                                           menuHelp,
                                           menuGuide,
                                           menuAbout,
                                           optionCaption,
                                           aboutCaption,
                                           help,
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
                                           gameTo,
                                           gameToNone,
                                           speed,
                                           speedFast,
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
                                           suitBatons};

constexpr const char* symbolicKeyList[] = {
    infoChangeNewGame, infoChangeRestart, askingWait, askingExp,    rankAce,    rankTwo,
    rankThree,         rankFour,          rankFive,   rankSix,      rankSeven,  rankJack,
    rankQueen,         rankKnight,        rankKing,   suitDiamonds, suitHearts, suitClubs,
    suitSpades,        suitCoins,         suitCups,   suitSwords,   suitBatons};

constexpr const char* rewordedKeyList[] = {primero,       totalOfCurrentGame, total,
                                           ordersCards,   continueThisGame,   clickOnName,
                                           nameInUse,     chooseOtherName,    selectCombination,
                                           youHadInvited, asCompanionOf,      youAccepts};

constexpr const char* updateKeyList[] = {newVersion, newVersionMsg1, newVersionMsg2,
                                         errorOpenBrowser};

} // namespace

std::span<const char* const> languageKeys() {
    return languageKeyList;
}
std::span<const char* const> symbolicKeys() {
    return symbolicKeyList;
}
std::span<const char* const> rewordedKeys() {
    return rewordedKeyList;
}
std::span<const char* const> updateKeys() {
    return updateKeyList;
}

} // namespace langkey
