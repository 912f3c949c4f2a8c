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
// Ends the lost connection's warning when the server closed it.
inline constexpr const char* serverClosedConnection = "the server closed the connection";
// Invitations: the question's caption, the note when one ends unanswered (%1
// the inviter), and the lobby's pending invitation (%1 the invited user, %2
// the seconds left).
inline constexpr const char* invitationCaption = "Invitation";
inline constexpr const char* invitationEnded =
    "The invitation from %1 is no longer open: it expired or was withdrawn.";
inline constexpr const char* invitationPending = "Waiting for %1 to answer: %2 s";
inline constexpr const char* cancelInvitation = "Cancel invitation";
// Readable names: a computer seat (%1 its number); the seat Select Users fills.
inline constexpr const char* computerSeat = "Computer %1";
inline constexpr const char* partnerSeatToFill = "Invite your partner, who sits opposite you";
inline constexpr const char* leftSeatToFill = "Invite an opponent, who sits on your left";
inline constexpr const char* rightSeatToFill = "Invite an opponent, who sits on your right";
inline constexpr const char* lobbyKeys =
    "Keys 1, 2 and 3 invite a player to the seat on your left, opposite you or on your right; "
    "Escape withdraws a pending invitation; T reads the lobby again.";
inline constexpr const char* seatTaken = "That seat is taken.";
// The lobby panel: who is online and free, and the legend of the seats.
inline constexpr const char* onlineNow = "Online and free:";
inline constexpr const char* nobodyOnline = "Nobody else is free at the moment.";
inline constexpr const char* moreOnline = "and %1 more";
inline constexpr const char* legendYou = "You";
inline constexpr const char* legendPartner = "Your partner";
inline constexpr const char* legendOpponent = "Opponent";
inline constexpr const char* legendEmpty = "Empty seat: click to invite";
// The start with settings that cannot be used, and a data folder that cannot
// be written: %1 the file or folder, %2 the reason, %3 where it was kept.
inline constexpr const char* settingsSetAside =
    "The settings file %1 could not be used: %2. It has been kept as %3, and the settings are "
    "asked for again.";
inline constexpr const char* settingsNotSetAside =
    "The settings file %1 could not be used: %2. It could not be kept aside either (%3), so new "
    "settings will replace it.";
inline constexpr const char* settingsDamaged = "it is damaged or cut short";
inline constexpr const char* settingsNoLanguage = "it names no language";
inline constexpr const char* settingsUnknownLanguage = "the language it names is not installed";
inline constexpr const char* settingsNoName = "it holds no player name";
inline constexpr const char* folderNotWritable =
    "The data folder %1 cannot be written (%2). Settings and the log cannot be kept.";
// Help pages: %1 the page.
inline constexpr const char* helpNotOpened = "No program could open the help page %1.";
// Asked before a command throws away the offline hand being played.
inline constexpr const char* leaveHand = "Do you want to leave the hand being played?";
inline constexpr const char* leaveHandCaption = "Leave the hand?";
// The caption of the messages about the settings and the data folder.
inline constexpr const char* settingsCaption = "Settings";
// The score table's line under the team that has won a game to a target.
inline constexpr const char* gameWon = "WINS THE GAME";
inline constexpr const char* tableNotValid = "The server described a table that cannot be played";
inline constexpr const char* dealNotAgreed = "The players could not agree on a fair deal";
inline constexpr const char* dealNotVerified = "The cards of this hand do not match the deal that "
                                               "was promised: the table owner may have cheated";
// The game server turned the connection away: it has as many players as it
// takes.
inline constexpr const char* serverFull =
    "The game server is full: no more players can join now. Please try again later.";

// Texts of the main window, its menu and the dialogs, translated in place.
inline constexpr const char* windowTitle = "Brivola";
// Menu texts carry their access keys: "&" marks the letter.
inline constexpr const char* menuFile = "&File";
inline constexpr const char* menuNewGame = "&New Game";
inline constexpr const char* menuNewGameOnline = "New Game On&line";
inline constexpr const char* menuOption = "&Option";
inline constexpr const char* menuExit = "E&xit";
inline constexpr const char* menuHelp = "&Help";
inline constexpr const char* menuGuide = "&Guide";
inline constexpr const char* menuAbout = "&About";
// Captions of the Option and About dialogs.
inline constexpr const char* optionCaption = "Option";
inline constexpr const char* aboutCaption = "About";
inline constexpr const char* help = "Help";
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
inline constexpr const char* gameTo = "Game to";
inline constexpr const char* gameToNone = "No end";
inline constexpr const char* speed = "Speed";
inline constexpr const char* speedFast = "Fast";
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
inline constexpr const char* viewRow = "View";
inline constexpr const char* viewClassic = "Classic";
inline constexpr const char* viewModern = "Modern";
inline constexpr const char* nameField = "Name:";
inline constexpr const char* nameNotListed = "a user not in the list";

