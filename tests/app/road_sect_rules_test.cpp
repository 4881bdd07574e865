// A scripted sect on the practice server, its master at the client and a second player beside it: the
// master assigns a duty, writes a rule, writes one note and deletes another through the real windows;
// the member reads the same state, cannot edit it, and the server refuses the member's rule change.
#include <gtest/gtest.h>

#include "road_fixture.h"
#include "second_player.h"

#include "account/zor_dialogs.h"
#include "account/zor_textinput.h"
#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "society/windows/dask_factionrule.h"
#include "society/windows/dask_myfactionmember.h"
#include "society/windows/dask_myfactionrecord.h"
#include "society/windows/sect_window_common.h"
#include "society/windows/zor_orgruleform.h"
#include "hud/zor_noteform.h"
#include "net/msgsender.h"
#include "player/zor_role.h"
#include "ui/dask_memo.h"
#include "ui/zor_edit.h"
#include "world/zor_directory.h"
#include "world/zor_man.h"

namespace {

using roadpeer::Raw;
constexpr uint16_t ScriptedSectId = 300;

std::string DutyIdBytes(const std::array<int32_t, 8>& ids) {
    std::string s;
    for (int32_t id : ids) bytes::PutI32(s, id);
    return s;
}

struct SectRulesRoad : GameRoad {
    roadpeer::SecondPlayer second;
    std::vector<std::string> serverLog;
    int32_t own = 0;
    std::string ownName, secondName;

