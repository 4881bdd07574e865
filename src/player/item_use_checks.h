#pragma once
// The checks a martial-arts manual passes before its study begins, and the answers of the questions
// that some items ask before they are used. The bag's right click and the shortcut bar share them, so
// they live beside the role rather than in either window; the inventory window forwards to them.
#include <cstdint>
#include <functional>
#include <string>
#include "base/hook.h"

class Tzor_Role;

// What the checks need from above the role; empty hooks mean "not there".
struct ItemCheckHooks {
    // The control panel's status text of the role's first abnormal status.
    Hook<std::string()> statusText{"ItemCheckHooks.statusText"};
    // The own character's action-state bits (low six bits of its state byte).
    Hook<uint8_t()> ownActionState{"ItemCheckHooks.ownActionState"};
    // The prize picture window in a mode (-1: only made, not shown).
    Hook<void(int32_t mode)> showPrizePicture{"ItemCheckHooks.showPrizePicture"};
};

struct ItemFormChecks {
    static ItemCheckHooks& Hooks();

    // Level 0..2 of the training manuals: learning points, a share of 精 and 神, reading level and
    // combat experience.
    struct TrainingLevel {
        int32_t points, sharePercent, reading, experienceTenThousands;
    };
    // The sect of a sect manual (0 when the item is none).
    static uint16_t SectOfManual(uint16_t item);

    static void CheckSectManual(Tzor_Role& role, uint16_t item);
    static bool CheckMasterManual(Tzor_Role& role, uint16_t skill);
    static bool CheckNpcSectManual(Tzor_Role& role, uint16_t skill);
    // Levels outside 0..2 refuse without a notice (callers pass only these three).
    static bool CheckTrainingManual(Tzor_Role& role, int32_t level);

    // Answers of the shared OK/Cancel dialog, asked with the bag slot (page 3) as id; nothing on Cancel.
    static void ConfirmStoreKillAura(Tzor_Role& role, bool ok, int32_t slot);
    static void ConfirmTakeKillAura(Tzor_Role& role, bool ok, int32_t slot);
    static void ConfirmConvertBooks(Tzor_Role& role, bool ok, int32_t slot);
    static void ConfirmClassicKey(Tzor_Role& role, bool ok, int32_t id);
    static void ConfirmUltimateKey(Tzor_Role& role, bool ok, int32_t id);
    static void ConfirmGoldenKey(Tzor_Role& role, bool ok, int32_t id);
    static void ConfirmMemoriseAllPoints(Tzor_Role& role, bool ok, int32_t slot);
    static void ConfirmStorePoints10000(Tzor_Role& role, bool ok, int32_t slot);
    static void ConfirmTakePoints10000(Tzor_Role& role, bool ok, int32_t slot);
    static void ConfirmStorePoints25000(Tzor_Role& role, bool ok, int32_t slot);
    static void ConfirmTakePoints25000(Tzor_Role& role, bool ok, int32_t slot);
    static void ConfirmUseItem(Tzor_Role& role, bool ok, int32_t slot);
};
