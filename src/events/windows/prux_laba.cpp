/*
 * Runs the treasure box window: a ring of prize boxes with a running lamp, and buttons that ask
 * the server for each step. Press checks the ring state and the button lamps, then queues a
 * two-byte request or uses the waiting box; StartSpin sets the ring going, and Draw moves it on
 * each frame. The mode is read from the role's chest key item on each call, so a change of that
 * item changes the buttons and rules at once. Prizes come from the role's reel, whose positions
 * count from 1, with 0 for none.
 */
#include "events/windows/prux_laba.h"

#include <array>

#include "account/zor_dialogs.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "hud/hud_button.h"
#include "itemwin/zor_iteminfoform.h"
#include "media/zor_db_itempic.h"
#include "media/zor_graph.h"
#include "media/zor_tpu_chin.h"
#include "net/zor_comm.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"
#include "ui/zor_menuhandler.h"

namespace {

// Position 0, a position past the reel and a missing role all give null, so callers need just one
// test. The pointer leads into the role's own reel and is not a copy; use it at once and do not
// keep it.
const Tzor_Role::ReelEntry* PruxEntry(int32_t position) {
    const auto* role = find<Tzor_Role>();
    if (!role || position < 1 || position > static_cast<int32_t>(role->keyBoxReel.size())) return nullptr;
    return &role->keyBoxReel[static_cast<size_t>(position - 1)];
}

std::string PruxItemName(uint16_t item) {
    const auto* items = find<Tzor_ItemTable>();
    return items ? items->NameOf(item) : std::string();
}

int32_t PruxHeld(uint16_t item) {
    const auto* role = find<Tzor_Role>();
    return role ? role->CountNormalItemSlots(item) : 0;
}

void PruxNotice(const std::string& text) { notices::Notice(text, 0); }

// Button places per mode (start, open, again, raise, collect, automatic); x < 0: not in that mode.
constexpr std::array<std::array<UiPoint, TPrux_Laba::ButtonCount>, 3> PruxButtons{{
    {{{165, 343}, {306, 343}, {445, 343}, {165, 390}, {306, 390}, {445, 390}}},
    {{{232, 343}, {380, 343}, {232, 390}, {-1, 0}, {380, 390}, {-1, 0}}},
    {{{-1, 0}, {306, 343}, {-1, 0}, {-1, 0}, {306, 404}, {-1, 0}}},
}};

}  // namespace

TPrux_Laba::TPrux_Laba() {
    SetBounds(0, 0, 720, 600);
    SetBorderWidth(8);
    UiPainter& p = Painter();
    // Chosen once, so the role's chest key item must be set before the window is built. A later
    // mode change moves the buttons but not this picture.
    background_ = p.FindPic(CurrentMode() == Mode::SpecialBox ? "m10_017" : "m10_001");
    overlay_ = p.FindPic("m10_002");
    lampFrame_ = p.FindPic("m10_015");
    // Simplified systems start at m10_009, others at m10_003. The padding below keeps three
    // digits: 9 becomes 009, 10 becomes 010.
    const int32_t first = IsSimplifiedChinese(false) ? 9 : 3;
    for (int32_t b = 0; b < ButtonCount; ++b) {
        const int32_t n = first + b;
        strips_[static_cast<size_t>(b)] = p.FindPic(std::string("m10_0") + (n < 10 ? "0" : "") + std::to_string(n));
    }
    MakeHudButton<Tzor_CloseButton>(this, 695, 0, 16, 16, "cls002", [this] { Close(); });
    CountKeys();
}

TPrux_Laba::~TPrux_Laba() { forget<TPrux_Laba>(this); }

TPrux_Laba::Mode TPrux_Laba::CurrentMode() {
    const auto* role = find<Tzor_Role>();
    const uint16_t mode = role ? role->chestKeyItem : 0;
    return mode == GoldenKey ? Mode::GoldenKey : mode == SpecialBox ? Mode::SpecialBox : Mode::Keys;
}

