// The self-created-art windows (codec, designer, preview, creation window) and the teaching windows
// (teaching list, apprentice view, learning conditions), with the teaching messages that feed them.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../ui/ui_fixture.h"
#include "account/zor_dialogs.h"
#include "account/zor_textinput.h"
#include "artwin/dask_buildlight.h"
#include "artwin/dask_lightform.h"
#include "artwin/dask_mainwugon.h"
#include "artwin/learn_restriction.h"
#include "artwin/rald_editlight.h"
#include "artwin/self_art_codec.h"
#include "artwin/self_art_common.h"
#include "artwin/wugon_train.h"
#include "base/errors.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/random.h"
#include "base/settings.h"
#include "handlers/apprentice_messages.h"
#include "hud/zor_commandform.h"
#include "martial/quen_kf_unit.h"
#include "net/msgsender.h"
#include "player/zor_role.h"
#include "support/captured_notices.h"
#include "support/golden.h"
#include "support/mrg_writer.h"
#include "support/self_art_art.h"
#include "support/kf_writer.h"
#include "support/tempdir.h"
#include "support/wire_fake_socket.h"
#include "ui/zor_edit.h"
#include "ui/form_instance.h"
#include "ui/zor_menuhandler.h"

namespace {

// The cast to char keeps the low eight bits, so 150 or 0xFF can be written as they appear in a
// message.
std::string Bytes(std::initializer_list<int> b) {
    std::string s;
    for (int v : b) s.push_back(static_cast<char>(v));
    return s;
}

// The temporary directory is declared first and therefore removed last, after the objects that may
// have used its files. The connection likewise follows the link it is built from.
struct SelfArt : ::testing::Test {
    TempDir dir;
    uitest::RecordingPainter painter;
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Made<Tzor_MsgSender> sender;
    Made<Tzor_Role> role;
    Made<Tzor_MenuHandler> manager;
    Made<Tzor_OKCancelForm> ask;
    Made<Tzor_TextInputForm> input;
    Tzor_CommuteTestView view{*commute};
    CapturedNotices notes{CapturedNotices::Keep::Utf8};
    // Length of the art table before a test adds to it; the destructor cuts the table back to this
    // length.
    size_t attrsBefore = 0;

