/*
 * Builds the item tooltip and paints it. ShowItem keeps the item's numbers, has BuildItemTip lay
 * out the texts in view from a fresh CurrentEnv, then takes the window's place and height from
 * that view and opens it as a pop-up. Draw works from view and shownItem, so the texts stay as
 * they were at the last ShowItem even if the role or the stall changes meanwhile. A chat link is
 * unpacked into the same numbers and takes the same road.
 */
#include "itemwin/zor_iteminfoform.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "base/frametick.h"
#include "base/global.h"
#include "features/events/stage_events.h"
#include "martial/quen_kf_unit.h"
#include "media/zor_db_itempic.h"
#include "player/role_stalls.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "text/display.h"
#include "ui/uipaint.h"
#include "ui/zor_menuhandler.h"
#include "world/event_services.h"
#include "world/housing_services.h"
#include "world/sea_services.h"
#include "world/zor_man.h"

Tzor_ItemInfoForm::~Tzor_ItemInfoForm() { forget<Tzor_ItemInfoForm>(this); }

void Tzor_ItemInfoForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    UpdateChildren(manager);
}

// Plain fields are read now, while the lambdas look up their data when the tip builder calls them.
// Without a role its fields keep their defaults. The environment borrows pointers to the item
// table and the role, so it must not outlive either.
ItemTipEnv Tzor_ItemInfoForm::CurrentEnv() {
    ItemTipEnv env;
    env.labaOpen = TheEventServices().TreasureSlotMachineOpen();
    env.stationName = [](int32_t line, int32_t n) { return TheSeaServices().StationName(line, n); };
    env.plotName = [](uint16_t map, uint8_t plot) { return TheHousingServices().PlotName(map, plot); };
    if (const Tzor_ItemTable* table = find<Tzor_ItemTable>()) env.suitStones = &table->suitStones;
    if (const Tzor_Role* role = find<Tzor_Role>()) {
        env.gameMaster = role->gameMaster != 0;
        env.lotteryDraw = role->lotteryDraw;
        env.poisonLevel = int32_t(role->Attr(116));
        env.medicineLevel = int32_t(role->Attr(118));
        env.attr = [role](int32_t code) { return role->Attr(code); };
        env.learntLevel = [role](uint16_t skill) -> int32_t {
            for (const SkillSlot& s : role->skills)
                if (s.skill == skill) return s.level;
            // Minus one marks a skill the role has not learnt, which keeps it apart from a learnt
            // skill at level 0.
            return -1;
        };
    }
    env.skillName = [](uint16_t skill) {
        const TQuen_KFManager* kf = find<TQuen_KFManager>();
        return kf ? kf->GetSkillName(skill) : std::string();
    };
    // The stage's two guardian records: the god's number, and 12 bytes further the end of its custody.
    env.custodyEnd = [](uint16_t item) -> std::string {
        const StageEvents* events = find<StageEvents>();
        if (!events) return {};
        for (const auto& r : events->EventRecords) {
            if (r[0] + 37185 != item) continue;
            uint64_t bits = 0;
            // Bytes 12 to 19 are joined low byte first and then copied as bits into the double,
            // because the stored value is a floating-point number and a plain conversion would
            // give a wrong date.
            for (size_t i = 0; i < 8; ++i) bits |= uint64_t(r[12 + i]) << (8 * i);
            double end = 0;
            std::memcpy(&end, &bits, sizeof end);
            // A record without a positive end is passed over and the search goes on; an empty text
            // means no matching record holds one.
            if (end > 0) return DateTimeToDisplayText(end);
        }
        return {};
    };
    // The stall item names the panel's first countdown while the pointer is over the panel's stall
    // column, the second elsewhere; a frozen countdown keeps its whole length.
    env.stallCountdown = [] {
        TipStallCountdown c;
        const RoleStallStock* stock = find<RoleStallStock>();
        if (!stock) return c;
        const auto* windows = find<Tzor_MenuHandler>();
        const bool first = windows && UiRect{553, 107, 634, 353}.Holds(windows->pointerX, windows->pointerY);
        const PortableStallPanel& p = stock->portable;
        const int32_t length = first ? p.secondsLeft : p.secondSecondsLeft;
        const uint32_t start = first ? p.secondsTick : p.secondSecondsTick;
        c.frozen = (first ? p.state : p.secondState) == 1;
        // Ticks count as milliseconds: a 600 second countdown started 90500 ticks ago has 600 - 90
        // = 510 seconds left. The clamp below holds an expired one at 0.
        const int64_t left = c.frozen ? length : int64_t(length) - int64_t(FrameTick - start) / 1000;
        c.secondsLeft = int32_t(std::clamp<int64_t>(left, 0, INT32_MAX));
        return c;
    };
    env.playerName = [](int32_t id, std::string& name) {
        Tzor_PlayerManager* players = find<Tzor_PlayerManager>();
        if (!players) return false;
        const Tzor_Player* p = players->GetPlayer(players->IndexOfId(id));
        if (!p) return false;
        name = p->GetName();
        return true;
    };
    return env;
}

