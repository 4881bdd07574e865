/*
 * Runs the window that moves bullets between the bag and one gun. OpenGunBullets decides whether
 * there is anything to move, and the constructor then selects the gun in the command panel and
 * fills both grids from the role's bag pages and the gun's entry. Drops and right clicks end in
 * Load or Unload, which send the request and adjust the local bag count. The gun's own numbers are
 * read from the panel again through Gun() at each use, so the panel's selected entry must stay on
 * this gun while the window is open.
 */
#include "trade/windows/gun_bullets.h"

#include <algorithm>

#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "featurewin/org_window_kit.h"
#include "hud/hud_button.h"
#include "hud/zor_commandform.h"
#include "itemwin/dask_grid.h"
#include "net/msgsender.h"
#include "net/netcommon.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"
#include "ui/uipaint.h"
#include "ui/zor_menuhandler.h"

namespace {

const std::string& GbFullNotice() { return "你的枪枝已无法再装填子弹了"_gbk; }

// The picture positions follow from the height: at 168 the third picture sits at 144 and the byte
// argument is 93. The clamp keeps that argument from going negative for heights under 75, and the
// cast holds it intact only up to a height of 330.
void GbScrollBar(TDask_Grid& g, int32_t x, int32_t height) {
    g.SetUpScrollBar(UiRect{x, 0, 27, height}, "scr001", UiRect{x + 5, 4, 18, 20}, "scr002",
                     UiRect{x + 5, height - 24, 18, 20}, "scr003", UiRect{x + 1, 27, 24, 20},
                     static_cast<uint8_t>(std::max(0, height - 75)), 4);
}

// The index counts from 1, so with three entries 1 to 3 are valid while 0 and 4 give null. The
// pointer leads into the panel's own list, so it should be fetched again and not stored.
GunEntry* GbEntry(int32_t index) {
    auto* panel = find<Tzor_CommandForm>();
    if (!panel || index < 1 || static_cast<size_t>(index) > panel->itemEntries.size()) return nullptr;
    return &panel->itemEntries[static_cast<size_t>(index - 1)];
}

// Names the gun by item, value and uses, in that order. Load and Unload send the same bytes and
// differ only in the command number.
std::string GbGunBytes(const GunEntry& g) {
    return PackWord(g.item) + PackWord(g.value) + std::string(1, static_cast<char>(g.uses));
}

}  // namespace

