#pragma once
// The offline practice window: the player picks the one art the character goes on practising while
// offline. A click keeps an art selected only when the same kind of checks as the practice window's
// pass; the confirm button sends the choice and closes. One instance while it is open (modal).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/tablegames/bolk_scroll.h"  // the kit's row scroll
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

    // Declared first: the views below and the arrows and thumb are its.
    std::unique_ptr<TBolk_Scroll2> scroll = std::make_unique<TBolk_Scroll2>(this, 1);
    // The first row shown (0..maxPosition), read-only: moves go through the scroll.
    const int32_t& position = scroll->Position;
    const int32_t& maxPosition = scroll->MaxPosition;
    int32_t selected = -1;
    std::vector<std::string> names;
    std::vector<int32_t> arts, levels, proficiencies;
    Tzor_Button* closeButton = nullptr;
    Tzor_Button* confirmButton = nullptr;
    Tzor_Button* const upButton = scroll->UpButton;
    Tzor_Button* const downButton = scroll->DownButton;
    Tzor_ScrollButton* const thumb = scroll->Thumb;

private:
    bool CheckOrdinary(int32_t art, int32_t level);
    // The entry under the pointer, -1 when none.
    int32_t EntryAt(int32_t x, int32_t y) const;
};
