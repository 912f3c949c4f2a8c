#pragma once

#include <span>

// Every key the program looks up in a language table, in one place: the code
// that shows a text uses these names, and the shipped language files are
// checked against these lists. A key is the English text exactly as shown
// (blanks included), or a symbolic name whose text exists only in the files.
namespace langkey {

// Texts the program composes and shows.
inline constexpr const char* interruptedConnection = "interrupted connection ERR: ";
inline constexpr const char* theUser = "The user ";
inline constexpr const char* hasRefusedInvitation = " has refused the invitation";
inline constexpr const char* isGoneOut = " is gone out from the game";
inline constexpr const char* errorReturnedFromServer = "error returned from server: ";
inline constexpr const char* insertName = "Insert Name";
inline constexpr const char* selectItemFirst = "Select an item first";
inline constexpr const char* infoChangeNewGame = "InfoChangeNewGame";
inline constexpr const char* infoChangeRestart = "InfoChangeRestart";
inline constexpr const char* gameNotStarted = "Game not started.";
inline constexpr const char* gameNotStartedInternet = "Game not started Internet conn?.";
inline constexpr const char* fileNotFound = "File not found";
inline constexpr const char* helpFileNotFound = "Help file not found";
inline constexpr const char* waits = "Waits";
inline constexpr const char* clickOnName = "Click on a name to choice one player";
inline constexpr const char* team = "Team: ";
inline constexpr const char* cards = "Cards";
inline constexpr const char* diamonds = "Diamonds";
inline constexpr const char* primero = "Primero";
inline constexpr const char* sevenOfDiamonds = "Seven Of Diamonds";
inline constexpr const char* score = "  Score = ";
inline constexpr const char* totalOfCurrentGame = "TOTAL OF CURRENT GAME  ";
inline constexpr const char* total = "TOTAL   ";
inline constexpr const char* errorFromServerOrConnection = "Error from server or in connection";
inline constexpr const char* askingWait = "ASKING_WAIT";
inline constexpr const char* askingExp = "ASKING_EXP";
inline constexpr const char* youHadInvited = "you had invited in the game: ";
inline constexpr const char* asCompanionOf = "as companion of";
inline constexpr const char* youAccepts = "you accepts?";
inline constexpr const char* continueThisGame = "You want continue this game?";
inline constexpr const char* nameNotStorable = "A name cannot contain the hash character";

// Texts of the main window, its menu and the dialogs, translated in place.
inline constexpr const char* windowTitle = "Brivola";
inline constexpr const char* menuFile = "File";
inline constexpr const char* menuNewGame = "New Game";
inline constexpr const char* menuNewGameOnline = "New Game Online";
inline constexpr const char* menuOption = "Option";
inline constexpr const char* menuExit = "Exit";
inline constexpr const char* menuHelp = "Help";
inline constexpr const char* menuGuide = "Guide";
inline constexpr const char* menuAbout = "About";
inline constexpr const char* language = "Language";
inline constexpr const char* styleFrenches = "Frenches";
inline constexpr const char* styleSiciliane = "Siciliane";
inline constexpr const char* stylePiacentine = "Piacentine";
inline constexpr const char* styleLombarde = "Lombarde";
inline constexpr const char* styleNapoletane = "Napoletane";
inline constexpr const char* styleBergamasche = "Bergamasche";
inline constexpr const char* ordersCards = "Orders Cards";
inline constexpr const char* increasing = "Increasing";
inline constexpr const char* decreasing = "Decreasing";
inline constexpr const char* level = "Level";
inline constexpr const char* levelNormal = "Normal";
inline constexpr const char* levelExpert = "Expert";
inline constexpr const char* name = "Name";
inline constexpr const char* ok = "OK";
inline constexpr const char* cancel = "Cancel";
inline constexpr const char* selectCaption = "Select";
inline constexpr const char* selectCombination = "Select one of following consented combinations";
inline constexpr const char* nameInUse = "The select name is already in use from an other user";
inline constexpr const char* chooseOtherName = "choose an other name";
inline constexpr const char* selectUsers = "Select Users";
inline constexpr const char* playerIA = "Player IA";
inline constexpr const char* playerOnLine = "Player OnLine";

// Texts of the update check, in its own files.
inline constexpr const char* newVersion = "New version";
inline constexpr const char* newVersionMsg1 = "NewVersionMSG1";
inline constexpr const char* newVersionMsg2 = "NewVersionMSG2";
inline constexpr const char* errorOpenBrowser = "ErrorOpenBrowser";

// Every key of the language files: composed texts, then window texts (each
// once, though "Cards", "Option" and "Name" serve in several places).
std::span<const char* const> languageKeys();
// The keys that have no English text in the program.
std::span<const char* const> symbolicKeys();
// Every key of the update check's files.
std::span<const char* const> updateKeys();

} // namespace langkey