// Replaces the item by one that depends on count alone; a count without a case returns the item
// unchanged. The modulo keeps the index inside the array whatever pick returns: count 2 with a
// pick of 3 takes index 1, which is 37273.
uint16_t TPrux_Laba::SpecialBoxPrize(uint16_t item, uint8_t count, uint32_t (*pick)(uint32_t n)) {
    static constexpr std::array<uint16_t, 3> One{37269, 37271, 37511};
    static constexpr std::array<uint16_t, 2> Two{37272, 37273}, Five{37274, 37275};
    switch (count) {
        case 1: return One[pick(3) % 3];
        case 2: return Two[pick(2) % 2];
        case 5: return Five[pick(2) % 2];
        case 10: return 37276;
        case 26: return 37510;
        case 66: return 37270;
        default: return item;
    }
}

std::string TPrux_Laba::SpecialBoxText(uint16_t item, uint8_t count) {
    return "恭喜获得"_gbk + PruxItemName(item) + PruxItemName(SpecialBoxUnit) + std::to_string(count) + "个"_gbk;
}

std::string TPrux_Laba::EntryText(int32_t position) {
    const Tzor_Role::ReelEntry* e = PruxEntry(position);
    return e ? PruxItemName(e->item) + " X " + std::to_string(e->count) : std::string();
}

void TPrux_Laba::Show() {
    visible = true;
    if (auto* m = find<Tzor_MenuHandler>()) {
        m->SetFocus(this);
        m->SetModal(true, this);
    }
}

// Takes a snapshot that Press tests and Draw shows until the next call, so it must be called again
// when the held keys change.
void TPrux_Laba::CountKeys() {
    silverKeys = PruxHeld(SilverKey);
    goldKeys = PruxHeld(GoldKey);
    goldenKeys = PruxHeld(GoldenKey);
}

void TPrux_Laba::StartSpin(uint8_t kind, uint16_t item, uint8_t count) {
    const auto* role = find<Tzor_Role>();
    if (!role) return;
    const uint8_t at = FirstRingPosition(role->keyBoxReel, Tzor_Role::ReelEntry{kind, item, count});
    // No matching box: nothing starts and spinCount stays as it was, which matters because Again
    // depends on it.
    if (at == 0) return;
    ++spinCount;
    ring.Start(at, FrameTick);
}

void TPrux_Laba::ShowPrizeInfo(int32_t position) {
    auto* tip = find<Tzor_ItemInfoForm>();
    const Tzor_Role::ReelEntry* e = PruxEntry(position);
    if (!tip || !e) return;
    // Keeps an open tip from being filled again each frame while the pointer stays on one box.
    if (tip->visible && position == lastTip) return;
    const auto* items = find<Tzor_ItemTable>();
    tip->ShowItem(e->item, 0, items ? items->UsesMaxOf(e->item) : 0, 10, top + 200, -1);
}

void TPrux_Laba::Queue(uint8_t sub) {
    if (auto* link = find<Tzor_Commute>()) link->QueueMessage(std::string{0x31, static_cast<char>(sub)});
}

bool TPrux_Laba::AnyLit(std::initializer_list<Button> buttons) const {
    for (Button b : buttons)
        if (lit[b]) return true;
    return false;
}

void TPrux_Laba::Close() {
    auto* role = find<Tzor_Role>();
    // The mode is tested before the chest key item is set to 0, because with 0 CurrentMode reports
    // Keys and the wrong branch would run.
    if (CurrentMode() == Mode::SpecialBox) {
        if (pendingBoxSlot < 0) {
            if (!resultText.empty()) PruxNotice(resultText);
            if (role) role->SetChestKeyItem(0);
        } else if (role) {
            // The box still waits: it is opened now, and its prize arrives as a notice.
            role->SendUseItem(3, pendingBoxSlot, 0);
            pendingBoxSlot = -1;
        }
    } else {
        Queue(0x9C);
        if (role) role->SetChestKeyItem(0);
    }
    CloseFormLater(this);
}

