/*
 * Chooses the pointer picture and, with it, what the next click means: mode is both the picture
 * slot and the state that the click, tick and finish methods branch on. The loaders fill slots
 * from cursor files, SetMode and ApplyCursor show one, and PickClick turns a click into a server
 * message or a hook call. Tick ends timed actions and otherwise lets the object under the pointer
 * choose the mode; actionMode, pickArmed and carrying hold that choice off while something is in
 * progress. resumeMode remembers an interrupted pick for ResumePick. Hooks are optional, and a
 * missing one is skipped or given a default answer.
 */
#include "ui/zor_cursor.h"

#include <algorithm>

#include <array>
#include <cmath>

#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "media/zor_file.h"
#include "net/msgsender.h"
#include "platform/display.h"
#include "ui/zor_menu.h"
#include "ui/zor_menuhandler.h"

namespace {

// A map rectangle within one scene. Left and top belong to it, right and bottom do not.
struct SafeArea {
    int32_t scene, left, top, right, bottom;
};
constexpr std::array<SafeArea, 5> SafeAreas{{
    {9801, 10320, 1776, 10512, 2016},
    {9804, 1200, 4704, 1487, 5072},
    {9812, 10944, 8736, 11088, 9120},
    {9813, 9936, 720, 10176, 912},
    {9823, 11616, 4752, 11808, 5040},
}};

struct NpcPointer {
    int32_t kind;
    const char* file;  // null: the slot is selected as it is
};
// An entry here is not enough for Tick to show the pointer: the kind must also stand in
// NpcPointerKinds, which leaves out 41008.
constexpr std::array<NpcPointer, 9> NpcPointers{{
    {41003, "04_02.ani"}, {41006, "04_02.ani"}, {41027, "04_02.ani"}, {41008, "06_02.cur"}, {42001, "03_02.ani"},
    {42116, "03_02.ani"}, {42003, "09_02.ani"}, {42115, "09_02.ani"}, {42002, nullptr},
}};
// The NPC kinds whose pointer the per-frame pass shows.
constexpr std::array<int32_t, 8> NpcPointerKinds{41003, 41006, 41027, 42001, 42002, 42003, 42115, 42116};

struct FixedSlot {
    int32_t slot;
    const char* file;
};
// The slot numbers are also mode numbers, so SetMode(9) shows the picture loaded into slot 9. The
// order of the entries has no effect.
constexpr std::array<FixedSlot, 14> FixedSlots{{
    {1, "cursor\\cur18_02.ani"}, {2, "cursor\\cur38_02.ani"}, {3, "cursor\\cur22_02.ani"},
    {4, "cursor\\cur19_02.ani"}, {5, "cursor\\cur21_02.ani"}, {6, "cursor\\cur24_02.ani"},
    {7, "cursor\\cur25_02.ani"}, {8, "cursor\\cur26_02.ani"}, {9, "cursor\\cur41_01.ani"},
    {11, "cursor\\cur40_02.ani"}, {12, "cursor\\cur47_01.ani"}, {10, "cursor\\cur38_01.cur"},
    {31, "cursor\\cur49_01.ani"}, {105, "cursor\\cur18_02.ani"},
}};
// The work tools' three pictures (slots 20, 21, 22), by item number ranges.
struct ToolPointer {
    // Both ends are included, so a single item has first equal to last. The ranges must not
    // overlap, because the lookup does not stop at the first match and a later entry would win.
    uint16_t first, last;
    const char* files[3];
};
constexpr const char* Gather[3] = {"45_01.ani", "44_01.ani", "44_01.ani"};
constexpr std::array<ToolPointer, 39> ToolPointers{{
    {16121, 16125, {Gather[0], Gather[1], Gather[2]}}, {44201, 44205, {Gather[0], Gather[1], Gather[2]}},
    {44211, 44211, {Gather[0], Gather[1], Gather[2]}}, {44218, 44222, {Gather[0], Gather[1], Gather[2]}},
    {44226, 44229, {Gather[0], Gather[1], Gather[2]}}, {44231, 44231, {Gather[0], Gather[1], Gather[2]}},
    {55001, 55003, {Gather[0], Gather[1], Gather[2]}}, {55028, 55048, {Gather[0], Gather[1], Gather[2]}},
    {59601, 59630, {Gather[0], Gather[1], Gather[2]}}, {59634, 59663, {Gather[0], Gather[1], Gather[2]}},
    {59667, 59696, {Gather[0], Gather[1], Gather[2]}},
    {45001, 45001, {"42_02.ani", "42_01.ani", "43_01.ani"}}, {45018, 45018, {"42_02.ani", "42_01.ani", "43_01.ani"}},
    {45033, 45033, {"42_02.ani", "42_01.ani", "43_01.ani"}}, {45037, 45037, {"42_02.ani", "42_01.ani", "43_01.ani"}},
    {45002, 45002, {"14_04.ani", "14_03.ani", "14_02.ani"}}, {45405, 45405, {"14_04.ani", "14_03.ani", "14_02.ani"}},
    {45425, 45425, {"14_04.ani", "14_03.ani", "14_02.ani"}},
    {45007, 45007, {"08_02.cur", "08_04.ani", "08_03.ani"}}, {45021, 45021, {"08_02.cur", "08_04.ani", "08_03.ani"}},
    {45034, 45034, {"08_02.cur", "08_04.ani", "08_03.ani"}}, {45038, 45038, {"08_02.cur", "08_04.ani", "08_03.ani"}},
    {45401, 45401, {"08_02.cur", "08_04.ani", "08_03.ani"}}, {45421, 45421, {"08_02.cur", "08_04.ani", "08_03.ani"}},
    {45010, 45010, {"01_02.cur", "01_04.ani", "01_03.ani"}}, {45023, 45023, {"01_02.cur", "01_04.ani", "01_03.ani"}},
    {45035, 45035, {"01_02.cur", "01_04.ani", "01_03.ani"}}, {45039, 45039, {"01_02.cur", "01_04.ani", "01_03.ani"}},
    {45403, 45403, {"01_02.cur", "01_04.ani", "01_03.ani"}}, {45423, 45423, {"01_02.cur", "01_04.ani", "01_03.ani"}},
    {45014, 45014, {"12_01.cur", "12_04.ani", "12_02.ani"}}, {45026, 45026, {"12_01.cur", "12_04.ani", "12_02.ani"}},
    {45036, 45036, {"12_01.cur", "12_04.ani", "12_02.ani"}}, {45040, 45040, {"12_01.cur", "12_04.ani", "12_02.ani"}},
    {45214, 45214, {"12_01.cur", "12_04.ani", "12_02.ani"}}, {45269, 45269, {"12_01.cur", "12_04.ani", "12_02.ani"}},
    {45321, 45321, {"12_01.cur", "12_04.ani", "12_02.ani"}}, {45408, 45408, {"12_01.cur", "12_04.ani", "12_02.ani"}},
    {45428, 45428, {"12_01.cur", "12_04.ani", "12_02.ani"}},
}};

struct SecondToolPointer {
    uint16_t item;
    // The files go to slots 23 and 24. Tick switches to the second while the tool fits the NPC.
    const char* files[2];
};
constexpr std::array<SecondToolPointer, 8> SecondToolPointers{{
    {45003, {"15_01.cur", "15_02.ani"}}, {45019, {"15_01.cur", "15_02.ani"}}, {45004, {"16_01.cur", "16_02.ani"}},
    {45009, {"04_01.cur", "04_02.ani"}}, {45022, {"04_01.cur", "04_02.ani"}}, {45012, {"02_01.cur", "02_02.ani"}},
    {45013, {"10_01.cur", "10_02.ani"}}, {45025, {"10_01.cur", "10_02.ani"}},
}};

// Indexed by the practice kind, so the order matters: kind 0 loads cursor\cur29_02.ani.
constexpr std::array<const char*, 11> PracticeNames{"29_02", "28_02", "30_02", "31_02", "32_02", "33_02",
                                                    "34_02", "35_02", "36_02", "37_02", "39_02"};

std::string Le16(int32_t v) {
    // Low byte first, and bits above 16 are dropped: 0x1234 becomes 34 12. The braces build the
    // string from single characters, so zero bytes are kept.
    return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
}
// The low half goes first, so 0x12345678 becomes 78 56 34 12.
std::string Le32(int32_t v) { return Le16(v) + Le16(v >> 16); }

// Calls a hook if it is set and drops its result, so hooks whose answer matters are tested by hand
// instead. Arguments are forwarded as references, which lets ownPosition write into the caller's
// variables.
template <class F, class... A> void Call(const F& f, A&&... a) {
    if (f) f(std::forward<A>(a)...);
}

// The finished actions' requests carry no value, byte or text.
void SendMisc(uint8_t subCode) {
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendMiscRequest(subCode, 0, 0, {});
}

}  // namespace