Tmirv_GunBulletLoaded::Tmirv_GunBulletLoaded(int32_t gunIndex) {
    // This must come before the first Gun() call below, since Gun() looks up whatever entry the
    // panel has selected.
    if (auto* panel = find<Tzor_CommandForm>()) panel->selectedEntry = gunIndex;
    SetBounds(160, 30, 570, 449);
    backgroundPic = Painter().FindPic("lote06");
    MakeHudButton(this, 525, 25, 16, 16, "cls002", [this] { Close(); });
    bagGrid = new TDask_Grid(this);
    bagGrid->SetBounds(35, 202, 232, 168);
    bagGrid->visible = bagGrid->enabled = true;
    bagGrid->SetPicture("market03");
    bagGrid->Setup(4, 5, 1, 1);
    GbScrollBar(*bagGrid, 204, 168);
    if (const auto* role = find<Tzor_Role>())
        for (int32_t p = 1; p <= Tzor_Role::Pages; ++p)
            for (const InventorySlot& s : role->Page(p).slots)
                if (s.item == BulletItem) {
                    // Each matching slot adds one grid item and one to the count, so the picture
                    // and the number start out equal.
                    bagGrid->AddItem(1, s.item, s.value, s.uses, 0);
                    ++bagBullets;
                }
    magazine = new TDask_Grid(this);
    magazine->SetBounds(387, 200, 40, 166);
    magazine->visible = magazine->enabled = true;
    const GunEntry* gun = Gun();
    const int32_t loaded = gun ? gun->remainingShots : 0;
    // With 2 loaded and 4 free the capacity is 6: the grid is set up with 4 and gets a scroll bar.
    // With 1 and 1 it is 2, without a scroll bar. The sum is capped at 255 to fit the byte, and at
    // 0 the magazine grid is never set up.
    capacity = static_cast<uint8_t>(std::min(255, loaded + (gun ? gun->freeCount : 0)));
    if (capacity > 0) {
        magazine->Setup(static_cast<uint8_t>(std::min<int32_t>(capacity, 4)), 1, 1, 2);
        if (capacity > 3) GbScrollBar(*magazine, 42, 166);
        for (int32_t i = 0; i < loaded; ++i) magazine->AddItem(1, BulletItem, 0, 0, 0);
    }
    // Drops between the two grids are moves; a drop on a bullet swaps the two, one load and one unload.
    magazine->OnDropIn = [this](uint16_t, uint16_t, uint8_t, uint8_t occupied, uint16_t, const std::string&) {
        // A swap needs no free room, so it skips the check below. The bag count ends where it
        // began, for example 12, 11, 12.
        if (occupied) {
            Load();
            Unload();
            return true;
        }
        if (FreeRoom() == 0) {
            notices::Notice(GbFullNotice());
            return false;
        }
        Load();
        return true;
    };
    bagGrid->OnDropIn = [this](uint16_t, uint16_t, uint8_t, uint8_t occupied, uint16_t, const std::string&) {
        // The load goes out before the unload here too; a drop on an empty cell is a plain unload.
        if (occupied) Load();
        Unload();
        return true;
    };
    bagGrid->OnCellRightClick = [this](uint16_t item, uint16_t value, uint8_t uses, uint8_t, uint16_t, const std::string&) {
        if (item == BulletItem) BagRightClick(value, uses, FrameTick);
        return false;
    };
    magazine->OnCellRightClick = [this](uint16_t item, uint16_t value, uint8_t uses, uint8_t, uint16_t, const std::string&) {
        if (item == BulletItem) MagazineRightClick(value, uses, FrameTick);
        return false;
    };
    // Starting the pause at opening means right clicks in the first 500 ms are ignored as well.
    lastMoveTick = FrameTick;
}

Tmirv_GunBulletLoaded::~Tmirv_GunBulletLoaded() { forget<Tmirv_GunBulletLoaded>(this); }

void Tmirv_GunBulletLoaded::Show() { orgwin::ShowModal(this); }

void Tmirv_GunBulletLoaded::Close() { CloseFormLater(this); }

const GunEntry* Tmirv_GunBulletLoaded::Gun() const {
    const auto* panel = find<Tzor_CommandForm>();
    return panel ? GbEntry(panel->selectedEntry) : nullptr;
}

uint8_t Tmirv_GunBulletLoaded::FreeRoom() const {
    const GunEntry* gun = Gun();
    return gun ? gun->freeCount : 0;
}

void Tmirv_GunBulletLoaded::Load() {
    auto* sender = find<Tzor_MsgSender>();
    if (const GunEntry* gun = Gun(); sender && gun) sender->SendActionCommand(7, GbGunBytes(*gun));
    --bagBullets;
}

void Tmirv_GunBulletLoaded::Unload() {
    auto* sender = find<Tzor_MsgSender>();
    if (const GunEntry* gun = Gun(); sender && gun) sender->SendActionCommand(8, GbGunBytes(*gun));
    ++bagBullets;
}

void Tmirv_GunBulletLoaded::BagRightClick(uint16_t value, uint8_t uses, uint32_t now) {
    // The unsigned difference stays correct when the tick counter wraps: from 0xFFFFFF00 to
    // 0x00000100 it is 512, which passes. A click 200 ms after the last move is dropped.
    if (now - lastMoveTick < RightClickPauseMs) return;
    if (FreeRoom() == 0) return notices::Notice(GbFullNotice());
    Load();
    // A right click has to move the picture itself, out of one grid and into the other. Value and
    // uses go along, so a later click on the moved bullet can find it by the same values.
    bagGrid->RemoveItem(BulletItem, value, uses, 1, -1);
    magazine->AddItem(1, BulletItem, value, uses, 0);
    lastMoveTick = now;
}

