/*
 * Builds chat and mute messages byte by byte, hands them to the handlers and checks what the
 * player would see or the server would receive. Results are read from the note form's lines and
 * notices, the control panel's talk switches, the whisper partners and the outgoing queues. Sender
 * names come from a small player directory, while the recorder supplies the own id, the block list
 * and the switch for channel 12. Chat lines pile up from call to call, so tests that loop over
 * cases clear them before each one.
 */
#include <gtest/gtest.h>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/settings.h"
#include "battle/kesh_fight.h"
#include "events/windows/rald_warkind19form.h"
#include "handlers/chat.h"
#include "handlers/routing.h"
#include "hook_recorder.h"
#include "hud/zor_controlform.h"
#include "hud/zor_noteform.h"
#include "hud/zor_talkerpop.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "support/table_writer.h"
#include "support/wire_fake_socket.h"
#include "world/zor_man.h"
#include "world/zor_scene.h"

namespace {

// The link has to be declared before the commute object, which is built from its factory; members
// are constructed in the order they are declared.
struct ChatFixture : ::testing::Test {
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Made<Tzor_NoteForm> notes;
    Made<Tzor_PlayerManager> players;
    Made<Tzor_Role> role;
    HookRecorder rec;

    ChatFixture() {
        // The own id 9000 is not in the directory; lines aimed at it take their name from the role
        // instead.
        rec.own = 9000;
        role->name = "me";
        Add(5001, "alice");
        Add(5002, "bob");
    }
    // GetPlayer is given what AddPlayer returns, not the player id itself.
    void Add(int32_t id, const std::string& name) { players->GetPlayer(players->AddPlayer(id))->name = name; }

    // Channel, sender, the item-link block, the target (channels 11 and 13), the text.
    static std::string Chat(uint8_t channel, int32_t sender, const std::string& text, const std::string& links = "\0",
                            int32_t target = -1) {
        std::string b(1, char(channel));
        bytes::PutI32(b, sender);
        // The default "\0" converts to a string of length 0, so one byte is then copied from its
        // data: the terminating zero, which serves as an item-link count of 0. The count byte is
        // therefore present in every body built here.
        b += std::string(links.data(), links.size() ? links.size() : 1);
        // -1 means that no target is written, so this helper cannot send -1 as a target.
        if (target != -1) bytes::PutI32(b, target);
        return b + text;
    }
    // Returns one entry per row; a long message that wraps fills several.
    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        for (const auto& l : notes->chatLines) out.push_back(l.text);
        return out;
    }
};

TEST_F(ChatFixture, ChannelsTagTheLineAndChooseItsKind) {
    struct Case {
        uint8_t channel;
        std::string line;
        int32_t kind;
    };
    // For these channels the kind equals the channel number. Channel 9 drops the name too, which
    // leaves only the colon before the text.
    const Case cases[] = {
        {1, "<全>"_gbk + "alice: hi", 1},  {2, "<仙>"_gbk + "alice: hi", 2}, {4, "<门>"_gbk + "alice: hi", 4},
        {6, "<队>"_gbk + "alice: hi", 6},  {8, "<卖>"_gbk + "alice: hi", 8}, {9, "<谣>"_gbk + ": hi", 9},
        {20, "", 20},  // an unknown channel gives an empty line, which takes no row
    };
    for (const Case& c : cases) {
        notes->chatLines.clear();
        HandleChat(Chat(c.channel, 5001, "hi"));
        if (c.line.empty()) {
            EXPECT_TRUE(notes->chatLines.empty());
            continue;
        }
        ASSERT_EQ(notes->chatLines.size(), 1u) << int(c.channel);
        EXPECT_EQ(notes->chatLines[0].text, c.line) << int(c.channel);
        EXPECT_EQ(notes->chatLines[0].kind, c.kind);
        EXPECT_EQ(notes->chatLines[0].senderId, c.kind == 9 ? -1 : 5001);  // rumours hide the sender
    }
    // Channel 12 shows only with its switch on, as kind 13.
    notes->chatLines.clear();
    HandleChat(Chat(12, 5001, "x"));
    EXPECT_TRUE(notes->chatLines.empty());
    // The same message is sent twice, so the switch alone accounts for the difference.
    rec.channel12 = true;
    HandleChat(Chat(12, 5001, "x"));
    ASSERT_EQ(notes->chatLines.size(), 1u);
    EXPECT_EQ(notes->chatLines[0].kind, 13);
}