void Tzor_Cursor::Notice(const std::string& text) const { notices::Notice(text, 0); }

bool Tzor_Cursor::LoadPicture(int32_t slot, const std::string& windowsName) {
    return pictures.Load(slot, DataRoot(), windowsName);
}

void Tzor_Cursor::ApplyCursor(int32_t slot) {
    // Recorded even when there is no display or the arrow is shown in place of the slot's picture.
    shownSlot = slot;
    // Style 2 and mode 0 show the system arrow.
    if (display) display->ShowPointer(style == 2 || slot == 0 ? nullptr : pictures.Frame(slot));
}

void Tzor_Cursor::SetActionMode(bool on) {
    // Switching off what is already off leaves the mode alone; a real change to off also brings
    // the arrow back.
    if (actionMode == on) return;
    actionMode = on;
    if (!on) SetMode(0);
}

void Tzor_Cursor::BeginPickTarget(std::function<void()> callback) {
    pickArmed = true;
    pickCallback = std::move(callback);
    // 255 means no shortcut entry, so this pick will not relink or blank one left from before. The
    // callback may be empty; PickClick tests it.
    shortcutEntry = 255;
}

void Tzor_Cursor::LoadCursorFiles() {
    for (const FixedSlot& s : FixedSlots) LoadPicture(s.slot, std::string(s.file));
    counter = 0;
    // A timed action still running is dropped here without its callback.
    timedOn = false;
}

