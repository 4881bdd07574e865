/*
 * Runs a reel window whose outcome arrives from outside: a lever press sends a request or spends a
 * waiting bonus, and StartSpin takes the prize and works out where each reel must stop. Drawing
 * drives the animation, as each visible frame steps the reels and the lever by the frame clock.
 * When the last reel stops, StepReels announces the prize once and rearms the window if a prize or
 * bonus is still recorded. The flags spinning, idle, announced and leverDone tie these steps
 * together. The symbol items must be loaded before the reels are reset, because strips and
 * pictures are indexed by symbol.
 */
#include "events/windows/reel_machine.h"

#include <algorithm>

#include "account/zor_dialogs.h"
#include "base/bytes.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "base/random.h"
#include "hud/hud_button.h"
#include "itemwin/zor_iteminfoform.h"
#include "media/mmxutil.h"
#include "media/zor_db_itempic.h"
#include "media/zor_graph.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"
#include "ui/zor_menuhandler.h"

namespace {

const std::string& ReelSpinningText() { return "开奖中..."_gbk; }

std::string ReelItemName(uint16_t item) {
    const auto* items = find<Tzor_ItemTable>();
    return items ? items->NameOf(item) : std::string();
}

uint8_t ReelUsesOf(uint16_t item) {
    const auto* items = find<Tzor_ItemTable>();
    return items ? items->UsesMaxOf(item) : 0;
}

void ReelQueue(std::string message) {
    if (auto* link = find<Tzor_Commute>()) link->QueueMessage(std::move(message));
}

// Each byte counts as 8 pixels, so a two-byte GBK character takes 16. The spinning text has three
// such characters and three dots: 9 bytes, 72 pixels.
int32_t ReelTextWidth(const std::string& text) { return 8 * static_cast<int32_t>(text.size()); }

}  // namespace

TDask_Laba::TDask_Laba() {
    // The lever hangs outside the 622-pixel picture; the window takes the pointer over it too.
    SetBounds(75, 50, Width + LeverWidth, 450);
    for (auto& p : pictures_) p = std::make_unique<Tzor_PlainPic>(ReelCell, ReelCell);
    ReloadPictures(false);
    closeButton = MakeHudButton<Tzor_CloseButton>(this, 592, 13, 16, 16, "cls002", [this] { Close(); });
    status = ReelSpinningText();
    visible = true;
}

TDask_Laba::~TDask_Laba() { forget<TDask_Laba>(this); }

void TDask_Laba::ReloadPictures(bool night) {
    UiPainter& p = Painter();
    background_ = p.FindPic(night ? "Laba01n" : "Laba01");
    leverStrip_ = p.FindPic(night ? "Laba02n" : "Laba02");
}

// ---- the variant ----

void TDask_Laba::ShowVariant(int32_t value) {
    if (value >= 1 && value <= 9) {
        variant = static_cast<uint8_t>(value);
        // The variant number is replaced by that variant's ticket item, so LoadVariant receives an
        // item number on either path.
        value = ReelVariantOf(variant)->ticket;
    }
    LoadVariant(static_cast<uint16_t>(value));
    if (auto* m = find<Tzor_MenuHandler>()) {
        m->SetFocus(this);
        m->SetModal(true, this);
    }
}

void TDask_Laba::LoadVariant(uint16_t value) {
    ticket = value;
    if (const ReelVariantInfo* info = ReelVariantOf(variant)) {
        title = platform::Utf8ToGbk(info->title);
        if (variant == 9) ReloadPictures(true);
    } else {
        variant = ReelItemVariant;
        title = ReelItemName(value);
    }
    // The symbols come first because ResetReels loads the pictures for whatever symbolItems holds
    // at that moment.
    LoadSymbols();
    ResetReels();
}