TEST_F(ChatFixture, SendersOutsideTheDirectoryBlockedOrGameMasters) {
    // 250 is put on the block list on purpose: its line still appears, so a game master's id is
    // not held back by that list.
    rec.blocked = {5002, 250};
    HandleChat(Chat(1, 7777, "lost"));   // unknown: dropped
    HandleChat(Chat(1, 5002, "muted"));  // blocked: dropped
    HandleChat(Chat(2, 7777, "open"));   // channel 2 takes unknown senders, with an empty name
    HandleChat(Chat(1, 250, "gm"));      // a game master: no directory, no block list
    EXPECT_EQ(Lines(), (std::vector<std::string>{"<仙>"_gbk + ": open", "<全>"_gbk + "GM250: gm"}));
}

TEST_F(ChatFixture, ItemLinksTravelWithTheLine) {
    Made<Tzor_ItemTable> items;
    // The link's first two bytes, 1 and 2, match 0x0201 with the low byte first, which is how the
    // text comes to show the sword's name.
    items->SetRecord(1, fixtures::ItemRecordBytes(fixtures::MakeItem(0x0201, "sword", 0)));
    // The text's links show only when the block names them: the second one was not announced.
    const std::string text = "look" + bytes::Of({0, 1, 2, 3, 4, 5}) + "!" + bytes::Of({0, 1, 2, 9, 9, 9});
    // In the text a link is a zero byte and five descriptor bytes; in the block it is the five
    // bytes alone, after the count. The second link names the same item but has other trailing
    // bytes, so it matches no entry and vanishes from the line.
    HandleChat(Chat(1, 5001, text, bytes::Of({1, 1, 2, 3, 4, 5})));
    ASSERT_EQ(notes->chatLines.size(), 1u);
    EXPECT_EQ(notes->chatLines[0].text, "<全>"_gbk + "alice: look" + "【sword】"_gbk + "!");
    EXPECT_EQ(notes->chatLines[0].LinkCount(), 1u);
    EXPECT_EQ(notes->chatLines[0].links[0].descriptor[4], 5);
    // A block that claims more entries than the body holds, or more than five, keeps what it can read.
    EXPECT_NO_THROW(HandleChat(Chat(1, 5001, "", bytes::Of({3, 1, 2, 3, 4, 5}))));
    EXPECT_TRUE(notes->HasItemLink({1, 2, 3, 4, 5}));
    // Here all six entries are present (6 x 5 = 30 bytes), so it is the limit of five that is
    // tested and not a short body.
    EXPECT_NO_THROW(HandleChat(Chat(1, 5001, "", bytes::Of({6}) + std::string(30, '\1'))));
    const size_t lines = notes->chatLines.size();
    // Two of the sender's four bytes are missing; the error must come before any line is added.
    EXPECT_THROW(HandleChat(bytes::Of({1, 0, 0})), RangeError);
    EXPECT_EQ(notes->chatLines.size(), lines);
}

