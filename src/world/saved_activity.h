#pragma once
// What the saved activity is made from: the practice window, the role, the own character, the pointer and
// the advanced-skill controller as the crafts slice reads them, and the stage helpers turn into the
// activity saved at the connection's end. It lies here, below both, so the slice can fill it.
#include <array>
#include <cstdint>

struct ActivitySources {
    bool practiceWindow = false, practising = false, practicePaused = false;
    uint8_t roleWorkState = 0;
    // The work-display byte of the own player record; -1 when the own player is not in the directory.
    int32_t ownWorkDisplay = -1;
    bool roleWorkIdIsOwn = false;
    int32_t pointerAdvancedMode = 0, pointerWorkKind = 0, pointerWorkValue = 0;
    // The advanced-skill controller: a job (kind 0 none), its items, the furnace and the supply.
    int32_t jobKind = 0, jobItem = 0, jobByte = 0, jobSecondByte = 0;
    bool furnaceRunning = false;
    int32_t furnaceRecipe = 0, furnaceValue = 0;
    bool furnaceExtra = false;
    uint8_t supplyKind = 0; // 0 the automatic supply does not run
    struct Supply {
        uint16_t item = 0, value = 0;
        uint8_t byte = 0;
    };
    std::array<Supply, 3> supplies{};
    uint16_t commandWorkItem = 0;
    bool pageBoy = false;
    uint8_t owlErrand = 0; // 0 no errand out
};
