// The practice server's battlefield stream: its bodies read back against the message layouts, the server
// streams it and saves its replay, and its readers of the client's answers take whole, well-checked
// answers only.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "devserver/practice_battle.h"
#include "devserver/practice_battle_field_script.h"
#include "support/tempdir.h"

namespace {

constexpr int32_t Own = 4711;
constexpr uint16_t Scene = 103, X = 150, Y = 300;
constexpr uint32_t Seed = 0x5A;

int32_t I32(const std::string& m, size_t at) { return static_cast<int32_t>(bytes::GetU32(m, at)); }
uint8_t U8(const std::string& m, size_t at) { return static_cast<uint8_t>(m.at(at)); }

// The body length rule of each type the stream sends: an exact length, or whole records after a fixed
// head (offsets count from the type byte).
struct Layout {
    uint8_t type;
    size_t head, record;  // record 0: the body is exactly `head` bytes after the type byte
};
constexpr Layout Layouts[] = {
    {226, 0, 7}, {228, 0, 4}, {229, 8, 0}, {232, 6, 0}, {233, 18, 0}, {234, 17, 0}, {235, 1, 0},
    {236, 0, 8}, {237, 0, 0}, {238, 0, 14}, {239, 0, 5}, {240, 1, 5}, {241, 2, 0}, {242, 0, 5},
    {243, 7, 0}, {244, 1, 0}, {245, 4, 0}, {246, 1, 0}, {247, 5, 0}, {248, 0, 7}, {249, 1, 0},
    {250, 0, 6}, {251, 0, 5},
};

std::vector<std::string> Messages(const PracticeStream& s) {
    std::vector<std::string> out;
    for (const PracticeStreamFrame& f : s) out.insert(out.end(), f.messages.begin(), f.messages.end());
    return out;
}

TEST(PracticeFieldStream, EveryBodyReadsBackToItsLayout) {
    const PracticeStream stream = PracticeFieldStream(Own, Scene, X, Y);
    std::map<uint8_t, std::set<size_t>> sizes;
    std::set<uint8_t> markerSubs;
    for (const std::string& m : Messages(stream)) {
        const uint8_t type = U8(m, 0);
        const size_t body = m.size() - 1;
        sizes[type].insert(body);
        if (type == 210) {
            ASSERT_GE(body, 1u);
            const uint8_t sub = U8(m, 1);
            markerSubs.insert(sub);
            const size_t fields = body - 1;
            // 0 none; 1 a cell; 2 pairs; 3 triples; 4 up to four values; 5 id and maximum life.
            const bool fits = (sub == 0 && fields == 0) || (sub == 1 && fields == 2) ||
                              (sub == 2 && fields > 0 && fields % 2 == 0) ||
                              (sub == 3 && fields > 0 && fields % 3 == 0) || (sub == 4 && fields <= 16) ||
                              (sub == 5 && fields == 8);
            EXPECT_TRUE(fits) << "210/" << int(sub) << " with " << fields << " bytes";
            continue;
        }
        if (type == 230) {
            EXPECT_TRUE(body == 4 || body == 5) << body;
            continue;
        }
        bool known = false;
        for (const Layout& l : Layouts) {
            if (l.type != type) continue;
            known = true;
            if (l.record == 0) {
                EXPECT_EQ(body, l.head) << int(type);
            } else {
                EXPECT_TRUE(body > l.head && (body - l.head) % l.record == 0) << int(type) << ": " << body;
            }
        }
        // The battle's set-up and end, and the own turn and action phase that come before the failed escape.
        EXPECT_TRUE(known || type == 209 || type == 220 || type == 8 || type == 49 || type == 198 ||
                    (type == 222 && body == 5))
            << int(type);
    }
    // Every type of the battlefield's messages goes out, 210 in every sub-type and 230 in both lengths.
    for (const Layout& l : Layouts) EXPECT_TRUE(sizes.count(l.type)) << int(l.type);
    EXPECT_EQ(markerSubs, (std::set<uint8_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(sizes[230], (std::set<size_t>{4, 5}));
    // Three battles, each closed by the server's scene entry back to where the character stood.
    size_t starts = 0;
    for (const PracticeStreamFrame& f : stream) {
        starts += U8(f.messages[0], 0) == 209;
        if (U8(f.messages[0], 0) == 8) {
            EXPECT_EQ(f.messages[0], (std::string{8, char(103), 0, char(150), 0, char(44), 1, 4}));
            EXPECT_EQ(f.messages.at(1), std::string(1, char(49)));
        }
    }
    EXPECT_EQ(starts, 3u);
    EXPECT_EQ(U8(stream.back().messages[0], 0), 8);
}

// The fields the client's answers depend on: who joins where, whose formation, which ids.
TEST(PracticeFieldStream, TheBodiesCarryWhatTheAnswersNeed) {
    const std::vector<std::string> all = Messages(PracticeFieldStream(Own, Scene, X, Y));
    std::map<uint8_t, std::vector<std::string>> by;
    for (const std::string& m : all) by[U8(m, 0)].push_back(m);

    // 233: the unit, of units-table slot 5, leaves its cell to the client (row 0, column 0).
    const std::string& join = by.at(233).at(0);
    EXPECT_EQ(I32(join, 1), PracticeFieldUnit);
    EXPECT_EQ((PracticeFieldUnit % 100000000) / 100000, 5);
    EXPECT_EQ(U8(join, 6), 0);
    EXPECT_EQ(U8(join, 7), 0);
    // 234: the cart is the own one; its maximum life follows from the life grade.
    const std::string& cart = by.at(234).at(0);
    EXPECT_EQ(I32(cart, 1), PracticeFieldCart);
    EXPECT_EQ(I32(cart, 7), Own);
    EXPECT_EQ(bytes::GetU16(cart, 11), 4);
    // 236 gives the own fighter a formation; 238 then puts a different one in force (code x 100 + 1).
    EXPECT_EQ(I32(by.at(236).at(0), 1), Own);
    EXPECT_EQ(I32(by.at(236).at(0), 5), PracticeFieldFormation);
    const std::string& force = by.at(238).at(0);
    EXPECT_EQ(I32(force, 1), Own);
    EXPECT_EQ(bytes::GetU16(force, 11), 3800);  // value D as the client stores it specially
    EXPECT_NE(bytes::GetU16(force, 13) * 100 + 1, PracticeFieldFormation);
    // 239 code 11 on the unit, the own id at body positions 6-9 (the fighter it turns toward); the host
    // flag before it is set.
    bool turns = false;
    for (const std::string& m : by.at(239))
        turns |= I32(m, 1) == PracticeFieldUnit && U8(m, 5) == 11 && m.size() >= 10 && I32(m, 6) == Own;
    EXPECT_TRUE(turns);
    // 249: a failure, then a success.
    ASSERT_EQ(by.at(249).size(), 2u);
    EXPECT_EQ(U8(by[249][0], 1), 0);
    EXPECT_EQ(U8(by[249][1], 1), 1);
    // 230 of 5 bytes for the own fighter in the mode-6 battle.
    EXPECT_EQ(by.at(230).back(), std::string(1, char(230)) + std::string("\x67\x12\x00\x00\x00", 5));
    // The siege: the slot comes before the list; every listed id names its slot's code; some fall to 0.
    const auto first = [&](uint8_t type) {
        for (size_t i = 0; i < all.size(); ++i)
            if (U8(all[i], 0) == type) return i;
        return all.size();
    };
    EXPECT_LT(first(241), first(240));
    const std::vector<PracticeSiegeBuilding> layout = PracticeSiegeLayout();
    ASSERT_EQ(layout.size(), 12u);
    size_t destroyed = 0;
    for (const std::string& m : {by.at(240).at(0).substr(1), by.at(242).at(0)}) {
        for (size_t at = 1; at + 5 <= m.size(); at += 5) {
            const int32_t id = I32(m, at);
            const size_t slot = static_cast<size_t>((id % 200000000) / 100000);
            ASSERT_LT(slot, layout.size());
            EXPECT_EQ(id, 200000000 + int32_t(slot) * 100000 + layout[slot].code);
            destroyed += U8(m, at + 4) == 0;
        }
    }
    EXPECT_GE(destroyed, 3u);
    // 243 targets a building of the layout.
    EXPECT_EQ(I32(by.at(243).at(0), 1), PracticeSiegeBuildingId(1));
}

// The server's side as its Tick runs it: the side room's fifth monster starts the stream, the server sends
// each frame on its step and saves what it sent where the battlefield stream's replay goes.
TEST(PracticeFieldStream, TheServerStreamsItAndSavesItsOwnReplay) {
    TempDir dir;
    const std::string catchMessage{char(130), 4, 0};
    const std::vector<std::string> start = AnswerWolfCatch(Own, 104, catchMessage);
    EXPECT_EQ(start, PracticeBattleStart(PracticeBattleKind::Field, Own, 104));
    ASSERT_EQ(start.size(), 3u);
    EXPECT_EQ(bytes::GetU32(start[0], 3), PracticeFieldNumber);

    PracticeBattle battle;
    battle.replayPath = (dir / "first.qlr").string();
    battle.fieldReplayPath = (dir / "replays" / "field.qlr").string();
    int64_t now = 1000;
    PracticeStream sent;
    const auto send = [&](const std::vector<std::string>& messages) {
        for (const std::string& m : messages) {
            NotePracticeBattle(battle, m, now, Scene, X, Y);
            const auto frame = static_cast<uint32_t>((now - 1000) / PracticeFrameMs);
            if (sent.empty() || sent.back().frame != frame) sent.push_back({frame, {}});
            sent.back().messages.push_back(m);
        }
    };
    send(PracticeBattleStart(PracticeBattleKind::Field, Own, Scene));
    EXPECT_TRUE(battle.fieldStream);
    for (int i = 0; i < 400 && battle.streamAt >= 0; ++i) {
        now += PracticeFrameMs;
        EXPECT_TRUE(EndPracticeBattle(battle, now).empty()) << "the stream ends its own battles";
        send(DuePracticeBattle(battle, now));
    }
    const PracticeStream script = PracticeFieldStream(Own, Scene, X, Y);
    EXPECT_EQ(sent, script);
    EXPECT_EQ(dir.Read(battle.fieldReplayPath), PracticeReplayFile(script));
    EXPECT_FALSE(std::filesystem::exists(battle.replayPath));
    EXPECT_EQ(battle.endsAt, -1);
    EXPECT_TRUE(PracticeFieldReplayPath().ends_with("/replays/practice_battle_field.qlr"));
}

// ---- the readers of the answers ----

std::string WithCheck(std::string m) {
    uint8_t sum = static_cast<uint8_t>(Seed);
    for (char c : m) sum = static_cast<uint8_t>(sum + static_cast<uint8_t>(c));
    m.push_back(static_cast<char>(sum));
    return m;
}
std::string Le32(int32_t v) {
    std::string s;
    bytes::PutI32(s, v);
    return s;
}

PracticeFieldContext Context() {
    PracticeFieldContext c;
    c.checkSeed = Seed;
    c.masks = MakeBattleMasks(Own, 0);
    c.cells = 20;
    c.ownId = Own;
    c.units = {PracticeFieldUnit, PracticeFieldCart};
    return c;
}

struct Good {
    const char* what;
    std::string message;
    PracticeFieldAnswer expected;
};

std::vector<Good> GoodAnswers() {
    const BattleMasks masks = MakeBattleMasks(Own, 0);
    const auto masked = [&](uint8_t v) { return static_cast<char>(masks.Cell(v)); };
    std::vector<Good> g;
    const std::string unitAt = WithCheck("\xE3" + Le32(PracticeFieldUnit) + masked(7) + masked(11) + char(2));
    g.push_back({"unit position", unitAt, {227, PracticeFieldUnit, 7, 11, 2, 0, 0, 0, 0, unitAt}});
    const std::string cartAt = WithCheck("\xE3" + Le32(PracticeFieldCart) + masked(0) + masked(19) + char(7));
    g.push_back({"cart position", cartAt, {227, PracticeFieldCart, 0, 19, 7, 0, 0, 0, 0, cartAt}});
    const std::string ownAt = WithCheck("\xE3" + Le32(Own) + char(3) + char(4) + char(6));
    g.push_back({"own position, plain", ownAt, {227, Own, 3, 4, 6, 0, 0, 0, 0, ownAt}});
    const std::string cancel = WithCheck("\xEC" + Le32(0));
    g.push_back({"formation cancelled", cancel, {236, 0, 0, 0, 0, 0, 0, 0, 0, cancel}});
    const std::string kept = WithCheck("\xEC" + Le32(PracticeFieldFormation));
    g.push_back({"formation kept", kept, {236, 0, 0, 0, 0, PracticeFieldFormation, 0, 0, 0, kept}});
    const std::string lag{char(237), char(9)};
    g.push_back({"lag", lag, {237, 0, 0, 0, 0, 0, 9, 0, 0, lag}});
    const std::string action = WithCheck("\xDE" + Le32(Own) + char(7) + Le32(0x01020304));
    g.push_back({"own action", action, {222, Own, 0, 0, 0, 0, 0, 7, 0x01020304, action}});
    const std::string facing = "\xE7" + Le32(Own) + char(5);
    g.push_back({"own facing", facing, {231, Own, 0, 0, 5, 0, 0, 0, 0, facing}});
    const std::string unitFacing = "\xE7" + Le32(PracticeFieldUnit) + char(0);
    g.push_back({"unit facing", unitFacing, {231, PracticeFieldUnit, 0, 0, 0, 0, 0, 0, 0, unitFacing}});
    return g;
}

TEST(PracticeFieldAnswers, WholeAnswersReadAndAnyCutOrLongerOneIsRefused) {
    const PracticeFieldContext c = Context();
    for (const Good& g : GoodAnswers()) {
        std::string why;
        const std::optional<PracticeFieldAnswer> a = ReadFieldAnswer(g.message, c, &why);
        ASSERT_TRUE(a.has_value()) << g.what << ": " << why;
        EXPECT_EQ(*a, g.expected) << g.what;
        for (size_t cut = 0; cut < g.message.size(); ++cut)
            EXPECT_FALSE(ReadFieldAnswer(g.message.substr(0, cut), c)) << g.what << " cut at " << cut;
        EXPECT_FALSE(ReadFieldAnswer(g.message + '\0', c)) << g.what << " with a byte more";
    }
}

TEST(PracticeFieldAnswers, AnswersThatDoNotFitTheStreamAreRefused) {
    const PracticeFieldContext c = Context();
    const BattleMasks masks = c.masks;
    const auto masked = [&](uint8_t v) { return static_cast<char>(masks.Cell(v)); };
    const struct {
        const char* what;
        std::string message;
        const char* why;
    } bad[] = {
        {"wrong check byte", "\xEC" + Le32(0) + char(0x5B), "check byte wrong"},
        {"a unit that never joined", WithCheck("\xE3" + Le32(100700000 + 1000) + masked(1) + masked(1) + char(0)),
         "never joined"},
        {"another fighter's position", WithCheck("\xE3" + Le32(Own + 1) + char(1) + char(1) + char(0)), "not this"},
        // The unit's cell taken plain: unmasked it lands off the field.
        {"a unit's cell unmasked", WithCheck("\xE3" + Le32(PracticeFieldUnit) + char(masks.cell ^ 30) + char(2) + char(0)),
         "off the field"},
        {"facing 8", WithCheck("\xE3" + Le32(PracticeFieldUnit) + masked(1) + masked(1) + char(8)), "facing 8"},
        {"another's action", WithCheck("\xDE" + Le32(Own + 1) + char(7) + Le32(1)), "not of this client"},
        {"a stranger's facing", "\xE7" + Le32(900099) + char(1), "never named"},
        {"a type the stream asks for nothing", std::string{char(226)}, "no answer"},
    };
    for (const auto& b : bad) {
        std::string why;
        EXPECT_FALSE(ReadFieldAnswer(b.message, c, &why)) << b.what;
        EXPECT_NE(why.find(b.why), std::string::npos) << b.what << ": " << why;
    }
    // Before the client has said the field's size, any cell is taken.
    PracticeFieldContext open = c;
    open.cells = 0;
    EXPECT_TRUE(ReadFieldAnswer(WithCheck("\xE3" + Le32(PracticeFieldUnit) + masked(200) + masked(2) + char(0)), open));
}

// In a running battlefield stream the answers are kept, bytes and all, beside the battle reader's log; in
// the first stream they are not.
TEST(PracticeFieldAnswers, TheBattleKeepsTheAnswersOfItsStream) {
    const std::string unitAt = GoodAnswers()[0].message;
    PracticeBattle battle;
    battle.fieldReplayPath = battle.replayPath = "/nonexistent/never.qlr";
    for (const std::string& m : PracticeBattleStart(PracticeBattleKind::Field, Own, Scene))
        NotePracticeBattle(battle, m, 0, Scene, X, Y);
    const std::string line = NoteBattleMessage(battle, unitAt, Seed, Own);
    EXPECT_NE(line.find("field answer 227: id 100501000 cell 7,11 facing 2"), std::string::npos) << line;
    const std::string wrong = NoteBattleMessage(battle, "\xEC" + Le32(0) + char(0), Seed, Own);
    EXPECT_NE(wrong.find("field answer 236 refused"), std::string::npos) << wrong;
    ASSERT_EQ(battle.fieldAnswers.size(), 1u);
    EXPECT_EQ(battle.fieldAnswers[0].bytes, unitAt);
    EXPECT_EQ(battle.fieldRefused, 1u);

    PracticeBattle first;
    first.replayPath = "/nonexistent/never.qlr";
    for (const std::string& m : PracticeBattleStart(PracticeBattleKind::Scripted, Own, Scene))
        NotePracticeBattle(first, m, 0, Scene, X, Y);
    EXPECT_EQ(NoteBattleMessage(first, unitAt, Seed, Own).find("field answer"), std::string::npos);
    EXPECT_TRUE(first.fieldAnswers.empty());
}

}  // namespace