    // The data files must be written and the roots set before the manager is made. The table
    // length is taken after that, so records present by then are kept when the test ends.
    SelfArt() {
        fixtures::WriteKfData(dir.path());
        SetRoots(dir.path(), dir.path());
        make<TQuen_KFManager>();
        make<Tzor_CommandForm>();
        attrsBefore = SkillAttrs.size();
        FrameTick = 1000;
    }
    // The windows close while the manager and the role still exist, and the queues are processed
    // so that no closing is left pending. Then the shared table, the creation state and the roots
    // are put back, since they outlive the fixture and would leak into the next test.
    ~SelfArt() override {
        TDask_MainWugon::CloseInstance();
        TRALD_KFDemo::ClosePreview();
        TDask_LightForm::Close();
        Tmirv_WuGonTrain::CloseInstance();
        Tmirv_WuGonTrainInfo::CloseInstance();
        Tmirv_LearnRestriction::CloseInstance();
        manager->ProcessQueues();
        SkillAttrs.resize(attrsBefore);
        TheSelfCreateState() = {};
        destroy<Tzor_CommandForm>();
        destroy<TQuen_KFManager>();
        SetRoots({}, {});
    }
    // An art of the table: strength c at every level (a = 0), basic-art categories, its kind.
    void AddArt(int32_t number, float strength, uint8_t basicCode, uint8_t kind = 0) {
        SkillAttrRecord r;
        r.Number = number;
        r.StrengthOffset = strength;
        // Categories are stored one higher than the basic-art code, so code 0 is stored as 1 and 0
        // is left to mean an unused place.
        r.Categories = {static_cast<uint8_t>(basicCode + 1), 0, 0};
        r.ArtKind = kind;
        SkillAttrs.push_back(r);
    }
    void Learn(size_t slot, uint16_t art, uint16_t level) {
        role->skills[slot].skill = art;
        role->skills[slot].level = level;
    }
    // Basic levels lie two attributes apart: code 5 is attribute 110 and code 11 is attribute 122.
    void Basic(int32_t code, int64_t level) { role->StoreAttr(100 + 2 * code, level); }
    std::vector<std::string> Sent() { return view.TakeOutgoing(); }
    // Gives an empty string when nothing was said, so a comparison fails cleanly instead of
    // reading from an empty list.
    std::string Last() const { return notes.texts.empty() ? "" : notes.texts.back(); }
};

// ---- codec ----

TEST(WugonCodec, PacksAndReadsLittleEndianAndRefusesShortFields) {
    EXPECT_EQ(WugonPackWord(0x1234), Bytes({0x34, 0x12}));
    EXPECT_EQ(WugonReadWord(Bytes({0x34, 0x12})), 0x1234);
    // Four bytes of 0xFF read as -1, so the value is signed; the learning conditions rely on this
    // for negative fame.
    EXPECT_EQ(WugonReadDWord(Bytes({0xFF, 0xFF, 0xFF, 0xFF})), -1);
    EXPECT_EQ(WugonPackDWord(0x01020304), Bytes({4, 3, 2, 1}));
    // A field that is one byte short throws instead of being padded, which stops the reader from
    // inventing a value at the end of a cut message.
    EXPECT_THROW(WugonReadWord(Bytes({1})), RangeError);
    EXPECT_THROW(WugonReadDWord(Bytes({1, 2, 3})), RangeError);
}

TEST_F(SelfArt, DropDownListsShowFourOrSevenRows) {
    TDask_WugonPop creation(TDask_WugonPop::CreationKind), sounds(TDask_WugonPop::SoundKind);
    EXPECT_EQ(creation.rowsThatFit, 4);
    EXPECT_EQ(sounds.rowsThatFit, 7);
}

// ---- the designer ----

TEST_F(SelfArt, LimitsFollowTheScoreOfTheLevels) {
    struct Case {
        int32_t group, inner, reference, score, pages, sounds;
    };
    // Scores 32 and 34 give 8 pages and 30 sounds, and 36 gives 9 and 40. The direct call with 35
    // below places the step between 34 and 35.
    for (const Case c : {Case{30, 0, 75, 34, 8, 30}, Case{100, 100, 60, 32, 8, 30}, Case{100, 100, 70, 36, 9, 40},
                         Case{100, 100, 180, 86, 18, 120}}) {
        TDask_BuildLight design;
        // The inner level comes from basic art 5 of the role, while the other two inputs are set
        // on the design itself; ComputeLimits reads both places.
        Basic(5, c.inner);
        design.GroupLevel = static_cast<uint16_t>(c.group);
        design.ReferenceLevel = static_cast<uint16_t>(c.reference);
        design.ComputeLimits();
        EXPECT_EQ(design.Score, c.score) << c.reference;
        EXPECT_EQ(design.PageCount, c.pages) << c.reference;
        EXPECT_EQ(design.SoundCount, c.sounds) << c.reference;
    }
    EXPECT_EQ(TDask_BuildLight::LimitsOfScore(85), std::make_pair(18, 120));
    EXPECT_EQ(TDask_BuildLight::LimitsOfScore(35), std::make_pair(9, 40));
}

TEST_F(SelfArt, PagesOneAndTwoShowTheSameLights) {
    TDask_BuildLight design;
    design.PageCount = 9;
    // Going back from page 1 stays on page 1.
    design.PreviousPage();
    EXPECT_EQ(design.Page, 1);
    design.NextPage();
    EXPECT_EQ(design.Page, 2);
    // From page 2 on the first light is 8 × (page - 2) + 1: 1 on page 2, 9 on page 3 and 57 on
    // page 9. Page 1 repeats page 2's start instead of going below 1.
    EXPECT_EQ(design.FirstLight, 1);
    // Ten steps from page 2 would pass the end; PageCount stops them at 9.
    for (int i = 0; i < 10; ++i) design.NextPage();
    EXPECT_EQ(design.Page, 9);
    EXPECT_EQ(design.FirstLight, 57);  // lights 57..72: 8 × 9 is the highest
    design.PreviousPage();
    EXPECT_EQ(design.FirstLight, 49);
    while (design.Page > 1) design.PreviousPage();
    EXPECT_EQ(design.FirstLight, 1);
}

TEST_F(SelfArt, DroppingALightSetsOnlyTheSlotUnderThePointer) {
    TDask_BuildLight design;
    design.NextPage();
    design.NextPage();  // page 3: lights 9..24
    const auto [x5, y5] = TDask_BuildLight::CellPlace(5);
    design.MouseDown(0, x5 + 10, y5 + 10);
    design.MouseMove(300, 120);
    // A drop outside the slots must leave the four layers alone and still end the drag, or the
    // light would stay attached to the pointer.
    design.MouseUp(0, 400, 190);  // below the slots
    EXPECT_EQ(design.LayerCodes, (std::array<int32_t, 4>{}));
    EXPECT_EQ(design.DraggedCell, 0);
    design.MouseDown(0, x5 + 10, y5 + 10);
    // Slot 2 begins at x = 2 × 160 - 40 = 280 and y = 98, so this point lies just inside its
    // corner. Light 13, from cell 5 on page 3, is dropped here.
    design.MouseUp(0, 2 * 160 - 40 + 5, 100);
    design.MouseDown(1, x5, y5);  // the right button drags nothing
    EXPECT_EQ(design.DraggedCell, 0);
    const auto [x16, y16] = TDask_BuildLight::CellPlace(16);
    design.MouseDown(0, x16, y16);
    // The far corner of slot 2, 79 pixels from its origin in both directions, still counts as
    // inside.
    design.MouseUp(0, 2 * 160 - 40 + 79, 98 + 79);
    // Cell 16 of page 3 holds light 9 + 15 = 24. It has replaced the 13 dropped on the same slot
    // earlier, and the neighbouring slots are untouched.
    EXPECT_EQ(design.LayerCodes, (std::array<int32_t, 4>{0, 24, 0, 0}));
    EXPECT_FALSE(design.LayersComplete());
}

TEST_F(SelfArt, OfferedSoundsAreSortedAsText) {
    // The offered sounds are drawn at random, so a fixed seed makes the run repeatable.
    SeedClientRandom(7);
    auto& form = FormInstance<TDask_LightForm>();
    form.FillSounds(30);
    ASSERT_EQ(form.OfferedSounds.size(), 30u);
    // The order is that of the strings, not of the numbers. The chosen number therefore has to be
    // read back from the text of its row, as the check of SoundNumber does.
    EXPECT_TRUE(std::is_sorted(form.OfferedSounds.begin(), form.OfferedSounds.end()));
    std::set<std::string> unique(form.OfferedSounds.begin(), form.OfferedSounds.end());
    EXPECT_EQ(unique.size(), 30u);
    ASSERT_EQ(form.SoundList->Lines.size(), 30u);
    form.ChooseSound(2);
    EXPECT_EQ(form.SoundNumber, std::stoi(form.OfferedSounds[2]));
    // Rows are counted from 0 but shown from 1, so index 2 carries the prefix "3.".
    EXPECT_EQ(form.SoundList->Lines[2], "3." + TDask_LightForm::SoundDisplayName(form.SoundNumber));
    EXPECT_EQ(form.SoundName, SelfArtSoundEntry(form.SoundNumber));
    EXPECT_EQ(GbkToUtf8(TDask_LightForm::SoundDisplayName(120)), "剑气飞扬");
}

TEST_F(SelfArt, OkNeedsFourLayersAndSendsTheDesignByKind) {
    auto& form = FormInstance<TDask_LightForm>();
    auto& design = make<TDask_BuildLight>();
    design.ArtNumber = 0x0412;
    design.GroupCode = 2;
    design.ArtName = "Ab";
    // A 0 means that the fourth slot is empty, which makes OkClick refuse and send nothing.
    design.LayerCodes = {3, 90, 16, 0};
    form.FillSounds(30);
    form.ChooseSound(0);
    form.OkClick();
    EXPECT_EQ(Last(), "请挑选武功光影");
    EXPECT_TRUE(Sent().empty());
    design.LayerCodes[3] = 7;
    // With four layers placed, OkClick asks first, and the request goes out when the question is
    // answered.
    form.OkClick();
    ask->OKClick();
    // The sound offer is not seeded in this test, so the expected byte is taken from the form
    // instead of being a fixed number.
    const std::string sound(1, static_cast<char>(form.SoundNumber));
    // The request holds the art number low byte first (0x0412 as 12 04), the group code, the four
    // layers, one sound byte and the name, which has neither a length nor an end mark.
    EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({150, 4, 0x12, 0x04, 2, 3, 90, 16, 7}) + sound + "Ab"});
    // Sending closes both the form and the design, so no second request can come from the same
    // design.
    EXPECT_EQ(find<TDask_LightForm>(), nullptr);
    EXPECT_EQ(find<TDask_BuildLight>(), nullptr);
}

