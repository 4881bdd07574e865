#include "app/chat_wiring.h"
#include "crafts/advanced_skill_links.h"
#include "app/world_objects_wiring.h"
#include "housing/house_editor_scene.h"
#include "app/mouse_routing.h"

#include "app/own_role_slots_wiring.h"
#include "crafts/compose_links.h"  // the composition windows
#include "crafts/gathering_work.h"
#include "crafts/life_tools.h"
#include "app/self_art_wiring.h"
#include "sea/ship_building_scene.h"
#include "sea/sea_base_scene.h"

#include "app/rest_couple_wiring.h"
#include <algorithm>
#include <iterator>
#include <memory>

#include "account/dask_form.h"
#include "account/zor_dialogs.h"
#include "app/key_routing.h"
#include "sea/sea_shots.h"  // the snowball pointer's ammunition manager
#include "app/ship_control_wiring.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "sea/windows/dask_ctrlboat.h"
#include "events/cross_server_windows.h"  // the cross-server NPCs' windows
#include "events/windows/rald_crosscamp.h"
#include "account/zor_textinput.h"
#include "features/stalls/mirv_highlevelskill.h"
#include "sea/windows/vosk_mapform.h"
#include "society/windows/child_window_links.h"
#include "hud/bolk_mapform.h"
#include "hud/rald_showmap.h"
#include "hud/zor_commandform.h"
#include "hud/zor_commandform_view.h"
#include "hud/zor_controlform.h"
#include "hud/zor_noteform.h"
#include "hud/zor_selecttalkerform.h"
#include "itemwin/zor_itemform.h"
#include "artwin/dask_drillwugon.h"
#include "media/zor_file.h"
#include "platform/display.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "player/zor_role.h"
#include "shell/zor_gameset.h"
#include "shell/zor_stagectrl.h"
#include "ui/zor_button.h"
#include "ui/zor_cursor.h"
#include "ui/zor_image.h"
#include "ui/zor_menuhandler.h"
#include "world/children/child_links.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"
#include "world/zor_mapobject.h"
#include "world/zor_scene.h"

