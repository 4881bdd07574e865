/*
 * Lets a test send a key or mouse event through the real window manager and compare the text lines
 * it leaves behind. SetUp registers each double in the global slot of its base class, so routing
 * code that looks up the base type lands in the override. The overrides write to one process-wide
 * list, which SetUp empties before each test. Events enter through the window manager, and
 * messages sent to the server are read back from the fake connection. TearDown takes windows off
 * the manager before freeing them, and frees the manager only after that.
 */
#pragma once
// A game stage for routing tests: the stage controller over fake sockets, the window manager with the
// game's routes wired, and recording doubles for every receiver a route may reach. Each receiver writes
// one line into `calls`; a test asserts which receiver got the event.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/key_routing.h"
#include "app/mouse_routing.h"
#include "base/frametick.h"
#include "base/global.h"
#include "base/settings.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "featurewin/form3.h"
#include "hud/zor_controlform.h"
#include "hud/zor_noteform.h"
#include "media/zor_file.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "player/zor_role.h"
#include "shell/zor_stagectrl.h"
#include "support/tempdir.h"
#include "support/wire_fake_socket.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"
#include "world/zor_mapobject.h"
#include "world/zor_scene.h"

namespace routing {

// The static inside an inline function gives one list to every source file that includes this
// header. It outlives each bench, so lines from one test would reach the next without the clear in
// SetUp.
inline std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}
inline void Call(std::string what) { Calls().push_back(std::move(what)); }

// Keys are written as decimal codes, so key 65 with flag 0 gives "battle key 65 0". The select
// line leaves out its second argument and the mouse line its coordinates, so tests cannot check
// those here.
struct RecKesh : TKesh {
    void SelectSkillHotKey(uint16_t key, int32_t) override { Call("battle select " + std::to_string(key)); }
    void BattleSkillHotKey(uint16_t key) override { Call("battle hotkey " + std::to_string(key)); }
    void BattleKeyDown(uint16_t key, int32_t flag) override {
        Call("battle key " + std::to_string(key) + " " + std::to_string(flag));
    }
    void BattleMouseDown(int32_t, int32_t, uint8_t) override { Call("battle down"); }
    void BattleDoubleClick() override { Call("battle double"); }
};
struct RecHandle : TKesh_Handle {
    void KeyDown(uint16_t) override { Call("mini ui key"); }
    void MouseDown(int32_t, int32_t, uint8_t) override { Call("mini ui down"); }
};
struct RecPanel : Tzor_ControlForm {
    void ClickShortcutSlot(int32_t slot) override { Call("slot " + std::to_string(slot)); }
    void ClickSysButton(int32_t b, int32_t, int32_t) override { Call("sys " + std::to_string(b)); }
    void RightClickItemShortcut(int32_t s, int32_t, int32_t) override { Call("item " + std::to_string(s)); }
};
struct RecScene : Tzor_SceneCtrl {
    void PassKeyDownToMiniGame(uint16_t, uint8_t) override { Call("minigame key"); }
    void PassMouseDownToMiniGame(uint8_t, uint8_t, int32_t, int32_t) override { Call("minigame down"); }
};
struct RecMen : Tzor_ManManager {
    void WalkTo(int32_t x, int32_t y) override { Call("walk " + std::to_string(x) + "," + std::to_string(y)); }
    void LeapTo(int32_t x, int32_t y) override {
        // The base leap runs first, so its effects are real, and a line it causes through another
        // override comes before the "leap" line.
        Tzor_ManManager::LeapTo(x, y);
        Call("leap " + std::to_string(x) + "," + std::to_string(y));
    }
    void ShipWalkTo(int32_t, int32_t) override { Call("ship walk"); }
    void WalkInterior(int32_t, int32_t) override { Call("interior walk"); }
};
// Claims exactly the key stored in `takes` and records nothing when it does; only toggling leaves
// a line. The bench neither makes nor destroys one, so the test using it does both.
struct RecAssistant : TForm3 {
    uint16_t takes = 0;
    bool HandleHotKey(uint16_t key, uint8_t) override { return key == takes; }
    void ToggleAssistant(int32_t) override { Call("assistant"); }
};
// A window or control that says what it got.
struct RecControl : Tzor_Form {
    explicit RecControl(std::string n) : name(std::move(n)) {}
    // The key arrives by reference and is left unchanged, so the caller still sees the same key
    // afterwards.
    void KeyDown(uint16_t&, uint8_t) override { Call(name + " key"); }
    void MouseDown(uint8_t, int32_t, int32_t) override { Call(name + " down"); }
    void RightMouseDown(uint8_t, int32_t, int32_t) override { Call(name + " right"); }
    void DoubleClick() override { Call(name + " double"); }
    std::string name;
};
struct RecObject : Tzor_MapObject {
    using Tzor_MapObject::Tzor_MapObject;
    void Click() override { Call("object click"); }
    void RightClick() override { Call("object right"); }
    void DoubleClick() override { Call("object double"); }
};