// The view must be built before SetBounds, which takes the window's position and height from it;
// the width is the fixed TipWidth.
void Tzor_ItemInfoForm::ShowItem(uint16_t item, uint16_t value, uint8_t uses, int32_t x, int32_t y, int32_t price) {
    shownItem = item;
    shownValue = value;
    shownUses = uses;
    shownPrice = price;
    static const std::string noRecord(ItemRecordSize, '\0');
    const Tzor_ItemTable* table = find<Tzor_ItemTable>();
    view = BuildItemTip({item, value, uses}, table ? table->GetItemRecord(item) : noRecord, x, y, price, CurrentEnv());
    SetBounds(view.left, view.top, TipWidth, view.height);
    // The tooltip is the manager's active pop-up, so leaving the cell (or any other pop-up) closes it.
    if (auto* windows = find<Tzor_MenuHandler>()) windows->OpenPopup(this);
    SetVisible(true);
}

void Tzor_ItemInfoForm::ShowLinkedItem(std::string_view link, int32_t x, int32_t y, int32_t price) {
    if (link.size() < 5) return;
    // The cast matters because char may be signed: a byte from 0x80 up would otherwise spill into
    // the upper bits. Numbers are stored low byte first, so the bytes 10 27 in hex give item
    // 0x2710, or 10000.
    auto u8 = [&](size_t i) { return uint8_t(link[i]); };
    ShowItem(uint16_t(u8(0) | u8(1) << 8), uint16_t(u8(2) | u8(3) << 8), u8(4), x, y, price);
}

void Tzor_ItemInfoForm::Draw() {
    UiPainter& paint = Painter();
    int32_t back = paint.FindPic("add014");
    if (back >= 0) paint.DrawPic(back, left, top, false);
    else {
        // Without the archive picture a framed plate keeps the tooltip readable over the scene.
        paint.FillRect({left, top, left + width, top + height}, 0x8410);
        paint.FillRect({left + 2, top + 2, left + width - 2, top + height - 2}, 0x2104);
    }
    if (auto* pictures = find<Tzor_DXSurItemDB>()) pictures->DrawItemPicture(left + 28, top + 28, shownItem);
    auto text = [&](int32_t x, int32_t y, int32_t w, uint16_t color, const std::string& t) {
        if (!t.empty()) paint.DrawText(0, left + x, top + y, 0, color, 0, w, 16, t, true);
    };
    // Centres in the 160-pixel left column: a 100-pixel text starts at (160 - 100) / 2 = 30, and
    // one wider than the column starts at 0 instead of left of the window.
    auto centred = [&](int32_t y, uint16_t color, const std::string& t) {
        text(std::max(0, (160 - paint.TextWidth(0, t, 0)) / 2), y, 160, color, t);
    };
    centred(148, 0xFFFF, view.name);
    centred(166, 0x07FF, view.price);
    paint.DrawText(0, left + 155 + 4, top + 30 + 4, 0, 0xFFFF, 0, 128, 16, view.description, true);
    for (const TipLine& l : view.lines) {
        // A line with its own left runs to the window's right edge but no wider than 276: left 100
        // gives 216, left 20 gives 276.
        if (l.left >= 0) {
            text(l.left, l.top, std::min(276, TipWidth - l.left), l.color, l.text);
            continue;
        }
        bool wide = l.spot != TipSpot::Right;
        text(wide && l.spot != TipSpot::Training ? 12 : 170, l.top, wide ? 276 : 128, l.color, l.text);
    }
    text(12, view.condition1Top, 276, 0x07E0, view.condition1);
    text(12, view.condition2Top, 276, 0x07E0, view.condition2);
    text(12, view.warning1Top, 276, 0xF800, view.warning1);
    text(12, view.warning2Top, 276, 0xF800, view.warning2);
}
