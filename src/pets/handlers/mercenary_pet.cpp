/*
 * Routes message 183 by its sub-code and carries out the pet and companion parts that have no file
 * of their own. HandleMercenaryPet tries the fixed sub-codes first and then asks the item, errand,
 * trade and value files in turn whether the sub-code is theirs. The handlers here read the body
 * from offset 1, look up the character, role or box they need and do without it when it is absent.
 * Battlefield mines leave through a hook, and a visit by another pet is remembered in a flag
 * shared through OwnPetVisited.
 */
#include "pets/handlers/mercenary_pet.h"

#include <array>

#include "account/zor_dialogs.h"
#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "pets/handlers/mercenary_list.h"
#include "pets/handlers/mercenary_mode.h"
#include "pets/handlers/pet_errands.h"
#include "pets/handlers/pet_items.h"
#include "pets/handlers/pet_money.h"
#include "pets/handlers/pet_trade_messages.h"
#include "pets/handlers/pet_values.h"
#include "platform/codepage.h"
#include "player/zor_role.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

Tzor_Man* ManOnScene(int32_t id) {
    auto* men = find<Tzor_ManManager>();
    return men ? men->FindMan(id) : nullptr;
}

std::string KnownPlayerName(int32_t id) {
    auto* players = find<Tzor_PlayerManager>();
    if (!players) return {};
    // A negative index means that the id is not in the player list, and GetPlayer is not asked
    // then; the caller gets an empty name.
    const int32_t index = players->IndexOfId(id);
    const Tzor_Player* p = index >= 0 ? players->GetPlayer(index) : nullptr;
    return p ? p->GetName() : std::string();
}

// The read is checked before the sign, so a cut body is not judged by its value; a negative id
// ends the message with a range error.
int32_t NonNegativeId(bytes::Cursor& in) {
    const int32_t id = in.I32();
    in.Require();
    if (id < 0) throw RangeError();
    return id;
}

// Rows: keeping company, cutting wood, carpentry, mining and smelting, forging blades, farming, weaving,
// fishing, working hides, cooking. Cells not written are empty.
constexpr size_t ReactionRows = 10, ReactionColumns = 11;
// The cells have no subject because the pet's name is put in front of them. Row 0 has eight texts,
// so its columns 8 to 10 are null pointers; row 3 fills all eleven. Row and column come from the
// server, so moving a cell changes which reaction is shown.
const char* const ReactionCells[ReactionRows][ReactionColumns] = {
    {"在旁边安静地看着，一脸惹人疼爱的样子", "自动自发的帮忙你", "很乖巧的替你□背歇一歇", "很高兴的蹦蹦跳跳，吵的你无法专心",
     "不小心绊倒撞著了你", "在一旁用力的打滚，不知道发什么脾气", "在一旁发出扰人的噪音，你听的心烦意乱",
     "不知道什么时候爬上你的背，好重-_-\"…."},
    {"在树上跳来跳去，竟然折下不少柴火", "很贴心的帮你把捆好的木头收好，你觉得工作的效率好多了",
     "自动自发的帮忙伐木，竟也有模有样", "一个不小心，把你捆好的柴火弄散了", "拼命摇著旁边的树，你的心思被打乱了",
     "不知道什么时候爬上你的背，好重-_-\"…."},
    {"自动自发的帮你整理材料，效率变高了", "帮你保养了一下锯子", "把地上的木屑扫干净，你觉得很贴心",
     "把地上剩余的材料打散了，你浪费不少时间整理"},
    {"敲了敲某个石块，没想到掉下了一块矿石O_o", "很认真的帮你寻找矿块，省了你不少力气", "在矿区上面跳来跳去，岩石好像产生了些裂痕",
     "拌了你一跤", "的尾巴卡在石块之间，你看了觉得哭笑不，放下手边的工作去拉他出来", "帮你整理矿铁，意外多了一颗？",
     "很认真的帮你传递工具", "乖巧的帮你拉风箱", "很好奇的盯著打铁炉看，不过却妨碍到了你", "在你耳边吵闹，有点没办法专心",
     "很淘气的往打铁炉里丢了一把泥沙，矿铁全毁了"},
    {"很认真的拿著水桶帮你冷却剑身", "不知道从哪里拿来一把铁锤也帮你敲敲打打", "一头栽进炉旁的泥堆里", "被你开锋时兵刃的反光吓到了…",
     "不小心打翻了水桶"},
    {"也学著你插秧、耕种", "正努力的施肥，好像很好玩的样子", "拿了顶斗笠给你带，你觉得好多了", "差点被你的锄头锄到，吓了一大跳",
     "在田里面玩耍，踩死了不少农作物…", "很鸡婆的帮你施肥，结果洒太多了…."},
    {"很乖巧的帮你操作织布机", "很迅速的帮你找到线头", "在织布机底下玩耍，把他拉出来花了你不少时间", "很顽皮的抓著线头把玩，却打结了…",
     "淘气的把你的线轴藏了起来，害你差点找不到", "帮你整理线团，使你能够专心工作", "被你的针刺到，吓了一跳",
     "跟你抢著布匹，害的你都不能专心"},
    {"帮你保养了一下钓竿", "在旁边打著水，竟打了一条鱼上来@_@", "很自动的帮你作鱼饵", "不小心跌进水里，花了你不少精神拉他上来",
     "发出嘈杂的噪音，把鱼都吓跑了"},
    {"七手八脚的想要帮忙你", "在一旁帮你整理皮毛，使你可以安心工作", "在一旁发出声响干扰你工作", "在火炉旁睡着了"},
    {"丢了一些奇怪的东西到灶里", "添了一些柴火到灶里", "偷尝了一下味道，顺便帮你调味", "不知道丢了什么东西到锅里去？",
     "不小心打翻了锅子"},
};

