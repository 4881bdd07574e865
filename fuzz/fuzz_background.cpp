// Any picture bytes as a scene background in one of the background archives, shown through the tile
// grid at views chosen by the input. The grid covers the picture in whole tiles, no draw decodes more
// tiles than the view shows, a view drawn again decodes nothing new, a name found nowhere keeps the
// background and an entry that is no picture is never decoded. Input: the archive (0..13), two views of two int16 each, then the picture's bytes.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "base/bytes.h"
#include "media/ground.h"
#include "media/zor_graph.h"
#include "support/font_writer.h"
#include "support/mrg_writer.h"

namespace {

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

std::string ArchiveName(int slot) {
    return slot == 0 ? "pic/SceneBG.mrg" : "pic/SceneBG" + std::to_string(slot + 1) + ".mrg";
}

// The most tiles of the picture one 800 x 600 view shows.
int64_t TilesInView(const TGroundHandle& g) {
    return int64_t{std::min(g.TileColumns(), g.DrawnColumns())} * std::min(g.TileRows(), g.DrawnRows());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fixtures::TempDataRoot root;
    static Tzor_PlainPic frame(800, 600);
    static int lastSlot = -1;
    if (size < 9) return 0;
    bytes::Cursor in(std::string_view(reinterpret_cast<const char*>(data), size));
    const int slot = in.U8() % TGroundHandle::ArchiveCount;
    // Views reach a little past the largest pictures on every side.
    const int32_t x1 = in.I16() * 4, y1 = in.I16() * 4, x2 = in.I16() * 4, y2 = in.I16() * 4;
    const std::string picture(in.Rest());

    if (lastSlot >= 0 && lastSlot != slot) std::filesystem::remove(root.path() / ArchiveName(lastSlot));
    fixtures::WriteMrg(root.path() / ArchiveName(slot), {{"Bg", picture}, {"other", "not a picture"}});
    lastSlot = slot;

    TGroundHandle ground;
    ground.SelectBackground("bg");
    const int32_t w = ground.BackgroundWidth(), h = ground.BackgroundHeight();
    Check(w >= 0 && h >= 0);
    Check(int64_t{ground.TileColumns()} * TGroundHandle::TileSize >= w &&
          int64_t{ground.TileColumns() - 1} * TGroundHandle::TileSize < std::max(w, 1));
    Check(int64_t{ground.TileRows()} * TGroundHandle::TileSize >= h &&
          int64_t{ground.TileRows() - 1} * TGroundHandle::TileSize < std::max(h, 1));
    Check(ground.ExtentColumns() <= ground.DrawnColumns() && ground.ExtentRows() <= ground.DrawnRows());

    for (auto [x, y] : {std::pair{x1, y1}, {x2, y2}, {x1, y1}}) {
        const int64_t before = ground.DecodedTiles();
        ground.DrawInto(frame, x, y);
        const int64_t decoded = ground.DecodedTiles() - before;
        Check(decoded >= 0 && decoded <= TilesInView(ground));
        // The same view again finds every tile loaded.
        ground.DrawInto(frame, x, y);
        Check(ground.DecodedTiles() == before + decoded);
    }

    ground.SelectBackground("missing");
    Check(ground.BackgroundWidth() == w && ground.BackgroundHeight() == h);
    // An entry that is no picture opens nothing, so nothing is decoded from it.
    ground.SelectBackground("other");
    const int64_t before = ground.DecodedTiles();
    ground.DrawInto(frame, x2, y2);
    Check(ground.DecodedTiles() == before);
    return 0;
}