TEST_F(SelfArt, CancelSendsTheCancelRequestExceptForALightChange) {
    // Kinds 1 and 2 tell the server that the creation is given up with the bytes 150, 10; kind 3
    // changes the lights of an art and has nothing to call off.
    for (uint8_t kind : {1, 2, 3}) {
        auto& form = FormInstance<TDask_LightForm>();
        make<TDask_BuildLight>().Kind = kind;
        form.CancelClick();
        EXPECT_EQ(Sent(), kind == 3 ? std::vector<std::string>{} : std::vector<std::string>{Bytes({150, 10})}) << int(kind);
        // Finishes the closing of this form, so the next round does not meet one that is still on
        // its way out.
        manager->ProcessQueues();
    }
}

// ---- the preview ----

TEST_F(SelfArt, PreviewPlaysTheLayersInOrderAndEndsInActionSeven) {
    auto& preview = make<TRALD_EditLight>();
    preview.Start(1, 0, 1, "", {5, 90, 16, 7});
    // The ends are running totals: light 90 takes 12 steps and the other three take 6, giving 6,
    // 18, 24 and 30.
    EXPECT_EQ(preview.LayerEnds, (std::array<uint8_t, 4>{6, 18, 24, 30}));
    EXPECT_EQ(preview.StepInterval(), 10);
    // The slots each step assigns, by step.
    std::map<int32_t, std::pair<uint8_t, uint8_t>> slots;
    // The tick limit ends the loop should action 7 not come, so a fault shows as a failed check
    // and not as a hang.
    while (preview.CasterAction != 7 && FrameTick < 5000) {
        FrameTick += 10;
        // The step is read before Tick because Tick assigns the slots for the current step and
        // then moves on. Reading it afterwards would file them one step late.
        const int32_t step = preview.Step;
        preview.Tick();
        if (preview.Step != step) slots[step] = {preview.SlotALayer, preview.SlotBLayer};
    }
    // Action 7 is reached at step 27, three before the last layer's end at 30, with both slots
    // empty.
    EXPECT_EQ(preview.Step, 27);
    EXPECT_EQ(preview.CasterAction, 7);
    EXPECT_EQ(slots[4], std::make_pair(uint8_t{0}, uint8_t{TRALD_EditLight::NoLayer}));  // s = 4 = B1 - 2
    EXPECT_EQ(slots[5], std::make_pair(uint8_t{0}, uint8_t{1}));                        // s = B1 - 1: both drawn
    EXPECT_EQ(slots[6], std::make_pair(uint8_t{TRALD_EditLight::NoLayer}, uint8_t{1}));
    // Layer 2 is back in slot A, as the layers take the two slots in turn. One step before the
    // second end, 18, layer 1 is already gone, so there is no overlap here.
    EXPECT_EQ(slots[17], std::make_pair(uint8_t{2}, uint8_t{TRALD_EditLight::NoLayer}));
    EXPECT_EQ(std::make_pair(preview.SlotALayer, preview.SlotBLayer),
              std::make_pair(uint8_t{TRALD_EditLight::NoLayer}, uint8_t{TRALD_EditLight::NoLayer}));
    // With a third argument of 2 the steps last 50 instead of 10, so the same lights play five
    // times slower.
    preview.Start(1, 0, 2, "", {1, 2, 3, 4});
    EXPECT_EQ(preview.StepInterval(), 50);
    destroy<TRALD_EditLight>();
}

// The preview button of a normal art's design opens the preview, which takes the screen from the side
// windows until it closes.
TEST_F(SelfArt, ThePreviewHidesTheSideWindowsUntilItCloses) {
    std::vector<bool> sides;
    // The hook keeps a reference to the local list. It is cleared at the end of the test because
    // the hooks are shared and would otherwise point to a list that is gone.
    TheSelfArtHooks().sideWindows = [&](bool shown) { sides.push_back(shown); };
    auto& form = FormInstance<TDask_LightForm>();
    auto& design = make<TDask_BuildLight>();
    design.Kind = 1;
    design.LayerCodes = {3, 90, 16, 7};
    form.FillSounds(30);
    form.ChooseSound(0);
    form.PreviewClick();
    ASSERT_NE(find<TRALD_EditLight>(), nullptr);
    // One call with false on opening. The matching true may come just once, on the closing that
    // really removes a preview.
    EXPECT_EQ(sides, std::vector<bool>{false});
    TRALD_KFDemo::ClosePreview();
    EXPECT_EQ(sides, (std::vector<bool>{false, true}));
    TRALD_KFDemo::ClosePreview();  // nothing open: nothing to show again
    EXPECT_EQ(sides.size(), 2u);
    TheSelfArtHooks().sideWindows = nullptr;
}