namespace {

enum : uint8_t { Left = 0, Right = 1, Middle = 2 };
using Kind = Tzor_MapObject::Kind;

int32_t SceneKind() {
    auto* scene = find<Tzor_SceneCtrl>();
    return scene ? scene->sceneKind : -1;
}
bool InBattle() { return SceneKind() == 2 && find<TKesh_Fight>() != nullptr; }
bool SceneBusy() {
    auto* scene = find<Tzor_SceneCtrl>();
    return scene && scene->busy;
}
void Notice(const std::string& text) {
    notices::Notice(text, 0);
}
Tzor_GrBasic* ControlUnder(const Tzor_MenuHandler& w) { return dynamic_cast<Tzor_GrBasic*>(w.UnderPointer()); }
Tzor_MapObject* MapObjectUnder(const Tzor_MenuHandler& w) { return dynamic_cast<Tzor_MapObject*>(w.UnderPointer()); }
bool Holds(const Tzor_GrBasic* window, const Tzor_GrBasic* control) {
    return window && control && (window == control || window->Contains(control));
}

void ClickCharacter(Tzor_MapObject& man) {
    auto* options = find<Tzor_GameSet>();
    if (man.own || !options || !options->clickChoosesTalkPartner) return;
    ChooseTalkTarget(man.characterId);
}

int32_t SceneNumber() {
    auto* scene = find<Tzor_SceneCtrl>();
    return scene ? scene->sceneNumber : 0;
}
bool OnSecondLink() {
    auto* link = find<Tzor_Commute>();
    return link && link->OnSecondLink();
}

// An NPC of the cross-server maps while the game runs on the second link: on the battle map it asks
// the server for the battle; elsewhere its kind opens a cross-server window.
void CrossServerNpcClick(int32_t npcKind) {
    if (SceneNumber() == 15049) {
        if (auto* link = find<Tzor_Commute>()) link->QueueMessage("1a");
        return;
    }
    OpenCrossServerNpcWindow(npcKind);
}

// What a left press on the world does when no window took it.
void LeftOnWorld(Tzor_MenuHandler& w, uint8_t shift, int32_t x, int32_t y) {
    Tzor_MapObject* object = MapObjectUnder(w);
    auto* role = find<Tzor_Role>();
    const int32_t unconscious = role ? role->unconscious : 0;
    if (!object) {
        if (!w.modal && !w.UnderPointer()) WalkClick(shift, x, y);
        return;
    }
    switch (object->kind) {
    case Kind::GroundItem:
    case Kind::Body:
        if (unconscious > 30 && SceneKind() != 2) return Notice("昏迷中......"_gbk);
        return object->Click();
    case Kind::Npc:
        if (SceneBusy()) return;
        if (unconscious > 70 && SceneKind() != 2) return Notice("昏迷中......"_gbk);
        if (const int32_t map = SceneNumber(); OnSecondLink() && (map == 15044 || map == 15049))
            return CrossServerNpcClick(object->npcKind);
        if (!w.modal) object->Click();
        return;
    case Kind::Mount:
        if (!SceneBusy() && !w.modal) object->Click();
        return;
    case Kind::Character:
        return ClickCharacter(*object);
    case Kind::HqModule:  // a headquarters building answers in any scene kind
        return object->Click();
    case Kind::HouseModule:
        if (SceneKind() == 8) object->Click();
        return;
    case Kind::Carriage: {
        auto* men = find<Tzor_ManManager>();
        if (men && men->ownInCarriageNotDriving && object->carriageKind != 1) return;
        return object->Click();
    }
    case Kind::Child:
        return ClickChildOnMap(*object);
    default:
        return object->Click();
    }
}

void RightOnWorld(Tzor_MenuHandler& w, uint8_t shift, int32_t x, int32_t y) {
    if (Tzor_GrBasic* control = ControlUnder(w)) return control->RightMouseDown(shift, x, y);
    if (Tzor_MapObject* object = MapObjectUnder(w)) {
        if (object->kind == Kind::HouseModule || object->kind == Kind::Child) object->RightClick();
        else if (object->kind == Kind::Mount && !SceneBusy() && !w.modal) object->RightClick();
        return;
    }
    if (auto* cursor = find<Tzor_Cursor>()) cursor->ResumePick();
}

// The tools that suit each terrain work type (1..4) of a gathering spot.
bool ToolSuitsWorkType(int32_t type, int32_t tool) {
    static constexpr int32_t Type1[] = {45010, 45023, 45035, 45039, 45403, 45423};
    static constexpr int32_t Type2[] = {45001, 45002, 45018, 45033, 45037, 45405, 45425};
    static constexpr int32_t Type3[] = {45007, 45021, 45034, 45038, 45401, 45421};
    static constexpr int32_t Type4[] = {45014, 45026, 45036, 45040, 45214, 45269, 45321, 45408, 45428};
    auto in = [tool](const auto& list) { return std::find(std::begin(list), std::end(list), tool) != std::end(list); };
    switch (type) {
    case 1: return in(Type1);
    case 2: return in(Type2);
    case 3: return in(Type3);
    case 4: return in(Type4);
    default: return false;
    }
}

// A press while gathering work runs: the control panel's buttons and the message window stay usable;
// anywhere else the own character stops, and the work ends unless the held tool suits the spot.
void GatheringPress(Tzor_MenuHandler& w, Tzor_Cursor& cursor, Tzor_Role& role, uint8_t button, uint8_t shift,
                    int32_t x, int32_t y) {
    Tzor_GrBasic* under = ControlUnder(w);
    auto* panel = find<Tzor_ControlForm>();
    if (button == Left && dynamic_cast<Tzor_Button*>(under) && Holds(panel, under)) return under->MouseDown(shift, x, y);
    if (auto* notes = find<Tzor_NoteForm>(); notes && under && Holds(notes, under)) {
        if (button == Left) notes->DoubleClick();
        else notes->RightMouseDown(shift, x, y);
        return;
    }
    auto* men = find<Tzor_ManManager>();
    Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
    if (own && own->action == Tzor_Man::Walking) return;
    const int32_t type = GatheringWorkType();
    if (own) own->StopAndSnap();
    if (ToolSuitsWorkType(type, role.workTool)) return;
    role.ClearWorkValue();
    cursor.SetMode(0);
    if (cursor.hooks.relinkShortcut) cursor.hooks.relinkShortcut();
    StopGatheringWork();
    role.ContinueOrStopAutoWork(false);
    if (auto* list = find<TDask_Form>()) list->pendingUseSlot = 0;
}

// A right press on the chat line pastes the clipboard byte by byte, so the line's length limit holds.
bool PasteIntoChatLine(Tzor_MenuHandler& w) {
    Tzor_GrBasic* under = ControlUnder(w);
    auto* panel = find<Tzor_ControlForm>();
    if (!under || !IsTextEntry(under) || !ClipboardHook()) return false;
    const std::string text = ClipboardHook()();
    if (text.empty()) return false;
    if (panel && Holds(panel, under))
        for (char c : text) TypeInto(under, static_cast<uint8_t>(c));
    return true;
}

}  // namespace

