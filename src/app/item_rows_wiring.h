#pragma once
// The shortcut bar's item rows: the windows and managers they reach.
#include <cstdint>
#include <string>
#include <string_view>

#include "base/hook.h"
#include "hud/shortcut_rows.h"

// Windows the rows open that other parts of the client own; each gets the use and the row's mode. The
// three text questions are asked here and their answers handed on (the wish cut to 32 bytes).
struct ItemRowWindows {
    Hook<void(const ItemRowUse& use, int32_t mode)> faceOff{"ItemRowWindows.faceOff"};
    Hook<void(const ItemRowUse& use)> littleDevil{"ItemRowWindows.littleDevil"};
    Hook<void(const ItemRowUse& use, int32_t mode)> bonus{"ItemRowWindows.bonus"};
    Hook<void(const ItemRowUse& use)> learningPointConversion{"ItemRowWindows.learningPointConversion"};
    Hook<void(const ItemRowUse& use)> disguiseList{"ItemRowWindows.disguiseList"};
    Hook<void(const ItemRowUse& use, int32_t mode)> donation{"ItemRowWindows.donation"};
    Hook<void(const ItemRowUse& use, int32_t handler)> travel{"ItemRowWindows.travel"};
    Hook<void(bool ok, const std::string& text, const ItemRowUse& use)> hunt{"ItemRowWindows.hunt"};
    Hook<void(bool ok, const std::string& text, const ItemRowUse& use)> wishText{"ItemRowWindows.wishText"};
    Hook<void(bool ok, const std::string& text, const ItemRowUse& use)> fireworkText{"ItemRowWindows.fireworkText"};
    Hook<void(uint16_t item)> sectCopyBook{"ItemRowWindows.sectCopyBook"};
};
ItemRowWindows& TheItemRowWindows();

void WireItemRows();
void UnwireItemRows();
