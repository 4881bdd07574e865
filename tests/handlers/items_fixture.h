/*
 * Builds the objects an item handler touches before each test and takes them down afterwards. A
 * test runs a handler, then reads the outcome through the accessors: notices shown, messages
 * queued for the server, walks requested, bag slots holding an item. The free functions encode
 * small pieces of a message body that a test joins with +. The helper state and the battle pace
 * sources are globals, so set-up and teardown both put them back to defaults. The derived bench
 * adds one object on top, built after the base's and released before them.
 */
#pragma once
// A bench for the item and character-state handlers: the scene managers with the own character (77)
// and one other (500) on the scene, an item table of known kinds, the notice line, and the transport
// whose send lists the test reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/global.h"
#include "battle/pace_sources.h"
#include "handlers/helpers.h"
#include "hud/zor_noteform.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "scene_fixture.h"
#include "support/scripted_helper_host.h"
#include "support/scripted_role_host.h"
#include "support/table_writer.h"
#include "support/wire_fake_socket.h"
#include "ui/zor_cursor.h"

namespace itemstest {

constexpr int32_t OtherId = 500;

// The own walks the input routing would start, recorded.
struct WalkRecorder : Tzor_ManManager {
    // One entry per request, in call order, the first word telling which kind of walk was asked
    // for: WalkTo(12, 7) adds "world 12,7". The overrides only record, so nobody moves.
    std::vector<std::string> walks;
    void WalkTo(int32_t x, int32_t y) override { walks.push_back("world " + Xy(x, y)); }
    void WalkInterior(int32_t x, int32_t y) override { walks.push_back("interior " + Xy(x, y)); }
    void WalkBuilding(int32_t x, int32_t y) override { walks.push_back("building " + Xy(x, y)); }
    // Readable text for the log. Inside this struct it hides the namespace's Xy, which builds wire
    // bytes instead.
    static std::string Xy(int32_t x, int32_t y) { return std::to_string(x) + "," + std::to_string(y); }
};

struct ItemBench : scenetest::SceneBench {
    WireFakeLink link;
    // Held by pointer so that construction waits until the scene bench is set up and TearDown can
    // fix the order of release.
    std::unique_ptr<Made<Tzor_Commute>> commute;
    std::unique_ptr<Made<Tzor_MsgSender>> sender;
    std::unique_ptr<Made<Tzor_NoteForm>> notes;
    std::unique_ptr<Made<Tzor_ItemTable>> items;
    // What the shared helpers ask of the windows above them, scripted per test.
    ScriptedHelperHost helpers;
    ScriptedRoleHost host;

    void SetUp() override {
        SceneBench::SetUp();
        // The recorder takes the man manager's place before the two characters are added, so they
        // land in the object that walker() later casts to.
        make<Tzor_ManManager, WalkRecorder>().ownId = scenetest::OwnId;
        men().AddMan(scenetest::OwnId);
        men().AddMan(OtherId);
        commute = std::make_unique<Made<Tzor_Commute>>(link.Factory());
        sender = std::make_unique<Made<Tzor_MsgSender>>();
        notes = std::make_unique<Made<Tzor_NoteForm>>();
        items = std::make_unique<Made<Tzor_ItemTable>>();
        // Rows follow the list's order, not the item numbers: 11001 goes to row 1, 20001 to row 4
        // and 53843 to row 20. Inserting a pair shifts the rows of those after it; appending does
        // not.
        int32_t row = 1;
        for (auto [number, kind] : std::initializer_list<std::pair<uint16_t, uint8_t>>{{11001, 1},
                                                                                       {12183, 1},
                                                                                       {27173, 1},
                                                                                       {20001, 10},
                                                                                       {28007, 30},
                                                                                       {45001, 30},
                                                                                       {45007, 30},
                                                                                       {45010, 30},
                                                                                       {30001, 18},
                                                                                       {37001, 27},
                                                                                       {37004, 27},
                                                                                       {37003, 27},
                                                                                       {37005, 27},
                                                                                       {37006, 27},
                                                                                       {58397, 38},
                                                                                       {58137, 38},
                                                                                       {58119, 38},
                                                                                       {53818, 38},
                                                                                       {53842, 38},
                                                                                       {53843, 38}}) {
            // Items differ only in number, name and kind; the name comes from the number, so 20001
            // is called "i20001".
            const fixtures::ItemSpec s =
                fixtures::MakeItem(number, "i" + std::to_string(number), kind, 100, 1);
            (*items)->SetRecord(row++, fixtures::ItemRecordBytes(s));
        }
        HelperState() = StageHelperState{};
        TheBattlePaceSources() = BattlePaceSources{};
    }
    void TearDown() override {
        // Cleared again so that what a test scripted does not reach a later suite that runs
        // without this bench.
        HelperState() = StageHelperState{};
        TheBattlePaceSources() = BattlePaceSources{};
        items.reset();
        notes.reset();
        sender.reset();
        commute.reset();
        SceneBench::TearDown();
    }

    Tzor_Role& role() { return the<Tzor_Role>(); }
    // The cast holds only while the man manager is the recorder SetUp made; a test that installs
    // another must not call this.
    WalkRecorder& walker() { return static_cast<WalkRecorder&>(men()); }
    // Texts come back as stored, in GBK, so a Chinese expectation has to be converted before
    // comparing.
    std::vector<std::string> Notices() const {
        std::vector<std::string> out;
        for (const auto& n : the<Tzor_NoteForm>().notices)
            out.push_back(n.text);
        return out;
    }
    // Everything queued for the server, in order of the two lists.
    std::vector<std::string> Sent() {
        return Tzor_CommuteTestView(the<Tzor_Commute>()).Outgoing();
    }
    // The bag slots holding the item, whatever their state.
    int32_t Held(uint16_t item, int32_t state = -1) {
        // Counts slots, not uses, and looks only at the page the item belongs to, up to that
        // page's length. A negative state matches any: with 20001 in three slots of codes 0, 0 and
        // 2, Held(20001) is 3 and Held(20001, 0) is 2.
        const BagPage& p = role().Page(role().PageOfItem(item));
        int32_t n = 0;
        for (int32_t i = 0; i < p.length; ++i)
            if (p.slots[size_t(i)].item == item && (state < 0 || p.slots[size_t(i)].Code() == state)) ++n;
        return n;
    }
};

// The 5-byte item triple.
inline std::string Triple(uint16_t item, uint16_t value = 0, uint8_t uses = 1) {
    std::string s;
    bytes::PutU16(s, item);
    bytes::PutU16(s, value);
    bytes::PutU8(s, uses);
    return s;
}

inline std::string Id(int32_t id) {
    std::string s;
    bytes::PutI32(s, id);
    return s;
}

// Takes unsigned 16-bit values, so a negative argument wraps silently: -1 is sent as 65535.
inline std::string Xy(uint16_t x, uint16_t y) {
    std::string s;
    bytes::PutU16(s, x);
    bytes::PutU16(s, y);
    return s;
}

// The bench with the pointer, for what the pointer carries (ground items, corpses).
struct PointerItemBench : ItemBench {
    std::unique_ptr<Made<Tzor_Cursor>> cursor;
    void SetUp() override {
        ItemBench::SetUp();
        cursor = std::make_unique<Made<Tzor_Cursor>>();
    }
    void TearDown() override {
        cursor.reset();
        ItemBench::TearDown();
    }
};

} // namespace itemstest
