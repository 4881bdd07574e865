// Manual checks and item-use answers. A check changes only the local copy of 精 and 神 (the server's
// answer brings the true values); an answer that uses an item changes the local learning points or
// killing aura at once so that the panels do not wait for the server.
#include "player/item_use_checks.h"

#include <algorithm>

#include "base/gbk.h"
#include "base/global.h"
#include "net/msgsender.h"
#include "player/item_use_frame.h"
#include "player/zor_role.h"
#include "ui/zor_cursor.h"

namespace {

// Decides whether a manual may be studied and carries out the player's answers to item questions.
// The manual checks that return bool run their tests in order; the first failure ends them, mostly
// with a notice, and only a full pass lowers the local essence and spirit and loads the study
// cursor. The answers do nothing on Cancel; on OK they send a use request through the role, open
// the prize picture, or both adjust a local value and send. Attribute codes name the role's values
// throughout.
constexpr int32_t IcEssence = 22, IcEssenceMax = 21, IcSpirit = 26, IcSpiritMax = 25, IcQiMax = 23;
constexpr int32_t IcPoints = 40, IcExperience = 43, IcAura = 55, IcSectSkill = 73, IcReading = 170;
constexpr const char* IcStudyCursor = "cursor\\cur50_02.ani";

// Columns are points, percent share, reading level and experience in units of 10,000. Level 1 thus
// asks for 2000 points, 80 percent, reading 40 and 5,000,000 experience.
constexpr ItemFormChecks::TrainingLevel IcTraining[3] = {
    {1000, 100, 20, 30}, {2000, 80, 40, 500}, {6000, 50, 70, 1000}};

struct IcManual {
    uint16_t item, sect;
};
constexpr IcManual IcSectManuals[] = {
    {33542, 27}, {33617, 14}, {33781, 13}, {64806, 21}, {58184, 10}, {58185, 11}, {58186, 12}, {58187, 15},
    {58188, 23}, {58189, 25}, {58190, 19}, {58191, 32}, {58192, 36}, {58193, 33}, {58194, 26}, {64807, 22}};

// Returns false so that a check can show its notice and fail in one statement.
bool IcRefuse(const std::string& text) {
    Tzor_Role::ShowRoleNotice(text);
    return false;
}

// Group levels sit at every second attribute code from 100: group 5 is read from 110, group 13
// from 126.
int64_t IcGroupLevel(const Tzor_Role& role, int32_t group) { return role.Attr(100 + 2 * group); }

// The four basic groups in the order the refusals name them; empty when all are at 100.
std::string IcBasicGroupsShort(const Tzor_Role& role) {
    if (IcGroupLevel(role, 5) < 100) return "基本内功等级不足"_gbk;
    if (IcGroupLevel(role, 7) < 100) return "基本轻功等级不足"_gbk;
    if (IcGroupLevel(role, 13) < 100) return "拆招卸力等级不足"_gbk;
    if (IcGroupLevel(role, 12) < 100) return "闪躲踪跃等级不足"_gbk;
    return {};
}

std::string IcSkillName(uint16_t skill) {
    return Tzor_Role::Host().SkillName(skill);
}

// Local copies move by the change and stay inside their field: the server's answer brings the truth.
void IcAddClamped(Tzor_Role& role, int32_t code, int64_t change, int64_t low, int64_t high) {
    // The sum is clamped before it is stored, so it cannot wrap: 3000 points less 10000 become 0,
    // and 60000 plus 10000 become 65535.
    role.StoreAttr(code, std::clamp<int64_t>(role.Attr(code) + change, low, high));
}

// Use kind 3 means bag page 3 with no mark on the slot, so callers must pass a page 3 slot.
void IcUse(Tzor_Role& role, int32_t slot) { role.SendUseItem(3, slot, 0); }

// On OK: the use request, then the local value moves by the change.
void IcUseAndAdd(Tzor_Role& role, bool ok, int32_t slot, int32_t code, int64_t change) {
    if (!ok) return;
    IcUse(role, slot);
    // Killing aura may go below zero and gets the signed 32-bit range; other values stay within 0
    // to 65535.
    if (code == IcAura) IcAddClamped(role, code, change, INT32_MIN, INT32_MAX);
    else IcAddClamped(role, code, change, 0, 0xFFFF);
}

void IcStudyPointer(int32_t cursorSlot) {
    if (auto* cursor = find<Tzor_Cursor>()) cursor->LoadModeCursor(1, cursorSlot, IcStudyCursor);
}

void IcPrizePicture(int32_t mode) {
    if (auto& show = ItemFormChecks::Hooks().showPrizePicture) show(mode);
}

}  // namespace

ItemCheckHooks& ItemFormChecks::Hooks() {
    static ItemCheckHooks hooks;
    return hooks;
}