void Tmirv_GunBulletLoaded::MagazineRightClick(uint16_t value, uint8_t uses, uint32_t now) {
    if (now - lastMoveTick < RightClickPauseMs) return;
    Unload();
    magazine->RemoveItem(BulletItem, value, uses, 1, -1);
    bagGrid->AddItem(1, BulletItem, value, uses, 0);
    lastMoveTick = now;
}

void Tmirv_GunBulletLoaded::Draw() {
    UiPainter& p = Painter();
    p.DrawPic(backgroundPic, left, top, true);
    p.DrawPic(p.FindPic("bullet05"), left + 59, top + 31, true);
    p.DrawPic(p.FindPic("bullet01"), left + 11, top + 11, true);
    p.DrawPic(p.FindPic("bullet02"), left + 530, top + 11, true);
    p.DrawPic(p.FindPic("bullet03"), left + 11, top + 408, true);
    p.DrawPic(p.FindPic("bullet04"), left + 530, top + 408, true);
    const int32_t cell = p.FindPic("itmcell");
    // These cell pictures must match the row count given to the magazine in the constructor.
    // Capacity is fixed at opening, so moving bullets does not change how many are drawn.
    if (capacity >= 1 && capacity <= 3) {
        static constexpr int32_t ys[3] = {200, 241, 283};
        for (int32_t i = 0; i < capacity; ++i) p.DrawPic(cell, left + 385, top + ys[i], true);
    } else if (capacity > 3) {
        for (int32_t y : {200, 242, 283, 325}) p.DrawPic(cell, left + 385, top + y, true);
        p.DrawPic(p.FindPic("itmscrl"), left + 429, top + 200, true);
    }
    // The gun's texts follow the panel's entry, which the server's load and unload answers rewrite.
    static const GunEntry none;
    const GunEntry& gun = Gun() ? *Gun() : none;
    p.DrawText(0, left + 44, top + 25, 0, 31, 0, 210, 15, "枪枝名称: "_gbk + gun.name, true);
    // This number is the window's own count and changes with the move itself, while the two gun
    // figures below change only when the panel's entry does.
    p.DrawText(0, left + 44, top + 178, 0, 31, 0, 210, 15, "剩余弹量: "_gbk + std::to_string(bagBullets), true);
    p.DrawText(0, left + 271, top + 258, 0, 31, 0, 210, 15, "攻击范围: "_gbk + gun.range, true);
    p.DrawText(0, left + 271, top + 288, 0, 31, 0, 210, 15, "目前弹量: "_gbk + std::to_string(gun.remainingShots), true);
    p.DrawText(0, left + 271, top + 318, 0, 31, 0, 210, 15, "剩余空间: "_gbk + std::to_string(gun.freeCount), true);
}

void Tmirv_GunBulletLoaded::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    // The background is painted before the children are updated.
    Draw();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

void OpenGunBullets(int32_t gunIndex) {
    const GunEntry* gun = GbEntry(gunIndex);
    if (!gun) return;
    bool bagHasBullet = false;
    // The break leaves only the current page's slots; the flag in the outer condition ends the
    // search over the pages.
    if (const auto* role = find<Tzor_Role>())
        for (int32_t p = 1; p <= Tzor_Role::Pages && !bagHasBullet; ++p)
            for (const InventorySlot& s : role->Page(p).slots)
                if (s.item == Tmirv_GunBulletLoaded::BulletItem) {
                    bagHasBullet = true;
                    break;
                }
    // One side is enough to open: an empty bag with 3 shots in the gun still allows unloading.
    if (!bagHasBullet && gun->remainingShots == 0)
        return notices::Notice("你身上没有子弹可装填, 这把枪也没有子弹可取出"_gbk);
    FormInstance<Tmirv_GunBulletLoaded>(gunIndex).Show();
}
