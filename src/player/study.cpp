// Actions that start from an item or a skill and end in one request: studying a manual (and applying
// the server's study answer), the healing skills, and the pointer's advanced-work report.
#include <charconv>

#include "base/errors.h"
#include "base/gbk.h"
#include "player/zor_role.h"

namespace {

// The next decimal number of a study answer up to its "@"; RangeError when there is none.
int64_t SdNextNumber(std::string_view& text) {
    const size_t at = text.find('@');
    if (at == std::string_view::npos || at == 0) throw RangeError();
    int64_t v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + at, v);
    // The whole field must be a number: "12a@" converts 12 but stops before the "@", so it is
    // refused.
    if (ec != std::errc() || end != text.data() + at) throw ConvertError();
    // The caller's view moves past the "@", so repeated calls read one field after another.
    text.remove_prefix(at + 1);
    return v;
}

}  // namespace

void Tzor_Role::StudyItem(uint16_t item, uint16_t value, uint8_t uses) {
    // Sends the request and, for the manuals that ask for it, then shows the study pointer.
    auto study = [&](uint16_t v, uint8_t u, bool pointer) {
        RoleHost& h = Host();
        h.SendStudy(item, v, u);
        if (pointer) h.ShowStudyPointer();
    };
    const int64_t spirit = Attr(26);
    if (item == 35041) {
        if (spirit <= 14) return Tzor_Role::ShowRoleNotice("神不足"_gbk);
        // With attribute 26 at 15 or more, this manual can be studied while attribute 170 is below
        // 51.
        if (Attr(170) < 51) return study(value, uses, true);
        return Tzor_Role::ShowRoleNotice("此书已阅读完毕"_gbk);
    }
    if (item == 35048) {
        if (spirit <= 19) return Tzor_Role::ShowRoleNotice("神不足"_gbk);
        if (Attr(55) > 0) return study(value, uses, true);
        return Tzor_Role::ShowRoleNotice("杀气已除"_gbk);
    }
    if (item == 35052) {
        if (Attr(22) <= 19) return Tzor_Role::ShowRoleNotice("精不足"_gbk);
        if (spirit <= 19) return Tzor_Role::ShowRoleNotice("神不足"_gbk);
        if (Attr(40) == 0) return Tzor_Role::ShowRoleNotice("学习点数不足"_gbk);
        // Mode 1 holds when art 1007 is not learnt or is below level 30, so from 30 on the manual
        // is refused.
        if (TestSkillLevel(1007, 30, 1)) return study(value, uses, false);
        return Tzor_Role::ShowRoleNotice("武功等级过高，无法再练"_gbk);
    }
    if (Attr(180) >= 50) return Tzor_Role::ShowRoleNotice("可以学习的特殊武功已经满了"_gbk);
    // Half of attribute 32 makes up for missing spirit: 5 with 31 gives 5 + 15 = 20 and passes.
    // Spirit itself must still be at least 2. The request carries 0 for value and uses.
    if (spirit + Attr(32) / 2 >= 20 && spirit > 1) return study(0, 0, false);
    Tzor_Role::ShowRoleNotice("神不足"_gbk);
}