// The table is unsorted and searched in full; 0 is kept for "no manual", so no row may use it as a
// sect.
uint16_t ItemFormChecks::SectOfManual(uint16_t item) {
    for (const IcManual& m : IcSectManuals)
        if (m.item == item) return m.sect;
    return 0;
}

void ItemFormChecks::CheckSectManual(Tzor_Role& role, uint16_t item) {
    const uint16_t sect = SectOfManual(item);
    // The test for 0 keeps an item that is no manual from matching a role whose sect reads 0.
    if (sect == 0 || sect != role.GetSect()) {
        Tzor_Role::ShowRoleNotice("此抄本非所属门派的物品"_gbk);
        return;
    }
    // Nothing changes locally on this path; the command alone goes out, and without a sender the
    // call ends silently.
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendActionCommand(1, {});
}

// The maxima are tested before the "must be full" tests, so full but small pools are still
// refused.
bool ItemFormChecks::CheckMasterManual(Tzor_Role& role, uint16_t skill) {
    if (!role.TestSkillLevel(skill, 1, 3)) return IcRefuse(IcSkillName(skill) + "等级不足"_gbk);
    if (role.Attr(IcExperience) < 10'000'000) return IcRefuse("实战不足"_gbk);
    if (role.Attr(IcPoints) < 65200) return IcRefuse("学点不足"_gbk);
    if (role.Attr(IcEssenceMax) < 888) return IcRefuse("精最大值不够喔"_gbk);
    if (role.Attr(IcQiMax) < 8888) return IcRefuse("气最大值不够喔"_gbk);
    if (role.Attr(IcSpiritMax) < 888) return IcRefuse("神最大值不够喔"_gbk);
    if (role.Attr(IcEssence) < role.Attr(IcEssenceMax)) return IcRefuse("精需要全满"_gbk);
    if (role.Attr(IcSpirit) < role.Attr(IcSpiritMax)) return IcRefuse("神需要全满"_gbk);
    if (std::string groups = IcBasicGroupsShort(role); !groups.empty()) return IcRefuse(groups);
    if (role.Attr(IcSectSkill) < 100) return IcRefuse("门派技能等级不足"_gbk);
    // Spent only after the last test, so a refusal leaves both values untouched.
    role.StoreAttr(IcEssence, 0);
    role.StoreAttr(IcSpirit, 0);
    IcStudyPointer(65);
    return true;
}

// Asks for lifelong membership and 5,000,000 experience, half of what CheckMasterManual wants, and
// sets no minimum for the maxima. Essence and spirit must still be full and drop to 0 locally.
bool ItemFormChecks::CheckNpcSectManual(Tzor_Role& role, uint16_t skill) {
    if (role.lifeDisciple == 0) return IcRefuse("你不是NPC门派终身制人员"_gbk);
    if (!role.TestSkillLevel(skill, 100, 2)) return IcRefuse(IcSkillName(skill) + "等级不足"_gbk);
    if (role.Attr(IcSectSkill) < 100) return IcRefuse("门派技能等级不足"_gbk);
    if (role.Attr(IcExperience) < 5'000'000) return IcRefuse("实战经验不足"_gbk);
    if (role.Attr(IcPoints) < 65200) return IcRefuse("学点不足"_gbk);
    if (std::string groups = IcBasicGroupsShort(role); !groups.empty()) return IcRefuse(groups);
    if (role.Attr(IcEssence) < role.Attr(IcEssenceMax)) return IcRefuse("精需要全满"_gbk);
    if (role.Attr(IcSpirit) < role.Attr(IcSpiritMax)) return IcRefuse("神需要全满"_gbk);
    role.StoreAttr(IcEssence, 0);
    role.StoreAttr(IcSpirit, 0);
    IcStudyPointer(67);
    return true;
}