// Texts a screen reader hears about the table; %1, %2 and %3 stand for the
// names, cards and numbers filled in.
inline constexpr const char* cardTable = "Card table";
inline constexpr const char* yourTurn = "Your turn.";
inline constexpr const char* turnOf = "Turn of %1.";
inline constexpr const char* yourCards = "Your cards: %1.";
inline constexpr const char* noCardsInHand = "You have no cards.";
inline constexpr const char* onTheTable = "On the table: %1.";
inline constexpr const char* tableIsEmpty = "The table is empty.";
inline constexpr const char* seatHoldsCards = "%1 has %2.";
inline constexpr const char* playsCard = "%1 plays %2.";
inline constexpr const char* playsAndTakes = "%1 plays %2 and takes %3.";
inline constexpr const char* sweepMade = "Sweep!";
inline constexpr const char* lastPlay = "Last play: %1";
inline constexpr const char* handScore = "Score of the hand.";
inline constexpr const char* scoreItem = "%1 %2, points %3.";
inline constexpr const char* sweeps = "Sweeps";
inline constexpr const char* cardOfHand = "%1, card %2 of %3";
inline constexpr const char* cardName = "%1 of %2";
inline constexpr const char* teamPoints = "Team %1: %2 this hand, %3 in all.";
inline constexpr const char* teamTakenSoFar = "Team %1: %2, %3.";
// A count with its noun, one and many, for the sentences that hold one: "1 card", "3 cards".
inline constexpr const char* oneCard = "1 card";
inline constexpr const char* manyCards = "%1 cards";
inline constexpr const char* onePoint = "1 point";
inline constexpr const char* manyPoints = "%1 points";
inline constexpr const char* oneSweep = "1 sweep";
inline constexpr const char* manySweeps = "%1 sweeps";
inline constexpr const char* oneCardTaken = "1 card taken";
inline constexpr const char* manyCardsTaken = "%1 cards taken";
inline constexpr const char* suitTaken = "%1 taken: %2.";
inline constexpr const char* earlierHands = "Points of the earlier hands: %1 to %2.";
inline constexpr const char* lastPlays = "Last plays: %1";
inline constexpr const char* noPlayYet = "No card played yet.";
inline constexpr const char* takesLastCards = "%1 takes the last cards: %2.";
inline constexpr const char* handIsOver = "The hand is over.";
inline constexpr const char* speakPlays = "Speak plays";

// The Hint command: its menu item, what a screen reader hears, the last two
// cards of a list, and the line of the score table.
inline constexpr const char* menuHint = "&Hint";
inline constexpr const char* hintCard = "Hint: %1";
inline constexpr const char* hintCardTakes = "Hint: %1, takes %2";
inline constexpr const char* lastTwoCards = "%1 and %2";
inline constexpr const char* hintsUsed = "Hints used: ";
// Card names, by symbolic key: the ranks, and the suits of the French and of
// the Italian decks.
inline constexpr const char* rankAce = "RankAce";
inline constexpr const char* rankTwo = "RankTwo";
inline constexpr const char* rankThree = "RankThree";
inline constexpr const char* rankFour = "RankFour";
inline constexpr const char* rankFive = "RankFive";
inline constexpr const char* rankSix = "RankSix";
inline constexpr const char* rankSeven = "RankSeven";
inline constexpr const char* rankJack = "RankJack";
inline constexpr const char* rankQueen = "RankQueen";
inline constexpr const char* rankKnight = "RankKnight";
inline constexpr const char* rankKing = "RankKing";
inline constexpr const char* suitDiamonds = "SuitDiamonds";
inline constexpr const char* suitHearts = "SuitHearts";
inline constexpr const char* suitClubs = "SuitClubs";
inline constexpr const char* suitSpades = "SuitSpades";
inline constexpr const char* suitCoins = "SuitCoins";
inline constexpr const char* suitCups = "SuitCups";
inline constexpr const char* suitSwords = "SuitSwords";
inline constexpr const char* suitBatons = "SuitBatons";
// The buttons of the end-of-hand question on the Modern table.
inline constexpr const char* buttonContinue = "Continue";
inline constexpr const char* buttonStop = "Stop";
// A guest left a full table, its seat played on by the computer: "X left;
// the computer plays for X". A table that ended: "X left the table.", then
// where the user is now.
inline constexpr const char* computerPlaysFor = " left; the computer plays for ";
// The seat of a guest who left, played by the computer until the hand ends.
inline constexpr const char* leaverSeat = "%1 (computer)";
inline constexpr const char* leftTheTable = " left the table.";
inline constexpr const char* backInLobby =
    "Back to the lobby: click an empty seat there to start a new table.";
inline constexpr const char* tableEndedCaption = "Table ended";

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
// The keys whose English text the English file words more plainly.
std::span<const char* const> rewordedKeys();
// Every key of the update check's files.
std::span<const char* const> updateKeys();

} // namespace langkey
