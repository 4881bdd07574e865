// The headquarters pieces as the battle's object drawing asks for them: a zone record's standing pieces,
// then its upper pieces over them while it stands intact. The pictures drawn are read through the blit
// observer.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/global.h"
#include "battle/battle_slice.h"
#include "battle/kesh_fight.h"
#include "housing/house_draw.h"
#include "housing/housing_slice.h"
#include "housing/hq_interior.h"
#include "housing/hq_siege.h"
#include "media/zor_file.h"
#include "support/battle_door.h"
#include "support/house_kind_files.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"
#include "player/battle_services.h"
#include "world/housing_services.h"

namespace {

// Picture n is (10 + n) pixels wide, so a blit's source width names the picture.
std::string UpperPicture(uint16_t n) {
    const int32_t w = 10 + n, h = 10;
    const std::vector<uint16_t> palette{0, 0x1234};
    const std::vector<uint8_t> indices(static_cast<size_t>(w * h), 1);
    return fixtures::RlePictureEntry(w, h, 0, 0, palette, indices);
}

struct SeenPictures final : BlitObserver {
    std::vector<int32_t> seen;
    void OnBlit(const Tzor_PlainPic&, const BlitEvent& b) override { seen.push_back(b.source.Width - 10); }
};

struct HqBattleUpperParts : ::testing::Test {
    static constexpr uint16_t Standing = 12, Upper = 15;
    ScopedBattleDoor battleDoor;  // the housing slice asks the battle for its placed pieces
    Tzor_PlainPic target{800, 600};
    SeenPictures recorder;
    TVosk_KDraw* draw = nullptr;
    TKesh_Fight* fight = nullptr;

    void SetUp() override {
        draw = &make<TVosk_KDraw>();
        std::vector<fixtures::MrgEntry> entries;
        for (uint16_t p : {Standing, Upper, uint16_t{916}}) entries.push_back({KPictureCache::PictureName(p), UpperPicture(p)});
        std::vector<std::unique_ptr<Tzor_MrgFile>> archives;
        archives.push_back(Tzor_MrgFile::FromBytes(fixtures::BuildMrg(entries)));
        draw->engine->Cache = std::make_unique<KPictureCache>(InteriorKind::Headquarters, std::move(archives), -1);
        std::vector<fixtures::KindRecipe> kinds(163);
        for (size_t k = 1; k < kinds.size(); ++k) kinds[k] = {1, 1, 1, {{static_cast<uint16_t>(k), 0, 0}}};
        ASSERT_TRUE(draw->engine->Pieces.LoadPieceBytes(fixtures::PieceAttrFile({{0, 0, 0, 0}}),
                                                        fixtures::KindFile(kinds, fixtures::TestInteriorKindKeys),
                                                        fixtures::TestInteriorKindKeys));
        // A siege on battleground 9602: the drawer reads layout 4.
        draw->sceneRef = [] { return KSceneRef{9602, 2, true, 11, 9602}; };
        draw->engine->Target = &target;
        draw->engine->Grid.SetSpans({0, 0});
        // Record 0 of the siege layout: a tower with its standing piece and its upper piece.
        KLayoutStore& store = draw->engine->Store;
        store.Layout(4)[0] = {KLayoutStore::UnitCodeOf(100), 100, 10, 10, 1, 0, 1, 1, 0};
        store.Layout(0)[0] = store.Layout(4)[0];
        draw->engine->AddPiece(Standing, 10, 10, 0, 1, true);
        draw->engine->AddPiece(Upper, 10, 10, 0, 2, true);
        // The battle holds the record as its zone 0.
        fight = &make<TKesh_Fight>();
        fight->battleKind = 11;
        fight->siegeBuildingCount = 1;
        fight->siegeBuildings[0].present = 1;
        fight->siegeBuildings[0].code = 100;
        BattleServicesSlot().Install(&TheBattleSlice());
        HousingServicesSlot().Install(&TheHousingSlice());
        Tzor_PlainPic::Observer = &recorder;
    }
    void TearDown() override {
        Tzor_PlainPic::Observer = nullptr;
        HousingServicesSlot().Install(nullptr);
        BattleServicesSlot().Install(nullptr);
        destroy<TKesh_Fight>();
        destroy<TVosk_KDraw>();
    }
    // The battle's object drawing of placed piece 0.
    std::vector<int32_t> DrawPiece() {
        recorder.seen.clear();
        TheHousingServices().DrawBattlePiece(400, 100, 0, 0, 0);  // the view at (-400, -100)
        return recorder.seen;
    }
};

TEST_F(HqBattleUpperParts, AStandingRecordShowsItsUpperPieceOverItsOwnUntilItFalls) {
    EXPECT_EQ(DrawPiece(), (std::vector<int32_t>{Standing, Upper}));
    draw->engine->Store.SetItemState(0, 2);
    const std::vector<int32_t> fallen = DrawPiece();
    EXPECT_EQ(std::count(fallen.begin(), fallen.end(), Upper), 0);
}

}  // namespace
