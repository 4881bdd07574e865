#pragma once
// The cross-server ranking window in three modes: the ranking list (0), the search page where the player
// picks a server of server.ini and types a name to see that player's wins, losses and rank (1), and a
// personal record list (2). The lobby's ranking table and record messages fill it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/zor_menu.h"

class Tzor_Button;
class Tzor_Editor;
class Tzor_ScrollButton;

// One 59-byte result row: id, server name (length byte and 15), rank, player name (length byte and 16),
// wins, losses. Bytes missing at the end read as zeros.
struct CrossServerRankRecord {
    static constexpr size_t Bytes = 59;
    int32_t playerId = 0;  // 0: an empty table entry
    std::string server, name;
    int32_t rank = 0, wins = 0, losses = 0;
    static CrossServerRankRecord Read(std::string_view record);
};

class TRald_WCGHistoryForm : public Tzor_Form {
public:
    static constexpr int32_t TableEntries = 1000, ThumbMin = 84, ThumbMaxList = 320, ThumbMaxSearch = 204;
    static constexpr size_t ServerNameBytes = 5, SearchNameBytes = 16;
    struct Row {
        std::string line, server;
        int32_t wins = 0, losses = 0, rank = 0;
    };

    TRald_WCGHistoryForm();
    ~TRald_WCGHistoryForm() override;

    // Mode 0: the first `limit` filled entries of the lobby's ranking table, numbered from 1; mode 1: the
    // search page over the whole table, its rows the servers of server.ini.
    void ShowTable(int32_t aMode, int32_t limit);
    // Mode 2: `count` records of 59 bytes from the front of `data`.
    void ShowRecords(int32_t count, std::string_view data);
    // The names of server.ini's lines, cut to five bytes. InOutError when the file is missing.
    void LoadServerNames();
    void SearchClick();
    void Close();
    void ScrollUp();
    void ScrollDown();
    void ThumbMoved();
    void PlaceThumb();

    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    int32_t mode = 0;
    std::vector<Row> rows;
    std::vector<std::string> servers;
    int32_t rowsShownMost = 14;
    int32_t firstShown = 0;
    int32_t rowCount = 0;
    int32_t shownRows = 0;
    int32_t thumbMax = ThumbMaxList;
    int32_t selectedServer = -1;
    int32_t searchResult = -2;  // -2 nothing searched, -1 not found, else a row
    Tzor_Button* downArrow = nullptr;
    Tzor_Button* searchButton = nullptr;
    Tzor_ScrollButton* thumb = nullptr;
    Tzor_Editor* nameEditor = nullptr;

private:
    void CountShown();
    void HideSearch();
    void Finish();
    int32_t background_ = -1, nameBox_ = -1;
};
