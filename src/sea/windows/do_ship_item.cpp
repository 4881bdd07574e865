/*
 * Runs the window in which a ship part is picked and then made by the player himself or by a hired
 * one. Open copies the makeable parts from the building model, and the rows, the paging and the
 * selection all work on that copy by list index. A click selects a row and has the model load its
 * preview. The two command buttons then lead to SendMake, directly for own work or through a name
 * prompt and a salary prompt for hiring. The prompts answer later, so the selection and workerName
 * carry the state between the steps.
 */
#include "sea/windows/do_ship_item.h"

#include "account/zor_dialogs.h"
#include "account/zor_textinput.h"
#include "artwin/info_panel_rules.h"
#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "sea/build_ship.h"
#include "sea/windows/build_stock.h"
#include "media/zor_tpu_chin.h"
#include "net/msgsender.h"
#include "player/zor_items.h"
#include "ui/form_instance.h"
#include "ui/zor_button.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

namespace {

constexpr uint16_t ItemLabel = 0x07E0, ItemValue = 0xFFFF, ItemRow = 0xFFE0, ItemHot = 0x07FF;

// Bounds are relative to the window that was given to the button's constructor. The button is
// returned so that the constructor below can create, place and store it in one statement.
Tzor_Button* ItemButton(Tzor_GrBasic* parent, Tzor_Button* b, int32_t x, int32_t y, int32_t w, int32_t h, const char* pic) {
    b->SetBounds(x, y, w, h);
    b->picture = Painter().FindPic(pic);
    b->visible = b->enabled = true;
    (void)parent;
    return b;
}

void ItemText(int32_t x, int32_t y, uint16_t colour, const std::string& text) {
    Painter().DrawText(0, x, y, 0, colour, 0, 400, 20, text, true);
}

}  // namespace

TDask_DoShipItem::TDask_DoShipItem() {
    SetBounds(200, 25, 399, 507);
    const bool simplified = IsSimplifiedChinese(false);
    hireButton = ItemButton(this, new Tzor_Button(this), 115, 387, 64, 28, simplified ? "seaf34s" : "seaf34");
    hireButton->OnClick = [this] { HireClick(); };
    makeButton = ItemButton(this, new Tzor_Button(this), 225, 387, 64, 28, simplified ? "seaf35s" : "seaf35");
    makeButton->OnClick = [this] { MakeSelfClick(); };
    closeButton = ItemButton(this, new Tzor_CloseButton(this), 317, 5, 23, 23, "seaf20");
    closeButton->OnClick = [this] { Close(); };
    previousButton = ItemButton(this, new Tzor_Button(this), 51, 423, 39, 37, "seaf15");
    previousButton->OnClick = [this] { PreviousPage(); };
    nextButton = ItemButton(this, new Tzor_Button(this), 310, 423, 39, 37, "seaf16");
    nextButton->OnClick = [this] { NextPage(); };
    visible = enabled = true;
}

// The prompt callbacks look this window up with find when they answer, so a freed window must no
// longer be registered.
TDask_DoShipItem::~TDask_DoShipItem() { forget<TDask_DoShipItem>(this); }

// Copies the records, so the window's list does not depend on the model's table after Open. Table
// order is kept.
std::vector<ShipItemRecord> TDask_DoShipItem::MakeableItems(const std::vector<ShipItemRecord>& table) {
    std::vector<ShipItemRecord> out;
    for (const ShipItemRecord& r : table)
        if (r.id != 0 && r.id != 66 && r.durability != 0) out.push_back(r);
    return out;
}

// Without a building model the list is empty and lastIndex is -1. Every row test and Selected()
// then fail their bounds check, so nothing is drawn, picked or sent.
void TDask_DoShipItem::Open() {
    const auto* model = find<TDask_BuildShip>();
    items = model ? MakeableItems(model->shipItems) : std::vector<ShipItemRecord>{};
    lastIndex = static_cast<int32_t>(items.size()) - 1;
    firstRow = 0;
    selected = -1;
    if (auto* panel = find<TDask_BuildStock>()) panel->ShowControlsUnderItemWindow(false);
    if (auto* m = find<Tzor_MenuHandler>()) {
        m->SetFocus(this);
        m->SetModal(true, this);
    }
}