void TPrux_Laba::Press(Button b) {
    const Mode mode = CurrentMode();
    const bool idle = ring.state == LightRing::Idle && ring.target == 0;
    switch (b) {
        case Start:
            // Start is in its own list, so a second click while its lamp is on sends nothing.
            // Automatic is left out because it is a setting that may stay on.
            if (!idle || AnyLit({Start, Open, Again, Raise, Collect})) return;
            lit[Start] = 1;
            return Queue(0xA3);
        case Open:
            if (mode == Mode::SpecialBox) {
                if (pendingBoxSlot < 0) return;
                if (auto* role = find<Tzor_Role>()) role->SendUseItem(3, pendingBoxSlot, 0);
                // Cleared after one use, so that neither a second click nor Close uses the same
                // slot again.
                pendingBoxSlot = -1;
                return;
            }
            if (!idle) return;
            // Lighting Start and Raise as well blocks them, since each refuses while its own lamp
            // is on.
            lit[Start] = lit[Open] = lit[Raise] = 1;
            return Queue(0x9A);
        case Again:
            // The count is 1 only after the first spin, so one repeat is possible; the spin that
            // follows makes it 2.
            if (ring.state == LightRing::Stopped && spinCount == 1) Queue(0x9B);
            return;
        case Raise:
            if (!idle || AnyLit({Open, Again, Raise, Collect})) return;
            if (mode == Mode::GoldenKey) return PruxNotice("「黄金钥匙」不能使用此功能!"_gbk);
            if (silverKeys + goldKeys <= 0) return PruxNotice("没有钥矢可加码"_gbk);
            lit[Raise] = 1;
            return Queue(0x9D);
        case Collect: {
            if (ring.state != LightRing::Stopped || ring.target == 0) return;
            for (Button c : {Start, Open, Again, Raise, Collect}) lit[c] = 0;
            if (mode == Mode::GoldenKey || !lit[Automatic]) return Close();
            // Sent here because the window stays open on the automatic path; on the other path
            // Close sends it.
            Queue(0x9C);
            if (silverKeys + goldKeys > 0 && PruxHeld(TreasureBox) > 0) {
                lit = {};
                lit[Automatic] = 1;
                Queue(0x99);
                // With target 0 a further Collect does nothing until the next spin, and the zeroed
                // count allows Again after that spin.
                spinCount = 0;
                ring.target = 0;
            } else {
                // Automatic goes off with the other lamps, so the next Collect closes the window.
                lit = {};
                PruxNotice(silverKeys + goldKeys > 0 ? "没有足够的宝盒,取消自动开启"_gbk : "没有足够的钥矢,取消自动开启"_gbk);
            }
            return;
        }
        case Automatic:
            // Refused while the lamp runs, so the setting cannot change in the middle of a spin.
            if (ring.state != LightRing::Idle && ring.state != LightRing::Stopped) return;
            if (mode == Mode::GoldenKey) return PruxNotice("「黄金钥匙」不能使用此功能!"_gbk);
            lit[Automatic] = !lit[Automatic];
            return PruxNotice(lit[Automatic] ? "「开启自动开宝盒，将优先使用究极银钥，用毕银钥后自动使用究极金钥」"_gbk
                                             : "取消自动开启"_gbk);
        default: return;
    }
}

// Mode and Button index the table directly, so the order of their values must match its rows and
// columns. Draw and MouseDown both ask here, so a button that is not drawn cannot be clicked.
bool TPrux_Laba::ButtonAt(Mode mode, Button b, UiPoint& at) {
    if (b >= ButtonCount) return false;
    at = PruxButtons[static_cast<size_t>(mode)][b];
    return at.x >= 0;
}

void TPrux_Laba::MouseDown(uint8_t shift, int32_t x, int32_t y) {
    Tzor_Form::MouseDown(shift, x, y);
    const Mode mode = CurrentMode();
    for (int32_t b = 0; b < ButtonCount; ++b) {
        UiPoint at;
        if (ButtonAt(mode, static_cast<Button>(b), at) && UiRect{at.x, at.y, at.x + 108, at.y + 34}.Holds(x, y))
            return Press(static_cast<Button>(b));
    }
}