TEST_F(SelfArt, ClickPlacesTheLightAndReplays) {
    auto& preview = make<TRALD_EditLight>();
    preview.Start(1, 0, 1, "", {5, 90, 16, 7});
    // Moved away from 0 by hand so that the replay can be seen as a return to step 0.
    preview.Step = 12;
    // A point outside the scene area is ignored: neither the light nor the running step changes.
    TRALD_KFDemo::PlaceLight(10, 300, 0);
    EXPECT_EQ(preview.Step, 12);
    TRALD_KFDemo::PlaceLight(400, 300, 0);
    // The light lands 175 pixels up and left of the pointer: 400 - 175 = 225 and 300 - 175 = 125.
    EXPECT_EQ(std::make_pair(preview.LightX, preview.LightY), std::make_pair(225, 125));
    EXPECT_EQ(preview.Step, 0);
    TRALD_KFDemo::ClosePreview();
    EXPECT_EQ(find<TRALD_EditLight>(), nullptr);
}

TEST(EditLight, BreathGaugeIsEmptyAtZeroAndFullAboveTheMaximum) {
    EXPECT_EQ(TRALD_EditLight::BreathGaugeWidth(0, 100), 0);
    // An empty maximum also has to give an empty gauge, without a division by it.
    EXPECT_EQ(TRALD_EditLight::BreathGaugeWidth(0, 0), 0);
    // 100 div 150 is 0 and could not serve as the divisor in the formula below, so values above
    // the maximum need their own full-width case.
    EXPECT_EQ(TRALD_EditLight::BreathGaugeWidth(150, 100), 36);
    EXPECT_EQ(TRALD_EditLight::BreathGaugeWidth(100, 100), 36);
    EXPECT_EQ(TRALD_EditLight::BreathGaugeWidth(50, 100), 18);
    // 100 div 40 is 2, so 40 draws the same 18 pixels as 50: the gauge moves in steps because of
    // the whole-number division.
    EXPECT_EQ(TRALD_EditLight::BreathGaugeWidth(40, 100), 18);  // 36 div (100 div 40)
}

// ---- pictures ----

struct SelfArtPictures : SelfArt {
    // Writes small picture packages into the test's own directory, where the base fixture has
    // already pointed the roots, so the comparison does not depend on installed game data.
    SelfArtPictures() {
        const auto pic = dir.path() / "pic";
        fixtures::WriteMrg(pic / "DaskGame4.mrg", fixtures::SelfArtDesignerEntries(24));
        fixtures::WriteMrg(pic / "SceneBG.mrg", {{"g10002", fixtures::SelfArtPreviewBackground()}});
        std::vector<fixtures::MrgEntry> layers;
        // Entry names are a 1 and the light number padded to three digits: 5 becomes 1005 and 90
        // becomes 1090. The padding covers numbers below 100, which is enough for these four.
        for (int32_t light : {5, 90, 16, 7}) layers.push_back({"1" + std::string(light < 10 ? "00" : "0") + std::to_string(light), fixtures::SelfArtLayer(light)});
        fixtures::WriteMrg(pic / "KongFu7.mrg", layers);
        scene.SetSize(800, 600);
        // The scene starts at 0 throughout, so pixels that the drawing leaves alone compare equal
        // on every run.
        std::fill_n(scene.Pixels, 800 * 600, uint16_t{0});
    }
    Tzor_PlainPic scene;
};

TEST_F(SelfArtPictures, DesignerWithFourLayersPlaced) {
    TDask_BuildLight design;
    design.NextPage();
    design.NextPage();  // lights 9..24
    // On page 3 the cell number plus 8 is the light, so cells 1, 6, 11 and 16 give 9, 14, 19 and
    // 24. Each is dropped at the horizontal middle of its slot, at x = 160 × slot.
    for (auto [cell, slot] : {std::pair{1, 1}, std::pair{6, 2}, std::pair{11, 3}, std::pair{16, 4}}) {
        const auto [x, y] = TDask_BuildLight::CellPlace(cell);
        design.MouseDown(0, x + 40, y + 40);
        design.MouseUp(0, 160 * slot, 130);
    }
    EXPECT_EQ(design.LayerCodes, (std::array<int32_t, 4>{9, 14, 19, 24}));
    design.MouseDown(0, TDask_BuildLight::CellPlace(3).first + 5, 210);
    design.MouseMove(420, 330);  // a light under the pointer, being dragged
    // The ticks advance by fixed amounts rather than real time, so the animation stands at the
    // same picture whenever the golden image is compared.
    FrameTick += 201;
    design.Tick();
    FrameTick += 201;
    design.Tick();
    design.Draw(scene);
    auto r = fixtures::CompareToGolden("self_art_designer", scene);
    EXPECT_TRUE(r.ok) << r.message;
}

TEST_F(SelfArtPictures, PreviewAtAFixedStep) {
    auto& preview = make<TRALD_EditLight>();
    preview.Start(0, 0, 1, "", {5, 90, 16, 7});
    // Ticks until step 6, where the first layer has ended and the second is running, then draws
    // that one moment.
    while (preview.Step < 6) {
        FrameTick += 10;
        preview.Tick();
    }
    preview.Draw(scene);
    auto r = fixtures::CompareToGolden("self_art_preview", scene);
    EXPECT_TRUE(r.ok) << r.message;
    TRALD_KFDemo::ClosePreview();
}