TEST_F(ChatFixture, FlowersAndWishesNameTheirTarget) {
    struct Case {
        uint8_t channel;
        int32_t target;
        std::string text;
        std::string line;  // empty: dropped
    };
    // Text made only of spaces, or none at all, selects the wording for a silent gift. When the
    // target is the own player, channel 11 puts the role's name into the line and channel 13 says
    // "you". A target missing from the directory drops the line.
    const Case cases[] = {
        {11, 5002, "  ", "<情>"_gbk + "alice" + "送花给"_gbk + "bob"},
        {11, 5002, "love", "<情>"_gbk + "alice" + "封"_gbk + "bob" + "说"_gbk + ": love"},
        {11, 9000, "hey", "<情>"_gbk + "alice: me, hey"},
        {13, 9000, "", "<愿>"_gbk + "alice" + "默然不语地送了一个天灯给"_gbk + "你"_gbk},
        {13, 5002, "luck", "<愿>"_gbk + "alice" + "为"_gbk + "bob" + "许愿"_gbk + ": luck"},
        {11, 4242, "x", ""},
    };
    for (const Case& c : cases) {
        notes->chatLines.clear();
        // The link block is spelled out as a single zero byte because the target is the argument
        // after it.
        HandleChat(Chat(c.channel, 5001, c.text, std::string(1, '\0'), c.target));
        if (c.line.empty()) {
            EXPECT_TRUE(notes->chatLines.empty());
            continue;
        }
        ASSERT_FALSE(notes->chatLines.empty()) << c.text;  // long lines wrap: the whole message is kept
        EXPECT_EQ(notes->MessageOfLine(0), c.line);
        // Both channels share kind 14.
        EXPECT_EQ(notes->chatLines[0].kind, 14);
    }
}

TEST_F(ChatFixture, GameMasterModeShowsTheSenderId) {
    // The flag stays set for both lines, so the own id makes the difference: 1100 sees the
    // sender's id and 1101 does not.
    role->gameMaster = 1;
    rec.own = 1100;
    HandleChat(Chat(1, 5001, "a"));
    rec.own = 1101;
    HandleChat(Chat(1, 5001, "b"));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"<全>"_gbk + "5001 alice: a", "<全>"_gbk + "alice: b"}));
}

// The partner is stored under the sender's id, with the name taken from the directory.
TEST_F(ChatFixture, WhispersRememberThePartner) {
    Made<Tzor_TalkerPop> talkers;
    HandleChat(Chat(3, 5002, "psst"));
    ASSERT_EQ(talkers->talkers.size(), 1u);
    EXPECT_EQ(talkers->talkers[0].id, 5002);
    EXPECT_EQ(talkers->talkers[0].name, "bob");
}

TEST_F(ChatFixture, TheProbeIsAnsweredOnlyForTheServersOwnSenders) {
    Tzor_CommuteTestView view(*commute);
    // Probe and reply are both taken from the shared keys, so the test keeps up if those values
    // change.
    const std::string probe = TheSharedKeys().chatProbe;
    // The probe is the whole rest of the body, item-link count byte included.
    auto raw = [&](uint8_t channel, int32_t sender) {
        std::string b(1, char(channel));
        bytes::PutI32(b, sender);
        return b + probe;
    };
    // From a player it is no probe: its first byte is read as a link count and the rest is a chat line.
    HandleChat(raw(3, 5001));
    // Counted only after the player's line, because how many rows that line fills depends on the
    // probe's bytes.
    const size_t shown = notes->chatLines.size();
    // The right sender alone is not enough: on channel 1, behind a link count, the same bytes are
    // ordinary text.
    HandleChat(Chat(1, 150, probe));  // as text on another channel: shown
    EXPECT_EQ(notes->chatLines.size(), shown + 1);
    EXPECT_TRUE(view.normalList.empty() && view.priorityList.empty());
    // Channel, sender and body now all fit: the probe is answered and leaves no chat line.
    HandleChat(raw(3, 150));
    EXPECT_EQ(notes->chatLines.size(), shown + 1);
    std::string reply;
    bytes::PutU16(reply, TheSharedKeys().chatProbeReply);
    // The reply may wait in either queue, but there must be exactly one, holding just the two
    // bytes of the reply number.
    ASSERT_EQ(view.normalList.size() + view.priorityList.size(), 1u);
    EXPECT_EQ(view.normalList.empty() ? view.priorityList[0] : view.normalList[0], reply);
}

