#include "scene_fixture.h"

#include "base/errors.h"
#include "base/gbk.h"
#include "handlers/directory.h"
#include "handlers/party.h"
#include "handlers/routing.h"
#include "world/children/child_man.h"
#include "world/children/kid_manager.h"
#include "hud/zor_noteform.h"
#include "shell/zor_gameset.h"

using namespace scenetest;

namespace {

std::string PlayerEntry(int32_t id, std::string_view name, int16_t party = 0) {
    std::string s;
    bytes::PutI32(s, id);
    bytes::PutU8(s, static_cast<uint8_t>(name.size()));
    s += name;
    bytes::PutU8(s, 0);
    s += std::string("\x01\x02", 2);
    bytes::PutU16(s, 0);
    bytes::PutU16(s, 0);
    bytes::PutU16(s, static_cast<uint16_t>(party));
    return s;
}

std::string Party(uint16_t number, int32_t leader, std::string_view name) {
    std::string s;
    bytes::PutU16(s, number);
    bytes::PutI32(s, leader);
    bytes::PutU8(s, static_cast<uint8_t>(name.size()));
    return s + std::string(name);
}

using Directory = SceneBench;

TEST_F(Directory, EmotesShowOnlyWhileTheOptionIsOn) {
    HandleCharactersInView(ViewEntry(5, 1, 1, 1, "a"));
    std::string body;
    bytes::PutI32(body, 5);
    bytes::PutI32(body, 9);
    bytes::PutU8(body, 4);
    // Without the options object every option reads off; the switch is the options' own byte 66.
    HandleCharacterEmote(body);
    EXPECT_EQ(Man(5)->emote, 0);
    Made<Tzor_GameSet> options;
    options->SetOption(66, 2);
    HandleCharacterEmote(body);
    EXPECT_EQ(Man(5)->emote, 0);
    options->SetOption(66, 1);
    HandleCharacterEmote(body);
    EXPECT_EQ(Man(5)->emote, 4);
    EXPECT_EQ(Man(5)->emoteTarget, 9);
    EXPECT_THROW(HandleCharacterEmote(body.substr(0, 8)), RangeError);
}

TEST_F(Directory, NicknamesAreKeptTo16BytesAndTheOwnChangeIsAnnounced) {
    Made<Tzor_NoteForm> notes;
    std::string body;
    bytes::PutI32(body, OwnId);
    HandleNicknameChange(body + "abcdefghijklmnopqrstuvwxyz");
    ASSERT_EQ(notes->notices.size(), 1u);
    EXPECT_EQ(notes->notices[0].text, "外号更改为 "_gbk + "abcdefghijklmnop");
    HandlePlayerRecords(PlayerEntry(31, "bob"));
    std::string other;
    bytes::PutI32(other, 31);
    HandleNicknameChange(other + "blade");
    EXPECT_EQ(Player(31)->nickname, "blade");
    EXPECT_EQ(notes->notices.size(), 1u);
}

TEST_F(Directory, PlayerRecordsStopAtACutOrNegativeEntry) {
    HandlePlayerRecords(PlayerEntry(31, "bob") + PlayerEntry(32, "amy"));
    EXPECT_EQ(Player(32)->name, "amy");
    for (std::string bad : {PlayerEntry(33, "cat") + PlayerEntry(34, "dan").substr(0, 9),
                            PlayerEntry(35, "eve") + PlayerEntry(-1, "neg")}) {
        EXPECT_THROW(HandlePlayerRecords(bad), RangeError);
    }
    EXPECT_NE(Player(33), nullptr);
    EXPECT_NE(Player(35), nullptr);
    // A length byte claiming more than the body holds reads nothing.
    std::string lying = PlayerEntry(36, "x");
    lying[4] = static_cast<char>(250);
    EXPECT_THROW(HandlePlayerRecords(lying), RangeError);
}

TEST_F(Directory, FactionsTakeOnlyTheRecordsTheBodyHolds) {
    auto record = [](int32_t master, uint16_t id, std::string_view name) {
        std::string s;
        bytes::PutI32(s, master);
        bytes::PutU16(s, id);
        s += Slot(name, 8);
        s += std::string(32, '\0');
        return s;
    };
    auto& factions = the<Tzor_FactionManager>();
    const size_t builtIn = factions.factions.size();
    HandleFactionRecord(std::string("\0\0", 2) + record(1, 50, "sect"));
    EXPECT_EQ(factions.factions.size(), builtIn);
    // A count of 500 over two records reads the two, and a character in view shows its sect's name.
    HandleCharactersInView(ViewEntry(5, 1, 1, 1, "a"));
    Player(5)->sectId = 51;
    HandleFactionRecord(std::string("\xF4\x01", 2) + record(1, 50, "sect") + record(2, 51, "other") + "tail");
    ASSERT_EQ(factions.factions.size(), builtIn + 2);
    EXPECT_EQ(factions.factions[builtIn + 1].name, "other");
    EXPECT_EQ(factions.factions[builtIn].masterId, 1);
    EXPECT_EQ(Player(5)->sectName, "other");
    // A sect id past 32767 is a sect like any other: the view entry names it from the directory.
    HandleFactionRecord(std::string("\x01\x00", 2) + record(3, 40000, "high"));
    std::string high = ViewEntry(6, 1, 1, 1, "b");
    high[4 + 2 + 39] = static_cast<char>(40000 & 0xFF);
    high[4 + 2 + 40] = static_cast<char>(40000 >> 8);
    HandleCharactersInView(high);
    EXPECT_EQ(Player(6)->sectId, 40000);
    EXPECT_EQ(Player(6)->sectName, "high");
}

// The sect directory starts with the 42 built-in sects: a character of sect 10 shows "少林派" before
// any sect list has come, a built-in sect has no master yet (0), a sect never heard of has none (-1).
TEST_F(Directory, BuiltInSectsAreKnownFromTheStart) {
    std::string entry = ViewEntry(5, 1, 1, 1, "a");
    entry[4 + 2 + 39] = 10;
    HandleCharactersInView(entry);
    EXPECT_EQ(Player(5)->sectName, "少林派"_gbk);
    auto& factions = the<Tzor_FactionManager>();
    EXPECT_EQ(factions.factions.size(), 42u);
    EXPECT_EQ(factions.GetMaster(41), 0);
    EXPECT_EQ(factions.GetFaction(factions.IndexOfId(41))->name, "江湖武学"_gbk);
    EXPECT_EQ(factions.GetFaction(factions.IndexOfId(42))->name, "");
    EXPECT_EQ(factions.GetMaster(43), -1);
}

TEST_F(Directory, OrganisationsRefreshTheNamesShownOnCharacters) {
    auto org = [](uint16_t number, std::string_view name) {
        std::string s;
        bytes::PutU16(s, number);
        s += std::string(15 * 4, '\0');
        bytes::PutU8(s, static_cast<uint8_t>(name.size()));
        return s + std::string(name);
    };
    HandleCharactersInView(ViewEntry(5, 1, 1, 1, "a"));
    Player(5)->orgId = 12;
    HandleOrgRecords(org(12, "guild") + org(13, std::string(30, 'z')));
    EXPECT_EQ(Player(5)->orgName, "guild");
    auto& orgs = the<Tzor_OrgManager>();
    EXPECT_EQ(orgs.GetOrg(orgs.IndexOfId(13))->name.size(), 20u);
    // A cut entry makes no record; the whole ones before it stay, the known id updated in place.
    const size_t before = orgs.orgs.size();
    HandleOrgRecords(org(12, "renamed") + org(14, "cut").substr(0, 30));
    EXPECT_EQ(orgs.IndexOfId(14), -1);
    EXPECT_EQ(orgs.orgs.size(), before);
    EXPECT_EQ(orgs.GetOrg(orgs.IndexOfId(12))->name, "renamed");
    HandleOrgRecords(std::string(1, '\x0c'));
    EXPECT_EQ(orgs.orgs.size(), before);
    // A player heard of by the roster before its organisation's record, and not on the scene, takes the
    // organisation's name when the record arrives.
    std::string entry = PlayerEntry(41, "sai");
    entry[4 + 1 + 3 + 1 + 4] = '\x0f';  // organisation 15
    RouteMessage(64, entry);
    ASSERT_NE(Player(41), nullptr);
    EXPECT_EQ(Player(41)->orgName, "");
    RouteMessage(68, org(15, "hall"));
    EXPECT_EQ(Player(41)->orgName, "hall");
}

TEST_F(Directory, PartiesAndTheirWalkingGroups) {
    HandlePlayerRecords(PlayerEntry(5, "lead", 3) + PlayerEntry(8, "member", 3));
    HandleCharactersInView(ViewEntry(5, 1, 1, 1, "lead", 3) + ViewEntry(8, 1, 1, 1, "member", 3));
    HandlePartyRecords(Party(3, 5, "team") + Party(4, 999, "no leader record"));
    auto& parties = the<Tzor_PartyManager>();
    EXPECT_EQ(parties.GetParty(parties.IndexOfParty(3))->leaderId, 5);
    EXPECT_EQ(parties.GetParty(parties.IndexOfParty(4))->leaderId, 0);
    auto& groups = the<Tzor_GroupManager>();
    Tzor_Group* group = groups.GetGroup(groups.IndexOfGroup(5));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->members, (std::vector<int32_t>{5, 8}));
    // A negative leader ends the message; the parties before it stay.
    EXPECT_THROW(HandlePartyRecords(Party(6, 5, "six") + Party(7, -2, "bad")), RangeError);
    EXPECT_GE(parties.IndexOfParty(6), 0);
    EXPECT_EQ(parties.IndexOfParty(7), -1);
    // A cut entry makes no party; the rebuild still starts from a cleared group list.
    HandlePartyRecords(Party(3, 5, "team") + Party(9, 5, "cut").substr(0, 8));
    EXPECT_EQ(parties.IndexOfParty(9), -1);
    int32_t led = 0;
    for (const Tzor_Group& g : groups.groups) led += g.leaderId == 5;
    EXPECT_EQ(led, 1);
    EXPECT_EQ(groups.GetGroup(groups.IndexOfGroup(5))->members, (std::vector<int32_t>{5, 8}));
}

}  // namespace

