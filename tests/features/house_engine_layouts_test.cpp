// The interior layout store: which layout a map works on (and the maps refused because theirs would be
// the working, spare or reload copies or lie past the store), storing and copying records, the working
// layout's limits, undo, and loading a layout into the draw tables and the blocking.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/errors.h"
#include "housing/house_draw.h"
#include "housing/house_layouts.h"
#include "media/zor_file.h"
#include "support/captured_notices.h"
#include "support/house_kind_files.h"
#include "support/mrg_writer.h"

namespace {

using fixtures::KindRecipe;

// An engine whose kind k (1..170) is one piece, picture 500 + k, at its own cell, footprint 1 x 1; kinds
// 69..74 are floor covers in houses. No pictures: the cache reads an empty archive.
std::unique_ptr<KInteriorEngine> LayoutsTestEngine(InteriorKind kind, KSceneRef* scene) {
    std::vector<std::unique_ptr<Tzor_MrgFile>> archives;
    archives.push_back(Tzor_MrgFile::FromBytes(fixtures::BuildMrg({})));
    auto engine = std::make_unique<KInteriorEngine>(kind, std::make_unique<KPictureCache>(kind, std::move(archives), 0));
    std::vector<KindRecipe> kinds(171);
    // Kind 0 keeps the default recipe. The picture tells which kind was drawn: 512 is kind 12.
    for (size_t k = 1; k < kinds.size(); ++k) kinds[k] = {0, 1, 1, {{static_cast<uint16_t>(500 + k), 0, 0}}};
    EXPECT_TRUE(engine->Pieces.LoadPieceBytes(fixtures::PieceAttrFile({}), fixtures::KindFile(kinds, fixtures::TestInteriorKindKeys),
                                              fixtures::TestInteriorKindKeys));
    // The scene is read through the pointer on each call, so a test can change scene.map and the
    // engine follows. The scene must outlive the engine, which is why the tests declare it first.
    engine->Store.scene = [scene] { return *scene; };
    return engine;
}

TEST(HouseEngineLayouts, LayoutIndexOfAMap) {
    struct Case {
        InteriorKind kind;
        KSceneRef scene;
        int32_t index;
    };
    const InteriorKind H = InteriorKind::House, Q = InteriorKind::Headquarters;
    // An even index is twice the map's last two digits, and the 24xxx and 97xx maps take the odd
    // one after it: 24003 gives 2 x 3 + 1 = 7, 9606 gives 12. 23060 would give 120, the working
    // layout, so it is refused with -1. Maps of neither family give 0. In the siege rows 9602
    // gives 4 by the same rule, and with the flag false map 9706 falls back to its own 13.
    const Case cases[] = {
        {H, {24003}, 7},   {H, {23001}, 2},  {H, {23059}, 118}, {H, {24059}, 119}, {H, {1000}, 0},
        {H, {23060}, -1},  {H, {24060}, -1}, {H, {23061}, -1},  {H, {24061}, -1},  {H, {23099}, -1},
        {Q, {9606}, 12},   {Q, {9706}, 13},  {Q, {9613}, 26},   {Q, {9713}, 27},   {Q, {1000}, 0},
        {Q, {9614}, -1},   {Q, {9714}, -1},  {Q, {9699}, -1},
        // A siege works on its battleground's courtyard whatever the map.
        {Q, {5001, 2, true, 11, 9602}, 4}, {Q, {5001, 2, true, 12, 9602}, 4}, {Q, {5001, 2, true, 12, 9605}, 0},
        {Q, {9706, 2, true, 13, 9603}, 6}, {Q, {9706, 2, false, 13, 9603}, 13}, {Q, {5001, 2, true, 15, 9620}, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(KLayoutStore::LayoutIndexForMap(c.kind, c.scene), c.index) << c.scene.map << " " << int(c.scene.battleKind);
}

TEST(HouseEngineLayouts, StoringFillsTheFloorAndItsCopy) {
    KSceneRef scene{24003, 8};
    KLayoutStore store(InteriorKind::House);
    store.scene = [&scene] { return scene; };
    // The return value is the record's index, counted from 0. A refused store also returns 0, as
    // the calls further down show, so only Count() tells a first record from a failure.
    EXPECT_EQ(store.StoreFloorRecord(12, 30, 40, 1, 2, 3), 0);
    EXPECT_EQ(store.StoreFloorRecord(70, 31, 41, 0, 1, 1), 1);
    EXPECT_EQ(store.Count(7), 2);
    EXPECT_EQ(store.Count(0), 2);
    EXPECT_EQ(store.Layout(7)[1], (KLayoutRecord{0, 70, 31, 41, 0, 0, 1, 1, 0}));
    EXPECT_EQ(store.Layout(0)[1], store.Layout(7)[1]);
    store.UpdateModuleFlags();
    EXPECT_EQ(store.Modules[0].Active, 1);
    EXPECT_EQ(store.Modules[1].Active, 0);  // a floor cover is no module
    EXPECT_EQ(store.Modules[5].RecordIndex, 5);
    // A map without a layout stores nothing.
    scene.map = 23060;
    EXPECT_EQ(store.StoreFloorRecord(12, 1, 1, 1, 1, 1), 0);
    EXPECT_EQ(store.Count(0), 2);
    // 2 x 60 = 120 is the working layout, so the store for map 23060 must not have leaked into it.
    for (int32_t i = 0; i < 120; ++i) EXPECT_EQ(store.Layout(120)[static_cast<size_t>(i)].Kind, 0);
    // A full floor stores nothing either.
    scene.map = 23005;
    for (int32_t i = 0; i < 120; ++i) store.StoreFloorRecord(5, 1, 1, 1, 1, 1);
    EXPECT_EQ(store.Count(10), 120);
    EXPECT_EQ(store.StoreFloorRecord(5, 1, 1, 1, 1, 1), 0);
    EXPECT_EQ(store.Count(10), 120);
}

TEST(HouseEngineLayouts, HeadquartersRecordsCarryUnitCodesAndBeastFootprints) {
    KSceneRef scene{9706, 6};
    KLayoutStore store(InteriorKind::Headquarters);
    store.scene = [&scene] { return scene; };
    EXPECT_EQ(store.StoreLayoutRecord(13, 10, 10, 1, 2, 2), 0);
    EXPECT_EQ(store.StoreLayoutRecord(94, 20, 20, 1, 4, 4), 1);
    EXPECT_EQ(store.Layout(13)[0].UnitCode, 45007);
    EXPECT_EQ(store.Layout(13)[0].ExtraHeight, 12);
    EXPECT_EQ(store.Layout(13)[1].Width, 4);
    // In a house the copy in layout 0 equals the floor's record; here the two differ on purpose of
    // the beast: kind 94 is stored 4 x 4 in layout 13 but 1 x 1 in the copy.
    EXPECT_EQ(store.Layout(0)[1].Width, 1);  // the siege copy: a beast's own footprint
    EXPECT_EQ(store.Layout(0)[1].Depth, 1);
    EXPECT_EQ(KLayoutStore::UnitCodeOf(35), 45004);
    EXPECT_EQ(KLayoutStore::UnitCodeOf(162), 41393);
    EXPECT_EQ(KLayoutStore::ExtraHeightOf(78), 15);
    // Kind 162 still has a code, while 0 and 163 throw. KindOfRecord below is milder: an index
    // with no record gives 0.
    for (int32_t kind : {0, 163, -1}) EXPECT_THROW(KLayoutStore::UnitCodeOf(kind), RangeError) << kind;
    EXPECT_EQ(store.KindOfRecord(1), 94);
    EXPECT_EQ(store.KindOfRecord(1500), 0);
    // The state goes into the map's layout and into the copy, so the two stay in step. An index
    // outside the records, as in the last two calls, is ignored without an exception.
    store.SetItemState(0, 3);
    EXPECT_EQ(store.Layout(13)[0].State, 3);
    EXPECT_EQ(store.Layout(0)[0].State, 3);
    store.SetItemState(-1, 3);
    store.SetItemState(1500, 3);
}

TEST(HouseEngineLayouts, WorkingLayoutLimitsAndRemoval) {
    CapturedNotices notices;
    KSceneRef scene{23003, 9};
    KLayoutStore store(InteriorKind::House);
    store.scene = [&scene] { return scene; };
    KPieceCatalogue pieces(InteriorKind::House);
    std::vector<uint16_t> stalls;
    store.stallRemoved = [&stalls](uint16_t kind) { stalls.push_back(kind); };
    // Even slots get floor cover 70, odd ones kind 18, all with layer 9 passed in. The stored
    // layers are 0 and 1, so AddWorkingRecord sets the layer from the kind and not from the
    // argument.
    for (int32_t i = 0; i < 120; ++i) ASSERT_EQ(store.AddWorkingRecord(i % 2 ? 18 : 70, 1, 1, 9, 1, 1), i);
    EXPECT_EQ(store.Layout(120)[0].Layer, 0);
    EXPECT_EQ(store.Layout(120)[1].Layer, 1);
    // A full working layout answers -1 and one chat line, unlike StoreFloorRecord, which returns
    // 0.
    EXPECT_EQ(store.AddWorkingRecord(5, 1, 1, 1, 1, 1), -1);
    ASSERT_EQ(notices.chatLines.size(), 1u);
    EXPECT_EQ(notices.chatLines[0], "布置物不能超过120件物品"_gbk);
    // Removing record 1 reports kind 18 once and adds one to the stock of category row 17. The
    // repeated call and the two bad indexes must change nothing, or the stock would grow with each
    // extra click.
    store.RemoveWorkingRecord(1, pieces);
    store.RemoveWorkingRecord(1, pieces);  // already free
    store.RemoveWorkingRecord(-1, pieces);
    store.RemoveWorkingRecord(120, pieces);
    EXPECT_EQ(stalls, (std::vector<uint16_t>{18}));
    EXPECT_EQ(pieces.CategoryRow(17)->Stock, 1);
    EXPECT_EQ(store.Count(120), 119);
    // Removal leaves a hole and moves no other record, so the next record added takes the freed
    // index 1.
    EXPECT_EQ(store.AddWorkingRecord(5, 2, 2, 1, 1, 1), 1);
}

TEST(HouseEngineLayouts, UndoSwapsAndTwiceRestores) {
    KSceneRef scene{23003, 9};
    auto engine = LayoutsTestEngine(InteriorKind::House, &scene);
    engine->Grid.SetSpans({1920, 960});
    engine->Store.AddWorkingRecord(5, 20, 20, 1, 1, 1);
    engine->RedrawWorkingLayout();
    // The spare is taken while the working layout holds one record. The swap exchanges the two and
    // redraws as well: the draw count falls to 1 with no call to RedrawWorkingLayout. Since
    // nothing is lost in the exchange, a second swap brings both records back.
    engine->Store.CopySpareLayout();
    engine->Store.AddWorkingRecord(9, 30, 30, 1, 1, 1);
    engine->RedrawWorkingLayout();
    const auto placed = engine->Store.Layout(120);
    ASSERT_EQ(engine->Draw.Counts[1], 2);
    engine->SwapWorkingAndSpare();
    EXPECT_EQ(engine->Store.Count(120), 1);
    EXPECT_EQ(engine->Draw.Counts[1], 1);
    engine->SwapWorkingAndSpare();
    EXPECT_EQ(engine->Store.Layout(120), placed);
    EXPECT_EQ(engine->Store.Count(120), 2);
    EXPECT_EQ(engine->Draw.Counts[1], 2);
}

TEST(HouseEngineLayouts, LoadingPlacesPiecesAndRebuildsTheBlocking) {
    KSceneRef scene{23003, 8};
    auto engine = LayoutsTestEngine(InteriorKind::House, &scene);
    engine->Grid.SetSpans({1920, 960});
    int32_t rebuilds = 0;
    engine->rebuildSceneBlocking = [&] { ++rebuilds; };
    KLayoutStore& store = engine->Store;
    store.StoreFloorRecord(12, 40, 41, 1, 1, 1);
    store.StoreFloorRecord(70, 42, 43, 0, 1, 1);
    store.StoreFloorRecord(299, 1, 1, 1, 1, 1);  // a kind the file does not hold: no pieces
    // Loading has to look up the kind of each record it places, so the selection made here must be
    // put back afterwards.
    engine->SelectFurnitureKind(7);
    engine->LoadCurrentLayout();
    EXPECT_EQ(rebuilds, 1);
    EXPECT_EQ(store.Count(6), 3);
    ASSERT_EQ(engine->Draw.Counts[1], 1);
    ASSERT_EQ(engine->Draw.Counts[0], 1);
    EXPECT_EQ(engine->Draw.Entries[1][0].Picture, 512);
    EXPECT_EQ(engine->Draw.Entries[1][0].Col, 40);
    // The draw entry keeps the index of the record it came from: the floor cover was stored
    // second, so it is 1 although it is the first entry of its layer.
    EXPECT_EQ(engine->Draw.Entries[0][0].RecordIndex, 1);
    EXPECT_EQ(engine->Pieces.CurrentKind, 7);  // the editor's selection is kept
    EXPECT_EQ(engine->CategoryOfKind(27), 25);
    scene.map = 1000;
    EXPECT_EQ(engine->CategoryOfKind(27), 0);  // not a house map
    scene.map = 23003;
    // A floor whose layout would be a working copy loads nothing.
    scene.map = 23061;
    // With no layout to load, the draw tables are still emptied and the blocking rebuilt, so
    // nothing of the previous floor stays behind.
    engine->LoadCurrentLayout();
    EXPECT_EQ(engine->Draw.Counts[1], 0);
    EXPECT_EQ(rebuilds, 2);
    // A record naming a kind beyond the files is skipped rather than raising.
    scene.map = 23004;
    // SelectFurnitureKind throws for kinds above 1000, so 1200 would end the load with a
    // RangeError if it were passed on.
    store.StoreFloorRecord(1200, 1, 1, 1, 1, 1);
    EXPECT_NO_THROW(engine->LoadCurrentLayout());
}

TEST(HouseEngineLayouts, HeadquartersFixedPiecesUnlessABeastCameLast) {
    KSceneRef scene{9606, 6};
    auto engine = LayoutsTestEngine(InteriorKind::Headquarters, &scene);
    engine->Grid.SetSpans({3000, 3000});
    int32_t fixed = 0;
    engine->placeFixedPieces = [&] { ++fixed; };
    engine->LoadCurrentLayout();
    EXPECT_EQ(fixed, 1);  // an empty layout always gets them
    engine->Store.StoreLayoutRecord(13, 50, 50, 1, 1, 1);
    engine->Store.StoreLayoutRecord(95, 60, 60, 1, 3, 2);
    // The last record decides, not the mere presence of a beast: with 95 last the fixed pieces are
    // left out, and once 12 follows they are placed again though 95 is still in the layout.
    engine->LoadCurrentLayout();
    EXPECT_EQ(fixed, 1);
    engine->Store.StoreLayoutRecord(12, 70, 70, 1, 1, 1);
    engine->LoadCurrentLayout();
    EXPECT_EQ(fixed, 2);
    EXPECT_EQ(engine->Store.Count(12), 3);
    EXPECT_EQ(engine->Store.Count(0), 3);
}

TEST(HouseEngineLayouts, BeginEditingCopiesTheFloorIntoTheWorkingLayout) {
    KSceneRef scene{23003, 9};
    auto engine = LayoutsTestEngine(InteriorKind::House, &scene);
    engine->Grid.SetSpans({1920, 960});
    engine->Store.StoreFloorRecord(12, 40, 41, 1, 1, 1);
    std::vector<uint16_t> replaced;
    // The engine only hands over each floor record; adding it to the working layout is left to
    // this hook. It captures the unique_ptr by reference, as the engine itself holds the hook.
    engine->placeForEditing = [&](const KLayoutRecord& r) {
        replaced.push_back(r.Kind);
        engine->Store.AddWorkingRecord(r.Kind, r.Col, r.Row, r.Layer, r.Width, r.Depth);
    };
    engine->BeginEditing();
    EXPECT_EQ(replaced, (std::vector<uint16_t>{12}));
    EXPECT_EQ(engine->Store.Count(120), 1);
    EXPECT_EQ(engine->Draw.Counts[1], 1);
    // Row 256 is one more than a byte can hold. The floor now has a good record followed by this
    // one, so the whole floor must be checked before the working layout is cleared; the count of 1
    // below shows it was.
    engine->Store.StoreFloorRecord(12, 1, 256, 1, 1, 1);
    EXPECT_THROW(engine->BeginEditing(), RangeError);
    EXPECT_EQ(engine->Store.Count(120), 1);  // refused before the working layout changed
}

}  // namespace
