// The character creation window: the start map, the attribute points, the look sets and
// their thumbs, the figure preview, the name rules, the name check request and the creation payload bytes.
#include <gtest/gtest.h>

#include "account/account_fixture.h"
#include "account/zor_newrole.h"
#include "base/gbk.h"
#include "media/mainrole.h"
#include "media/zor_file.h"
#include "platform/surface.h"
#include "support/mrg_writer.h"
#include "support/sprite_writer.h"
#include "support/tempdir.h"
#include "ui/zor_dlgbutton.h"

namespace {

using accounttest::B;

// Drives a character creation window by calling its handlers, then reads the outcome from its
// fields, the recorded painting, the message box and the queued messages. Each test starts with a
// new window in map mode with 12 points to spend, so a test of the panel first leaves the map, by
// a click or by clearing mapMode. Server kinds, base values and asset roots are shared with the
// bench, and the window reads the first two again when its attributes are reset. The order of
// refusals matters too: unspent points are reported before bad names, so name tests spend
// everything first.
class NewRole : public accounttest::AccountBench {
protected:
    NewRole() {
        // Set before the window is built, because its constructor already works out the free
        // points from these flags.
        serverKinds = {1, 0, 0, 0};  // any other kind: 12 points
        role = new Tzor_NewRoleForm;
        adopt<Tzor_NewRoleForm>(role);
        manager->AddForm(role);
        manager->SetFocus(role->nameField);
        make<Tzor_MonthPop>();
        make<Tzor_DatePop>();
    }
    ~NewRole() override {
        // Teardown runs backwards: the two pops go first, and the form leaves the manager before
        // it is destroyed, so the manager never holds a dead form.
        destroy<Tzor_DatePop>();
        destroy<Tzor_MonthPop>();
        manager->RemoveForm(role);
        destroy<Tzor_NewRoleForm>();
    }
    void SpendAll() {
        // Deals one point at a time round the seven attributes. With 12 points the first round
        // uses 7 and the second reaches indices 0 to 4, so 5 to 11 becomes 7, 8, 9, 10, 11, 11,
        // 12. The loop ends only when freePoints reaches 0, so the attributes must have enough
        // room below 30.
        for (int i = 0; role->freePoints > 0; i = (i + 1) % 7) role->AddPoint(i);
    }
    Tzor_NewRoleForm* role = nullptr;
};

TEST_F(NewRole, FreePointsFollowTheServerKind) {
    EXPECT_EQ(role->freePoints, 12);
    EXPECT_EQ(role->values, (std::array<int32_t, 7>{5, 6, 7, 8, 9, 10, 11}));
    // ResetAttributes looks at the flags on each call, so one window can be taken through all the
    // combinations.
    for (auto [kinds, points] : {std::pair{std::array<uint8_t, 4>{0, 0, 0, 0}, 5},
                                 std::pair{std::array<uint8_t, 4>{1, 1, 0, 0}, 12},
                                 std::pair{std::array<uint8_t, 4>{0, 0, 1, 0}, 32},
                                 std::pair{std::array<uint8_t, 4>{1, 0, 0, 1}, 15}}) {
        serverKinds = kinds;
        role->ResetAttributes();
        EXPECT_EQ(role->freePoints, points);
    }
}

TEST_F(NewRole, FivePointsMustAllBeSpentAndNoAttributeLeavesItsRange) {
    serverKinds = {};
    role->ResetAttributes();
    // Both names are acceptable, which leaves the unspent points as the only ground for refusal.
    role->nameField->SetText("abcd");
    role->nicknameField->SetText("efgh");
    role->CreateCharacter();
    EXPECT_EQ(Box().caption, "创建角色前,需要把属性点全部分配！"_gbk);
    EXPECT_EQ(role->busy, 0);
    Box().Close();
    // Minus buttons start disabled: nothing goes below the base.
    role->minusButtons[0]->MouseDown(0, 0, 0);
    EXPECT_EQ(role->values[0], 5);
    // Value 2 is the look of a disabled button; the press neither changes it nor reaches the
    // attribute.
    EXPECT_EQ(role->minusButtons[0]->pressed, 2);
    for (int i = 0; i < 5; ++i) role->plusButtons[0]->MouseDown(0, 0, 0);
    EXPECT_EQ(role->values[0], 10);
    EXPECT_EQ(role->freePoints, 0);
    EXPECT_EQ(role->freePointsText, "0");
    // Running out of points disables all the plus buttons, not just the one used, and a single
    // returned point enables them all again.
    for (auto* plus : role->plusButtons) EXPECT_FALSE(plus->enabled);
    role->RemovePoint(0);
    for (auto* plus : role->plusButtons) EXPECT_TRUE(plus->enabled);
    // 30 at most.
    serverKinds = {0, 0, 1, 0};
    role->ResetAttributes();
    // Attribute 6 starts at 11, so 19 of the 32 presses count and the other 13 are ignored at the
    // limit of 30, leaving 13 points unspent.
    for (int i = 0; i < 32; ++i) role->plusButtons[6]->MouseDown(0, 0, 0);
    EXPECT_EQ(role->values[6], 30);
    EXPECT_FALSE(role->plusButtons[6]->enabled);
    EXPECT_EQ(role->freePoints, 32 - 19);
    // RemovePoint is called directly here, so the floor at the base value 11 does not depend on
    // the disabled button. Only the first 19 of the 40 calls have an effect.
    for (int i = 0; i < 40; ++i) role->RemovePoint(6);
    EXPECT_EQ(role->values[6], 11);
    EXPECT_FALSE(role->minusButtons[6]->enabled);
}

TEST_F(NewRole, TheMapPicksTheStartSceneByTheSpotClicked) {
    EXPECT_TRUE(role->mapMode);
    // At y 121 spot 0 still answers at x 154 but no longer at 155, where -1 means no spot.
    EXPECT_EQ(Tzor_NewRoleForm::SpotAt(125 + 29, 121), 0);
    EXPECT_EQ(Tzor_NewRoleForm::SpotAt(125 + 30, 121), -1);
    EXPECT_EQ(Tzor_NewRoleForm::SpotAt(747, 457 + 49), 3);
    manager->SetPointer(120, 522);
    EXPECT_EQ(role->GetCursorId(), 4);
    // Clearing first leaves only this frame's pictures in the list, so the count and the index
    // below are exact.
    painter.Clear();
    Frame(120, 522);
    ASSERT_EQ(painter.pics.size(), 2u);  // the map and the spot's highlight, unkeyed; nothing else
    EXPECT_EQ(painter.pics[1].pic, painter.Pic("map009"));
    EXPECT_EQ(painter.pics[1].x, 86);
    // The hit test finds the window itself, so no control of the panel takes the pointer while the
    // map is shown.
    EXPECT_EQ(manager->UnderPointer(), role);
    role->MouseDown(0, 120, 522);
    EXPECT_FALSE(role->mapMode);
    EXPECT_EQ(role->startScene, 3304);
    EXPECT_EQ(role->GetCursorId(), 0);
    // A click beside every spot keeps 1305.
    Tzor_NewRoleForm other;
    // This window was never added to the manager; the handler is called directly, and even a miss
    // leaves map mode.
    other.MouseDown(0, 400, 300);
    EXPECT_FALSE(other.mapMode);
    EXPECT_EQ(other.startScene, 1305);
}

TEST_F(NewRole, FiguresFiveAndOneThirtyOneAreNeverChosen) {
    // From figure 1 the steps give 2, 3, 4, 6, 7, 8; the remaining four calls stay at the end.
    for (int i = 0; i < 10; ++i) {
        role->NextFigure();
        EXPECT_NE(role->figure, 5);
    }
    EXPECT_EQ(role->figure, 8);
    EXPECT_FALSE(role->figureForward->enabled);
    for (int i = 0; i < 10; ++i) {
        role->PreviousFigure();
        EXPECT_NE(role->figure, 5);
    }
    EXPECT_EQ(role->figure, 1);
    EXPECT_FALSE(role->figureBack->enabled);
    // Puts the thumb at each of the 53 positions of its track, since the figure is worked out from
    // the position and a rounded result could otherwise land on the excluded number.
    for (int left = 499; left <= 551; ++left) {
        role->figureThumb->left = left;
        role->FigureThumbMoved();
        EXPECT_NE(role->figure, 5) << left;
    }
    role->UseSecondLookSet();
    for (int left = 499; left <= 551; ++left) {
        role->figureThumb->left = left;
        role->FigureThumbMoved();
        EXPECT_NE(role->figure, 131) << left;
        EXPECT_GE(role->figure, 128);
    }
    // The thumb loop left the figure at the end of the track, so it is put back to the set's
    // first. Five steps then reach 134 by way of 129, 130, 132 and 133.
    role->figure = 128;
    for (int i = 0; i < 10; ++i) {
        role->NextFigure();
        EXPECT_NE(role->figure, 131);
    }
    EXPECT_EQ(role->figure, 134);
}

TEST_F(NewRole, LookSetsKeepTheirChoicesAndPlaceTheThumbs) {
    role->NextFace();
    role->NextFace();
    role->NextFigure();
    EXPECT_EQ(role->face, 3);
    // The track starts at 338 and is 52 long. Face 3 is two of three steps along, and integer
    // arithmetic from left to right gives 104 / 3 = 34, so the thumb stands at 372.
    EXPECT_EQ(role->faceThumb->left, 338 + 52 * 2 / 3);
    role->UseSecondLookSet();
    EXPECT_EQ(role->face, 128);
    EXPECT_EQ(role->figure, 128);
    EXPECT_EQ(role->faceThumb->left, 338);
    EXPECT_FALSE(role->faceBack->enabled);
    // Moves the second set to face 129 before switching away, so that each set must bring back its
    // own face on return.
    role->NextFace();
    role->UseFirstLookSet();
    EXPECT_EQ(role->face, 3);
    EXPECT_EQ(role->figure, 2);
    role->UseSecondLookSet();
    EXPECT_EQ(role->face, 129);
    role->UseSecondLookSet();  // already shown: nothing changes
    EXPECT_EQ(role->face, 129);
}

TEST_F(NewRole, NamesWithBlanksSymbolsOrBig5SymbolsAreRefused) {
    EXPECT_TRUE(Tzor_NewRoleForm::IsValidName("abcd"));
    EXPECT_TRUE(Tzor_NewRoleForm::IsValidName("侠客"_gbk));
    EXPECT_FALSE(Tzor_NewRoleForm::IsValidName("ab cd"));
    EXPECT_FALSE(Tzor_NewRoleForm::IsValidName("ab!"));
    EXPECT_FALSE(Tzor_NewRoleForm::IsValidName("a/b"));
    EXPECT_FALSE(Tzor_NewRoleForm::IsValidName("\xA1\x40"));  // a Big5 symbol of the 0xA1 row
    EXPECT_FALSE(Tzor_NewRoleForm::IsValidName("ab\xB0"));    // a lead byte without its trail
    // Each symbol follows a plain letter, so the symbol alone must cause the refusal.
    for (char c : std::string("!#$%&()+/<=?[\\]{}")) EXPECT_FALSE(Tzor_NewRoleForm::IsValidName(std::string("a") + c));
    // Leaves the map and spends every point, as otherwise the message about unspent points would
    // hide the one about names.
    role->mapMode = 0;
    SpendAll();
    // True only when the box is really up with the name message and no request is pending.
    // Visibility is tested because a caption alone could remain from an earlier try, and the box
    // is closed so that the next try starts without one.
    auto refused = [&](const std::string& name, const std::string& nickname) {
        role->nameField->SetText(name);
        role->nicknameField->SetText(nickname);
        role->CreateCharacter();
        const bool shown = Box().visible || manager->modalWindow == &Box();
        const bool ok = shown && Box().caption == "请输入正确玩家姓名及外号"_gbk && role->busy == 0;
        Box().Close();
        return ok;
    };
    EXPECT_TRUE(refused("ab cd", "nick"));
    EXPECT_TRUE(refused("abcd", ""));
    EXPECT_TRUE(refused(" 系统 "_gbk, "nick"));
    EXPECT_TRUE(refused("\x01neverx", "nick"));  // a forbidden word
    EXPECT_TRUE(refused("abcd", "\x01never"));
    // The nickname is not put to the Big5 test.
    role->nameField->SetText("abcd");
    role->nicknameField->SetText("\xA1\x40!");
    role->CreateCharacter();
    EXPECT_EQ(role->busy, 1);
    EXPECT_EQ(calls.back(), "name check abcd");
    // While the answer is awaited the manager is modal with no window named as the modal one.
    EXPECT_TRUE(manager->modal);
    EXPECT_EQ(manager->modalWindow, nullptr);
    role->CreateCharacter();  // busy: ignored
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "name check abcd"), 1);
    // A taken name clears busy, which is what lets the player submit again.
    role->NameTaken();
    EXPECT_EQ(role->busy, 0);
}

