/*
 * Copies the server's marks into the world map window and then refreshes the region map; without a
 * world map window the whole message is dropped.
 */
#include "sea/handlers/world_map_messages.h"

#include <algorithm>

#include "base/bytes.h"
#include "base/global.h"
#include "sea/windows/vosk_mapform.h"
#include "hud/bolk_mapform.h"

void HandleWorldMapMarks(const std::string& body) {
    auto* map = find<TVosk_MapForm>();
    if (!map) return;
    // A cut last record is left out.
    const size_t count = std::min(body.size() / 6, TVosk_MapForm::MarkCapacity);
    bytes::Cursor in(body);
    for (size_t i = 0; i < count; ++i) {
        TVosk_MapForm::Mark& m = map->marks[i];
        m.scene = in.U16();
        m.x = in.U16();
        m.y = in.U16();
    }
    in.Require();
    // Marks from an earlier, longer message stay in the array past this count.
    map->markCount = count;
    if (auto* region = find<TBolk_MapForm>()) region->UpdateMarks();
}
