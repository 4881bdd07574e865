#include "handlers/feature_event_messages.h"

#include <array>
#include <vector>

#include "account/dask_form.h"
#include "artwin/dask_recordwugon.h"
#include "base/bytes.h"
#include "base/errors.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "base/scene_need.h"
#include "events/windows/dask_stitchqa.h"
#include "features/events/feature_event_state.h"
#include "games/handlers/go_messages.h"
#include "games/handlers/table_game_messages.h"
#include "handlers/bag_answers.h"
#include "handlers/campfire_messages.h"
#include "handlers/conventions.h"
#include "handlers/events.h"
#include "handlers/martial_records.h"
#include "handlers/weather_messages.h"
#include "martial/quen_kf_unit.h"
#include "player/item_use_frame.h"
#include "player/zor_role.h"
#include "sea/ammunition_manager.h"
#include "trade/windows/dask_bonus.h"
#include "trade/windows/dask_superpili.h"
#include "trade/windows/dask_treasure.h"
#include "ui/form_instance.h"
#include "ui/zor_cursor.h"
#include "world/scene_events/vosk_event.h"
#include "world/shows/cash_gift.h"
#include "world/zor_scene.h"

namespace {

using Routine = void (*)(uint8_t sub, const std::string& body, const std::string& rest);

constexpr uint16_t BeltBagItem = 58276;
constexpr int32_t CarriedItemLimit = 300;

// The one-byte result of the notice sub-codes; a missing byte ends the message.
uint8_t FeResult(const std::string& rest) {
    if (rest.empty()) throw RangeError();
    return static_cast<uint8_t>(rest[0]);
}

// An i32 that is a count or amount: a set top bit ends the message.
int32_t FeQuantity(bytes::Cursor& in) {
    const int32_t v = in.I32();
    in.Require();
    if (v < 0) throw RangeError("negative quantity");
    return v;
}

struct FeItem {
    uint16_t item = 0, value = 0;
    uint8_t uses = 0;
};

std::vector<FeItem> FeItems(const std::string& rest) {
    std::vector<FeItem> items;
    ForEachEntry(rest, 5, [&](std::string_view e) {
        items.push_back({bytes::GetU16(e, 0), bytes::GetU16(e, 2), static_cast<uint8_t>(e[4])});
    });
    return items;
}

bool FeHoldsBeltBag(const Tzor_Role& role) { return role.CountItemSlots(BeltBagItem) > 0; }

// ---- the routines, in sub-code order ----

void FeSkyLantern(uint8_t, const std::string& body, const std::string&) { HandleSkyLantern(body); }

void FePoisonResult(uint8_t, const std::string&, const std::string& rest) {
    notices::Notice(FeResult(rest) == 1 ? "抹施毒成功"_gbk : "抹施毒失败"_gbk, 0);
}

// The item value, the belt and the material bag (3, 17..19, 151..154).
void FeBag(uint8_t, const std::string& body, const std::string&) { HandleBagFeatureEvent(body); }

// A shower that is still falling keeps the sky: a second one is ignored. A message of more than 60 gifts
// is refused after the shower is made, so that shower holds none and ends at its next update.
void FeMoneyShower(uint8_t, const std::string&, const std::string& rest) {
    if (find<TDask_LetCashGift>()) return;
    bytes::Cursor in(rest);
    const uint8_t kind = in.U8();
    in.Require();
    std::vector<CashGiftEntry> drops;
    ForEachEntry(in.Rest(), 6, [&](std::string_view e) {
        drops.push_back({bytes::GetU16(e, 0), bytes::GetU16(e, 2), bytes::GetU16(e, 4)});
    });
    auto& shower = make<TDask_LetCashGift>();
    if (drops.size() > TDask_LetCashGift::MaxEntries) throw RangeError();
    shower.Start(kind, drops, FrameTick);
}

// The record window open already: the list is not shown again, not even the empty-list notice.
void FeArtRecord(uint8_t, const std::string& body, const std::string&) {
    if (find<TDask_RecordWugon>()) return;
    HandleArtRecord(body);
}

void FeArtRecorded(uint8_t, const std::string&, const std::string& rest) {
    notices::Notice(FeResult(rest) == 1 ? "武功记录成功"_gbk : "武功记录失败"_gbk, 0);
}

// The item-targeting modes get their pointer picture back and the action starts afresh.
void FePointerReload(uint8_t, const std::string&, const std::string&) {
    auto* cursor = find<Tzor_Cursor>();
    if (!cursor) return;
    const int32_t mode = cursor->mode;
    if (mode == 47 || mode == 65 || mode == 67) cursor->LoadModeCursor(2, mode, "cursor\\cur50_02.ani");
    cursor->actionStart = FrameTick;
    if (cursor->hooks.focusChatLine) cursor->hooks.focusChatLine();
}

void FeStudyInterrupted(uint8_t, const std::string&, const std::string&) {
    notices::Notice("修练武学秘笈时，被PK走火入魔"_gbk, 0);
    if (auto* cursor = find<Tzor_Cursor>()) cursor->CancelAction();
    if (auto* scene = find<Tzor_SceneCtrl>()) scene->practiceFlag = false;
}

void FeSkillProgress(uint8_t, const std::string&, const std::string& rest) {
    bytes::Cursor in(rest);
    const uint16_t art = in.U16(), level = in.U16();
    const int32_t proficiency = FeQuantity(in);
    // Only an art the player holds changes; a level and proficiency of 0 keep the art all the same.
    Tzor_Role& role = NeedForMessage<Tzor_Role>();
    if (art != 0) role.SetSkillProgress(art, level, proficiency, true);
    const auto* arts = find<TQuen_KFManager>();
    const std::string name = arts ? arts->GetSkillName(art) : std::string();
    notices::Notice("修练「"_gbk + name + "」，等级："_gbk + std::to_string(level) + "，熟练度："_gbk +
                        std::to_string(proficiency),
                    0);
}

void FeContinueTalk(uint8_t, const std::string& body, const std::string&) { HandleCollectedDialogue(body); }

void FeTreasureSpot(uint8_t, const std::string&, const std::string& rest) {
    bytes::Cursor in(rest);
    const uint16_t map = in.U16(), x = in.U16(), y = in.U16();
    in.Require();
    if (find<TDask_Treasure>()) return;
    FormInstance<TDask_Treasure>().ShowTreasureSpot(map, x, y, 0);
}

void FeBonusTexts(uint8_t, const std::string&, const std::string& rest) {
    if (rest.size() < 30) throw RangeError();
    if (find<TDask_Bonus>()) return;
    FormInstance<TDask_Bonus>().SetMode(3, rest);
}

void FeRoleValue(uint8_t, const std::string&, const std::string& rest) {
    bytes::Cursor in(rest);
    const int32_t value = FeQuantity(in);
    NeedForMessage<FeatureEventState>().roleValue = value - 60000;
}

// The timed quizzes open only when none is open; the open one keeps its questions.
void FeQuizStart(uint8_t, const std::string&, const std::string& rest) { TDask_StitchQA::Open(3, rest); }

void FeQuizAnswer(uint8_t, const std::string&, const std::string& rest) {
    notices::Notice(FeResult(rest) == 1 ? "答对了"_gbk : "答错了"_gbk, 0);
}

void FeCastleCount(uint8_t, const std::string&, const std::string& rest) {
    bytes::Cursor in(rest);
    const int32_t count = FeQuantity(in);
    notices::Notice("目前组织沙堡总数量："_gbk + std::to_string(count) + "个"_gbk, 0);
}

// "Only one at a time": which one the player tried is the item the panel remembered of the last use.
void FeOnePerPlayer(uint8_t, const std::string&, const std::string& rest) {
    if (FeResult(rest) != 1) return notices::Notice("比赛未开始"_gbk, 0);
    switch (Tzor_ItemUse::State().rememberedItem) {
        case 44232: return notices::Notice("只能同时种一株南瓜"_gbk, 0);
        case 58106: return notices::Notice("只能同时堆一雪人"_gbk, 0);
        case 63012: return notices::Notice("只能同时堆一沙堡"_gbk, 0);
        default: return;
    }
}

void FeBoardGameA(uint8_t sub, const std::string&, const std::string& rest) {
    HandleGoMessage(sub, rest);
}
void FeBoardGameB(uint8_t sub, const std::string&, const std::string& rest) {
    HandleGoBangMessage(sub, rest);
}

void FeThrow(uint8_t sub, const std::string&, const std::string& rest) {
    // The manager is made on first use; a range table it cannot read leaves it unmade (logged).
    TDask_AmmuManager* ammunition = TDask_AmmuManager::Ensure();
    if (!ammunition) return;
    if (sub == 160) ammunition->HandleThrow(1, rest);
    else ammunition->HandleBurst(1, rest);
}

void FeWeather(uint8_t, const std::string& body, const std::string&) { HandleWeatherSwitch(body); }

// These quizzes always show the newest question: an open quiz window gives way to it, unanswered.
void FeQuizFile(uint8_t sub, const std::string&, const std::string& rest) {
    const uint8_t fileType = sub == 174 ? 5 : sub == 182 ? 6 : 7;
    if (auto* open = find<TDask_StitchQA>()) open->Close();
    TDask_StitchQA::Open(fileType, rest);
}

void FePairQuizAnswer(uint8_t, const std::string&, const std::string& rest) {
    switch (FeResult(rest)) {
        case 1: return notices::Notice("答对了"_gbk, 0);
        case 2: return notices::Notice("答错了"_gbk, 0);
        case 3: return notices::Notice("有默契喔"_gbk, 0);
        case 4: return notices::Notice("默契有待加强"_gbk, 0);
        default: return;
    }
}

void FeRandomAnswer(uint8_t, const std::string&, const std::string& rest) {
    if (FeResult(rest) != 1) return;
    if (auto* pack = find<TVosk_EventPack>()) pack->FWaitAnswer = false;
}

// The belt-bag window: put in (the list window's choice 1) or take out (choice 2, when the character
// can carry more). The open window is refilled, never left behind.
void FeBeltWindow(uint8_t, const std::string&, const std::string& rest) {
    auto& role = NeedForMessage<Tzor_Role>();
    if (!FeHoldsBeltBag(role)) return;
    std::vector<BeltBagEntry> entries;
    for (const FeItem& i : FeItems(rest)) entries.push_back({i.item, i.value, i.uses});
    const auto* list = find<TDask_Form>();
    const int32_t choice = list ? list->chosenLine : 0;
    uint8_t mode = 0;
    if (choice == 1) {
        mode = 1;
    } else if (choice == 2) {
        if (role.GetMaxLoad() < role.GetCarriedWeight()) return notices::Notice("身上负重已满"_gbk, 0);
        if (role.CountCarriedItems(false) >= CarriedItemLimit) return notices::Notice("空间不足"_gbk, 0);
        mode = 2;
    }
    FormInstance<TDask_SuperPiLi>().Fill(mode, std::move(entries));
}

void FeBeltPut(uint8_t, const std::string&, const std::string& rest) {
    auto& role = NeedForMessage<Tzor_Role>();
    if (!FeHoldsBeltBag(role)) return;
    if (!rest.empty()) {
        notices::Notice("放置物品成功"_gbk, 0);
        NeedForMessage<FeatureEventState>().beltBagUsed = true;
    }
    ForEachEntry(rest, 5, [&](std::string_view e) {
        const uint16_t item = bytes::GetU16(e, 0), value = bytes::GetU16(e, 2);
        const auto uses = static_cast<uint8_t>(e[4]);
        if (role.RemoveItem(item, value, 0, uses) == 0) role.RemoveItem(item, value, 20, uses);
    });
}

void FeBeltTake(uint8_t, const std::string&, const std::string& rest) {
    auto& role = NeedForMessage<Tzor_Role>();
    if (!rest.empty()) notices::Notice("取出物品成功"_gbk, 0);
    ForEachEntry(rest, 5, [&](std::string_view e) {
        role.AddItem(bytes::GetU16(e, 0), bytes::GetU16(e, 2), 0, static_cast<uint8_t>(e[4]));
    });
}

void FeBeltFlag(uint8_t, const std::string&, const std::string& rest) {
    NeedForMessage<FeatureEventState>().beltBagUsed = FeResult(rest) == 1;
}

void FeQuizAnswer2(uint8_t, const std::string&, const std::string& rest) {
    const uint8_t result = FeResult(rest);
    if (result == 1) notices::Notice("答对了"_gbk, 0);
    else if (result == 2) notices::Notice("答错了"_gbk, 0);
}

void FeItemUseEnd(uint8_t, const std::string&, const std::string& rest) {
    const uint8_t outcome = FeResult(rest);
    if (auto* cursor = find<Tzor_Cursor>()) cursor->ActionRefused(outcome);
}

// ---- the other features' routines ----
void FeCampfire(uint8_t sub, const std::string&, const std::string& rest) { HandleCampfireEvent(sub, rest); }
void FeTableHall(uint8_t sub, const std::string&, const std::string& rest) { HandleTableHallEvent(sub, rest); }
void FeMahjong(uint8_t sub, const std::string&, const std::string& rest) { HandleMahjongEvent(sub, rest); }
// 75 and 76 need the chess game; the chess routine checks for it.
void FeChessAndLooks(uint8_t sub, const std::string&, const std::string& rest) { HandleChessAndLookEvent(sub, rest); }

struct FeRoute {
    uint8_t first, last;
    Routine run;
    const char* name;
};

// Sub-codes not listed are ignored.
constexpr FeRoute FeRoutes[] = {
    {1, 1, FeSkyLantern, "sky lantern"},
    {2, 2, FePoisonResult, "poison result"},
    {3, 3, FeBag, "item value"},
    {4, 4, FeMoneyShower, "money shower"},
    {5, 5, FeArtRecord, "martial-arts record"},
    {6, 6, FeArtRecorded, "art recorded"},
    {7, 7, FePointerReload, "item pointer reloaded"},
    {8, 8, FeStudyInterrupted, "study interrupted"},
    {9, 9, FeSkillProgress, "practice progress"},
    {10, 10, FeContinueTalk, "event dialogue again"},
    {11, 11, FeTreasureSpot, "treasure spot"},
    {13, 13, FeBonusTexts, "bonus window"},
    {16, 16, FeChessAndLooks, "chess, disguises, point resets"},
    {17, 19, FeBag, "belt bag"},
    {20, 31, FeCampfire, "camp fires and roasting"},
    {32, 33, FeTableHall, "board-game hall"},
    {35, 42, FeTableHall, "board-game hall"},
    {43, 43, FeRoleValue, "role value"},
    {51, 65, FeMahjong, "mahjong table"},
    {70, 78, FeChessAndLooks, "chess, disguises, point resets"},
    {90, 95, FeCampfire, "sand castles"},
    {96, 96, FeQuizStart, "quiz"},
    {97, 97, FeQuizAnswer, "quiz answer"},
    {98, 98, FeCastleCount, "sand-castle count"},
    {99, 99, FeOnePerPlayer, "one at a time"},
    {100, 109, FeBoardGameA, "board games A"},
    {110, 119, FeBoardGameB, "board games B"},
    {150, 150, FeChessAndLooks, "chess, disguises, point resets"},
    {151, 154, FeBag, "material bag"},
    {160, 161, FeThrow, "thrown objects"},
    {162, 163, FeCampfire, "wish trees"},
    {164, 164, FeWeather, "server weather"},
    {170, 173, FeChessAndLooks, "chess, disguises, point resets"},
    {174, 174, FeQuizFile, "quiz file"},
    {175, 175, FePairQuizAnswer, "pair quiz answer"},
    {176, 176, FeRandomAnswer, "event answer awaited"},
    {177, 177, FeBeltWindow, "belt-bag window"},
    {178, 178, FeBeltPut, "belt bag: put in"},
    {179, 179, FeBeltTake, "belt bag: taken out"},
    {180, 180, FeBeltFlag, "belt bag used"},
    {181, 181, FeChessAndLooks, "chess, disguises, point resets"},
    {182, 182, FeQuizFile, "quiz file"},
    {183, 183, FeQuizAnswer2, "quiz answer"},
    {184, 184, FeQuizFile, "quiz file"},
    {185, 185, FeQuizAnswer2, "quiz answer"},
    {186, 206, FeTableHall, "board-game hall"},
    {210, 210, FeItemUseEnd, "item use ended"},
};

struct FeIndex {
    std::array<const FeRoute*, 256> rows{};
    constexpr FeIndex() {
        for (const FeRoute& r : FeRoutes)
            for (int s = r.first; s <= r.last; ++s) rows[static_cast<size_t>(s)] = &r;
    }
};
constexpr FeIndex FeRouteIndex;

}  // namespace

const char* FeatureEventRouteName(uint8_t sub) {
    const FeRoute* r = FeRouteIndex.rows[sub];
    return r ? r->name : nullptr;
}

void HandleFeatureEvent(const std::string& body) {
    if (body.empty()) throw RangeError("feature event without a sub-code");
    const auto sub = static_cast<uint8_t>(body[0]);
    const FeRoute* r = FeRouteIndex.rows[sub];
    if (!r) return;
    r->run(sub, body, body.substr(1));
}