void Box(const std::string& text) {
    if (auto* box = find<Tzor_MessageForm>()) box->ShowMessage(text);
}

void BattleMines(const std::string& body) {
    // With no routine set in the hook the message is dropped.
    if (auto& mines = TheMercenaryPetHooks().battleMines; mines) mines(body);
}

}  // namespace

MercenaryPetHooks& TheMercenaryPetHooks() {
    static MercenaryPetHooks hooks;
    return hooks;
}

bool& OwnPetVisited() {
    static bool visited = false;
    return visited;
}

std::string PetWorkReactionText(uint8_t row, uint8_t column) {
    // The whole table is converted from UTF-8 to GBK once, on the first call, and kept. Null cells
    // are skipped and stay empty strings.
    static const auto cells = [] {
        std::array<std::array<std::string, ReactionColumns>, ReactionRows> out;
        for (size_t r = 0; r < ReactionRows; ++r)
            for (size_t c = 0; c < ReactionColumns; ++c)
                if (const char* text = ReactionCells[r][c]) out[r][c] = platform::Utf8ToGbk(text);
        return out;
    }();
    // This function can be called without the handler below, so it checks the range itself before
    // indexing.
    if (row >= ReactionRows || column >= ReactionColumns) return {};
    return cells[row][column];
}

void HandleCompanions(const std::string& body) {
    bytes::Cursor in(body, 1);
    // A cut entry at the end is not an entry.
    while (in.Remaining() >= 16) {
        const int32_t id = in.I32();
        const uint16_t kind = in.U16();
        const std::string name(in.FixedText(10));
        Tzor_Man* man = ManOnScene(id);
        // The entry has been read in full by now, so skipping an unknown character leaves the
        // cursor at the next entry.
        if (!man) continue;
        if (kind != 0) man->SetCompanion(kind, name);
        else man->RemoveCompanion();
    }
}

void HandlePetFostered(const std::string& body) {
    if (body.size() < 2) return;
    const uint8_t result = bytes::At(body, 1);
    if (result == 1) {
        if (auto* role = find<Tzor_Role>()) role->SetCurrentPet(0);
        Box("寄养Q宝成功!"_gbk);
    } else {
        Box(result == 2 ? "寄养Q宝失败!"_gbk : std::string());
    }
    // Reached for each result, so a refused fostering ends the scene effect as well.
    if (auto* scene = find<Tzor_SceneCtrl>()) scene->EndEffect();
}

void HandleOtherPet(const std::string& body) {
    bytes::Cursor in(body, 1);
    const int32_t id = in.I32();
    const uint16_t kind = in.U16();
    // Id and kind must be present; the name is what remains and may be empty, as when kind 0
    // removes the pet.
    in.Require();
    const std::string name(in.Rest());
    Tzor_Man* man = ManOnScene(id);
    if (!man) return;
    if (kind != 0) man->SetPet(kind, name);
    else man->RemovePet();
}

void HandlePetWorkReaction(const std::string& body) {
    bytes::Cursor in(body, 1);
    const uint8_t row = in.U8(), column = in.U8();
    in.Require();
    // A cell outside the table shows nothing.
    if (row >= ReactionRows || column >= ReactionColumns) return;
    const auto* role = find<Tzor_Role>();
    notices::Notice((role ? role->GetPetName() : std::string()) + PetWorkReactionText(row, column), 0);
}

void HandleQPetVisit(const std::string& body) {
    bytes::Cursor in(body, 1);
    const int32_t id = NonNegativeId(in);
    const uint8_t kind = in.U8();
    in.Require();
    // Set once the body has proved complete, and for any kind, also one that adds no text below.
    OwnPetVisited() = true;
    std::string text = KnownPlayerName(id);
    if (kind == 1) text += "的Q宝托送东西给你"_gbk;
    else if (kind == 2) text += "的Q宝已找到你的行踪"_gbk;
    notices::Notice(text, 0);
    notices::Notice(text, 0);
}

void HandleMercenaryPet(const std::string& body) {
    // The sub-code is read with body[0] next, which needs at least one byte.
    if (body.empty()) throw RangeError();
    const auto sub = static_cast<uint8_t>(body[0]);
    switch (sub) {
        // These are literal numbers, while the list file has named constants for 3, 7 and 8; a
        // change of those constants must be repeated here.
        case 1: case 2: case 3: case 4: case 5: case 7: case 8: return HandleMercenaryList(body);
        case MercenaryModeSubCode: return HandleMercenaryModeAnswer(body);
        case 9: return HandleCompanions(body);
        case 13: return HandlePetFostered(body);
        case 23: return HandleOtherPet(body);
        case 32: return HandlePetWorkReaction(body);
        case 44: return HandleQPetVisit(body);
        case PetMoneySubCode: return HandlePetMoneyResult(body);
        case 52: case 53: case 54: case 55: return BattleMines(body);
        default: break;
    }
    // The order matters if two of these tests accept the same sub-code: the first one takes the
    // message, and the switch above comes before them all.
    if (IsPetItemSubCode(sub)) return HandlePetItems(body);
    if (IsPetErrandSubCode(sub)) return HandlePetErrand(body);
    if (IsPetTradeSubCode(sub)) return HandlePetTradeMessage(body);
    if (IsPetValueSubCode(sub)) return HandlePetValues(body);
    // Sub-codes no routine names are dropped.
}
