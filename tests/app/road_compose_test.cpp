// Composing at a workbench against the practice server, through the real wiring: the workbench opens the
// recipe window, the compose button sends [27] with the record number and five zero bytes, and the bag
// changes only when the server answers; auto-compose goes on step by step until the materials run out,
// and a refused composition leaves the bag as it was on both sides.
#include <gtest/gtest.h>

#include "road_fixture.h"

#include <algorithm>

#include "devserver/practice_compose.h"
#include "devserver/practice_shop.h"
#include "crafts/windows/vosk_comchooseform2.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "support/font_writer.h"
#include "support/recipe_fixture.h"
#include "support/table_writer.h"
#include "ui/bound_listbox.h"
#include "ui/zor_cursor.h"
#include "world/crafts_services.h"
#include "world/zor_controlform_events.h"
#include "world/zor_manmanager.h"

namespace {

constexpr uint16_t RcMedicine = 20001, RcProduct = 63757, RcWorkbench = 41263;

struct RoadCompose : GameRoad {
    fixtures::TempDataRoot root;
    Made<Tzor_ItemTable> items;
    std::vector<std::string> serverLog;

    void SetUp() override {
        GameRoad::SetUp();
        server.log = [this](const std::string& line) { serverLog.push_back(line); };
        int32_t row = 1;
        for (auto [number, kind] : std::initializer_list<std::pair<uint16_t, uint8_t>>{
                 {11001, 1}, {12001, 1}, {RcMedicine, 10}, {45001, 35}, {58119, 38}, {31001, 10}, {RcProduct, 30}})
            items->SetRecord(row++, fixtures::ItemRecordBytes(fixtures::MakeItem(number, "i", kind, 50, 0)));
        // An empty record first: the request must carry the file's numbering, not the product's place.
        root.Write("dat\\cmpnent.dat", fixtures::RecipeFile({{.product = 0},
                                                             {.product = 11250, .materials = {{44014, 2}}},
                                                             {.product = RcProduct, .materials = {{RcMedicine, 1}}}}));
        TVosk_ComChooseForm2::lastComposeTime.reset();
    }
    void TearDown() override {
        if (auto* w = find<TVosk_ComChooseForm2>()) w->CancelClick();
        Frames(2);
        GameRoad::TearDown();
    }
    void Frames(int n) { RunUntil([] { return false; }, n); }
    Tzor_Role& Role() { return the<Tzor_Role>(); }
    const PracticeLedger& Ledger() { return server.Shop().LedgerOf(the<Tzor_ManManager>().ownId); }
    size_t Logged(const std::string& part) const {
        return static_cast<size_t>(std::count_if(serverLog.begin(), serverLog.end(),
                                                 [&](const std::string& l) { return l.find(part) != std::string::npos; }));
    }
    // Client and server agree on the bag, and it holds what the step expects.
    void ExpectBag(const char* when, int32_t medicine, int32_t product) {
        SCOPED_TRACE(when);
        EXPECT_EQ(Role().CountItemSlots(RcMedicine), medicine);
        EXPECT_EQ(Role().CountItemSlots(RcProduct), product);
        EXPECT_EQ(Ledger().Count(RcMedicine), medicine);
        EXPECT_EQ(Ledger().Count(RcProduct), product);
    }
    // Selecting the workbench (within reach) opens the recipe window on its number; the recipe list's
    // first line is chosen as a click on it chooses it.
    TVosk_ComChooseForm2& OpenAtWorkbench() {
        TheCraftsServices().OpenRecipeWindow(RcWorkbench);
        auto* w = find<TVosk_ComChooseForm2>();
        EXPECT_NE(w, nullptr);
        EXPECT_EQ(w->recipeList->Count(), 1);
        EXPECT_EQ(w->productList[0], RcProduct);
        w->recipeList->selected = 0;
        w->ShowRequirements(w->productList[0]);
        return *w;
    }
};

TEST_F(RoadCompose, ComposeOnceThenAutomaticallyUntilTheMaterialsRunOut) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Routed(49) == 1 && Routed(119) >= 1; }));
    ASSERT_NE(ControlEvents(), nullptr);
    ControlEvents()->phase = 1;  // the workbench's recipes of the first phase
    ExpectBag("entered", 3, 0);

    // One composition: the request leaves at once, the bag waits for the answer.
    const size_t given = Routed(119);
    OpenAtWorkbench().ComposeClick();
    EXPECT_EQ(find<TVosk_ComChooseForm2>(), nullptr) << "a plain composition ends the window";
    EXPECT_EQ(Role().CountItemSlots(RcMedicine), 3);
    ASSERT_TRUE(RunUntil([&] { return Routed(119) == given + 1; }));
    // Record 3, the sequence and check byte, and five zero bytes for no base item.
    ASSERT_EQ(Logged("compose 1B 03 00 "), 1u);
    EXPECT_EQ(Logged(" 00 00 00 00 00: composed 63757"), 1u);
    ExpectBag("composed once", 2, 1);

    // A refusal by the server changes nothing on either side.
    Frames(80);  // past the composition guard
    server.Compose().refuseNext = 1;
    const size_t notices = Routed(26);
    OpenAtWorkbench().ComposeClick();
    ASSERT_TRUE(RunUntil([&] { return Routed(26) == notices + 1; }));
    Frames(5);
    EXPECT_EQ(Logged(": refused (script)"), 1u);
    ExpectBag("refused", 2, 1);

    // Auto-compose: yes to the question, then each finished work animation takes the next step.
    TVosk_ComChooseForm2& w = OpenAtWorkbench();
    w.AutoComposeClick();
    w.AutoComposeAnswered(true);
    EXPECT_TRUE(w.automatic);
    for (int step = 0; step < 5 && find<TVosk_ComChooseForm2>() == &w && w.automatic; ++step) {
        const size_t before = Routed(119);
        ASSERT_TRUE(RunUntil([&] { return Routed(119) == before + 1; })) << "step " << step;
        if (auto* cursor = find<Tzor_Cursor>(); cursor && cursor->hooks.continueComposition)
            cursor->hooks.continueComposition();
        else
            w.ComposeNext();
    }
    EXPECT_FALSE(w.automatic) << "the loop stops when the materials run out";
    Frames(5);
    EXPECT_EQ(Logged(": composed 63757"), 3u);
    EXPECT_EQ(Logged("compose 1B"), 4u) << "no request once the bag is empty";
    ExpectBag("materials used up", 0, 3);
}

}  // namespace
