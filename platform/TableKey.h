#pragma once

// A key pressed on the table, as the controller understands it: the focus
// moves to the previous, next, first or last of the user's cards or to a card
// by its position (the digits 1 to 9, and 0 for the tenth), Play plays the
// focused card, LastPlay (L) reads the last plays again and, in the Modern
// view, recalls the last play enlarged, and the Read keys have the game read
// again the whole table, the score so far or whose turn it is.
struct TableKey {
    enum Kind {
        Previous,
        Next,
        First,
        Last,
        Card,
        Play,
        Cancel,
        LastPlay,
        ReadTable,
        ReadScore,
        ReadTurn
    };

    Kind kind = Next;
    // The 0-based position in the hand, for Card.
    int card = 0;
};
