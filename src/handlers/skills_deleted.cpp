/*
 * Applies the server's list of forgotten skills in two passes: the body is first read into
 * entries, and a second loop then changes the role. A life skill takes its new level and loses its
 * experience; a martial art loses its slot and every equipped place. The slots are packed before
 * the window is refreshed, so that it shows the final order.
 */
#include "handlers/skills_deleted.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "artwin/quen_delskillform.h"
#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "handlers/scene_need.h"
#include "player/zor_role.h"

namespace {

constexpr uint8_t LifeSkillMode = 3, MartialArtMode = 2;
constexpr int32_t FirstEquippedSkill = 85, LastEquippedSkill = 99;

struct Deleted {
    uint16_t id;
    uint8_t level;
};

}  // namespace

void HandleSkillsDeleted(const std::string& body) {
    bytes::Cursor in(body);
    const uint8_t mode = in.U8();
    in.Require();
    std::vector<Deleted> entries;
    const size_t width = mode == LifeSkillMode ? 3 : 2;
    if (mode == LifeSkillMode || mode == MartialArtMode) {
        // Nine bytes are three life-skill entries; eight leave a remainder of 2 and are refused.
        if (in.Remaining() % width != 0) throw RangeError();
        while (in.Remaining() > 0) {
            Deleted d{in.U16(), 0};
            if (mode == LifeSkillMode) {
                d.level = in.U8();
                if (d.id > 10) throw RangeError();
            }
            entries.push_back(d);
        }
        in.Require();
    }
    auto& role = NeedForMessage<Tzor_Role>();
    for (const Deleted& d : entries) {
        if (mode == LifeSkillMode) {
            role.lifeSkillTier1[d.id] = d.level;
            role.lifeSkillTier1Exp[d.id] = 0;
            continue;
        }
        if (d.id == 0) continue;
        // Read anew for each entry, because the one before may have lowered it: a count of 5 with
        // two held arts forgotten ends at 3. An art that is not held leaves it alone.
        const int64_t count = std::clamp<int64_t>(role.Attr(180), 0, Tzor_Role::SkillSlots);
        for (SkillSlot& s : role.skills) {
            if (s.skill != d.id) continue;
            s = SkillSlot{};
            role.StoreAttr(180, std::max<int64_t>(0, count - 1));
            break;
        }
        for (int32_t code = FirstEquippedSkill; code <= LastEquippedSkill; ++code)
            if (role.Attr(code) == d.id) role.StoreAttr(code, 0);
    }
    // Packed here too, not only by an open window: the count just lowered must keep covering every art
    // still held, or the last one would fall out of every list.
    PackMartialArtSlots(role);
    if (auto* w = find<TQuen_DelSKillForm>()) {
        w->mode = TQuen_DelSKillForm::LifeTab;
        w->Refresh();
    }
    notices::Notice("删除成功"_gbk, 0);
}
