// Teleports against the practice server through the client's own wiring: the 乾坤诀 list asks for the
// remembered point, the confirmation casts, the cast plays and its release moves the player to the
// remembered map; a famous place is refused by name before anything is sent.
#include <gtest/gtest.h>

#include "road_fixture.h"

#include "account/dask_form.h"
#include "account/zor_dialogs.h"
#include "app/item_rows_wiring.h"
#include "hud/shortcut_rows.h"
#include "app/key_routing.h"
#include "app/own_role_wiring.h"
#include "app/rald_phcamera.h"
#include "base/gbk.h"
#include "hud/zor_controlform.h"
#include "hud/zor_noteform.h"
#include "itemwin/zor_itemform.h"
#include "media/zor_file.h"
#include "platform/files.h"
#include "player/zor_role.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"
#include "support/tempdir.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

struct RoadTeleport : GameRoad {
    TempDir dir;
    void SetUp() override {
        // The casting and release pictures the action plays.
        const std::vector<uint16_t> palette{0, 0x07FF};
        const std::vector<uint8_t> dots(12, 1);
        const std::string pic = fixtures::RlePictureEntry(4, 3, 0, 0, palette, dots);
        fixtures::WriteMrg(dir.path() / "pic" / "KongFu3.mrg", {{"179", pic}});
        fixtures::WriteMrg(dir.path() / "pic" / "KongFu.mrg", {{"002", pic}});
        SetRoots(dir.path(), dir.path());
        GameRoad::SetUp();
        make<Tzor_OKCancelForm>().SetVisible(false);
        windows->AddForm(&the<Tzor_OKCancelForm>());
        windows->AddForm(&make<TDask_Form>());
        the<TDask_Form>().SetVisible(false);
    }
    void TearDown() override {
        windows->RemoveForm(find<TDask_Form>());
        destroy<TDask_Form>();
        windows->RemoveForm(&the<Tzor_OKCancelForm>());
        destroy<Tzor_OKCancelForm>();
        GameRoad::TearDown();
        SetRoots(".", ".");
    }
};

TEST_F(RoadTeleport, TheRememberedPointIsOfferedCastAndTheMapChanges) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Routed(49) == 1; }));
    auto& scene = the<Tzor_SceneCtrl>();
    const int32_t startMap = scene.sceneNumber;
    ASSERT_NE(startMap, 2000);
    // The 乾坤诀 list's second line: use the scroll, which asks the server for the remembered point.
    ItemRowUse scroll;
    scroll.item = 58118;
    TheItemRowHooks().openWindow("qiankun list", 0, scroll);
    TDask_Form& list = the<TDask_Form>();
    ASSERT_EQ(list.LineCount(), 2);
    list.onClick(2);
    const bool asked = RunUntil([&] {
        const auto* ask = find<Tzor_OKCancelForm>();
        return Routed(185) >= 1 && ask && ask->visible && ask->prompt.find("确定要传送到"_gbk) == 0;
    });
    ASSERT_TRUE(asked);
    the<Tzor_OKCancelForm>().OKClick();
    // Message 185/33 starts the cast on the own character; its release asks to be moved.
    Tzor_Man& own = *the<Tzor_ManManager>().OwnCharacter();
    ASSERT_TRUE(RunUntil([&] { return own.action == Tzor_Man::Teleporting; }));
    // The bag's button (Ctrl+3) does nothing while the cast lasts.
    the<Tzor_ControlForm>().ClickSysButton(3, 0, 0);
    EXPECT_FALSE(the<Tzor_ItemForm>().visible);
    ASSERT_TRUE(RunUntil([&] { return scene.sceneNumber == 2000; }, 400));
    EXPECT_EQ(own.mapNumber, 2000);
    EXPECT_EQ(Routed(8), 1u);

    // A shot taken on arrival (Alt+P) records the position the control panel shows there, with the
    // map's world offset (6400, 0), beside the map number.
    TempDir shots;
    Stage().dataRoot = shots.path();
    uint16_t key = 'P';
    RouteKeyDown(key, 2);
    std::string file;
    ASSERT_TRUE(platform::ReadWholeFile(shots.path() / "bmp10001.psf", file));
    ASSERT_EQ(file.size(), 9472u);
    auto value = [&](size_t record, int k) {
        const size_t at = record * 37 + size_t(4 * k);
        return uint32_t(uint8_t(file[at])) | uint32_t(uint8_t(file[at + 1])) << 8 |
               uint32_t(uint8_t(file[at + 2])) << 16 | uint32_t(uint8_t(file[at + 3])) << 24;
    };
    const uint32_t salt = RALD_PhCamera::SaltOf(value(0, 0));
    using F = RALD_PhCamera::Field;
    EXPECT_EQ(RALD_PhCamera::Unmix(F::Map, value(3, 0), salt), 2000);
    EXPECT_EQ(RALD_PhCamera::Unmix(F::ShownX, value(3, 1), salt), own.GetX() + 6400);
    EXPECT_EQ(RALD_PhCamera::Unmix(F::ShownY, value(3, 2), salt), own.GetY());
}

TEST_F(RoadTeleport, AnUnknownPlaceIsRefusedAndAKnownOneCasts) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Routed(49) == 1; }));
    Tzor_Role& role = the<Tzor_Role>();
    AnswerTravelPlace(58117, true, "无名之地"_gbk);
    EXPECT_EQ(role.teleportDestination, 0);
    EXPECT_EQ(the<Tzor_NoteForm>().notices.back().text, "您无法传送到此处"_gbk);
    AnswerTravelPlace(48022, true, "光明顶"_gbk);
    EXPECT_EQ(role.teleportDestination, 59);
    Tzor_Man& own = *the<Tzor_ManManager>().OwnCharacter();
    ASSERT_TRUE(RunUntil([&] { return own.action == Tzor_Man::Teleporting; }));
}

}  // namespace
