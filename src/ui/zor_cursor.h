#pragma once
// The pointer controller: which pointer picture shows, what the pointer carries, the armed pick (the
// next click chooses a target), the action mode (a timed or server-ended action under way) and the
// practice messages. Made by the start-up of the window layer and kept for the whole run.
//
// The pointer's pictures come from the data folder's cursor files and show in the main window's view;
// the game above the window layer is reached only through the hooks below (app/ wires them), and an
// unset hook means the service is absent and its step is skipped.
#include <cstdint>
#include <functional>
#include <string>
#include "base/hook.h"
#include "platform/cursorfile.h"

class Tzor_Object;
namespace platform {
class Display;
}

class Tzor_Cursor {
public:
    // What the ship panel adds to a cannon shot: the captain, the gun (10.. on the panel), the
    // ammunition kind and the firing byte.
    struct CannonShot {
        int32_t captainId = 0;
        int32_t gun = 0;
        uint8_t ammunition = 0;
        uint8_t firing = 0;
    };

    // ---- modes and pictures ----
    // Selects the pointer picture of the mode unless it is the current one or the pointer is locked;
    // style 2 shows the arrow whatever the mode.
    void SetMode(int32_t newMode);
    // Shows slot n on the screen (style 2: the arrow).
    void ApplyCursor(int32_t slot);
    // Reads a cursor file of the data folder into a slot; a missing or unreadable file leaves it as it was.
    bool LoadPicture(int32_t slot, const std::string& windowsName);
    // Loads the file into the slot, takes that mode and turns action mode on; kind 2 also stamps the
    // scene's action start and sets its action flag.
    void LoadModeCursor(int32_t kind, int32_t slot, const std::string& file);
    void SetCarrying(bool on) { carrying = on; }
    // Turning the action mode off returns the pointer to mode 0.
    void SetActionMode(bool on);
    void SetCounter(int32_t value) { counter = value; }
    void BeginPickTarget(std::function<void()> callback);
    // The fixed slots, loaded once when the pointer is made (after its hooks are wired).
    void LoadCursorFiles();
    // Slot 25 for the NPC kinds that have a pointer of their own; false for the others.
    bool LoadNpcCursor(int32_t npcKind);
    // Slots 20, 21 and 22 for a work tool (20 idle, 21 over a fitting target, 22 working); the firework
    // tubes 37007..37011 load slot 44 only. Other items load nothing.
    void LoadToolCursors(uint16_t item);
    // Slots 23 and 24 for a second tool or combine item (24 while the NPC under the pointer suits it).
    void LoadSecondToolCursors(uint16_t item);
    // Slot 15 for the practice kinds 0..10.
    void LoadPracticeCursor(int32_t kind);
    void SetActionArgs(uint16_t a, uint16_t b, uint8_t c) { arg1 = a; arg2 = b; argByte = c; }

    // ---- actions ----
    void CancelAction();
    void Tick();
    void PickClick(uint8_t button, uint8_t shift, int32_t x, int32_t y);
    void PickRightClick();
    void ResumePick();
    // True inside the cannon-safe rectangle of the current scene (right and bottom edges outside).
    static bool IsInSafeArea(int32_t scene, int32_t mapX, int32_t mapY);
    void StartTimedAction(int32_t durationMs, std::function<void(uint32_t elapsedMs)> callback);
    bool StartSkillWork(int32_t step);
    void ActionRefused(int32_t reason);
    void FinishAction();
    uint32_t PracticeProgress();
    // Line n (1..6) of the practice texts; empty outside.
    static std::string PracticeLine(int32_t n);

    // ---- state ----
    int32_t mode = 0;        // the pointer picture number
    int32_t resumeMode = 0;  // what a right press on empty ground re-arms
    int32_t shownSlot = 0;   // the slot the screen shows now
    // What the board-game hall command keeps of the action it interrupts, until the hall closes or the
    // game it started ends: 0 nothing; 1 martial-arts practice (its last practice repeats every frame);
    // 2 automatic work (its pointer kept, the arrow shown, gathering goes on behind a game); 3 the
    // furnace or advanced work (kept running behind a game).
    uint8_t style = 0;
    // Set while the own character shares a heart display with its partner (the server's heart display
    // message sets and clears it): mode changes and cancels are ignored, a click answers the open
    // question with Cancel.
    bool locked = false;
    bool pickArmed = false;
    bool actionMode = false;
    bool carrying = false;             // the pointer carries an item, a ground item or a body
    bool carriedPictureShown = false;  // with carrying: the carried picture is drawn at the pointer
    Tzor_Object* carried = nullptr;
    bool timedOn = false;
    int32_t counter = 0;      // timed action: its duration; practice: the counted ticks
    uint32_t actionStart = 0;
    uint32_t lastThrow = 0;
    uint32_t lastPracticeMessage = 0;
    bool goldenTime = false;
    int32_t skillWorkStep = 0;
    uint8_t workKind = 0;
    // The held tool's kind of gathering (fishing, 2, waits 8 s a step in mode 22); 0 with no tool.
    uint8_t toolSubKind = 0;
    uint8_t shortcutEntry = 255;  // 255 none
    uint8_t pendingSlot = 255;    // the bag slot a shortcut-bar use set for its pick; 255 none
    uint16_t itemNumber = 0;      // the item modes 70 and 71 use on another character
    uint16_t arg1 = 0, arg2 = 0;
    uint8_t argByte = 0;

    // --- ring offers ---
    // The ring item number of the last ring offer; the ring answer reads it.
    uint16_t PendingItemNumber = 0;

    // The pointer rejects a throw this soon after the previous one.
    static constexpr uint32_t ThrowGapMs = 1000;
    static constexpr uint32_t PracticeGapMs = 5000;