Hook<std::string()>& ClipboardHook() {
    static Hook<std::string()> hook{"MouseRouting.ClipboardHook"};
    return hook;
}

void WalkClick(uint8_t, int32_t x, int32_t y) {
    auto& w = the<Tzor_MenuHandler>();
    if (FrameTick - w.lastSceneChangeTime <= WalkAfterSceneChangeMs) return;
    auto* role = find<Tzor_Role>();
    auto* stage = find<Tzor_StageCtrl>();
    auto* men = find<Tzor_ManManager>();
    if (role && role->transport != 0) return;
    if (!stage || stage->currentStage != Tzor_StageCtrl::Game || !men) return;
    if (x < 0 || y < 0 || x >= 800 || y >= 600) return;
    const int32_t kind = SceneKind();
    int32_t mapX = x, mapY = y;
    if (kind == 0 || kind == 1 || kind == 6 || kind == 8) {
        if (role && role->paralysed) return Notice("麻痹中......"_gbk);
        if (role && role->sealed) return Notice("封穴中......"_gbk);
        if (role && role->unconscious > 0) return Notice("昏迷中......"_gbk);
        if (role && role->waitingAnswer) return Notice("稍待对方回应"_gbk);
        if (stage->busy) return;
        if (auto* map = find<Tzor_MapCtrl>()) {
            mapX += map->viewX;
            mapY += map->viewY;
        }
        // The walk grid holds only points whose coordinates sum to an even number.
        if ((mapX + mapY) % 2 != 0) ++mapX;
    }
    // A member of a walking group follows its leader's walk orders, not the clicks.
    if (const Tzor_Man* own = men->OwnCharacter(); own && !own->IsFreeToAct()) return;
    const bool sitting = men->ownInCarriageNotDriving;
    switch (kind) {
    case 0:
        if (sitting || (role && role->workValue == 5)) return;
        if (role && role->shipId != 0) return men->ShipWalkTo(mapX, mapY);
        if (men->leapFlag) return men->LeapTo(mapX, mapY);
        return men->WalkTo(mapX, mapY);
    case 1:
        if (!sitting) men->WalkInterior(mapX, mapY);
        return;
    case 6:
    case 8:
        if (!sitting) men->WalkBuilding(mapX, mapY);
        return;
    default:
        return;
    }
}

