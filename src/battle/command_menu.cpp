/*
 * Turns battle state into panels on the back surface: a pop-up menu for the selected command and a
 * talk window for dialogue. Both are first built as lists of PanelDraw entries and then handed to
 * DrawPanel, so the layout decisions stay apart from the painting. Building the menu also writes
 * the hover and shift fields of the fight, while planning the talk window changes nothing and
 * works only from its arguments. List order is paint order, so backgrounds go in before what lies
 * on them.
 */
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "base/gbk.h"
#include "base/global.h"
#include "battle/battle_painter.h"
#include "battle/kesh.h"
#include "battle/command_geometry.h"
#include "battle/kesh_fight.h"
#include "battle/talk_window.h"
#include "media/mainrole.h"
#include "martial/quen_kf_unit.h"
#include "media/zor_db_cachepic.h"
#include "platform/surface.h"
#include "player/npc_data.h"
#include "world/zor_manmanager.h"

namespace {

// The internal-force actions a martial art allows: the low bits of its attribute record's command
// value; none for an art without a record.
uint16_t ForceMask(const TQuen_KFManager* arts, int32_t skill) {
    // A missing manager and an art without a record both end as -1 and so as mask 0, which allows
    // no action. The size test also guards against an index past the end of SkillAttrs.
    const int32_t at = arts ? arts->FindSkillAttr(skill) : -1;
    if (at < 0 || static_cast<size_t>(at) >= SkillAttrs.size()) return 0;
    return static_cast<uint16_t>(SkillAttrs[static_cast<size_t>(at)].CommandValue);
}

}  // namespace

namespace {

using PanelDraw = TKesh_Fight::PanelDraw;

constexpr int32_t InternalForceCommand = 17, TacticsCommand = 21;
constexpr int32_t MaxItems = 16;
constexpr uint16_t Yellow = 0xFFE0, White = 0xFFFF, Blue = 0x001F;
constexpr size_t SealedAcupointsSlot = 6;

// Each text is padded to 14 bytes in GBK (two per Chinese character, one per space), so all rows
// start at the same x once centred. An entry's place in the array is its item number minus one.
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
    // With no menu to show, the list is empty and menuCommand, the hovered item and the shifts
    // keep their last values.
    if (stripShown == 0 || entryState != 2 || continuousActionOn || repeatPending) return out;
    const int32_t command = selectedCommand;
    if (command < 1 || command > 34) return out;
    // The hit test reads the shifts of the previous frame.
    menuCommand = command;
    // menuCommand has to be set before this call, and the shifts are renewed only after it. For a
    // button at (650, 300) they become -150, since 800 - 650 is under 170, and -200, since 480 -
    // 300 is under 220, putting the frame at (500, 100).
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