    void SetUp() override {
        GameRoad::SetUp();
        server.log = [this](const std::string& line) { serverLog.push_back(line); };
        afterFrame = [this] { second.Frame(); };
        // The shared dialogs, as start-up makes them.
        make<Tzor_TextInputForm>().SetVisible(false);
        windows->AddForm(&the<Tzor_TextInputForm>());
        make<Tzor_OKCancelForm>().SetVisible(false);
        windows->AddForm(&the<Tzor_OKCancelForm>());
    }
    void TearDown() override {
        windows->RemoveForm(&the<Tzor_OKCancelForm>());
        destroy<Tzor_OKCancelForm>();
        windows->RemoveForm(&the<Tzor_TextInputForm>());
        destroy<Tzor_TextInputForm>();
        GameRoad::TearDown();
    }
    const PracticeSectRules::Sect& Held() { return server.SectRules().sects.at(0); }
    bool Logged(const std::string& line) {
        for (const std::string& l : serverLog)
            if (l.find(line) != std::string::npos) return true;
        return false;
    }
    // What the second player heard last of a sect sub-code, after asking for it.
    std::string SecondAsks(uint8_t request, uint8_t answer) {
        const auto heard = [&] {
            size_t n = 0;
            for (const std::string& m : second.OfType(191))
                if (!m.empty() && static_cast<uint8_t>(m[0]) == answer) ++n;
            return n;
        };
        const size_t before = heard();
        second.link.QueueMessage(Raw({161, request}));
        EXPECT_TRUE(RunUntil([&] { return heard() > before; }));
        std::string last;
        for (const std::string& m : second.OfType(191))
            if (!m.empty() && static_cast<uint8_t>(m[0]) == answer) last = m;
        return last.substr(1);
    }
};

TEST_F(SectRulesRoad, TheMasterEditsAndTheMemberReadsWhatTheServerHolds) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Stage().currentStage == Tzor_StageCtrl::Game && find<Tzor_NoteForm>(); }));
    second.Start(server.Port());
    auto& players = the<Tzor_PlayerManager>();
    ASSERT_TRUE(RunUntil([&] { return second.ownId != 0 && players.IndexOfId(second.ownId) >= 0; }));
    own = Stage().ownCharacterId;
    ownName = the<Tzor_Role>().GetName();
    secondName = players.GetPlayer(players.IndexOfId(second.ownId))->GetName();

    PracticeSectRules::Sect sect;
    sect.id = ScriptedSectId;
    sect.name = "Wind";
    sect.master = own;
    sect.members = {{own, ownName, 1, ""}, {second.ownId, secondName, 1, ""}};
    sect.rules[0] = "old rule";
    sect.notes[0] = "keep" + std::string(12, ' ') + "this";
    sect.notes[1] = "drop" + std::string(12, ' ') + "that";
    server.ScriptSect(sect);
    auto& sects = the<Tzor_FactionManager>();
    ASSERT_TRUE(RunUntil([&] {
        const Tzor_Player* me = players.GetPlayer(players.IndexOfId(own));
        return sects.IndexOfId(ScriptedSectId) >= 0 && me && me->sectId == ScriptedSectId && the<Tzor_Role>().GetSect() == ScriptedSectId;
    }));
    auto& sender = the<Tzor_MsgSender>();

    // ---- a duty: the second player takes "位阶封号" place 1 ----
    sender.SendSectCommand(9, {});
    ASSERT_TRUE(RunUntil([&] { return find<TDask_MyFactionMember>() != nullptr; }));
    auto* members = find<TDask_MyFactionMember>();
    ASSERT_EQ(members->mode, 1);
    members->AskHolder(0);
    auto* prompt = find<TDask_TextInputForm>();
    ASSERT_NE(prompt, nullptr);
    prompt->editor->SetText(secondName);
    prompt->OKClick();
    windows->ProcessQueues();
    members->SendDuties();
    const std::array<int32_t, 8> duties = {second.ownId, 0, 0, 0, 0, 0, 0, 0};
    ASSERT_TRUE(RunUntil([&] { return Held().duties == duties; }));
    EXPECT_TRUE(Logged("sect request " + PracticeSectBytes(Raw({161, 7}) + DutyIdBytes(duties))));
    ASSERT_TRUE(RunUntil([&] {
        for (const std::string& m : second.OfType(191))
            if (m == Raw({46}) + DutyIdBytes(duties)) return true;
        return false;
    }));
    EXPECT_EQ(sects.GetFaction(sects.IndexOfId(ScriptedSectId))->officers, duties);
    // Both read the status again: the holder's name is the server's.
    sender.SendSectCommand(9, {});
    ASSERT_TRUE(RunUntil([&] { return find<TDask_MyFactionMember>() != nullptr; }));
    EXPECT_EQ(std::string(sectwin::TrimControls(find<TDask_MyFactionMember>()->dutyLines[0].substr(12))), secondName);
    find<TDask_MyFactionMember>()->Close();
    windows->ProcessQueues();
    EXPECT_EQ(SecondAsks(9, 7), server.SectRules().StatusBody(Held()));

    // ---- a rule: the master writes rule 2 ----
    sender.SendSectCommand(8, {});
    ASSERT_TRUE(RunUntil([&] { return find<TDask_FactionRule>() != nullptr; }));
    auto* rules = find<TDask_FactionRule>();
    ASSERT_EQ(rules->mode, 1);
    rules->ShowRulesPage();
    rules->EditRule(2);
    ASSERT_NE(rules->ruleEditor, nullptr);
    rules->ruleEditor->memo->SetText("no fighting");
    rules->ruleEditor->Ok();
    rules->Save();
    ASSERT_TRUE(RunUntil([&] { return Held().rules[1] == "no fighting"; }));
    EXPECT_TRUE(Logged("sect request " + PracticeSectBytes(Raw({161, 2, 2, 11}) + "no fighting")));
    // The server's answer fills the open window with what it holds.
    ASSERT_TRUE(RunUntil([&] { return rules->block.rules[1] == "no fighting"; }));
    EXPECT_EQ(rules->lineA[1], "2.no fighting");
    EXPECT_EQ(rules->lineA[0], "1.old rule");
    rules->Close();
    windows->ProcessQueues();

    // The member's window is read-only and shows the same rules.
    const std::string memberBlock = SecondAsks(8, 6);
    EXPECT_EQ(memberBlock, server.SectRules().RulesBlock(Held()));
    {
        TDask_FactionRule view(2);
        ASSERT_TRUE(view.Fill(memberBlock));
        EXPECT_EQ(view.rulesPageButton, nullptr);
        EXPECT_EQ(view.saveButton, nullptr);
        for (const auto* b : view.editButtons) EXPECT_EQ(b, nullptr);
        EXPECT_EQ(view.pop, nullptr);
        EXPECT_EQ(view.lineA[1], "2.no fighting");
    }
    // The member's own rule change is refused and changes nothing.
    const std::string forged = Raw({161, 2, 1, 3}) + "bad";
    second.link.QueueMessage(forged);
    ASSERT_TRUE(RunUntil([&] { return Logged("sect request refused (not the master) " + PracticeSectBytes(forged)); }));
    EXPECT_EQ(Held().rules[0], "old rule");

    // ---- notes: one written into slot 3, note 2 deleted in the window ----
    sender.SendSectCommand(24, {});
    ASSERT_TRUE(RunUntil([&] { return find<TDask_MyFactionRecord>() != nullptr; }));
    auto* notes = find<TDask_MyFactionRecord>();
    ASSERT_TRUE(notes->master);
    EXPECT_EQ(notes->titles[1], "drop");
    notes->SelectNote(2);
    notes->EditClick();
    auto& input = the<Tzor_TextInputForm>();
    input.editor->SetText("memo");
    input.OK();
    ASSERT_NE(notes->editor, nullptr);
    notes->editor->memo->SetText("body text");
    notes->editor->Confirm();
    notes->SelectNote(1);
    notes->DeleteClick();
    the<Tzor_OKCancelForm>().OKClick();
    notes->Close();
    windows->ProcessQueues();
    // The deletion changes only the window: the change list carries the new note alone.
    const std::string changes = Raw({161, 25, 3, 25}) + "memo" + std::string(12, ' ') + "body text";
    ASSERT_TRUE(RunUntil([&] { return Held().notes[2] == "memo" + std::string(12, ' ') + "body text"; }));
    EXPECT_TRUE(Logged("sect request " + PracticeSectBytes(changes)));
    EXPECT_EQ(Held().notes[1].substr(0, 4), "drop");

    // Both read the notes again: the server still holds the deleted one, and the new one is there.
    sender.SendSectCommand(24, {});
    ASSERT_TRUE(RunUntil([&] { return find<TDask_MyFactionRecord>() != nullptr; }));
    notes = find<TDask_MyFactionRecord>();
    EXPECT_EQ(notes->titles[0], "keep");
    EXPECT_EQ(notes->titles[1], "drop");
    EXPECT_EQ(notes->titles[2], "memo");
    EXPECT_EQ(notes->bodies[2], "body text");
    notes->Close();
    windows->ProcessQueues();
    EXPECT_EQ(SecondAsks(24, 27), server.SectRules().NotesBlock(Held()));
    EXPECT_EQ(Stage().droppedMessages, 0u);
}

