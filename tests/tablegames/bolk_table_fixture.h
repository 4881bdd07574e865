#pragma once
// What the four-seat table games need in a test: the small games' bench (clock, sender that keeps what is
// sent, an end counter for the host), the window manager for the press routing, the own character's id
// and a player directory with the four seated players, the notices, and a painter that records what the
// tables draw into the frame picture.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "media/zor_file.h"
#include "minigames/table_game_fixture.h"
#include "support/bolk_art.h"
#include "support/mrg_writer.h"
#include "support/tempdir.h"
#include "support/captured_notices.h"
#include "ui/kit_paint.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

struct BolkDrawn {
    int32_t x = 0, y = 0;
    UiRect src{};
    int32_t pic = -2;  // -2 a picture of an archive, else a UI picture number
};
struct BolkWritten {
    int32_t x = 0, y = 0;
    uint16_t colour = 0;
    int32_t wrap = 0, step = 0;
    std::string text;
    bool big = false;
};

class BolkRecordingPainter final : public KitPainter {
public:
    BolkRecordingPainter() { previous_ = SetKitPainter(this); }
    ~BolkRecordingPainter() override { SetKitPainter(previous_); }
    int32_t FindPic(std::string_view name) override {
        return numbers.emplace(std::string(name), static_cast<int32_t>(numbers.size()) + 1).first->second;
    }
    void DrawPic(int32_t pic, int32_t x, int32_t y, bool) override { drawn.push_back({x, y, {}, pic}); }
    void DrawPicRect(int32_t pic, int32_t x, int32_t y, const UiRect& src, bool) override {
        drawn.push_back({x, y, src, pic});
    }
    void DrawStripRect(const Tzor_Mem8bit&, int32_t x, int32_t y, const UiRect& src, bool) override {
        drawn.push_back({x, y, src, -2});
    }
    void DrawText(int32_t x, int32_t y, int32_t, uint16_t colour, uint16_t, int32_t wrap, int32_t step,
                  std::string_view text, bool) override {
        written.push_back({x, y, colour, wrap, step, std::string(text), false});
    }
    void DrawText24(int32_t x, int32_t y, int32_t, uint16_t colour, uint16_t, int32_t wrap, int32_t step,
                    std::string_view text, bool) override {
        written.push_back({x, y, colour, wrap, step, std::string(text), true});
    }
    bool DrewAt(int32_t x, int32_t y) const {
        for (const BolkDrawn& d : drawn)
            if (d.x == x && d.y == y) return true;
        return false;
    }
    void Clear() {
        drawn.clear();
        written.clear();
    }
    std::map<std::string, int32_t> numbers;
    std::vector<BolkDrawn> drawn;
    std::vector<BolkWritten> written;

private:
    KitPainter* previous_ = nullptr;
};

struct BolkTableTest : TableGameTest {
    static constexpr int32_t OwnId = 1001, RightId = 1002, TopId = 1003, LeftId = 1004;
    Made<Tzor_MenuHandler> manager;
    Made<Tzor_ManManager> men;
    Made<Tzor_PlayerManager> players;
    CapturedNotices notices;
    BolkRecordingPainter paint;
    TempDir dir;

    BolkTableTest() {
        SetRoots(dir.path(), dir.path());
        static const std::string archive = fixtures::BuildMrg(fixtures::BolkGameEntries());
        dir.Write("pic/BolkGame.mrg", archive);
        men->ownId = OwnId;
        const std::pair<int32_t, const char*> names[] = {{OwnId, "me"}, {RightId, "east"}, {TopId, "north"}, {LeftId, "west"}};
        for (auto [id, name] : names) {
            Tzor_Player* p = players->GetPlayer(players->AddPlayer(id));
            p->name = name;
            p->figure = 129;
        }
    }
    // Clicks a kit button: the pointer over it for a frame, the press, then the press look's 250 ms.
    template <class G>
    void Click(G& game, int32_t x, int32_t y) {
        manager->SetPointer(x, y);
        game.Draw();
        game.MouseDown(Left(x, y));
        Frames(game, 300);
    }
};