bool Tzor_Cursor::LoadNpcCursor(int32_t npcKind) {
    for (const NpcPointer& p : NpcPointers) {
        if (p.kind != npcKind) continue;
        if (p.file) LoadPicture(25, std::string("cursor\\cur") + p.file);
        // True means that the kind is in the table, not that a picture was loaded: 42002 has no
        // file and keeps what slot 25 holds.
        return true;
    }
    return false;
}

void Tzor_Cursor::LoadToolCursors(uint16_t item) {
    // These items use one picture in slot 44, the mode whose click launches the firework, and
    // leave the work tool slots untouched.
    if (item >= 37007 && item <= 37011) {
        LoadPicture(44, std::string("cursor\\cur46_01.ani"));
        return;
    }
    const char* const* files = nullptr;
    for (const ToolPointer& t : ToolPointers)
        if (item >= t.first && item <= t.last) files = t.files;
    // An item in no range keeps the three pictures loaded before.
    if (!files) return;
    for (int32_t i = 0; i < 3; ++i) LoadPicture(20 + i, std::string("cursor\\cur") + files[i]);
}

void Tzor_Cursor::LoadSecondToolCursors(uint16_t item) {
    for (const SecondToolPointer& t : SecondToolPointers) {
        if (t.item != item) continue;
        for (int32_t i = 0; i < 2; ++i) LoadPicture(23 + i, std::string("cursor\\cur") + t.files[i]);
        return;
    }
}

void Tzor_Cursor::LoadPracticeCursor(int32_t kind) {
    // A kind past the table names the bare prefix, as the installation expects.
    const std::string name = kind >= 0 && kind < static_cast<int32_t>(PracticeNames.size()) ? PracticeNames[kind] : "";
    LoadPicture(15, "cursor\\cur" + name + ".ani");
}

void Tzor_Cursor::SetMode(int32_t newMode) {
    // Setting the current mode again does not refresh the pointer. Code that replaces the picture
    // in the slot being shown must call ApplyCursor itself, as PickClick does for modes 61 and
    // 101.
    if (locked || newMode == mode) return;
    mode = newMode;
    ApplyCursor(newMode);
}

