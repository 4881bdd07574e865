// The feature-choice, child, master and coin-exchange handlers of the list window: what a line or an
// answer sends, or the refusal it shows instead, at the boundaries the client checks.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "../hud/list_fixture.h"
#include "account/feature_choice_child.h"
#include "account/feature_choice_coins.h"
#include "account/feature_choice_items.h"
#include "account/feature_choice_master.h"
#include "account/zor_password.h"
#include "base/gbk.h"
#include "martial/quen_kf_unit.h"
#include "player/guardians.h"
#include "player/sync_lists.h"
#include "support/font_writer.h"
#include "ui/zor_cursor.h"
#include "world/children/child_manager.h"
#include "world/zor_directory.h"
#include "world/zor_mapobject.h"
#include "world/zor_manmanager.h"

namespace featurechoicetest {

using accounttest::B;
using listtest::ListBench;

// Low byte first, so W(1004), which is 0x03EC, gives the bytes EC 03. Bits above the sixteenth are
// dropped, and larger values go through D.
std::string W(int v) { return B({v & 0xFF, (v >> 8) & 0xFF}); }
// Low word first, each word through W: D(500) is F4 01 00 00. The expected messages use it for
// character ids and the inner-force amount.
std::string D(int v) { return W(v & 0xFFFF) + W((v >> 16) & 0xFFFF); }

// Fixture for the tests below: it stocks the role, item table, guardians and managers the handlers
// read, and gives tables of cases one runner. Line numbers passed to the handlers count from 1,
// while the value vectors behind them count from 0.
class FeatureChoice : public ListBench {
protected:
    static constexpr int32_t OwnId = 500, SpouseId = 501, OtherId = 502;
    // A weightless item lets a test fill bag slots without touching the load, so a refusal comes
    // from the slot count alone.
    static constexpr uint16_t CharmItem = 1004;
    FeatureChoice() {
        role->SetOwnId(OwnId);
        role->StoreAttr(30, 20);  // carrying capacity 100
        table->SetRecord(4, listtest::ItemRecord(CharmItem, "Charm", 0, 1));  // weighs nothing
        table->BuildIndex();
        // The guardian table and the exchange list are reached through global accessors and
        // outlive a test, so they are emptied here and again in the destructor.
        TheGuardians() = GuardianTable{};
        ExchangeList().clear();
        men->ownId = OwnId;
        men->AddMan(OwnId);
        AddPlayer(OwnId, "Me");
        AddPlayer(OtherId, "Other");
    }
    // The hooks can hold lambdas that capture a test's locals by reference. They are replaced here
    // so that no later test calls into variables that are gone.
    ~FeatureChoice() override {
        destroy<TDask_ChildManager>();
        TheGuardians() = GuardianTable{};
        ExchangeList().clear();
        TheChildListHooks() = ChildListHooks{};
        TheMasterChoiceHooks() = MasterChoiceHooks{};
        TheMasterChoiceState() = MasterChoiceState{};
        TheFeatureChoiceSources() = FeatureChoiceSources{};
        if (auto* form = find<Tzor_DeleteRoleForm>()) {
            // The form leaves the manager before it is destroyed, so the manager is not left with
            // a form that no longer exists.
            manager->RemoveForm(form);
            destroy<Tzor_DeleteRoleForm>();
        }
    }
    // The children's model, with a child of another player and, when asked, the own child and its guardian.
    TDask_ChildManager& Kids() {
        // Finds the model or makes it. The other player's child is added just on creation, so
        // repeated calls within a case do not add it twice.
        if (auto* kids = find<TDask_ChildManager>()) return *kids;
        auto& kids = make<TDask_ChildManager>();
        kids.AddChild(OtherId + TDask_ChildMan::IdOffset);
        return kids;
    }
    // A child's id is its player's id plus IdOffset. The return dereferences ownChild, so this
    // relies on AddChild having recognised the own id. Passing another guardian gives a child that
    // is present but not under the player's care.
    TDask_ChildMan& OwnChild(int32_t guardian = OwnId) {
        TDask_ChildManager& kids = Kids();
        kids.AddChild(OwnId + TDask_ChildMan::IdOffset);
        kids.guardianId = guardian;
        return *kids.ownChild;
    }
    // One line with its values, as the fills keep them.
    void Line(const std::string& text, int32_t v1, int32_t v2 = 0, int32_t v3 = 0) {
        list->AddLine(text);
        list->values1.push_back(v1);
        list->values2.push_back(v2);
        list->values3.push_back(v3);
        list->lineStrings.push_back(text);
    }
    void Carry(int32_t page, int32_t slot, uint16_t item) {
        role->Slot(page, slot) = InventorySlot{item, 0, 1, 1, 0, 0};
        // Count and length are raised to cover the slot but not lowered, so filling slot 99 gives
        // 100 and a later Carry into slot 0 leaves it at 100. Cases that need a smaller bag must
        // replace the page first.
        role->Page(page).count = std::max(role->Page(page).count, slot + 1);
        role->Page(page).length = std::max(role->Page(page).length, slot + 1);
    }
    void CarryItems(int32_t n) {
        // Fills 100 slots a page starting at page 1. With 299 items, pages 1 and 2 are full and
        // page 3 ends at slot 98; 400 items reach the end of page 4.
        for (int32_t i = 0; i < n; ++i) Carry(1 + i / 100, i % 100, CharmItem);
    }
    void Party(std::vector<int32_t> members, int32_t leader = OwnId) {
        // The role's team id and the party's id must be the same 7, since that id is what ties the
        // player to the party. Member order matters too: the midwife cases depend on who stands
        // first.
        role->SetTeamId(7);
        Tzor_Party* p = parties->GetParty(parties->AddParty(7));
        p->leaderId = leader;
        p->members = std::move(members);
    }
    void OK() { ask->OKClick(); }
    std::string Input(bool ok, const std::string& text) {
        input->editor->SetText(text);
        // The prompt is copied before the answer is given, so the caller gets the text that was
        // shown with the question whatever the answer does to the form.
        const std::string prompt = input->prompt;
        ok ? input->OK() : input->Cancel();
        return prompt;
    }

