#pragma once
// The practice-point distribution window a practice book or pill opens: the item's pool is spread over
// the own arts, one number per art, within the caps the server sends, and goes out in one message.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "artwin/drill_rules.h"
#include "ui/zor_menu.h"

class Tzor_ScrollButton;

class Trald_DrillWugon : public Tzor_Form {
public:
    Trald_DrillWugon();
    ~Trald_DrillWugon() override;

    // The bag's item use: refused on map 1802 and for game-master ids; otherwise the window is made
    // (once), started with the type and filled.
    static void OpenForItem(int32_t type);
    static void CloseInstance();

    // Types above 10 are ignored; the pool becomes the remaining points and the caps are asked for.
    void Start(int32_t type);
    void FillList();

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    // Row index (scroll + row) under the point, -1 when none.
    int32_t RowAt(int32_t x, int32_t y) const;
    // Choosing a list entry (the row under the pointer) and the number dialog's answer.
    void ChooseEntry(int32_t entry);
    void TakeNumber(bool ok, int32_t n);
    void Confirm();
    void Finish(bool ok, const std::string& message);
    void ScrollBy(int32_t delta);
    // The thumb: dragging it picks the first row its top stands for; every scroll puts it back on the row.
    void ThumbMoved();
    void PlaceThumb();

    int32_t count = 0;
    int32_t selected = -1;
    int64_t largestAllowed = 0;
    int32_t visibleRows = 0;
    int32_t scroll = 0;
    Tzor_ScrollButton* thumb = nullptr;
    std::vector<std::string> names;
    std::vector<int32_t> arts, levels, proficiencies;
    int64_t remaining = 0;
    int32_t type = 0;
    std::array<drill::CapEntry, 50> caps{};
    std::array<drill::DistributionEntry, 50> given{};

private:
    void ReturnPoints(int32_t entry);
};