void Tzor_Cursor::LoadModeCursor(int32_t kind, int32_t slot, const std::string& file) {
    LoadPicture(slot, file);
    // Sets the mode directly instead of through SetMode, so the new file shows even when the slot
    // is already the current mode, and also while locked. actionMode then keeps Tick from
    // replacing it.
    mode = slot;
    ApplyCursor(slot);
    actionMode = true;
    if (kind == 2) Call(hooks.setSceneAction, true);
}

void Tzor_Cursor::CancelAction() {
    if (locked) return;
    // Runs first, while carrying and carried still describe what is being dropped.
    if (carrying) Call(hooks.dropCarried);
    resumeMode = 0;
    SetMode(0);
    pickArmed = false;
    actionMode = false;
    carrying = false;
    carriedPictureShown = false;
    pickCallback = nullptr;
    carried = nullptr;
}

void Tzor_Cursor::Tick() {
    // A duration of 3000 started at tick 10000 ends on the first Tick from 13001 on; a negative
    // one ends on the next Tick.
    if (timedOn && (counter < 0 || FrameTick - actionStart > static_cast<uint32_t>(counter))) {
        // The callback is copied and the flags are cleared before it runs, so it can start another
        // timed action without that one being overwritten or switched off here.
        auto callback = timedCallback;
        timedOn = false;
        actionMode = false;
        if (callback) callback(FrameTick - actionStart);
    }
    if (actionMode) return;
    if (mode == 23 || mode == 24) {
        // Without the hook the tool counts as not fitting, which leads back to 23. Either way the
        // object under the pointer does not choose the mode while this tool is out.
        const bool fits = hooks.secondToolFitsNpc && hooks.secondToolFitsNpc();
        if (mode == 23 && fits) SetMode(24);
        else if (mode == 24 && !fits) SetMode(23);
        return;
    }
    if (mode == 15) {
        // The item pick lasts 5 s; its picture stays until something else takes the pointer.
        if (FrameTick - actionStart > 5000) pickArmed = false;
        return;
    }
    // A pick, a carried object or running work keeps its pointer whatever lies beneath it.
    if (pickArmed || carrying || mode == 22 || mode == 63) return;
    auto* windows = find<Tzor_MenuHandler>();
    Tzor_Object* under = windows ? windows->UnderPointer() : nullptr;
    if (under) {
        // Controls name their own cursor. Other objects are asked for their NPC kind, and then
        // only from the plain arrow.
        if (auto* control = dynamic_cast<Tzor_GrBasic*>(under)) {
            const int32_t id = control->GetCursorId();
            if (id != mode) SetMode(id);
        } else if (mode == 0 && hooks.npcKind) {
            const int32_t kind = hooks.npcKind(under);
            for (int32_t k : NpcPointerKinds) {
                if (k != kind) continue;
                // The NPC kinds share slot 25, so the file must be loaded before SetMode shows the
                // slot.
                LoadNpcCursor(kind);
                SetMode(25);
                break;
            }
        }
    } else if (mode != 0 && mode != 4) {
        SetMode(0);
    }
}

// Stops at the first entry for the scene, so a second rectangle for the same scene would not be
// looked at. In scene 9813 an x of 10175 can be inside, while 10176 is outside.
bool Tzor_Cursor::IsInSafeArea(int32_t scene, int32_t mapX, int32_t mapY) {
    for (const SafeArea& a : SafeAreas)
        if (a.scene == scene) return mapX >= a.left && mapX < a.right && mapY >= a.top && mapY < a.bottom;
    return false;
}

