#pragma once
// The event state the control and command panels carry for the scene: what the event messages set and
// the NPC list reads (which side the player fights for, whether and in which phase an event runs, the
// spot counters and slot flags of the event maps, the command panel's six switches). It lives while the
// game stage runs, beside the panels; a missing state reads as "no event". The hide-and-show NPC of map
// 2496 keeps its timer mark on the control panel itself (`Tzor_ControlForm::sceneTimer`), and so does the event display mode (`Tzor_ControlForm::displayMode`,
// 2: the own side's event view).
#include <array>
#include <cstdint>
#include <string>

class Tzor_ControlEvents {
public:
    // The city event (message 169, sub-codes 100 and 103) writes the first four:
    uint8_t side = 0;          // 1..4, the event's map: 3300, 1300, 2800, 8100
    uint8_t running = 0;       // the event-running flag (the event NPC 60862 shows while it is set)
    uint8_t phase = 0;         // the event is active: the remaining counter of kinds 1..3 shows
    uint8_t stage = 0;         // 1..7
    uint8_t state = 0;         // the event kind 1..4 that names the monsters counted; 4 is the event scene
    int32_t eventMap = 0;
    std::array<int32_t, 25> spotCounters{};  // 1..24
    std::array<uint8_t, 23> slotFlags{};     // 1..22
    std::string pendingMessage;               // sent later by a scene effect
    std::array<uint8_t, 7> commandSwitches{}; // the command panel's switches 1..6

    // Index-checked reads: outside 1..24 and 1..22 they read 0.
    int32_t SpotCounter(int32_t n) const { return n >= 1 && n <= 24 ? spotCounters[static_cast<size_t>(n)] : 0; }
    uint8_t SlotFlag(int32_t n) const { return n >= 1 && n <= 22 ? slotFlags[static_cast<size_t>(n)] : 0; }
    uint8_t CommandSwitch(int32_t n) const { return n >= 1 && n <= 6 ? commandSwitches[static_cast<size_t>(n)] : 0; }

    // The event state is 4 and the own map is 3301..3305 or 3307.
    bool IsEventSceneActive(int32_t ownMap) const;
    // The own map lies in the map group of the event side.
    bool IsOwnSideMap(int32_t ownMap) const;
    // --- camp battles ---
    uint8_t camp = 0;  // the own camp, 1 or 2 (0 none), as the event messages give it
    // --- event NPCs (handlers/event_npcs.cpp) ---
    int32_t eventNpcMap = 0;  // the map the wandering event NPC 60375 stands on, 0 none
};

// The panel's event state, or null while the game stage has none.
Tzor_ControlEvents* ControlEvents();