// ---- the creation window ----

TEST(MainWugon, NameValidation) {
    struct Case {
        std::string name;
        bool invalid;
    };
    // The explicit length 3 keeps the part after the zero byte, which a plain literal would lose.
    // Bytes are judged in pairs: B0 A1 passes, a lone B0 at the end does not, and FC is accepted
    // before 62 but not before 61.
    const Case cases[] = {{"abc", false},         {"a b", true},          {std::string("a\0b", 3), true},
                          {Bytes({0xB0, 0xA1}), false}, {Bytes({0xB0, 0xA1, 0xB0}), true}, {Bytes({0xA1, 0x40}), true},
                          {Bytes({0x41, 0xFC, 0x61}), true}, {Bytes({0xFC, 0x62}), false}};
    for (const Case& c : cases) EXPECT_EQ(TDask_MainWugon::IsNameInvalid(c.name), c.invalid) << c.name;
    // The word check is asked through a hook, so "bad" is refused although its letters are valid.
    // The hook is shared by the tests and has to be removed again.
    TheSelfArtHooks().hasForbiddenWord = [](const std::string& s) { return s == "bad"; };
    EXPECT_TRUE(TDask_MainWugon::IsNameInvalid("bad"));
    TheSelfArtHooks().hasForbiddenWord = nullptr;
}

TEST_F(SelfArt, CandidatesSkipStrongArtsAndLowLevelsOnlyInTheTest) {
    // Strength 50.0 is already too strong and 49.99 still qualifies, so the limit itself is
    // excluded.
    AddArt(3001, 50.0f, 2);
    AddArt(3002, 49.99f, 2);
    AddArt(3003, 10.0f, 2);
    // Left out for another basic art (code 0); the next one has the right basic art but is left
    // out for its kind, 4. Both are learnt at level 90, so their level cannot be the reason.
    AddArt(3004, 10.0f, 0);
    AddArt(3005, 10.0f, 2, 4);
    Learn(0, 3001, 80);
    Learn(1, 3002, 80);
    Learn(2, 3003, 59);
    Learn(3, 3004, 90);
    Learn(4, 3005, 90);
    auto& w = TDask_MainWugon::Open(3, 2);
    // The level-59 art is listed all the same; its level is tested when it is chosen, which lets
    // the window say why it is refused.
    EXPECT_EQ(w.CandidateNumbers, (std::vector<int32_t>{3002, 3003}));
    EXPECT_EQ(w.CandidateLevels, (std::vector<int32_t>{80, 59}));
    w.ChooseItem(1);
    EXPECT_EQ(Last(), "参考武学等级必须60级以上");
    EXPECT_TRUE(w.Selection.empty());
    w.ChooseItem(0);
    EXPECT_EQ(w.ReferenceNumber, 3002);
    // Without 3002 the remaining arts are too strong, of the wrong sort or at level 59, so the
    // test finds no reference. Raising 3003 to 60 is enough to change that.
    role->skills[1] = {};
    EXPECT_FALSE(w.CollectReferenceArts(1, 2));  // the level-59 art does not count
    Learn(2, 3003, 60);
    EXPECT_TRUE(w.CollectReferenceArts(1, 2));
}

TEST_F(SelfArt, WeaponClassNeedsTheArtTheWeaponAndTheLevel) {
    auto& w = TDask_MainWugon::Open(2, 1);
    // The required level depends on the set kept in the command form, which is why the fixture
    // creates that form.
    the<Tzor_CommandForm>().creationSet = 2;  // the second set: level 80
    w.ChooseItem(3);                          // 掌, basic art 11
    EXPECT_EQ(Last(), "此类武功尚未装备");
    // Attribute 85 + code holds the art equipped for a basic art, here 96. This is tested before
    // the level, so its notice came first although the level was also missing.
    role->StoreAttr(85 + 11, 1234);
    Basic(11, 79);
    w.ChooseItem(3);
    EXPECT_EQ(Last(), "搏击格斗等级必须80级");
    Basic(11, 80);
    w.ChooseItem(3);
    EXPECT_FALSE(w.Selection.empty());
    // The accepted choice stores the group level in the shared creation state, where it outlives
    // the window; the fixture clears it afterwards.
    EXPECT_EQ(TheSelfCreateState().GroupLevel, 80);
    role->equipment[6].item = 18005;  // a fist weapon
    w.ChooseItem(3);
    EXPECT_FALSE(w.Selection.empty());
    // A weapon of another sort refuses the choice and also clears the selection accepted just
    // before, so no stale choice can be confirmed.
    role->equipment[6].item = 12001;
    w.ChooseItem(3);
    EXPECT_EQ(Last(), "自创武功必须搭配相对应的武器");
    EXPECT_TRUE(w.Selection.empty());
}

TEST_F(SelfArt, ClosingTheNormalArtWindowCancelsUnlessHandedOver) {
    AddArt(3002, 10.0f, 2);
    Learn(0, 3002, 80);
    TDask_MainWugon::Open(3, 2);
    // The window closes without a confirmed name, so the server is told that the creation is given
    // up.
    TDask_MainWugon::CloseInstance();
    EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({150, 10})});
    auto& w = TDask_MainWugon::Open(3, 2);
    w.List->Lines[0] = "Ref";  // the fixture's name table does not name the art
    w.ChooseItem(0);
    w.NameEdit->SetText("Qq");
    // Confirming closes the window too, but the design takes over the art, the name and kind 1.
    // The cancel request must stay away here, or it would end the creation that has just moved on.
    w.ConfirmName();
    EXPECT_EQ(find<TDask_MainWugon>(), nullptr);
    ASSERT_NE(find<TDask_BuildLight>(), nullptr);
    EXPECT_EQ(the<TDask_BuildLight>().ArtName, "Qq");
    EXPECT_EQ(the<TDask_BuildLight>().ArtNumber, 3002);
    EXPECT_EQ(the<TDask_BuildLight>().Kind, 1);
    EXPECT_TRUE(Sent().empty());
}

