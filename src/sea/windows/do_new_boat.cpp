/*
 * Lets the player pick a kind of ship, see what building it takes, name it and send the order.
 * Update turns the pointer position into `hoveredKind`, and Draw shows that kind's requirements. A
 * click that passes CheckRequirements sets `chosenKind` and asks for a name; ShipNameEntered then
 * sends the command and closes the window. Both kind numbers run from 1, with -1 for none, while
 * rows and tables are indexed from 0.
 */
#include "sea/windows/do_new_boat.h"

#include "account/zor_dialogs.h"
#include "account/zor_textinput.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "base/texthelpers.h"
#include "sea/build_ship.h"
#include "net/msgsender.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"
#include "ui/zor_button.h"
#include "ui/zor_menuhandler.h"

// One shared set of hooks, returned by reference so that other code can fill it in;
// ShipNameEntered reads it when a name arrives.
ShipyardWindowHooks& TheShipyardWindowHooks() {
    static ShipyardWindowHooks hooks;
    return hooks;
}

namespace {

constexpr uint16_t NewBoatRowText = 0x0015, NewBoatHotText = 0x07FF;
constexpr uint16_t NewBoatLabel = 0xFFE0, NewBoatValue = 0xFFFF, NewBoatValueBack = 0xFC00;
// The role's skill array is indexed from 0 while skills are numbered from 1, so skill 10 is at
// index 9.
constexpr size_t FishingSkill = 10 - 1, CraftsmanSkill = 2 - 1;

void NewBoatText(int32_t x, int32_t y, uint16_t colour, uint16_t back, const std::string& text) {
    Painter().DrawText(0, x, y, 0, colour, back, 400, 18, text, back == 0);
}

}  // namespace

TDask_DoNewBoat::TDask_DoNewBoat(int32_t) {
    SetBounds(180, 100, 489, 331);
    UiPainter& paint = Painter();
    picture = paint.FindPic("seaf09");
    shipStrip = paint.FindPic("seaf36");
    closeButton = new Tzor_CloseButton(this);
    closeButton->SetBounds(463, 3, 23, 23);
    closeButton->picture = paint.FindPic("seaf08");
    closeButton->visible = closeButton->enabled = true;
    closeButton->OnClick = [this] { Close(); };
    visible = enabled = true;
    LoadRequirements();
}

TDask_DoNewBoat::~TDask_DoNewBoat() { forget<TDask_DoNewBoat>(this); }

// Runs once, from the constructor. Without an item table, or for an unused material slot (item 0),
// the name stays empty.
void TDask_DoNewBoat::LoadRequirements() {
    const auto* items = find<Tzor_ItemTable>();
    for (int32_t k = 0; k < KindCount; ++k) {
        const ShipRequirement& row = NewShipRequirementTable[static_cast<size_t>(k)];
        Requirement& r = requirements[static_cast<size_t>(k)];
        r.money = row.money;
        for (size_t m = 0; m < 3; ++m) {
            r.material[m] = row.materials[m].item;
            r.count[m] = row.materials[m].count;
            r.materialName[m] = items && r.material[m] != 0 ? items->NameOf(r.material[m]) : std::string();
        }
        r.fishing = row.fishing;
        r.craftsman = row.craftsman;
        r.durability = row.durability;
        r.passengers = row.passengers;
    }
}

// Only mode 1 fills in the names. In other modes the window still takes focus and becomes modal,
// but has no rows to draw or click.
void TDask_DoNewBoat::Open(int32_t mode) {
    if (mode == 1) {
        for (int32_t k = 0; k < KindCount; ++k) {
            const std::string& name = ShipKindNames()[static_cast<size_t>(k)];
            kindNames[static_cast<size_t>(k)] = name;
            // Centres the name in a 200 pixel column at 8 pixels a byte: a six-byte name is 48
            // wide and starts at 76.
            nameOffsets[static_cast<size_t>(k)] = (200 - 8 * static_cast<int32_t>(name.size())) / 2;
        }
        namesFilled = true;
    }
    if (auto* m = find<Tzor_MenuHandler>()) {
        m->SetFocus(this);
        m->SetModal(true, this);
    }
}