TEST_F(NewRole, TheCreationPayloadHoldsTheChoicesInOrder) {
    role->MouseDown(0, 742, 87);  // start scene 2802 = 0x0AF2
    role->nameField->SetText("侠客"_gbk);
    role->nicknameField->SetText("xiao");
    SpendAll();
    role->UseSecondLookSet();
    role->NextFace();
    role->NextFigure();
    the<Tzor_MonthPop>().id = 7;
    the<Tzor_DatePop>().id = 23;
    // Starts with text in it to show that the builder replaces the string and does not append to
    // it.
    std::string payload = "replaced";
    role->BuildCreateMessage(payload);
    // The scene goes low byte first, then each name behind a length counted in bytes: two GBK
    // characters make 4. One byte per attribute follows, then face, figure, month and day.
    std::string expected = B({0xF2, 0x0A, 4}) + "侠客"_gbk + B({4}) + "xiao";
    for (int32_t v : role->values) expected.push_back(static_cast<char>(v));
    expected += B({129, 129, 7, 23});
    EXPECT_EQ(payload, expected);
    EXPECT_EQ(role->values, (std::array<int32_t, 7>{7, 8, 9, 10, 11, 11, 12}));
}

TEST_F(NewRole, RerollIsAskedOnceUntilTheAnswer) {
    role->RequestReroll();
    role->RequestReroll();
    EXPECT_EQ(Queued(), (std::vector<std::string>{B({118, 3})}));
    // Spends a point first, so that the 12 seen after the reset proves the points were refilled.
    role->AddPoint(0);
    // Stands in for the server's reply; the reset takes up these bases and also clears the flag
    // that blocked the second request.
    baseValues = {12, 12, 12, 12, 12, 12, 12};
    role->ResetAttributes();  // the answer's values arrive
    EXPECT_EQ(role->rerollAsked, 0);
    EXPECT_EQ(role->values[0], 12);
    EXPECT_EQ(role->freePoints, 12);
    role->RequestReroll();
    EXPECT_EQ(Queued().size(), 2u);
}