// ---- teaching ----

TEST_F(SelfArt, TeachLevelsFollowTheMastersLevelsAndTheCaps) {
    AddArt(3002, 10.0f, 2);
    Learn(0, 3002, 10);
    Basic(0, 101);
    auto& kf = the<TQuen_KFManager>();
    // Basic arts are taught under 8001 plus their code, so 8001 stands for code 0, whose level is
    // 101.
    kf.ownTeachList = {{3002, 10, "x"}, {8001, 101, "y"}};
    kf.ownTeachEdit = kf.ownTeachList;
    kf.teachChanged = true;
    auto& w = FormInstance<Tmirv_WuGonTrain>();
    w.Open();  // without a sect: 10 × 0.85 = 8.5 → 8, 101 × 0.85 = 85.85 → 86
    // Opening brings the listed levels into line and sends both at once: 0x0BBA is 3002 and 0x1F41
    // is 8001, low byte first. The product is rounded, so 85.85 becomes 86.
    EXPECT_EQ(Sent(), (std::vector<std::string>{Bytes({153, 12, 0xBA, 0x0B, 8, 0}), Bytes({153, 12, 0x41, 0x1F, 86, 0})}));
    w.SelectedEntry = 1;
    w.SetTeachLevel(true, 87);
    EXPECT_EQ(Last(), "设定此武功等级不能超过86级  无门派只能要传授武功等级的80% 请重新输入");
    // A basic art has a lower limit as well. Half of 101 is cut to 50, so 49 is refused and 50 is
    // accepted.
    w.SetTeachLevel(true, 49);
    EXPECT_EQ(Last(), "设定此武功等级至少要超过50级  基本武功传授等级至少要传授此基本武功等级的一半 请重新输入");
    w.SetTeachLevel(true, 50);
    EXPECT_EQ(kf.ownTeachEdit[1].level, 50);
    // With a sect the fixed caps can be tested. The role's levels of 200 are high enough that they
    // do not limit first: 8009 then stops at 120 and 8002 at 140.
    role->SetSect(12);
    Basic(8, 200);
    Basic(1, 200);
    kf.ownTeachEdit.push_back({8009, 0, "p"});
    kf.ownTeachEdit.push_back({8002, 0, "q"});
    struct Case {
        uint8_t entry;
        int32_t value;
        const char* refusal;
    };
    for (const Case c : {Case{2, 121, "此基本武功传授不能超过120级"}, Case{2, 120, nullptr}, Case{3, 141, "此基本武功传授不能超过140级"},
                         Case{3, 140, nullptr}}) {
        // Old notices are removed so that a refusal from the previous case cannot satisfy this
        // one.
        notes.texts.clear();
        w.SelectedEntry = c.entry;
        w.SetTeachLevel(true, c.value);
        if (c.refusal) EXPECT_EQ(Last(), c.refusal) << c.value;
        else EXPECT_EQ(kf.ownTeachEdit[c.entry].level, c.value);
    }
}