void TPrux_Laba::DrawBoxPicture(int32_t x, int32_t y, int32_t position) {
    const Tzor_Role::ReelEntry* e = PruxEntry(position);
    auto* pictures = find<Tzor_DXSurItemDB>();
    if (!e || e->item == 0 || !pictures) return;
    const size_t k = static_cast<size_t>(position - 1);
    // A picture is kept per position and loaded again when the item there changes. A failed load
    // empties the slot, so the next draw tries again.
    if (!pictures_[k] || pictureItems_[k] != e->item) {
        pictures_[k] = std::make_unique<Tzor_PlainPic>(120, 120);
        pictureItems_[k] = e->item;
        if (!pictures->LoadItemPictureInto(e->item, *pictures_[k])) pictures_[k].reset();
    }
    if (pictures_[k]) pictures->DrawPicRectToBack(x, y, *pictures_[k], PicRect{0, 0, 120, 120});
}

void TPrux_Laba::Draw() {
    UiPainter& p = Painter();
    p.DrawPic(background_, left, top, true);
    // Stepped before the lamp is read below, so the lamp frame and the middle picture show the
    // same position.
    if (ring.state == LightRing::Running) ring.Step(FrameTick);
    for (int32_t k = 1; k <= KeyBoxRing.Count(); ++k) {
        const UiPoint at = KeyBoxRing.Corner(k);
        DrawBoxPicture(at.x, at.y, k);
        // A one-pixel line between neighbouring boxes, taken from the lamp frame.
        const bool rowBox = at.y == KeyBoxRing.y0 || at.y == KeyBoxRing.y0 + KeyBoxRing.step * (KeyBoxRing.rows - 1);
        // Boxes in the top and bottom rows get a vertical line on their left edge, the side boxes
        // a horizontal one on their top edge.
        p.DrawPicRect(lampFrame_, at.x, at.y, rowBox ? UiRect{0, 0, 1, 120} : UiRect{0, 0, 120, 1}, true);
    }
    p.DrawPic(overlay_, left, top, true);
    const UiPoint lampAt = KeyBoxRing.Corner(ring.lamp);
    p.DrawPic(lampFrame_, lampAt.x, lampAt.y, true);
    const Mode mode = CurrentMode();
    for (int32_t b = 0; b < ButtonCount; ++b) {
        UiPoint at;
        if (!ButtonAt(mode, static_cast<Button>(b), at)) continue;
        const bool on = lit[static_cast<size_t>(b)] != 0;
        p.DrawPicRect(strips_[static_cast<size_t>(b)], at.x, at.y, on ? UiRect{108, 0, 216, 34} : UiRect{0, 0, 108, 34}, true);
    }
    if (mode == Mode::Keys) {
        p.DrawText(2, 180, 435, 0, 0xFFFF, 0, 250, 18, "银钥:"_gbk + std::to_string(silverKeys), true);
        p.DrawText(2, 440, 435, 0, 0xFFE0, 0, 250, 18, "金钥:"_gbk + std::to_string(goldKeys), true);
    } else if (mode == Mode::GoldenKey) {
        p.DrawText(2, 300, 435, 0, 0xFFE0, 0, 250, 18, "黄金钥匙:"_gbk + std::to_string(goldenKeys), true);
    }
    DrawBoxPicture(298, 182, ring.lamp);
    if (ring.state == LightRing::Stopped && ring.target != 0)
        p.DrawText(2, 278, 140, 0, 0xF800, 0, 250, 18, EntryText(ring.target), true);
}

void TPrux_Laba::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    // Takes focus and modal again in each visible frame, so another window that took them loses
    // them at the next update.
    Show();
    if (const int32_t k = DrawRingHint(KeyBoxRing, manager.pointerX, manager.pointerY, &EntryText)) {
        if (OnPosition) OnPosition(k);
        // Set after the callback, because ShowPrizeInfo compares with the previous position. Set
        // earlier, a callback that calls it would find the new position already stored and leave
        // the old item in an open tip.
        lastTip = k;
    }
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}
