/*
 * Dispatches one message type by its first byte to book copying, gun loading, couple requests and
 * displays, player search and small item changes. HandleCoupleAndStudyMessage cuts off the
 * sub-code for the local handlers, while some handlers of other units get the whole body. The
 * couple steps share the TDask_OKCancelForm question, the pointer and the flights of
 * Tzor_ManManager: a request opens the question, a consent or display starts a flight, and display
 * action 3 ends both. Fixed fields are read with a cursor and checked by Require before they are
 * used.
 */
#include "handlers/couple_study_messages.h"

#include <string_view>
#include <vector>

#include "account/zor_dialogs.h"
#include "artwin/dask_studywugon.h"
#include "base/bytes.h"
#include "base/errors.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "events/windows/prize_machines.h"
#include "handlers/effect_timers.h"
#include "handlers/guest_chat.h"
#include "handlers/helpers.h"
#include "handlers/rule_messages.h"
#include "base/scene_need.h"
#include "hud/zor_commandform.h"
#include "itemwin/zor_itemform.h"
#include "martial/quen_kf_unit.h"
#include "net/msgsender.h"
#include "player/npc_data.h"
#include "player/zor_role.h"
#include "ui/zor_cursor.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

constexpr uint16_t FuseItem = 58204;
constexpr const char* HeartCursor = "cursor\\Cur25_02.ani";

const Tzor_Player* CsKnown(int32_t id) {
    auto* players = find<Tzor_PlayerManager>();
    return players ? players->GetPlayer(players->IndexOfId(id)) : nullptr;
}

std::string CsName(int32_t id) {
    const Tzor_Player* p = CsKnown(id);
    return p ? p->GetName() : std::string();
}

int32_t CsId(bytes::Cursor& in) {
    const int32_t id = in.I32();
    in.Require();
    if (id < 0) throw RangeError("message 190: negative id");
    return id;
}

std::string CsMasterName() {
    const auto* role = find<Tzor_Role>();
    const int64_t master = role ? role->Attr(66) : 0;
    auto* table = find<Tzor_NpcData>();
    if (master <= 0 || master > 0xFFFF || !table) return {};
    // The range test above keeps the cast to 16 bits lossless. The name is used only when the
    // index is not 0 and the entry's own number equals the wanted one; otherwise the text is
    // empty.
    const uint16_t at = table->FindNpcDataIndex(static_cast<uint16_t>(master));
    return at != 0 && table->NumberAt(at) == master ? table->NameAt(at) : std::string();
}

void CopyBook(std::string_view payload) {
    // An empty payload means no recorded skill; a window already open is left untouched.
    if (payload.empty()) return notices::Notice("未记录武功无法开启抄本"_gbk);
    if (find<TDask_StudyWugon>()) return;
    std::vector<StudyOffer> offers;
    const auto* arts = find<TQuen_KFManager>();
    bytes::Cursor in(payload);
    // Each offer is a u16 skill number. An odd last byte is ignored, and the name stays empty
    // while no skill manager exists.
    while (in.Remaining() >= 2) {
        const uint16_t skill = in.U16();
        offers.push_back({arts ? arts->GetSkillName(skill, 0) : std::string(), skill, 100});
    }
    if (TDask_StudyWugon* window = TDask_StudyWugon::Create())
        window->Open(std::move(offers), CsMasterName(), 2, 0);
}