// For the token variant this also sets missSymbol from the same item record, so IsConsolationPrize
// depends on this having run. Without an item table the record is an empty string.
std::array<uint16_t, ReelSymbolCount> TDask_Laba::GetSymbolItems() {
    if (variant == ReelItemVariant) {
        const auto* items = find<Tzor_ItemTable>();
        const std::string record = items ? items->GetItemRecord(ticket) : std::string();
        missSymbol = TokenMissSymbol(record);
        return TokenSymbols(record);
    }
    if (variant == 4 && bonusSet) return ReelBonusSymbols();
    const ReelVariantInfo* info = ReelVariantOf(variant);
    return info ? info->symbols : std::array<uint16_t, ReelSymbolCount>{};
}

void TDask_Laba::LoadSymbols() {
    symbolItems = GetSymbolItems();
    for (size_t k = 0; k < symbolItems.size(); ++k) {
        symbolUses[k] = ReelUsesOf(symbolItems[k]);
        symbolNames[k] = ReelItemName(symbolItems[k]);
    }
}

bool TDask_Laba::IsConsolationPrize(uint16_t item) const {
    if (variant == ReelItemVariant) return item == missSymbol;
    const ReelVariantInfo* info = ReelVariantOf(variant);
    // Item 0 is refused before the search, so a zero among the misses can never turn "no item"
    // into a consolation prize.
    if (!info || item == 0) return false;
    return std::find(info->misses.begin(), info->misses.end(), item) != info->misses.end();
}

// Makes the lever usable again after a result. Variant 4 also switches to its bonus symbols;
// bonusSet must be true before LoadSymbols, since GetSymbolItems chooses the set by it.
void TDask_Laba::Rearm() {
    if (variant == 4) {
        ReloadPictures(true);
        bonusSet = true;
        LoadSymbols();
        title = "拉霸加码送"_gbk;
        ResetReels();
    }
    if (variant == ReelItemVariant) LoadSymbols();
    // The token variant keeps spinning, announced and the status text, so its result stays on
    // screen until the next press, when MouseDown clears it.
    if (variant != ReelItemVariant) {
        for (Reel& r : reels) r.stopped = false;
        announced = leverDone = spinning = false;
        status = ReelSpinningText();
    }
    idle = true;
    leverStep = 0;
    leverReturn = 4;
}

// ---- the reels ----

void TDask_Laba::ResetReels() {
    // Each reel gets its own order of the symbol indexes, so the same item usually lies at a
    // different place on each strip and FindStopStep has to search reel by reel.
    for (Reel& r : reels) r.Reset(DrawDistinctSymbols<ReelSymbolCount>());
    // The pictures are made once per reset; the reels only copy parts of them every frame.
    auto* db = find<Tzor_DXSurItemDB>();
    for (size_t k = 0; k < pictures_.size(); ++k)
        pictureLoaded_[k] = db && db->LoadItemPictureInto(symbolItems[k], *pictures_[k]);
}

// For variant 5 the call for reel 0 chooses shownSymbol and the calls for reels 1 and 2 reuse it,
// so reel 0 must be asked first. Otherwise the reels would search for the symbol of an earlier
// spin.
uint8_t TDask_Laba::FindStopStep(int32_t reel, uint16_t item) {
    if (reel < 0 || reel > 2) return ReelNoPlace;
    if (variant == 5) {
        if (reel == 0) {
            // A prize that several positions stand for is shown as one of them, chosen again every spin.
            shownSymbol = 0;
            const auto& prizes = ReelVariant5Translation();
            uint32_t earlier = 0;
            for (size_t k = 0; k < prizes.size(); ++k) {
                if (prizes[k] != item) continue;
                // The first match is taken outright. The second replaces it when ClientRandom(100)
                // gives more than 50, the third when ClientRandom(50) gives more than 25, and so
                // on. With no match shownSymbol stays 0 and the prize item itself is searched for.
                if (earlier == 0 || ClientRandom(100 / earlier) > 50 / earlier) shownSymbol = symbolItems[k];
                ++earlier;
            }
        }
        if (shownSymbol != 0) item = shownSymbol;
    }
    const Reel& r = reels[static_cast<size_t>(reel)];
    for (size_t k = 0; k < r.strip.size(); ++k)
        if (symbolItems[r.strip[k]] == item) return static_cast<uint8_t>(k + 1);
    return ReelNoPlace;
}