TEST_F(NewRole, ThePanelDrawsPaddedMonthAndDayAndTheValues) {
    role->mapMode = 0;
    the<Tzor_MonthPop>().id = 3;
    // Day 13 and month 3 give texts that match neither the 12 free points nor the attributes 5 to
    // 11, so each search finds a single text.
    the<Tzor_DatePop>().id = 13;
    painter.Clear();
    Frame(0, 0);
    ASSERT_EQ(painter.TextsOf(" 3").size(), 1u);
    EXPECT_EQ(painter.TextsOf(" 3")[0].x, 46 + 159);
    ASSERT_EQ(painter.TextsOf("13").size(), 1u);
    EXPECT_EQ(painter.TextsOf("13")[0].x, 46 + 278);
    ASSERT_EQ(painter.TextsOf("12").size(), 1u);  // the free points
    EXPECT_EQ(painter.TextsOf("12")[0].x, 46 + 196);
    EXPECT_EQ(painter.TextsOf("5")[0].y, 10 + 190);
    EXPECT_EQ(Tzor_NewRoleForm::PaddedNumber(9), " 9");
    EXPECT_EQ(Tzor_NewRoleForm::PaddedNumber(10), "10");
}

// The preview draws the chosen figure through the sprite composer at its place: model 1 has a body and
// the default outfit in the pose the window starts in; the second set's first figure has no archive here.
TEST_F(NewRole, ThePreviewDrawsTheChosenFigure) {
    TempDir dir;
    std::array<fixtures::SpritePalette, 6> variants;
    for (uint32_t v = 0; v < 6; ++v) variants[v] = fixtures::ArtPalette(v);
    for (const char* file : {"girl.pal", "boy01.pal", "boy02.pal"})
        dir.Write(std::string("share/role/") + file, fixtures::RolePaletteRecord("M1MA01", variants));
    dir.Write("share/dat/item3.dat", "");
    auto pack = [](fixtures::ArtPart part) {
        return fixtures::BuildFramePack(fixtures::ArtFrames(part, 8), fixtures::ArtPalette(0));
    };
    // Only the first set's archive is written, which leaves the second set without pictures to
    // draw.
    fixtures::WriteMrg(dir / "share/role/boy01.mrg",
                       {{"role\\m10000.cp2", pack(fixtures::ArtPart::Body)},
                        {"role\\m1MA01.cp2", pack(fixtures::ArtPart::Robe)}});
    // The roots are set before the composer is made and cleared after its block ends, so it lives
    // only while they point at the temporary files.
    SetRoots(dir / "share", dir / "vizud");
    {
        Made<Tmainrole> composer;
        role->mapMode = 0;
        // Draws one frame on a blank surface and returns the number of pixels that are not zero.
        // near counts those inside x 520 to 639 and y 200 to 329, and equals all only if nothing
        // is drawn outside the preview's place.
        auto drawn = [&] {
            platform::Surface& back = platform::BackSurface();
            back.Fill(0);
            Frame(0, 0);
            int near = 0, all = 0;
            for (int y = 0; y < back.Height(); ++y)
                for (int x = 0; x < back.Width(); ++x) {
                    if (back.PixelAt(x, y) == 0) continue;
                    ++all;
                    near += x >= 520 && x < 640 && y >= 200 && y < 330;
                }
            EXPECT_EQ(near, all);
            return all;
        };
        EXPECT_GT(drawn(), 200);
        role->UseSecondLookSet();
        EXPECT_EQ(drawn(), 0);
    }
    SetRoots({}, {});
}

TEST_F(NewRole, AddButtonShowsItsPressedLookForTwoDrawsAndFiresEveryPress) {
    Tzor_AddButton* plus = role->plusButtons[1];
    int presses = 0;
    // Replaces the window's own handler, so presses are counted here without spending points; the
    // id passed is the button's index.
    plus->OnPress = [&](int32_t id) {
        EXPECT_EQ(id, 1);
        ++presses;
    };
    plus->MouseDown(0, 0, 0);
    plus->MouseDown(0, 0, 0);
    EXPECT_EQ(presses, 2);
    EXPECT_EQ(plus->pressed, 1);
    // The first draw after a press keeps the pressed look and the second returns it to 0. The two
    // presses came with no draw between them, yet both fired.
    plus->Draw();
    EXPECT_EQ(plus->pressed, 1);
    plus->Draw();
    EXPECT_EQ(plus->pressed, 0);
    plus->SetUsable(false);
    EXPECT_EQ(plus->pressed, 2);
    plus->MouseDown(0, 0, 0);
    EXPECT_EQ(presses, 2);
}

}  // namespace
