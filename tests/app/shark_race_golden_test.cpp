// The shark race table drawn for real from the data kit's artwork and fonts and compared with a golden
// picture: the host and two members with their sharks and records, one of them ready.
#include <gtest/gtest.h>

#include <optional>

#include "app/shared_dialogs.h"
#include "base/bytes.h"
#include "base/global.h"
#include "pets/windows/bolk_sharkracemenu.h"
#include "pets/windows/bolk_smallmenu.h"
#include "platform/clock.h"
#include "player/zor_role.h"
#include "support/mrg_writer.h"
#include "support/shark_art.h"
#include "support/window_picture.h"
#include "ui/form_instance.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_man.h"

namespace {

// Sends one hand-packed message 29 to the race window and compares what is drawn with a golden
// picture. The fixture fills a temporary data folder, then builds the stage on it, the shared
// dialogs, the role and the player list; the test adds the players before the message that carries
// their ids.
class SharkRacePicture : public ::testing::Test {
protected:
    void SetUp() override {
        fixtures::WriteMrg(root.path() / "pic" / "menu10.mrg", fixtures::SharkWindowPictures());
        stage.emplace(root.path());
        CreateSharedDialogs();
        make<Tzor_Role>().id = 7;
        make<Tzor_PlayerManager>();
    }
    void TearDown() override {
        destroy<TBolk_SharkRaceMenu>();
        destroy<Tzor_PlayerManager>();
        destroy<Tzor_Role>();
        DestroySharedDialogs();
        stage.reset();
    }
    platform::ManualClock clock;
    fixtures::TempDataRoot root;
    // Optional so that construction waits until SetUp has written the archive; declared after
    // root, so the folder outlives it.
    std::optional<fixtures::WindowPictureStage> stage;
};

std::string Member(int32_t id, const std::string& shark, uint16_t wins, uint16_t losses, uint8_t ready) {
    std::string m;
    bytes::PutI32(m, id);
    bytes::PutU8(m, static_cast<uint8_t>(shark.size()));
    // Zeros pad the name to a fixed 16 bytes: "Finn" gets 12, and the whole record comes to 26. A
    // name over 16 bytes would wrap the unsigned subtraction.
    m += shark + std::string(16 - shark.size(), '\0');
    bytes::PutU16(m, wins);
    bytes::PutU16(m, losses);
    bytes::PutU8(m, ready);
    return m;
}

TEST_F(SharkRacePicture, RaceTableWithThreeMembers) {
    Tzor_PlayerManager& players = the<Tzor_PlayerManager>();
    const char* names[] = {"Host", "Jade", "Wolf"};
    // Ids 7, 8 and 9 match the records below; 7 is also the role's own id.
    for (int32_t i = 0; i < 3; ++i) players.GetPlayer(players.AddPlayer(7 + i))->name = names[i];
    std::string block;
    bytes::PutU16(block, 3);
    bytes::PutU8(block, 0);
    bytes::PutI32(block, 7);
    bytes::PutU8(block, 3);
    bytes::PutU8(block, 4);
    bytes::PutU8(block, 1);
    bytes::PutI32(block, 1000);
    block += Member(7, "Finn", 5, 2, 0) + Member(8, "Blue", 3, 3, 1) + Member(9, "Tide", 0, 4, 0);
    // Two zeroed records bring the block to five, 130 bytes after the 14 bytes of leading fields.
    block += std::string(2 * 26, '\0');
    TBolk_SharkRaceMenu& room = FormInstance<TBolk_SharkRaceMenu>();
    room.HandleMessage(29, std::string(1, char(29)) + block);

    const auto result = fixtures::DrawWindowsAndCompare("shark_race_table", {250, 35, 300, 400});
    EXPECT_TRUE(result.ok) << result.message;
}

}  // namespace