    // One row of a table test. The act runs after the reset, so it sets up just what differs from
    // the reset's state; the expected strings are already computed when the table is built.
    struct Case {
        const char* name;
        std::function<void()> act;
        std::string sent;    // everything queued, in order; empty: nothing
        std::string notice;  // empty: none
    };
    // Runs each case from the same start. All queued messages are joined and compared, so an extra
    // or missing send fails the case, but for notices just the last one is compared.
    void Run(const std::vector<Case>& cases, const std::function<void()>& reset) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            reset();
            c.act();
            std::string sent;
            for (const std::string& m : Queued()) sent += m;
            EXPECT_EQ(sent, c.sent);
            const auto n = Notices();
            EXPECT_EQ(n.empty() ? std::string() : n.back(), c.notice);
        }
    }
    // Clears what the shared forms hold: messages, notices, lines and an open question. Role
    // attributes, parties, children and bag pages are left alone, so each test's own reset lambda
    // must put back those its cases change.
    void Reset() {
        state.TakeOutgoing();
        notes->notices.clear();
        list->ClearLines();
        list->lineStrings.clear();
        list->userValue1 = 0;
        if (ask->visible) ask->CancelClick();
        // Emptied a second time because cancelling the open question can itself queue a message,
        // which would otherwise count towards the next case.
        state.TakeOutgoing();
    }

    // As members, these exist before the constructor body runs, which already adds a character to
    // men, and they outlive the destructor body.
    Made<Tzor_ManManager> men;
    Made<Tzor_PartyManager> parties;
};

TEST_F(FeatureChoice, ItemChoicesSendTheirRequestsOrRefuse) {
    // The current guardian's number ends the offer and flowers requests, hence the trailing byte 2
    // there.
    TheGuardians().current = 2;
    // The boundaries sit side by side: 299 carried items still allow a purchase and 300 do not; of
    // 5 held herbs, 5 can be deposited while 6 and 0 are refused. Cancelling the deposit shows the
    // same notice as a wrong number. The crystal change splits 440775 into the source 44077 and a
    // last digit 5; the five-digit 44077 is refused silently.
    const std::vector<Case> cases = {
        {"crystallise", [&] { Line("Sword", SwordItem, 0x1234, 9); ConfirmCrystalliseWeapon(*list, 1); OK(); },
         B({155, 62}) + W(SwordItem) + W(0x1234) + B({9}), ""},
        {"crystallise cancelled", [&] { Line("Sword", SwordItem, 1, 9); ConfirmCrystalliseWeapon(*list, 1); ask->CancelClick(); },
         "", ""},
        {"buy past the load", [&] { role->StoreAttr(30, 0); Line("Sword", SwordItem); ConfirmVirtualItemBuy(*list, 1); },
         "", "空间或负重不足"_gbk},
        {"buy with 300 items", [&] { CarryItems(300); Line("Herb", HerbItem); ConfirmVirtualItemBuy(*list, 1); },
         "", "空间不足"_gbk},
        {"buy with 299 items", [&] { CarryItems(299); Line("Herb", HerbItem); ConfirmVirtualItemBuy(*list, 1); OK(); },
         B({49, 62}) + W(HerbItem), ""},
        {"deposit the held count", [&] { Line("Herb", HerbItem, 5); AskMaterialDepositAmount(*list, 1); Input(true, "5"); },
         B({49, 106, 0}) + W(HerbItem) + W(5), ""},
        {"deposit more than held", [&] { Line("Herb", HerbItem, 5); AskMaterialDepositAmount(*list, 1); Input(true, "6"); },
         "", "请输入正确数字"_gbk},
        {"deposit none", [&] { Line("Herb", HerbItem, 5); AskMaterialDepositAmount(*list, 1); Input(true, "0"); },
         "", "请输入正确数字"_gbk},
        {"deposit cancelled", [&] { Line("Herb", HerbItem, 5); AskMaterialDepositAmount(*list, 1); Input(false, ""); },
         "", "请输入正确数字"_gbk},
        {"material box take", [&] { ChooseMaterialBoxAction(*list, 2); }, B({49, 105}), ""},
        {"storage box take", [&] { list->userValue1 = 2; ChooseStorageAction(*list, 1); }, B({49, 122, 2}), ""},
        {"storage box leave", [&] { ChooseStorageAction(*list, 3); }, "", ""},
        {"knock a crystal", [&] { list->userValue1 = 4; Line("C", 44080); ConfirmCrystalKnock(*list, 1); OK(); },
         B({49, 125}) + W(44080), ""},
        {"change a crystal", [&] { list->userValue1 = 440775; Line("C", 44083); ConfirmCrystalTarget(*list, 1); OK(); },
         B({49, 126}) + W(44077) + W(44083), ""},
        {"change with a code too short", [&] { list->userValue1 = 44077; Line("C", 44083); ConfirmCrystalTarget(*list, 1); },
         "", ""},
        {"offer", [&] { Line("x", 44091); OfferToGuardian(*list, 1); }, B({49, 141}) + W(44091) + B({2}), ""},
        {"flowers", [&] { Line("x", 0); OfferFlowersToGuardian(*list, 1); }, B({49, 142}) + W(37185) + B({2}), ""},
        {"entrust", [&] { Line("g", 2); ConfirmEntrustGuardian(*list, 1); OK(); }, B({49, 148, 1, 2}), ""},
        {"recall", [&] { Line("g", 1); ConfirmRecallGuardian(*list, 1); OK(); }, B({49, 148, 2, 1}), ""},
        {"dismiss", [&] { Line("g", 2); ConfirmDismissGuardian(*list, 1); OK(); }, B({49, 149, 2}), ""},
        {"skill of book 28300", [&] { list->userValue1 = 28300; Line("s", 4, 2, 3); ConfirmSkillChoice(*list, 1); OK(); },
         B({49, 162, 4, 2, 3}) + W(28300), ""},
    };
    // The bag must be emptied between cases: without it the 299-item case would still hold the
    // 300th charm from the case before and be refused. Attribute 30 goes back to 20 because the
    // load case sets it to 0.
    Run(cases, [&] {
        Reset();
        role->StoreAttr(30, 20);
        for (int p = 1; p <= 5; ++p) role->Page(p) = BagPage{};
    });
    EXPECT_EQ(input->editor->maxLength, 16);  // the deposit's three digits end with the answer
}

