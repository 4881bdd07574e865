#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "base/gbk.h"
#include "base/global.h"
#include "battle/battle_painter.h"
#include "battle/command_geometry.h"
#include "battle/kesh_fight.h"

namespace {

using PanelDraw = TKesh_Fight::PanelDraw;

constexpr int32_t InternalForceCommand = 17, TacticsCommand = 21;
constexpr int32_t MaxItems = 16;
constexpr uint16_t Yellow = 0xFFE0, White = 0xFFFF, Blue = 0x001F;
constexpr size_t SealedAcupointsSlot = 6;

const std::array<std::string, 7>& ForceTexts() {
    static const std::array<std::string, 7> texts = {
    "   内力逼毒   "_gbk, "   内力冲穴   "_gbk, "    传内力    "_gbk, "   内力攻击   "_gbk,
    "   吸取内力   "_gbk, "   化去内力   "_gbk, "     取消     "_gbk,
    };
    return texts;
}
const std::array<std::string, 10>& TacticTexts() {
    static const std::array<std::string, 10> texts = {
        "   主动攻击   "_gbk, "   弱点攻击   "_gbk, "   台柱攻击   "_gbk, "   回避攻击   "_gbk, "   完全防御   "_gbk,
        "   保护雇主   "_gbk, "   退后防御   "_gbk, "   走为上策   "_gbk, "   玩家控制   "_gbk, "     取消     "_gbk,
    };
    return texts;
}

}  // namespace

std::vector<PanelDraw> TKesh_Fight::CommandMenuDraws() {
    std::vector<PanelDraw> out;
    if (stripShown == 0 || entryState != 2 || continuousActionOn || repeatPending) return out;
    const int32_t command = selectedCommand;
    if (command < 1 || command > 34) return out;
    // The hit test reads the shifts of the previous frame.
    menuCommand = command;
    hoveredMenuItem = static_cast<uint8_t>(MenuItemUnderPointer());
    const TableStructure& b = buttons[static_cast<size_t>(command)];
    menuShiftX = commandgeometry::MenuShiftX(b.x);
    menuShiftY = commandgeometry::MenuShiftY(b.y);
    // Button positions come from the layout file; keep the sums in range whatever it held.
    const int32_t left = static_cast<int32_t>(std::clamp<int64_t>(int64_t{b.x} + menuShiftX, -100000, 100000));
    const int32_t top = static_cast<int32_t>(std::clamp<int64_t>(int64_t{b.y} + menuShiftY, -100000, 100000));
    PanelDraw frame;
    frame.kind = PanelDraw::Cell;
    frame.picture = "TalkWin2";
    frame.x = left;
    frame.y = top;
    frame.width = commandgeometry::MenuWidth;
    frame.height = commandgeometry::MenuHeight;
    out.push_back(frame);

    PanelHooks& h = ThePanelHooks();
    const int32_t count = std::min<int32_t>(b.skillCount, MaxItems);
    uint16_t forceMaskBits = 0;
    if (command == InternalForceCommand && count >= 1) {
        const int32_t first = b.skills[1].skill;
        forceMaskBits = first < 9999 && h.forceMask ? h.forceMask(first) : 0;
    }
    for (int32_t i = 1; i <= count; ++i) {
        const int32_t skill = b.skills[static_cast<size_t>(i)].skill;
        std::string label = h.skillName ? h.skillName(skill) : std::string();
        uint16_t normal = Yellow, hovered = White;
        bool selectable = true;
        if (command == InternalForceCommand) {
            if (i <= static_cast<int32_t>(ForceTexts().size())) label = ForceTexts()[static_cast<size_t>(i - 1)];
            if (i < count) {
                const bool allowed = i <= 8 && ((forceMaskBits >> (i - 1)) & 1) != 0;
                if (!allowed) {
                    normal = hovered = Blue;
                    selectable = false;
                }
            }
            if (fighters[0].statusSlots[SealedAcupointsSlot] != 0 && (i == 1 || (i >= 3 && i <= 6)))
                normal = hovered = Blue;
        } else if (command == TacticsCommand && i <= static_cast<int32_t>(TacticTexts().size())) {
            label = TacticTexts()[static_cast<size_t>(i - 1)];
        }
        PanelDraw d;
        d.kind = PanelDraw::Text;
        d.text = label;
        d.x = left + commandgeometry::ItemCentre - 4 * static_cast<int32_t>(label.size());
        d.y = top + commandgeometry::ItemTop + commandgeometry::ItemStep * (i - 1);
        d.lineStep = 15;
        if (i == hoveredMenuItem && selectable) {
            d.textKind = 3;
            d.colour = hovered;
        } else {
            d.textKind = 2;
            d.colour = normal;
        }
        out.push_back(d);
    }
    return out;
}

void TMyImage::DrawCommandMenu() {
    if (TKesh_Fight* fight = find<TKesh_Fight>()) TKesh_Fight::DrawPanel(fight->CommandMenuDraws());
}

// The talk window is drawn by its own owner for now.
void TMyImage::DrawTalkWindow() {}