bool CancelPointerAction(uint8_t button, uint8_t shift, int32_t x, int32_t y) {
    auto& w = the<Tzor_MenuHandler>();
    auto* cursor = find<Tzor_Cursor>();
    Tzor_GrBasic* under = ControlUnder(w);
    // A pointer held by a heart display answers the open question with Cancel: its Cancel button is
    // pressed, so the box also hides once the pressed frame has shown.
    if (cursor && cursor->locked) {
        if (auto* confirm = find<Tzor_OKCancelForm>(); confirm && confirm->visible)
            confirm->cancelButton->MouseDown(shift, x, y);
        else if (auto* ask = find<TDask_OKCancelForm>(); ask && ask->visible)
            ask->cancelButton->MouseDown(shift, x, y);
        return true;
    }
    auto* panel = find<Tzor_ControlForm>();
    auto* talker = find<Tzor_SelectTalkerForm>();
    const bool talkerButton = dynamic_cast<Tzor_Button*>(under) && under != talker && Holds(talker, under);
    if (under && ((under != panel && Holds(panel, under)) || talkerButton)) {
        under->MouseDown(shift, x, y);
        return true;
    }
    auto* notes = find<Tzor_NoteForm>();
    if (under && Holds(notes, under)) {
        if (button == Left) notes->DoubleClick();
        else notes->RightMouseDown(shift, x, y);
        return true;
    }
    // The alchemy furnace's window, when open, takes the click with its own cancel (its subsystem).
    if (CancelFurnaceByPress()) {
        if (cursor) {
            cursor->SetMode(0);
            cursor->SetActionMode(false);
        }
        return true;
    }
    if (!find<Tmirv_HighLevelSkill>()) return false;
    ClearAdvancedWorkTarget();
    // The advanced-skill work pointer returns to the arrow; other pointers keep the click going.
    if (cursor && cursor->mode == 88) {
        cursor->SetMode(0);
        cursor->SetActionMode(false);
        return true;
    }
    return false;
}