// Calls the request builder directly, without list or question, to pin down which values each book
// puts in its message.
TEST_F(FeatureChoice, SkillBooksPickTheirLayout) {
    struct Row {
        int book, skill, second, third;
        std::string sent;
    };
    // Books 28299, 28300 and 28301 write 1, 2 and 3 as the second value whatever was passed, here
    // 9. The third value reaches the message for 28300 and 28304 and is 0 for the other books that
    // send. The last two rows yield an empty request.
    const Row rows[] = {
        {28299, 5, 9, 9, B({49, 162, 5, 1, 0}) + W(28299)}, {28300, 5, 9, 7, B({49, 162, 5, 2, 7}) + W(28300)},
        {28301, 5, 9, 9, B({49, 162, 5, 3, 0}) + W(28301)}, {28302, 5, 1, 9, B({49, 162, 5, 1, 0}) + W(28302)},
        {28305, 5, 3, 9, B({49, 162, 5, 3, 0}) + W(28305)}, {28304, 5, 2, 6, B({49, 162, 5, 2, 6}) + W(28304)},
        {28303, 5, 4, 6, ""},                               {28306, 5, 1, 0, ""},
    };
    for (const Row& r : rows) EXPECT_EQ(SkillChoiceRequest(r.book, r.skill, r.second, r.third), r.sent) << r.book;
}

TEST_F(FeatureChoice, CrystalSourceOpensTheTargetListWithItsCode) {
    // The source crystal lies on page 4, where the list opened further down finds it.
    Carry(4, 0, 44077);
    Carry(4, 1, 44077);  // a second slot of the same crystal adds no line
    list->userValue1 = 5;
    Line("C", 44077);
    ConfirmCrystalSource(*list, 1);
    OK();
    // The code is the crystal times ten plus the earlier userValue1: 44077 * 10 + 5 = 440775. It
    // carries both numbers through the target list's single value, and the target's confirmation
    // takes the crystal back out of it.
    EXPECT_EQ(list->userValue1, 440775);
    EXPECT_EQ(list->LineCount(), 11);
    ShowItemFeatureChoice(*list, 27, "5");
    ASSERT_EQ(list->LineCount(), 1);
    EXPECT_EQ(list->Value1(1), 44077);
}

// The input has 123 lines, more than the 100 that are kept. Text after a second star is dropped,
// and a line without a star becomes an address with an empty name.
TEST_F(FeatureChoice, ServerListReadsNameAndAddressAndStopsAt100) {
    std::ostringstream file;
    file << "East*10.0.0.1*extra\r\n" << "10.0.0.9\n" << "West*10.0.0.2\n";
    for (int i = 0; i < 120; ++i) file << "S" << i << "*10.1.0." << i << "\n";
    std::istringstream in(file.str());
    // A leftover address from an earlier choice must not survive a new read, which the last check
    // of this test confirms.
    list->serverMoveAddress = "stale";
    ReadServerList(*list, in);
    EXPECT_EQ(list->serverMoveList[0], std::make_pair(std::string("East"), std::string("10.0.0.1")));
    EXPECT_EQ(list->serverMoveList[1], std::make_pair(std::string(), std::string("10.0.0.9")));
    // The three lines written before the loop take indexes 0 to 2, so S0 lands at 3 and S96 at 99,
    // the last index.
    EXPECT_EQ(list->serverMoveList[99].first, "S96");
    EXPECT_TRUE(list->serverMoveAddress.empty());
}