// For variants 1 to 9 the prize enters the bag here, before the reels move, so the later
// announcement must not add it again. The stop places are all found before any reel is touched,
// which lets a prize that cannot be shown leave the reels as they were.
void TDask_Laba::StartSpin(uint16_t prize) {
    prizeName = ReelItemName(prize);
    if (variant >= 1 && variant <= 9)
        if (auto* role = find<Tzor_Role>()) role->AddItem(prize, 0, 0, ReelUsesOf(prize));
    std::array<uint8_t, 3> places{};
    if (IsConsolationPrize(prize)) {
        // A miss takes three distinct symbol indexes, one per reel, instead of looking for the
        // prize item on the strips.
        const auto shown = DrawDistinctSymbols<3>();
        for (int32_t r = 0; r < 3; ++r) places[r] = FindStopStep(r, symbolItems[shown[static_cast<size_t>(r)]]);
    } else {
        for (int32_t r = 0; r < 3; ++r) places[static_cast<size_t>(r)] = FindStopStep(r, prize);
    }
    // A prize no strip holds cannot be shown (255 + 45 would wrap onto a place): the reels stay still,
    // but the player still learns what the server gave.
    if (std::find(places.begin(), places.end(), ReelNoPlace) != places.end()) {
        notices::Notice("获得"_gbk + prizeName);
        return;
    }
    for (size_t r = 0; r < reels.size(); ++r) {
        Reel& reel = reels[r];
        // A bonus spin after a result starts the reels from their start place again, so that the five
        // turns plus the distance still end on the chosen symbol.
        if (reel.stepCount != 1 || reel.position != 0) reel.Reset(reel.strip);
        reel.stopped = false;
        // The place is counted from 1, so a symbol at strip index 2 has place 3 and stops the reel
        // at step 48.
        reel.stopStep = static_cast<uint8_t>(places[r] + 45);
        reel.lastStep = FrameTick;
    }
    spinning = true;
    idle = false;
    // The token variant remembers its prize so that Close can still announce it if the window is
    // shut during the spin. The other variants hide the close button until StepReels sees all
    // reels stopped.
    if (variant == ReelItemVariant) lastPrize = prize;
    else if (closeButton) closeButton->SetVisible(false);
}

// Called on every drawn frame while spinning is set, also after the reels have stopped; announced
// is what keeps the notice from repeating.
void TDask_Laba::StepReels(uint32_t now) {
    for (Reel& r : reels) r.Step(now);
    const bool allStopped = std::all_of(reels.begin(), reels.end(), [](const Reel& r) { return r.stopped; });
    if (!allStopped || announced) return;
    const std::string text = "获得"_gbk + prizeName;
    notices::Notice(text);
    status = text;
    announced = true;
    if (closeButton) closeButton->SetVisible(true);
    if (lastPrize != 0 || pendingBonus != 0) Rearm();
}

void TDask_Laba::Close() {
    if (closing_) return;
    closing_ = true;
    const bool bonus = pendingBonus != 0;
    // A waiting bonus goes first. Otherwise the last prize counts only while it is unannounced, so
    // a result the player has already seen is not reported twice.
    const uint16_t prize = bonus ? pendingBonus : (!announced && lastPrize != 0 ? lastPrize : 0);
    if (prize != 0) {
        notices::Notice("获得"_gbk + ReelItemName(prize));
        // A bonus prize whose spin never started is booked now; a spun prize went into the bag when its
        // spin started, and variant 10's prizes are the server's to book.
        if (bonus && variant >= 1 && variant <= 9)
            if (auto* role = find<Tzor_Role>()) role->AddItem(prize, 0, 0, ReelUsesOf(prize));
    }
    pendingBonus = 0;
    CloseFormLater(this);
}

// ---- input ----

