// The profession guide's tool lists, removing items for points, the sect merge list and invitation, the
// composition equipment tooltip.
#include "account/feature_confirm.h"
#include "account/feature_confirm_shared.h"

#include <array>

#include "account/dask_form.h"
#include "account/list_fills.h"
#include "account/list_actions.h"
#include "account/zor_textinput.h"
#include "base/gbk.h"
#include "base/global.h"
#include "net/msgsender.h"
#include "player/zor_role.h"
#include "ui/zor_edit.h"
#include "world/zor_directory.h"

using namespace fconfirm;

namespace {

bool InRange(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

constexpr uint8_t ToolUses = 60;

enum class ToolUse : uint8_t {
    None,         // the line does nothing
    Work,         // the tool waits for its work target
    Target,       // used on a target, then combined with it
    Composition,  // the recipe window in the tool's category
    Category,     // the category window set up for the tool
};

struct Tool {
    const char* name;  // nullptr: no such line
    uint16_t item;
    ToolUse use;
};

// The tools of professions 1..11, two lines each at most.
const std::array<std::array<Tool, 2>, 11> ProfessionTools{{
    {{{"斧头", 45010, ToolUse::Work}, {"烧炭炉", 0, ToolUse::None}}},
    {{{"锯子", 45011, ToolUse::Composition}, {"刨刀", 45012, ToolUse::Target}}},
    {{{"纺纱", 0, ToolUse::None}, {"织布", 45009, ToolUse::Target}}},
    {{{"针线包", 45006, ToolUse::Category}, {nullptr, 0, ToolUse::None}}},
    {{{"烤炉", 0, ToolUse::None}, {nullptr, 0, ToolUse::None}}},
    {{{"十字搞", 45007, ToolUse::Work}, {"采砂器", 0, ToolUse::None}}},
    {{{"打铁锤", 45013, ToolUse::Target}, {nullptr, 0, ToolUse::None}}},
    {{{"打铁锤", 45013, ToolUse::Target}, {nullptr, 0, ToolUse::None}}},
    {{{"锄头", 45014, ToolUse::Work}, {nullptr, 0, ToolUse::None}}},
    {{{"钓竿", 45001, ToolUse::Work}, {"渔网", 45002, ToolUse::Work}}},
    {{{"锅子", 45003, ToolUse::Target}, {"蒸笼", 45004, ToolUse::Target}}},
}};

void SendUseOnTarget(uint16_t item) {
    if (auto* s = Sender()) s->SendUseItemOnTarget({item, 0, ToolUses});
}

// The tool becomes the current one without the pointer changing: the composition window takes the click.
void HoldTool(uint16_t item) {
    if (Tzor_Role* role = Role()) {
        role->SetWorkTool(item, 0, ToolUses);
    }
}

}  // namespace

// ---- profession tools ----

void ShowProfessionChoice(TDask_Form& list, int32_t slot) {
    static constexpr const char* Professions[] = {"伐木", "工匠", "织布", "裁缝", "猎人", "采矿",
                                                  "炼铁", "铸剑", "农夫", "捕鱼", "厨师"};
    OpenChoiceList(list, 295, "职业种类"_gbk);
    list.userValue3 = slot;
    for (const char* name : Professions) list.AddLine(Gbk(name));
    list.onClick = [&list](int32_t line) { ChooseProfession(list, line); };
    ShowChoiceList(list);
}

void ChooseProfession(TDask_Form& list, int32_t profession) {
    if (!InRange(profession, 1, 11)) return;
    list.userValue2 = profession;
    UseBagItem(list.userValue3);
    // A list still open would keep its old lines and handlers under the new ones: it closes first.
    list.CloseForRefill();
    list.SetBounds(300, 200, 194, 133);
    list.backgroundName = "add009";
    list.title = "工具种类"_gbk;
    list.titleColor = 0x001F;
    list.lineColor = 0x0841;
    list.lineMargin = 25;
    list.onClick = [&list](int32_t line) { ChooseTool(list, line); };
    list.ShowList(TDask_Form::FixedMode);
    list.SetFirstLineTop(56);
    list.SetRowHeight(30);
    const auto& tools = ProfessionTools[static_cast<size_t>(profession - 1)];
    list.AddLine("1." + Gbk(tools[0].name));
    if (tools[1].name) list.AddLine("2." + Gbk(tools[1].name));
}

void ChooseTool(TDask_Form& list, int32_t line) {
    if (!InRange(list.userValue2, 1, 11) || !InRange(line, 1, 2)) return;
    const Tool& tool = ProfessionTools[static_cast<size_t>(list.userValue2 - 1)][static_cast<size_t>(line - 1)];
    if (!tool.name) return;
    Tzor_Role* role = Role();
    switch (tool.use) {
        case ToolUse::None: return;
        case ToolUse::Work:
            if (role) role->BeginToolWork(tool.item, 0, ToolUses);
            return;
        case ToolUse::Target:
            SendUseOnTarget(tool.item);
            if (role) role->BeginCombineTargeting(tool.item, 0, ToolUses);
            return;
        case ToolUse::Composition:
            HoldTool(tool.item);
            TheCraftsServices().OpenRecipeWindow(tool.item);
            SendUseOnTarget(tool.item);
            return;
        case ToolUse::Category:
            HoldTool(tool.item);
            TheCraftsServices().OpenCategoryWindow(tool.item);
            SendUseOnTarget(tool.item);
            return;
    }
}

// ---- the composition equipment choice ----

namespace {
int32_t RememberedCandidate = -1;
}

void ShowCandidateTip(TDask_Form&, int32_t index) {
    auto& lw = TheListWindowHooks();
    if (lw.itemTipVisible && lw.itemTipVisible() && index == RememberedCandidate) return;
    const std::optional<CompositionCandidate> c = TheCraftsServices().RecipeCandidate(index);
    if (!c) return;
    RememberedCandidate = index;
    if (lw.showItemTip) lw.showItemTip(c->item, c->value, -1, 25, 25, c->uses);
}