// Follows a move from the file to the confirmation form: the list is filled, the current server is
// refused, and the other one is stored for the form that carries out the move.
TEST_F(FeatureChoice, ServerMoveRefusesTheCurrentServerAndHandsOverTheChosenOne) {
    fixtures::TempDataRoot root;
    root.Write("server.ini", "East*10.0.0.1\nnameless\nWest*10.0.0.2\n");
    // The gateway address decides which entry counts as current. It equals East's address, so East
    // gets the suffix in the list and is refused when chosen.
    TheFeatureChoiceSources().gatewayAddress = [] { return std::string("10.0.0.1"); };
    ASSERT_TRUE(ShowServerMoveList(*list));
    ASSERT_EQ(list->LineCount(), 2);
    EXPECT_EQ(list->LineText(1), "East"_gbk + " (※目前)"_gbk);
    // The choices below are made with the list closed, so they must work from the data it keeps
    // rather than from its being shown.
    list->Close();
    ChooseMoveServer(*list, 1);
    EXPECT_EQ(Notices().back(), "不可「移民」至原伺服器,请重新设定"_gbk);
    ChooseMoveServer(*list, 2);
    EXPECT_EQ(ask->requestId, 18);
    OK();
    // The address is stored on the list when the question is answered with OK, together with
    // opening the form whose action is MoveServer.
    EXPECT_EQ(list->serverMoveAddress, "10.0.0.2");
    ASSERT_NE(find<Tzor_DeleteRoleForm>(), nullptr);
    EXPECT_EQ(the<Tzor_DeleteRoleForm>().action, Tzor_DeleteRoleForm::MoveServer);
}

// The data root is empty here. A missing file is reported through the return value, and the list
// must not open empty.
TEST_F(FeatureChoice, ServerMoveWithoutServerIniShowsNothing) {
    fixtures::TempDataRoot root;
    EXPECT_FALSE(ShowServerMoveList(*list));
    EXPECT_FALSE(list->IsOpen());
}

TEST_F(FeatureChoice, MidwifeChecksInTheirOrder) {
    // The spouse's id is set once for the whole table; the reset does not touch it.
    role->SetAttribute(67, SpouseId);
    // The reset describes a mother who passes sex, pregnancy and money, so each case breaks one
    // condition. The order shows where several fail: the man and the woman who is not pregnant
    // have no party either, yet get their own refusals. With three members and the wrong one
    // first, the size is what is reported.
    const std::vector<Case> cases = {
        {"a man", [&] { role->StoreAttr(64, 1); ChooseMidwifeService(*list, 1); }, "", "别闹了！"_gbk},
        {"not pregnant", [&] { role->pregnancy = 0; ChooseMidwifeService(*list, 1); }, "", "目前没有怀孕"_gbk},
        {"499,999 money", [&] { role->StoreAttr(60, 499999); Party({SpouseId, OwnId}); ChooseMidwifeService(*list, 1); },
         "", "生育教养费用不足"_gbk},
        {"500,000 money", [&] { Party({SpouseId, OwnId}); ChooseMidwifeService(*list, 1); }, B({164, 1}), ""},
        {"no party", [&] { ChooseMidwifeService(*list, 1); }, "", "必须跟老公一起组队陪产"_gbk},
        {"three members", [&] { Party({OtherId, OwnId, SpouseId}); ChooseMidwifeService(*list, 1); }, "",
         "太多人陪产"_gbk},
        {"another man first", [&] { Party({OtherId, OwnId}); ChooseMidwifeService(*list, 1); }, "",
         "必须跟老公一起组队陪产"_gbk},
        {"cancel pregnancy", [&] { ChooseMidwifeService(*list, 3); OK(); }, B({164, 2}), ""},
        {"due date", [&] { ChooseMidwifeService(*list, 4); }, B({164, 3}), ""},
        {"give up without the child", [&] { ChooseMidwifeService(*list, 5); }, "", "小孩必须带在身边"_gbk},
        {"give up, not the guardian", [&] {
             // The own child is present but its guardian is the spouse, so the check for the child
             // passes and the guardian check is the one that refuses.
             OwnChild(SpouseId);
             ChooseMidwifeService(*list, 5); }, "", "你不是监护人"_gbk},
        {"guardian to the system", [&] { ChooseChildGuardian(*list, 3); }, B({164, 4, 3}), ""},
        {"nursery: second child", [&] { OwnChild(); ChooseNurseryAction(*list, 2); },
         "", "一次只能带一个"_gbk},
        {"nursery: leave without the child", [&] { ChooseNurseryAction(*list, 3); }, "", "小孩必须带在身边"_gbk},
        {"nursery: visit", [&] { ChooseNurseryAction(*list, 1); }, B({164, 6}), ""},
        {"take back a taken child", [&] { Line("Kid", 9); list->lineStrings[0] = "1"; TakeBackChild(*list, 1); }, "",
         "Kid已被接回"_gbk},
        {"take back", [&] { Line("Kid", 9); list->lineStrings[0] = "0"; TakeBackChild(*list, 1); }, B({164, 7}) + W(9), ""},
        {"work without a child", [&] { ChooseChildWork(*list, 1); }, "", "小孩必须带在身边"_gbk},
        {"work with another player's child only", [&] { Kids(); ChooseChildWork(*list, 1); }, "", "小孩必须带在身边"_gbk},
        {"stop work", [&] { OwnChild(); ChooseChildWork(*list, 5); }, B({164, 17}), ""},
        {"refill above the inner force", [&] { AnswerInnerForceRefill(true, 301); }, "", "数量过多"_gbk},
        {"refill 0", [&] { AnswerInnerForceRefill(true, 0); }, "", ""},
        {"refill at the inner force", [&] { AnswerInnerForceRefill(true, 300); }, B({164, 21}) + D(300), ""},
    };
    // Children and parties set up by one case would change the answers of the next, so the model
    // is destroyed and the parties are cleared. The money is put back to exactly the 500000 the
    // midwife asks, and attribute 28 to the 300 that bounds the refill.
    Run(cases, [&] {
        Reset();
        TheChildListHooks() = ChildListHooks{};
        destroy<TDask_ChildManager>();
        role->StoreAttr(64, 2);
        role->StoreAttr(60, 500000);
        role->StoreAttr(28, 300);
        role->pregnancy = 1.5;
        role->SetTeamId(0);
        parties->parties.clear();
    });
}

