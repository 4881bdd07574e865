// The sea-base layout editor: placing with its refusals, demolishing with the devices it gives back, the
// two water gates that are only added or repaired, and the layout request that ends the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "account/zor_dialogs.h"
#include "base/bytes.h"
#include "sea_base_records.h"
#include "base/global.h"
#include "sea/sea_base.h"
#include "sea/sea_base_edit.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "support/captured_notices.h"
#include "support/wire_fake_socket.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_mapctrl.h"

namespace {

// Land is the rectangle x < 3000 (walkable, blocked to ships); the rest is open sea.
constexpr int32_t SeLandEdge = 3000;

struct SeaBaseEditor : ::testing::Test {
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Made<Tzor_MsgSender> sender;
    Made<Tzor_MapCtrl> map;
    Made<Tzor_MenuHandler> windows;
    Made<Tzor_MessageForm> box;
    CapturedNotices notes{CapturedNotices::Keep::Utf8};
    TWemo_SeaZoneEdit* editor = &TWemo_SeaZoneEdit::Ensure();
    std::array<int32_t, 5> counts{50, 50, 5, 50, 50};

    SeaBaseEditor() {
        editor->shipBlockedAt = [](int32_t x, int32_t) { return x < SeLandEdge; };
        editor->cellBlocked = [](int32_t column, int32_t) { return column * 16 >= SeLandEdge; };
        // As the window: a kind without a device line (1) changes no count.
        editor->deviceCountChanged = [this](int32_t line, int32_t delta) {
            if (line >= 0 && line < static_cast<int32_t>(counts.size())) counts[static_cast<size_t>(line)] += delta;
        };
    }
    ~SeaBaseEditor() override {
        destroy<TWemo_SeaZoneEdit>();
    }
    std::vector<std::string> Sent() { return Tzor_CommuteTestView(*commute).TakeOutgoing(); }
    // Chooses the kind and presses the map at (x, y) (the view stays at 0, 0).
    void PlaceAt(uint8_t kind, int32_t x, int32_t y) {
        editor->PlaceKind = kind;
        editor->Placing = 1;
        editor->MouseDown(x, y);
        editor->MouseUp();
    }
};

TEST_F(SeaBaseEditor, PlacementsAreRefusedByGroundOverlapSafeAreasAndTheLimit) {
    PlaceAt(4, 2000, 1000);  // a bunker on land
    PlaceAt(2, 5000, 1000);  // a mine at sea
    ASSERT_EQ(editor->ElementCount(), 2);
    EXPECT_EQ(counts[0], 49);
    EXPECT_EQ(counts[3], 49);
    EXPECT_EQ(editor->Modified, 1);
    EXPECT_TRUE(notes.texts.empty());
    PlaceAt(4, SeLandEdge - 40, 1000);  // its footprint reaches the water
    PlaceAt(3, 2000, 3000);             // a mine on land
    PlaceAt(5, 2010, 1010);             // on the bunker
    PlaceAt(2, 6000, 7201);             // the bottom edge of the editable sea
    PlaceAt(2, 5344, 5500);             // inside gate 1's area
    ASSERT_EQ(notes.texts.size(), 5u);
    EXPECT_EQ(notes.texts[0], "该设施只能建设于陆地");
    EXPECT_EQ(notes.texts[1], "该设施只能建设于海洋");
    EXPECT_TRUE(notes.texts[2] == "这个地方太小了" || notes.texts[2] == "别逆天! 尺寸不合啦!") << notes.texts[2];
    EXPECT_EQ(notes.texts[3], "安全区域无法布置");
    EXPECT_EQ(notes.texts[4], "安全区域无法布置");
    EXPECT_EQ(editor->ElementCount(), 2);
    EXPECT_EQ(editor->Refusal, 0);
    // Both size messages come up over enough refusals.
    std::set<std::string> sizes;
    for (int32_t i = 0; i < 40; ++i) {
        editor->PlaceKind = 5;
        ASSERT_FALSE(editor->CanPlaceAtMap(2010, 1010));
        sizes.insert(std::to_string(editor->Refusal));
    }
    EXPECT_EQ(sizes, (std::set<std::string>{"4", "5"}));
    // The 1,001st placement is refused before anything else is looked at.
    editor->Elements.resize(TWemo_SeaZoneEdit::Capacity);
    notes.texts.clear();
    PlaceAt(2, 9000, 1000);
    EXPECT_EQ(notes.texts, std::vector<std::string>{"防守设施已达上限"});
    EXPECT_EQ(editor->ElementCount(), TWemo_SeaZoneEdit::Capacity);
}

TEST_F(SeaBaseEditor, TheTestAgreesCellByCellWithTheTerrainAndThePlacedElementsEverywhere) {
    // Land in a few rectangles, some across the grid's edges; elements placed where the test allows.
    std::mt19937 random(11);
    const auto pick = [&](int32_t low, int32_t high) { return std::uniform_int_distribution<int32_t>(low, high)(random); };
    // Land by cell, 40 cells beyond every edge of the grid.
    constexpr int32_t Margin = 40, Columns = TWemo_SeaZoneEdit::GridColumns + 2 * Margin, Rows = TWemo_SeaZoneEdit::GridRows + 2 * Margin;
    auto land = std::make_shared<std::vector<uint8_t>>(size_t{Columns} * Rows, 0);
    for (int32_t i = 0; i < 40; ++i) {
        const int32_t c = pick(-20, TWemo_SeaZoneEdit::GridColumns), r = pick(-20, TWemo_SeaZoneEdit::GridRows);
        const int32_t right = c + pick(2, 90), bottom = r + pick(2, 70);
        for (int32_t y = r; y < std::min(bottom, Rows - Margin); ++y)
            for (int32_t x = c; x < std::min(right, Columns - Margin); ++x) (*land)[size_t(y + Margin) * Columns + size_t(x + Margin)] = 1;
    }
    const auto onLand = [land](int32_t c, int32_t r) {
        c += Margin, r += Margin;
        return c >= 0 && r >= 0 && c < Columns && r < Rows && (*land)[size_t(r) * Columns + size_t(c)] != 0;
    };
    editor->shipBlockedAt = [onLand](int32_t x, int32_t y) { return onLand(x >> 4, y >> 4); };
    editor->cellBlocked = [onLand](int32_t c, int32_t r) { return !onLand(c, r); };
    // The first refused cell in row order: 0 none, 2 or 3 the ground, 4 taken.
    const auto expected = [&](int32_t kind, int32_t x, int32_t y) {
        const SeaEditRect f = TWemo_SeaZoneEdit::FootprintRect(kind, x, y);
        const auto [rows, columns] = TWemo_SeaZoneEdit::FootprintSize(kind);
        const bool sea = kind <= 3 || kind == 6;
        for (int32_t i = 0; i < rows; ++i)
            for (int32_t j = 0; j < columns; ++j) {
                const int32_t c = (f.left >> 4) + j, r = (f.top >> 4) + i;
                if (!TWemo_SeaZoneEdit::FootprintMask(kind, i, j)) continue;
                if (onLand(c, r) == sea) return sea ? 2 : 3;
                if (!editor->CellFree(c, r)) return 4;
            }
        return 0;
    };
    std::array<int32_t, 5> outcomes{};
    for (int32_t n = 0; n < 3000; ++n) {
        const int32_t kind = pick(1, 6);
        const int32_t x = pick(-300, 16 * TWemo_SeaZoneEdit::GridColumns + 300), y = pick(-300, 16 * TWemo_SeaZoneEdit::GridRows + 300);
        const int32_t want = expected(kind, x, y);
        editor->PlaceKind = static_cast<uint8_t>(kind);
        editor->Refusal = 0;
        const bool placeable = editor->CanPlaceAtMap(x, y);
        ASSERT_EQ(placeable, want == 0) << kind << " at " << x << ", " << y;
        ASSERT_EQ(editor->Refusal == 5 ? 4 : editor->Refusal, want) << kind << " at " << x << ", " << y;
        ++outcomes[static_cast<size_t>(want)];
        if (placeable && editor->ElementCount() < 600) editor->Place();
    }
    for (int32_t want : {0, 2, 3, 4}) EXPECT_GT(outcomes[static_cast<size_t>(want)], 100) << want;
}

TEST_F(SeaBaseEditor, TerrainTestsSetAgainAreAskedAgain) {
    editor->PlaceKind = 2;
    ASSERT_TRUE(editor->CanPlaceAtMap(5000, 1000));
    editor->shipBlockedAt = [](int32_t, int32_t) { return true; };
    EXPECT_FALSE(editor->CanPlaceAtMap(5000, 1000));
    EXPECT_EQ(editor->Refusal, 2);
    editor->PlaceKind = 4;
    EXPECT_FALSE(editor->CanPlaceAtMap(5000, 1000)) << "at sea";
    editor->cellBlocked = [](int32_t, int32_t) { return false; };
    EXPECT_TRUE(editor->CanPlaceAtMap(5000, 1000)) << "walkable everywhere now";
}

TEST_F(SeaBaseEditor, ElementsKeepDrawOrderAndFootprintsMatchTheirMasks) {
    PlaceAt(2, 5000, 2000);
    PlaceAt(2, 6000, 1000);
    PlaceAt(3, 5500, 2000);
    ASSERT_EQ(editor->ElementCount(), 3);
    EXPECT_EQ(editor->Elements[0].ElementX, 6000);
    EXPECT_EQ(editor->Elements[1].ElementX, 5000) << "same bottom: the left one first";
    EXPECT_EQ(editor->Elements[2].ElementX, 5500) << "the small mine reaches 16 px lower";
    // A point is rounded down to 16 for the footprint but kept as placed.
    const SeaEditRect r = TWemo_SeaZoneEdit::FootprintRect(6, 4816, 5966);
    EXPECT_EQ(r.right, TWemo_SeaZoneEdit::Gate2Right);
    EXPECT_EQ(r.bottom, TWemo_SeaZoneEdit::Gate2Bottom);
    for (int32_t kind = 1; kind <= 6; ++kind) {
        const auto [rows, columns] = TWemo_SeaZoneEdit::FootprintSize(kind);
        const SeaEditRect f = TWemo_SeaZoneEdit::FootprintRect(kind, 1000, 1000);
        EXPECT_EQ(f.right - f.left, 16 * columns) << kind;
        EXPECT_EQ(f.bottom - f.top, 16 * rows) << kind;
    }
    EXPECT_TRUE(TWemo_SeaZoneEdit::FootprintMask(6, 11, 34));
    EXPECT_FALSE(TWemo_SeaZoneEdit::FootprintMask(6, 11, 25));
    EXPECT_FALSE(TWemo_SeaZoneEdit::FootprintMask(4, 6, 5));
    EXPECT_TRUE(TWemo_SeaZoneEdit::FootprintMask(4, 17, 12));
}

TEST_F(SeaBaseEditor, DemolishingGivesBackOnlyFullStrengthDevicesAndNeverAGate) {
    editor->LoadFromList(std::string("\x03\x00", 2) + SeaBaseRecord(30, 2000, 1000, 5000) + SeaBaseRecord(30, 2400, 1000, 4999) +
                         SeaBaseRecord(20, 5344, 5584, 10000));
    ASSERT_EQ(editor->ElementCount(), 3);
    EXPECT_FALSE(editor->CellFree(2000 / 16, 1000 / 16 - 2));
    editor->Mode = 1;
    editor->HoverIndex = 0;
    editor->MouseDown(0, 0);
    EXPECT_EQ(counts[0], 51);
    EXPECT_TRUE(editor->CellFree(2000 / 16, 1000 / 16 - 2)) << "its cells are free again";
    editor->HoverIndex = 0;  // the damaged one
    editor->MouseDown(0, 0);
    EXPECT_EQ(counts[0], 51);
    EXPECT_EQ(editor->ElementCount(), 1);
    editor->HoverIndex = 0;  // the gate, by a click on the map
    editor->MouseDown(0, 0);
    EXPECT_EQ(editor->ElementCount(), 1);
    EXPECT_EQ(box->caption, "水闸门仅能新增与修复"_gbk);
    EXPECT_EQ(windows->modalWindow, &*box) << "the message box is up";
    editor->HoverIndex = 5;
    editor->Demolish();  // no such element
    EXPECT_EQ(editor->ElementCount(), 1);
}

TEST_F(SeaBaseEditor, TheGateQuestionAddsTheMissingGateOrRepairsADamagedOne) {
    editor->GateQuestionAnswer(true);
    ASSERT_EQ(editor->ElementCount(), 1);
    EXPECT_EQ(editor->Elements[0].ElementX, TWemo_SeaZoneEdit::Gate2X);
    editor->GateQuestionAnswer(true);
    EXPECT_EQ(editor->ElementCount(), 2);
    EXPECT_EQ(counts[2], 3);
    editor->GateQuestionAnswer(true);
    EXPECT_EQ(notes.texts, std::vector<std::string>{"不需新增或修复水闸门"});
    EXPECT_EQ(counts[2], 3);
    // A damaged gate on place 1 is replaced: no device back for it, one taken for the new one.
    for (TWemo_SZ_Element& e : editor->Elements)
        if (e.ElementX == TWemo_SeaZoneEdit::Gate1X) e.ElementStrength = 3000;
    editor->GateQuestionAnswer(true);
    EXPECT_EQ(editor->ElementCount(), 2);
    EXPECT_EQ(counts[2], 2);
    for (const TWemo_SZ_Element& e : editor->Elements) EXPECT_EQ(e.ElementStrength, 10000);
    // Cancel changes nothing but ends the choice.
    editor->PlaceKind = 6;
    editor->GateQuestionAnswer(false);
    EXPECT_EQ(editor->PlaceKind, 0);
    EXPECT_EQ(editor->ElementCount(), 2);
}

TEST_F(SeaBaseEditor, CommitSendsTheLayoutOrOnlyTheEndWhenNothingChanged) {
    editor->LoadFromList(std::string("\x01\x00", 2) + SeaBaseRecord(50, 5000, 1000, 100));
    editor->Commit("DEV");
    EXPECT_EQ(Sent(), std::vector<std::string>{bytes::Of({166, 3})});
    PlaceAt(3, 6000, 1000);
    editor->Commit("DEV");
    const std::string layout = std::string{static_cast<char>(166), 1, 2, 0} + SeaBaseRecord(50, 5000, 1000, 100) +
                               SeaBaseRecord(60, 6000, 1000, 100) + "DEV";
    EXPECT_EQ(Sent(), std::vector<std::string>{layout});
}

TEST_F(SeaBaseEditor, AServerListStaysInsideTheGrid) {
    // Footprints reaching past every edge of the grid, an unknown kind and a cut record.
    editor->LoadFromList(std::string("\x05\x00", 2) + SeaBaseRecord(20, 0, 0, 10000) + SeaBaseRecord(30, 65535, 65535, 5000) +
                         SeaBaseRecord(20, 12790, 9500, 10000) + SeaBaseRecord(99, 100, 100, 1) + SeaBaseRecord(40, 5, 5, 1).substr(0, 4));
    ASSERT_EQ(editor->ElementCount(), 4);
    EXPECT_EQ(editor->Elements[3].EditorKind, 0);
    EXPECT_EQ(editor->Elements[3].ElementFigure, 0);
    EXPECT_EQ(editor->Elements[0].ElementFigure, 41195);
    EXPECT_FALSE(editor->CellFree(-1, 0));
    EXPECT_FALSE(editor->CellFree(TWemo_SeaZoneEdit::GridColumns, 0));
}

}  // namespace