// A player of the running practice server reaches the sect windows by the chat line: it leads a sect
// of its own, which the client learns, and the status answer opens the duty assignment of its master.
TEST_F(SectRulesRoad, TheChatLineGivesThePlayerASectWhoseStatusWindowOpens) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Stage().currentStage == Tzor_StageCtrl::Game && find<Tzor_NoteForm>(); }));
    own = Stage().ownCharacterId;
    the<Tzor_MsgSender>().SendChatLine(1, {}, "/practicesect");
    ASSERT_TRUE(RunUntil([&] { return find<TDask_MyFactionMember>() != nullptr; }));
    ASSERT_EQ(server.SectRules().sects.size(), 1u);
    const uint16_t id = Held().id;
    auto& sects = the<Tzor_FactionManager>();
    ASSERT_GE(sects.IndexOfId(id), 0);
    EXPECT_TRUE(sects.IsMaster(id, own));
    EXPECT_EQ(the<Tzor_Role>().GetSect(), id);
    auto* status = find<TDask_MyFactionMember>();
    EXPECT_EQ(status->mode, 1);
    EXPECT_EQ(status->status.sectName, "练习派"_gbk);
    EXPECT_EQ(std::string(sectwin::TrimControls(status->status.master)), the<Tzor_Role>().GetName());
    EXPECT_TRUE(Logged("practice sect " + std::to_string(id) + " status sent"));
    status->Close();
    windows->ProcessQueues();
    EXPECT_EQ(Stage().droppedMessages, 0u);
}

}  // namespace
