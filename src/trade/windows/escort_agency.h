#pragma once
// The escort agency's windows and the steps of a visit: consigning bag items to another player for a
// fee, collecting the objects consigned to the player, and the paid jobs. The visit's data is the
// agency object of features/trade/quen_escort.h; the server's answers (73, 77, the bag and money
// messages) change the bag and the money, never a press here. The post office's job window reuses the
// list control.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "trade/storage_rules.h"
#include "itemwin/item_icons.h"
#include "itemwin/storage_grid.h"
#include "ui/zor_image.h"
#include "ui/zor_menu.h"

class Tzor_Button;

// A text list with choosable lines (8-pixel characters, 15-pixel lines, 14 lines from the top line).
// With `multiple` a Shift or Ctrl click adds lines to the choice; the handler runs with the anchor after
// each left click.
class TQuen_BodyGaurdListBox : public Tzor_GrBasic {
public:
    static constexpr int32_t PageLines = 14, LineHeight = 15, CharWidth = 8;
    explicit TQuen_BodyGaurdListBox(Tzor_GrBasic* parent, bool multiple);

    void Clear();
    void AddLine(const std::string& text) { lines.push_back(text); }
    int32_t LineCount() const { return static_cast<int32_t>(lines.size()); }
    // The line drawn at a screen point, -1 for none.
    int32_t LineAt(int32_t x, int32_t y) const;
    void ScrollBy(int32_t rows);

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    void RightMouseDown(uint8_t shift, int32_t x, int32_t y) override;

    bool multiple = false;
    std::vector<std::string> lines;
    LineChoice choice;
    int32_t topLine = 0;
    int32_t underPointer = -1;
    std::function<void(int32_t anchor)> onSelect;
};

// One worn piece (equipment slot 1..9 in `id`) beside the consignment grid, drawn as the bag window draws
// it. Here it only moves: dragged onto an empty bag cell, the piece is taken off into the bag, where it
// can be consigned; the bag window's clicks on it do nothing.
class TQuen_BodyGaurdEquipImage : public Tzor_EquipImage {
public:
    using Tzor_EquipImage::Tzor_EquipImage;
    void DoubleClick() override {}
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override { Tzor_Image::MouseDown(shift, x, y); }
    void RightMouseDown(uint8_t, int32_t, int32_t) override {}
};

// The consignment window: the bag grid; a left press consigns one unit, a right press a quantity.
class TQuen_BodyGaurdItemForm : public Tzor_Form {
public:
    static constexpr size_t EquipCells = 9;
    TQuen_BodyGaurdItemForm();
    ~TQuen_BodyGaurdItemForm() override;
    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void CellClicked(int32_t page, int32_t slot, bool right);
    // A worn piece released at a screen point: taken off when the point lies on an empty bag cell.
    void EquipDropped(int32_t slot, int32_t x, int32_t y);
    StorageGrid bag;
    std::array<TQuen_BodyGaurdEquipImage*, EquipCells> equipCells{};

private:
    int32_t background_ = -1;
};

// The objects consigned to the player: several lines may be chosen and taken at once.
class TQuen_BodyGaurdReciveObjForm : public Tzor_Form {
public:
    TQuen_BodyGaurdReciveObjForm();
    ~TQuen_BodyGaurdReciveObjForm() override;
    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    // The chosen lines' numbers go to the server; the window and the visit close.
    void Take();
    TQuen_BodyGaurdListBox* list = nullptr;
    bool active = false;
    int32_t shownItemLine = -1;

private:
    int32_t background_ = -1;
};

// The offered jobs; a click on one with a reward accepts it.
class TQuen_BodyGaurdListCanSendForm : public Tzor_Form {
public:
    TQuen_BodyGaurdListCanSendForm();
    ~TQuen_BodyGaurdListCanSendForm() override;
    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    TQuen_BodyGaurdListBox* list = nullptr;

private:
    int32_t background_ = -1;
};

namespace escortvisit {
// The agency object of a visit in a mode (made when absent; `fresh` replaces an existing one).
void Create(uint8_t mode, bool fresh = false);
// The NPC services: consign (4), receive (5), jobs (6), hand in the job item (11), valuable escorts (26).
void OpenConsignment();
void RequestReceivedList();
void ChooseJobKind();
void DeliverJobItem();
void StartValuableEscort();
// The steps of a consignment.
void ConsignItem(int32_t page, uint16_t item, uint16_t value, uint8_t uses);
int32_t CollectMatchingSlots(int32_t page, uint16_t item, uint16_t value);
void QuantityEntered(bool ok, int32_t amount);
void ConfirmFee();
void FeeAnswered(int32_t answer);
void NameEntered(bool ok, const std::string& name);
void SendConsignment(const std::string& name);
// Jobs.
void JobKindChosen(int32_t answer);
bool CheckValuableEscort();
void ChooseValuableJobKind();
void ValuableKindChosen(int32_t answer);
bool FindJobItem();
// 0 below the threshold, 1 equal, 2 above.
int32_t CompareExperience(int64_t threshold);
int32_t CompareFame(int64_t threshold);
int32_t CompareTraining(int64_t threshold);
// 2 for the first 50522 on bag page 3 then 5, 1 for the first 51321, 0 for neither.
int32_t FindValuableToken(int32_t mode);
// The windows of messages 73 and 77.
void ShowReceivedObjects(const std::vector<std::string>& lines);
void ShowJobList(const std::vector<std::string>& lines);
void Close();
// Frees the agency object alone (a refusal or a cancelled question); the inventory may open again.
void Drop();
}  // namespace escortvisit