TEST_F(FeatureChoice, ChildWorkAndRefillSetTheChildrensModel) {
    TDask_ChildMan& child = OwnChild();
    child.state = 5;  // at work: a new work kind waits for it to end
    ChooseChildWork(*list, 2);
    // The choice made while the child's state is 5 must leave the stored kind unchanged. With
    // state 0 the same choice stores 3, so the kind is not the number of the chosen line.
    EXPECT_EQ(find<TDask_ChildManager>()->workKind, 0);
    child.state = 0;
    ChooseChildWork(*list, 2);
    EXPECT_EQ(find<TDask_ChildManager>()->workKind, 3);
    role->StoreAttr(28, 450);
    AnswerInnerForceRefill(true, 450);
    EXPECT_EQ(Last(), B({164, 21}) + D(450));
    // The accepted amount is both sent and kept in the model; the two must agree.
    EXPECT_EQ(find<TDask_ChildManager>()->innerForceThreshold, 450);
}

TEST_F(FeatureChoice, ChildShoppingLimitsAndSends) {
    // Rebuilds the two-line shopping list with amount 0 in the last ten columns of each line.
    // Lines and lineStrings are cleared first, so repeated calls do not stack up rows.
    auto shop = [&] {
        list->ClearLines();
        list->lineStrings.clear();
        for (uint16_t item : {HerbItem, PillItem}) {
            list->AddLine(PadRight(table->NameOf(item), 20) + PadLeft("0", 10));
            list->values1.push_back(item);
        }
        list->userValue1 = 0;  // the child's weight
        list->userValue2 = 0;  // its used slots
    };
    // The bag the child carries: only stacks with uses byte 200 count, and only the own child's (the
    // item groups of a child that is not with the player are stale).
    struct Row {
        uint16_t bagItem;  // 0: none
        uint8_t uses;
        bool own;
        int32_t allowed;
    };
    // Without a counting bag the limit is 50; bag 58415 raises it to 200 and 58413 to 300. The
    // last two rows hold the larger bag but with the wrong uses byte or no own child, and fall
    // back to 50.
    for (const Row& r : {Row{0, 200, true, 50}, Row{58415, 200, true, 200}, Row{58413, 200, true, 300},
                         Row{58413, 10, true, 50}, Row{58413, 200, false, 50}}) {
        SCOPED_TRACE(testing::Message() << r.bagItem << " uses " << int{r.uses} << (r.own ? " own" : " other's"));
        // The model from the row before still has the own child, so it must go before a row that
        // is meant to have none. Kids then supplies the model for both kinds of row.
        destroy<TDask_ChildManager>();
        if (r.own) OwnChild();
        Kids().itemGroups[2][7] = {r.bagItem, 0, r.uses, 0};
        shop();
        notes->notices.clear();
        // One above the limit is refused on the amount alone, before any weight has been added.
        AnswerChildBuyAmount(*list, 1, true, r.allowed + 1);
        EXPECT_EQ(Notices().back(), "数量过多"_gbk);
        AnswerChildBuyAmount(*list, 1, true, r.allowed / 2);  // Herb weighs 1: half fits
        EXPECT_EQ(ChildBuyAmount(*list, 1), r.allowed / 2);
        // With limit 50 the 25 herbs weigh 25 and the 25 pills 50, together 75. The refused amount
        // must not be stored, so the pill line stays at 0.
        AnswerChildBuyAmount(*list, 2, true, r.allowed / 2);  // Pill weighs 2: the load is past the limit
        EXPECT_EQ(Notices().back(), "空间或负重不足"_gbk);
        EXPECT_EQ(ChildBuyAmount(*list, 2), 0);
    }
    // Every amount 0: nothing is sent and the list closes.
    shop();
    list->ShowList(TDask_Form::ScrollMode);
    // Drops whatever opening the list may have queued, so that the empty queue below speaks for
    // the purchase alone.
    state.TakeOutgoing();
    SendChildPurchase(*list);
    EXPECT_TRUE(Queued().empty());
    EXPECT_FALSE(list->IsOpen());
    // The route city and the entries with an amount.
    OwnChild();
    // The hook stands in for the route and supplies the city. The same 7000 must appear in the
    // message and be handed to the copy hook after it.
    TheChildListHooks().prepareShoppingRoute = [] { return 7000; };
    int32_t copied = 0;
    TheChildListHooks().copyShoppingRoute = [&copied](int32_t city) { copied = city; };
    shop();
    AnswerChildBuyAmount(*list, 2, true, 3);
    SendChildPurchase(*list);
    // After the city comes the number of entries, then item and amount for each. The herb line
    // still has amount 0 and is left out, so the count is 1.
    EXPECT_EQ(Last(), B({164, 14}) + W(7000) + B({1}) + W(PillItem) + W(3));
    EXPECT_EQ(copied, 7000);
    ResetChildPurchase(*list);
    EXPECT_EQ(ChildBuyAmount(*list, 2), 0);
}