// Loading (9) and unloading (10) a gun: the bag loses or gains a bullet and the gun item changes, and the
// selected command entry follows the new gun.
void GunShots(uint8_t sub, std::string_view payload) {
    bytes::Cursor in(payload);
    const uint16_t item = in.U16(), value = in.U16();
    const uint8_t uses = in.U8();
    in.Require();
    auto* panel = find<Tzor_CommandForm>();
    Tzor_CommandForm::ItemEntry* entry = panel ? panel->SelectedEntry() : nullptr;
    // Checked before the bag is touched, since the gun to swap is known only from the selected
    // entry.
    if (!entry) throw RangeError("gun shots: no selected entry");
    auto& role = NeedForMessage<Tzor_Role>();
    const uint8_t remaining = GunShotsRemaining(value), loaded = GunShotsLoaded(value);
    notices::Notice((sub == 9 ? "装弹成功 目前剩余弹发"_gbk : "取弹成功 目前剩余弹发"_gbk) + std::to_string(remaining) +
                    " 已装过弹发"_gbk + std::to_string(loaded));
    if (sub == 9) role.RemoveItems(BulletItem, 0, 1, 0, BulletUses);
    else role.AddItem(BulletItem, 0, 0, BulletUses);
    // The entry still describes the old gun here, so the old item has to leave the bag before the
    // entry's fields are overwritten with the new one.
    role.RemoveItem(entry->item, entry->value, 0, entry->uses);
    entry->item = item, entry->value = value, entry->uses = uses;
    role.AddItem(item, value, 0, uses);
    entry->remainingShots = remaining;
    // Computed as an int so that a shortfall shows as negative: 6 places with 2 loaded leave 4,
    // while 8 loaded gives -2 and an error instead of 254 after the cast.
    const int32_t free = int32_t{entry->baseCount} - loaded;
    if (free < 0) throw RangeError("gun shots: more loaded than the entry holds");
    entry->freeCount = static_cast<uint8_t>(free);
}

void SendLoveAnswer(uint8_t answer) {
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendActionCommand(10, std::string(1, static_cast<char>(answer)));
}

void HeartRequest(std::string_view payload) {
    bytes::Cursor in(payload);
    const int32_t requester = CsId(in);
    const std::string name = CsName(requester);
    const auto* items = find<Tzor_ItemForm>();
    const auto& role = NeedForMessage<Tzor_Role>();
    const std::string* refusal = nullptr;
    // The first matching hindrance wins. A refusal sends answer 2 even when the requester is not
    // known; only the notice depends on that. Without a hindrance, an unknown requester gets
    // neither a question nor an answer.
    if (items && items->GetActivityBlocker(2) != 0) refusal = &"邀你恩爱，但你身边携带非相关者"_gbk;
    else if (role.statuses[9] >= 31) refusal = &"邀你恩爱，但你昏迷中"_gbk;
    else if (role.carriageId != 0) refusal = &"邀你恩爱，但你在马车上"_gbk;
    if (refusal) {
        if (CsKnown(requester)) notices::Notice(name + *refusal);
        return SendLoveAnswer(2);
    }
    if (!CsKnown(requester)) return;
    if (auto* ask = find<TDask_OKCancelForm>()) {
        ask->AskWithId(requester, "是否答应"_gbk + name + "恩爱请求"_gbk,
                       [](bool ok, int32_t) { AnswerLoveRequest(ok); }, 10);
        ask->showCountdown = false;
    }
}

void LoadHeartCursor(int32_t slot) {
    auto* cursor = find<Tzor_Cursor>();
    if (!cursor) return;
    cursor->LoadPicture(slot, HeartCursor);
    cursor->SetMode(slot);
}

void HeartAnswer(std::string_view payload) {
    bytes::Cursor in(payload);
    const int32_t partner = CsId(in);
    const uint8_t answer = in.U8();
    in.Require();
    // Only 1 is consent; every other answer counts as a refusal, which is shown just for a known
    // partner.
    if (answer == 1) {
        LoadHeartCursor(54);
        if (auto* cursor = find<Tzor_Cursor>()) cursor->SetActionMode(true);
        if (auto* men = find<Tzor_ManManager>()) men->PairFlight(men->ownId, partner);
        return;
    }
    if (CsKnown(partner)) notices::Notice(CsName(partner) + "感到很抱歉，无法接受你的请求"_gbk);
}

void ChildAnswer(std::string_view payload) {
    bytes::Cursor in(payload);
    const int32_t partner = CsId(in);
    const uint8_t answer = in.U8();
    in.Require();
    if (!CsKnown(partner)) return;
    notices::Notice(CsName(partner) + (answer == 1 ? "回答要小孩"_gbk : "回答不要小孩"_gbk));
}

