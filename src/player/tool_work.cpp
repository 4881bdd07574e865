// Work and composing tools picked from the bag or the shortcut bar and then aimed at the map, and the
// automatic work that repeats a successful work click at the same spot for as long as the tool (or the
// seed or material) lasts.
#include <algorithm>

#include "base/gbk.h"
#include "base/global.h"
#include "player/zor_role.h"
#include "ui/zor_cursor.h"

namespace {

// One row of a lookup table: the items listed share the kind.
struct TwKind {
    uint8_t kind;
    std::initializer_list<uint16_t> items;
};

// The first row that lists the item wins. A result of 0 means no row does, so 0 cannot serve as a
// kind of its own.
uint8_t TwLookup(std::initializer_list<TwKind> table, uint16_t item) {
    for (const TwKind& k : table)
        if (std::find(k.items.begin(), k.items.end(), item) != k.items.end()) return k.kind;
    return 0;
}

uint8_t TwToolKind(uint16_t item) {
    return TwLookup({{1, {45010, 45023, 45035, 45039}},
                     {2, {45011, 45012, 45024}},
                     {3, {45009, 45022}},
                     {4, {45006, 45020}},
                     {5, {45008}},
                     {6, {45007, 45021, 45034, 45038}},
                     {7, {45013, 45025}},
                     {9, {45014, 45015, 45026, 45027, 45036, 45040}},
                     {10, {45001, 45002, 45018, 45033, 45037}},
                     {11, {45003, 45004, 45019}},
                     {201, {45403, 45423}},
                     {206, {45401, 45421}},
                     {209, {45408, 45428}},
                     {210, {45405, 45425}}},
                    item);
}

// Sorts tools by how automatic work repeats them. Kind 1 needs a material as well as a tool, kinds
// 2 to 4 only the tool; 45023 gives 4, while 45012 gives 0 and starts no kind of its own.
uint8_t TwAutoKind(uint16_t item) {
    return TwLookup({{1, {45014, 45026, 45036, 45040, 45214, 45269, 45321, 45408, 45428}},
                     {2, {45001, 45002, 45018, 45033, 45037, 45405, 45425}},
                     {3, {45007, 45021, 45034, 45038, 45401, 45421}},
                     {4, {45010, 45023, 45035, 45039, 45403, 45423}}},
                    item);
}

// These tools must hit a plot numbered 1 to 20. They are the kind 1 list of TwAutoKind without
// 45036 and 45040.
bool TwFarmTool(uint16_t item) {
    constexpr uint16_t Farm[] = {45014, 45026, 45214, 45269, 45321, 45408, 45428};
    return std::find(std::begin(Farm), std::end(Farm), item) != std::end(Farm);
}

// Accepts exactly the items to which TwAutoKind gives a kind, so a tool added to one list belongs
// in the other too.
bool TwRepeatableTool(uint16_t item) {
    constexpr uint16_t Tools[] = {45001, 45002, 45007, 45010, 45014, 45018, 45021, 45023, 45026, 45214, 45269,
                                  45321, 45401, 45403, 45405, 45408, 45421, 45423, 45425, 45428};
    return (item >= 45033 && item <= 45040) || std::find(std::begin(Tools), std::end(Tools), item) != std::end(Tools);
}

// Work uses three modes: 20 on arming, 21 when a click or automatic step may try the work, 22 once
// a try succeeded. Combining uses 23 and 24 in the same way as 20 and 21.
int32_t TwPointerMode() {
    return Tzor_Role::Host().PointerMode();
}

void TwSetPointerMode(int32_t mode) {
    Tzor_Role::Host().SetPointerMode(mode);
}

// The scene's kind; -1 without a scene.
int32_t TwSceneKind() { return Tzor_Role::Host().SceneKind(); }

}  // namespace