void Tzor_Cursor::PickClick(uint8_t, uint8_t, int32_t x, int32_t y) {
    // Runs before mode is read, so a mode set by the callback decides both the resume value and
    // the case below.
    if (pickCallback) pickCallback();
    // Variants fold back to the tool's first picture: 21 and 22 resume as 20, and 24 as 23.
    resumeMode = (mode >= 20 && mode <= 22) ? 20 : mode == 24 ? 23 : mode;
    int32_t mapX = x, mapY = y;
    // Turns the pointer position into map coordinates. Without the hook the position is used as it
    // is.
    if (hooks.viewOrigin) {
        int32_t ox = 0, oy = 0;
        hooks.viewOrigin(ox, oy);
        mapX += ox;
        mapY += oy;
    }
    const bool onObject = hooks.worldObjectUnderPointer && hooks.worldObjectUnderPointer();
    switch (mode) {
    case 22:
        if (onObject) {
            Call(hooks.clickWorldObject);
            // Mode 22 stays on after a hit, so the work goes on; a click on empty ground goes to
            // EndPickStep, which keeps this mode as well.
            return;
        }
        break;
    case 44:
        SetMode(0);
        resumeMode = 0;
        Call(hooks.launchFirework);
        break;
    case 46: {
        const int32_t scene = hooks.sceneNumber ? hooks.sceneNumber() : 0;
        // The flag and the mode are cleared before the area check, so a shot refused in a safe
        // area still uses up the pick.
        Call(hooks.clearCannonFlag);
        SetMode(0);
        resumeMode = 0;
        if (IsInSafeArea(scene, mapX, mapY)) {
            Notice("安全区域不能炮击"_gbk);
        } else if (CannonShot shot; hooks.cannonShot && hooks.cannonShot(shot)) {
            // Guns are numbered from 10 on the panel; the shot names them from 1.
            if (auto* sender = find<Tzor_MsgSender>())
                sender->SendShipCommand(31, Le32(shot.captainId) + static_cast<char>(static_cast<uint8_t>(shot.gun - 9)) +
                                                Le16(mapX) + Le16(mapY) + static_cast<char>(shot.ammunition) +
                                                static_cast<char>(shot.firing));
        }
        break;
    }
    case 52: {
        SetMode(0);
        resumeMode = 0;
        int32_t ownX = 0, ownY = 0;
        Call(hooks.ownPosition, ownX, ownY);
        // An offset of 60 and 80 gives exactly 100 and is accepted; a distance of 101 is refused.
        const double dx = mapX - ownX, dy = mapY - ownY;
        // Only the whole part of the distance counts: 100.6 is still within reach.
        if (static_cast<int64_t>(std::sqrt(dx * dx + dy * dy)) <= 100) Call(hooks.useCampfire, mapX, mapY);
        else Notice("距离太远"_gbk);
        break;
    }
    case 56:
    case 58:
    case 63:
        if (onObject) Call(hooks.clickWorldObject);
        // Mode 63 stays armed for further clicks, while 56 and 58 end after one.
        if (mode == 63) return;
        SetMode(0);
        resumeMode = 0;
        break;
    case 57:
        // A click within the gap sends nothing. resumeMode still holds 57 here, as the reset below
        // is skipped.
        if (FrameTick - lastThrow <= ThrowGapMs) break;
        Call(hooks.ensureAmmunition);
        if (auto* sender = find<Tzor_MsgSender>()) sender->SendGameCommand(160, Le16(mapX) + Le16(mapY));
        SetMode(0);
        resumeMode = 0;
        lastThrow = FrameTick;
        break;
    case 59:
    case 102:
        if (onObject) Call(hooks.clickWorldObject);
        else Call(hooks.placeWorldObject, mode == 59 ? 4 : 6);
        // Must follow the placing call, which reads mode to choose its code.
        SetMode(0);
        resumeMode = 0;
        return;
    case 61:
    case 101: {
        const int32_t at = mode;
        LoadPicture(at, std::string(at == 61 ? "cursor\\Cur25_02.ani" : "cursor\\Cur24_02.ani"));
        ApplyCursor(at);  // the slot's picture changed under the same mode
        std::function<void()> next;
        if (hooks.nextPickStep) next = hooks.nextPickStep(at == 61 ? 2 : 3);
        // Arms the next step with its own callback. Returning here skips EndPickStep, so the mode
        // and the pending action survive into that step.
        BeginPickTarget(std::move(next));
        return;
    }
    case 64:
        CancelAction();
        Call(hooks.clearChildWork);
        break;
    case 70:
    case 71: {
        // Taken before SetMode(0), which would lose the difference between 70 and 71.
        const uint8_t kind = mode == 70 ? 11 : 18;
        SetMode(0);
        resumeMode = 0;
        // When the hook accepts the item, the pending action is left standing; otherwise the step
        // ends as usual.
        if (hooks.useItemOnCharacter && hooks.useItemOnCharacter(kind, itemNumber)) return;
        break;
    }
    default:
        break;
    }
    // mode is read after the switch: a case that has gone back to 0 is passed as 0 and takes the
    // clearing branch.
    EndPickStep(mode);
}