// Covers the master commands and the answers around them. Expelling names the apprentice by id,
// while the warning letter sends the name, which is why both are filled for the first place.
TEST_F(FeatureChoice, MasterMenuChecksAndRequests) {
    role->apprentices[0] = OtherId;
    role->apprenticeNames[0] = "Other";
    Made<TQuen_KFManager> arts;
    // Order matters for the two take cases: the second turns teachingSetUp on and the reset does
    // not turn it off, so the case without teaching must come first. Fame 1999 is refused and 2000
    // accepted, but just for a master with a sect; without one, fame 0 still expels.
    const std::vector<Case> cases = {
        {"expel without a sect skips fame", [&] { role->StoreAttr(61, 0); ChooseMasterCommand(*list, 6); ChooseApprentice(*list, 1); },
         B({153, 9}) + D(OtherId), ""},
        {"expel with fame 1999", [&] { role->SetSect(3); role->StoreAttr(61, 1999); ChooseMasterCommand(*list, 6); }, "",
         "名声低于2000不能开除徒弟"_gbk},
        {"expel with fame 2000", [&] { role->SetSect(3); role->StoreAttr(61, 2000); ChooseMasterCommand(*list, 6); ChooseApprentice(*list, 1); },
         B({153, 9}) + D(OtherId), ""},
        {"warning letter", [&] { role->SetSect(3); ChooseMasterCommand(*list, 4); ChooseApprentice(*list, 1); },
         B({153, 10}) + "Other", ""},
        {"warning without a sect", [&] { ChooseMasterCommand(*list, 5); }, "", "你没有门派 无法使用此指令"_gbk},
        {"warning without apprentices", [&] { role->SetSect(3); role->apprentices[0] = 0; ChooseMasterCommand(*list, 5); }, "",
         "你没有徒弟 无法使用此指令"_gbk},
        {"take without teaching set up", [&] { ChooseMasterCommand(*list, 3); }, "",
         "你已经达到师父的条件 但你还没有设定武功传授"_gbk},
        {"take with the switch off", [&] { arts->teachingSetUp = true; ChooseMasterCommand(*list, 3); }, "",
         "请先打开师徒关系开关"_gbk},
        {"basic skill condition", [&] { Line("a", 8015); ChooseTeachingCondition(*list, 1); }, "",
         "基本武功学习条件比照系统设定"_gbk},
        {"apprentice answer", [&] { AnswerApprenticeRequest(false, OtherId); }, B({153, 16}) + D(OtherId) + B({2}), ""},
        {"castration as a woman", [&] { role->StoreAttr(64, 2); ShowCastrationInfo(); }, "", "女生无法使用此功能"_gbk},
        {"castration twice", [&] { role->StoreAttr(64, 1); role->StoreAttr(37, 1); ShowCastrationInfo(); }, "",
         "你已自宫过了"_gbk},
    };
    // Sect and apprentice are put back because cases change them. Attributes 61, 64 and 37 are
    // not, so a case that depends on one sets it itself.
    Run(cases, [&] {
        Reset();
        role->SetSect(0);
        role->apprentices[0] = OtherId;
        list->Close();
    });
    // The query list has no click handler.
    ChooseMasterCommand(*list, 7);
    EXPECT_FALSE(list->onClick);
    EXPECT_FALSE(list->hoverHighlight);
}

