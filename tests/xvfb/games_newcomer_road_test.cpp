// The games as a new player first meets them in a real window, checked on the screen's pixels: one click
// on the games keeper's name (the label shows only under the pointer) opens its talk; the hall opened
// from the command panel is drawn over the column of the side buttons, and the five-in-a-row board the
// server's own player starts replaces them there; the player's stones and the server's answers show
// on the board's points. A player alone needs no chat line: the table the server's player keeps open on
// the hall's second page is joined with the join button and its game starts at once.
#include "hall_road.h"

#include <filesystem>
#include <memory>
#include <vector>

#include "account/zor_talkform.h"
#include "base/gbk.h"
#include "games/tablegames/b_gobang.h"
#include "hud/zor_controlform.h"
#include "platform/png.h"
#include "platform/surface.h"
#include "shell/zor_gameset.h"
#include "ui/zor_edit.h"

namespace {

// The screen's pixels in a rectangle, row by row.
std::vector<uint16_t> NcScreen(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    const platform::PixelView v = platform::BackSurface().View();
    std::vector<uint16_t> out;
    for (int32_t y = std::max(top, 0); y < std::min(bottom, v.height); ++y)
        for (int32_t x = std::max(left, 0); x < std::min(right, v.width); ++x) out.push_back(v.Row(y)[x]);
    return out;
}

// The share (0..1) of pixels that differ between two captures of one rectangle.
double NcChanged(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b) {
    if (a.empty() || a.size() != b.size()) return 0;
    size_t n = 0;
    for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
    return double(n) / double(a.size());
}

// The left Ctrl key going down (true) or up, as a player holds it: the key event and the keyboard state.
void CtrlKey(bool down) {
    HoldKeys(down ? KMOD_LCTRL : KMOD_NONE);
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = SDLK_LCTRL;
    e.key.keysym.scancode = SDL_SCANCODE_LCTRL;
    e.key.keysym.mod = SDL_GetModState();
    PushSdlEvent(e);
}

struct GamesNewcomer : HallRoad {
    // The side buttons' column: five buttons from the top of the screen to 309.
    static std::vector<uint16_t> SideColumn() { return NcScreen(760, 4, 796, 300); }
    static std::pair<int32_t, int32_t> Centre(const Tzor_GrBasic& c) {
        const UiRect r = c.ScreenRect();
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    // The pixels of one board point's square.
    static std::vector<uint16_t> PointSquare(int32_t x, int32_t y) {
        const int32_t left = TB_BoardTable::HitLeft + TB_BoardTable::HitStep * x;
        const int32_t top = TB_BoardTable::HitTop + TB_BoardTable::HitStep * y;
        return NcScreen(left + 3, top + 3, left + TB_BoardTable::HitStep - 3, top + TB_BoardTable::HitStep - 3);
    }
    static int32_t StonesOf(uint8_t colour) {
        const auto* five = find<TB_GoBang>();
        int32_t n = 0;
        for (int32_t x = 0; five && x < TB_BoardTable::Size; ++x)
            for (int32_t y = 0; y < TB_BoardTable::Size; ++y) n += five->At(x, y).stone == colour;
        return n;
    }
    void Say(const std::string& line) {
        ClickLive("the chat line for " + line, [] { return Centre(*the<Tzor_ControlForm>().chatEditor); });
        Do("type " + line, [line] { PushText(line.c_str()); });
        Then("typed " + line, [line] {
            auto* edit = dynamic_cast<Tzor_Editor*>(the<Tzor_ControlForm>().chatEditor);
            return edit && edit->Text() == line;
        });
        Do("send " + line, [] { PushKey(SDLK_RETURN); });
    }
};

TEST_F(GamesNewcomer, OneClickOnTheGamesKeepersNameOpensItsTalk) {
    InGame();
    Then("the games keeper on the map", [] {
        const Tzor_NPC* n = NpcNamed("游戏师傅"_gbk);
        return n && n->FShown;
    });
    auto bare = std::make_shared<std::vector<uint16_t>>();
    Do("the screen before", [bare] { *bare = NcScreen(0, 0, 800, 600); });
    // Names on the map show while Ctrl is held (the every-name option is off for a new character, and
    // the road makes it so, as an earlier road may have saved it on); the Ctrl key goes down, the pointer
    // goes to the keeper's name and one press and release follow.
    Do("every name shown only with Ctrl", [] { the<Tzor_GameSet>().SetOption(64, 0); });
    Do("ctrl down", [] { CtrlKey(true); });
    ClickLive("the games keeper", [] { return NpcLabel("游戏师傅"_gbk); });
    Do("ctrl up", [] { CtrlKey(false); });
    auto frames = std::make_shared<int32_t>(0);
    Then("its talk with the games to choose", [frames] {
        ++*frames;
        auto* talk = find<Tzor_TalkForm>();
        return talk && talk->visible && talk->hasAnswers;
    });
    Do("the talk is drawn", [bare, frames] {
        EXPECT_LT(*frames, 100) << "the talk came long after the click";
        const UiRect r = the<Tzor_TalkForm>().ScreenRect();
        std::vector<uint16_t> was;
        for (int32_t y = std::max(r.top, 0); y < std::min(r.bottom, 600); ++y)
            for (int32_t x = std::max(r.left, 0); x < std::min(r.right, 800); ++x) was.push_back((*bare)[size_t(y * 800 + x)]);
        EXPECT_GT(NcChanged(was, NcScreen(r.left, r.top, r.right, r.bottom)), 0.5);
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(GamesNewcomer, TheHallAndTheBoardItStartsAreDrawnOverTheSideButtonsColumn) {
    maxFrames = 6000;
    InGame();
    auto buttons = std::make_shared<std::vector<uint16_t>>();
    Do("the side buttons drawn", [buttons] { *buttons = SideColumn(); });
    OpenTableOne(4, 2, "five-in-a-row", "30");
    Do("the hall covers the side buttons", [buttons] {
        EXPECT_GT(NcChanged(*buttons, SideColumn()), 0.8) << "the side buttons show over the hall";
    });
    Say("/go bot");
    Then("the board against the server's player", [] {
        const auto* five = find<TB_GoBang>();
        return five && five->Active == 1 && !find<TDask_Casino>();
    });
    Do("the board's screen has no side buttons", [buttons] {
        EXPECT_GT(NcChanged(*buttons, SideColumn()), 0.8) << "the side buttons show over the board";
    });
    // Three stones of the player's, each answered by the server's seat; the empty board is what every
    // point looked like before a stone.
    auto empty = std::make_shared<std::vector<std::vector<uint16_t>>>();
    Then("the player's turn as black", [] {
        const auto* five = find<TB_GoBang>();
        return five && five->OwnColour == 1 && five->TurnTimers[0].Running;
    });
    Do("the empty board", [empty] {
        for (int32_t x = 0; x < TB_BoardTable::Size; ++x)
            for (int32_t y = 0; y < TB_BoardTable::Size; ++y) empty->push_back(PointSquare(x, y));
    });
    for (int32_t move = 0; move < 3; ++move) {
        const int32_t x = 7, y = 5 + move;
        Click("a stone on 7," + std::to_string(y), TB_BoardTable::HitLeft + TB_BoardTable::HitStep * x + 10,
              TB_BoardTable::HitTop + TB_BoardTable::HitStep * y + 10);
        Then("the server's seat answers stone " + std::to_string(move + 1), [y, move] {
            const auto* five = find<TB_GoBang>();
            return five && five->At(x, y).stone == 1 && StonesOf(2) == move + 1 && five->TurnTimers[0].Running;
        });
        Do("both stones drawn on their points", [empty, y] {
            const auto square = [&](int32_t px, int32_t py) { return (*empty)[size_t(px * TB_BoardTable::Size + py)]; };
            EXPECT_GT(NcChanged(square(x, y), PointSquare(x, y)), 0.3) << "the player's stone is not drawn";
            const auto& five = the<TB_GoBang>();
            for (int32_t bx = 0; bx < TB_BoardTable::Size; ++bx)
                for (int32_t by = 0; by < TB_BoardTable::Size; ++by)
                    if (five.At(bx, by).stone == 2) {
                        EXPECT_GT(NcChanged(square(bx, by), PointSquare(bx, by)), 0.3)
                            << "the server's stone at " << bx << "," << by << " is not drawn";
                    }
            EXPECT_LT(NcChanged(square(0, 14), PointSquare(0, 14)), 0.1) << "an empty corner point changed";
        });
    }
    EXPECT_EQ(Run(), 0);
    for (const char* request : {"board table request 98 6e 01 01 01 07 05", "board table request 98 6e 01 01 01 07 07"})
        EXPECT_TRUE(ServerLogged(request)) << request;
}

TEST_F(GamesNewcomer, APlayerAloneJoinsTheServersTableOnTheSecondPageAndPlaysWithoutAChatLine) {
    maxFrames = 6000;
    InGame();
    OpenByCtrlKey<Tzor_CommandForm>("the command panel", SDLK_4);
    Click("the team tab", PanelLeft + 33 + 50 * 2 + 20, PanelTop + 153 + 10);
    Then("the team tab shown", [] { return the<Tzor_CommandForm>().currentTab == 2; });
    Click("the hall command", PanelLeft + 85 + 40 * 5 + 18, PanelTop + 177 + 40 * 2 + 18);
    Then("the kind list", [] { return MenuIn(1); });
    MenuClick("five-in-a-row, row 3", 150, 90 + 25 * 2 + 7);
    Then("the five-in-a-row hall", [] {
        const auto* hall = find<TDask_Casino>();
        return hall && hall->visible && hall->gameKind == 4 && !find<TDask_CasinoMenu>();
    });
    ClickLive("the next page", [] {
        const auto* hall = find<TDask_Casino>();
        return std::pair<int32_t, int32_t>{(hall ? hall->left : 0) + 495 + 10, (hall ? hall->top : 0) + 186 + 15};
    });
    Then("page 2 with the server's player waiting at table 16", [] {
        const auto* hall = find<TDask_Casino>();
        return hall && hall->page == 2 && hall->tables[15].status == 2 && hall->tables[15].seats[0] != 0 &&
               hall->tables[15].seats[1] == 0;
    });
    ClickLive("table 16", [] {
        const auto* hall = find<TDask_Casino>();
        const UiRect r = casinohall::PlaceAt(8).hit;
        return std::pair<int32_t, int32_t>{(hall ? hall->left : 0) + r.left + 10, (hall ? hall->top : 0) + r.top + 10};
    });
    Then("the join offered", [] {
        const auto* hall = find<TDask_Casino>();
        return hall && hall->currentTable == 16 && hall->joinBlink;
    });
    ClickLive("join", [] {
        const auto* hall = find<TDask_Casino>();
        return std::pair<int32_t, int32_t>{(hall ? hall->left : 0) + 54 + 24, (hall ? hall->top : 0) + 428 + 10};
    });
    Then("the board, white, after the server's first black stone", [] {
        const auto* five = find<TB_GoBang>();
        return five && !find<TDask_Casino>() && five->Active == 1 && five->OwnColour == 2 && StonesOf(1) == 1 &&
               five->TurnTimers[1].Running;
    });
    // Every point as drawn now, and the first empty point from (7, 7) for the player's stone.
    auto before = std::make_shared<std::vector<std::vector<uint16_t>>>();
    auto own = std::make_shared<std::pair<int32_t, int32_t>>(7, 7);
    Do("the board before the player's stone", [before, own] {
        const auto& five = the<TB_GoBang>();
        for (int32_t x = 0; x < TB_BoardTable::Size; ++x)
            for (int32_t y = 0; y < TB_BoardTable::Size; ++y) before->push_back(PointSquare(x, y));
        while (five.At(own->first, own->second).stone != 0) ++own->first;
    });
    ClickLive("a white stone", [own] {
        return std::pair<int32_t, int32_t>{TB_BoardTable::HitLeft + TB_BoardTable::HitStep * own->first + 10,
                                           TB_BoardTable::HitTop + TB_BoardTable::HitStep * own->second + 10};
    });
    Then("the server's player answers the stone", [own] {
        const auto* five = find<TB_GoBang>();
        return five && five->At(own->first, own->second).stone == 2 && StonesOf(1) == 2 && five->TurnTimers[1].Running;
    });
    Do("both new stones drawn on their points, empty points unchanged", [before, own] {
        const auto square = [&](int32_t x, int32_t y) { return (*before)[size_t(x * TB_BoardTable::Size + y)]; };
        EXPECT_GT(NcChanged(square(own->first, own->second), PointSquare(own->first, own->second)), 0.3)
            << "the player's stone is not drawn";
        const auto& five = the<TB_GoBang>();
        int32_t newBlack = 0, quietChanged = 0;
        for (int32_t x = 0; x < TB_BoardTable::Size; ++x)
            for (int32_t y = 0; y < TB_BoardTable::Size; ++y) {
                const double changed = NcChanged(square(x, y), PointSquare(x, y));
                if (five.At(x, y).stone == 0) quietChanged += changed > 0.1;
                else if (five.At(x, y).stone == 1 && changed > 0.3) ++newBlack;
            }
        EXPECT_EQ(newBlack, 1) << "the server's answer is not drawn where it stands";
        EXPECT_EQ(quietChanged, 0) << "empty points changed";
        const platform::PixelView v = platform::BackSurface().View();
        std::filesystem::create_directories("xvfb-shots");
        platform::WritePng565(std::filesystem::path("xvfb-shots") / "five_at_the_servers_table.png", v.pixels, v.width,
                              v.height, v.pitch);
    });
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(ServerLogged("board table 16 begins with the server's seat"));
    for (const std::string& line : serverLog) EXPECT_EQ(line.find("/go bot"), std::string::npos) << line;
}

}  // namespace