void TDask_DoNewBoat::Close() {
    // A second call does nothing, so the form is handed to CloseFormLater once. Clearing
    // `namesFilled` takes the rows away at once, even while the form still exists.
    if (closed_) return;
    closed_ = true;
    namesFilled = false;
    CloseFormLater(this);
}

// Rows are 16 high and 26 apart, so they never overlap; row 2 starts 142 below the window's top.
// An index out of range gives an empty rectangle.
UiRect TDask_DoNewBoat::RowRect(int32_t i) const {
    if (!namesFilled || i < 0 || i >= KindCount) return {};
    const int32_t x = left + nameOffsets[static_cast<size_t>(i)];
    const int32_t y = top + 90 + 26 * i;
    return {x, y, x + 8 * static_cast<int32_t>(kindNames[static_cast<size_t>(i)].size()), y + 16};
}

int32_t TDask_DoNewBoat::RowAt(int32_t x, int32_t y) const {
    int32_t found = -1;
    for (int32_t i = 0; i < KindCount; ++i)
        if (RowRect(i).Holds(x, y)) found = i;
    return found;
}

void TDask_DoNewBoat::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    // While no kind is chosen, the hover is worked out afresh each frame. Once one is chosen it
    // stays fixed, so its details remain on show while the name is being typed.
    if (chosenKind < 0) hoveredKind = -1;
    const int32_t under = RowAt(manager.pointerX, manager.pointerY);
    if (chosenKind < 0 && under >= 0) hoveredKind = static_cast<int8_t>(under + 1);
    Draw();
    for (int32_t i = 0; namesFilled && i < KindCount; ++i) {
        // The hot row swaps its colours: the usual text colour becomes its background.
        const bool hot = i == under || i + 1 == chosenKind;
        const UiRect r = RowRect(i);
        NewBoatText(r.left, r.top, hot ? NewBoatHotText : NewBoatRowText, hot ? NewBoatRowText : 0,
                    kindNames[static_cast<size_t>(i)]);
    }
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

void TDask_DoNewBoat::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(picture, left, top, true);
    if (hoveredKind < 1 || hoveredKind > KindCount) return;
    const Requirement& r = requirements[static_cast<size_t>(hoveredKind - 1)];
    // The strip holds one 170 pixel picture per kind, side by side; kind 3 uses 340 to 510.
    const int32_t frame = 170 * (hoveredKind - 1);
    paint.DrawPicRect(shipStrip, left + 150, top + 85, {frame, 0, frame + 170, 105}, true);
    const int32_t L = left, T = top;
    NewBoatText(L + 220, T + 57, 0x07E0, 0, "【所需材料与技能等级】"_gbk);
    auto label = [&](int32_t x, int32_t y, const std::string& text) { NewBoatText(L + x, T + y, NewBoatLabel, NewBoatValueBack, text); };
    auto value = [&](int32_t x, int32_t y, const std::string& text) { NewBoatText(L + x, T + y, NewBoatValue, NewBoatValueBack, text); };
    label(185, 183, "金钱："_gbk);
    value(233, 183, std::to_string(r.money) + "万"_gbk);
    label(185, 203, "木材："_gbk);
    value(233, 203, r.materialName[0] + " " + std::to_string(r.count[0]));
    if (r.count[1] != 0) value(233, 223, r.materialName[1] + " " + std::to_string(r.count[1]));
    if (r.count[2] != 0) {
        label(185, 253, "铁："_gbk);
        value(217, 253, r.materialName[2] + " " + std::to_string(r.count[2]));
    }
    label(335, 92, "捕鱼："_gbk);
    value(383, 92, std::to_string(r.fishing) + " " + "级"_gbk);
    // The durability and passenger lines move up to 112 when no craftsman level is needed, and
    // start at 132 otherwise.
    int32_t y = 112;
    if (r.craftsman != 0) {
        label(335, 112, "工匠："_gbk);
        value(383, 112, std::to_string(r.craftsman) + " " + "级"_gbk);
        y = 132;
    }
    label(335, y, "船耐久度："_gbk);
    value(415, y, std::to_string(r.durability));
    label(335, y + 20, "限乘人数："_gbk);
    value(415, y + 20, std::to_string(r.passengers) + "人"_gbk);
}

