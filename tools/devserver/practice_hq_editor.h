#pragma once
// The practice server's side of the headquarters layout editor: the layout request ([147][4] + map u16,
// the leader's only) answered with the editor and the stock of each category (180/5), the finished
// layout ([147][5] + map u16 + kind, column, row bytes) checked against that stock and answered with the
// result (180/6) and the new layout (180/8), the editor closed ([147][7]), and the cabinets ([147][9],
// [147][10] + one byte). Its own readers check every byte; each log line carries the request's bytes.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

struct PracticeHqEditorAnswer {
    std::vector<std::string> replies;
    std::string log;  // empty: the message was none of these
};

class PracticeHqEditor {
public:
    PracticeHqEditorAnswer Answer(int32_t from, const std::string& message);

    // Whether a character leads the organisation holding the headquarters; empty: everyone does.
    std::function<bool(int32_t id)> isLeader;
    // The buildings the organisation holds, by kind (the category's first kind).
    std::map<uint8_t, uint16_t> stock = {{1, 60},  {2, 60},  {12, 6},  {13, 6},  {76, 2},  {78, 2},
                                         {98, 60}, {99, 80}, {100, 8}, {101, 4}, {102, 4}, {103, 3},
                                         {104, 3}, {42, 8},  {36, 4},  {79, 6},  {85, 2},  {87, 2}};
    // The laid-out buildings of each map: kind, column, row.
    std::map<uint16_t, std::string> layouts;
    int32_t editorId = 0;  // who edits now, 0 none
    uint16_t editorMap = 0;

    // The category a kind counts against (its first kind), 0 for kinds the stock does not hold.
    uint8_t CategoryOf(uint8_t kind) const;
};
