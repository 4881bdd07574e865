/*
 * Turns a one-byte result code into a notice and the side effect that belongs to it. Mail codes
 * are split off first; any other code indexes a 256-slot table that gives its row and its
 * converted text, and the row's After value picks one branch of the switch. The helpers act on the
 * role, the jobs and the open windows; role and windows are looked up at the moment of use and
 * skipped when absent. Order inside a branch matters: handed-over items and the wedding fee are
 * taken before their notice, while jobs end and windows close after it.
 */
#include "handlers/result_notices.h"

#include <array>

#include "account/zor_talkform.h"
#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "crafts/windows/vosk_comchooseform2.h"
#include "trade/quen_escort.h"
#include "trade/vosk_store.h"
#include "featurewin/form3.h"
#include "base/call_hook.h"
#include "handlers/helpers.h"
#include "handlers/mail.h"
#include "player/zor_role.h"
#include "text/display.h"
#include "world/zor_scene.h"

namespace {

// What a code does besides its notice.
enum class After : uint8_t {
    None,
    DropEscort,             // 12, 20, 21
    CloseTalkDropEscort,    // 17, 18, 19, 22
    DropAnyJob,             // 11: close talk, then the escort agency or else the post-office job
    HandedOver,             // 14: items leave the bag before the notice
    CloseVisibleTalkDrop,   // 15
    OnlyWithEscort,         // 16
    NoRoom,                 // 39
    RecipeFailed,           // 41
    ExpiredTickets,         // 58
    EndEffect,              // 62
    StopCompose,            // 68, 105, 106
    WeddingFee,             // 79
    Robbery,                // 101
    ChatLine,               // 102
    ComposeSuccess,         // 104
    ShowText,               // 100
};

// The code must be unique, because the lookup table is filled by code and a later row would
// replace an earlier one. An empty text marks a code whose words come from the message body, or,
// for 101, one that shows no notice here.
struct Row {
    uint8_t code;
    const char* text;  // UTF-8; converted once
    After after;
};

// The rescue notice names the NPC the rescued player is sent to.
constexpr Row Rows[] = {
    {10, "已有驿站信件", After::None},
    {11, "您送错地方了", After::DropAnyJob},
    {12, "无法领取", After::DropEscort},
    {14, "托镖成功", After::HandedOver},
    {15, "托镖失败,对方镖物满", After::CloseVisibleTalkDrop},
    {16, "您没有任何物品", After::OnlyWithEscort},
    {17, "托镖失败,您的钱不够", After::CloseTalkDropEscort},
    {18, "托镖失败,没有这个玩家", After::CloseTalkDropEscort},
    {19, "托镖失败,Server储存槽已满", After::CloseTalkDropEscort},
    {20, "您的身上已经有打工物品", After::DropEscort},
    {21, "您送错镖局了", After::DropEscort},
    {22, "您的押金不够喔", After::CloseTalkDropEscort},
    {23, "没有举荐值", After::None},
    {24, "创立组织失败", After::None},
    {25, "非帮主", After::None},
    {26, "非帮众", After::None},
    {27, "组织位阶已满", After::None},
    {28, "钱不够", After::None},
    {29, "不在线上", After::None},
    {31, "订立组规成功", After::None},
    {32, "订立组规失败", After::None},
    {33, "本身的组织位阶不够高", After::None},
    {34, "组织人数满额", After::None},
    {35, "已经是其他组织的成员", After::None},
    {36, "组织领导人不能对自己下脱离", After::None},
    {37, "已经撤销罢免权", After::None},
    {38, "7日内不能加入任何组织", After::None},
    {39, "空间或负重不足", After::NoRoom},
    {40, "对方未开启参战开关", After::None},
    {41, "等级或原料不够,无法合成", After::RecipeFailed},
    {42, "可以学习的特殊武功已经满了", After::None},
    {43, "无法学习", After::None},
    {44, "此内功无特殊附属能力", After::None},
    {46, "对方无PK值", After::None},
    {47, "没有这个玩家", After::None},
    {48, "条件不合无法修练内力", After::None},
    {49, "参战人数已满", After::None},
    {50, "导师人数满", After::None},
    {51, "推举导师失败", After::None},
    {52, "设定成为导师", After::None},
    {53, "不再当导师", After::None},
    {54, "此人目前未担任导师", After::None},
    {55, "组织名称已经有人用过", After::None},
    {56, "字花张数已达最大值", After::None},
    {57, "此时刻不可买字花", After::None},
    {58, "字花已过期", After::ExpiredTickets},
    {59, "此期字花尚未开奖", After::None},
    {60, "本字花摊尚在筹备中", After::None},
    {61, "救援成功,被救的玩家已被送到药铺郎中那里", After::None},
    {62, "离商人太远", After::EndEffect},
    {63, "掷骰中,没有办法删人", After::None},
    {64, "没有这个组织", After::None},
    {65, "宣战的条件不足", After::None},
    {66, "求援的条件不足", After::None},
    {67, "一日游戏时间只能宣战一次", After::None},
    {68, "组织钱不够", After::StopCompose},
    {69, "被宣战的组织或在战争中才能求援", After::None},
    {70, "组织战中的宣战者不能求援", After::None},
    {71, "已经设定求援的对象", After::None},
    {72, "双方非同盟的组织", After::None},
    {73, "组织帮主不在线上", After::None},
    {74, "战争中的组织不能向其他组织要求同盟", After::None},
    {75, "只能预约一场婚礼", After::None},
    {76, "已婚者不能预约婚礼", After::None},
    {77, "没有预约任何婚礼或婚礼已经结束,所以就没有礼品", After::None},
    {78, "要有二枚结婚戒指才能预约时间", After::None},
    {79, "进入结婚礼堂缴交礼金200元", After::WeddingFee},
    {80, "喔喔...我们大辽怕产品被人独占垄断，所以规定每个人能卖的限额只有十件，请等一段时间后再来此做生意", After::None},
    {100, "", After::ShowText},
    {101, "", After::Robbery},
    {102, "", After::ChatLine},
    {103, "刊登失败", After::None},
    {104, "", After::ComposeSuccess},
    {105, "", After::StopCompose},
    {106, "", After::StopCompose},
};

// Both arrays are indexed directly by the code, and a uint8_t cannot leave 256 slots, so no bounds
// check is needed. Code 13 has no row: its pointer stays null and its text empty.
struct CodeTable {
    std::array<const Row*, 256> rows{};
    std::array<std::string, 256> texts;
    CodeTable() {
        for (const Row& r : Rows) {
            rows[r.code] = &r;
            texts[r.code] = platform::Utf8ToGbk(r.text);
        }
    }
};

// Built on the first call and kept until the program ends, so references to its texts and pointers
// to its rows can be held freely.
const CodeTable& Codes() {
    static const CodeTable table;
    return table;
}

constexpr uint16_t ExpiredTicketItem = 40322;
constexpr int32_t TicketPage = 3;
constexpr uint32_t WeddingFee = 200;

// Only hides the talk window; the object stays and can be found again.
void CloseTalk() {
    if (auto* talk = find<Tzor_TalkForm>()) talk->SetVisible(false);
}

bool EscortExists() { return find<TQuen_BodyGaurdHandle>() != nullptr; }

void DropEscort() { destroy<TQuen_BodyGaurdHandle>(); }

// A composeItem of 0 means that no automatic composing is set up, and the panel is then left
// alone.
void StopAutoCompose() {
    if (auto* panel = find<TForm3>(); panel && panel->composeItem != 0) panel->StopAutoCompose();
}

void RemoveHandedOver(const std::string& body) {
    const uint8_t count = bytes::At(body, 1);
    // Bytes 2 to 6 are taken as one five-byte span before the fields in it are read: item at 2,
    // value at 4, uses at 6.
    bytes::Slice(body, 2, 5);
    const uint16_t item = bytes::GetU16(body, 2), value = bytes::GetU16(body, 4);
    const uint8_t uses = bytes::At(body, 6);
    if (auto* role = find<Tzor_Role>()) role->RemoveItems(item, value, count, 0, uses);
}

// Searches page 3 alone and matches by item number, so a ticket's value or uses play no part.
void RemoveExpiredTickets() {
    auto* role = find<Tzor_Role>();
    if (!role) return;
    const BagPage& page = role->Page(TicketPage);
    for (int32_t slot = 0; slot < page.length; ++slot)
        if (page.slots[static_cast<size_t>(slot)].item == ExpiredTicketItem) role->RemoveItemAtSlot(TicketPage, slot);
}

void PayWeddingFee() {
    auto* role = find<Tzor_Role>();
    if (!role) return;
    const uint32_t money = role->Money();
    // The comparison comes before the subtraction because the amounts are unsigned: 1000 becomes
    // 800, 200 becomes 0, and 150 also becomes 0, where a plain 150 - 200 would wrap to
    // 4294967246.
    role->StoreAttr(60, money > WeddingFee ? money - WeddingFee : 0);
}

void CountComposeSuccess() {
    auto* panel = find<TForm3>();
    // A success that arrives when no item is being composed is not counted; its notice has been
    // shown by then.
    if (!panel || panel->composeItem == 0) return;
    ++panel->composeSuccesses;
    panel->successLabel = ToDisplayText("成功："_gbk) + ToDisplayText(std::to_string(panel->composeSuccesses));
}

}  // namespace