void Tzor_Cursor::EndPickStep(int32_t atMode) {
    // Work modes 22 and 63 keep their pointer. Mode 24 goes back to the arrow but leaves the
    // pending action set.
    if (atMode != 22 && atMode != 63) {
        if (atMode != 24) Call(hooks.clearActionPending);
        SetMode(0);
        Call(hooks.relinkShortcut);
    }
    // A request waiting in the list takes away the right to resume.
    if (hooks.listHasPendingRequest && hooks.listHasPendingRequest()) resumeMode = 0;
}

void Tzor_Cursor::PickRightClick() {
    // Saved before the switch, whose cases set it to 0 where the action must not come back. Unlike
    // a left click, the exact mode is kept, so 21 resumes as 21.
    resumeMode = mode;
    if (shortcutEntry != 255) Call(hooks.relinkShortcut);
    switch (mode) {
    case 20:
    case 21:
        Call(hooks.endToolWork);
        break;
    case 23:
    case 24:
        Call(hooks.endSecondToolWork);
        break;
    case 6:
        Call(hooks.showInviteAboard);
        break;
    case 50:
        Call(hooks.askCombinedPartner);
        break;
    case 44:
        resumeMode = 0;
        Call(hooks.launchFirework);
        break;
    case 46:
        resumeMode = 0;
        Call(hooks.clearCannonFlag);
        break;
    case 61:
        resumeMode = 0;
        if (auto* sender = find<Tzor_MsgSender>()) sender->SendActionCommand(11, {});
        break;
    case 64:
        resumeMode = 0;
        Call(hooks.clearChildWork);
        break;
    case 101:
        resumeMode = 0;
        break;
    default:
        break;
    }
    // Comes after the switch, so the hooks above still run with the cancelled mode in place.
    SetMode(0);
    Call(hooks.clearActionPending);
    if (hooks.listHasPendingRequest && hooks.listHasPendingRequest()) resumeMode = 0;
}

void Tzor_Cursor::ResumePick() {
    if (resumeMode != 0) {
        SetMode(resumeMode);
        pickArmed = true;
    }
    // Only the eight entries of the live page can be blanked; 255 is none.
    if (shortcutEntry < 8) Call(hooks.blankShortcutEntry, shortcutEntry);
    // Mode 63 is advanced work in progress and keeps its tool.
    if (mode != 63) Call(hooks.reselectWorkTool);
}

void Tzor_Cursor::StartTimedAction(int32_t durationMs, std::function<void(uint32_t)> callback) {
    // A duration of 0 starts nothing, and the callback is not called.
    if (durationMs == 0) return;
    timedOn = true;
    actionMode = true;
    timedCallback = std::move(callback);
    // counter is the duration here but the message count in PracticeProgress, so the two uses must
    // not run at the same time.
    counter = durationMs;
    actionStart = FrameTick;
    SetMode(103);
    Call(hooks.focusChatLine);
}

bool Tzor_Cursor::StartSkillWork(int32_t step) {
    // A missing essence hook counts as enough, while a missing tool hook counts as no tool unless
    // workKind is 4.
    const bool essence = !hooks.enoughEssence || hooks.enoughEssence();
    const bool tool = (hooks.workToolFound && hooks.workToolFound()) || workKind == 4;
    if (essence && tool) {
        // Step 1 opens the work, taking mode 22 and reporting 1 to the hook; another step reports
        // 2 and leaves the mode alone. A failed check reports 3 and cancels everything.
        if (step == 1) {
            Call(hooks.sendWorkStep, 1);
            Call(hooks.setSceneAction, true);
            SetMode(22);
            skillWorkStep = 1;
        } else {
            Call(hooks.sendWorkStep, 2);
        }
        return true;
    }
    Call(hooks.sendWorkStep, 3);
    Notice(!essence ? "(精力不足)无法工作"_gbk : "取消做技能"_gbk);
    skillWorkStep = 0;
    Call(hooks.clearActionPending);
    CancelAction();
    return false;
}