void TDask_Laba::UseTicket() {
    auto* role = find<Tzor_Role>();
    if (!role) return;
    // With the role's prize flag set, variant 5 closes the window instead of using another ticket.
    if (variant == 5 && role->slotPrizeFlag != 0) return Close();
    BagPage& page = role->Page(3);
    for (int32_t i = 0; i < page.length && i < BagPage::Slots; ++i) {
        InventorySlot& s = page.slots[static_cast<size_t>(i)];
        // Only the first slot holding the ticket is used. A ticket of 0 matches no slot, so
        // nothing is sent for it.
        if (s.item != ticket || ticket == 0) continue;
        if (s.Code() == 20) role->UnlinkSlotShortcuts(s.item, s.value, static_cast<uint16_t>(i), s.uses);
        if (auto* sender = find<Tzor_MsgSender>()) sender->SendUseItem(s.item, s.value, 0, 1, s.uses);
        return;
    }
}

// No case starts the reels: they stay idle until StartSpin is called with a prize. The token
// variant checks for a ticket before sending, and its message alone carries the ticket's item
// number.
void TDask_Laba::LeverClick() {
    switch (variant) {
        case 4: return ReelQueue(std::string{char(0x31), char(0x88)});
        case 9: return ReelQueue(std::string{char(0x31), char(0xB7)});
        case ReelItemVariant: {
            const auto* role = find<Tzor_Role>();
            if (!role || !role->CompareItemCount(ticket, 0, 1)) return notices::Notice("拉霸券不足!"_gbk);
            std::string m{char(0xA2), char(0x32)};
            bytes::PutU16(m, ticket);
            return ReelQueue(std::move(m));
        }
        default: return UseTicket();
    }
}

void TDask_Laba::MouseDown(uint8_t shift, int32_t x, int32_t y) {
    Tzor_Form::MouseDown(shift, x, y);
    // Presses are ignored while the reels turn. Rearm sets idle, which opens the lever again even
    // where spinning is kept for the displayed result.
    if (spinning && !idle) return;
    const bool onLever = LeverBox().Holds(x, y);
    if (onLever && pendingBonus != 0) {
        const uint16_t prize = pendingBonus;
        // The bonus is cleared before its spin starts, so Close cannot announce and book the same
        // prize a second time. No request is sent for this spin.
        pendingBonus = 0;
        return StartSpin(prize);
    }
    // A press anywhere in the window clears the token variant's old result. If it was on the
    // lever, the same press goes on to send the next request.
    if (lastPrize != 0) {
        ResetReels();
        for (Reel& r : reels) r.stopped = false;
        announced = leverDone = spinning = false;
        status = ReelSpinningText();
        lastPrize = 0;
    }
    if (onLever) LeverClick();
}

// Symbols run down columns of three, 200 pixels apart, with rows 56 apart. Symbol 4 is column 1,
// row 1, so its 40-pixel box starts at left + 225, top + 336.
int32_t TDask_Laba::SymbolAt(int32_t x, int32_t y) const {
    for (int32_t k = 0; k < ReelSymbolCount; ++k) {
        const int32_t bx = left + 25 + 200 * (k / 3), by = top + 280 + 56 * (k % 3);
        if (UiRect{bx, by, bx + 40, by + 40}.Holds(x, y)) return k;
    }
    return -1;
}

// ---- drawing ----

void TDask_Laba::StepLever(uint32_t now) {
    // The unsigned difference stays right when the millisecond clock wraps past zero.
    if (now - leverLastStep < LeverStepMs) return;
    leverLastStep = now;
    // While idle the step flips between 0 and 1, which LeverFrame shows as frames 0 and 4, so the
    // lever beckons. During a spin it climbs to 4, then leverReturn counts down to 0 and leverDone
    // ends the movement.
    if (idle) {
        leverStep = leverStep == 0 ? 1 : 0;
    } else if (!leverDone) {
        if (leverStep < 4) {
            ++leverStep;
        } else {
            if (leverReturn > 0) --leverReturn;
            if (leverReturn == 0) leverDone = true;
        }
    }
}

// One pull shows frames 1, 2, 3, 4 and then 3, 2, 1, 0: from step 4 on, the frame is taken from
// leverReturn, which starts at 4.
int32_t TDask_Laba::LeverFrame() const {
    if (idle) return leverStep == 0 ? 0 : 4;
    return leverStep <= 3 ? leverStep : leverReturn;
}