TEST_F(SelfArt, UnsavedEditsAreRolledBackAndAThirtySecondEntryIsRefused) {
    auto& kf = the<TQuen_KFManager>();
    role->SetSect(12);
    for (int code = 0; code < 15; ++code) Basic(code, 100);
    // Thirty arts leave room for one more, so the first click fills the list and the second meets
    // the limit.
    for (uint16_t i = 0; i < 30; ++i) kf.ownTeachList.push_back({static_cast<uint16_t>(3100 + i), 5, "a" + std::to_string(i)});
    kf.ownTeachEdit = kf.ownTeachList;
    kf.teachChanged = true;
    auto& w = FormInstance<Tmirv_WuGonTrain>();
    w.Open();
    // Drops whatever opening the window has sent, so the final check sees requests from the edits
    // and the closing alone.
    Sent();
    w.MouseDown(0, w.left + 70, w.top + 201);  // basic art 0 → entry 31
    ASSERT_EQ(kf.ownTeachEdit.size(), 31u);
    EXPECT_EQ(kf.ownTeachEdit[30].art, 8001);
    const size_t said = notes.texts.size();
    w.MouseDown(0, w.left + 70, w.top + 201 + 21);  // basic art 1: the list is full, nothing is said
    EXPECT_EQ(notes.texts.size(), said);
    EXPECT_EQ(kf.ownTeachEdit.size(), 31u);
    Tmirv_WuGonTrain::CloseInstance();
    // The added entry existed in the edit copy alone. Closing without Save restores the 30 entries
    // and sends nothing.
    EXPECT_EQ(kf.ownTeachEdit.size(), 30u);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(SelfArt, TheTeachingListsScrollToTheirLaterRows) {
    auto& kf = the<TQuen_KFManager>();
    role->SetSect(12);
    for (int code = 0; code < 15; ++code) Basic(code, 100);
    for (uint16_t i = 0; i < 9; ++i) kf.ownTeachList.push_back({static_cast<uint16_t>(3100 + i), 5, "a" + std::to_string(i)});
    kf.ownTeachEdit = kf.ownTeachList;
    kf.teachChanged = true;
    auto& w = FormInstance<Tmirv_WuGonTrain>();
    w.Open();
    Sent();
    // Seven rows show 基本刀法 .. 基本身法; four steps down bring 基本阵法 (code 10) to the last row.
    for (int i = 0; i < 4; ++i) w.LeftBar->downButton->OnClick();
    // Row 6 counted from 0 plus four scrolled rows is code 10, whose art number is 8001 + 10 =
    // 8011.
    w.MouseDown(0, w.left + 70, w.top + 201 + 21 * 6);
    ASSERT_EQ(kf.ownTeachEdit.size(), 10u);
    EXPECT_EQ(kf.ownTeachEdit[9].art, 8011);
    // The teaching list's tenth entry is reached two steps down; its row asks for the level.
    w.RightBar->downButton->OnClick();
    w.RightBar->downButton->OnClick();
    // The same rule on the right-hand list: row 6 plus two scrolled rows selects index 8, counted
    // from 0.
    w.MouseDown(0, w.left + 400, w.top + 201 + 21 * 6);
    EXPECT_EQ(w.SelectedEntry, 8);
    EXPECT_EQ(input->prompt, "输入欲传授等级"_gbk);
    w.SetTeachLevel(true, 60);  // the dialog's answer
    EXPECT_EQ(kf.ownTeachEdit[8].level, 60);
    // The viewer's lists scroll the same way: the ninth learnable art is drawn after two steps.
    kf.teachList.clear();
    for (int code = 0; code < 9; ++code) kf.teachList.push_back({static_cast<uint16_t>(8001 + code), 50, BasicArtName(code)});
    auto& view = OfferView();
    view.Fill("intro");
    ASSERT_EQ(view.LearnableCount, 9);
    view.RightBar->downButton->OnClick();
    view.RightBar->downButton->OnClick();
    // Forgets the texts of earlier frames, so a match must come from the frame drawn after
    // scrolling.
    painter.Clear();
    view.Update(*manager);
    const std::string ninth = BasicArtName(8);
    bool drawn = false;
    // Compares the start of the text, since a row may carry more than the name, and also the
    // column, so that the same name in the left list does not count.
    for (const auto& t : painter.texts) drawn |= t.x == view.left + 393 && t.text.rfind(ninth, 0) == 0;
    EXPECT_TRUE(drawn);
}

TEST_F(SelfArt, SaveSendsTheChangedEntriesOnce) {
    auto& kf = the<TQuen_KFManager>();
    role->SetSect(12);
    Basic(2, 40);
    kf.teachChanged = true;
    auto& w = FormInstance<Tmirv_WuGonTrain>();
    w.Open();
    w.MouseDown(0, w.left + 70, w.top + 201 + 2 * 21);
    w.SelectedEntry = 0;
    // Level 40 allows values from 20 (half) to 34 (40 × 0.85), so 30 passes both limits.
    w.SetTeachLevel(true, 30);
    w.Save();
    EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({153, 12, 0x43, 0x1F, 30, 0})});
    EXPECT_EQ(Last(), "你要传授的武功等级已经设定成功");
    // The first Save makes the edited list the stored one, so a second finds no difference and
    // sends nothing.
    w.Save();
    EXPECT_TRUE(Sent().empty());
}

TEST_F(SelfArt, ApprenticeSeesArtsByStrengthAndExperience) {
    AddArt(3010, 28.0f, 2);
    AddArt(3011, 31.0f, 2);
    AddArt(3012, 10.0f, 2);
    auto& kf = the<TQuen_KFManager>();
    kf.teachList = {{3010, 50, "s28"}, {3011, 50, "s31"}, {3012, 50, "s10"}, {10001, 5, "own"}};
    // A limit for 10002 must not affect 10001, which is offered in every case below.
    kf.artLimits[0] = {10002, 40};
    struct Case {
        int64_t experience;
        std::vector<std::string> rows;
    };
    // The limits are strict: exactly 4,000,000 does not yet show the art of strength 28, and one
    // more does; strength 31 appears above 8,000,000. The rows keep the order of the taught list.
    for (const Case& c : {Case{4'000'000, {"s10", "own"}}, Case{4'000'001, {"s28", "s10", "own"}},
                          Case{8'000'001, {"s28", "s31", "s10", "own"}}}) {
        role->StoreAttr(43, c.experience);
        auto& view = OfferView();
        view.Fill("intro");
        EXPECT_EQ(view.LearnableNames, c.rows) << c.experience;  // an art missing from the table counts as 0
    }
}

// ---- learning conditions ----

struct Conditions : SelfArt {
    // Returns the one open instance, so Text reads the same editors that a test has filled through
    // its own reference.
    Tmirv_LearnRestriction& Window() { return FormInstance<Tmirv_LearnRestriction>(); }
    std::string Text(int32_t i) { return Window().Editors[static_cast<size_t>(i)]->Text(); }
};

TEST_F(Conditions, StrengthPreFillsAndMinimums) {
    AddArt(3020, 31.0f, 2);
    AddArt(3021, 25.0f, 3);
    AddArt(3022, 25.5f, 3);
    // High levels and ample experience keep the rule that a master cannot demand more than he has
    // from refusing first.
    for (int32_t i = 0; i < 15; ++i) Basic(i, 200);
    role->StoreAttr(43, 9'000'000);
    auto& w = Window();
    ASSERT_TRUE(w.Open(3020, "x"));
    EXPECT_EQ(Text(25), "8000000");
    // Editor 2 belongs to basic art code 2, the art's own category. Strength 31 fills in 80 there
    // and 8,000,000 in the experience editor, index 25.
    EXPECT_EQ(Text(2), "80");
    w.Editors[25]->SetText("7999999");
    w.Save();
    EXPECT_EQ(Last(), "依据此武功的强度系数 实战经验条件设定需大于8000000,相对应的基本武功条件设定需大于80级");
    EXPECT_TRUE(Sent().empty());
    struct Case {
        int32_t art;
        const char* experience;
        bool refused;
    };
    // Strength 25.0 still accepts 2,000,000 while 25.5 asks for 4,000,000. An entry equal to the
    // minimum is accepted, as the third case shows.
    for (const Case c : {Case{3021, "2000000", false}, Case{3022, "2000000", true}, Case{3022, "4000000", false}}) {
        ASSERT_TRUE(w.Open(c.art, "y"));
        w.Editors[25]->SetText(c.experience);
        notes.texts.clear();
        w.Save();
        EXPECT_EQ(Last() == "依据此武功的强度系数 实战经验条件设定需大于4000000", c.refused) << c.art << " " << c.experience;
        // Drains the request of an accepted case so that it does not remain for the next one.
        Sent();
    }
}

