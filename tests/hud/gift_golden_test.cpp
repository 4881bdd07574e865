// The sky-lantern window drawn for real from the data kit's pictures and fonts with its wish list open
// and a wish under the pointer, compared with a golden picture.
#include <gtest/gtest.h>

#include <optional>

#include "app/shared_dialogs.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "hud/fyx_airlight.h"
#include "support/gift_art.h"
#include "support/list_art.h"
#include "support/window_picture.h"
#include "ui/zor_edit.h"
#include "ui/zor_menuhandler.h"

namespace {

// Draws the sky-lantern window with a theme typed in and its wish list open, and checks the result
// against the stored picture "lantern_wish_list". SetUp writes both picture archives into the
// temporary root before the stage is built on that root, and creates the shared dialogs last.
// TearDown closes the lists and the window first and the stage last.
class GiftPicture : public ::testing::Test {
protected:
    void SetUp() override {
        fixtures::WriteListWindowArchive(root.path());
        fixtures::WriteGiftWindowArchive(root.path());
        stage.emplace(root.path());
        CreateSharedDialogs();
    }
    void TearDown() override {
        if (auto* form = find<Tfyx_AirLightForm>()) {
            form->CloseLists();
            // The window leaves the handler before it is deleted, so the queue pass below meets no
            // freed window.
            the<Tzor_MenuHandler>().RemoveForm(form);
            delete form;
        }
        the<Tzor_MenuHandler>().ProcessQueues();
        DestroySharedDialogs();
        stage.reset();
    }
    fixtures::TempDataRoot root;
    std::optional<fixtures::WindowPictureStage> stage;
};

TEST_F(GiftPicture, LanternWindowWithItsWishListOpen) {
    OpenSkyLanternWindow(40497);
    auto& form = the<Tfyx_AirLightForm>();
    form.themeEditor->SetText("恭喜"_gbk);
    form.ToggleWishes();
    const auto& shape = form.wishList->Shape();
    // The pointer rests 17 + 4 pixels below the first text line, so it lies on the second wish.
    const auto result = fixtures::DrawWindowsAndCompare("lantern_wish_list", {}, form.wishList->left + 40,
                                                        form.wishList->top + shape.textY + 17 + 4);
    EXPECT_TRUE(result.ok) << result.message;
}

}  // namespace
