// The mail list and the pass-code window drawn for real from the data kit's pictures and fonts, compared
// with golden pictures: a list of three letters, one unread, and the window of a seeded pass code.
#include <gtest/gtest.h>

#include "base/frametick.h"
#include "base/global.h"
#include "base/nowms.h"
#include "base/random.h"
#include "base/settings.h"
#include "handlers/pass_code_messages.h"
#include "hud/bolk_passform.h"
#include "hud/vosk_mailunit.h"
#include "media/zor_db.h"
#include "media/zor_db_cachepic.h"
#include "media/zor_tpu_chin.h"
#include "platform/clock.h"
#include "platform/surface.h"
#include "support/font_writer.h"
#include "support/golden.h"
#include "support/mail_art.h"
#include "support/ui_art.h"
#include "text/consttexts.h"
#include "ui/zor_menuhandler.h"

namespace {

// The folder, the clock and the window manager are members, so they exist before the constructor's
// body writes files and reads the time, and they outlast the destructor's body.
class MailPicture : public ::testing::Test {
protected:
    MailPicture() {
        fixtures::WriteUiArchives(root.path());
        fixtures::WriteMailArchive(root.path());
        const fixtures::FontPair fonts = fixtures::RenderBig5Fonts(true);
        fixtures::WriteFontSet(root.path(), TheSharedKeys().fontKey, fonts, fonts);
        FontKind = 0;
        LoadFontFiles();
        SetUpGlyphCaches(0);
        make<Tzor_Chinese>();
        PixelBudget = PixelBudgetForTier(0);
        make<Tzor_CachePicDB>("pic\\menu.mrg").SetVideoTier(0);
        StartNowMs();
        FrameTick = static_cast<uint32_t>(NowMs());
    }
    // The windows are closed and the manager's queues run while the pictures and the text renderer
    // still exist; only then are those destroyed. The pass code seed is put back because one test
    // replaces it and it is shared.
    ~MailPicture() override {
        if (auto* w = find<TVosk_ListMailForm>()) w->CloseWindow();
        TBolk_PassForm::CloseInstance();
        manager->ProcessQueues();
        SetPassCodeSeed(TheSharedKeys().passCodeSeed);
        destroy<Tzor_CachePicDB>();
        destroy<Tzor_Chinese>();
        FreeGlyphAtlases();
        FreeFontFiles();
        FrameTick = 0;
    }
    void ExpectPicture(const char* name) {
        manager->ProcessQueues();
        platform::Surface& back = platform::BackSurface();
        back.Fill(0x0841);
        // The pointer is parked in the corner so that its position is the same for each picture.
        manager->SetPointer(0, 0);
        manager->DrawAll();
        const platform::LockedPixels px = back.Lock();
        auto result = fixtures::CompareToGolden(name, px.pixels, px.width, px.height, px.pitch);
        back.Unlock();
        EXPECT_TRUE(result.ok) << result.message;
    }
    // An entry is a length byte, the sender, the read flag and a title of exactly 30 bytes, so
    // "master" makes 1 + 6 + 1 + 30 = 38 bytes. Nothing separates entries, so a short title must
    // be padded with blanks or the next entry would be read from the wrong place; a longer one is
    // cut.
    static std::string Entry(const std::string& sender, uint8_t read, std::string title) {
        title.resize(30, ' ');
        return std::string(1, static_cast<char>(sender.size())) + sender + static_cast<char>(read) + title;
    }

    fixtures::TempDataRoot root;
    platform::ManualClock clock;
    Made<Tzor_MenuHandler> manager;
};

TEST_F(MailPicture, ListOfThreeLetters) {
    // The flag 0 makes the middle letter the unread one, so the picture holds both looks.
    ShowMailList(Entry("master", 1, "about the sword") + Entry("sister", 0, "duel tomorrow") + Entry("keeper", 1, "paid"));
    ExpectPicture("mail_list");
}

TEST_F(MailPicture, SeededPassCode) {
    // Both seeds are set before the request is handled, so the code and anything drawn at random
    // come out the same each time.
    SetPassCodeSeed(0x2468ACE1);
    SeedClientRandom(11);
    HandlePassCodeRequest(std::string{char(64), 1, 7, 3});
    ExpectPicture("pass_code");
}

}  // namespace