// The own pick after a partner's heart display: the pointer picks the partner, and the pointer's second
// step picks again.
void ArmLovePick() {
    auto* cursor = find<Tzor_Cursor>();
    if (!cursor) return;
    LoadHeartCursor(61);
    // The same captureless function serves as first and second step. It looks the panel up when it
    // runs, so it does not hold a pointer to a panel that may be gone by then.
    auto pick = [] {
        if (auto* panel = find<Tzor_CommandForm>()) panel->PickSpouse();
    };
    if (auto* panel = find<Tzor_CommandForm>()) panel->secondStep = pick;
    cursor->BeginPickTarget(pick);
}

void HeartDisplay(std::string_view payload) {
    const auto& role = NeedForMessage<Tzor_Role>();
    if (role.carriageId != 0) return;
    auto* men = find<Tzor_ManManager>();
    const int32_t own = men ? men->ownId : 0;
    auto* cursor = find<Tzor_Cursor>();
    // Entries take 9 bytes, two ids and an action, until the payload is used up; a trailing part
    // entry is not skipped but meets Require.
    for (bytes::Cursor in(payload); !in.AtEnd();) {
        const int32_t first = CsId(in), second = CsId(in);
        const uint8_t action = in.U8();
        in.Require();
        const Tzor_Man* man = men ? men->FindMan(first) : nullptr;
        if (man) {
            // For a role on a ship, a character on a different ship is elsewhere but one with ship
            // 0 is not; for a role on none, a character on a ship is. With own ship 5, ship 3 is
            // elsewhere and 0 is not. Such an entry ends the whole message, not just itself.
            const bool elsewhere = role.shipId != 0 ? man->ship != 0 && man->ship != role.shipId : man->ship != 0;
            if (elsewhere) return;
        }
        switch (action) {
            case 1:
                if (men && man) men->StartFlight(men->IndexOfId(first));
                // own is 0 without a manager, so the test against 0 keeps an id of 0 from passing
                // as the own character.
                if (first == own && own != 0) ArmLovePick();
                break;
            case 2:
                if (men) men->PairFlight(first, second);
                // The own character circles with its partner: the pointer holds still until the end.
                if (cursor && own != 0 && (first == own || second == own)) cursor->locked = true;
                break;
            case 3: {
                auto* ask = find<TDask_OKCancelForm>();
                // Only a visible question from this same requester is cancelled; a question with
                // another id stays.
                if (ask && ask->visible && ask->requestId == first) {
                    // Pressed, not only answered: the button hides the question once its frame has shown.
                    ask->cancelButton->MouseDown(LeftButton, 0, 0);
                    notices::Notice("对方结束爱的请求"_gbk);
                }
                if (cursor && own != 0 && (first == own || second == own)) cursor->locked = false;
                if (men) men->EndFlight(first, second);
                break;
            }
            default:
                break;
        }
    }
}

void PlayerSearch(std::string_view payload) {
    bytes::Cursor in(payload);
    const int32_t id = in.I32();
    in.Require();
    // Id 0 means not found. The map and coordinates are read only after this test, so that answer
    // needs nothing but the id.
    if (id == 0) return notices::Notice("搜寻不到此人的下落"_gbk);
    const uint16_t map = in.U16();
    int32_t x = in.I32(), y = in.I32();
    in.Require();
    const std::string place = SearchPlaceText(map);
    // The prefix is matched against the text SearchPlaceText returns for overseas maps, so both
    // must change together. The coordinates are then replaced by -2000, in line with the text,
    // which says the place will not be shown.
    if (place.rfind("行踪  但此人正在海外"_gbk, 0) == 0) x = y = -2000;
    auto& scene = NeedForMessage<Tzor_SceneCtrl>();
    scene.searchTick = FrameTick;
    scene.searchMap = map;
    scene.searchX = x, scene.searchY = y;
    notices::Notice("你已成功找到"_gbk + CsName(id) + place);
}