TEST_F(ChatFixture, MaskedWarScenesHideTheSpeaker) {
    Made<Tzor_SceneCtrl> scene;
    // In this scene channel 7 replaces the name with the masked one, while channel 6 keeps the
    // name and changes its tag.
    scene->sceneNumber = 17335;
    HandleChat(Chat(7, 5001, "boo"));
    HandleChat(Chat(6, 5001, "team"));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"<轻>蒙面人: boo"_gbk, "<伺服器>"_gbk + "alice: team"}));
}

TEST_F(ChatFixture, InTheWarScenesAPlayerOfTheWarWindowSpeaksAsItsFighter) {
    Made<Tzor_SceneCtrl> scene;
    Made<TKesh_Fight> fight;
    // The speaker stands in slot 2, so three slots must count as used.
    fight->usedFighters = 3;
    fight->fighters[0].camp = 1;  // the own side
    Human& speaker = fight->fighters[2];
    speaker.id = 5001;
    speaker.inUse = 1;
    speaker.name = "阿福"_gbk;
    Trald_Warkind_19_Form& hud = Trald_Warkind_19_Form::Open();
    struct Case {
        uint16_t scene;
        bool listed;
        uint8_t camp;
        std::string line;
        int32_t kind;
    };
    const std::string plain = "<全>"_gbk + "alice: hi";
    // A line is rewritten only when the scene has fighter names, the window lists the sender and
    // the fighter shares the camp of slot 0. It then carries the scene's own tag and the fighter's
    // name, and has kind 6 although it came in on channel 1.
    const Case cases[] = {
        {17002, false, 1, plain, 1},  // not one of the window's players
        {17002, true, 1, "<雁门关> 阿福: hi"_gbk, 6},
        {17320, true, 1, "<日月神教> 阿福: hi"_gbk, 6},
        {17320, true, 2, plain, 1},   // a fighter of the other camp
        {17050, true, 1, plain, 1},   // a war scene without fighter names
        {640, true, 1, plain, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        // Emptied for each case, or a sender listed earlier would still count as one of the
        // window's players.
        hud.players = {};
        if (c.listed) { ASSERT_TRUE(hud.SetPlayer(6, 5001)); }
        speaker.camp = c.camp;
        scene->sceneNumber = c.scene;
        notes->chatLines.clear();
        RouteMessage(4, Chat(1, 5001, "hi"));
        ASSERT_EQ(notes->chatLines.size(), 1u);
        EXPECT_EQ(notes->chatLines[0].text, c.line);
        EXPECT_EQ(notes->chatLines[0].kind, c.kind);
    }
    // The window came from Open() and not from a Made object, so the test destroys it itself.
    destroy<Trald_Warkind_19_Form>();
}

TEST_F(ChatFixture, TheServerMutesAndFreesTheChat) {
    Made<Tzor_ControlForm> panel;
    // Code 3 closes public talk only, 1 closes talk as a whole and 2 opens both again. The panel
    // keeps its state between the calls, so the order matters: the final check needs the switches
    // closed by the earlier codes.
    HandleMute(bytes::Of({3}));
    EXPECT_TRUE(panel->talkAllowed);
    EXPECT_FALSE(panel->publicTalkAllowed);
    HandleMute(bytes::Of({1}));
    EXPECT_FALSE(panel->talkAllowed);
    EXPECT_EQ(notes->notices.back().text, "您已经被禁言了"_gbk);
    HandleMute(bytes::Of({2}));
    EXPECT_TRUE(panel->talkAllowed && panel->publicTalkAllowed);
    EXPECT_EQ(notes->notices.back().text, "您已经被解言了"_gbk);
    const size_t before = notes->notices.size();
    // An unknown code adds no notice, whereas an empty body, which has no code to read, throws.
    HandleMute(bytes::Of({9}));
    EXPECT_EQ(notes->notices.size(), before);
    EXPECT_THROW(HandleMute(""), RangeError);
}

}  // namespace