namespace {

// Before the game stage there are no scene models: the messages are dropped as bad messages (a
// ClientError the guard logs), never as the logic error that stops the client.
TEST(SceneMessagesBeforeTheGameStage, AreDroppedAsBadMessages) {
    using Handler = void (*)(const std::string&);
    const std::string body(200, '\x01');
    for (Handler h : {HandleCharactersInView, HandleMoves, HandleSceneEntry, HandleCharacterGone, HandleClock,
                      HandlePlayersOnline, HandleSceneReady, HandlePlayerRecords, HandleOrgRecords, HandlePartyRecords}) {
        EXPECT_THROW(h(body), ClientError);
    }
}

std::string Honours(uint8_t sub, std::initializer_list<int32_t> ids) {
    std::string s(1, static_cast<char>(sub));
    for (int32_t id : ids) bytes::PutI32(s, id);
    return s;
}

TEST_F(Directory, HonourListsKeepUncarriedEntriesAndNeverNameIdZero) {
    auto& players = the<Tzor_PlayerManager>();
    HandlePartyAndHonours(Honours(4, {11, 12, 13, 14, 15}));
    EXPECT_EQ(players.titleHolders, (std::array<int32_t, 3>{11, 12, 13}));
    HandlePartyAndHonours(Honours(4, {0}));
    EXPECT_EQ(players.titleHolders, (std::array<int32_t, 3>{1, 12, 13}));
    HandlePartyAndHonours(Honours(4, {}));
    EXPECT_EQ(players.titleHolders[0], 1);
    HandlePartyAndHonours(Honours(10, {7, 8, 9, 10, 11}));
    EXPECT_EQ(players.specialBodyIds, (std::array<int32_t, 4>{7, 8, 9, 10}));
    EXPECT_EQ(players.SpecialBodyIndex(10), 4);
    EXPECT_EQ(players.SpecialBodyIndex(11), 0);
    HandlePartyAndHonours(Honours(9, {21, 22}));
    EXPECT_EQ(players.topThree, (std::array<int32_t, 3>{21, 22, 0}));
    // A cut id at the end of the list is ignored, not read past.
    HandlePartyAndHonours(Honours(11, {5, 6}) + "\x01\x02");
    EXPECT_EQ(players.honourList, (std::vector<int32_t>{5, 6}));
    EXPECT_THROW(HandlePartyAndHonours(""), RangeError);
}

TEST_F(Directory, FigureOverrideSavesTheHoldersFigureOnceAndGivesItBack) {
    auto& players = the<Tzor_PlayerManager>();
    players.players[static_cast<size_t>(players.AddPlayer(40))].figure = 7;
    HandlePartyAndHonours(Honours(4, {40}));
    HandlePartyAndHonours(std::string("\x08\x01", 2));
    EXPECT_EQ(players.figureOverrideId, 40);
    EXPECT_EQ(players.savedFigure, 7);
    Player(40)->figure = 99;
    HandlePartyAndHonours(std::string("\x08\x01", 2));
    EXPECT_EQ(players.savedFigure, 7);
    HandlePartyAndHonours(std::string("\x08\x00", 2));
    EXPECT_EQ(Player(40)->figure, 7);
    EXPECT_EQ(players.figureOverrideId, 0);
    EXPECT_EQ(players.savedFigure, 0);
    EXPECT_THROW(HandlePartyAndHonours(std::string("\x08", 1)), RangeError);
}

// A roster entry whose sect id has its top bit set, through the routing table.
TEST_F(Directory, RosterSectIdsAreUnsigned) {
    std::string entry = PlayerEntry(41, "sai");
    entry[4 + 1 + 3 + 1 + 2] = '\x34';  // sect id 0x9234, little-endian
    entry[4 + 1 + 3 + 1 + 3] = '\x92';
    RouteMessage(64, entry);
    ASSERT_NE(Player(41), nullptr);
    EXPECT_EQ(Player(41)->sectId, 0x9234);
}

// A player who leaves takes the travel record of its child (the player's id + 30,000,000) along;
// another player's traveller stays.
TEST_F(Directory, ADepartingPlayerTakesItsTravellingChildAlong) {
    auto travel = [](int32_t childId) {
        std::string e;
        bytes::PutI32(e, childId);
        e += std::string("\x01\x02", 2) + std::string(6, '\0');
        e += Slot("kid", 16);
        bytes::PutU8(e, 5);     // travelling
        bytes::PutU16(e, 0);    // route code
        bytes::PutU8(e, 0);     // seconds
        bytes::PutU16(e, 0);    // mount looks
        return e;
    };
    HandlePlayerRecords(PlayerEntry(50, "pa") + PlayerEntry(51, "pb"));
    const int32_t kidA = 50 + TDask_ChildMan::IdOffset, kidB = 51 + TDask_ChildMan::IdOffset;
    RouteMessage(191, std::string(1, '\x65') + std::string(2, '\x02') + travel(kidA) + travel(kidB));
    auto& kids = the<TDask_KidManager>();
    ASSERT_GE(kids.IndexOfRecord(kidA), 0);
    ASSERT_GE(kids.IndexOfRecord(kidB), 0);
    std::string gone;
    bytes::PutI32(gone, 50);
    bytes::PutU8(gone, 0);
    RouteMessage(5, gone);
    EXPECT_EQ(Player(50), nullptr);
    EXPECT_EQ(kids.IndexOfRecord(kidA), -1);
    EXPECT_GE(kids.IndexOfRecord(kidB), 0);
}

}  // namespace
