// The pet skill window and its errand choice, the life-skill choice window and the pet money window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ui/ui_fixture.h"
#include "account/zor_dialogs.h"
#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "featurewin/npc_services.h"
#include "handlers/routing.h"
#include "pets/handlers/pet_money.h"
#include "net/msgsender.h"
#include "pets/pets_slice.h"
#include "pets/windows/fyx_petform.h"
#include "pets/windows/mirv_petskillform.h"
#include "pets/windows/rald_inputeditform.h"
#include "pets/windows/rald_petbankform.h"
#include "pets/windows/rald_petlifeskillform.h"
#include "ui/zor_button.h"
#include "player/zor_role.h"
#include "support/captured_notices.h"
#include "support/wire_fake_socket.h"
#include "ui/zor_edit.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_followers.h"
#include "world/zor_manmanager.h"

namespace {

// Each number becomes one raw byte, so values above 127 such as 0xE8 can be written as they appear
// on the wire.
std::string PetSkillWire(std::initializer_list<int> b) {
    std::string s;
    for (int v : b) s.push_back(static_cast<char>(v));
    return s;
}

struct PetSkill : ::testing::Test {
    uitest::RecordingPainter painter;
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Made<Tzor_MsgSender> sender;
    Made<Tzor_Role> role;
    Made<Tzor_ManManager> men;
    Made<Tzor_MenuHandler> manager;
    Made<Tzor_MessageForm> box;
    Tzor_CommuteTestView view{*commute};
    CapturedNotices notes{CapturedNotices::Keep::Utf8};

    PetSkill() {
        // The message form is registered with the manager but kept hidden, so every test starts
        // without a message on screen.
        manager->AddForm(&*box);
        box->SetVisible(false);
        role->currentPet = 1;
        PetRecord& p = role->pets[1];
        p.kind = 52009;
        p.name = "Mimi";
        p.state = 1;
        men->ownId = 7;
        men->AddMan(7);
        men->OwnCharacter()->SetPet(52009, "Mimi");
    }
    // A failed ASSERT leaves a test early with its windows still open. They are closed here, while
    // the manager and the role still exist, and the queue is run last to finish what the closing
    // started.
    ~PetSkill() override {
        if (auto* w = find<Trald_PetLifeSkillForm>()) w->Close();
        if (auto* w = find<Trald_PetBankForm>()) w->Close();
        if (auto* w = find<Tmirv_PetSkillForm>()) w->Close();
        if (auto* w = find<Tmirv_SelSkillForm>()) w->Close();
        if (auto* w = find<Trald_InputEditForm>()) w->Close();
        Tfyx_PetForm::Drop();
        manager->ProcessQueues();
    }
    Tfyx_Pet& Companion() { return *men->OwnCharacter()->pet; }
    std::vector<std::string> Sent() { return view.TakeOutgoing(); }
};

// A point inside life skill row `row` of the pet skill window (left 290, top 85).
constexpr int32_t SkillRowX = 400;
// Rows start 120 below the window's top and are 21 apart; the extra 8 lands inside the row. Row 0
// gives 213 and row 5 gives 318.
int32_t SkillRowY(int32_t row) { return 85 + 120 + 21 * row + 8; }

TEST_F(PetSkill, TheStatusWindowsSkillButtonOpensTheSkillWindowWithTheRolesValues) {
    role->pets[1].skills[2].experience = 30;
    role->pets[1].innateExperience = 12;
    // The button reaches the skill window through the registered openers, so they must be in place
    // before the click. They are taken out again at once to keep other tests free of them.
    RegisterPetsWindows();
    Tfyx_PetForm::OpenInstance().SkillsClick();
    UnregisterPetsWindows();
    // The change of windows is finished by the queue, so the checks come after it.
    manager->ProcessQueues();
    EXPECT_EQ(find<Tfyx_PetForm>(), nullptr);
    auto* w = find<Tmirv_PetSkillForm>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->experience[2], 30);
    EXPECT_EQ(w->innateExperience, 12);
    EXPECT_EQ(w->innateSkill, role->GetPetInnateSkill());
    // Rows count from 0, so 5 is the last of the six life skills.
    EXPECT_EQ(w->lastRow, 5);
    // The title is the one text of the window in the 24-pixel font.
    manager->DrawAll();
    const auto title = painter.TextsOf("宠物技能等级"_gbk);
    ASSERT_EQ(title.size(), 1u);
    EXPECT_EQ(title[0].font, 2);
    EXPECT_EQ(painter.TextsOf("职业技能:"_gbk).at(0).font, 0);
}

