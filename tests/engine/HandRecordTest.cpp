/*
 * Checks that toJsonLine turns a HandRecord into one JSON line, with the keys in a fixed order and
 * no whitespace. Cards print as [suit,value] pairs. A move's sweep flag and a team's
 * seven-of-Diamonds flag print as 0 or 1, while decreasing prints as true. When digestSeed is set,
 * it takes the place of the numeric seed as a quoted string, and the second argument is spliced in
 * just before the closing brace.
 */
#include "engine/HandRecord.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(HandRecord, JsonLineHasTheKeysInOrderAndNoBlanks) {
    HandRecord record;
    record.hand = 2;
    // The largest 32-bit unsigned value must print in full, with no sign and no truncation.
    record.seed = 4294967295u;
    record.dealer = 3;
    record.decreasing = true;
    // An empty hand still appears in the deal, as [].
    record.deal = {CardVector{Card(0, 6)}, CardVector{Card(1, 0), Card(2, 9)}, CardVector{},
                   CardVector{Card(3, 3)}};
    record.moves = {{0, 1, Card(0, 6), {}, false},
                    {1, 1, Card(1, 6), {Card(0, 6)}, true},
                    {2, 10, Card(2, 9), {Card(1, 4), Card(3, 3)}, false}};
    record.lastTaker = 2;
    record.leftover = {Card(3, 1), Card(0, 0)};
    // The fields follow the JSON key order: cards, cards_point, diamonds, diamonds_point,
    // primiera_best, primiera_total, primiera_point, seven_of_diamonds, sweeps, total. A -1 in
    // primiera_best prints as it is.
    record.team1 = {21, 1, 6, 1, {6, -1, 5, 0}, 55, 1, true, 2, 6};
    record.team2 = {19, 0, 4, 0, {-1, -1, -1, -1}, 0, 0, false, 0, 0};

    EXPECT_EQ(toJsonLine(record),
              R"({"hand":2,"seed":4294967295,"dealer":3,"decreasing":true,)"
              R"("deal":[[[0,6]],[[1,0],[2,9]],[],[[3,3]]],)"
              R"("moves":[{"seat":0,"round":1,"card":[0,6],"takes":[],"sweep":0},)"
              R"({"seat":1,"round":1,"card":[1,6],"takes":[[0,6]],"sweep":1},)"
              R"({"seat":2,"round":10,"card":[2,9],"takes":[[1,4],[3,3]],"sweep":0}],)"
              R"("last_taker":2,"leftover":[[3,1],[0,0]],)"
              R"("team1":{"cards":21,"cards_point":1,"diamonds":6,"diamonds_point":1,)"
              R"("primiera_best":[6,-1,5,0],"primiera_total":55,"primiera_point":1,)"
              R"("seven_of_diamonds":1,"sweeps":2,"total":6},)"
              R"("team2":{"cards":19,"cards_point":0,"diamonds":4,"diamonds_point":0,)"
              R"("primiera_best":[-1,-1,-1,-1],"primiera_total":0,"primiera_point":0,)"
              R"("seven_of_diamonds":0,"sweeps":0,"total":0}})");
}

TEST(HandRecord, AnOnlineHandCarriesItsDigestSeedAndMoreKeys) {
    HandRecord record;
    record.seed = 7;
    record.digestSeed = std::string(64, 'a');
    // The extra text goes in whole, leading comma included, after the team2 object and before the
    // final brace.
    const std::string line = toJsonLine(record, R"(,"verified":true)");
    EXPECT_TRUE(
        line.starts_with(R"({"hand":0,"seed":")" + std::string(64, 'a') + R"(","dealer":0,)"))
        << line;
    EXPECT_TRUE(line.ends_with(R"("total":0},"verified":true})")) << line;
}
