#pragma once
// The treasure-box leaderboard: up to 20 players across servers with the boxes each has opened, and the
// player's own count. Read-only, not modal; the server opens and refreshes it.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "ui/zor_menu.h"

class Tzor_ScrollButton;

// One row: 42 bytes on the wire (two values not shown, boxes opened, player and server names).
struct BoxRankEntry {
    static constexpr size_t Bytes = 42, PlayerBytes = 16, ServerBytes = 12;
    int32_t first = 0, second = 0;
    int32_t boxes = 0;
    std::string player;  // empty: an empty row
    std::string server;
    bool operator==(const BoxRankEntry&) const = default;
    // A row from its 42 bytes; bytes missing at the end read as zeros, names cut to their capacities.
    static BoxRankEntry Read(std::string_view record);
};
using BoxRankTable = std::array<BoxRankEntry, 20>;
// The ranking table the server's rows fill, rows 1..20 at index 0..19.
BoxRankTable& BoxRanking();

class TPrux_KeyKing : public Tzor_Form {
public:
    static constexpr int32_t TotalRows = 20, RowsShown = 14, ThumbMin = 42, ThumbMax = 345;

    TPrux_KeyKing();
    ~TPrux_KeyKing() override;

    // Focused, not modal.
    void Show();
    void Close();
    void ScrollUp();
    void ScrollDown();
    void ThumbMoved();
    void PlaceThumb();

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    int32_t ownCount = 0;
    int32_t totalRows = TotalRows;
    int32_t visibleRows = RowsShown;
    int32_t scroll = 0;
    Tzor_ScrollButton* thumb = nullptr;

private:
    void CountVisible();
    int32_t background_ = -1, panel_ = -1;
};