void TDask_Laba::DrawReels() {
    auto* db = find<Tzor_DXSurItemDB>();
    UiPainter& p = Painter();
    for (size_t r = 0; r < reels.size(); ++r) {
        const Reel& reel = reels[r];
        const int32_t x = left + 40 + 210 * static_cast<int32_t>(r), y = top + 80;
        // The cap keeps both source rectangles inside the picture. At offset 10 the shown symbol
        // sits 10 pixels lower without its last 10 rows, and the last 10 rows of the next symbol
        // fill the gap above it.
        const int32_t o = std::min<int32_t>(reel.offset, ReelCell);
        const Tzor_PlainPic& shown = *pictures_[reel.ShownSymbol()];
        const Tzor_PlainPic& next = *pictures_[reel.NextSymbol()];
        if (db && pictureLoaded_[reel.ShownSymbol()] && pictureLoaded_[reel.NextSymbol()]) {
            // The reel turns downwards: the next symbol enters from the top.
            if (o < ReelCell) db->DrawPicRectToBack(x, y + o, shown, PicRect{0, 0, ReelCell, ReelCell - o});
            if (o > 0) db->DrawPicRectToBack(x, y, next, PicRect{0, ReelCell - o, ReelCell, ReelCell});
            continue;
        }
        // Without the large pictures the icons stand in, drawn only where they lie wholly in the window.
        const int32_t iconTop = y + o + 42, nextTop = iconTop - ReelCell;
        if (iconTop + 36 <= y + ReelCell) p.DrawItemIcon(x + 42, iconTop, symbolItems[reel.ShownSymbol()], true);
        if (nextTop >= y) p.DrawItemIcon(x + 42, nextTop, symbolItems[reel.NextSymbol()], true);
    }
}

void TDask_Laba::Draw() {
    UiPainter& p = Painter();
    p.DrawPic(background_, left, top, false);
    // The title is centred in a 220-pixel field that starts at left + 200. A title of 8 bytes is
    // 64 pixels wide and starts at left + 278.
    p.DrawText(0, left + 200 + (220 - ReelTextWidth(title)) / 2, top + 35, 0, 0xFFE0, 0, 0, 16, title, true);
    if (spinning) {
        // The reels are stepped before they are drawn, so the picture and the status text below
        // show this frame's state.
        StepReels(FrameTick);
        DrawReels();
        p.DrawText(0, left + (Width - ReelTextWidth(status)) / 2, top + 236, 0, 0xFFE0, 0, 0, 16, status, true);
    }
    for (int32_t k = 0; k < ReelSymbolCount; ++k) {
        const int32_t c = k / 3, w = k % 3;
        p.DrawItemIcon(left + 20 + 200 * c, top + 275 + 56 * w, symbolItems[static_cast<size_t>(k)], true);
        p.DrawText(0, left + 75 + 200 * c, top + 288 + 56 * w, 0, 0xFFFF, 0, 0, 16,
                   symbolNames[static_cast<size_t>(k)], true);
    }
    StepLever(FrameTick);
    const int32_t frame = LeverFrame();
    p.DrawPicRect(leverStrip_, left + Width, top + 30, UiRect{49 * frame, 0, 49 * frame + 49, 257}, true);
}

void TDask_Laba::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    const int32_t s = SymbolAt(manager.pointerX, manager.pointerY);
    auto* tip = find<Tzor_ItemInfoForm>();
    // The item tip is placed only when the pointer reaches another symbol, not on every frame. It
    // is hidden only if this window last showed one, so a tip opened elsewhere is left alone.
    if (s >= 0 && s != lastHovered) {
        const size_t k = static_cast<size_t>(s);
        if (tip) tip->ShowItem(symbolItems[k], 0, symbolUses[k], left - 35 + 200 * (s / 3), top + 220 + 56 * (s % 3), -1);
        lastHovered = s;
    } else if (s < 0 && lastHovered != -1) {
        if (tip) tip->SetVisible(false);
        lastHovered = -1;
    }
    if (LeverBox().Holds(manager.pointerX, manager.pointerY) && !spinning)
        Painter().DrawText(0, left + 628, top + 75, 0, 0x0841, 0xFFE0, 0, 16, "开始!"_gbk, false);
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}
