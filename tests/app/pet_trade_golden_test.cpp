// The pet trade window drawn for real from the data kit's artwork, fonts and item pictures and compared
// with a golden picture: the paying side's view with the pet's attributes, both names, the offered
// items and the offered money.
#include <gtest/gtest.h>

#include <optional>

#include "app/shared_dialogs.h"
#include "base/global.h"
#include "pets/windows/fyx_pettradeform.h"
#include "platform/clock.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "support/mrg_writer.h"
#include "support/pet_trade_art.h"
#include "support/table_writer.h"
#include "support/window_picture.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_manmanager.h"

namespace {

// Fixture for a picture test that needs real artwork. The archive goes to a temporary data root,
// the stage is built on that root, and the shared dialogs, item table, role and character manager
// follow before a window is made. TearDown takes them down in reverse.
class PetTradePicture : public ::testing::Test {
protected:
    void SetUp() override {
        // Written before the stage is built on the same root, so the window's pictures are in the
        // folder from the start.
        fixtures::WriteMrg(root.path() / "pic" / "menu10.mrg", fixtures::PetTradeWindowPictures());
        stage.emplace(root.path(), fixtures::WindowPictureStage::Options{.itemPictures = 40});
        CreateSharedDialogs();
        make<Tzor_ItemTable>();
        make<Tzor_Role>();
        make<Tzor_ManManager>();
    }
    void TearDown() override {
        if (auto* w = find<Tfyx_PetTradeForm>()) {
            // The handler has to let go of the form before the delete, or it would keep a pointer
            // to freed memory.
            the<Tzor_MenuHandler>().RemoveForm(w);
            delete w;
        }
        destroy<Tzor_ManManager>();
        destroy<Tzor_Role>();
        destroy<Tzor_ItemTable>();
        DestroySharedDialogs();
        stage.reset();
    }
    platform::ManualClock clock;
    // Declared before the stage, so the folder outlives it even if a test ends early.
    fixtures::TempDataRoot root;
    std::optional<fixtures::WindowPictureStage> stage;
};

TEST_F(PetTradePicture, TradeWindowWithBothOffers) {
    Tzor_ItemTable& table = the<Tzor_ItemTable>();
    int32_t row = 1;
    // Fills rows 1 to 4. The last item, 52009, is also the pet's kind below, so the pet has a
    // table record like the goods.
    for (uint16_t item : {11001, 11002, 16013, 52009})
        table.SetRecord(row++, fixtures::ItemRecordBytes(fixtures::MakeItem(item, "item", 20, 10, 2)));
    for (uint16_t item : {11001, 11002, 16013}) the<Tzor_Role>().AddItem(item, 0, 0, 10);

    auto* w = new Tfyx_PetTradeForm;
    // Registers the form as the global instance, which is how TearDown finds it to remove and
    // delete it.
    adopt<Tfyx_PetTradeForm>(w);
    Tzor_MenuHandler& manager = the<Tzor_MenuHandler>();
    manager.AddForm(w);
    w->Open(2);
    PetTradeInfo info;
    info.kind = 52009;
    info.tameness = 45;
    info.growth = 300;
    info.satiety = 40;
    info.fatigue = 20;
    info.learning = 10;
    info.ownerName = "Owner";
    info.otherName = "Buyer";
    w->SetPetInfo(info);
    // The pet is entered first, ahead of the three goods, and the picture depends on that order.
    w->AddEntry(52009, 0, 10, 0, {});  // the owner's pet
    for (uint16_t item : {11001, 11002, 16013}) w->AddEntry(item, 0, 10, 0, {});
    w->SetMoney(500);
    // Limits the comparison to this rectangle, so what is drawn elsewhere on the screen cannot
    // fail the test.
    const auto result = fixtures::DrawWindowsAndCompare("pet_trade_window", {150, 50, 536, 425});
    EXPECT_TRUE(result.ok) << result.message;
}

}  // namespace
