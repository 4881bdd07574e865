// Creating martial arts of one's own against the practice server, as a player meets it: the
// self-challenge's OK goes out as 150/13 with the basic art, the won challenge (182/7 (1, 1)) leads to
// naming the art, the light designer and its preview, and the finished design goes out as 150/4; a joint
// move with a second player (a scripted peer on the same server) is paired, named and ends in 150/9.
#include <gtest/gtest.h>

#include "road_fixture.h"
#include "second_player.h"

#include <algorithm>
#include <utility>

#include "account/zor_dialogs.h"
#include "app/martial_wiring.h"
#include "artwin/dask_buildlight.h"
#include "artwin/dask_lightform.h"
#include "artwin/dask_mainwugon.h"
#include "artwin/rald_editlight.h"
#include "artwin/self_art_codec.h"
#include "base/gbk.h"
#include "base/settings.h"
#include "martial/quen_kf_unit.h"
#include "player/zor_role.h"
#include "support/kf_writer.h"
#include "support/mrg_writer.h"
#include "support/self_art_art.h"
#include "support/tempdir.h"
#include "ui/zor_edit.h"  // --- included here, not through a unity neighbour ---
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

using roadpeer::Raw;  // --- named here, not through a unity neighbour ---

constexpr uint16_t ReferenceArt = 3090;
constexpr int32_t Fist = 11;

struct SelfArtRoad : GameRoad {
    TempDir dir;
    bool madeArts = false;
    std::vector<std::string> serverLog;
    roadpeer::SecondPlayer second;
    size_t attrsBefore = 0;

    void SetUp() override {
        fixtures::WriteKfData(dir.path());
        const auto pic = dir.path() / "pic";
        fixtures::WriteMrg(pic / "DaskGame4.mrg", fixtures::SelfArtDesignerEntries(16));
        fixtures::WriteMrg(pic / "SceneBG.mrg", {{"g10002", fixtures::SelfArtPreviewBackground()}});
        SetRoots(dir.path(), dir.path());
        GameRoad::SetUp();
        server.log = [this](const std::string& line) { serverLog.push_back(line); };
        // The shared question the windows ask through, as start-up makes it.
        auto& ask = make<Tzor_OKCancelForm>();
        ask.SetVisible(false);
        windows->AddForm(&ask);
        if (!find<TQuen_KFManager>()) {
            MakeMartialArts(1);
            madeArts = true;
        }
        attrsBefore = SkillAttrs.size();
        // The reference art: a fist art of modest strength.
        SkillAttrRecord r;
        r.Number = ReferenceArt;
        r.StrengthOffset = 20.0f;
        r.Categories = {Fist + 1, 0, 0};
        SkillAttrs.push_back(r);
    }
    void TearDown() override {
        afterFrame = nullptr;
        TDask_MainWugon::CloseInstance();
        TRALD_KFDemo::ClosePreview();
        TDask_LightForm::Close();
        SkillAttrs.resize(attrsBefore);
        TheSelfCreateState() = {};
        GameRoad::TearDown();
        destroy<Tzor_OKCancelForm>();
        if (madeArts) DestroyMartialArts();
        SetRoots(".", ".");
    }
    // A fist fighter: the fist class's art equipped and known at level 80, no weapon.
    void MakeFistFighter() {
        Tzor_Role& role = the<Tzor_Role>();
        for (SkillSlot& s : role.skills) s = {};
        role.skills[0].skill = ReferenceArt;
        role.skills[0].level = 80;
        role.StoreAttr(85 + Fist, ReferenceArt);
        role.StoreAttr(100 + 2 * Fist, 90);
        role.StoreAttr(100 + 2 * 5, 100);
        role.equipment[6] = {};
        // Experience, fame and learning enough for every set of a new art.
        for (const auto& [code, value] : {std::pair{43, 20'000'000}, {110, 100}, {61, 10'000}, {68, 10'000},
                                          {32, 55}, {40, 65'200}})
            role.StoreAttr(code, value);
    }
    bool Logged(const std::string& text) const {
        return std::any_of(serverLog.begin(), serverLog.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }
    // Mode 1 → 2 (the fist row) → the self-challenge question answered OK.
    void ChooseKindAndChallenge(int32_t kindRow) {
        ASSERT_GE(server.OpenSelfArtCreation(), 1);
        ASSERT_TRUE(RunUntil([] { return find<TDask_MainWugon>() != nullptr; }));
        the<TDask_MainWugon>().ChooseItem(kindRow);
        the<TDask_MainWugon>().ConfirmOk();
        TDask_MainWugon& weapon = the<TDask_MainWugon>();
        ASSERT_EQ(weapon.Mode, 2);
        weapon.ChooseItem(3);  // 掌
        ASSERT_FALSE(weapon.Selection.empty());
        weapon.ConfirmOk();
        ASSERT_FALSE(weapon.visible);
        the<Tzor_OKCancelForm>().OKClick();
    }
    // Four lights on the four slots, the first sound chosen.
    void Design() {
        TDask_BuildLight& design = the<TDask_BuildLight>();
        for (int32_t slot = 1; slot <= 4; ++slot) {
            const auto [x, y] = TDask_BuildLight::CellPlace(slot * 2);
            design.MouseDown(0, x + 5, y + 5);
            design.MouseMove(160 * slot - 20, 120);
            design.MouseUp(0, 160 * slot - 20, 120);
        }
        ASSERT_EQ(design.LayerCodes, (std::array<int32_t, 4>{2, 4, 6, 8}));
        the<TDask_LightForm>().ChooseSound(0);
    }
};

TEST_F(SelfArtRoad, ANormalArtGoesThroughNameDesignerAndPreviewTo150Slash4) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Stage().currentStage == Tzor_StageCtrl::Game && find<Tzor_OKCancelForm>(); }));
    MakeFistFighter();
    ChooseKindAndChallenge(0);
    ASSERT_TRUE(RunUntil([&] { return Logged("self-challenge with basic art 11 won"); })) << [&] {
        std::string all;
        for (const auto& l : serverLog) all += l + "\n";
        return all;
    }();
    // 182/7 (1, 1): the reference and the name.
    ASSERT_TRUE(RunUntil([] { return find<TDask_MainWugon>() && the<TDask_MainWugon>().Mode == 3; }));
    TDask_MainWugon& setUp = the<TDask_MainWugon>();
    ASSERT_EQ(setUp.CandidateNumbers, std::vector<int32_t>{ReferenceArt});
    setUp.List->Lines[0] = "Ref";  // the data kit's name table does not name the test's art
    setUp.ChooseItem(0);
    setUp.NameEdit->SetText("Qingfeng");
    setUp.ConfirmName();
    ASSERT_EQ(find<TDask_MainWugon>(), nullptr);
    ASSERT_NE(find<TDask_LightForm>(), nullptr);
    EXPECT_EQ(the<Tzor_SceneCtrl>().sceneKind, 11);
    Design();
    // The preview, then back to the designer.
    the<TDask_LightForm>().PreviewClick();
    ASSERT_NE(find<TRALD_EditLight>(), nullptr);
    EXPECT_EQ(the<Tzor_SceneCtrl>().sceneKind, 10);
    RunUntil([] { return false; }, 10);
    TRALD_KFDemo::ClosePreview();
    EXPECT_EQ(the<Tzor_SceneCtrl>().sceneKind, 11);
    // OK, confirmed: 150/4 with the art, the group, the four layers, the sound and the name.
    the<TDask_LightForm>().OkClick();
    the<Tzor_OKCancelForm>().OKClick();
    EXPECT_EQ(find<TDask_LightForm>(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return Logged("self-created art 10001 made from art 3090"); }));
    ASSERT_TRUE(RunUntil([] {
        const auto& own = the<TQuen_KFManager>().OwnSelfCreated;
        return std::any_of(own.begin(), own.end(), [](const SelfCreatedArt& a) { return a.Number == 10001 && a.Name == "Qingfeng"; });
    }));
}