    // The numbered pointer pictures the cursor files fill, and the window that shows the chosen one (none
    // before the main window opens: the pointer then keeps only its mode).
    platform::PointerSlots pictures;
    platform::Display* display = nullptr;

    // ---- hooks (app/ wires them) ----
    struct Hooks {
        Hook<int32_t()> sceneNumber{"CursorHooks.sceneNumber"};
        Hook<void(int32_t& x, int32_t& y)> viewOrigin{"CursorHooks.viewOrigin"};   // map point of the screen's corner
        Hook<void(int32_t& x, int32_t& y)> ownPosition{"CursorHooks.ownPosition"};  // the own character's map point
        Hook<void(bool on)> setSceneAction{"CursorHooks.setSceneAction"};              // the scene's action flag and start
        Hook<void()> endSceneEffect{"CursorHooks.endSceneEffect"};
        // The object under the pointer, as the pointer needs to know it.
        Hook<bool()> worldObjectUnderPointer{"CursorHooks.worldObjectUnderPointer"};
        Hook<void()> clickWorldObject{"CursorHooks.clickWorldObject"};
        Hook<int32_t(const Tzor_Object*)> npcKind{"CursorHooks.npcKind"};  // -1 when not an NPC
        Hook<bool()> secondToolFitsNpc{"CursorHooks.secondToolFitsNpc"};
        Hook<void()> dropCarried{"CursorHooks.dropCarried"};           // back where the pointer is
        Hook<void()> launchFirework{"CursorHooks.launchFirework"};        // with the action arguments
        Hook<void()> clearCannonFlag{"CursorHooks.clearCannonFlag"};
        Hook<void(int32_t mapX, int32_t mapY)> useCampfire{"CursorHooks.useCampfire"};
        Hook<void()> relinkShortcut{"CursorHooks.relinkShortcut"};
        Hook<void()> clearActionPending{"CursorHooks.clearActionPending"};
        Hook<bool()> listHasPendingRequest{"CursorHooks.listHasPendingRequest"};
        Hook<bool()> practiceWindowClick{"CursorHooks.practiceWindowClick"};   // clicks the open, unpaused practice window
        Hook<void()> hideInventory{"CursorHooks.hideInventory"};
        Hook<bool()> enoughEssence{"CursorHooks.enoughEssence"};
        Hook<bool()> workToolFound{"CursorHooks.workToolFound"};
        Hook<void(int32_t step)> sendWorkStep{"CursorHooks.sendWorkStep"};
        // Misc request 3 with the command panel's pending request id, which it then forgets (mode 78).
        Hook<void()> sendPendingRequest{"CursorHooks.sendPendingRequest"};
        // The control panel's chat line takes the focus when the panel is visible (a timed action starts).
        Hook<void()> focusChatLine{"CursorHooks.focusChatLine"};
        // A right press abandons an armed pick: the role gives its work tool (modes 20, 21) or its
        // combine item (23, 24) back to the bag.
        Hook<void()> endToolWork{"CursorHooks.endToolWork"};
        Hook<void()> endSecondToolWork{"CursorHooks.endSecondToolWork"};
        // A resumed pick: the role takes its work tool again, and the shortcut entry that started it
        // shows empty until the pick ends (its re-link fills it back).
        Hook<void()> reselectWorkTool{"CursorHooks.reselectWorkTool"};
        Hook<void(uint8_t entry)> blankShortcutEntry{"CursorHooks.blankShortcutEntry"};
        // The ship panel's shot (mode 46): false when there is no gun to fire.
        Hook<bool(CannonShot& shot)> cannonShot{"CursorHooks.cannonShot"};
        // The thrown ammunition's flight is drawn by the ammunition manager; made before the first throw.
        Hook<void()> ensureAmmunition{"CursorHooks.ensureAmmunition"};
        // Modes 59 and 102: the command panel's placing step for world-object kind 4 or 6, when the own
        // character owns none of that kind yet.
        Hook<void(int32_t kind)> placeWorldObject{"CursorHooks.placeWorldObject"};
        // The command panel's next step of a two-step pick (2 after mode 61, 3 after mode 101).
        Hook<std::function<void()>(int32_t step)> nextPickStep{"CursorHooks.nextPickStep"};
        // Modes 70 and 71: the carried item used on the character under the pointer (kind 11 or 18);
        // false when no other character lies there.
        Hook<bool(uint8_t kind, uint16_t item)> useItemOnCharacter{"CursorHooks.useItemOnCharacter"};
        // Mode 64: the own child's work pick ends (the terrain's child-work flags and the child's target).
        Hook<void()> clearChildWork{"CursorHooks.clearChildWork"};
        // Mode 6 abandoned: the invite-aboard window comes back.
        Hook<void()> showInviteAboard{"CursorHooks.showInviteAboard"};
        // Mode 50 abandoned: the shared confirmation asks for a combined-skill partner again.
        Hook<void()> askCombinedPartner{"CursorHooks.askCombinedPartner"};
        // Mode 48 finished: the composition window goes on when it is open and armed (false otherwise).
        Hook<bool()> continueComposition{"CursorHooks.continueComposition"};
        // Mode 63 finished: the advanced skill works on (enough essence) or ends its work.
        Hook<void()> continueAdvancedWork{"CursorHooks.continueAdvancedWork"};
        Hook<void()> endAdvancedWork{"CursorHooks.endAdvancedWork"};
    } hooks;

private:
    // What the caller of a pick or a timed action asked to run when it ends.
    std::function<void()> pickCallback;
    std::function<void(uint32_t elapsedMs)> timedCallback;
    void EndPickStep(int32_t atMode);
    void AfterAction();

    void Notice(const std::string& text) const;
};
