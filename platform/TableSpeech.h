#pragma once

#include <string>
#include <vector>

// What a screen reader is told about the table: the table's name, a
// description of the whole game state in words, the user's cards one by one
// in hand order with a number that names each card for as long as it stays
// in the hand, and which of them holds the keyboard focus (-1 while the
// focus is hidden). All texts are already translated.
struct TableSpeech {
    std::string name;
    std::string description;
    std::vector<std::string> hand;
    std::vector<int> handKeys;
    int focused = -1;
};