TEST_F(FeatureChoice, DuelByNameAndItsWaitingDialog) {
    Made<TDask_OKCancelForm> wait;
    // The waiting dialog must be registered for the handlers to reach it, and is removed at the
    // end of the test, before the local form is destroyed.
    manager->AddForm(&*wait);
    bool waiting = false;
    TheMasterChoiceHooks().markDuelWaiting = [&waiting] { waiting = true; };
    men->OwnCharacter()->mapNumber = 2807;
    // The waiting dialog's requestId records how the duel was asked, 0 alone and 1 as party
    // leader, and comes back as the tag of the answer. Cancelling therefore sends 22 for the first
    // and 25 for the second, while OK sends nothing.
    const std::vector<Case> cases = {
        {"empty name", [&] { AnswerDuelName(true, ""); }, "", "姓名不可为空白"_gbk},
        {"unknown", [&] { AnswerDuelName(true, "Nobody"); }, "", "输入名称错误或玩家不在线上"_gbk},
        {"oneself", [&] { AnswerDuelName(true, "Me"); }, "", "切磋对象不能是自己"_gbk},
        {"alone on the death-duel map", [&] {
             AnswerDuelName(true, "Other");
             EXPECT_EQ(wait->prompt, "等待对方回应中"_gbk + "，需扣除一张生死帖"_gbk);
             EXPECT_EQ(wait->requestId, 0);
             EXPECT_FALSE(wait->okButton->visible);
             EXPECT_EQ(wait->cancelButton->left, 70);
             EXPECT_TRUE(waiting); },
         B({155, 20}) + D(OtherId), ""},
        {"party member not leading", [&] { Party({OwnId, OtherId}, OtherId); AnswerDuelName(true, "Other"); }, "",
         "你不是队长"_gbk},
        {"party leader", [&] { Party({OwnId, OtherId}); AnswerDuelName(true, "Other"); EXPECT_EQ(wait->requestId, 1); },
         B({155, 23}) + D(OtherId), ""},
        {"wait cancelled alone", [&] { AnswerDuelWait(false, 0); }, B({155, 22}), ""},
        {"wait cancelled in a party", [&] { AnswerDuelWait(false, 1); }, B({155, 25}), ""},
        {"wait answered OK", [&] { AnswerDuelWait(true, 0); }, "", ""},
    };
    // A dialog left open by one case is closed and anything that queues is dropped. The party is
    // dissolved as well, or the next request would go out as a team duel.
    Run(cases, [&] {
        Reset();
        waiting = false;
        if (wait->visible) wait->OKClick();
        state.TakeOutgoing();
        role->SetTeamId(0);
        parties->parties.clear();
    });
    manager->RemoveForm(&*wait);
}

// The near duel's line arms a scene pick with the challenge pointer; the pick's click asks the
// character under the pointer to duel, and a click on no character asks nobody.
TEST_F(FeatureChoice, NearDuelLinePicksThePartnerWithTheChallengePointer) {
    Made<Tzor_Cursor> cursor;
    Made<TDask_OKCancelForm> wait;
    manager->AddForm(&*wait);
    men->AddMan(OtherId);
    Tzor_MapObject other(Tzor_MapObject::Kind::Character), npc(Tzor_MapObject::Kind::Npc);
    other.characterId = OtherId;
    // The npc carries the other player's id on purpose: if the pick looked at the id without the
    // kind, this round would send a request.
    npc.characterId = OtherId;  // not a character: its id is no one's
    // Each round arms the pick again, places one object under the pointer and clicks. Nothing and
    // the npc give an empty queue, the character gives one duel request.
    for (const auto& [under, expected] : std::vector<std::pair<Tzor_Object*, std::vector<std::string>>>{
             {nullptr, {}}, {&npc, {}}, {&other, {B({155, 20}) + D(OtherId)}}}) {
        state.TakeOutgoing();
        ChooseDuelWay(*list, 1);
        EXPECT_EQ(cursor->mode, 1);
        manager->SetUnderPointer(under);
        cursor->PickClick(1, 0, 100, 100);
        // The objects are locals of this test, so the manager's pointer is cleared straight after
        // the click.
        manager->SetUnderPointer(nullptr);
        EXPECT_EQ(state.TakeOutgoing(), expected);
        // Cancelling can queue the withdrawal of the request, which the next round discards before
        // it starts.
        if (wait->visible) wait->CancelClick();
    }
    manager->RemoveForm(&*wait);
}

