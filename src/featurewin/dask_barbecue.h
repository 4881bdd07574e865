#pragma once
// The roasting window of a camp fire with a grill: the fire and its grill with ten grill spots around it
// on the left, a scrolling grid of the roastable food of the fourth bag page on the right. Dragging food
// onto a spot or onto the fire asks the server to roast it; a click on a spot's roasted item asks to take
// it off. The server keeps what lies on the grill and sends the list.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/form_instance.h"
#include "ui/zor_image.h"
#include "ui/zor_menu.h"

class Tzor_ScrollBar;
class Tzor_Button;
class TDask_Barbecue;

// One grid cell: column 0..4, row 0..3 of the visible rows.
class TDask_BarbeImage : public Tzor_Image {
public:
    TDask_BarbeImage(TDask_Barbecue* owner, int32_t column, int32_t row);
    // The record this cell shows, -1 past the list.
    int32_t Slot() const;
    void Draw() override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    void MouseUp(uint8_t shift, int32_t x, int32_t y) override;

    int32_t column = 0, row = 0;

private:
    TDask_Barbecue* owner_;
};

class TDask_Barbecue : public Tzor_Form {
public:
    static constexpr int32_t RoastableCapacity = 310;
    static constexpr int32_t Spots = 10;
    static constexpr uint8_t Available = 1, Requested = 2, NotAvailable = 3;
    struct Roastable {
        uint16_t item = 0, value = 0;
        uint8_t uses = 0, state = 0, availability = 0;
    };
    // Window-relative top-left of grill spots 1..10, each a 44 x 44 box.
    static constexpr std::array<std::array<int32_t, 2>, Spots> SpotPlaces{{
        {132, 92}, {192, 92}, {237, 136}, {253, 186}, {237, 235}, {192, 280}, {132, 280}, {87, 235}, {70, 186}, {87, 136},
    }};

    TDask_Barbecue();
    ~TDask_Barbecue() override;

    // The first grill list: binds the window to the camp fire the click chose, lists the food, shows the
    // window focused and modal.
    void Open(const std::vector<uint16_t>& items, int32_t campfireId);
    void SetGrillList(const std::vector<uint16_t>& items);
    void AddGrillItem(uint16_t item);
    // The first entry of that item leaves the grill list; nothing when there is none.
    void RemoveGrillItem(uint16_t item);
    void CollectRoastables();
    void SetUpScroll();
    // The spot (0..9) whose box holds the screen point, -1 when none.
    int32_t GrillSpotAt(int32_t x, int32_t y) const;
    // Asks to roast the record's food; nothing with ten items on the grill or past the list.
    void PutOnGrill(int32_t slot);
    // A dragged cell let go at the screen point: onto a spot or the fire roasts it.
    void DropAt(int32_t slot, int32_t x, int32_t y);
    void Close();

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    // The names the camp-fire handlers first knew these by.
    void SetItems(const std::vector<uint16_t>& list) { SetGrillList(list); }
    void AppendItem(uint16_t item) { AddGrillItem(item); }
    void DeleteItem(uint16_t item) { RemoveGrillItem(item); }

    std::vector<uint16_t> GrillItems;
    std::vector<std::string> GrillNames;  // GBK, one per item
    std::array<Roastable, RoastableCapacity> Roastables{};
    int16_t RoastableCount = 0;
    std::array<int32_t, 5> FirstRow{};  // per bag page 1..4 (index 0 unused); the window shows page 4
    int32_t MaxRow = 0;
    int32_t CampfireId = 0;
    int32_t CampfireSlot = -1;
    int32_t ClickedEntry = -1, HoverEntry = -1;
    std::array<TDask_BarbeImage*, 20> cells{};
    Tzor_ScrollBar* scrollBar = nullptr;
    Tzor_Button* closeButton = nullptr;
    // Kept for the handlers that still read them.
    const std::vector<uint16_t>& items = GrillItems;
    const std::vector<std::string>& names = GrillNames;
    int32_t& fireId = CampfireId;

private:
    void DrawCampfire();
    void ShowSpotTip(int32_t entry);
};
