/*
 * Applies the server's sect messages: a sub-code picks a handler that reads the payload at fixed
 * offsets, changes shared state and in most cases shows a notice. That state lies in the sect
 * manager, the players' directory records, the own role and the OrgState flags; the own sect id is
 * held on both the record and the role, and the record is asked first. Founding is a round trip:
 * support question, vote count, name prompt, name check, request, then the announcement that takes
 * the price.
 */
#include "handlers/sect_messages.h"

#include <algorithm>
#include <array>

#include "account/zor_dialogs.h"
#include "account/zor_textinput.h"
#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "base/texthelpers.h"
#include "handlers/helpers.h"
#include "base/scene_need.h"
#include "hud/zor_commandform.h"
#include "net/msgsender.h"
#include "base/pack_raw.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "society/sect_windows.h"
#include "society/windows/dask_myfactionform.h"
#include "ui/zor_edit.h"
#include "world/org_state.h"
#include "world/zor_directory.h"
#include "world/zor_man.h"


namespace {

// The item number of the warning letters that sub-code 37 takes out of the bag.
constexpr uint16_t WarningLetter = 58137;
// These three are the fixed block sizes cut from the payloads of sub-codes 6 (rules), 7 (status,
// during a merge check) and 20 (feature values).
constexpr size_t RulesBytes = 1570;
constexpr size_t StatusBytes = 104;
constexpr size_t FeatureBytes = 21;
// The text input form is shared, so the shorter limit holds just while a sect name is asked for
// and the default is put back with the answer.
constexpr int32_t NameInputLimit = 8, DefaultInputLimit = 16;

// Reads an id and refuses a negative one, which drops the message; zero passes. Handlers that call
// bytes::GetI32 directly take the number as it comes.
int32_t IdAt(std::string_view p, size_t offset) {
    const int32_t id = bytes::GetI32(p, offset);
    if (id < 0) throw RangeError("negative id");
    return id;
}

// A start at or past the end gives an empty string, so a missing trailing text is no error; substr
// alone would throw for a start beyond the size.
std::string Text(std::string_view p, size_t from) { return from < p.size() ? std::string(p.substr(from)) : std::string(); }

std::string Num(int64_t v) { return std::to_string(v); }

void Notice(const std::string& text) { notices::Notice(text, 0); }

// Gives 0 while no role exists, so a result of 0 means that there is no own character yet.
int32_t OwnId() {
    const auto* role = find<Tzor_Role>();
    return role ? role->id : 0;
}

// Goes from id to index to record. The result is null without a player manager and can be null for
// an id the directory does not hold, so callers test it before use.
Tzor_Player* PlayerOf(int32_t id) {
    auto* players = find<Tzor_PlayerManager>();
    return players ? players->GetPlayer(players->IndexOfId(id)) : nullptr;
}

// An unknown player gives an empty name; handlers whose notice makes no sense without the name
// test PlayerOf first.
std::string NameOf(int32_t id) {
    const Tzor_Player* p = PlayerOf(id);
    return p ? p->GetName() : std::string();
}

// The own sect: the sect id on the own character's directory record (the role's when it has none).
uint16_t OwnSect() {
    // A record that exists decides even when its sectId is 0; the role's sect is a fallback for a
    // missing record and not for an empty one.
    if (const Tzor_Player* p = PlayerOf(OwnId())) return p->sectId;
    const auto* role = find<Tzor_Role>();
    return role ? role->GetSect() : 0;
}

Tzor_FactionManager& Sects() { return NeedForMessage<Tzor_FactionManager>(); }

// Can be null for a sect the manager does not hold, so each caller tests the pointer before it
// reads a name or writes a master.
Tzor_Faction* SectOf(uint16_t id) { return Sects().GetFaction(Sects().IndexOfId(id)); }

// Sect 0 means no sect and is ruled out first, so a character without one is not looked up as a
// master.
bool OwnIsMaster() { return OwnSect() != 0 && Sects().IsMaster(OwnSect(), OwnId()); }

void SetOwnSect(uint16_t id) {
    if (auto* role = find<Tzor_Role>()) role->SetSect(id);
}

// Sect names and titles are 8 bytes on the records; the cut never splits a character.
std::string Cut8(std::string_view text) { return CutGbkWhole(text, 8); }

bool WindowOpen(std::string_view window) { return SectWindowOpen(window); }

// Null when the form is absent or has no editor yet; both callers then leave the length limit
// alone.
Tzor_Editor* InputEditor() {
    auto* input = find<Tzor_TextInputForm>();
    return input ? input->editor : nullptr;
}

// Opens the name prompt with ConfirmSectName as its answer. That function calls back here after a
// blank or forbidden name, so the two repeat until the name passes or the player cancels.
void AskSectName() {
    auto* input = find<Tzor_TextInputForm>();
    if (!input) return;
    if (Tzor_Editor* editor = InputEditor()) editor->SetMaxLength(NameInputLimit);
    input->AskText("请输入要创立门派的名字"_gbk, ConfirmSectName);
}

// Built on the first call and kept. The names are GBK bytes of at most four characters, thus at
// most 8 bytes, so each one still fits a name that Cut8 has shortened.
const std::array<std::string, 32>& ReservedNames() {
    static const std::array<std::string, 32> names = {
        "少林派"_gbk, "武当派"_gbk, "峨嵋派"_gbk, "逍遥派"_gbk, "昆仑派"_gbk, "华山派"_gbk, "衡山派"_gbk, "嵩山派"_gbk,
        "泰山派"_gbk, "恒山派"_gbk, "崆峒派"_gbk, "桃花岛"_gbk, "明教"_gbk,   "全真教"_gbk, "青城派"_gbk, "古墓派"_gbk,
        "丐帮"_gbk,   "大理段氏"_gbk, "白驼山"_gbk, "姑苏慕容"_gbk, "日月神教"_gbk, "红花会"_gbk, "血刀门"_gbk, "星宿派"_gbk,
        "大轮寺"_gbk, "雪山派"_gbk, "灵鹫宫"_gbk, "神龙教"_gbk, "天地会"_gbk, "朝廷"_gbk,   "五毒教"_gbk, "江湖武学"_gbk};
    return names;
}

// Returns a view into the caller's text, which must outlive it. Removing single space bytes cannot
// split a GBK character, since 0x20 does not occur as the second byte of one.
std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// ---- founding, leadership and membership ----

void SupportQuestion(std::string_view p) {
    const int32_t founder = bytes::GetI32(p, 0);
    // A founder missing from the directory has no name to show, so no question is asked and no
    // answer goes back.
    if (!PlayerOf(founder)) return;
    auto* dialog = find<TDask_OKCancelForm>();
    if (!dialog) return;
    dialog->AskWithId(founder, NameOf(founder) + "要求你要不要支持创派"_gbk, AnswerFoundingSupport, 60);
    dialog->showCountdown = true;
}

void SectFounded(std::string_view p) {
    // Layout: founder at 0, sect at 4, kind at 6, name from 7 to the end. The fixed fields are
    // read before anything is changed, so a body that is too short leaves the sect list and the
    // money untouched.
    const int32_t founder = IdAt(p, 0);
    const uint16_t sect = bytes::GetU16(p, 4);
    const uint8_t kind = bytes::At(p, 6);
    const std::string name = Text(p, 7);
    Sects().SetFaction(founder, sect, name);
    if (Tzor_Player* record = PlayerOf(founder)) {
        record->sectId = static_cast<uint16_t>(sect);
        record->SetSectName(Cut8(name));
    }
    // What follows concerns the founder's own client; the others get the announcement, provided
    // the founder is in their directory, and stop here.
    if (founder != OwnId()) {
        if (PlayerOf(founder)) Notice("恭贺"_gbk + NameOf(founder) + "创立了「"_gbk + name + "」门派"_gbk);
        return;
    }
    if (auto* role = find<Tzor_Role>()) {
        const uint32_t money = role->Money();
        // The money is unsigned, so a plain subtraction below the price would wrap to a huge sum.
        // 6,200,000 leaves 1,200,000, while 4,000,000 leaves 0.
        role->SetAttribute(60, money < SectFoundingPrice ? 0 : money - SectFoundingPrice);
        // The own character's record of its sect is the role's sect code (65): the founder's takes the id.
        role->SetSect(sect);
    }
    // The founder goes straight on to the feature window, with the kind from the message and no
    // values; sub-code 20 opens the same window with kind 0 and the server's values.
    ShowSectFeatures(kind, {});
}

void SectDeposed(std::string_view p) {
    const uint16_t sect = bytes::GetU16(p, 0);
    const uint8_t reason = bytes::At(p, 2);
    // The master has to be looked up and taken out of the sect before ClearMaster below, which
    // would otherwise leave no id to find.
    if (reason == 6)
        if (const int32_t master = Sects().GetMaster(sect); master > 0)
            if (auto* players = find<Tzor_PlayerManager>()) players->LeaveSect(master, 0);
    if (reason == 1 || reason == 6) Sects().ClearMaster(sect);
    // Reasons 1 and 6 remove the master and keep the sect; any other value dissolves it, so 3 ends
    // the sect and 1 does not.
    const bool dissolved = reason != 1 && reason != 6;
    if (sect == OwnSect()) {
        static const std::string Reasons[] = {"掌门人被罢免成功"_gbk, "门派被解散，因为门派缴不出钱"_gbk,
                                              "门派被解散，因为门下无弟子"_gbk,
                                              "门派被解散，因为门派持续现实1个月未满10人"_gbk, "门派解散(server)"_gbk};
        // Reasons count from 1 and the array from 0: reason 5 reads the last line. Reason 6 has no
        // line here and passes without a notice.
        if (reason >= 1 && reason <= 5) Notice(Reasons[reason - 1]);
        if (dissolved) {
            // Both copies of the own sect id are cleared, since OwnSect reads the record and falls
            // back to the role.
            if (Tzor_Player* own = PlayerOf(OwnId())) own->sectId = 0;
            SetOwnSect(0);
        }
    }
    // Comes last and applies to other sects as well, whose dissolution is not announced to this
    // player.
    if (dissolved) Sects().RemoveFaction(sect);
}

void SectChanged(std::string_view p) {
    const int32_t player = bytes::GetI32(p, 0);
    const uint16_t sect = bytes::GetU16(p, 4);
    // A sect that is not in the list yet still changes the player's id; the name is then empty on
    // the record and in the notice.
    const Tzor_Faction* known = SectOf(sect);
    const std::string sectName = known ? known->name : std::string();
    if (Tzor_Player* record = PlayerOf(player)) {
        record->SetSectName(sect ? Cut8(sectName) : std::string());
        record->sectId = static_cast<uint16_t>(sect);
    }
    if (player != OwnId()) return;
    SetOwnSect(sect);
    // Joining marks the own character as a trainee and leaving (sect 0) takes the mark away.
    // Sub-code 35, the formal admission, clears it while the sect stays.
    TheOrgState().traineeFlag = sect ? 1 : 0;
    if (sect) Notice(NameOf(player) + "已经成为"_gbk + sectName + "门派"_gbk);
}

void OwnSectTold(std::string_view p) {
    const uint16_t sect = bytes::GetU16(p, 0);
    Tzor_Player* own = PlayerOf(OwnId());
    if (const Tzor_Faction* known = SectOf(sect)) {
        if (own) own->SetSectName(Cut8(known->name));
        SetOwnSect(sect);
    }
    // Stored whether or not the sect is in the list; OwnSect reads this field first, so later
    // checks work with the new id.
    if (own) own->sectId = static_cast<uint16_t>(sect);
}

void MembersExpelled(std::string_view p) {
    // Entries vary in length: id (4), name length (1), then the name. A 6-byte name moves the
    // offset on by 11. Each entry is applied as it is read, so a broken one ends the message with
    // the earlier ones already done.
    for (size_t at = 0; at < p.size();) {
        const int32_t member = bytes::GetI32(p, at);
        const size_t n = bytes::At(p, at + 4);
        const std::string name(bytes::Slice(p, at + 5, n));
        at += 5 + n;
        if (Tzor_Player* record = PlayerOf(member)) {
            record->sectId = 0;
            record->sectName.clear();
        }
        // The name comes from the message itself, so members who are missing from the directory
        // are announced too.
        Notice(name + "已经被门派开除"_gbk);
    }
}

void SectFlags(std::string_view p) {
    // The flags are optional from the end: a body of 2 bytes sets the first two and leaves the
    // other two as they were.
    OrgState& flags = TheOrgState();
    if (p.size() > 0) flags.traineeFlag = bytes::At(p, 0);
    if (p.size() > 1) flags.foundedBeforeFlag = bytes::At(p, 1);
    if (p.size() > 2) flags.thirdFlag = bytes::At(p, 2);
    if (p.size() > 3) flags.apprenticeSupport = bytes::At(p, 3);
}

// ---- discipline, rights, titles, funds and windows ----

void Punished(std::string_view p) {
    const uint8_t kind = bytes::At(p, 0);
    static const std::string Kinds[] = {"掌门人处罚你「關監獄」，处罚"_gbk, "掌门人处罚你「无法学习武功」，处罚"_gbk,
                                        "掌门人处罚你「无法使用门频」，处罚"_gbk};
    std::string line = "门派公告: "_gbk;
    // The minutes byte is read just for a known kind; with another kind the line holds the heading
    // alone.
    if (kind >= 1 && kind <= 3)
        line += Kinds[kind - 1] + Num(bytes::At(p, 1)) + "分"_gbk;
    notices::ChatLine(line, 11, -1, 1);
}

void RuleBroken(std::string_view p) {
    const uint8_t cause = bytes::At(p, 0);
    const uint8_t minutes = bytes::At(p, 1);
    static const std::string Causes[] = {"PK 值"_gbk, "同门相残"_gbk, "不准吃荤"_gbk, "杀气"_gbk, "善恶值"_gbk};
    // Causes count from 1, and the check guards the index below. An unknown cause drops the
    // message with no notice at all.
    if (cause < 1 || cause > 5) throw RangeError("punishment cause outside 1..5");
    Notice("你被门派以违反规定处罚"_gbk + Causes[cause - 1] + "，尚余"_gbk + Num(minutes) +
           "分钟"_gbk);
}

void RightGranted(std::string_view p) {
    const int32_t player = IdAt(p, 0);
    const uint8_t command = bytes::At(p, 4);
    const uint8_t granted = bytes::At(p, 5);
    static const std::string Commands[] = {"位阶封号"_gbk, "门派发信"_gbk, "门派特赦"_gbk, "物品管理"_gbk};
    if (command < 1 || command > 4) throw RangeError("sect command outside 1..4");
    // A granted byte of 1 means given; every other value is reported as withdrawn.
    Notice(NameOf(player) + (granted == 1 ? "被授权使用指令「"_gbk : "被取消使用指令「"_gbk) +
           Commands[command - 1] + "_");
}

// Sub-codes 11 and 42 share this: both store the title on the record, and just 11 passes tell.
void TitleSet(std::string_view p, bool tell) {
    const int32_t player = bytes::GetI32(p, 0);
    const std::string title = Cut8(Text(p, 4));
    Tzor_Player* record = PlayerOf(player);
    if (record) record->SetTitle(title);
    // The confirmation is for the master who made the change. The test against 0 keeps two players
    // without a sect from counting as members of the same one.
    if (tell && record && record->sectId != 0 && record->sectId == OwnSect() && OwnIsMaster())
        Notice(NameOf(player) + "的门派封号已成功改变成"_gbk + title);
}

// The body is 11 bytes: item, value, uses, count, then the sect's money. All of it is read before
// the bag is touched, so a short body takes no items. IdAt serves the money here, which refuses a
// negative sum.
void ItemStored(std::string_view p) {
    const uint16_t item = bytes::GetU16(p, 0), value = bytes::GetU16(p, 2);
    const uint8_t uses = bytes::At(p, 4);
    const uint16_t count = bytes::GetU16(p, 5);
    const int32_t money = IdAt(p, 7);
    if (auto* role = find<Tzor_Role>()) role->RemoveItems(item, value, count, 0, uses);
    const auto* table = find<Tzor_ItemTable>();
    notices::ChatLine("你的"_gbk + (table ? table->NameOf(item) : std::string()) + "成功存入"_gbk + "_" +
                          "门派尚余金钱："_gbk + Num(money),
                      10, -1, 1);
}

// Opens with the same seven bytes as ItemStored but carries no money. Without a role there is no
// bag to fill, and the message ends quietly.
void ItemTaken(std::string_view p) {
    const uint16_t item = bytes::GetU16(p, 0), value = bytes::GetU16(p, 2);
    const uint8_t uses = bytes::At(p, 4);
    const uint16_t count = bytes::GetU16(p, 5);
    auto* role = find<Tzor_Role>();
    if (!role) return;
    // One slot each; a full bag takes no more.
    for (uint16_t i = 0; i < count; ++i)
        if (role->AddItem(item, value, 0, uses) < 0) break;
}

// One status answer serves two requests: it feeds the merge check while the faction window has one
// pending, and otherwise it fills the member window.
void SectStatus(std::string_view p) {
    if (auto* form = find<TDask_MyFactionForm>(); form && form->mergeCheck != 0) {
        // The review reads the window's own block, replaced by this one when it is not empty; the check's
        // flag is spent, so a later status answer opens the member window.
        if (!p.empty()) form->statusBuffer.assign(bytes::Slice(p, 0, StatusBytes));
        // A block that was never filled becomes all zeros, so the fixed offsets below can be read;
        // its state is then 0 and the check ends as no merge.
        form->statusBuffer.resize(TDask_MyFactionForm::StatusBytes, '\0');
        form->mergeCheck = 0;
        const std::string& block = form->statusBuffer;
        // Half of the voters is enough: with 10 voters 5 agreeing pass (10 >= 10), with 9 voters 4
        // do not (8 < 9).
        const uint16_t voters = bytes::GetU16(block, 65), agreeing = bytes::GetU16(block, 96);
        const uint16_t state = bytes::GetU16(block, 100);
        // This outcome leaves the faction window open; the two below close it.
        if (state == 0) return Notice("无并派状态"_gbk);
        // No voters is no majority: the review is not asked for.
        if (voters > 0 && 2 * uint32_t{agreeing} >= voters) {
            if (auto* sender = find<Tzor_MsgSender>()) sender->SendServiceRequest61();  // the sect merge review
            Notice("并派审核中..."_gbk);
        } else {
            Notice("同意票未达半数 无法并派"_gbk);
        }
        form->Close();
        return;
    }
    const auto* panel = find<Tzor_CommandForm>();
    // Mode 1 needs both the own character as master and the command panel's mark at 1. A missing
    // panel gives mode 2 even for the master.
    const int32_t mode = OwnIsMaster() && panel && panel->sectWindowMark == 1 ? 1 : 2;
    ShowSectMembers(mode, p);
}

}  // namespace

