/*
 * Passes pointer requests on to the cursor object that find returns; when there is none, loading
 * reports false and the other calls do nothing.
 */
#include "games/minigames/game_cursor.h"

#include "base/global.h"
#include "ui/zor_cursor.h"

bool LoadGameCursor(int32_t slot, const std::string& file) {
    auto* cursor = find<Tzor_Cursor>();
    return cursor && cursor->LoadPicture(slot, file);
}

void ShowGameCursor(int32_t slot) {
    if (auto* cursor = find<Tzor_Cursor>()) cursor->ApplyCursor(slot);
}

void RestoreDefaultCursor() {
    if (auto* cursor = find<Tzor_Cursor>()) cursor->ApplyCursor(cursor->mode);
}