TEST_F(PetSkill, AClickOnALearntLifeSkillMarksTheErrandAndHandsOverToTheErrandWindow) {
    struct Case {
        int32_t row;
        bool friendList;
    };
    // Rows 4 and 5 are errands 5 and 6, which name a friend. Alternating them with rows 0 and 3
    // shows that the button is also hidden again after a window that had it.
    for (const Case c : {Case{4, true}, Case{0, false}, Case{5, true}, Case{3, false}}) {
        SCOPED_TRACE(c.row);
        role->pets[1].skills[static_cast<size_t>(c.row)].experience = 5;
        // Without this the flag of the previous case would still be set when the errand window
        // picks its errand.
        Companion().errandFlags.fill(0);
        Tmirv_PetSkillForm::OpenInstance().MouseDown(LeftButton, SkillRowX, SkillRowY(c.row));
        manager->ProcessQueues();
        EXPECT_EQ(find<Tmirv_PetSkillForm>(), nullptr);
        // The flags count from 1 and the rows from 0, so row 4 sets flag 5.
        EXPECT_EQ(Companion().errandFlags[static_cast<size_t>(c.row + 1)], 1);
        // The errand window opens, its friend button only for the errands that name a friend.
        Trald_PetLifeSkillForm* errand = find<Trald_PetLifeSkillForm>();
        ASSERT_NE(errand, nullptr);
        EXPECT_TRUE(errand->visible);
        ASSERT_NE(errand->friendButton, nullptr);
        EXPECT_EQ(errand->friendButton->visible, c.friendList);
        // The click only marks the errand on the companion; a request goes out when the errand
        // window sends it.
        EXPECT_TRUE(Sent().empty());
        errand->Close();
        manager->ProcessQueues();
    }
}

TEST_F(PetSkill, AnUnlearntLifeSkillIsRefusedWithTheCompanionsNameAndTheWindowStays) {
    Tmirv_PetSkillForm& w = Tmirv_PetSkillForm::OpenInstance();
    // No experience was given to row 5, and a skill without experience counts as not learnt.
    w.MouseDown(LeftButton, SkillRowX, SkillRowY(5));
    manager->ProcessQueues();
    EXPECT_EQ(notes.texts, std::vector<std::string>{"Mimi没有寻人的生活技能"});
    EXPECT_EQ(find<Tmirv_PetSkillForm>(), &w);
    EXPECT_EQ(w.selectedRow, -1);
    EXPECT_EQ(find<Trald_PetLifeSkillForm>(), nullptr);
    for (uint8_t f : Companion().errandFlags) EXPECT_EQ(f, 0);

    // Between two rows, outside them, or without a companion on the map: nothing at all.
    role->pets[1].skills[0].experience = 5;
    // Row 0 begins at y 205 and row 1 at 226. This click at 223 falls in the gap below the row's
    // text, and the next one, at x 295, lies left of it.
    w.MouseDown(LeftButton, SkillRowX, SkillRowY(0) + 10);
    w.MouseDown(LeftButton, 295, SkillRowY(0));
    men->OwnCharacter()->RemovePet();
    // Row 0 is learnt by now, so the missing companion is the only thing left to stop this click.
    // Companion() may no longer be called, as the pet is gone.
    w.MouseDown(LeftButton, SkillRowX, SkillRowY(0));
    manager->ProcessQueues();
    EXPECT_EQ(find<Tmirv_PetSkillForm>(), &w);
    EXPECT_EQ(notes.texts.size(), 1u);
    EXPECT_EQ(find<Trald_PetLifeSkillForm>(), nullptr);
}

// ---- the life-skill choice ----