TEST_F(SelfArtRoad, AJointMoveOfTwoPlayersEndsIn150Slash9) {
    afterFrame = [this] { second.Frame(); };
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Stage().currentStage == Tzor_StageCtrl::Game && find<Tzor_OKCancelForm>(); }));
    second.Start(server.Port());
    ASSERT_TRUE(RunUntil([&] { return second.ownId != 0 && find<Tzor_ManManager>() && the<Tzor_ManManager>().FindMan(second.ownId); }));
    MakeFistFighter();
    ChooseKindAndChallenge(1);
    // 182/7 (1, 1): the invitation question; OK arms the partner pick, which picks the second player.
    ASSERT_TRUE(RunUntil([&] { return the<Tzor_OKCancelForm>().prompt == "请邀请合体技对象"_gbk; }));
    the<Tzor_OKCancelForm>().OKClick();
    TDask_MainWugon::PickPartner(second.ownId);
    auto secondGot = [&](int sub) {
        const auto bodies = second.OfType(182);
        return std::any_of(bodies.begin(), bodies.end(), [sub](const std::string& b) { return !b.empty() && b[0] == sub; });
    };
    ASSERT_TRUE(RunUntil([&] { return secondGot(5); }));
    const int32_t own = the<Tzor_ManManager>().ownId;
    std::string accept = Raw({150, 6});
    for (int i = 0; i < 4; ++i) accept.push_back(static_cast<char>(own >> (8 * i) & 0xFF));
    accept.push_back(1);
    second.link.QueueMessage(accept);
    // 182/7 (2, 1): both set the joint move up; the initiator names it.
    ASSERT_TRUE(RunUntil([] { return find<TDask_MainWugon>() && the<TDask_MainWugon>().Mode == 4; })) << [&] {
        std::string all;
        for (const auto& l : serverLog) all += l + "\n";
        return all;
    }();
    TDask_MainWugon& joint = the<TDask_MainWugon>();
    EXPECT_EQ(joint.JointRole, 1);
    joint.List->Lines.at(0) = "Ref";
    joint.ChooseItem(0);
    joint.NameEdit->SetText("Twin");
    joint.ConfirmOk();
    the<Tzor_OKCancelForm>().OKClick();
    ASSERT_TRUE(joint.ReferenceSent);
    std::string reference = Raw({150, 7});
    for (int i = 0; i < 4; ++i) reference.push_back(static_cast<char>(own >> (8 * i) & 0xFF));
    reference += Raw({0x1A, 0x04});
    second.link.QueueMessage(reference);
    ASSERT_TRUE(RunUntil([&] { return !the<TDask_MainWugon>().PartnerReferenceName.empty(); }));
    the<TDask_MainWugon>().ConfirmName();
    ASSERT_NE(find<TDask_BuildLight>(), nullptr);
    EXPECT_EQ(the<TDask_BuildLight>().Kind, 2);
    EXPECT_EQ(the<TDask_BuildLight>().PartnerReference, 0x041A);
    Design();
    the<TDask_LightForm>().OkClick();
    the<Tzor_OKCancelForm>().OKClick();
    ASSERT_TRUE(RunUntil([&] { return Logged("joint move created: Twin"); }));
    ASSERT_TRUE(RunUntil([&] { return secondGot(8) && secondGot(10); }));
}

}  // namespace
