#include "handlers/type189.h"

#include <string_view>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/filelog.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "base/settings.h"
#include "events/windows/prize_machines.h"
#include "handlers/bag_answers.h"
#include "handlers/effect_timers.h"
#include "crafts/handlers/furnace_messages.h"
#include "handlers/mail_messages.h"
#include "handlers/pass_code_messages.h"
#include "handlers/question_elixir.h"
#include "crafts/handlers/repair_messages.h"
#include "crafts/handlers/resource_zone_messages.h"
#include "crafts/handlers/stall_messages.h"
#include "handlers/rule_messages.h"
#include "base/scene_need.h"
#include "net/zor_comm.h"
#include "player/zor_role.h"
#include "world/objects/world_objects.h"

namespace {

// The world-object layer takes the object list, made first when missing.
TDask_ItemNpcManager& WorldObjectTable() {
    if (auto* table = find<TDask_ItemNpcManager>()) return *table;
    return make<TDask_ItemNpcManager>();
}

// Up to 16 entries of 8 bytes overwrite the slots from the first; slots after the last entry keep theirs.
void AdvancedSkillSlots(std::string_view rest) {
    Tzor_Role& role = NeedForMessage<Tzor_Role>();
    bytes::Cursor in(rest);
    for (size_t slot = 0; !in.AtEnd(); ++slot) {
        if (slot >= role.lifeSkills.size()) throw RangeError("189/4: more than 16 advanced skills");
        LifeSkillEntry e;
        e.group = in.U8();
        e.skill = in.U8();
        e.level = in.U16();
        e.experience = in.I32();
        in.Require();
        role.SetLifeSkillEntry(slot, e);
    }
}

// Eleven entries of grade and value; a body that ends early keeps the entries read and ends the message.
void SecondLifeSkillTable(std::string_view rest) {
    Tzor_Role& role = NeedForMessage<Tzor_Role>();
    role.ClearLifeSkillTier3();
    bytes::Cursor in(rest);
    for (size_t i = 0; i < role.lifeSkillTier3.size(); ++i) {
        const uint8_t grade = in.U8();
        const int32_t value = in.I32();
        in.Require();  // a cut entry stores nothing of itself
        role.SetLifeSkillTier3(i, grade, value);
    }
}

// The server recognises its own client by this answer; its first nine bytes come from the settings, never
// from the source, and are never logged.
void AnswerClientMark() {
    const std::string& mark = TheSharedKeys().clientMark;
    if (mark.size() != 9) {
        LogError("189/38: [Codes] ClientMark is not set; the server's check goes unanswered");
        return;
    }
    std::string reply = mark;
    reply.append(6, '\0');
    if (auto* link = find<Tzor_Commute>()) link->QueueMessage(std::move(reply));
}

void OfflinePracticeResult(std::string_view rest) {
    const uint8_t result = bytes::At(rest, 0);
    if (result == 1) notices::Notice("离线练功"_gbk + "设定成功"_gbk);
    else if (result == 2) notices::Notice("离线练功"_gbk + "设定失败"_gbk);
}

void BankLock(std::string_view rest) {
    const uint8_t lock = bytes::At(rest, 0);
    NeedForMessage<Tzor_Role>().SetBankLock(lock);
    if (lock == 0) notices::Notice("钱庄已开锁"_gbk, 3);
    else if (lock == 1) notices::Notice("钱庄已上锁"_gbk, 3);
}

// 63: the confession board's two lists, or the answer to deleting or cheering a confession.
void BoardTablesAndResults(const std::string& body) {
    const uint8_t selector = bytes::At(body, 1);
    switch (selector) {
        case 1: StoreBoardListA(body); break;
        case 2: StoreBoardListB(body); break;
        case 3: {
            const uint8_t result = bytes::At(body, 2);
            if (result == 1) notices::Notice("删除成功"_gbk);
            else if (result == 2) notices::Notice("删除失败"_gbk);
            break;
        }
        case 4:
            if (bytes::At(body, 2) == 1) notices::Notice("加油成功"_gbk);
            break;
        default: break;
    }
}

void SlotBonus(std::string_view rest) {
    const uint16_t count = bytes::GetU16(rest, 0);
    if (auto* laba = find<TDask_Laba>()) laba->SetBonusCount(count);
    notices::Notice("恭喜获得\"拉霸加码送\"一次机会"_gbk);
}

}  // namespace

void DispatchType189(const std::string& body) {
    const uint8_t sub = bytes::At(body, 0);
    const std::string rest = body.substr(1);
    switch (sub) {
    case 1: HandleResourceRadar(rest); break;
    case 2: WorldObjectTable().ApplyWorkAreaList(rest); break;
    case 3: HandleResourceZoneAuthorisation(rest); break;
    case 4: AdvancedSkillSlots(rest); break;
    case 5: HandleRadarState(rest); break;
    case 6: HandleAdvancedWorkState(rest); break;
    case 7: HandleLifeSkillRemoved(body); break;
    case 8: HandleAdvancedSkillTraining(rest); break;
    case 9: HandleResourceZoneWorkers(rest); break;
    case 10: HandleRestoreResult(rest); break;
    case 11: HandleRepairOffer(rest); break;
    case 12: HandleRepairItemPlaced(rest); break;
    case 13: HandleRepairToolPlaced(rest); break;
    case 14: HandleRepairToolRemoved(rest); break;
    case 15: HandleRepairCrystal(rest); break;
    case 16: HandleRepairPrice(rest); break;
    case 17: HandleRepairEnd(rest); break;
    case 19: HandleAdvancedWorkUpdate(rest); break;
    case 20: HandleEffectValues(body); break;
    case 21: case 22: case 23: case 24: case 25: case 26: case 27: case 28: case 29: case 30: case 31:
    case 32: case 33:
        HandleStreetStallMessage(body);
        break;
    case 34: HandleServantState(body); break;
    case 35: HandleFurnaceStarted(body); break;
    case 36: HandleFurnaceResult(body); break;
    case 37: SecondLifeSkillTable(rest); break;
    case 38: AnswerClientMark(); break;
    case 41: case 42: case 43: case 44: case 45: case 46: case 47: case 48: case 49: case 50: case 51:
    case 52: case 53: case 54: case 55: case 56: case 57: case 58: case 59: case 60:
        HandlePortableStallMessage(body);
        break;
    case 61: OfflinePracticeResult(rest); break;
    case 62: NeedForMessage<Tzor_Role>().SetSlotPrizeFlag(bytes::At(rest, 0)); break;
    case 63: BoardTablesAndResults(body); break;
    case 64: HandlePassCode(body); break;
    case 65: NeedForMessage<Tzor_Role>().SetRoleValueB(bytes::GetI32(rest, 0)); break;
    case 66: HandleQuestion(body); break;
    case 67: HandleTitledPositions(rest); break;
    case 68: HandleExchangeCodeResult(rest); break;
    case 69: HandleBeads(body); break;
    case 71: BankLock(rest); break;
    case 72: SlotBonus(rest); break;
    case 73: HandleConfession(rest); break;
    case 74: NeedForMessage<Tzor_Role>().SetAttributeExtended(53, bytes::GetU16(rest, 0)); break;
    default: break;  // 0, 18, 39, 40, 70 and above 74
    }
}
