// The hall page's golden picture: a kind-5 page with seated figures, the hall list and the information
// panel of a hovered place.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "base/bytes.h"
#include "base/global.h"
#include "games/windows/casino_hall_rules.h"
#include "games/windows/dask_casino.h"
#include "world/zor_manmanager.h"
#include "base/frametick.h"
#include "hud/panel_looks.h"
#include "platform/surface.h"
#include "ui/uipaint.h"
#include "support/font_writer.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"
#include "support/ui_art.h"
#include "support/window_picture.h"
#include "ui/form_instance.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_man.h"

namespace {

// The hall's pictures at the data kit's sizes (tools/datakit/casino_hall_art.cpp draws the same names).
std::vector<fixtures::MrgEntry> HallPagePictures() {
    using fixtures::ArtStyle;
    std::vector<fixtures::UiArtEntry> art = {
        {"amuse01", 538, 507, ArtStyle::Panel}, {"amuse03", 102, 106, ArtStyle::Portrait},
        {"amuse11", 106, 112, ArtStyle::Frame}, {"amuse23", 106, 112, ArtStyle::Frame},
        {"add013", 196, 200, ArtStyle::Panel},  {"amuse17", 52, 26, ArtStyle::Portrait},
        {"amuse18", 52, 26, ArtStyle::Portrait}, {"amuse12", 52, 26, ArtStyle::Portrait},
    };
    std::vector<fixtures::MrgEntry> entries;
    uint32_t tone = 210;
    for (const auto& a : art) {
        const fixtures::Canvas cv = fixtures::DrawEntry(a, tone++);
        entries.push_back({a.name, fixtures::UiPictureEntry(cv.width, cv.height, cv.pixels)});
    }
    return entries;
}

std::string HallPageI32(int32_t v) {
    std::string s;
    bytes::PutI32(s, v);
    return s;
}

// A kind-5 hall over the data kit's fonts and the hall's pictures, four players known (7 is the own one).
class HallPageStage {
public:
    HallPageStage() {
        fixtures::WriteMrg(root_.path() / "pic" / "menu10.mrg", HallPagePictures());
        stage_.emplace(root_.path());
        make<Tzor_MenuHandler>();
        make<Tzor_ManManager>().ownId = 7;
        Tzor_PlayerManager& players = make<Tzor_PlayerManager>();
        const std::pair<int32_t, uint8_t> seated[] = {{7, 1}, {8, 2}, {9, 128}, {10, 11}};
        for (const auto& [id, face] : seated) {
            Tzor_Player* p = players.GetPlayer(players.AddPlayer(id));
            p->SetName("P" + std::to_string(id));
            p->face = face;
        }
        ThePanelLooks().boardGameChoice = 5;
        FormInstance<TDask_Casino>().SetKind();
    }
    ~HallPageStage() {
        destroy<TDask_Casino>();
        destroy<Tzor_PlayerManager>();
        destroy<Tzor_ManManager>();
        destroy<Tzor_MenuHandler>();
        stage_.reset();
    }
    HallPageStage(const HallPageStage&) = delete;
    HallPageStage& operator=(const HallPageStage&) = delete;
    TDask_Casino& hall() { return the<TDask_Casino>(); }

private:
    fixtures::TempDataRoot root_;
    std::optional<fixtures::WindowPictureStage> stage_;
};

TEST(CasinoHallPicture, AKindFivePageWithSeatedFiguresTheListAndAnInformationPanel) {
    HallPageStage staged;
    TDask_Casino& hall = staged.hall();
    std::string list;
    const auto entry = [&](int table, int status, int time, int chip, int stake, const std::string& text,
                           std::array<int32_t, 4> ids) {
        list += bytes::Of({table, status, time, chip, stake, static_cast<int>(text.size())}) + text;
        for (int32_t id : ids) list += HallPageI32(id);
    };
    entry(1, 2, 7, 1, 2, "abc", {7, 8, 0, 0});
    entry(3, 3, 9, 1, 1, "", {9, 10, 8, 0});
    entry(8, 1, 5, 1, 4, "late", {10, 0, 0, 0});
    hall.ReadTableList(list);
    hall.AddHallPlayers(bytes::Of({5}) + HallPageI32(8) + HallPageI32(9) + HallPageI32(10));
    hall.currentTable = 1;
    hall.currentNames[0] = "P8";
    // The pointer rests on place 8: its information panel shows over the page.
    const UiRect over = casinohall::PlaceAt(8).hit;
    const auto result = fixtures::DrawWindowsAndCompare("casino_hall_page", {0, 0, 800, 507}, hall.left + over.left + 5,
                                                        hall.top + over.top + 5);
    EXPECT_TRUE(result.ok) << result.message;
}

// Hands every call to the painter it wraps: under it the hall draws its page call by call, never from
// its retained picture, so a frame drawn under it is what the retained page must show.
class HallPassPainter final : public UiPainter {
public:
    explicit HallPassPainter(UiPainter& inner) : inner_(inner) {}
    int32_t FindPic(std::string_view name) override { return inner_.FindPic(name); }
    void DrawPic(int32_t pic, int32_t x, int32_t y, bool keyed) override { inner_.DrawPic(pic, x, y, keyed); }
    void DrawPicRect(int32_t pic, int32_t x, int32_t y, const UiRect& src, bool keyed) override {
        inner_.DrawPicRect(pic, x, y, src, keyed);
    }
    bool IsOpaqueAt(int32_t pic, int32_t x, int32_t y) override { return inner_.IsOpaqueAt(pic, x, y); }
    int32_t DrawText(int32_t fontSize, int32_t x, int32_t y, int32_t style, uint16_t textColor, uint16_t backColor,
                     int32_t wrapWidth, int32_t lineStep, std::string_view text, bool keyed) override {
        return inner_.DrawText(fontSize, x, y, style, textColor, backColor, wrapWidth, lineStep, text, keyed);
    }
    int32_t TextWidth(int32_t fontSize, std::string_view text, int32_t style) override {
        return inner_.TextWidth(fontSize, text, style);
    }
    void FillRect(const UiRect& r, uint16_t color) override { inner_.FillRect(r, color); }
    void DrawItemIcon(int32_t x, int32_t y, uint32_t icon, bool keyed) override { inner_.DrawItemIcon(x, y, icon, keyed); }

private:
    UiPainter& inner_;
};

// One frame of every window over a patterned ground, the pointer on place `place` of the page.
std::vector<uint16_t> HallScreen(const TDask_Casino& hall, int32_t place) {
    platform::Surface& back = platform::BackSurface();
    const platform::PixelView v = back.View();
    for (int32_t y = 0; y < v.height; ++y)
        for (int32_t x = 0; x < v.width; ++x) v.Row(y)[x] = static_cast<uint16_t>(x * 7 + y * 13);
    Tzor_MenuHandler& manager = the<Tzor_MenuHandler>();
    manager.ProcessQueues();
    const UiRect over = casinohall::PlaceAt(place).hit;
    manager.SetPointer(hall.left + over.left + 5, hall.top + over.top + 5);
    manager.DrawAll();
    std::vector<uint16_t> pixels;
    for (int32_t y = 0; y < v.height; ++y) pixels.insert(pixels.end(), v.Row(y), v.Row(y) + v.width);
    return pixels;
}

std::vector<uint16_t> HallScreenCallByCall(const TDask_Casino& hall, int32_t place) {
    HallPassPainter pass(Painter());
    SetPainter(&pass);
    std::vector<uint16_t> pixels = HallScreen(hall, place);
    SetPainter(nullptr);
    return pixels;
}

// Every change of what the page shows is in the very next frame, and that frame is the one the page
// drawn call by call gives: changes one at a time, each followed by a still frame (the retained page is
// composed on the change and copied on the still frame), and changes on frame after frame (the page is
// drawn call by call while it keeps changing, and composed once it stands still).
TEST(CasinoHallPicture, AChangeShowsInTheNextFrame) {
    HallPageStage staged;
    TDask_Casino& hall = staged.hall();
    const auto entry = [](int table, int status, int time, const std::string& text, std::array<int32_t, 4> ids) {
        std::string e = bytes::Of({table, status, time, 1, 2, static_cast<int>(text.size())}) + text;
        for (int32_t id : ids) e += HallPageI32(id);
        return e;
    };
    hall.ReadTableList(entry(1, 2, 7, "abc", {7, 8, 0, 0}) + entry(3, 3, 9, "", {9, 10, 8, 0}));
    hall.AddHallPlayers(bytes::Of({5}) + HallPageI32(8) + HallPageI32(9));
    hall.currentTable = 1;

    struct Step {
        const char* what;
        int32_t place;  // where the pointer rests for the frame after the change
        std::function<void()> change;
    };
    const std::vector<Step> steps = {
        {"a table turns public", 3, [&] { hall.ReadTableList(entry(3, 2, 9, "", {9, 10, 8, 0})); }},
        {"a table's information text", 3, [&] { hall.ReadTableList(entry(3, 2, 9, "news", {9, 10, 8, 0})); }},
        {"a table opens", 5, [&] { hall.ReadTableList(entry(5, 2, 4, "fresh", {10, 0, 0, 0})); }},
        {"the own table marked", 5, [&] { hall.idle = false; }},
        {"the pointer moves to another table", 1, [] {}},
        {"a seat's name set from outside", 1, [&] { hall.currentNames[1] = "P9"; }},
        {"a player leaves the hall", 1, [&] { hall.RemoveHallPlayer(bytes::Of({5}) + HallPageI32(9) + bytes::Of({0})); }},
        {"the figures blink", 1, [] { FrameTick += 20000; }},
        {"a table closes", 1, [&] { hall.TableClosed(bytes::Of({5, 3})); }},
        {"the next page", 1, [&] { hall.NextPage(); }},
    };
    std::vector<uint16_t> before = HallScreen(hall, 3);
    ASSERT_EQ(before, HallScreenCallByCall(hall, 3));
    int32_t place = 3;
    for (const bool stillBetween : {true, false}) {
        for (const Step& step : steps) {
            SCOPED_TRACE(std::string(step.what) + (stillBetween ? ", a still frame after it" : ", frame after frame"));
            step.change();
            place = step.place;
            const std::vector<uint16_t> after = HallScreen(hall, place);
            EXPECT_NE(after, before);
            EXPECT_EQ(after, HallScreenCallByCall(hall, place));
            if (stillBetween) EXPECT_EQ(HallScreen(hall, place), after);
            before = after;
        }
        // Back to the first page as it was, so the second round's steps change it again.
        hall.idle = true;
        hall.currentNames[1].clear();
        hall.AddHallPlayers(bytes::Of({5}) + HallPageI32(9));
        hall.ShowPage(1);
        hall.ReadTableList(entry(1, 2, 7, "abc", {7, 8, 0, 0}));
        before = HallScreen(hall, place);
        EXPECT_EQ(before, HallScreenCallByCall(hall, place));
        EXPECT_EQ(HallScreen(hall, place), before);
    }
}

}  // namespace