// Row i of the choice window (left 300, top 200) starts at y 245 + 23 i.
TEST_F(PetSkill, TheChoiceWindowSendsAnUndevelopedSkillAndRefusesADevelopedOne) {
    // The choice window is opened through the window openers, which hold an entry for it only
    // while the pets windows are registered.
    RegisterPetsWindows();
    TheWindowOpeners().Open(ServiceWindow::PetSkillChoice, 0);
    UnregisterPetsWindows();
    Tmirv_SelSkillForm* w = find<Tmirv_SelSkillForm>();
    ASSERT_NE(w, nullptr);

    role->pets[1].skills[1].experience = 9;
    w->MouseDown(LeftButton, 340, 245 + 23 * 1 + 4);  // developed
    w->MouseDown(LeftButton, 340, 263);               // between rows 0 and 1
    // The height is that of row 5, but x 420 lies beyond its text. A click counts only on the text
    // itself, so this one must not send the request.
    w->MouseDown(LeftButton, 420, 245 + 23 * 5 + 4);  // past the end of "寻人技能"
    manager->ProcessQueues();
    EXPECT_EQ(notes.texts, std::vector<std::string>{"你的Q宝已开发过此生活技能"});
    EXPECT_TRUE(Sent().empty());
    ASSERT_EQ(find<Tmirv_SelSkillForm>(), w);

    w->MouseDown(LeftButton, 340, 245 + 23 * 5 + 4);
    manager->ProcessQueues();
    // The same height with x 340 hits the text. Row 5 goes out as skill 6, because the wire counts
    // from 1.
    EXPECT_EQ(Sent(), std::vector<std::string>{PetSkillWire({151, 27, 6})});
    EXPECT_EQ(find<Tmirv_SelSkillForm>(), nullptr);
}

// ---- the money window ----

TEST_F(PetSkill, MoneyLimitsOfBothSidesAndTheAmountsText) {
    struct Case {
        const char* text;
        bool withdraw;
        int64_t player, pet;
        std::vector<std::string> sent;
        std::vector<std::string> notices;
        bool closed;
        bool emptied;
    };
    // The amount travels as four bytes, low byte first: 1000 is 0x03E8, so E8 03 00 00. Code 32
    // takes money from the pet and 31 gives it.
    const auto amount = [](int b0, int b1, int b2, int b3, int code) { return PetSkillWire({151, code, b0, b1, b2, b3}); };
    // Each limit is tried at its exact edge and one past it. With 9999999 against an empty pet the
    // player's limit is named, so that check comes before the one on the pet's money. An amount of
    // 0 closes the window without a request.
    const Case cases[] = {
        // withdraw: the player may end at exactly 6,000,000, not one more
        {"1000", true, 5'999'000, 5000, {amount(0xE8, 0x03, 0, 0, 32)}, {}, true, false},
        {"1001", true, 5'999'000, 5000, {}, {"玩家金额上限已满"}, false, true},
        {"6000", true, 0, 5000, {}, {"宠物身上无那么多金额！"}, false, true},
        // store: the pet may end at exactly 1,000,000
        {"1000", false, 5000, 999'000, {amount(0xE8, 0x03, 0, 0, 31)}, {}, true, false},
        {"1001", false, 5000, 999'000, {}, {"宠物金额上限已满"}, false, true},
        {"5001", false, 5000, 0, {}, {"玩家身上无足够金额！"}, false, true},
        {"9999999", true, 0, 0, {}, {"玩家金额上限已满"}, false, true},
        // text
        {"12a", false, 5000, 0, {}, {}, false, true},
        {"-1", false, 5000, 0, {}, {}, false, true},
        {"", false, 5000, 0, {}, {"请输入正确数字"}, false, false},
        {"0", true, 0, 0, {}, {}, true, false},
        {"0", false, 0, 0, {}, {}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.withdraw ? " withdraw" : " store"));
        notes.texts.clear();
        role->StoreAttr(60, c.player);
        role->SetPetMoney(static_cast<int32_t>(c.pet));
        Trald_InputEditForm& w = Trald_InputEditForm::OpenInstance();
        // The window opens set to store; the click below switches it to withdraw.
        EXPECT_TRUE(w.Storing());
        if (c.withdraw) w.MouseDown(LeftButton, 335, 295);
        EXPECT_EQ(w.Withdrawing(), c.withdraw);
        w.editor->SetText(c.text);
        w.Confirm();
        manager->ProcessQueues();
        EXPECT_EQ(Sent(), c.sent);
        EXPECT_EQ(notes.texts, c.notices);
        EXPECT_EQ(find<Trald_InputEditForm>() == nullptr, c.closed);
        if (auto* open = find<Trald_InputEditForm>()) {
            // A refused amount is wiped from the editor. Empty input has nothing to wipe, so the
            // editor is empty in either case.
            EXPECT_EQ(open->editor->Text().empty(), c.emptied || std::string(c.text).empty());
            open->Close();
            manager->ProcessQueues();
        }
    }
}

TEST_F(PetSkill, AMerchantsMoneyLimitGrowsWithTheCommerceSkill) {
    struct Case {
        int32_t figure, level;
        int64_t limit;
    };
    // For figure 11, level 9 still has the ordinary 6,000,000 and level 25 has 200,000,000; figure
    // 138 has 100,000,000 at level 10. Figure 20 keeps the ordinary limit even at level 25, so the
    // level alone is not enough.
    for (const Case c : {Case{11, 25, 200'000'000}, Case{145, 25, 200'000'000}, Case{11, 9, 6'000'000},
                         Case{20, 25, 6'000'000}, Case{138, 10, 100'000'000}}) {
        SCOPED_TRACE(c.figure);
        EXPECT_EQ(Trald_InputEditForm::PlayerMoneyLimitFor(c.figure, c.level), c.limit);
    }
}

TEST_F(PetSkill, TheAmountEditorTakesSevenDigitsAtMost) {
    Trald_InputEditForm& w = Trald_InputEditForm::OpenInstance();
    // The digits go in one by one as if typed, and the eighth is dropped without disturbing the
    // first seven.
    for (char c : std::string("12345678")) w.editor->InsertChar(static_cast<uint8_t>(c));
    EXPECT_EQ(w.editor->Text(), "1234567");
    w.Close();
    manager->ProcessQueues();
}

}  // namespace

