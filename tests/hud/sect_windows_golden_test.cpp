// The sect status window (a member's view) and the sect rules window on its punishment page, drawn for
// real from the data kit's pictures and fonts, compared with golden pictures.
#include <gtest/gtest.h>

#include <optional>

#include "app/shared_dialogs.h"
#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "society/windows/dask_factionrule.h"
#include "society/windows/dask_myfactionmember.h"
#include "support/mrg_writer.h"
#include "support/sect_window_art.h"
#include "support/window_picture.h"
#include "ui/form_instance.h"
#include "ui/zor_edit.h"
#include "ui/zor_menuhandler.h"

namespace {

// Packs records byte by byte, hands them to a window's Fill and compares the drawn window with a
// stored picture. SectShort makes the fixed-width text field used in both records: a length byte,
// the text, then zeros up to the capacity, so "Ann" with capacity 16 takes 17 bytes and starts
// with 3. The text must fit the capacity, since a longer one would be cut while its length byte
// kept the full size. Setup order matters: the picture archive is written first, then the stage is
// built on that directory, then the shared dialogs.
std::string SectShort(std::string_view text, size_t capacity) {
    std::string s(1, static_cast<char>(text.size()));
    s += text;
    s.resize(1 + capacity, '\0');
    return s;
}

class SectPictures : public ::testing::Test {
protected:
    void SetUp() override {
        fixtures::WriteMrg(root.path() / "pic" / "menu8.mrg", fixtures::SectWindowPictures());
        stage.emplace(root.path());
        CreateSharedDialogs();
    }
    void TearDown() override {
        // Each test opens one of the two windows, yet both are destroyed here. The queues run
        // while the stage and the shared dialogs still exist; those two go afterwards, in the
        // reverse order of SetUp.
        destroy<TDask_MyFactionMember>();
        destroy<TDask_FactionRule>();
        the<Tzor_MenuHandler>().ProcessQueues();
        DestroySharedDialogs();
        stage.reset();
    }
    fixtures::TempDataRoot root;
    // Optional because the stage must not be built until SetUp has written the archive into root.
    std::optional<fixtures::WindowPictureStage> stage;
};

TEST_F(SectPictures, StatusOfAMember) {
    std::string r(4, '\0');
    r += SectShort("Ann", 16) + SectShort("Old", 16) + std::string(2, '\0') + SectShort("Wind", 8);
    bytes::PutU32(r, 123456);
    bytes::PutU32(r, 789);
    // The sum is 43624. Less the 34560 on the next line, 9064 remain: 3 times 2880, 4 times 96 and
    // 5 times 8.
    bytes::PutU32(r, 34560 + 2880 * 3 + 96 * 4 + 8 * 5);
    bytes::PutU32(r, 34560);
    bytes::PutU16(r, 3);
    bytes::PutU8(r, 4);
    bytes::PutU8(r, 9);
    bytes::PutU32(r, 12);
    // Negative values keep their two's complement bits through the cast, so -5 is written as
    // 0xFFFB.
    for (int16_t v : {12, 0, -5, 3, 0, -30, 7, 0, 1, -1}) bytes::PutU16(r, static_cast<uint16_t>(v));
    // The text part takes 49 bytes, the numbers 24 and the ten 16-bit values 20, which makes 93;
    // zeros fill the record to its fixed 104 before the names follow.
    r.resize(104, '\0');
    std::string names = SectShort("Bo", 16);
    // Eight name fields of 17 bytes: "Bo" is the first, "Cy" the fourth, and the others are empty
    // but still take their full width.
    for (int k = 1; k < 8; ++k) names += SectShort(k == 3 ? "Cy" : "", 16);
    std::string list;
    bytes::PutU16(list, 3);
    list += SectShort("Ann", 16) + SectShort("Head", 8) + "\x01";
    list += SectShort("Bo", 16) + SectShort("", 8) + "\x01";
    // The closing zero needs std::string(1, '\0'), because appending the literal "\0" would add
    // nothing and leave the last 27-byte entry one byte short.
    list += SectShort("Cy", 16) + SectShort("", 8) + std::string(1, '\0');
    auto& w = FormInstance<TDask_MyFactionMember>(2);
    ASSERT_TRUE(w.Fill(r + names + list));
    const auto result = fixtures::DrawWindowsAndCompare("sect_status_member", {25, 80, 750, 408}, 0, 0);
    EXPECT_TRUE(result.ok) << result.message;
}

TEST_F(SectPictures, RulesOnThePunishmentPage) {
    std::string block;
    for (int n = 0; n < 15; ++n) block += SectShort(n == 0 ? "no fighting" : "", 100);
    // Appends one 11-byte punishment record: 1 + 4 + 4 + 1 + 1. Five of them follow the fifteen
    // 101-byte rule texts, so the block is 1515 + 55 = 1570 bytes.
    const auto record = [&](uint8_t on, int32_t low, int32_t high, uint8_t kind, uint8_t minutes) {
        bytes::PutU8(block, on);
        bytes::PutI32(block, low);
        bytes::PutI32(block, high);
        bytes::PutU8(block, kind);
        bytes::PutU8(block, minutes);
    };
    record(1, 10, 200, 2, 30);
    record(0, 0, 0, 0, 0);
    record(1, 0, 0, 3, 120);
    record(0, 0, 0, 0, 0);
    record(1, -100, 100, 1, 5);
    auto& w = FormInstance<TDask_FactionRule>(1);
    ASSERT_TRUE(w.Fill(block));
    w.ShowPunishPage();
    const auto result = fixtures::DrawWindowsAndCompare("sect_rules_punishments", {65, 37, 692, 500}, 0, 0);
    EXPECT_TRUE(result.ok) << result.message;
}

}  // namespace