void RouteMouseDown(uint8_t button, uint8_t shift, int32_t x, int32_t y) {
    auto& w = the<Tzor_MenuHandler>();
    auto* stage = find<Tzor_StageCtrl>();
    auto* scene = find<Tzor_SceneCtrl>();
    auto* cursor = find<Tzor_Cursor>();
    if (!stage || stage->quitting) return;                                          // 1
    if (stage->currentStage == Tzor_StageCtrl::Splash) return stage->LeaveStage();
    const int32_t kind = SceneKind();
    if (kind == 3) return scene->PassMouseDownToMiniGame(button, shift, x, y);  // 2
    if (kind == 4 && button == Right) scene->PassMouseDownToDice(button, shift, x, y);  // 3
    if (w.PopupPress(button, shift, x, y)) return;                              // 4
    if (w.PopListPress(button, shift, x, y)) return;                            // 5
    Tzor_GrBasic* under = ControlUnder(w);
    if (w.modal && under && !Holds(w.modalWindow, under)) return;  // 6
    auto* mini = find<TKesh_Handle>();                             // 7
    if (mini) mini->MouseDown(x, y, button);
    if (w.modal && KeshMenuOpen()) return;
    if (cursor && cursor->actionMode) {  // 8
        auto* practice = find<TDask_DrillWugon>();
        if (cursor->style != 1 && cursor->style != 2 && cursor->mode == 45 && practice) {
            // A press the pointer's cancel did not take pauses the practice: the window goes idle.
            if (!CancelPointerAction(button, shift, x, y)) practice->idle = true;
            return;
        }
        // Composing: a press that nothing else takes disarms the composition and its pending item.
        if (cursor->mode == 48 && CompositionWindowOpen()) {
            if (!CancelPointerAction(button, shift, x, y)) {
                DisarmComposition();
                if (auto* list = find<TDask_Form>()) list->pendingUseSlot = 0;
            }
            return;
        }
        if (cursor->style != 3) {
            CancelPointerAction(button, shift, x, y);
            return;
        }
    }
    if (scene && scene->actionFlag && cursor && cursor->workKind == 4 && cursor->hooks.sendWorkStep)  // 9
        cursor->hooks.sendWorkStep(3);
    if (button == Middle) return;  // 10
    if (cursor && cursor->pickArmed) {  // 11
        cursor->pickArmed = false;
        if (button == Left) cursor->PickClick(button, shift, x, y);
        else cursor->PickRightClick();
        auto* object = MapObjectUnder(w);
        if (!(cursor->mode == 63 && !(object && object->kind == Kind::WorldObject))) return;
        cursor->SetMode(0);
    }
    if (auto* practice = find<TDask_DrillWugon>();  // 12
        practice && (!cursor || cursor->style < 1 || cursor->style > 3)) {
        auto* box = find<Tzor_MessageForm>();
        auto* confirm = find<Tzor_OKCancelForm>();
        if (!Holds(practice, under) && box && confirm && !box->visible && !confirm->visible) return;
    }
    if (auto* camp = find<TRald_WCGSelParty>()) {  // 13
        auto* box = find<Tzor_MessageForm>();
        auto* confirm = find<Tzor_OKCancelForm>();
        auto* input = find<Tzor_TextInputForm>();
        if (!Holds(camp, under) && box && confirm && input && !box->visible && !confirm->visible && !input->visible)
            return;
    }
    if (auto* role = find<Tzor_Role>();  // 14
        kind == 0 && cursor && cursor->mode == 22 && role && role->transport == 0 && cursor->style != 2)
        return GatheringPress(w, *cursor, *role, button, shift, x, y);
    if (auto* skills = find<Tmirv_HighLevelSkill>(); kind == 0 && skills && skills->workState == 0) {  // 15
        // The advanced work runs until a press beside the worked objects: that press only ends it.
        if (const auto* object = MapObjectUnder(w); object && object->kind == Kind::WorldObject) return;
        skills->StopRunningWork();
        if (cursor) cursor->pickArmed = false;
        return;
    }
    if (button == Left) {  // 16
        if (w.buttonState & Tzor_MenuHandler::RightDownBit) return;
        w.FocusControlUnderPointer();
        w.buttonState |= Tzor_MenuHandler::LeftDragBit | Tzor_MenuHandler::LeftDownBit;
        if (w.focus) w.focus->MouseDown(shift, x, y);
        else LeftOnWorld(w, shift, x, y);
    } else {  // 17
        if (w.buttonState & Tzor_MenuHandler::LeftDownBit) return;
        w.buttonState |= Tzor_MenuHandler::RightDownBit;
        RightOnWorld(w, shift, x, y);
        if (PasteIntoChatLine(w)) return;
    }
    if (w.worldMapOpen) {  // 18
        // A press on the map itself (or on the region map shown in its place) closes it; one on an arrow
        // pages it.
        auto* map = find<TVosk_MapForm>();
        const Tzor_GrBasic* region = find<TBolk_MapForm>();
        if (map && under && (under == map || under == region)) {
            w.worldMapOpen = false;
            w.QueueHide(map);
            return;
        }
    }
    if (w.mazeMapOpen) {
        auto* maze = find<Trald_ShowMap>();
        if (maze && Holds(maze, under)) {
            w.mazeMapOpen = false;
            w.QueueHide(maze);
            return;
        }
    }
    if (!w.modal && ShipBuildingSceneMouseDown(kind, x, y)) return;  // 19: the ship under construction
    if (HouseEditorMouseDown(kind, button, w)) return;  // the house layout editor's scene
    if (w.UnderPointer()) return;  // 20
    if (SeaBaseEditorMouseDown(kind, button, x, y)) return;  // the sea-base editor (12)
    if (kind == 0 && button == Left)
        if (const auto* map = find<Tzor_MapCtrl>(); map && SeaBaseFacilityClick(x + map->viewX, y + map->viewY)) return;
    if (SelfArtSceneMouseDown(kind, button, x, y)) return;  // the light preview (10) and designer (11)
    if (InBattle()) {              // 21
        if (auto* battle = find<TKesh>()) battle->BattleMouseDown(x, y, button);
        return;
    }
    if (kind == 4 && button == Left) scene->PassMouseDownToDice(button, shift, x, y);  // 22
    // A right press on the race ground asks for a sprint while the own runner races and does not sprint.
    if (auto* role = find<Tzor_Role>();  // 23
        kind == 0 && button == Right && SceneNumber() == 6457 && role && role->aspectFlags[0] != 0 && !role->sprinting)
        if (auto* link = find<Tzor_Commute>()) link->QueueMessage(std::string{char(155), char(42)});
}