// The guard lets the shutdown run once, however many paths reach it. The window is only queued for
// freeing because Close is also called from its own buttons' handlers, which still have to return.
void TDask_DoShipItem::Close() {
    if (closed_) return;
    closed_ = true;
    if (auto* model = find<TDask_BuildShip>()) model->ItemWindowClosed();
    CloseFormLater(this);
    if (auto* panel = find<TDask_BuildStock>()) panel->ShowControlsUnderItemWindow(true);
}

// The clickable width is that of the name, 8 pixels for each byte: an 8-byte name gives 64 pixels,
// so row 2 spans left + 55 to left + 119 and starts at top + 124. A row past the end of the list
// gets zero width.
UiRect TDask_DoShipItem::RowRect(int32_t r) const {
    const int32_t i = firstRow + r;
    const int32_t length = i >= 0 && i <= lastIndex ? static_cast<int32_t>(items[static_cast<size_t>(i)].name.size()) : 0;
    const int32_t y = top + 80 + RowHeight * r;
    return {left + 55, y, left + 55 + 8 * length, y + 16};
}

// Null when nothing is selected. The pointer leads into items and holds only until the list is
// refilled.
const ShipItemRecord* TDask_DoShipItem::Selected() const {
    return selected >= 0 && selected <= lastIndex ? &items[static_cast<size_t>(selected)] : nullptr;
}

// Only a click on the name itself selects. The stored value is the list index and not the row, so
// with firstRow 13 a click on row 2 selects item 15, and the choice survives turning the page.
void TDask_DoShipItem::MouseDown(uint8_t, int32_t x, int32_t y) {
    for (int32_t r = 0; r < Rows; ++r) {
        const int32_t i = firstRow + r;
        if (i > lastIndex || !RowRect(r).Holds(x, y)) continue;
        selected = i;
        if (auto* model = find<TDask_BuildShip>()) model->LoadItemPreview(items[static_cast<size_t>(i)].id);
        return;
    }
}

void TDask_DoShipItem::PreviousPage() {
    if (firstRow >= 1) firstRow -= Rows;
    if (firstRow < 0) firstRow = 0;
}

// Moves on only if items remain below the page. With 30 items the pages start at 0, 13 and 26; at
// 26 the test is 38 < 29 and the page stays. With 13 items it is 12 < 12, so there is no second
// page.
void TDask_DoShipItem::NextPage() {
    if (firstRow + Rows - 1 < lastIndex) firstRow += Rows;
}

// Payload order: worker id (32 bits), berth (one byte), item id (one byte), salary (32 bits), ten
// bytes in all. The item is the one selected at the moment of sending, so the selection must last
// through both hiring prompts.
void TDask_DoShipItem::SendMake(int32_t workerId, int32_t salary) {
    const auto* model = find<TDask_BuildShip>();
    const ShipItemRecord* item = Selected();
    if (!model || !item) return;
    std::string payload;
    bytes::PutI32(payload, workerId);
    payload += static_cast<char>(model->berth);
    payload += static_cast<char>(item->id);
    bytes::PutI32(payload, salary);
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendShipCommand(2, payload);
}

void TDask_DoShipItem::MakeSelfClick() {
    const ShipItemRecord* item = Selected();
    auto* model = find<TDask_BuildShip>();
    if (!item || !model) return;
    // A player who already holds a worker place cannot take a second one; the click is ignored and
    // the window stays open.
    if (model->ownWorkerPlace != 0) return;
    if (!model->CheckMaterialsAndSkills(item->id)) return;
    SendMake(TDask_BuildShip::OwnId(), 0);
    Close();
}

// Materials and skills are not checked on this path, unlike in MakeSelfClick. The lambda finds the
// window again instead of capturing it, because the window may be gone when the answer comes.
void TDask_DoShipItem::HireClick() {
    const ShipItemRecord* item = Selected();
    if (!item) return;
    const auto* men = find<Tzor_ManManager>();
    if (!men || men->ListNearbyIds().empty()) return notices::Notice("码头附近无人可邀请"_gbk);
    // One name prompt at a time: a second click while it is open does nothing.
    if (find<TDask_TextInputForm>()) return;
    TDask_TextInputForm::Open(3).AskText("请选择要帮你做「"_gbk + item->name + "」物件的人？"_gbk,
                                         [](bool ok, const std::string& name) {
                                             if (auto* w = find<TDask_DoShipItem>()) w->WorkerChosen(ok, name);
                                         });
}

