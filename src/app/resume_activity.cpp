#include "app/resume_activity.h"

#include <algorithm>
#include <string>

#include "base/global.h"
#include "handlers/helpers.h"
#include "player/zor_role.h"
#include "ui/zor_cursor.h"

namespace {
constexpr int32_t ResumeWorkSlot = 22;

// The pointer of the gathering kind; the three fishing rods share one.
std::string ResumePointerFile(uint8_t kind, uint16_t tool) {
    if (kind == 5) return "cursor\\cur12_02.ani";
    if (tool == 45002 || tool == 45405 || tool == 45425) return "cursor\\cur14_02.ani";
    if (kind == 2) return "cursor\\cur08_03.ani";
    if (kind == 3) return "cursor\\cur01_03.ani";
    return "cursor\\cur43_01.ani";
}

void ResumeShowWorkPointer(Tzor_Cursor& cursor, const std::string& file) {
    if (cursor.hooks.loadFile) cursor.hooks.loadFile(ResumeWorkSlot, file);
    cursor.SetMode(ResumeWorkSlot);
}
}  // namespace

void ResumeSavedActivity() {
    const StageHelperState& s = HelperState();
    if (s.resumeKind == 0) return;
    RestoreItemMarks();
    const uint8_t kind = s.resumeKind;
    // Practice, jobs and the furnace come back with their own windows.
    if (kind < 2 || kind > 5) return;
    RestoreWorkState();
    if (auto* role = find<Tzor_Role>()) role->SetAutoWorkStage(2);
    auto* cursor = find<Tzor_Cursor>();
    // Gathering whose target needs no pointer (kind 4 on the own spot) goes on without one.
    if (!cursor || (kind == 4 && s.resumeNoPointer)) return;
    const std::string file = ResumePointerFile(kind, s.resumeItem);
    if (s.resumeMode != 0) {
        // Aimed with the pointer: it takes the saved slot back and starts on the target at once.
        ResumeShowWorkPointer(*cursor, file);
        cursor->workKind = static_cast<uint8_t>(std::min<uint16_t>(s.resumeSlot, 255));
        cursor->StartSkillWork(1);
    } else {
        TheHelperHost().StartAutoWorkCycle(kind == 5 ? 1 : 2);
        ResumeShowWorkPointer(*cursor, file);
    }
}