void Tzor_Role::ApplyStudyResult(std::string_view text, bool silent) {
    // The initialisers run left to right, which fixes the field order. "8003@12@340@5@60@" sets
    // attribute 104 to 12 and 105 to 340, with 5 points in attribute 40 and 60 essence in 22.
    const int64_t code = SdNextNumber(text), level = SdNextNumber(text), experience = SdNextNumber(text),
                  points = SdNextNumber(text), essence = SdNextNumber(text);
    // Tested before the first StoreAttr, because the values are narrowed to 16 and 32 bits further
    // down.
    if (level < 0 || level > 0xFFFF || essence < 0 || essence > 0xFFFF || points < 0 || points > 0xFFFF ||
        experience < INT32_MIN || experience > INT32_MAX)
        throw RangeError();
    StoreAttr(40, points);
    StoreAttr(22, essence);
    if (code >= 8001 && code <= 8015) {
        const int32_t g = static_cast<int32_t>(code - 8001);
        StoreAttr(100 + 2 * g, level);
        StoreAttr(101 + 2 * g, experience);
    } else if (code == 55555) {
        StoreAttr(170, level);
        StoreAttr(171, experience);
    } else {
        if (code < 0 || code > 0xFFFF) throw RangeError();
        const auto skill = static_cast<uint16_t>(code);
        bool found = false;
        for (SkillSlot& s : skills)
            if (s.skill == skill && skill != 0) {
                s.level = static_cast<uint16_t>(level);
                s.experience = static_cast<int32_t>(experience);
                found = true;
                break;
            }
        // An art not yet known takes the first free slot; with none free it is not stored.
        if (!found)
            for (SkillSlot& s : skills)
                if (s.skill == 0) {
                    s = {0, static_cast<uint16_t>(level), static_cast<int32_t>(experience), skill};
                    break;
                }
        // Counted anew instead of raised by one, so the number is right whether the art was
        // updated, added or left out.
        StoreAttr(180, std::count_if(skills.begin(), skills.end(), [](const SkillSlot& s) { return s.skill != 0; }));
    }
    if (silent) return;
    // The name may be padded, so trailing spaces and zero characters and leading spaces are
    // stripped before it goes into the sentence.
    std::string name = Host().SkillName(static_cast<int32_t>(code));
    while (!name.empty() && (name.back() == ' ' || name.back() == '\0')) name.pop_back();
    while (!name.empty() && name.front() == ' ') name.erase(name.begin());
    Tzor_Role::ShowRoleNotice("研读"_gbk + name + "后，"_gbk + "目前的精："_gbk + std::to_string(essence));
}

void Tzor_Role::BeginHealSkill() {
    bool equipped = false;
    // One of the two healing arts in any of the fifteen equipped places is enough.
    for (int32_t k = 85; k <= 99; ++k)
        if (Attr(k) == 1906 || Attr(k) == 1322) equipped = true;
    if (!equipped) return Tzor_Role::ShowRoleNotice("需装备恒山慈悲疗法或者逍遥仙鹤术"_gbk);
    if (Attr(26) == 0) return Tzor_Role::ShowRoleNotice("神不足"_gbk);
    if (Attr(22) == 0) return Tzor_Role::ShowRoleNotice("精不足"_gbk);
    // The callback keeps a pointer to this role, so the role must still exist when the target is
    // picked. The request is sent from OnHealTargetPicked.
    Host().PickHealTarget([this](int32_t id) { OnHealTargetPicked(id); });
}

void Tzor_Role::OnHealTargetPicked(int32_t characterId) {
    // A negative id ends the action without a request.
    if (characterId < 0) return;
    Host().SendInnerForce(9, characterId);
}

void Tzor_Role::ReportAdvancedWork(uint8_t action) {
    RoleHost& h = Host();
    const int32_t mode = h.PointerMode();
    // Mode 4 works without a tool, so the tool fields go out as 0; other modes send the tool's
    // uses, value and number.
    if (mode == 4)
        h.SendWorkRequest(action, 4, 32, 0, 0, 0, workTarget);
    else
        h.SendWorkRequest(action, static_cast<uint8_t>(mode), 32, workToolUses, workToolValue,
                          static_cast<uint16_t>(workTool), workTarget);
    // Action 3 ends the work. The reset comes after the request, which still needs workTarget.
    if (action == 3) {
        h.SetPointerMode(0);
        workTarget = 0;
    }
}

void Tzor_Role::AnswerSectMarriage(bool confirmed, int32_t choice) {
    if (!confirmed) return;
    RoleHost& h = Host();
    // Choice 0 sends its request at once. Choice 1 only starts the picking of a partner, and other
    // choices do nothing.
    if (choice == 0) {
        h.SendWeddingRequest(std::string_view("\x01", 1));
    } else if (choice == 1) {
        h.PickMarriageTarget();
        Tzor_Role::ShowRoleNotice("请慎重点选你的结婚对象"_gbk);
    }
}
