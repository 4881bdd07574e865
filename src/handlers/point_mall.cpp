#include "handlers/point_mall.h"

#include <algorithm>
#include <array>
#include <vector>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "base/random.h"
#include "base/texthelpers.h"
#include "featurewin/feature_choice_list.h"
#include "featurewin/point_mall_machines.h"
#include "media/sernsound.h"
#include "player/rule_tables.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"

namespace {

constexpr uint16_t PrizeBox = 37509;
constexpr uint16_t PrizeBoxUnit = 37505;  // the item whose name the prize text counts in

using ReelEntry = Tzor_Role::ReelEntry;

void Notice(const std::string& text) { notices::Notice(text, 0); }

std::string ItemName(uint16_t item) {
    const auto* items = find<Tzor_ItemTable>();
    return items ? items->NameOf(item) : std::string();
}

// The purchase texts shared by the mall and the slot machine, by result.
const std::string* PurchaseText(uint8_t result) {
    switch (result) {
        case 2: return &"点数不足"_gbk;
        case 3: return &"资格不符"_gbk;
        case 4: return &"物品种类不对"_gbk;
        default: return nullptr;
    }
}

template <class W> void StartSpin(W& w, uint8_t& mark, uint8_t target) {
    mark = 1;
    w.SpinStartTick = FrameTick;
    w.StepTick = FrameTick;
    w.SpinTarget = target;
    PlaySoundEffect("labarun", true);
}

ReelEntry ReadEntry(bytes::Cursor& c) {
    ReelEntry e;
    e.kind = c.U8();
    e.item = c.U16();
    e.count = c.U8();
    return e;
}

// Fills the reel from the entries at offset 1 (those past its length dropped, missing ones empty) in
// the random order the rules give.
template <size_t N> void FillReel(const std::string& body, std::array<ReelEntry, N>& reel) {
    std::array<ReelEntry, N> scratch{};
    bytes::Cursor c(body, 1);
    for (size_t i = 0; i < N && c.Remaining() >= 4; ++i) scratch[i] = ReadEntry(c);
    std::string order;
    MakeRandomOrderText(static_cast<uint8_t>(N), 1, order);
    reel = {};
    for (size_t j = 0; j < N && 2 * j + 1 < order.size(); ++j) {
        const int32_t number = std::stoi(order.substr(2 * j, 2));
        if (number >= 1 && number <= static_cast<int32_t>(N)) reel[j] = scratch[static_cast<size_t>(number - 1)];
    }
}

template <size_t N> int32_t FindOnReel(const std::array<ReelEntry, N>& reel, const ReelEntry& want) {
    for (size_t k = 0; k < N; ++k)
        if (reel[k] == want) return static_cast<int32_t>(k + 1);
    return 0;
}

ReelEntry ReadPrize(const std::string& body) {
    bytes::Cursor c(body, 1);
    const ReelEntry e = ReadEntry(c);
    c.Require();
    return e;
}

std::string PrizeText(uint16_t item, uint8_t count) {
    return "恭喜获得"_gbk + ItemName(item) + ItemName(PrizeBoxUnit) + std::to_string(count) + "个"_gbk;
}

}  // namespace

