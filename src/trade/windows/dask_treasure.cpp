/*
 * Tells the player where a treasure lies and, when the character stands close enough, turns OK
 * into a request. ShowTreasureSpot fixes reachable and kind once, and Confirm later acts on those
 * stored values without measuring the distance again. Which item is meant is not kept in the
 * window: it comes from the shared item-use state, which must be filled in before OK.
 */
#include "trade/windows/dask_treasure.h"

#include <cstdlib>

#include "base/gbk.h"
#include "base/global.h"
#include "featurewin/org_window_kit.h"
#include "hud/hud_button.h"
#include "net/msgsender.h"
#include "net/netcommon.h"
#include "player/item_use_frame.h"
#include "player/zor_role.h"
#include "ui/uipaint.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_controlform_events.h"
#include "world/zor_manmanager.h"

TDask_Treasure::TDask_Treasure() {
    SetBounds(300, 144, 254, 240);
    SetBorderWidth(8);
    UseFrameStyle2();
    backgroundPic = Painter().FindPic("ash002");
    MakeHudButton(this, 50, 170, 60, 24, "yes001", [this] { Confirm(); });
    MakeHudButton(this, 140, 170, 60, 24, "yes002", [this] { Cancel(); });
}

TDask_Treasure::~TDask_Treasure() { forget<TDask_Treasure>(this); }

void TDask_Treasure::ShowTreasureSpot(uint16_t aMap, uint16_t aX, uint16_t aY, uint8_t aKind) {
    const auto* men = find<Tzor_ManManager>();
    const Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
    // The reach is a square, not a circle, and its edge counts. For a spot at x 8736, a character
    // at 8536 is still in reach and one at 8535 is not; y is tested the same way. Without an own
    // character the spot is out of reach.
    reachable = own && own->mapNumber == aMap && std::abs(own->GetX() - aX) <= Reach && std::abs(own->GetY() - aY) <= Reach;
    // Sea areas are numbered from map 9800, so map 9806 is shown as area 6.
    seaArea = static_cast<uint16_t>(aMap - 9800);
    spotX = aX;
    spotY = aY;
    kind = aKind;
    text = "宝藏深藏于「第"_gbk + std::to_string(static_cast<int32_t>(aMap) - 9800) + "海域」，座标：("_gbk +
           std::to_string(aX) + "_" + std::to_string(aY) + ") ";
    const Tzor_ControlEvents* events = ControlEvents();
    const bool worship = events && events->CommandSwitch(WorshipSwitch) == 1;
    // The question is added only when OK would do something; otherwise the text just names the
    // place.
    if (reachable) text += worship ? "，你现在要祭拜澜公吗？"_gbk : "，你现在要挖宝吗？"_gbk;
    orgwin::ShowModal(this);
}

void TDask_Treasure::Confirm() {
    if (reachable) {
        // The panel's pending item is what the item use recorded: the map item 58100's bag slot, or the
        // treasure map (37180, 41014) whose use asked the server where its spot lies.
        const ItemUseState& pending = Tzor_ItemUse::State();
        if (kind == 1) {
            if (auto* role = find<Tzor_Role>()) role->SendUseItem(3, pending.rememberedSlot, 0);
        } else if (auto* sender = find<Tzor_MsgSender>()) {
            // The request names the pending item by item, value and one byte of uses.
            sender->SendGameCommand(9, PackWord(pending.rememberedItem) + PackWord(pending.rememberedValue) +
                                           std::string(1, static_cast<char>(pending.rememberedUses)));
        }
    }
    Close();
}

void TDask_Treasure::Draw() {
    UiPainter& p = Painter();
    p.DrawPic(backgroundPic, left, top, true);
    p.DrawText(0, left + 30, top + 35, 0, 31, 0, 192, 15, text, true);
}

void TDask_Treasure::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

void OpenTreasureMapItem(int32_t slot) {
    // Returning before the slot is written keeps the pending slot of the window that is already
    // open.
    if (find<TDask_Treasure>()) return;
    Tzor_ItemUse::State().rememberedSlot = slot < 0 ? 0 : slot;
    FormInstance<TDask_Treasure>().ShowTreasureSpot(TDask_Treasure::ItemSpotMap, TDask_Treasure::ItemSpotX,
                                                    TDask_Treasure::ItemSpotY, 1);
}
