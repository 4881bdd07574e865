#pragma once
// The martial-arts record: the arts and levels the server keeps for the character (message 184/5),
// listed with a scroll; arts the character no longer knows are reported back instead of listed.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/zor_menu.h"

class Tzor_ScrollButton;

class TDask_RecordWugon : public Tzor_Form {
public:
    static constexpr int32_t RowsPerPage = 10;

    TDask_RecordWugon();
    ~TDask_RecordWugon() override;

    // Fills the lists from a body of 4-byte entries (art u16, level u16); a cut entry at the end is
    // dropped. Arts the character lacks go back in one [152][181] report; then the window is shown modal.
    void Fill(std::string_view body);
    // Ends the modal state, unregisters and frees the open window (deferred: the close button calls it).
    static void CloseInstance();

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    void ScrollBy(int32_t rows);
    // The thumb: dragging it picks the top item its place stands for; every scroll puts it back.
    void ThumbMoved();
    void PlaceThumb();
    UiRect RowRect(int32_t row) const;
    int32_t Count() const { return static_cast<int32_t>(Names.size()); }

    std::vector<std::string> Names;  // GBK
    std::vector<int32_t> Levels;
    int32_t topItem = 0, rowsShown = 0, selected = -1;
    int32_t background = -1;
    Tzor_ScrollButton* thumb = nullptr;
};

// Whether any of the role's 50 martial-art slots holds the art (0 is never an art).
bool RoleKnowsArt(uint16_t art);