void RouteMouseUp(uint8_t button, uint8_t shift, int32_t x, int32_t y) {
    auto& w = the<Tzor_MenuHandler>();
    if (!find<Tzor_StageCtrl>()) return;
    auto* scene = find<Tzor_SceneCtrl>();
    auto* cursor = find<Tzor_Cursor>();
    if (auto* mini = find<TKesh_Handle>()) mini->MouseUp(x, y, button);
    const int32_t kind = SceneKind();
    SelfArtSceneMouseUp(kind, button, x, y);  // a light dropped in the designer (11)
    ShipBuildingSceneMouseUp(kind, x, y);  // a part dropped in the building scene (5)
    HouseEditorMouseUp(kind, button);  // the house layout editor's press ends
    SeaBaseEditorMouseUp(kind);
    if (kind == 4) return scene->PassMouseUpToDice(button, shift, x, y);
    if (kind == 3) {
        if (button == Right) w.buttonState &= static_cast<uint8_t>(~Tzor_MenuHandler::RightDownBit);
        return scene->PassMouseUpToMiniGame(button, shift, x, y);
    }
    if (cursor && cursor->actionMode) {
        if (button == Left) w.buttonState &= static_cast<uint8_t>(~Tzor_MenuHandler::LeftDownBit);
        if (button == Right) w.buttonState &= static_cast<uint8_t>(~Tzor_MenuHandler::RightDownBit);
        return;
    }
    if (button == Left) {
        const bool rightHeld = w.buttonState & Tzor_MenuHandler::RightDownBit;
        w.buttonState &= static_cast<uint8_t>(~(Tzor_MenuHandler::LeftDragBit | Tzor_MenuHandler::LeftDownBit));
        if (rightHeld) return;
        if (cursor && cursor->carrying && cursor->carried) {
            if (auto* carried = dynamic_cast<Tzor_MapObject*>(cursor->carried)) return carried->Drop(shift, x, y);
        }
        if (w.draggedControl) return w.draggedControl->MouseUp(shift, x, y);
        if (w.focus) return w.focus->MouseUp(shift, x, y);
    } else if (button == Right) {
        const bool leftHeld = w.buttonState & Tzor_MenuHandler::LeftDownBit;
        w.buttonState &= static_cast<uint8_t>(~Tzor_MenuHandler::RightDownBit);
        if (leftHeld) return;
        if (w.draggedControl) return w.draggedControl->RightMouseUp(shift, x, y);
        if (w.focus) w.focus->RightMouseUp(shift, x, y);
    }
    if (!w.UnderPointer() && InBattle())
        if (auto* battle = find<TKesh>()) battle->BattleMouseUp(x, y, button);
}

