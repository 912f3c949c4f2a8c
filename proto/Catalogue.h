#pragma once

// The one list of message names and party names, written letter for letter as
// they travel on the bus and on the game server's connection. Every sender and
// receiver uses these constants; names are compared byte for byte.
namespace msg {

// Parties.
inline constexpr char MAIN_GAME[] = "MainGame";
inline constexpr char ENGINE_SENDER[] = "BrivolaEngine";
inline constexpr char ONLINE_SENDER[] = "OnLine";
// Names of computer seats at an online table begin with this prefix;
// "PlayerIA" asks the server for a computer player.
inline constexpr char COMPUTER_PREFIX[] = "PlayerIA_";
inline constexpr char COMPUTER_REQUEST[] = "PlayerIA";
// Never accepted as user names.
inline constexpr char RESERVED_PLAYER[] = "PLAYER";

// Messages of the local game.
inline constexpr char START_TURN[] = "START_TURN";
inline constexpr char CARD_CHOICED[] = "CARD_CHOICED";
inline constexpr char SELECT_COMBINATION[] = "SELECT_COMBINATION";
inline constexpr char SELECTED_COMBINATION[] = "SELECTED_COMBINATION";
inline constexpr char END_GAME[] = "END_GAME";

// Notices to the controller.
inline constexpr char ERROR[] = "ERROR";
inline constexpr char WARNING[] = "WARNING";
inline constexpr char INFO[] = "INFO";
inline constexpr char ASKING_WAIT[] = "ASKING_WAIT";
inline constexpr char ASKING_EXP[] = "ASKING_EXP";
inline constexpr char ASKING[] = "ASKING";
inline constexpr char ASK_USER[] = "ASK_USER";
inline constexpr char USER_HAVE_ACCEPTED[] = "USER_HAVE_ACCEPTED";
inline constexpr char USER_HAVE_REJECTED[] = "USER_HAVE_REJECTED";
inline constexpr char START_GAME_ONLINE[] = "START_GAME_ONLINE";

// Messages exchanged with the game server.
inline constexpr char UPDATE_LIST[] = "UPDATE_LIST";
inline constexpr char USER_HAVE_EXITED[] = "USER_HAVE_EXITED";
// To an invited user: the invitation from `from` ended without its answer
// (it expired, its sender withdrew it or left); no data.
inline constexpr char INVITATION_ENDED[] = "INVITATION_ENDED";
inline constexpr char ASSIGN_CARDS[] = "ASSIGN_CARDS";
inline constexpr char RECEVED_CARDS[] = "RECEVED_CARDS";
inline constexpr char ALL_USER_HAVE_CARDS[] = "ALL_USER_HAVE_CARDS";
inline constexpr char CONTINUE_GAME[] = "CONTINUE_GAME";
inline constexpr char CLOSE[] = "CLOSE";
// The fair deal: each program's commitment (the SHA-256 of its secret
// bytes) before the deal, then the secret bytes themselves; relayed by the
// server to the other programs of the table only.
inline constexpr char DEAL_COMMIT[] = "DEAL_COMMIT";
inline constexpr char DEAL_REVEAL[] = "DEAL_REVEAL";
// A guest left a full table: from then on the owner's program plays that
// seat with its computer player, under the guest's name until the hand is
// over. The server tells every program left at the table, from the guest's
// name, without data.
inline constexpr char SEAT_TAKEN_OVER[] = "SEAT_TAKEN_OVER";
// In the program only: the table ended; the text says why, and the program
// goes back to the lobby on the same connection.
inline constexpr char TABLE_ENDED[] = "TABLE_ENDED";

// Values of "ASKING".
inline constexpr int ASKING_GIVE_UP = 0;
inline constexpr int ASKING_FREE_SEAT = 1;
inline constexpr int ASKING_MAY_CHOOSE = 2;

// The name registration that opens a connection: plain text lines.
inline constexpr char REGISTER_NAME[] = "NAME";
inline constexpr char REGISTER_OK[] = "OK";
inline constexpr char REGISTER_NAME_EXIST[] = "NAME_EXIST";
inline constexpr char REGISTER_ERROR[] = "ERROR";
// A server that turns a connection away answers "ERROR", a blank and one of
// these reasons, then closes it.
inline constexpr char REFUSED_SERVER_FULL[] = "server full";
inline constexpr char REFUSED_ADDRESS_SHARE[] = "too many connections from your address";

} // namespace msg
