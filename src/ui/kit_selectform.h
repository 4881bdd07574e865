#pragma once
// The kit's drop-down choice: TB_SelectForm is a pop-up list of up to 256 texts, nine rows at a time,
// with its own step buttons, track and drag thumb; TB_ComboBox joins an editor, a button and a list of
// its own (a registered form that it frees with itself). The shared instance that the window layer makes
// at start-up is the same class (see features/boardgames/bolk_selectform.h).
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/zor_popform.h"

class TB_Image;
class Tzor_Button;
class Tzor_Editor;

class TB_SelectForm : public Tzor_PopForm {
public:
    static constexpr int32_t MaxItems = 256;
    static constexpr int32_t RowHeight = 20;

    TB_SelectForm();
    ~TB_SelectForm() override;

    // Beyond 256 choices an item is not added (positions are counted in one byte).
    void AddItem(std::string text);
    void Clear();
    int32_t IndexOf(std::string_view text) const;
    int32_t Count() const { return static_cast<int32_t>(Items.size()); }
    // Only an index among the rows shown is taken.
    void SelectIndex(int32_t index);
    void SetTrackLength(int32_t length);
    void LineUp();
    void LineDown();
    void PlaceThumb();

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    std::vector<std::string> Items;
    uint16_t TopIndex = 0;
    uint8_t RowsShown = 9;
    bool ThumbDragging = false;
    std::string SelectedText;
    int32_t SelectedIndex = -1;
    int32_t DragOffset = 0;
    std::array<UiRect, 9> RowRects{};
    Tzor_Button* UpButton = nullptr;
    Tzor_Button* DownButton = nullptr;
    TB_Image* Track = nullptr;
    TB_Image* Thumb = nullptr;
    uint16_t TextColor = 0x001F;
    uint16_t NormalBack = 0;
    uint16_t HoverBack = 0xFD55;
    std::function<void()> OnSelect;
    int32_t ThumbMin = 15;
    int32_t ThumbMax = 172;

    // --- the choice pop-up of the small-games kit (Open/Choose) ---
    // One line of the choice pop-up: its text and its place relative to the pop-up's left and top.
    struct TBolk_StrList {
        std::string Text;
        int32_t Left = 0, Top = 0, Width = 0, Height = 0;
        uint32_t Colour = 0;
    };
    // Opens the list as a modal choice: texts[0] is the title, texts[1..n] the choices (at most 255). A
    // press on a choice closes it and reports onChoose(1, index) with index 1..n. It has no cancel.
    void Open(const std::vector<std::string>& texts, std::function<void(uint8_t chosen, uint8_t index)> onChoose);
    void Choose();
    bool ChoiceMode = false;  // set by Open: the form draws and takes presses as the choice pop-up
    bool Shown = false;
    uint8_t Selected = 0;
    std::vector<TBolk_StrList> ChoiceItems;
    // --- end of the choice pop-up ---

private:
    // The answer Open was handed for this opening: each caller gives its own, so it is no shared slot.
    std::function<void(uint8_t chosen, uint8_t index)> onChoose_;
    void DrawChoices();
    void UpdateChoices(Tzor_MenuHandler& manager);
    void StartThumbDrag();
    void DragThumb(int32_t pointerY);
    int32_t RowsInUse() const;
};

class TB_ComboBox : public Tzor_GrBasic {
public:
    // The editor and the button join the window; the list is a new registered form.
    explicit TB_ComboBox(Tzor_GrBasic* window);
    // Unregisters and frees its list.
    ~TB_ComboBox() override;

    void AddItem(std::string text);
    void Clear();
    int32_t IndexOf(std::string_view text) const;
    const std::string& GetText() const;
    void SetText(std::string text);
    void ToggleList();
    void MoveBy(int32_t dx, int32_t dy);
    void SetShown(bool on);

    void Draw() override {}
    void Update(Tzor_MenuHandler& manager) override;

    bool Shown = true;
    Tzor_Button* Button = nullptr;
    Tzor_Editor* Editor = nullptr;
    TB_SelectForm* List = nullptr;

private:
    Tzor_GrBasic* window_ = nullptr;
};
