// The headquarters drawer on the interior engine: the hall's floor, the outer ground's plan (its floor
// rectangle not freed), the gates opened in front of gate buildings, and the fixed pieces that a layout
// gets outside sieges only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/bytes.h"
#include "housing/house_draw.h"
#include "housing/hq_interior.h"

namespace house_interior_hq_test {

// Kinds 0..162 without pieces (keys 0): gates 76 and 78 of 3 x 1 cells, every other kind 1 x 1.
std::string HqKindFile() {
    std::vector<std::string> blocks(163);
    for (size_t k = 1; k < blocks.size(); ++k) {
        std::string b(33, '\0');
        b[0] = 1;  // standing: draw layer 1, blocking
        b[29] = static_cast<char>(k == 76 || k == 78 ? 3 : 1);
        b[30] = 1;
        blocks[k] = b;
    }
    std::string out;
    bytes::PutU16(out, static_cast<uint16_t>(blocks.size()));
    for (const std::string& b : blocks) bytes::PutI32(out, static_cast<int32_t>(b.size()));
    for (const std::string& b : blocks) out += b;
    return out;
}

struct HqDrawer : ::testing::Test {
    TVosk_KDraw draw;
    KSceneRef scene;
    HqDrawer() {
        EXPECT_TRUE(draw.engine->Pieces.LoadPieceBytes(std::string(9, '\0'), HqKindFile(), InteriorKindKeys{}));
        draw.sceneRef = [this] { return scene; };
    }
    void At(int32_t map) {
        scene.map = map;
        draw.SetUpHeadquartersScene(map);
    }
    bool Blocked(int32_t c, int32_t r) const { return draw.engine->Grid.IsCellBlocked(c, r); }
};

TEST_F(HqDrawer, HallFloorAndGates) {
    At(9706);
    draw.ApplyLayout({{78, 70, 75}, {76, 65, 80}});
    EXPECT_FALSE(Blocked(62, 60));
    EXPECT_FALSE(Blocked(79, 81));  // the free rectangle reaches past the floor's columns
    EXPECT_TRUE(Blocked(61, 60));
    EXPECT_TRUE(Blocked(70, 75));  // the stone gate's footprint, columns 68..70
    EXPECT_TRUE(Blocked(68, 75));
    for (int32_t c : {70, 69, 68, 67}) EXPECT_FALSE(Blocked(c, 73)) << c;
    EXPECT_FALSE(Blocked(65, 78));  // the wooden gate opens one cell
    // The hall's layout (odd index) carries no banners and 9706 no pieces of its own.
    EXPECT_EQ(draw.engine->Store.Count(13), 2);
}

TEST_F(HqDrawer, OuterGroundFollowsItsPlanAndCarriesItsPieces) {
    At(9706);
    At(9606);
    draw.ApplyLayout({});
    EXPECT_TRUE(Blocked(70, 70));   // the hall's rectangle is not freed here
    EXPECT_FALSE(Blocked(74, 87));  // the plan's first run
    EXPECT_TRUE(Blocked(149, 87));
    EXPECT_TRUE(Blocked(94, 92));   // an obstacle
    EXPECT_FALSE(Blocked(70, 100)); // the gate passage, outside battles
    EXPECT_TRUE(Blocked(68, 101));
    // Eight banners and six pieces, counted in the courtyard's layout and in layout 0.
    EXPECT_EQ(draw.engine->Store.Count(12), 14);
    EXPECT_EQ(draw.engine->Store.Count(0), 14);
    // During a siege on battleground 9602 the layout is the battleground's and gets no fixed pieces, and
    // the ground keeps its gate passages shut.
    scene = {9606, 2, true, 11, 9602};
    draw.ApplyLayout({{42, 90, 45}});
    EXPECT_EQ(draw.engine->Store.Count(4), 1);
    EXPECT_TRUE(Blocked(70, 100));
    EXPECT_FALSE(Blocked(74, 87));
}

}  // namespace house_interior_hq_test
