// The client against the practice server with a second player beside it: a channel-7 word is said aloud
// over its speaker, a timed marker lights and clears on another character, the own character placed by
// the server moves the map's focus, and the deletion warning opens the shared list window.
#include <gtest/gtest.h>

#include <bit>

#include "road_fixture.h"
#include "second_player.h"

#include "account/dask_form.h"
#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "handlers/routing.h"
#include "hud/zor_noteform.h"
#include "net/netcommon.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"

namespace {

// A date-time as the server sends it: the 8 raw bytes of the double.
std::string RawDate(double when) {
    std::string s;
    bytes::PutLE(s, std::bit_cast<uint64_t>(when), 8);
    return s;
}

using roadpeer::Raw;

std::string IdBytes(int32_t id) {
    std::string s;
    bytes::PutI32(s, id);
    return s;
}

struct AuditRoad : GameRoad {
    roadpeer::SecondPlayer second;
    // The shared list window comes with the client's shared dialogs at start-up.
    void SetUp() override {
        GameRoad::SetUp();
        windows->AddForm(&make<TDask_Form>());
        the<TDask_Form>().SetVisible(false);
        afterFrame = [this] { second.Frame(); };
    }
    void TearDown() override {
        windows->RemoveForm(find<TDask_Form>());
        destroy<TDask_Form>();
        GameRoad::TearDown();
    }
    // Both players in the world, each in the other's view.
    void EnterBoth() {
        Stage().ConnectAndLogin("tester", "secret");
        ASSERT_TRUE(RunUntil([&] { return Stage().currentStage == Tzor_StageCtrl::Game && find<Tzor_NoteForm>(); }));
        second.Start(server.Port());
        ASSERT_TRUE(RunUntil([&] { return second.ownId != 0 && find<Tzor_ManManager>() &&
                                          the<Tzor_ManManager>().FindMan(second.ownId); }));
    }
    bool Shows(const std::string& text) const {
        const auto& notes = the<Tzor_NoteForm>();
        for (size_t i = 0; i < notes.chatLines.size(); ++i)
            if (notes.MessageOfLine(i).find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(AuditRoad, AWordToThePlayersAroundIsSaidAloudOverItsSpeaker) {
    EnterBoth();
    std::string talk = Raw({4, 1}) + IdBytes(Stage().ownCharacterId) + Raw({0}, "over here");
    second.link.QueueMessage(talk);
    ASSERT_TRUE(RunUntil([&] { return Shows("<轻>"_gbk); }));
    EXPECT_TRUE(Shows("over here"));
    EXPECT_EQ(the<Tzor_ManManager>().FindMan(second.ownId)->speech, "over here");
}

TEST_F(AuditRoad, MarkersAndPlacesFromTheServerReachTheCharactersAndTheMap) {
    EnterBoth();
    Tzor_Man& other = *the<Tzor_ManManager>().FindMan(second.ownId);
    ASSERT_TRUE(DispatchGuarded(135, IdBytes(second.ownId) + Raw({3})));
    EXPECT_EQ(std::tuple(other.marker, other.glowKind), std::tuple(uint8_t{4}, 4));
    ASSERT_TRUE(DispatchGuarded(135, IdBytes(second.ownId) + Raw({0})));
    EXPECT_EQ(std::tuple(other.marker, other.glowKind), std::tuple(uint8_t{0}, 0));

    // The own character put down by the server: the map's focus follows.
    std::string place = IdBytes(Stage().ownCharacterId);
    bytes::PutU16(place, 420);
    bytes::PutU16(place, 380);
    place += Raw({2});
    ASSERT_TRUE(DispatchGuarded(7, place));
    ASSERT_NE(find<Tzor_MapCtrl>(), nullptr);
    EXPECT_NEAR(the<Tzor_MapCtrl>().focusX, 420.3f, 0.01f);
    EXPECT_NEAR(the<Tzor_MapCtrl>().focusY, 380.6f, 0.01f);
    EXPECT_EQ(Stage().droppedMessages, 0u);
}

TEST_F(AuditRoad, TheDeletionWarningOpensTheListWindowWithItsDay) {
    EnterBoth();
    ASSERT_TRUE(DispatchGuarded(50, std::string(1, char(123)) + RawDate(46100.25)));
    ASSERT_NE(find<TDask_Form>(), nullptr);
    TDask_Form& list = the<TDask_Form>();
    ASSERT_TRUE(list.IsOpen());
    EXPECT_EQ(list.title, "您的角色将于下列时间被删除"_gbk);
    EXPECT_EQ(list.LineText(3), "1.我已了解角色即将被删除"_gbk);
    list.Close();
}

}  // namespace