void RouteMouseMove(uint8_t shift, int32_t x, int32_t y) {
    auto& w = the<Tzor_MenuHandler>();
    w.SetPointer(x, y);
    auto* scene = find<Tzor_SceneCtrl>();
    const int32_t kind = SceneKind();
    if (kind == 3) return scene->PassKeyToMiniGame(shift, x, y);
    if (kind == 4) scene->PassKeyToDice(shift, x, y);
    if (!find<Tzor_StageCtrl>()) return;
    SelfArtSceneMouseMove(kind, x, y);  // a light dragged in the designer (11)
    SeaBaseEditorMouseMove(kind, x, y);
    if ((w.buttonState & Tzor_MenuHandler::LeftDragBit) && w.focus) return w.focus->MouseDrag(shift, x, y);
    auto* mini = find<TKesh_Handle>();
    if (mini) mini->MouseMove(x, y);
    if (InBattle())
        if (auto* battle = find<TKesh>()) battle->BattleMouseMove(x, y);
}

void RouteDoubleClick() {
    auto& w = the<Tzor_MenuHandler>();
    if (!find<Tzor_StageCtrl>()) return;
    Tzor_GrBasic* under = ControlUnder(w);
    if (w.modal) {
        if (under && Holds(w.modalWindow, under)) under->DoubleClick();
        return;
    }
    if (w.focus) w.focus->DoubleClick();
    if (InBattle()) {
        if (auto* battle = find<TKesh>()) battle->BattleDoubleClick();
        return;
    }
    if (auto* object = MapObjectUnder(w); object && object->kind == Kind::Follower) object->DoubleClick();
}