// Compares the whole name once outer spaces are gone: a reserved name with a space behind it is
// refused, while one with a further character is not reserved.
bool IsReservedSectName(std::string_view name) {
    const std::string_view trimmed = TrimBlanks(name);
    for (const std::string& reserved : ReservedNames())
        if (trimmed == reserved) return true;
    return false;
}

// Sends 5 bytes: the founder's id as a raw int32, then 1 or 0. The last byte is built by count,
// because a "\0" literal would make an empty string and lose the refusal.
void AnswerFoundingSupport(bool accepted, int32_t founderId) {
    if (auto* sender = find<Tzor_MsgSender>())
        sender->SendSectCommand(32, PackRawInt32(founderId) + std::string(1, accepted ? '\1' : '\0'));
}

// A cancelled prompt sends nothing. A blank or forbidden name asks again, whereas a reserved or
// unacceptable one gives a notice and ends the attempt.
void ConfirmSectName(bool accepted, const std::string& text) {
    // Put back before any return, so that the next user of the shared input form does not inherit
    // the short limit.
    if (Tzor_Editor* editor = InputEditor()) editor->SetMaxLength(DefaultInputLimit);
    if (!accepted) return;
    if (text.empty()) {
        Notice("门派名称不能空白"_gbk);
        return AskSectName();
    }
    if (HasForbiddenWord(text)) {
        Notice("请输入正确名称"_gbk);
        return AskSectName();
    }
    // The name is cut before the reserved and acceptable checks, so they judge exactly the bytes
    // that are sent; a long text whose first 8 bytes form a reserved name is refused.
    const std::string name = Cut8(text);
    if (IsReservedSectName(name) || !IsAcceptableName(name)) return Notice("请输入适用名称"_gbk);
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendSectCommand(1, name);
}