void TDask_DoShipItem::WorkerChosen(bool ok, const std::string& name) {
    // A cancelled or empty name returns to the list: this window becomes modal again and keeps its
    // selection.
    if (!ok || name.empty()) {
        if (auto* m = find<Tzor_MenuHandler>()) m->SetModal(true, this);
        return;
    }
    // The salary prompt hands back only a number, so the name has to be kept here for
    // SalaryEntered.
    workerName = name;
    auto* ask = find<Tzor_TextInputForm>();
    if (!ask) return;
    ask->AskNumber("请输入你愿意付给"_gbk + name + "多少薪水？"_gbk, 0, [](bool answered, int32_t number) {
        if (auto* w = find<TDask_DoShipItem>()) w->SalaryEntered(answered, number);
    });
}

void TDask_DoShipItem::SalaryEntered(bool ok, int32_t number) {
    // Cancelling at this step closes the whole window, while cancelling the name prompt keeps it
    // open.
    if (!ok) return Close();
    auto* m = find<Tzor_MenuHandler>();
    if (number < 0) {
        // The request carries the salary in 32 bits: a larger number would arrive as another amount.
        notices::Notice("薪水须在0到2147483647之间"_gbk);
        if (m) m->SetModal(true, this);
        return;
    }
    // The name is turned into a player only now, since he may have left while the prompts were
    // open. If he is not found, nothing is sent and the window is modal again for another choice.
    auto* players = find<Tzor_PlayerManager>();
    const Tzor_Player* p = players ? players->GetPlayer(players->IndexOfName(workerName)) : nullptr;
    if (!p) {
        if (m) m->SetModal(true, this);
        return;
    }
    SendMake(p->id, number);
    Close();
}

// Empty because the rows and the details are drawn in Update.
void TDask_DoShipItem::Draw() {}

void TDask_DoShipItem::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    const int32_t px = manager.pointerX, py = manager.pointerY;
    for (int32_t r = 0; r < Rows; ++r) {
        const int32_t i = firstRow + r;
        if (i > lastIndex) break;
        // The selected row keeps the highlight even when the pointer is elsewhere.
        const bool hot = RowRect(r).Holds(px, py) || i == selected;
        const UiRect rect = RowRect(r);
        Painter().DrawText(0, rect.left, rect.top, 0, hot ? ItemHot : ItemRow, hot ? 0x0015 : 0, 400, 16,
                           items[static_cast<size_t>(i)].name, !hot);
    }
    if (const ShipItemRecord* item = Selected()) {
        const int32_t L = left, T = top;
        ItemText(L + 160, T + 208, ItemLabel, "耐久度："_gbk);
        ItemText(L + 224, T + 208, ItemValue, std::to_string(item->durability));
        ItemText(L + 160, T + 228, ItemLabel, "需要材料："_gbk);
        // y is the next free line, counted from the window's top in steps of 20. Two materials
        // take 228 and 248, and the skills then start at 268.
        int32_t y = 228;
        const auto* table = find<Tzor_ItemTable>();
        for (const auto& mat : item->materials) {
            if (mat.item == 0) continue;
            ItemText(L + 240, T + y, ItemValue, (table ? table->NameOf(mat.item) : std::string()) + "x" + std::to_string(mat.count));
            y += 20;
        }
        // Without materials the label still fills its line, so the next block must start one line
        // lower.
        if (y == 228) y += 20;
        if (item->skills[0].skill != 0) {
            ItemText(L + 160, T + y, ItemLabel, "需要技能："_gbk);
            for (const auto& s : item->skills) {
                if (s.skill == 0) continue;
                ItemText(L + 240, T + y, ItemValue, infopanel::LifeSkillName(s.skill) + " " + std::to_string(s.level) + " 级"_gbk);
                y += 20;
            }
        }
        if (item->power != 0) {
            ItemText(L + 160, T + y, ItemLabel, "影响动力："_gbk);
            // A positive value gets its plus sign here; a negative one brings its minus from
            // to_string.
            ItemText(L + 240, T + y, ItemValue, (item->power > 0 ? "+" : "") + std::to_string(item->power));
            y += 20;
        }
        if (item->load != 0) {
            ItemText(L + 160, T + y, ItemLabel, "置入量："_gbk);
            ItemText(L + 224, T + y, ItemValue, std::to_string(item->load));
        }
    }
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}