    // The manager may be absent; skill names are then empty, but the fixed force and tactic texts
    // still appear.
    const auto* arts = find<TQuen_KFManager>();
    // Entries in skills are read from index 1, so the loop runs from 1 to count inclusive; a
    // longer list is cut at 16 rows.
    const int32_t count = std::min<int32_t>(b.skillCount, MaxItems);
    uint16_t forceMaskBits = 0;
    if (command == InternalForceCommand && count >= 1) {
        // The first entry's skill decides the mask for the whole force menu. Numbers from 9999 up
        // are not looked up and allow nothing.
        const int32_t first = b.skills[1].skill;
        forceMaskBits = first < 9999 ? ForceMask(arts, first) : 0;
    }
    for (int32_t i = 1; i <= count; ++i) {
        const int32_t skill = b.skills[static_cast<size_t>(i)].skill;
        std::string label = arts ? arts->GetSkillName(skill) : std::string();
        uint16_t normal = Yellow, hovered = White;
        bool selectable = true;
        if (command == InternalForceCommand) {
            if (i <= static_cast<int32_t>(ForceTexts().size())) label = ForceTexts()[static_cast<size_t>(i - 1)];
            // The last entry skips the mask test. In a full list of seven that is the cancel row,
            // which stays selectable even with mask 0.
            if (i < count) {
                const bool allowed = IsChoiceInMask(static_cast<uint8_t>(i), static_cast<uint8_t>(forceMaskBits & 0xFF));
                if (!allowed) {
                    normal = hovered = Blue;
                    selectable = false;
                }
            }
            // A non-zero slot turns entries 1 and 3 to 6 blue whatever the mask said. Entry 2, the
            // one that drives force against sealed points, and entry 7 keep their colours.
            if (fighters[0].statusSlots[SealedAcupointsSlot] != 0 && (i == 1 || (i >= 3 && i <= 6)))
                normal = hovered = Blue;
        } else if (command == TacticsCommand && i <= static_cast<int32_t>(TacticTexts().size())) {
            label = TacticTexts()[static_cast<size_t>(i - 1)];
        }
        PanelDraw d;
        d.kind = PanelDraw::Text;
        d.text = label;
        // Half the text width is 4 pixels per byte, so a 14-byte label starts 56 pixels left of
        // the centre, at left + 29.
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

namespace {

// The speaker number that stands for the player's own character in a talk line; it selects both
// the portrait and the name.
constexpr uint16_t OwnSpeaker = 38520;
// A line of this text always shows the own character's portrait frame, whoever speaks it.
constexpr int32_t OwnPortraitText = 50475;
constexpr uint16_t TalkYellow = 0xFFE0;
constexpr int32_t TalkLineStep = 22;
// The portrait box of a drawn figure, its foot point, and the facing and kind it stands in.
constexpr PicRect TalkFigureClip{0, 470, 120, 590};
constexpr int32_t TalkFigureX = 60, TalkFigureY = 570, TalkFigureFacing = 5, TalkFigureKind = 2, TalkRoleAction = 7;

bool TalkMode(uint8_t mode) { return mode == 3 || mode == 6 || mode == 9 || mode == 18 || mode == 32; }

TKesh_Fight::PanelDraw TalkPicture(std::string name, int32_t x, int32_t y) {
    PanelDraw d;
    d.kind = PanelDraw::Picture;
    d.picture = std::move(name);
    d.x = x;
    d.y = y;
    return d;
}

// Every text of the window sits on the row at y 500, so the name and the speech differ only in x.
TKesh_Fight::PanelDraw TalkText(std::string text, int32_t x) {
    PanelDraw d;
    d.kind = PanelDraw::Text;
    d.textKind = 2;
    d.colour = TalkYellow;
    d.lineStep = TalkLineStep;
    d.text = std::move(text);
    d.x = x;
    d.y = 500;
    return d;
}

// A missing composer or picture store leaves the portrait out, and the rest of the window is still
// drawn.
void DrawTalkPortrait(const TalkPortrait& p) {
    switch (p.kind) {
        case TalkPortrait::None: return;
        case TalkPortrait::OwnFigure:
        case TalkPortrait::NpcFigure: {
            Tmainrole* composer = find<Tmainrole>();
            if (!composer) return;
            if (p.kind == TalkPortrait::NpcFigure) {
                composer->DrawFigureToSurface(TalkFigureX, TalkFigureY, 0, TalkFigureClip, platform::BackSurface().View(),
                                              0, TalkFigureFacing, TalkFigureKind, p.figure);
                return;
            }
            RoleLooks looks;
            looks.model = p.model;
            looks.action = TalkRoleAction;
            looks.direction = TalkFigureFacing;
            looks.items = p.looks;
            composer->DrawRoleToSurface(TalkFigureX, TalkFigureY, false, looks, TalkFigureClip,
                                        platform::BackSurface().View(), nullptr);
            return;
        }
        case TalkPortrait::OwnFrame: {
            Tzor_CachePicDB* db = find<Tzor_CachePicDB>();
            // A missing store gives -1 as well, so the test on pic also protects the use of db
            // below.
            const int32_t pic = db ? db->GetFramePic(p.set, p.group, p.frame) : -1;
            if (pic >= 0) db->DrawPic(pic, platform::BackSurface(), 0, 400, true);
            return;
        }
    }
}

}  // namespace

TalkWindowHooks& TheTalkWindowHooks() {
    static TalkWindowHooks hooks;
    return hooks;
}

// Returns an empty plan when no talk is due, so the caller can draw the result without checking
// it.
TalkWindowPlan PlanTalkWindow(const TKesh_Fight& fight, bool dialogueRunning, const TalkSpeaker& speaker,
                              const TalkOwnCharacter& own) {
    TalkWindowPlan plan;
    // The index test must stay ahead of the read of talkList below.
    if (!dialogueRunning || !TalkMode(fight.setup.mode) || fight.dialogueLine >= fight.talkList.size()) return plan;
    const TKesh_Fight::TalkLine& line = fight.talkList[fight.dialogueLine];
    const Human& self = fight.fighters[0];
    plan.pictures.push_back(TalkPicture("TalkWin1", 0, 460));
    // A found speaker is shown as the own figure, as a face picture such as "f12" for face 12, or,
    // with face 0, as a drawn figure. An unknown speaker falls to the own portrait frame, or to no
    // portrait if that is unset.
    if (speaker.found && line.text != OwnPortraitText) {
        if (line.speaker == OwnSpeaker) {
            plan.portrait.kind = TalkPortrait::OwnFigure;
            plan.portrait.model = static_cast<uint16_t>(self.figure);
            plan.portrait.looks = own.looks;
        } else if (speaker.face != 0) {
            plan.pictures.push_back(TalkPicture("f" + std::to_string(speaker.face), 0, 400));
        } else {
            plan.portrait.kind = TalkPortrait::NpcFigure;
            plan.portrait.figure = speaker.figure;
        }
    } else if (own.portrait) {
        // Sex 1 uses set 0 with the number as it is; sex 2 uses set 1 with 127 taken off, so
        // number 130 becomes frame 3.
        const auto [sex, number] = *own.portrait;
        plan.portrait.kind = TalkPortrait::OwnFrame;
        plan.portrait.set = sex - 1;
        plan.portrait.group = 3;
        plan.portrait.frame = sex == 2 ? number - 127 : number;
    }
    // The name doesn't follow the portrait rule: a found speaker of the own-portrait text still
    // appears under their own name.
    const std::string& name = speaker.found && line.speaker != OwnSpeaker ? speaker.name : self.name;
    plan.texts.push_back(TalkText(name + ":", 220));
    // The speech starts 10 pixels further right per byte of the name, so a 6-byte name puts it at
    // x 280. Counting at most 60 bytes keeps the offset within 600.
    plan.texts.push_back(TalkText(fight.talkText, 220 + 10 * static_cast<int32_t>(std::min<size_t>(name.size(), 60))));
    return plan;
}

void TMyImage::DrawTalkWindow() {
    TKesh_Fight* fight = find<TKesh_Fight>();
    const TKesh* screen = find<TKesh>();
    // The line index is checked here too, because the speaker lookup reads talkList before the
    // plan makes its own check.
    if (!fight || !screen || fight->dialogueLine >= fight->talkList.size()) return;
    TalkSpeaker speaker;
    if (const Tzor_NpcData* npcs = find<Tzor_NpcData>()) {
        const Tzor_NpcData::Face face = npcs->FaceOf(fight->talkList[fight->dialogueLine].speaker);
        speaker = {face.found, face.name, face.portrait, face.figure};
    }
    TalkOwnCharacter own;
    if (const auto* men = find<Tzor_ManManager>())
        if (const Tzor_Man* self = men->OwnCharacter()) own.looks = self->looks;
    // The hook is tested before it is called; left unset, own.portrait stays empty.
    if (const TalkWindowHooks& h = TheTalkWindowHooks(); h.ownPortrait) own.portrait = h.ownPortrait();
    const TalkWindowPlan plan = PlanTalkWindow(*fight, screen->dialogueRunning, speaker, own);
    // The portrait goes between the two lists so that it covers the window background and the
    // texts stay on top.
    TKesh_Fight::DrawPanel(plan.pictures);
    DrawTalkPortrait(plan.portrait);
    TKesh_Fight::DrawPanel(plan.texts);
}