TEST_F(Conditions, APressedEditorIsTheOneTabMovesOnFrom) {
    AddArt(3030, 5.0f, 0);
    auto& w = Window();
    ASSERT_TRUE(w.Open(3030, "x"));
    // A press on an editor gives it the focus; the next frame makes it the current one.
    Tzor_Editor* pressed = w.Editors[5];
    manager->SetFocus(pressed);
    w.Update(*manager);
    w.NextEditor();
    EXPECT_EQ(manager->focus, w.Editors[6]);
}

TEST_F(Conditions, SaveSendsTheFilledConditionsInIndexOrder) {
    AddArt(3030, 5.0f, 0);
    Basic(0, 90);
    role->StoreAttr(61, 10);
    auto& w = Window();
    ASSERT_TRUE(w.Open(3030, "x"));
    // Clears the values filled in on opening. An empty editor means no condition, so the request
    // that follows carries the art number and two zero bytes and nothing more.
    for (auto* e : w.Editors) e->SetText("");
    w.Save();
    EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({153, 14, 0xD6, 0x0B, 0, 0})});
    w.Editors[0]->SetText("90");
    w.Editors[23]->SetText("-5");  // a negative fame is never above the master's
    w.Save();
    // Each filled condition adds its index and a four-byte value, low byte first: 0 with 90, then
    // 23 with -5 as FB FF FF FF. Empty editors in between are left out, so the index has to be
    // sent.
    EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({153, 14, 0xD6, 0x0B, 0, 0, 0, 90, 0, 0, 0, 23, 0xFB, 0xFF, 0xFF, 0xFF})});
    // One above the master's own level of 90. The whole request is held back, including the fame
    // value that would pass by itself.
    w.Editors[0]->SetText("91");
    w.Save();
    EXPECT_EQ(Last(), "你设定基本刀法的级数不能大于自己的级数");
    EXPECT_TRUE(Sent().empty());
    // A killer move needs its basic art at 80 and 8,000,000 battle experience whatever its strength.
    AddArt(1005, 20.0f, 0);
    ASSERT_TRUE(w.Open(1005, "k"));
    EXPECT_EQ(Text(25), "8000000");
    EXPECT_EQ(Text(0), "80");
}

TEST_F(Conditions, ReopeningShowsStoredValuesAndAFullTableIsRefused) {
    AddArt(3030, 5.0f, 0);
    auto& kf = the<TQuen_KFManager>();
    // The art's entry lies behind three others, so opening must look for the art number before it
    // takes a place for a new one.
    kf.learnConditions[3].art = 3030;
    kf.learnConditions[3].values[16] = 44;
    for (size_t i = 0; i < 3; ++i) kf.learnConditions[i].art = static_cast<uint16_t>(2000 + i);
    auto& w = Window();
    ASSERT_TRUE(w.Open(3030, "x"));
    EXPECT_EQ(w.EntryIndex, 3);
    EXPECT_EQ(Text(16), "44");
    // Now every place belongs to another art, including the one that held 3030. With neither an
    // entry nor a free place, Open returns false.
    for (size_t i = 0; i < kf.learnConditions.size(); ++i) kf.learnConditions[i].art = static_cast<uint16_t>(2000 + i);
    EXPECT_FALSE(w.Open(3030, "x"));
    EXPECT_EQ(Last(), "传授武功学习条件已达16项上限 请先清除其他武功的条件");
}

// ---- the teaching messages ----

TEST_F(SelfArt, TeachingMessagesDropWhatTheTablesCannotHold) {
    auto& kf = the<TQuen_KFManager>();
    std::string list;
    for (int i = 0; i < 70; ++i) list += WugonPackWord(static_cast<uint16_t>(3000 + i)) + WugonPackWord(1);
    HandleApprenticeMessage(12, list);
    // Of the 70 entries sent, 65 are stored and the last five are dropped without an exception.
    EXPECT_EQ(kf.ownTeachList.size(), 65u);
    std::string strengths;
    for (int i = 0; i < 20; ++i) strengths += WugonPackWord(static_cast<uint16_t>(10001 + i)) + char(20 + i);
    HandleApprenticeMessage(27, strengths);
    // Each entry is a word and one byte. The sixteenth of the 20 lands at index 15, and the four
    // after it are dropped.
    EXPECT_EQ(kf.artLimits[15].art, 10016);
    // Index 26 is outside the stored values, but its four data bytes still have to be read past.
    // Otherwise index 25 with its value 9 would be taken from the wrong place.
    HandleApprenticeMessage(24, WugonPackWord(3030) + char(26) + WugonPackDWord(7) + char(25) + WugonPackDWord(9));
    EXPECT_EQ(kf.learnConditions[0].art, 3030);
    EXPECT_EQ(kf.learnConditions[0].values[25], 9);
    // Every place is taken by art 1, so the conditions of 3031 find no room. The check on place 0
    // shows that they do not overwrite another art's entry.
    for (auto& c : kf.learnConditions) c.art = 1;
    HandleApprenticeMessage(24, WugonPackWord(3031) + char(0) + WugonPackDWord(5));
    EXPECT_EQ(kf.learnConditions[0].values[0], 0);
    EXPECT_EQ(kf.learnConditions[0].art, 1);
}

}  // namespace