bool ItemFormChecks::CheckTrainingManual(Tzor_Role& role, int32_t level) {
    if (level < 0 || level > 2) return false;
    const TrainingLevel& t = IcTraining[level];
    // Whole-number division rounds down: a maximum of 999 at 50 percent needs 499. The same amount
    // is shown in the refusal and later subtracted.
    const int64_t needEssence = role.Attr(IcEssenceMax) * t.sharePercent / 100;
    const int64_t needSpirit = role.Attr(IcSpiritMax) * t.sharePercent / 100;
    // Points are a condition only; the local count is not lowered here.
    if (role.Attr(IcPoints) < t.points) return IcRefuse("学习点数不足"_gbk);
    if (role.Attr(IcEssence) < needEssence)
        return IcRefuse("「精」必须"_gbk + std::to_string(needEssence) + "以上"_gbk);
    if (role.Attr(IcSpirit) < needSpirit) return IcRefuse("「神」必须"_gbk + std::to_string(needSpirit) + "以上"_gbk);
    if (role.Attr(IcReading) < t.reading)
        return IcRefuse("读书识字必须"_gbk + std::to_string(t.reading) + "级以上"_gbk);
    if (role.Attr(IcExperience) < static_cast<int64_t>(t.experienceTenThousands) * 10'000)
        return IcRefuse("实战经验必须"_gbk + std::to_string(t.experienceTenThousands) + "万以上"_gbk);
    // Entry 0 is left out of the test; a nonzero value in any later entry blocks training.
    const bool abnormal = std::any_of(role.statuses.begin() + 1, role.statuses.end(), [](int16_t v) { return v != 0; });
    if (abnormal) {
        const auto& text = Hooks().statusText;
        // With no status hook the notice is just the fixed ending.
        return IcRefuse((text ? text() : std::string()) + "不能修练"_gbk);
    }
    // Only the low six bits count, so a state of 0x40 reads as 0, and a missing hook also counts
    // as idle.
    const uint8_t action = Hooks().ownActionState ? static_cast<uint8_t>(Hooks().ownActionState() & 0x3F) : 0;
    if (Tzor_Role::Host().InBattle() || action != 0 || role.carriageId != 0) return IcRefuse("目前状态无法修练"_gbk);
    // Cannot go below zero, as both values were tested against these amounts above. Unlike the
    // other two manuals, only the share is taken.
    role.StoreAttr(IcEssence, role.Attr(IcEssence) - needEssence);
    role.StoreAttr(IcSpirit, role.Attr(IcSpirit) - needSpirit);
    IcStudyPointer(47);
    return true;
}

// The stored aura leaves the local value at once and may turn it negative: 200,000 becomes
// -300,000.
void ItemFormChecks::ConfirmStoreKillAura(Tzor_Role& role, bool ok, int32_t slot) {
    IcUseAndAdd(role, ok, slot, IcAura, -500'000);
}

void ItemFormChecks::ConfirmTakeKillAura(Tzor_Role& role, bool ok, int32_t slot) {
    IcUseAndAdd(role, ok, slot, IcAura, 500'000);
}

void ItemFormChecks::ConfirmConvertBooks(Tzor_Role& role, bool ok, int32_t) {
    if (!ok) return;
    // The slot the command panel keeps is the one the conversion question was asked for.
    IcUse(role, Tzor_ItemUse::State().rememberedSlot);
}

void ItemFormChecks::ConfirmClassicKey(Tzor_Role&, bool ok, int32_t id) {
    if (!ok) return;
    // Here id is a choice, not a bag slot: 0 gives mode 0, 1 gives mode 2, and any other id gives
    // -1. No use request is sent.
    IcPrizePicture(id == 0 ? 0 : id == 1 ? 2 : -1);
}

void ItemFormChecks::ConfirmUltimateKey(Tzor_Role&, bool ok, int32_t) {
    if (ok) IcPrizePicture(1);
}

void ItemFormChecks::ConfirmGoldenKey(Tzor_Role& role, bool ok, int32_t) {
    if (!ok) return;
    IcPrizePicture(3);
    // Keeps the key's item number on the role; set even when no picture hook is wired.
    role.chestKeyItem = 37333;
}

// One item works both ways: a count of 0 becomes 65200, and 65200 or more becomes 0. Anything
// between, such as 30000, still sends the request but stays unchanged locally.
void ItemFormChecks::ConfirmMemoriseAllPoints(Tzor_Role& role, bool ok, int32_t slot) {
    if (!ok) return;
    IcUse(role, slot);
    const int64_t points = role.Attr(IcPoints);
    if (points == 0) role.StoreAttr(IcPoints, 65200);
    else if (points >= 65200) role.StoreAttr(IcPoints, 0);
}

void ItemFormChecks::ConfirmStorePoints10000(Tzor_Role& role, bool ok, int32_t slot) {
    IcUseAndAdd(role, ok, slot, IcPoints, -10000);
}

void ItemFormChecks::ConfirmTakePoints10000(Tzor_Role& role, bool ok, int32_t slot) {
    IcUseAndAdd(role, ok, slot, IcPoints, 10000);
}

// The local count stops at 0, so with 20000 points it drops by 20000 only.
void ItemFormChecks::ConfirmStorePoints25000(Tzor_Role& role, bool ok, int32_t slot) {
    IcUseAndAdd(role, ok, slot, IcPoints, -25000);
}

void ItemFormChecks::ConfirmTakePoints25000(Tzor_Role& role, bool ok, int32_t slot) {
    IcUseAndAdd(role, ok, slot, IcPoints, 25000);
}

// Sends the request without touching a local value, for items whose effect is not predicted here.
void ItemFormChecks::ConfirmUseItem(Tzor_Role& role, bool ok, int32_t slot) {
    if (ok) IcUse(role, slot);
}