// A listed sub-code returns true even when its handler found nothing to do; false is kept for
// those not listed. A RangeError from a short or bad payload passes through to the caller.
bool HandleSectMessage(uint8_t sub, std::string_view p) {
    switch (sub) {
        // ---- founding ----
        case 38: SupportQuestion(p); break;
        case 40: {
            const int32_t voter = bytes::GetI32(p, 0);
            const uint16_t votes = bytes::GetU16(p, 4);
            if (PlayerOf(voter)) Notice(NameOf(voter) + "目前累积票数："_gbk + Num(votes));
            break;
        }
        case 41: {
            const int32_t voter = IdAt(p, 0);
            const uint8_t agreed = bytes::At(p, 4);
            const uint16_t votes = bytes::GetU16(p, 5);
            // The byte the server sends with the vote: 0 is a vote against.
            if (PlayerOf(voter))
                Notice(NameOf(voter) + (agreed == 0 ? "不"_gbk : std::string()) + "同意你创派，目前累积票数："_gbk +
                       Num(votes));
            break;
        }
        case 39: {
            const uint16_t votes = bytes::GetU16(p, 0);
            // Ten votes open the name prompt; nine end in the notice that the support was too low.
            if (votes >= 10) {
                Notice("同意你的票数有"_gbk + Num(votes) + "票，恭喜你可以创派了"_gbk);
                AskSectName();
            } else {
                Notice("同意你的票数不足，无法创派"_gbk);
            }
            break;
        }
        case 1: SectFounded(p); break;
        // ---- leadership ----
        case 4: {
            const int32_t from = bytes::GetI32(p, 0), to = bytes::GetI32(p, 4);
            const uint16_t sect = bytes::GetU16(p, 8);
            // The new master is stored for any known sect, but the notice goes to members of that
            // sect.
            if (Tzor_Faction* f = SectOf(sect)) f->masterId = to;
            if (sect == OwnSect()) Notice(NameOf(from) + "将掌门位置让给"_gbk + NameOf(to));
            break;
        }
        case 34: {
            const int32_t master = bytes::GetI32(p, 0);
            const uint16_t sect = bytes::GetU16(p, 4);
            Tzor_Faction* f = SectOf(sect);
            if (f) f->masterId = master;
            if (PlayerOf(master))
                Notice("恭贺"_gbk + NameOf(master) + "接掌"_gbk + (f ? f->name : std::string()) + "门派"_gbk);
            break;
        }
        case 31: {
            const int32_t candidate = IdAt(p, 0);
            const uint8_t votes = bytes::At(p, 4), result = bytes::At(p, 5);
            // A result other than 1 means failure and needs no candidate; success is told when the
            // candidate is in the directory.
            if (result != 1) Notice("推举失败"_gbk);
            else if (PlayerOf(candidate)) Notice("推举"_gbk + NameOf(candidate) + "当掌门，其得票数："_gbk + Num(votes));
            break;
        }
        case 32: {
            const int32_t nominator = IdAt(p, 0);
            const uint8_t votes = bytes::At(p, 4);
            if (PlayerOf(nominator)) Notice(NameOf(nominator) + "推举你当掌门，目前得票数："_gbk + Num(votes));
            break;
        }
        case 33: Notice("目前推举票数："_gbk + Num(bytes::At(p, 0))); break;
        case 19: {
            const uint16_t votes = bytes::GetU16(p, 0);
            const uint8_t result = bytes::At(p, 2);
            if (result == 1) Notice("投票成功，目前掌门的罢免票数："_gbk + Num(votes));
            else if (result == 2) Notice("已经投过"_gbk);
            break;
        }
        case 21: SectDeposed(p); break;
        // ---- membership ----
        case 10: SectChanged(p); break;
        case 22: OwnSectTold(p); break;
        case 35: {
            const int32_t player = bytes::GetI32(p, 0);
            const Tzor_Faction* f = SectOf(bytes::GetU16(p, 4));
            if (f && PlayerOf(player)) Notice(NameOf(player) + "正式加入"_gbk + f->name + "门派"_gbk);
            // Formal admission ends the own trainee state, even when the sect is unknown and no
            // notice was shown.
            if (player == OwnId()) TheOrgState().traineeFlag = 0;
            break;
        }
        case 44: {
            // The id itself is not used; the call makes a missing or negative one drop the
            // message.
            IdAt(p, 0);
            Notice(bytes::At(p, 4) == 1 ? "投同意开除票成功"_gbk : "投同意开除票失败"_gbk);
            break;
        }
        case 29: {
            IdAt(p, 0);
            Notice(Text(p, 4) + "已经被门派师辈们公投开除"_gbk);
            break;
        }
        case 45: MembersExpelled(p); break;
        case 46:
            // Offices are numbered from 1 to 8 in the order of the ids. Ten bytes set offices 1
            // and 2 and the two bytes left over are ignored; ids after the eighth are ignored as
            // well.
            for (size_t at = 0, k = 1; at + 4 <= p.size() && k <= 8; at += 4, ++k)
                Sects().SetOfficer(static_cast<int32_t>(k), bytes::GetI32(p, at));
            break;
        case 36: SectFlags(p); break;
        case 51: TheOrgState().apprenticeSupport = bytes::At(p, 0); break;
        // ---- discipline and warnings ----
        case 2: Notice("系统已经处罚"_gbk + Num(bytes::GetU16(p, 0)) + "人"_gbk); break;
        case 3: Punished(p); break;
        case 13: {
            const int32_t player = bytes::GetI32(p, 0);
            if (PlayerOf(player)) Notice(NameOf(player) + "特赦你的门派处罚"_gbk);
            break;
        }
        case 23: RuleBroken(p); break;
        case 28: {
            const uint8_t count = bytes::At(p, 0);
            Notice(Text(p, 1) + "已经收到"_gbk + Num(count) + "封警告函"_gbk);
            break;
        }
        case 30: Notice("刚刚警告"_gbk + Text(p, 0) + "失败，因为一天内不能同时发二封警告函给同一人"_gbk); break;
        case 37: {
            const uint8_t n = bytes::At(p, 0);
            // The letters leave the bag by number, as many as the message says; the notice appears
            // even without a role.
            if (auto* role = find<Tzor_Role>()) role->RemoveItemsByNumber(WarningLetter, 0, n);
            Notice("掌门已经取消对你的警告"_gbk);
            break;
        }
        // ---- rights and titles ----
        case 5: RightGranted(p); break;
        case 11: TitleSet(p, true); break;
        case 12: {
            const int32_t by = bytes::GetI32(p, 0);
            if (PlayerOf(by)) Notice(NameOf(by) + "改掉你的门派封号为"_gbk + Text(p, 4));
            break;
        }
        case 42: TitleSet(p, false); break;
        case 50:
            if (auto* players = find<Tzor_PlayerManager>()) players->ReadTitles(p);
            break;
        // ---- money and the item store ----
        case 14: {
            const int32_t money = bytes::GetI32(p, 0);
            const uint16_t letters = bytes::GetU16(p, 4);
            Notice("门派尚余金钱："_gbk + Num(money) + "，成功寄发"_gbk + Num(letters) + "封"_gbk);
            break;
        }
        case 15: ItemStored(p); break;
        case 16: ItemTaken(p); break;
        case 25: Notice("门派尚余金钱："_gbk + Num(bytes::GetI32(p, 0))); break;
        case 26:
            // An empty body is accepted silently. Result 2 also needs the missing sum at offset 1,
            // so it takes 5 bytes.
            if (p.empty()) break;
            if (p[0] == 1) Notice("扣缴门派费成功"_gbk);
            else if (p[0] == 2)
                Notice("目前门派经费不足扣缴，请尽快汇款"_gbk + Num(bytes::GetI32(p, 1)) + "钱补足"_gbk);
            break;
        case 47: {
            const int32_t donor = bytes::GetI32(p, 0), amount = bytes::GetI32(p, 4);
            if (PlayerOf(donor)) Notice(NameOf(donor) + "捐给门派"_gbk + Num(amount) + "钱两"_gbk);
            break;
        }
        // ---- sect windows ----
        case 6: {
            const std::string_view rules = bytes::Slice(p, 0, RulesBytes);
            ShowSectRules(OwnIsMaster() ? 1 : 2, rules);
            break;
        }
        case 7: SectStatus(p); break;
        case 18: Notice(bytes::At(p, 0) == 1 ? "设定门派特色值成功"_gbk : "设定门派特色值失败"_gbk); break;
        case 20: {
            const std::string_view values = bytes::Slice(p, 0, FeatureBytes);
            // A window that is already open keeps what it shows; the new values are used just to
            // open one.
            if (!WindowOpen("TDask_MyFactionFeature"))
                ShowSectFeatures(0, values);
            break;
        }
        case 27:
            if (!WindowOpen("TDask_MyFactionRecord"))
                ShowSectRecords(p);
            break;
        default: return false;
    }
    return true;
}