// An item without a tool kind clears the selection, though ArmToolWork still stores it in
// workTool.
void Tzor_Role::SelectWorkTool(uint16_t item) {
    toolKind = TwToolKind(item);
    selectedTool = toolKind != 0 ? item : 0;
}

// Shared by the player's own pick and the automatic cycle. Value and uses are kept beside the item
// because ReleaseTool needs all three to clear the slot's mark.
void Tzor_Role::ArmToolWork(uint16_t item, uint16_t value, uint8_t uses) {
    SelectWorkTool(item);
    workTool = item;
    workToolValue = value;
    workToolUses = uses;
    TwSetPointerMode(20);
    Host().SetWorkPickMode(true);
}

void Tzor_Role::BeginToolWork(uint16_t item, uint16_t value, uint8_t uses) {
    RoleHost& h = Host();
    // The tool's pictures go into their slots before the pointer switches to them.
    h.LoadToolCursors(item);
    ArmToolWork(item, value, uses);
    // The callback holds this role by pointer, so the role has to outlive the armed pick.
    h.ArmPickTarget([this] { OnWorkTargetClick(); });
    // Without it the terrain names no spot under the pointer, and no click of the tool finds its target.
    h.ArmTerrainWorkPick();
}

// Leaves workTool and its value in place, so ContinueOrStopAutoWork can still look for the same
// tool afterwards.
void Tzor_Role::ReleaseTool() {
    const auto tool = static_cast<uint16_t>(workTool);
    ClearSlotMark(tool, workToolValue, IsAdvancedWorkItem(tool) ? 17 : 4, workToolUses);
}

void Tzor_Role::CancelToolWork() {
    ReleaseTool();
    toolKind = 0;
}

// Runs for a click while a tool is armed. Farm checks come first and return with the tool still
// armed; a wrong scene, mode 20, too great a distance or a failed try gives the tool back.
void Tzor_Role::OnWorkTargetClick() {
    RoleHost& h = Host();
    if (h.PointerOverWorldObject()) return;
    const auto [x, y] = h.PointerMapPoint();
    const auto tool = static_cast<uint16_t>(workTool);
    if (TwFarmTool(tool)) {
        // A click outside every plot is ignored and the tool stays armed.
        const int32_t plot = h.FarmPlotAt(x, y);
        if (plot < 1 || plot > 20) return;
        if (h.FarmPlotSeeded(plot)) {
            const int32_t state = h.AdvancedWorkState();
            if (state == 3) {
                // State 3 turns away every farm tool on a seeded plot, but these two also move the
                // state to 1.
                if (tool == 45408 || tool == 45428) h.SetAdvancedWorkState(1);
                return Tzor_Role::ShowRoleNotice("锄头工具不符"_gbk);
            }
            if (state == 2 && tool != 45214 && tool != 45269 && tool != 45321) return Tzor_Role::ShowRoleNotice("锄头工具不符"_gbk);
        }
    }
    if (TwSceneKind() != 0) return ReleaseTool();
    const int32_t mode = TwPointerMode();
    if (mode == 20) {
        ReleaseTool();
        workProgress = 0;
        return;
    }
    if (mode != 21) return;
    // On a boat the distance is not checked.
    if (!h.OnBoat() && !h.InWorkRange(x, y, tool)) {
        Tzor_Role::ShowRoleNotice("距离太远，无法工作"_gbk);
        workProgress = 0;
        return ReleaseTool();
    }
    if (workProgress == 5) return;
    if (!h.TryWorkAt(x, y, workToolUses, workToolValue, tool)) {
        ReleaseTool();
        workProgress = 0;
        return;
    }
    // An advanced item is only remembered as the material for kind 1; target and autoTool stay as
    // they were, and the pointer stays in mode 21.
    if (IsAdvancedWorkItem(tool)) {
        autoMaterial = tool;
        h.CopyAutoWorkToStage(*this, false);
        return;
    }
    workProgress = 5;
    TwSetPointerMode(22);
    if (const uint8_t k = TwAutoKind(tool)) autoWorkKind = k;
    // RunAutoWorkStep repeats the work at this stored spot without asking the pointer again.
    targetX = static_cast<uint16_t>(x);
    targetY = static_cast<uint16_t>(y);
    if (const auto workArea = h.CurrentWorkArea()) {
        const auto [kind, area] = *workArea;
        // A kind that does not fit a byte is stored as 0, so 300 becomes 0 and 255 stays 255.
        areaKind = static_cast<uint8_t>(kind >= 0 && kind < 256 ? kind : 0);
        areaId = area;
    }
    autoMode = 2;
    autoTool = tool;
    h.CopyAutoWorkToStage(*this, false);
    Tzor_Role::ShowRoleNotice("自动做技能启动"_gbk);
}

