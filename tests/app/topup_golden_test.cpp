// The QR window drawn for real through the top-up wiring, compared pixel for pixel with a golden picture
// (QL_UPDATE_GOLDEN=1 writes it): the panel with its widening strip, the Alipay title, the QR symbol of
// the practice world's link drawn unkeyed from the picture cache's QR number, the points line and the
// refresh and close buttons.
#include <gtest/gtest.h>

#include <optional>

#include "account/topup_forms.h"
#include "account/topup_qr.h"
#include "app/shared_dialogs.h"
#include "app/topup_wiring.h"
#include "base/frametick.h"
#include "base/global.h"
#include "media/zor_db_cachepic.h"
#include "platform/clock.h"
#include "platform/surface.h"
#include "player/zor_role.h"
#include "support/golden.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"
#include "support/window_picture.h"
#include "ui/form_instance.h"
#include "ui/zor_menuhandler.h"

namespace {

class TopUpPicture : public ::testing::Test {
protected:
    void SetUp() override {
        const fixtures::Canvas refresh = fixtures::DrawEntry({"shuaxin", 48, 20, fixtures::ArtStyle::Button, 2}, 4);
        fixtures::WriteMrg(root.path() / "pic" / "menu7.mrg",
                           {{"shuaxin", fixtures::UiPictureEntry(refresh.width, refresh.height, refresh.pixels)}});
        stage.emplace(root.path());
        FrameTick = 1000;
        CreateSharedDialogs();
        WireTopUp();
    }
    void TearDown() override {
        if (auto* w = find<Tzor_PhoneRechargeForm>()) {
            the<Tzor_MenuHandler>().SetModal(false, w);
            the<Tzor_MenuHandler>().RemoveForm(w);
            delete w;
        }
        UnwireTopUp();
        TheTopUpSettings() = TopUpSettings{};
        DestroySharedDialogs();
        stage.reset();
    }
    platform::ManualClock clock;
    fixtures::TempDataRoot root;
    std::optional<fixtures::WindowPictureStage> stage;
    Made<Tzor_Role> role;
};

TEST_F(TopUpPicture, TheAlipayWindowShowsTheSymbolOfItsLinkAndThePoints) {
    role->qrTopUp = 6;
    role->points = 1200;
    TheTopUpSettings().paySite = "https://pay.example";
    TheTopUpSettings().band1Path = "/Band1";
    TQRcodeManager& qr = the<TQRcodeManager>();
    ASSERT_TRUE(qr.BuildLinks(true, "tester", "", 12, TheTopUpSettings()));
    ASSERT_TRUE(qr.MakePictures(true));
    const Tzor_CachePicDB& cache = the<Tzor_CachePicDB>();
    ASSERT_TRUE(qr.ConvertPictures(cache.QrPicture1(), cache.QrPicture2()));

    auto& w = FormInstance<Tzor_PhoneRechargeForm>();
    w.kind = 2;
    w.Open();
    Tzor_MenuHandler& manager = the<Tzor_MenuHandler>();
    manager.ProcessQueues();
    platform::Surface& back = platform::BackSurface();
    back.Fill(0x0841);
    manager.SetPointer(5, 5);
    manager.DrawAll();
    const platform::LockedPixels px = back.Lock();
    // The symbol's top-left finder module lies at the picture's pixel (8, 8), drawn at (79, 48) from the
    // window's corner: black there, white in the quiet zone before it.
    EXPECT_EQ(px.pixels[size_t(w.top + 48 + 8) * size_t(px.pitch / 2) + size_t(w.left + 79 + 8)], 0x0000);
    EXPECT_EQ(px.pixels[size_t(w.top + 48 + 7) * size_t(px.pitch / 2) + size_t(w.left + 79 + 7)], 0xFFFF);
    const auto result = fixtures::CompareToGolden("topup_qr_alipay", px.pixels, px.width, px.height, px.pitch);
    back.Unlock();
    EXPECT_TRUE(result.ok) << result.message;
}

}  // namespace
