// The interior piece files as the engines read them: the picture attribute file and the kind file, read
// with fixed constants, then every kind selected, rotated, stored into a layout at a cell the input
// names and the layout loaded into the draw tables and the blocking, as entering an interior does.
//
// Input: one byte (bit 0: headquarters engine; the rest picks the cell), then the attribute bytes and the
// kind bytes split by "\xFFQL\xFF".
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/errors.h"
#include "housing/house_draw.h"
#include "media/zor_file.h"
#include "support/house_kind_files.h"

namespace {

KInteriorEngine& HouseKindsFuzzEngine(bool headquarters) {
    static KSceneRef houseScene{23003, 8}, hqScene{9606, 6};
    static std::unique_ptr<KInteriorEngine> engines[2];
    auto& e = engines[headquarters ? 1 : 0];
    if (!e) {
        const InteriorKind kind = headquarters ? InteriorKind::Headquarters : InteriorKind::House;
        e = std::make_unique<KInteriorEngine>(kind, std::make_unique<KPictureCache>(kind, std::vector<std::unique_ptr<Tzor_MrgFile>>{}, -1));
        KSceneRef* scene = headquarters ? &hqScene : &houseScene;
        e->Store.scene = [scene] { return *scene; };
        e->Grid.SetSpans({2400, 1600});
        e->rebuildSceneBlocking = [engine = e.get()] {
            engine->Grid.BlockAll();
            for (int32_t i = 0; i < engine->Draw.Counts[1]; ++i) {
                const KDrawEntry& d = engine->Draw.Entries[1][static_cast<size_t>(i)];
                engine->Grid.SetCellBlocked(d.Col, d.Row, 1);
            }
        };
    }
    return *e;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const bool headquarters = (data[0] & 1) != 0;
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    static constexpr std::string_view Separator = "\xFFQL\xFF";
    const size_t at = rest.find(Separator);
    const std::string_view attributes = rest.substr(0, at);
    const std::string kinds(at == std::string_view::npos ? std::string_view{} : rest.substr(at + Separator.size()));

    KInteriorEngine& e = HouseKindsFuzzEngine(headquarters);
    if (!e.Pieces.LoadPieceBytes(attributes, kinds, fixtures::TestInteriorKindKeys)) return 0;
    const int32_t count = static_cast<int32_t>(static_cast<uint8_t>(kinds.size() > 1 ? kinds[0] : 0)) + 1;
    const uint16_t col = static_cast<uint16_t>(data[0] >> 1), row = static_cast<uint16_t>((data[0] * 37) % 300);
    e.ClearLayout();
    for (int32_t k = 0; k <= count && k <= 1000; ++k) {
        e.SelectFurnitureKind(k);
        e.Pieces.RotatePlacingKind();
        if (e.Pieces.CurrentKind == 0) continue;
        e.AddKindPieces(col, row, 0, true);
        try {
            e.Store.StoreLayoutRecord(e.Pieces.CurrentKind, col, row, 1, e.Pieces.Current.Width, e.Pieces.Current.Depth);
        } catch (const RangeError&) {
            // a headquarters kind without a unit code
        }
    }
    e.LoadCurrentLayout();
    try {
        e.BeginEditing();
    } catch (const RangeError&) {
        // a record beyond the editor's byte fields is refused whole
    }
    return 0;
}