// Finds the first slot holding the item on bag page 3 or 4. Value and uses are written only on
// success, and item 0 is never found.
bool Tzor_Role::FindToolSlot(uint16_t item, uint16_t& value, uint8_t& uses) {
    const int32_t page = item == 0 ? 0 : PageOfItem(item);
    if (page != 3 && page != 4) return false;
    BagPage& p = Page(page);
    for (int32_t i = 0; i < p.length; ++i) {
        InventorySlot& s = p.slots[static_cast<size_t>(i)];
        if (s.item != item) continue;
        value = s.value;
        uses = s.uses;
        // Keeps the top bit and replaces the lower seven: 0x83 becomes 0x91.
        if (page == 4) s.state = static_cast<uint8_t>((s.state & 0x80) | 17);
        return true;
    }
    return false;
}

// Mode 1 arms the stored material, mode 2 the tool itself. True means the step was run, not that
// the work succeeded.
bool Tzor_Role::StartAutoWorkCycle(int32_t mode) {
    if (autoWorkKind == 0 || autoWorkKind > 4) return false;
    uint16_t item = 0;
    if (mode == 1) {
        workTool = autoTool;
        item = autoMaterial;
    } else if (mode == 2) {
        if (TwRepeatableTool(static_cast<uint16_t>(workTool))) autoTool = static_cast<uint16_t>(workTool);
        item = autoTool;
    } else {
        return false;
    }
    uint16_t value = 0;
    uint8_t uses = 0;
    if (!FindToolSlot(item, value, uses)) {
        // Passing false only stops the automatic work and cannot start another cycle, so the two
        // methods do not call each other endlessly.
        ContinueOrStopAutoWork(false);
        return false;
    }
    // RunAutoWorkStep does nothing while progress is 5, the value left by the last success.
    if (mode == 2) workProgress = 0;
    ArmToolWork(item, value, uses);
    Host().SetWorkAreaKind(areaKind);
    // Has to follow ArmToolWork, which sets mode 20; in that mode the step would give the tool
    // back.
    TwSetPointerMode(21);
    RunAutoWorkStep();
    return true;
}

// Works in scene kinds 0 and 3, whereas a click by hand needs kind 0.
void Tzor_Role::RunAutoWorkStep() {
    RoleHost& h = Host();
    if (const int32_t kind = TwSceneKind(); kind != 0 && kind != 3) return ReleaseTool();
    const int32_t mode = TwPointerMode();
    if (mode == 21) {
        if (workProgress == 5) return;
        const auto tool = static_cast<uint16_t>(workTool);
        if (h.TryWorkAt(targetX, targetY, workToolUses, workToolValue, tool)) {
            if (IsAdvancedWorkItem(tool)) return;
            TwSetPointerMode(22);
            workProgress = 5;
        } else {
            ReleaseTool();
            workProgress = 0;
        }
    } else if (mode == 20) {
        ReleaseTool();
        workProgress = 0;
    }
}