// Tests the kind in `hoveredKind` and stops at the first requirement not met, so the player gets
// one notice at a time: money, then materials, then skills.
bool TDask_DoNewBoat::CheckRequirements() {
    if (hoveredKind < 1 || hoveredKind > KindCount) return false;
    const Requirement& r = requirements[static_cast<size_t>(hoveredKind - 1)];
    const auto* role = find<Tzor_Role>();
    const uint64_t money = role ? role->Money() : 0;
    // The table gives money in units of 10,000, so 5 means 50,000. Widening to 64 bits before
    // multiplying keeps a large price from overflowing.
    if (money < uint64_t{r.money} * 10'000) {
        notices::Notice("钱不够"_gbk, 0);
        return false;
    }
    for (size_t m = 0; m < 3; ++m) {
        if (r.material[m] == 0) continue;
        if (!role || !role->CompareItemCount(r.material[m], 0, r.count[m])) {
            notices::Notice(r.materialName[m] + "数量不够"_gbk, 0);
            return false;
        }
    }
    // Without a role this test fails, which is why the craftsman test below can use `role`
    // unchecked.
    if (!role || role->lifeSkillTier1[FishingSkill] < r.fishing) {
        notices::Notice("捕鱼技能等级不足"_gbk, 0);
        return false;
    }
    if (role->lifeSkillTier1[CraftsmanSkill] < r.craftsman) {
        notices::Notice("工匠技能等级不足"_gbk, 0);
        return false;
    }
    return true;
}

void TDask_DoNewBoat::MouseDown(uint8_t, int32_t x, int32_t y) {
    const int32_t row = RowAt(x, y);
    if (row < 0) return;
    chosenKind = row + 1;
    if (!CheckRequirements()) {
        // Dropping the choice lets Update follow the pointer again.
        chosenKind = -1;
        return;
    }
    hoveredKind = static_cast<int8_t>(chosenKind);
    auto* ask = find<Tzor_TextInputForm>();
    if (!ask) {
        chosenKind = -1;
        return;
    }
    // The callback looks the window up when the answer comes instead of holding `this`, as the
    // window may be gone by then; in that case the answer is dropped.
    ask->AskText("请为你的「"_gbk + kindNames[static_cast<size_t>(row)] + "」命名"_gbk, [](bool ok, const std::string& text) {
        if (auto* w = find<TDask_DoNewBoat>()) w->ShipNameEntered(ok, text);
    });
}

void TDask_DoNewBoat::ShipNameEntered(bool ok, const std::string& text) {
    if (!ok) {
        chosenKind = -1;
        // After a cancelled prompt the window makes itself modal again and another kind can be
        // picked.
        if (auto* m = find<Tzor_MenuHandler>()) m->SetModal(true, this);
        return;
    }
    if (text.empty()) return;
    const auto& acceptable = TheShipyardWindowHooks().acceptableName;
    // With no check installed, every name is refused.
    if (!acceptable || !acceptable(text)) {
        notices::Notice("请输入适当的文字"_gbk, 0);
        return;
    }
    const int32_t kind = chosenKind;
    PendingShipValue() = kind;
    // The name travels raw to the message's end; the shipyard keeps 16 bytes of it, cut between characters.
    const std::string name = CutGbkWhole(text, 16);
    // The body is one byte for the kind, counted from 1, followed by the name without a length:
    // kind 3 with an eight-byte name makes nine bytes.
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendShipCommand(1, std::string(1, static_cast<char>(kind)) + name);
    Close();
    NeedBuildShip();
}
