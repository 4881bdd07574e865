#pragma once
// The offline practice window: the player picks the one art the character goes on practising while
// offline. A click keeps an art selected only when the same kind of checks as the practice window's
// pass; the confirm button sends the choice and closes. One instance while it is open (modal).
#include <cstdint>
#include <string>
#include <vector>

#include "ui/zor_menu.h"

class Tzor_Button;
class Tzor_ScrollButton;

class TBolk_LogoutStudy : public Tzor_Form {
public:
    static constexpr int32_t RowsShown = 9;
    static constexpr int32_t RowPitch = 20;
    static constexpr int32_t ThumbMin = 56, ThumbMax = 222;
    static constexpr uint16_t StudyItem = 37368;

    TBolk_LogoutStudy();
    ~TBolk_LogoutStudy() override;

    // The openers (NPC service 206 and item 37368): made and registered when none exists, then opened.
    static TBolk_LogoutStudy& OpenInstance();
    static void CloseInstance();

    // Lists the role's arts (every slot with an id but 2501), sets the scroll range, focuses and goes modal.
    void Open();
    // Nothing without a selection; otherwise uses one item 37368 when the bag holds it, sends the choice
    // and closes.
    void Confirm();
    // The requirement checks of one art; the first failing test shows its note.
    bool CheckArt(int32_t art, int32_t level, int32_t proficiency);

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    // Scrolling by rows: 0..maxPosition, the thumb following.
    void ScrollUp();
    void ScrollDown();
    void SetPosition(int32_t p);
    void SetMaxPosition(int32_t n);

    int32_t firstRow = 0;
    int32_t lastRow = RowsShown - 1;
    int32_t selected = -1;
    int32_t position = 0, maxPosition = 0;
    std::vector<std::string> names;
    std::vector<int32_t> arts, levels, proficiencies;
    Tzor_Button* closeButton = nullptr;
    Tzor_Button* confirmButton = nullptr;
    Tzor_Button* upButton = nullptr;
    Tzor_Button* downButton = nullptr;
    Tzor_ScrollButton* thumb = nullptr;

private:
    bool CheckOrdinary(int32_t art, int32_t level);
    void PlaceThumb();
    // The entry under the pointer, -1 when none.
    int32_t EntryAt(int32_t x, int32_t y) const;
};