uint16_t KeyBoxPrize(uint16_t item, uint8_t count, uint32_t (*pick)(uint32_t n)) {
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

void HandleMallPurchase(const std::string& body) {
    static const std::array<const std::string*, 8> Texts{
        &"购买成功"_gbk, &"剩余点数不足,或商品已售完"_gbk, &"该物品已超过单日购买上限"_gbk, &"尚未开放"_gbk,
        &"商城购买人数太拥挤了，请等待"_gbk, &"点数不足"_gbk, &"购买失败"_gbk, &"物品信息有误"_gbk};
    const uint8_t result = bytes::At(body, 1);
    if (result >= 1 && result <= Texts.size()) Notice(*Texts[result - 1u]);
}

void HandleSlotMachine(const std::string& body) {
    const uint8_t sub = bytes::At(body, 0);
    switch (sub) {
        case 96:
        case 99: {
            const uint8_t result = bytes::At(body, 1);
            if (result == 1) {
                if (sub == 96) FormInstance<TRald_Laba>().Open();
                else Notice("购买成功"_gbk);
            } else if (const std::string* text = PurchaseText(result)) {
                Notice(*text);
            }
            break;
        }
        case 97: {
            const uint16_t prize = bytes::GetU16(body, 1);
            if (prize == 0) {
                Notice("点数不足"_gbk);
                break;
            }
            auto* w = find<TRald_Laba>();
            const auto* role = find<Tzor_Role>();
            if (!w || !role) break;
            for (size_t k = 0; k < role->labaReel.size(); ++k)
                if (role->labaReel[k] == prize) {
                    StartSpin(*w, w->SpinState, static_cast<uint8_t>(k + 1));
                    break;
                }
            break;
        }
        case 98: {
            bytes::GetU16(body, 1);
            const uint8_t bet = bytes::At(body, 3);
            if (auto* w = find<TRald_Laba>()) {
                w->BetResult = bet;
                w->StepTick = FrameTick;
                w->SpinStartTick = FrameTick;
                w->SpinState = 3;
            }
            break;
        }
        default: break;
    }
}

void HandlePokeBoard(const std::string& body) {
    const uint8_t sub = bytes::At(body, 0);
    switch (sub) {
        case 100: ShowFeatureChoiceList(0, 16, std::string_view(body).substr(1)); break;
        case 101: {
            const uint16_t echo = bytes::GetU16(body, 1);
            const int32_t board = bytes::GetI32(body, 3);
            if (body.size() <= 7) throw RangeError();
            auto& w = FormInstance<TRald_HappyPoke>();
            for (size_t i = 0; i < 100; ++i)
                w.Cells[i / 10][i % 10] = 7 + i < body.size() ? static_cast<uint8_t>(body[7 + i]) : 0;
            w.EchoWord = echo;
            w.BoardId = board;
            w.Open();
            break;
        }
        case 102: {
            const int32_t board = bytes::GetI32(body, 3);
            auto* w = find<TRald_HappyPoke>();
            if (!w || board != w->BoardId) break;
            const uint8_t column = bytes::At(body, 7), row = bytes::At(body, 8);
            if (column != 0) w->Cell(column, row) = 1;
            w->HiddenCount = bytes::At(body, 9);
            w->LeftCount = bytes::At(body, 10);
            w->RightCount = bytes::At(body, 11);
            break;
        }
        case 103: {
            const int32_t board = bytes::GetI32(body, 3);
            auto* w = find<TRald_HappyPoke>();
            if (!w) break;
            if (board != w->BoardId) {
                w->Close();
                break;
            }
            const uint8_t column = bytes::At(body, 7), row = bytes::At(body, 8);
            const uint8_t result = bytes::At(body, 9);
            if (result >= 2 && result <= 4) {
                w->Cell(column, row) = 1;
                static const std::array<const std::string*, 3> Texts{&"铭谢惠顾.."_gbk, &"安慰奖.."_gbk, &"头奖.."_gbk};
                Notice(*Texts[result - 2u]);
            } else if (result == 5) {
                Notice("点数不足"_gbk);
            }
            w->CanPoke = 1;
            const uint16_t prize = bytes::GetU16(body, 10);
            if (prize == 0) break;
            const uint8_t count = bytes::At(body, 12);
            Notice("获得 "_gbk + ItemName(prize) + "*" + std::to_string(count));
            break;
        }
        case 104:
            if (auto* w = find<TRald_HappyPoke>()) w->Close();
            break;
        default: break;
    }
}

void HandleTreasureMachine(const std::string& body) {
    const uint8_t sub = bytes::At(body, 0);
    auto* role = find<Tzor_Role>();
    switch (sub) {
        case 112: {
            if (!role) break;
            FillReel(body, role->treasureReel);
            auto& w = FormInstance<TGxo_Online_Laba>();
            w.OnPosition = [&w](int32_t position) { w.ShowSlotTip(position); };
            w.Open();
            break;
        }
        case 113: {
            const ReelEntry prize = ReadPrize(body);
            auto* w = find<TGxo_Online_Laba>();
            if (!w || !role) break;
            if (const int32_t k = FindOnReel(role->treasureReel, prize)) {
                ++w->SpinCount;
                StartSpin(*w, w->Spinning, static_cast<uint8_t>(k));
            }
            break;
        }
        case 114: ShowFeatureChoiceList(0, 30, {}); break;
        default: break;
    }
}

void HandleKeyBoxes(const std::string& body) {
    const uint8_t sub = bytes::At(body, 0);
    auto* role = find<Tzor_Role>();
    switch (sub) {
        case 115: {
            if (!role) break;
            FillReel(body, role->keyBoxReel);
            auto& w = FormInstance<TPrux_Laba>();
            w.Spinning = 0;
            w.SpinTarget = 0;
            w.OnPosition = [&w](int32_t position) { w.ShowSlotTip(position); };
            w.SilverKeys = role->CountNormalItemSlots(37199);
            w.GoldKeys = role->CountNormalItemSlots(37198);
            w.GoldenKeys = role->CountNormalItemSlots(37333);
            w.Open();
            break;
        }
        case 116: {
            ReelEntry prize = ReadPrize(body);
            const uint8_t count = prize.count;
            const bool prizeBox = role && role->chestKeyItem == PrizeBox;
            if (prizeBox) prize.item = KeyBoxPrize(prize.item, count, &ClientRandom);
            auto* w = find<TPrux_Laba>();
            if (!w) {
                if (prizeBox) Notice(PrizeText(prize.item, count));
                break;
            }
            if (prizeBox) {
                w->PrizeText = PrizeText(prize.item, count);
                w->PrizeMultiplier = count;
                prize.count = 1;
            }
            if (!role) break;
            if (const int32_t k = FindOnReel(role->keyBoxReel, prize)) {
                ++w->SpinCount;
                StartSpin(*w, w->Spinning, static_cast<uint8_t>(k));
            }
            break;
        }
        case 119:
            if (auto* w = find<TPrux_Laba>(); w && role) {
                w->SilverKeys = role->CountNormalItemSlots(37199);
                w->GoldKeys = role->CountNormalItemSlots(37198);
            }
            Notice("加码成功.."_gbk);
            break;
        default: break;
    }
}

void HandleKeyBoxRanking(const std::string& body) {
    auto& ranking = KeyBoxRanking();
    ranking.fill({});
    const uint16_t own = bytes::GetU16(body, 1);
    constexpr size_t RecordBytes = 42;
    size_t n = 0;
    for (size_t at = 3; at < body.size(); at += RecordBytes, ++n) {
        // More than the ranking holds: the rows taken stay, the window is left as it was.
        if (n >= ranking.size()) throw RangeError();
        std::string record = body.substr(at, RecordBytes);
        record.resize(RecordBytes, '\0');
        KeyBoxRecord& r = ranking[n];
        r.first = bytes::GetI32(record, 0);
        r.second = bytes::GetI32(record, 4);
        r.boxes = bytes::GetI32(record, 8);
        r.player = CutGbkWhole(record.substr(13, std::min<size_t>(bytes::At(record, 12), 16)), 16);
        r.server = CutGbkWhole(record.substr(30, std::min<size_t>(bytes::At(record, 29), 12)), 12);
    }
    const bool made = find<TPrux_KeyKing>() == nullptr;
    auto& w = FormInstance<TPrux_KeyKing>();
    if (made) w.OwnCount = own;
    w.Open();
}