// Decides whether another cycle starts. Kind 1 needs a slot of both material and tool, the other
// kinds a slot of workTool; whatever is lacking ends in stop.
void Tzor_Role::ContinueOrStopAutoWork(bool carryOn) {
    auto stop = [&] {
        autoWorkKind = 0;
        targetX = targetY = 0;
        autoMaterial = autoTool = 0;
        areaId = 0;
        autoMode = 0;
        // Copied after the fields are cleared, so the stage receives the emptied state.
        Host().CopyAutoWorkToStage(*this, true);
        toolKind = 0;
        // The pointer's advanced-work stage is its skill-work step (1 or 2 while a step is armed).
        if (auto* cursor = find<Tzor_Cursor>(); cursor && (cursor->skillWorkStep == 1 || cursor->skillWorkStep == 2)) {
            cursor->skillWorkStep = 0;
            ReportAdvancedWork(3);
        }
    };
    // Stop runs even with no automatic work active, since it also resets a pending advanced step.
    if (autoWorkKind == 0) return stop();
    if (!carryOn) {
        Tzor_Role::ShowRoleNotice("取消自动"_gbk);
        return stop();
    }
    if (autoWorkKind == 1) {
        if (autoMaterial == 0 || CountItemSlots(autoMaterial) == 0) return stop();
        if (autoTool != 0 && CountItemSlots(autoTool) > 0) {
            StartAutoWorkCycle(1);
            return;
        }
        Tzor_Role::ShowRoleNotice("取消自动"_gbk);
        return stop();
    }
    if (workTool != 0 && CountItemSlots(static_cast<uint16_t>(workTool)) > 0) {
        StartAutoWorkCycle(2);
        return;
    }
    stop();
}

// ---- combining ----

void Tzor_Role::BeginCombineTargeting(uint16_t item, uint16_t value, uint8_t uses) {
    RoleHost& h = Host();
    combineItem = item;
    combineValue = value;
    combineUses = uses;
    h.LoadCombineCursors(item);
    // A click in this mode cancels; OnCombineTargetClick goes on only once the pointer has reached
    // 24.
    TwSetPointerMode(23);
    h.ArmPickTarget([this] { OnCombineTargetClick(); });
}

void Tzor_Role::CancelCombine() { ClearSlotMark(static_cast<uint16_t>(combineItem), combineValue, 4, combineUses); }

// Compares the stored combineItem with the NPC under the pointer, so it depends on
// BeginCombineTargeting having set the item.
bool Tzor_Role::IsCombineItemForTarget() const {
    const uint16_t npc = Host().NpcKindUnderPointer();
    const int32_t c = combineItem;
    switch (npc) {
        case 41001: case 41002: case 41007: case 41008: case 41025: case 41026: return c == 45013 || c == 45025;
        case 41010: case 41055: return c == 45003 || c == 45004 || c == 45019;
        case 41011: case 41029: return c == 45009 || c == 45022;
        case 41037: return c == 45012;
        default: return false;
    }
}

void Tzor_Role::OnCombineTargetClick() {
    RoleHost& h = Host();
    if (TwPointerMode() != 24) return CancelCombine();
    const auto [x, y] = h.PointerMapPoint();
    if (!h.InCombineRange(x, y)) {
        CancelCombine();
        return Tzor_Role::ShowRoleNotice("距离太远，无法合成物品"_gbk);
    }
    const uint16_t npc = h.NpcKindUnderPointer();
    const int32_t c = combineItem;
    // Tested before the general choice below, where the same two items would open category 41001.
    if ((c == 45013 || c == 45025) && (npc == 41002 || npc == 41008 || npc == 41026)) {
        h.OpenComposeWindow(41002, true);
        return;
    }
    // From here the item alone picks the category: 45022 opens 41011 whichever NPC was clicked.
    uint16_t category = 0;
    if (c == 45013 || c == 45025) category = 41001;
    else if (c == 45003 || c == 45004 || c == 45019) category = 41010;
    else if (c == 45009 || c == 45022) category = 41011;
    else if (c == 45012) category = 41037;
    if (category != 0) h.OpenComposeWindow(category, false);
}
