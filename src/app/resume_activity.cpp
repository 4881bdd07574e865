#include "app/resume_activity.h"

#include <algorithm>
#include <string>

#include "base/bytes.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "crafts/windows/mirv_goldstove.h"
#include "features/stalls/mirv_highlevelskill.h"
#include "handlers/helpers.h"
#include "net/msgsender.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"
#include "ui/zor_cursor.h"

namespace {
constexpr int32_t ResumeWorkSlot = 22;
constexpr int32_t ResumePracticeSlot = 88;
constexpr uint8_t ResumeFurnaceExtra = 4;
constexpr uint8_t ResumePageBoyBits = 2 | 4 | 16;
constexpr uint32_t ResumePageBoyPrice = 1000;

// The pointer of the gathering kind; the three fishing rods share one.
std::string ResumePointerFile(uint8_t kind, uint16_t tool) {
    if (kind == 5) return "cursor\\cur12_02.ani";
    if (tool == 45002 || tool == 45405 || tool == 45425) return "cursor\\cur14_02.ani";
    if (kind == 2) return "cursor\\cur08_03.ani";
    if (kind == 3) return "cursor\\cur01_03.ani";
    return "cursor\\cur43_01.ani";
}

void ResumeShowWorkPointer(Tzor_Cursor& cursor, const std::string& file) {
    cursor.LoadPicture(ResumeWorkSlot, file);
    cursor.SetMode(ResumeWorkSlot);
}

bool ResumeIsPracticeBook(int32_t item) { return item >= 63182 && item <= 63511; }

void ResumeGathering(const StageHelperState& s) {
    const uint8_t kind = s.resumeKind;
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

// A page boy was hired for the job: he is hired again when the money carried pays for him.
void ResumePageBoy(const StageHelperState& s) {
    if (!(s.resumeFlags & ResumePageBoyBits)) return;
    auto* role = find<Tzor_Role>();
    if (!role) return;
    if (role->Money() < ResumePageBoyPrice) {
        notices::Notice("金钱不足 无法雇用书僮"_gbk);
        return;
    }
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendServiceRequest55(1);
    role->SetPageBoy(true);
}

// The job's timer starts again now, in work stage 2.
Tmirv_HighLevelSkill* ResumeJobTimer() {
    if (auto* role = find<Tzor_Role>()) role->SetAutoWorkStage(2);
    auto* skills = find<Tmirv_HighLevelSkill>();
    if (skills) skills->practiceStart = FrameTick != 0 ? FrameTick : 1;
    return skills;
}

// Kind 6: the advanced book (job 1) or free practice (job 3) goes on with the item the command panel
// kept; the engine's tick repeats it when its period has passed.
void ResumeJob(const StageHelperState& s) {
    if (auto* skills = ResumeJobTimer()) {
        skills->heldTool.item = s.resumeItem;
        if (s.resumeByte == 1) {
            skills->practiceMode = 0;
            skills->practiceBook.item = s.resumeItem;
        } else {
            skills->practiceMode = 1;
        }
    }
    ResumePageBoy(s);
}

// Kind 8: ordinary practice, with a skill (target below 256) or a second-table book (63182..63511), is
// asked for again under the practice pointer.
void ResumeAimedJob(const StageHelperState& s) {
    auto* skills = ResumeJobTimer();
    if (!skills) return ResumePageBoy(s);
    if (s.resumeTarget >= 0 && s.resumeTarget < 256) {
        skills->ordinarySkill = static_cast<uint8_t>(s.resumeTarget);
        skills->ordinaryBook = 0;
    } else if (ResumeIsPracticeBook(s.resumeTarget)) {
        skills->ordinaryBook = static_cast<uint16_t>(s.resumeTarget);
    }
    skills->ordinarySeries = static_cast<uint8_t>(s.resumeMode);
    skills->practiceMode = s.resumeByte;
    if (auto* cursor = find<Tzor_Cursor>()) cursor->LoadModeCursor(1, ResumePracticeSlot, "cursor\\Cur29_02.ani");
    if (auto* sender = find<Tzor_MsgSender>()) {
        std::string p;
        if (ResumeIsPracticeBook(skills->ordinaryBook)) {
            bytes::PutU16(p, skills->ordinaryBook);
            sender->SendServiceRequest89(p);
        } else {
            bytes::PutU8(p, skills->ordinarySkill);
            bytes::PutU8(p, skills->ordinarySeries);
            sender->SendServiceRequest49(p);
        }
    }
    ResumePageBoy(s);
}

// Kind 7: the furnace window comes back with its row and the pieces left, and the row's piece is asked
// for again.
void ResumeFurnace(const StageHelperState& s) {
    if (s.resumeFlags & ResumeFurnaceExtra)
        if (auto* sender = find<Tzor_MsgSender>()) sender->SendServiceRequest52();
    if (!find<Tzor_MenuHandler>()) return;
    Tmirv_GoldStoveForm& stove = FormInstance<Tmirv_GoldStoveForm>();
    stove.Open();
    stove.ResumeRun(s.resumeTarget, s.resumeMode);
}
}  // namespace

void ResumeSavedActivity() {
    const StageHelperState& s = HelperState();
    if (s.resumeKind == 0) return;
    RestoreItemMarks();
    // Practice comes back with its own window (the self-created art list's answer).
    switch (s.resumeKind) {
    case 2:
    case 3:
    case 4:
    case 5: return ResumeGathering(s);
    case 6: return ResumeJob(s);
    case 7: return ResumeFurnace(s);
    case 8: return ResumeAimedJob(s);
    default: return;
    }
}
