#pragma once
// Messages of the martial-arts subsystem.
#include <cstdint>
#include <functional>
#include <string>
#include "base/hook.h"

// The self-creation windows (the creation window, the light choice and animation, the light preview)
// and the panels' tests that the self-created-art messages reach; app/ wires them, empty slots do nothing.
struct SelfCreatedArtHooks {
    Hook<bool()> creationWindowOpen{"SelfCreatedArtHooks.creationWindowOpen"};
    // mode 1 a new creation, 4 the partner mode (side 1 or 2); the partner ids for mode 4.
    Hook<void(int32_t mode, int32_t side, const std::string& partners)> openCreationWindow{"SelfCreatedArtHooks.openCreationWindow"};
    Hook<void()> closeCreationWindow{"SelfCreatedArtHooks.closeCreationWindow"};
    Hook<void()> hideCreationWindow{"SelfCreatedArtHooks.hideCreationWindow"};
    Hook<void()> challengeWon{"SelfCreatedArtHooks.challengeWon"};
    Hook<void(const std::string& data)> setArtData{"SelfCreatedArtHooks.setArtData"};
    // The creation windows close (10, 11): creation window, light choice, light animation, preview.
    Hook<void()> closeCreationWindows{"SelfCreatedArtHooks.closeCreationWindows"};
    // Sub-code 12: the light choice and animation open, the scene becomes the light editor.
    Hook<void()> openLightChoice{"SelfCreatedArtHooks.openLightChoice"};
    // Sub-code 9: the light preview (owner, value, mode 1 or 2, the light number, four segment values).
    Hook<void(int32_t owner, int32_t value, uint8_t light, const std::string& segments)> lightPreview{"SelfCreatedArtHooks.lightPreview"};
    // Conditions of creation set 1..3: 0 met, else the reason 1..6.
    Hook<int32_t(int32_t set)> testCreationSet{"SelfCreatedArtHooks.testCreationSet"};
    // The scene controller's creation-wait flag, the scene's battle-request flag.
    Hook<void()> clearCreationWait{"SelfCreatedArtHooks.clearCreationWait"};
    Hook<void()> setBattleRequested{"SelfCreatedArtHooks.setBattleRequested"};
};
SelfCreatedArtHooks& TheSelfCreatedArtHooks();

// Message 182, the self-created arts, sub-codes 0..27: the headquarters war values (0..2), the own
// list (3, 21..27 its parts), one own art (16), fighter statuses (19), the partner invitation and
// answer (5, 6), the self-challenge (7), results and refusals; higher sub-codes do nothing.
void HandleSelfCreatedArts(const std::string& body);