void HandleResultNotice(const std::string& body) {
    const uint8_t code = bytes::At(body, 0);
    // Tested before the table, so a row added for a mail code would never be reached. The mail
    // handler gets the whole body, code included.
    if (IsMailResultCode(code)) return HandleMailResult(body);
    const Row* row = Codes().rows[code];
    if (!row) return;
    const std::string& text = Codes().texts[code];
    // A body of the code alone gives an empty string here, since substr accepts a start equal to
    // the length.
    const std::string rest = body.substr(1);
    auto notice = [&] { notices::Notice(text, 0); };
    // Each After value has its own case and there is no default, so a new value needs a case here
    // or its codes do nothing.
    switch (row->after) {
        case After::None: return notice();
        case After::DropEscort:
            notice();
            return DropEscort();
        case After::CloseTalkDropEscort:
            notice();
            CloseTalk();
            return DropEscort();
        case After::DropAnyJob:
            notice();
            CloseTalk();
            // Only one of the two: a player runs either an escort job or a post-office job.
            if (EscortExists()) return DropEscort();
            return destroy<TQuen_PostOfficeHandle>();
        case After::HandedOver:
            RemoveHandedOver(body);
            return notice();
        case After::CloseVisibleTalkDrop:
            notice();
            // The visibility test covers the window alone; the escort is dropped whether or not
            // the window was showing.
            if (auto* talk = find<Tzor_TalkForm>(); talk && talk->visible) talk->SetVisible(false);
            return DropEscort();
        case After::OnlyWithEscort:
            // Without an escort even the notice is left out, so the code passes unseen.
            if (!EscortExists()) return;
            notice();
            CloseTalk();
            return DropEscort();
        case After::NoRoom:
            notice();
            if (auto* store = find<TVosk_Store>()) store->closable = 1;
            // Automatic work is told of the full bag only when its kind is 1; other kinds run on
            // untouched.
            if (auto* role = find<Tzor_Role>(); role && role->autoWorkKind == 1) role->ContinueOrStopAutoWork(true);
            return;
        case After::RecipeFailed:
            notice();
            // Cleared in addition to the panel's own stop, because the recipe window keeps a
            // separate automatic flag.
            if (auto* recipes = find<TVosk_ComChooseForm2>()) recipes->automatic = false;
            return StopAutoCompose();
        case After::ExpiredTickets:
            notice();
            return RemoveExpiredTickets();
        case After::EndEffect:
            notice();
            if (auto* scene = find<Tzor_SceneCtrl>()) scene->EndEffect();
            return;
        case After::StopCompose:
            // Three codes share this branch but not the source of their words: 68 shows its fixed
            // text, while 105 and 106 show what follows the code in the body.
            notices::Notice(code == 68 ? text : rest, 0);
            return StopAutoCompose();
        case After::WeddingFee:
            PayWeddingFee();
            return notice();
        case After::Robbery: return MarkEscortRobbery();
        case After::ChatLine: return notices::ChatLine(rest, 10, -1, 1);
        case After::ComposeSuccess:
            notices::Notice(rest, 0);
            return CountComposeSuccess();
        case After::ShowText: return notices::Notice(rest, 0);
    }
}