void Tzor_Cursor::AfterAction() {
    // A repeating skill goes straight into its next round, with essence and tool checked again.
    if (skillWorkStep == 2) {
        StartSkillWork(0);
        return;
    }
    // Returns with actionMode still on, so Tick does not take the pointer away between rounds.
    if (skillWorkStep == 1 || mode == 48) return;
    Call(hooks.setSceneAction, false);
    actionMode = false;
    Call(hooks.endSceneEffect);
}

void Tzor_Cursor::ActionRefused(int32_t reason) {
    // Reason 1 has an effect of its own just in the three practice modes. AfterAction runs for
    // whatever reason is given.
    if (reason == 1 && (mode == 47 || mode == 65 || mode == 67)) {
        Notice("黄金PK时间不能使用"_gbk);
        counter = 0;
        goldenTime = false;
    } else if (reason == 2) {
        Notice("条件不符，使用失败"_gbk);
    }
    AfterAction();
}

void Tzor_Cursor::FinishAction() {
    switch (mode) {
    case 15: Call(hooks.hideInventory); break;
    case 40: SendMisc(11); break;
    case 41: SendMisc(22); break;
    case 60: SendMisc(7); break;
    case 66: SendMisc(5); break;
    case 78: Call(hooks.sendPendingRequest); break;
    case 45: Call(hooks.practiceWindowClick); break;
    case 48:
        // The scene action ends here if the composition does not go on, because AfterAction
        // returns early for mode 48.
        if (!(hooks.continueComposition && hooks.continueComposition())) Call(hooks.setSceneAction, false);
        break;
    case 47:
    case 65:
    case 67:
        Notice(PracticeLine(6));
        if (auto* sender = find<Tzor_MsgSender>()) sender->SendGameCommand(6, {});
        counter = 0;
        goldenTime = false;
        break;
    case 63:
        if (hooks.enoughEssence && hooks.enoughEssence()) {
            Call(hooks.setSceneAction, true);
            Call(hooks.continueAdvancedWork);
            // Skips AfterAction, which would end the scene action just switched on.
            return;
        }
        Call(hooks.endAdvancedWork);
        SetMode(0);
        pickArmed = false;
        Call(hooks.setSceneAction, false);
        Notice("(精力不足)好..累..喔...."_gbk);
        break;
    default:
        // With the ordinary pointer style and no special mode, a finished action goes to the
        // practice window.
        if (style == 0 && mode == 0) Call(hooks.practiceWindowClick);
        break;
    }
    AfterAction();
}

std::string Tzor_Cursor::PracticeLine(int32_t n) {
    switch (n) {
    case 1: return "收敛心神，研读秘笈..."_gbk;
    case 2: return "凝神静气，依法施为..."_gbk;
    case 3: return "大道无形，一气流行..."_gbk;
    case 4: return "心息相依，随心使力..."_gbk;
    case 5: return "周而复始，万法自然..."_gbk;
    case 6: return "元神归一，大功告成..."_gbk;
    default: return {};
    }
}

uint32_t Tzor_Cursor::PracticeProgress() {
    if (mode != 47 && mode != 65 && mode != 67) return FrameTick;
    // Limits the messages to one per gap, however often this is called.
    if (FrameTick - lastPracticeMessage <= PracticeGapMs) return FrameTick;
    ++counter;
    // Mode 47 reaches a text on each 4th message, the others on each 12th; those between get the
    // plain progress notice.
    const int32_t period = mode == 47 ? 4 : 12;
    if (counter % period != 0) {
        Notice("修练中........"_gbk);
    } else {
        int32_t line = 0;
        const int32_t step = counter / 12;
        if (mode == 47) line = step;
        else if (mode == 65) line = (step + 3) / 4;
        else line = (step + 2) / 3;
        // The server ends a practice before the table runs out; past it nothing is shown.
        if (line >= 1 && (mode == 47 || line <= 5)) {
            const std::string text = PracticeLine(line);
            if (!text.empty()) Notice(text);
        }
    }
    // Restarts the gap even when the line was out of range and nothing was shown.
    lastPracticeMessage = FrameTick;
    return FrameTick;
}