// The near duel's pick: the clicked character, the death-duel map's ticket on the third bag page, and
// the duel card's pointer.
TEST_F(FeatureChoice, NearDuelPickSendsOnlyWhatItCanPayFor) {
    Made<TDask_OKCancelForm> wait;
    manager->AddForm(&*wait);
    bool waiting = false;
    TheMasterChoiceHooks().markDuelWaiting = [&waiting] { waiting = true; };
    auto onDeathMap = [&] { men->OwnCharacter()->mapNumber = 2807; };
    // A missing ticket is told through the waiting dialog's own prompt rather than a notice, and
    // cancelling that prompt sends nothing, as no request is pending. The duel card has its own
    // message and requestId 2 when alone; in a party the pick sends the team request instead.
    const std::vector<Case> cases = {
        {"nobody under the pointer", [&] { SparWithPicked(-1, false); EXPECT_FALSE(waiting); }, "", ""},
        {"oneself", [&] { SparWithPicked(OwnId, false); EXPECT_FALSE(waiting); }, "", ""},
        {"no ticket on the death-duel map", [&] {
             onDeathMap();
             SparWithPicked(OtherId, false);
             EXPECT_EQ(wait->prompt, "没有生死帖，无法进行生死擂台赛"_gbk);
             EXPECT_FALSE(waiting);
             wait->CancelClick(); },
         "", ""},
        {"a ticket on the third page", [&] {
             onDeathMap();
             role->Page(3).slots[7] = InventorySlot{37840, 0, 1, 1, 0};
             SparWithPicked(OtherId, false);
             EXPECT_EQ(wait->prompt, "等待对方回应中"_gbk + "，需扣除一张生死帖"_gbk);
             EXPECT_TRUE(waiting); },
         B({155, 20}) + D(OtherId), ""},
        {"elsewhere", [&] { SparWithPicked(OtherId, false); EXPECT_EQ(wait->prompt, "等待对方回应中"_gbk); },
         B({155, 20}) + D(OtherId), ""},
        {"the duel card alone", [&] {
             SparWithPicked(OtherId, true);
             EXPECT_EQ(wait->requestId, 2);
             EXPECT_EQ(wait->prompt, "等待对方回应中，需扣除一张比武帖"_gbk); },
         B({193, 7, 1}) + D(OtherId), ""},
        {"the duel card in a party goes as a team spar", [&] { Party({OwnId, OtherId}); SparWithPicked(OtherId, true); },
         B({155, 23}) + D(OtherId), ""},
    };
    // The map number returns to 0 and the ticket slot is emptied, since either would carry the
    // death-duel rules or the means to pay into the next case.
    Run(cases, [&] {
        Reset();
        waiting = false;
        if (wait->visible) wait->OKClick();
        state.TakeOutgoing();
        role->SetTeamId(0);
        parties->parties.clear();
        role->Page(3).slots[7] = InventorySlot{};
        men->OwnCharacter()->mapNumber = 0;
    });
    manager->RemoveForm(&*wait);
}

TEST_F(FeatureChoice, CoinPrizeLimitsAndAnswers) {
    // Pairs of item and price in coins, addressed by line from 1. Item 4444 serves as the prize
    // the table does not know, and the charm as one without weight.
    ExchangeList() = {{HerbItem, 10}, {PillItem, 3}, {4444, 1}, {CharmItem, 1}};
    struct Row {
        const char* name;
        uint32_t coins;
        int32_t carried, line, limit;
        std::string notice;
    };
    // The limit is the smallest of three: coins divided by price, free slots and free load divided
    // by weight. For the pill, 1000 / 3 is 333, the slots allow 400 and the load 100 / 2 = 50, so
    // 50 wins. The charm has no weight to divide by, and the 400 slots decide.
    const Row rows[] = {
        {"coins at the price", 10, 0, 1, 1, ""},
        {"one coin short", 9, 0, 1, 0, "兑换点数不足"_gbk},
        {"slots: 400 less the carried", 1000, 398, 1, 2, ""},
        {"no slot left", 1000, 400, 1, 0, "空间或负重不足"_gbk},
        {"load: (100 - carried) / weight 2", 1000, 0, 2, 50, ""},
        {"a prize without weight", 1000, 0, 4, 400, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        notes->notices.clear();
        // Pages are replaced before each row, because the 400 charms of one row would otherwise
        // stay in the bag for the next.
        for (int p = 1; p <= 5; ++p) role->Page(p) = BagPage{};
        CarryItems(r.carried);
        role->entertainmentCoins = r.coins;
        EXPECT_EQ(CoinPrizeLimit(r.line), r.limit);
        const auto n = Notices();
        EXPECT_EQ(n.empty() ? std::string() : n.back(), r.notice);
    }
    for (int p = 1; p <= 5; ++p) role->Page(p) = BagPage{};
    role->StoreAttr(30, 20);
    // At 3 coins a pill, 30 coins buy 10, which is the upper bound shown in the prompt and the
    // reason 11 is refused.
    role->entertainmentCoins = 30;
    // The request carries the prize's line number, not its item id, followed by the amount. A zero
    // amount, a line beyond the four prizes and an unknown item share one notice, and cancelling
    // stays silent, unlike the material deposit.
    const std::vector<Case> cases = {
        {"asked and answered", [&] { ChooseCoinPrize(*list, 2); EXPECT_EQ(Input(true, "4"), "请输入要兑换的数量1..10"_gbk); },
         B({49, 197}) + W(2) + W(4), ""},
        {"more than the coins", [&] { AnswerCoinPrizeAmount(true, 11, 2); }, "", "兑换点数不足"_gbk},
        {"zero", [&] { AnswerCoinPrizeAmount(true, 0, 2); }, "", "物品信息有误"_gbk},
        {"a tag past the list", [&] { AnswerCoinPrizeAmount(true, 1, 5); }, "", "物品信息有误"_gbk},
        {"an unknown prize", [&] { AnswerCoinPrizeAmount(true, 1, 3); }, "", "物品信息有误"_gbk},
        {"cancel", [&] { AnswerCoinPrizeAmount(false, 1, 2); }, "", ""},
    };
    Run(cases, [&] { Reset(); });
}

}  // namespace featurechoicetest