namespace {

// A full answer is 9 bytes: the sub-code and two four-byte amounts, the player's first. A smaller
// keep cuts the tail, so 7 leaves only half of the pet's amount.
std::string PetMoneyAnswer(int32_t money, int32_t petMoney, size_t keep = 9) {
    std::string m(1, static_cast<char>(PetMoneySubCode));
    bytes::PutI32(m, money);
    bytes::PutI32(m, petMoney);
    return m.substr(0, keep);
}

TEST_F(PetSkill, TheMoneyAnswerSetsBothSidesAndStopsAtABadValue) {
    HandlePetMoneyResult(PetMoneyAnswer(5000, 1200));
    EXPECT_EQ(role->Money(), 5000u);
    EXPECT_EQ(role->GetPetMoney(), 1200);
    // The amounts are set without a notice, because no pet pack window is open yet.
    EXPECT_TRUE(notes.texts.empty());

    // With the pet pack open, the transfer is confirmed.
    Trald_PetBankForm::OpenInstance();
    // This answer goes in through the message router under number 183, so the route to the handler
    // is tested as well.
    RouteMessage(183, PetMoneyAnswer(4000, 2200));
    EXPECT_EQ(notes.texts, std::vector<std::string>{"宠物金额存取成功"});
    EXPECT_EQ(notes.colours, std::vector<uint8_t>{2});

    // The player's money once read stays set; a negative or missing value ends the answer.
    HandlePetMoneyResult(PetMoneyAnswer(3000, -1));
    EXPECT_EQ(role->Money(), 3000u);
    EXPECT_EQ(role->GetPetMoney(), 2200);
    // A bad first amount stops the reading at once, so the valid 10 for the pet behind it is not
    // used.
    HandlePetMoneyResult(PetMoneyAnswer(-1, 10));
    HandlePetMoneyResult(PetMoneyAnswer(10, 10, 7));
    // The cut answer still set the player's money, as its first amount was whole. The pet's keeps
    // the 2200 of the last complete answer.
    EXPECT_EQ(role->Money(), 10u);
    EXPECT_EQ(role->GetPetMoney(), 2200);
    // The pack window is still open, yet the broken answers added no confirmation.
    EXPECT_EQ(notes.texts.size(), 1u);
}

}  // namespace