void RemoveFuse() {
    auto* role = find<Tzor_Role>();
    if (!role) return;
    const auto* panel = find<Tzor_CommandForm>();
    const uint8_t uses = panel ? panel->pendingItemUses : 0;
    // The second removal, with 20 as its third argument, runs only when the first returned 0, so
    // one success is enough.
    if (role->RemoveItem(FuseItem, 0, 0, uses) == 0) role->RemoveItem(FuseItem, 0, 20, uses);
}

void AddReceivedItem(std::string_view payload) {
    bytes::Cursor in(payload);
    const uint16_t item = in.U16(), value = in.U16();
    const uint8_t uses = in.U8();
    in.Require();
    NeedForMessage<Tzor_Role>().AddItem(item, value, 0, uses);
}

}  // namespace

std::string SearchPlaceText(uint16_t map) {
    const bool overseas = map == 9122 || (map >= 9801 && map <= 9825) || (map >= 10100 && map <= 10102) ||
                          map == 10200 || map == 10201 || (map >= 10300 && map <= 10311) ||
                          (map >= 10400 && map <= 10404);
    if (overseas) return "行踪  但此人正在海外 位置将不会显示于地图"_gbk;
    if (map >= 9501 && map <= 9521) {
        // The 21 maps 9501 to 9521 index the names in order: 9506 takes index 5, the sixth name.
        // The repeated names are needed to keep the later positions right.
        static const std::string* const Farms[21] = {
            &"西夏"_gbk, &"星宿海"_gbk, &"恒山"_gbk, &"恒山"_gbk, &"恒山"_gbk, &"华山"_gbk, &"青城"_gbk,
            &"血刀门"_gbk, &"大理"_gbk, &"崆峒"_gbk, &"崆峒"_gbk, &"崆峒"_gbk, &"峨嵋"_gbk, &"京城"_gbk,
            &"京城"_gbk, &"少林寺"_gbk, &"武当"_gbk, &"灵鹫宫"_gbk, &"梅村"_gbk, &"扬州小镇"_gbk, &"欣合村"_gbk};
        return "行踪  此人正在"_gbk + *Farms[map - 9501] + "的耕种区"_gbk;
    }
    return "行踪  位置将显示于地图(用绿点表示)"_gbk;
}

void HandleCoupleAndStudyMessage(const std::string& body) {
    const uint8_t sub = bytes::At(body, 0);
    // substr(1) needs a body with at least the sub-code byte. The payload is a view into body, so
    // a handler must not keep it after the call.
    const std::string_view payload = std::string_view(body).substr(1);
    switch (sub) {
        case 1: return CopyBook(payload);
        case 2: return ClearStudyItems();
        case 3:
            if (auto* role = find<Tzor_Role>()) role->ScaleSkills(4, 5);
            return;
        case 4: case 5: case 18: case 22: case 23: return HandleBattleRuleEvent(body);
        case 9: case 10: return GunShots(sub, payload);
        case 11: return HeartRequest(payload);
        case 12: return HeartAnswer(payload);
        case 13:
            if (auto* ask = find<TDask_OKCancelForm>()) {
                ask->AskWithId(0, "是否要小孩？"_gbk, [](bool ok, int32_t) { AnswerChildWish(ok); }, 10);
                ask->showCountdown = false;
            }
            return;
        case 14: return ChildAnswer(payload);
        case 15: return HeartDisplay(payload);
        case 16:
            if (auto* laba = find<TDask_Laba>()) {
                bytes::Cursor in(payload);
                const uint16_t prize = in.U16();
                in.Require();
                laba->StartSpin(prize);
            }
            return;
        case 17: return PlayerSearch(payload);
        case 19: return RemoveFuse();
        case 20: case 21: case 52: return HandleLifelongSect(body);
        case 24: case 25: case 26: case 27: case 28: case 29: return HandleProficiencyBoost(body);
        case 50: return HandleInlayResult(body);
        case 51: return AddReceivedItem(payload);
        default: return;
    }
}
