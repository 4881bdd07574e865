// The pet pack window drawn for real from the data kit's artwork, fonts and item pictures and compared
// with a golden picture: bag items on the third page, the pet's pack with a gap left by a take-out, the
// pet's money and the load line.
#include <gtest/gtest.h>

#include <optional>

#include "app/shared_dialogs.h"
#include "base/global.h"
#include "itemwin/item_icons.h"
#include "pets/windows/rald_petbankform.h"
#include "platform/clock.h"
#include "player/pet_items.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "support/mrg_writer.h"
#include "support/pet_pack_art.h"
#include "support/table_writer.h"
#include "support/window_picture.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_manmanager.h"

namespace {

class PetPackPicture : public ::testing::Test {
protected:
    void SetUp() override {
        fixtures::WriteMrg(root.path() / "pic" / "menu10.mrg", fixtures::PetPackWindowPictures());
        stage.emplace(root.path(), fixtures::WindowPictureStage::Options{.itemPictures = 40});
        CreateSharedDialogs();
        make<Tzor_ItemTable>();
        make<Tzor_Role>();
        make<Tzor_ManManager>();
        ThePetItemStore() = PetItemStore{};
    }
    void TearDown() override {
        if (auto* w = find<Trald_PetBankForm>()) w->Close();
        the<Tzor_MenuHandler>().ProcessQueues();
        ThePetItemStore() = PetItemStore{};
        destroy<Tzor_ManManager>();
        destroy<Tzor_Role>();
        destroy<Tzor_ItemTable>();
        DestroySharedDialogs();
        stage.reset();
    }
    platform::ManualClock clock;
    fixtures::TempDataRoot root;
    std::optional<fixtures::WindowPictureStage> stage;
};

TEST_F(PetPackPicture, PackWindowWithItems) {
    Tzor_ItemTable& table = the<Tzor_ItemTable>();
    int32_t row = 1;
    for (uint16_t item : {11001, 11002, 11003, 16013, 16014, 20001, 20002})
        table.SetRecord(row++, fixtures::ItemRecordBytes(fixtures::MakeItem(item, "item", 20, 10, 2)));
    Tzor_Role& role = the<Tzor_Role>();
    role.currentPet = 1;
    PetRecord& p = role.pets[1];
    p.kind = 52009, p.name = "Mimi", p.state = 1, p.strength = 60, p.stamina = 60, p.money = 12345;
    role.StoreAttr(30, 100);  // room to take an item back
    for (uint16_t item : {11001, 11002, 16013, 16014, 20001, 11003, 16013}) role.AddItem(item, 0, 0, 10);
    for (uint16_t item : {20002, 11003, 16014, 11001, 16013}) ThePetItemStore().Add({item, 0, 10});
    Tzor_ManManager& men = the<Tzor_ManManager>();
    men.ownId = 7;
    men.AddMan(7);
    men.OwnCharacter()->SetPet(52009, "Mimi");

    Trald_PetBankForm& w = Trald_PetBankForm::OpenInstance();
    w.currentTab = 3;
    w.TabClick();
    w.TakeOut(1, 0);
    const auto result = fixtures::DrawWindowsAndCompare("pet_pack_window", {100, 30, 549, 435});
    EXPECT_TRUE(result.ok) << result.message;
}

}  // namespace
