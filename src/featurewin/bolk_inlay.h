#pragma once
// The inlay window: an item and a stone side by side, combined by the server. Four modes, each with its
// title and request: 1 attribute inlay, 2 refining, 3 weapon and armour inlay, 4 stone strengthening. Mode
// 4 shows the item's strengthening level as pips with the bonus of this level and the next, and refuses
// wrong stones before anything is sent; the server's verdict comes back through ShowStrengthenResult.
#include <cstdint>
#include <string>

#include "ui/zor_menu.h"

class TDask_Grid;
class Tzor_Button;

// One text line of the window: the text, where it stands and its size.
struct TBolk_StrList {
    std::string text;
    int32_t x = 0, y = 0, width = 0, height = 0;
};

class TBolk_Inlay : public Tzor_Form {
public:
    // Stones by the item's strengthening level: below 3, 3..6, 7..10 (above 10 any stone).
    static constexpr uint16_t LowStone = 44119, MidStone = 44120, HighStone = 44121;

    explicit TBolk_Inlay(uint8_t aMode = 1);
    ~TBolk_Inlay() override;

    // Every opener: an open window is closed, a new one made for the mode, registered and shown modal.
    static TBolk_Inlay& OpenFor(uint8_t mode);
    static void CloseInstance();
    void Show();

    void Confirm();
    bool AcceptItem(uint16_t item, uint16_t value);
    bool AcceptStone(uint16_t item);
    bool AcceptBagDrop(int32_t column);
    // Only while the strengthening page is shown: result 1 succeeded, 0 failed; the item's new level.
    void ShowStrengthenResult(uint8_t result, uint8_t level);
    void UpdateLevelTexts(int32_t level);

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    static std::string Title(uint8_t mode);

    Tzor_Button* confirmButton = nullptr;
    Tzor_Button* closeButton = nullptr;
    TDask_Grid* bagGrid = nullptr;
    TDask_Grid* itemCell = nullptr;
    TDask_Grid* stoneCell = nullptr;
    int32_t pipPicture = -1, background = -1, scrollPicture = -1;
    int32_t limit = 0;
    int32_t pipOriginX = 0;
    int32_t stoneRecord = -1;  // 1-based position of the item's set-stone record
    TBolk_StrList currentLine, nextLine;

    bool strengthenPage = false;
    bool resultShown = false;
    uint8_t result = 0, level = 0;
    // --- the page the inlay choice opened ---
    uint8_t mode = 0;  // 1..4

private:
    // The item cell's level (its count-or-key value) and whether it holds an item.
    uint16_t ItemLevel() const;
    bool HasItem() const;
};