class RoutingBench : public ::testing::Test {
public:
    void SetUp() override {
        Calls().clear();
        // Both roots point into the temporary folder, which keeps file access through them inside
        // the test's own directory.
        SetRoots(dir.path(), dir.path());
        FrameTick = 500'000;
        make<Tzor_Commute>(link.Factory());
        stage = &make<Tzor_StageCtrl>();
        stage->currentStage = Tzor_StageCtrl::Game;
        stage->ownCharacterId = 5001;
        // The game stage's message builder (the stage made it on the login stage's entry).
        make<Tzor_MsgSender>(FrameTick);
        windows = &make<Tzor_MenuHandler>();
        WireKeyRouting(*windows);
        WireMouseRouting(*windows);
        cursor = &make<Tzor_Cursor>();
        role = &make<Tzor_Role>();
        role->id = 5001;
        notes = &make<Tzor_NoteForm>();
        // The cast is valid because the second template argument makes the object a RecScene,
        // although it is registered as the base type.
        scene = static_cast<RecScene*>(&make<Tzor_SceneCtrl, RecScene>());
        panel = static_cast<RecPanel*>(&make<Tzor_ControlForm, RecPanel>());
        windows->AddForm(panel);
        panel->visible = true;
        men = static_cast<RecMen*>(&make<Tzor_ManManager, RecMen>());
        make<Tzor_MapCtrl>();
        make<TKesh, RecKesh>();
        make<TKesh_Handle, RecHandle>();
        // Starts with no listed game master ids; TearDown empties the list again because it is
        // global and would carry over into later tests.
        SetGameMasterIdsForTest({});
    }
    void TearDown() override {
        for (RecControl* c : owned) {
            // A test may already have taken its window off the manager, so only registered ones
            // are removed; every one is still deleted.
            if (windows->IsRegistered(c)) windows->RemoveForm(c);
            delete c;
        }
        owned.clear();
        destroy<TKesh_Handle>();
        destroy<TKesh>();
        // SetUp makes no TKesh_Fight; this covers one created during the test.
        destroy<TKesh_Fight>();
        destroy<Tzor_MapCtrl>();
        destroy<Tzor_ManManager>();
        windows->RemoveForm(panel);
        destroy<Tzor_ControlForm>();
        destroy<Tzor_SceneCtrl>();
        destroy<Tzor_NoteForm>();
        destroy<Tzor_Role>();
        destroy<Tzor_Cursor>();
        destroy<Tzor_MenuHandler>();
        destroy<Tzor_StageCtrl>();
        destroy<Tzor_MsgSender>();
        destroy<Tzor_Commute>();
        SetGameMasterIdsForTest({});
        FrameTick = 0;
    }
    // The bench owns the returned window and deletes it in TearDown, so a test may unregister it
    // but must not delete it.
    RecControl* Window(const std::string& name) {
        auto* w = new RecControl(name);
        windows->AddForm(w);
        w->visible = true;
        owned.push_back(w);
        return w;
    }
    void Key(uint16_t key, uint8_t shift = 0) { windows->KeyDown(key, shift); }
    std::vector<std::string> Sent() {
        return Tzor_CommuteTestView(the<Tzor_Commute>()).Outgoing();
    }
    // Changes the stage's and the role's id together, so they agree as they do after SetUp (both
    // 5001). The list of game master ids stays as it was.
    void GameMaster(int32_t ownId) {
        role->gameMaster = 1;
        stage->ownCharacterId = ownId;
        role->id = ownId;
    }

    // As members, the folder and the fake link are built before SetUp and destroyed after
    // TearDown, so they outlive the connection and stage that use them.
    TempDir dir;
    WireFakeLink link;
    Tzor_StageCtrl* stage = nullptr;
    Tzor_MenuHandler* windows = nullptr;
    Tzor_Cursor* cursor = nullptr;
    Tzor_Role* role = nullptr;
    Tzor_NoteForm* notes = nullptr;
    RecScene* scene = nullptr;
    RecPanel* panel = nullptr;
    RecMen* men = nullptr;
    std::vector<RecControl*> owned;
};

}  // namespace routing
