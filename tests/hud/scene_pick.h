#pragma once
// The pointer's character pick as a click on the scene finishes it. A command arms the pick on the
// pointer with its picture; the next left click on the scene, with a character (or anything else) under
// the pointer, runs the command's handler, which asks who was picked.
#include <cstdint>
#include <optional>

#include "base/global.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_mapobject.h"

namespace scenepick {

// The picture the armed pick showed, or -1 when no pick is armed (then nothing is clicked). The click
// lands on character `id`; with id 0 on whatever the test put under the pointer (nothing, or an NPC).
// `shownPicture` (when not -1) is the picture the pointer shows at the click, as Ctrl held over a pick of
// picture 10 turns it into 2.
inline int32_t Click(int32_t id, int32_t shownPicture = -1) {
    Tzor_Cursor* cursor = find<Tzor_Cursor>();
    if (!cursor || !cursor->pickArmed) return -1;
    const int32_t armed = cursor->mode;
    if (shownPicture >= 0) cursor->SetMode(shownPicture);
    std::optional<Made<Tzor_MenuHandler>> ownWindows;
    if (!find<Tzor_MenuHandler>()) ownWindows.emplace();
    Tzor_MenuHandler& windows = *find<Tzor_MenuHandler>();
    Tzor_Object* before = windows.UnderPointer();
    Tzor_MapObject character(Tzor_MapObject::Kind::Character);
    character.characterId = id;
    if (id != 0) windows.SetUnderPointer(&character);
    // The mouse routing's step for an armed pick: the pick is disarmed, then the left click runs it.
    cursor->pickArmed = false;
    cursor->PickClick(0, 0, 400, 300);
    windows.SetUnderPointer(before);
    return armed;
}

}  // namespace scenepick