void WirePointerHooks(Tzor_Cursor& cursor) {
    WireChildCursorHooks(cursor);
    WireCoupleCursorHooks(cursor);  // the two-step picks of the heart and flight actions
    WireSelfArtCursorHooks(cursor);  // the partner pick of a joint move
    WireComposeCursorHooks(cursor);  // mode 48's end: the next automatic composition step
    WireWorldObjectCursorHooks(cursor);  // the roast pointer, the essence check, the placing step
    WireAdvancedSkillCursorHooks(cursor);  // mode 63's end: the advanced work goes on or ends
    AttachAmmunitionPointer(cursor);  // mode 57: the ammunition manager is made before the throw
    WireShipControlCursor(cursor);  // mode 46: the ship control window's aimed shot
    WireItemActionCursor(cursor);  // modes 70 and 71: the carried item acts on another character
    cursor.hooks.practiceWindowClick = [] {
        auto* drill = find<TDask_DrillWugon>();
        return drill && drill->RepeatLastClick();
    };
    cursor.hooks.sceneNumber = [] {
        auto* scene = find<Tzor_SceneCtrl>();
        return scene ? scene->sceneNumber : 0;
    };
    cursor.hooks.viewOrigin = [](int32_t& x, int32_t& y) {
        if (auto* map = find<Tzor_MapCtrl>()) x = map->viewX, y = map->viewY;
    };
    cursor.hooks.setSceneAction = [](bool on) {
        if (auto* scene = find<Tzor_SceneCtrl>()) {
            scene->actionFlag = on;
            if (on) scene->actionStart = FrameTick;
        }
    };
    cursor.hooks.worldObjectUnderPointer = [] {
        auto* object = MapObjectUnder(the<Tzor_MenuHandler>());
        return object && object->kind == Kind::WorldObject;
    };
    cursor.hooks.clickWorldObject = [] {
        if (auto* object = MapObjectUnder(the<Tzor_MenuHandler>())) object->Click();
    };
    cursor.hooks.npcKind = [](const Tzor_Object* o) {
        auto* object = dynamic_cast<const Tzor_MapObject*>(o);
        return object && object->kind == Kind::Npc ? object->npcKind : -1;
    };
    cursor.hooks.ownPosition = [](int32_t& x, int32_t& y) {
        auto* men = find<Tzor_ManManager>();
        if (const Tzor_Man* own = men ? men->OwnCharacter() : nullptr) x = own->GetX(), y = own->GetY();
    };
    cursor.hooks.endSceneEffect = [] {
        if (auto* scene = find<Tzor_SceneCtrl>(); scene && scene->effectRunning) scene->EndEffect();
    };
    // The role's work mark is its action-pending byte: a pick that ends gives the action back.
    cursor.hooks.clearActionPending = [] {
        if (auto* role = find<Tzor_Role>()) role->ClearWorkMark();
    };
    cursor.hooks.relinkShortcut = [] {
        auto* role = find<Tzor_Role>();
        auto* cursor = find<Tzor_Cursor>();
        // 255 means no entry; only the eight live entries can be re-linked.
        if (role && cursor && cursor->shortcutEntry < role->shortcuts.size()) role->RelinkShortcutSlot(cursor->shortcutEntry);
    };
    cursor.hooks.listHasPendingRequest = [] {
        auto* list = find<TDask_Form>();
        return list && list->pendingUseSlot != 0;
    };
    cursor.hooks.clearCannonFlag = [] {
        if (auto* boat = find<TDask_CtrlBoat>()) boat->EndAim();
    };
    cursor.hooks.hideInventory = [] {
        if (auto* bag = find<Tzor_ItemForm>()) the<Tzor_MenuHandler>().QueueHide(bag);
    };
    // A cancel puts down what the pointer carries: a ground item or body where the pointer is, and a
    // dragged item picture or command button as if the drag ended there.
    cursor.hooks.dropCarried = [] {
        auto& w = the<Tzor_MenuHandler>();
        auto* cursor = find<Tzor_Cursor>();
        if (auto* carried = cursor ? dynamic_cast<Tzor_MapObject*>(cursor->carried) : nullptr)
            carried->Drop(0, w.pointerX, w.pointerY);
        if (dynamic_cast<Tzor_Image*>(w.draggedControl)) w.draggedControl->MouseUp(0, w.pointerX, w.pointerY);
        else if (dynamic_cast<Tzor_CommandButton*>(w.draggedControl))
            w.draggedControl->RightMouseUp(0, w.pointerX, w.pointerY);
    };
    cursor.hooks.sendPendingRequest = [] {
        auto* panel = find<Tzor_CommandForm>();
        auto* sender = find<Tzor_MsgSender>();
        if (!panel) return;
        if (sender) sender->SendMiscRequest(3, panel->pendingRequestId, 0, {});
        panel->pendingRequestId = 0;
    };
    // An abandoned tool or combine pick gives the item's bag slot back (its mark goes).
    cursor.hooks.endToolWork = [] {
        if (auto* role = find<Tzor_Role>()) role->CancelToolWork();
    };
    cursor.hooks.endSecondToolWork = [] {
        if (auto* role = find<Tzor_Role>()) role->CancelCombine();
    };
    cursor.hooks.reselectWorkTool = [] {
        if (auto* role = find<Tzor_Role>()) role->SelectWorkTool(static_cast<uint16_t>(role->workTool));
    };
    cursor.hooks.blankShortcutEntry = [](uint8_t entry) {
        auto* role = find<Tzor_Role>();
        if (!role || entry >= role->shortcuts.size()) return;
        role->BlankShortcutEntry(entry);
    };
    cursor.hooks.focusChatLine = [] {
        auto* panel = find<Tzor_ControlForm>();
        if (panel && panel->visible && panel->chatEditor) the<Tzor_MenuHandler>().SetFocus(panel->chatEditor);
    };
}

void WirePointerPictures(Tzor_Cursor& cursor, platform::Display& display) {
    cursor.display = &display;
    cursor.LoadCursorFiles();
}

void WireMouseRouting(Tzor_MenuHandler& windows) {
    if (auto* cursor = find<Tzor_Cursor>()) WirePointerHooks(*cursor);
    if (auto* cursor = find<Tzor_Cursor>()) WireGatheringPointer(*cursor);
    windows.routeMouseDown = RouteMouseDown;
    windows.routeMouseUp = RouteMouseUp;
    windows.routeMouseMove = RouteMouseMove;
    windows.routeDoubleClick = RouteDoubleClick;
}
