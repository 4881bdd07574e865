#include "world/action_looks.h"
#include "world/zor_manmanager.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "media/zor_file.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"
#include "support/tempdir.h"
#include "support/wire_fake_socket.h"
#include "world/flash_drawers.h"
#include "world/flash_pics.h"

namespace {

std::string FlashRecord(int32_t id, int32_t frameW, int32_t frameH, uint8_t nameLength = 2) {
    std::string r(FlashDefinition::RecordBytes, '\0');
    std::memcpy(r.data(), &id, 4);
    r[4] = 1;
    r[5] = 2, r[6] = 'f', r[7] = 'x';
    r[107] = 1;
    r[116] = 100;
    r[118] = 1;
    std::memcpy(r.data() + 119, &frameW, 4);
    std::memcpy(r.data() + 123, &frameH, 4);
    r[154] = static_cast<char>(nameLength);
    return r;
}
std::string FlashFile(int32_t count, const std::string& records) {
    std::string f(4, '\0');
    std::memcpy(f.data(), &count, 4);
    return f + records;
}

TEST(FlashPictures, DefinitionsAreReadWholeAndIdsMapToSlotsOrNone) {
    const auto defs = ReadFlashDefinitions(FlashFile(2, FlashRecord(1, 60, 60) + FlashRecord(2, 0, 0, 250)));
    ASSERT_EQ(defs.size(), 2u);
    EXPECT_EQ(defs[0].archive, "fx");
    EXPECT_EQ(defs[0].interval, 100);
    EXPECT_EQ(defs[1].displayName.size(), 128u); // a length beyond the field is held to it
    EXPECT_TRUE(ReadFlashDefinitions(FlashFile(0, FlashRecord(1, 60, 60))).empty());
    EXPECT_TRUE(ReadFlashDefinitions(FlashFile(-5, FlashRecord(1, 60, 60))).empty());
    EXPECT_EQ(ReadFlashDefinitions(FlashFile(9, FlashRecord(1, 60, 60) + "abc")).size(), 1u);
    EXPECT_EQ(FlashSlotOf(2, 2), 1);
    EXPECT_EQ(FlashSlotOf(3, 2), -1); // id 3 of a 2-definition file has no slot
    EXPECT_EQ(FlashSlotOf(0, 2), -1);
    EXPECT_EQ(FlashSlotOf(-1, 2), -1);
}

TEST(FlashPictures, StripsAreCutAcrossOrDownAndAZeroFrameIsNoPicture) {
    EXPECT_EQ(FlashFrameLayout(480, 60, 60, 60)->frameCount, 8);
    EXPECT_EQ(FlashFrameLayout(480, 60, 60, 60)->direction, 1);
    EXPECT_EQ(FlashFrameLayout(60, 480, 60, 60)->frameCount, 8);
    EXPECT_EQ(FlashFrameLayout(60, 480, 60, 60)->direction, 2);
    EXPECT_FALSE(FlashFrameLayout(480, 60, 0, 60));
    EXPECT_FALSE(FlashFrameLayout(480, 60, 60, 0));
    EXPECT_FALSE(FlashFrameLayout(30, 30, 60, 60));
}

TEST(FlashPictures, RemainingTimeTexts) {
    struct Case {
        int32_t seconds;
        std::string text;
    };
    for (const Case& c :
         {Case{90061, "(1"_gbk + "天"_gbk + "1" + "时"_gbk + ")"}, Case{86400, "(1"_gbk + "天"_gbk + ")"},
          Case{3601, "(1"_gbk + "时"_gbk + ")"}, Case{61, "(1"_gbk + "分"_gbk + "1" + "秒"_gbk + ")"},
          Case{59, "(59"_gbk + "秒"_gbk + ")"}, Case{0, "("_gbk + "永久"_gbk + ")"}})
        EXPECT_EQ(FlashRemainingText(false, c.seconds), c.text) << c.seconds;
    EXPECT_EQ(FlashRemainingText(true, 100), "("_gbk + "失效"_gbk + ")");
}


TEST(FlashPictures, DrawersAnimateCountDownAndAskForRemoval) {
    TempDir dir;
    SetRoots(dir.path(), dir.path());
    // An 8-frame strip, 60 pixels a frame, whose header gives the frame size.
    const std::vector<uint16_t> palette{0, 0x0841};
    const std::vector<uint8_t> idx(480 * 60, 1);
    fixtures::WriteMrg(dir.path() / "fx", {{"s", fixtures::RlePictureEntry(480, 60, 60, 0, palette, idx)},
                                           {"t", fixtures::RlePictureEntry(480, 60, 60, 60, palette, idx)}});
    std::string one = FlashRecord(1, 0, 0), two = FlashRecord(2, 0, 0), off = FlashRecord(3, 0, 0),
                flat = FlashRecord(4, 0, 0);
    for (std::string* r : {&one, &two, &off, &flat}) {
        (*r)[118] = 0;  // frame size from the picture
        (*r)[56] = 1, (*r)[57] = 't';
        (*r)[127] = 1;
    }
    off[4] = 0;  // disabled
    flat[57] = 's';
    Made<TFlashPicManager> flashes;
    flashes->LoadFromBytes(FlashFile(4, one + two + off + flat));
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Tzor_CommuteTestView sent{*commute};
    Made<Tzor_MsgSender> sender{5000u};

    FrameTick = 10'000;
    TSingleFlashPicDraw d;
    ASSERT_TRUE(d.Start(1, 3));
    EXPECT_EQ(d.GetPicMem()->frameCount, 8);
    EXPECT_FALSE(d.Start(2, 5));  // the drawer holds effect 1 until cleared
    Tzor_PlainPic target(800, 600);  // new pixels hold whatever the memory held: start from black
    for (int32_t y = 0; y < 600; ++y) std::fill_n(target.Row(y), 800, uint16_t{0});
    d.Draw(100, 100, 0, 0, target);
    EXPECT_EQ(target.PixelAt(110, 110), 0x0841);  // added onto black
    FrameTick += 100;
    d.Draw(100, 100, 0, 0, target);
    EXPECT_EQ(d.CurrentFrame(), 0);  // not more than the interval yet
    FrameTick += 1;
    d.Draw(100, 100, 0, 0, target);
    EXPECT_EQ(d.CurrentFrame(), 1);
    // The countdown: after the second whole second remaining drops to 1 and the drawer stops.
    for (int i = 0; i < 30 && d.IsActive(); ++i) {
        FrameTick += 101;
        d.Draw(100, 100, 0, 0, target);
    }
    EXPECT_FALSE(d.IsActive());
    EXPECT_EQ(sent.TakeOutgoing(), std::vector<std::string>{std::string("\x9F\x3A\x03\x01\x00", 5)});
    EXPECT_EQ(d.GetRemainingText(), "(1秒)"_gbk);

    // A disabled definition is never drawn; a permanent one never runs out.
    d.Clear();
    EXPECT_EQ(d.GetRemainingText(), "(失效)"_gbk);
    ASSERT_TRUE(d.Start(3, 0));
    EXPECT_FALSE(d.HasPicture());
    TSingleFlashPicDraw forever;
    ASSERT_TRUE(forever.Start(2, 0));
    for (int i = 0; i < 30; ++i) {
        FrameTick += 500;
        forever.Draw(100, 100, 0, 0, target);
    }
    EXPECT_TRUE(forever.IsActive());
    // An id from the server without a slot, and a strip whose header gives no frame height, are no picture.
    EXPECT_EQ(flashes->GetPicture(9), nullptr);
    EXPECT_EQ(flashes->GetPicture(4), nullptr);
    SetRoots(".", ".");
}

} // namespace
