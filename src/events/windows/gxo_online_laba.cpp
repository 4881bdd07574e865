/*
 * Shows a ring of prizes with a running light, and leaves the choice of prize to the server.
 * StartClick only queues a request; the light starts when StartSpin is called with the drawn
 * prize, and Draw then steps it until it stops. The ring's state and target together with
 * spinCount decide which labels appear and which clicks count. The prizes are read from the role's
 * treasureReel on each use, so the window keeps no copy.
 */
#include "events/windows/gxo_online_laba.h"

#include "account/zor_dialogs.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "hud/hud_button.h"
#include "itemwin/zor_iteminfoform.h"
#include "net/zor_comm.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"
#include "ui/zor_menuhandler.h"

namespace {

// Turns a place counted from 1 into an index: place 1 reads element 0. Without a role, or outside
// the reel, it gives null, which every caller tests.
const Tzor_Role::ReelEntry* GxoEntry(int32_t position) {
    const auto* role = find<Tzor_Role>();
    if (!role || position < 1 || position > static_cast<int32_t>(role->treasureReel.size())) return nullptr;
    return &role->treasureReel[static_cast<size_t>(position - 1)];
}

void GxoQueue(std::string message) {
    if (auto* link = find<Tzor_Commute>()) link->QueueMessage(std::move(message));
}

}  // namespace

TGxo_Online_Laba::TGxo_Online_Laba() {
    SetBounds(310, 150, 313, 264);
    SetBorderWidth(8);
    UiPainter& p = Painter();
    background_ = p.FindPic("trbox03");
    lamp_ = p.FindPic("trbox05");
    startLabel_ = p.FindPic("trbox06");
    collect_ = p.FindPic("trbox07");
    MakeHudButton<Tzor_CloseButton>(this, 293, 0, 16, 16, "cls002", [this] { Close(); });
    MakeHudButton<Tzor_Button>(this, 136, 102, 24, 24, "trbox04", [this] { StartClick(); });
}

TGxo_Online_Laba::~TGxo_Online_Laba() { forget<TGxo_Online_Laba>(this); }

// Without an item table the name is empty but the count remains, as in " X 3".
std::string TGxo_Online_Laba::EntryText(int32_t position) {
    const Tzor_Role::ReelEntry* e = GxoEntry(position);
    if (!e) return {};
    const auto* items = find<Tzor_ItemTable>();
    return (items ? items->NameOf(e->item) : std::string()) + " X " + std::to_string(e->count);
}

// Update calls this on every pass too, so focus and the modal state return to this window while it
// is visible.
void TGxo_Online_Laba::Show() {
    visible = true;
    if (auto* m = find<Tzor_MenuHandler>()) {
        m->SetFocus(this);
        m->SetModal(true, this);
    }
}

void TGxo_Online_Laba::Close() {
    // The cast is needed because 0x82 does not fit a signed char, and braces do not allow a
    // narrowing conversion.
    GxoQueue(std::string{0x31, static_cast<char>(0x82)});
    CloseFormLater(this);
}

// Neither branch moves the light or changes the count; StartSpin does both. While the light runs,
// and after the second spin has stopped, a click queues nothing.
void TGxo_Online_Laba::StartClick() {
    if (ring.state == LightRing::Idle && ring.target == 0) GxoQueue(std::string{0x31, static_cast<char>(0x80)});
    else if (ring.state == LightRing::Stopped && spinCount == 1) GxoQueue(std::string{0x31, static_cast<char>(0x81)});
}

void TGxo_Online_Laba::StartSpin(uint8_t kind, uint16_t item, uint8_t count) {
    const auto* role = find<Tzor_Role>();
    if (!role) return;
    const uint8_t at = FirstRingPosition(role->treasureReel, Tzor_Role::ReelEntry{kind, item, count});
    // Place 0 means no match. Returning before the increment keeps an unmatched prize from
    // counting as a play.
    if (at == 0) return;
    ++spinCount;
    ring.Start(at, FrameTick);
}

void TGxo_Online_Laba::ShowPrizeInfo(int32_t position) {
    auto* tip = find<Tzor_ItemInfoForm>();
    const Tzor_Role::ReelEntry* e = GxoEntry(position);
    if (!tip || !e) return;
    // Update stores lastTip only after its callback, so during that callback this still compares
    // with the place hinted before.
    if (tip->visible && position == lastTip) return;
    const auto* items = find<Tzor_ItemTable>();
    // Items of special class 2 are shown with the fixed value 1000 and 10 uses; others get value 0
    // and the table's maximum uses, or 0 without a table.
    const bool special = GetSpecialItemClass(e->item) == 2;
    const uint16_t value = special ? 1'000 : 0;
    const uint8_t uses = special ? 10 : items ? items->UsesMaxOf(e->item) : 0;
    tip->ShowItem(e->item, value, uses, 10, top + 200, -1);
}

void TGxo_Online_Laba::MouseDown(uint8_t shift, int32_t x, int32_t y) {
    Tzor_Form::MouseDown(shift, x, y);
    // These are screen coordinates matching the collect picture: left 310 + 122 = 432, top 150 +
    // 170 = 320, size 70 by 30. Moving the form means changing this box too. Collecting is simply
    // Close, which sends the leave message.
    if (ring.state == LightRing::Stopped && ring.target != 0 && UiRect{432, 320, 502, 350}.Holds(x, y)) Close();
}

void TGxo_Online_Laba::Draw() {
    UiPainter& p = Painter();
    p.DrawPic(background_, left, top, true);
    // Stepped before the lamp is placed, so this frame already shows the new position and any
    // change to Stopped.
    if (ring.state == LightRing::Running) ring.Step(FrameTick);
    for (int32_t k = 1; k <= TreasureRing.Count(); ++k) {
        const Tzor_Role::ReelEntry* e = GxoEntry(k);
        const UiPoint at = TreasureRing.Corner(k);
        // A place whose item is 0 stays empty on the board.
        if (e && e->item != 0) p.DrawItemIcon(at.x + 2, at.y + 2, e->item, true);
    }
    const UiPoint lampAt = TreasureRing.Corner(ring.lamp);
    p.DrawPic(lamp_, lampAt.x - 1, lampAt.y - 1, true);
    if (ring.state == LightRing::Idle || ring.state == LightRing::Running) {
        p.DrawPic(startLabel_, left + 122, top + 170, true);
    } else if (ring.state == LightRing::Stopped) {
        p.DrawPicRect(collect_, left + 122, top + 170, {0, 0, 70, 30}, true);
        // Offered after the first spin only, the same condition under which StartClick asks for
        // another play.
        if (spinCount == 1) p.DrawText(2, 419, 235, 0, 0xF800, 0, 250, 18, "再玩一次"_gbk, true);
    }
    if (ring.state == LightRing::Idle) p.DrawText(2, 482, 258, 0, 0xF800, 0, 250, 18, "←啟動"_gbk, true);
    if (ring.state == LightRing::Stopped && ring.target != 0)
        p.DrawText(2, 414, 211, 0, 0xFE04, 0, 250, 18, EntryText(ring.target), true);
}

void TGxo_Online_Laba::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    Show();
    // The hint comes after Draw so that it lies over the board. A result of 0 means no place is
    // under the pointer, and lastTip then keeps its value.
    if (const int32_t k = DrawRingHint(TreasureRing, manager.pointerX, manager.pointerY, &EntryText)) {
        if (OnPosition) OnPosition(k);
        lastTip = k;
    }
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}
