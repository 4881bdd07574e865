// The pass-code window: the request of 189/64, glyphs drawn from a seeded random source (a slashed
// zero, the zig-zag row shifts), the three tries, case, Cancel, and the code sent only when it matches.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/random.h"
#include "base/settings.h"
#include "handlers/mail_messages.h"
#include "hud/bolk_passform.h"
#include "hud/zor_noteform.h"
#include "media/mmxutil.h"
#include "media/zor_graph.h"
#include "net/zor_comm.h"
#include "support/wire_fake_socket.h"
#include "text/consttexts.h"
#include "ui/ui_fixture.h"
#include "ui/zor_edit.h"

namespace {

// Bench for the pass-code window with a fake link in place of the network, so a test can read what
// the client queued. It replaces two things that outlive a test, the glyph source and the
// pass-code seed, and the destructor puts both back.
class PassForm : public uitest::UiBench {
protected:
    WireFakeLink link;
    // The order of the members matters: the link must exist before its factory is handed over, and
    // the view further down refers to this object.
    Made<Tzor_Commute> commute{link.Factory()};
    Made<Tzor_NoteForm> notes;
    Tzor_CommuteTestView view{*commute};

    PassForm() {
        // Colours and row shifts come from the client's random source; a fixed seed makes every
        // run draw the same ones.
        SeedClientRandom(7);
        SetPassCodeSeed(0x1234);
        // No font loaded: glyphs come out blank, so only the slash shows.
        TBolk_PassForm::glyphBits = [](uint8_t*, size_t, int32_t, int32_t) -> size_t { return 0; };
    }
    // The window is closed and the queues are run first, while the replaced glyph source is still
    // in place; only then are the shared settings restored.
    ~PassForm() override {
        TBolk_PassForm::CloseInstance();
        manager->ProcessQueues();
        TBolk_PassForm::glyphBits = &Tzor_Chinese::CopyGlyphBits;
        SetPassCodeSeed(TheSharedKeys().passCodeSeed);
    }
    // The request carries the column before the row, the reverse of the arguments: Ask(3, 7) gives
    // 64, 1, 7, 3.
    static std::string Ask(int row, int column) { return std::string{char(64), 1, static_cast<char>(column), static_cast<char>(row)}; }
    // Empties the queue as it reads, so each call returns only what was sent since the last one.
    std::vector<std::string> Sent() {
        std::vector<std::string> out(view.normalList.begin(), view.normalList.end());
        view.normalList.clear();
        return out;
    }
    size_t Notices(const std::string& text) const {
        size_t n = 0;
        for (const auto& note : notes->notices) n += note.text == text;
        return n;
    }
    // A pixel value of 0 is background, so this counts the painted pixels of a cell.
    static int Lit(const TBolk_PassForm::Cell& cell) {
        int n = 0;
        for (uint16_t p : cell) n += p != 0;
        return n;
    }
};

TEST_F(PassForm, ARightCodeIsSentAndAcceptedOnce) {
    HandlePassCode(Ask(3, 7));
    auto* w = find<TBolk_PassForm>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->prompt, "请输入通关密码"_gbk);
    EXPECT_EQ(w->code, PassCode(3, 7));
    // The prompt is centred in 194 pixels at 8 per byte: seven characters are 14 bytes, so it
    // starts at 97 - 56 = 41.
    EXPECT_EQ(w->promptX, 194 / 2 - 4 * static_cast<int32_t>(w->prompt.size()));
    w->edit->SetText(PassCode(3, 7));
    w->Submit();
    EXPECT_EQ(Sent(), (std::vector<std::string>{std::string{char(49), char(171), 2} + PassCode(3, 7)}));
    EXPECT_EQ(find<TBolk_PassForm>(), nullptr);
    // The window can no longer be found but its object is still read here, which works only while
    // the queues have not been run.
    EXPECT_TRUE(w->edit->Text().empty());  // wiped before it goes
}

TEST_F(PassForm, ThreeWrongTriesEachWarnAndTheLastCloses) {
    HandlePassCode(Ask(100, 100));
    auto* w = find<TBolk_PassForm>();
    std::string lower = PassCode(100, 100);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // If the code had no letters, its lower-case form would be right and the wrong tries below
    // would prove nothing.
    ASSERT_NE(lower, PassCode(100, 100));  // the table has letters; letter case counts
    const std::string warning = "密码输入错误,请注意大小写..."_gbk;
    for (int attempt = 1; attempt <= 3; ++attempt) {
        w->edit->SetText(lower);
        w->Submit();
        EXPECT_EQ(Notices(warning), static_cast<size_t>(attempt));
        // The window stays after the first and second try and goes with the third. The warnings
        // add up, so each try must bring exactly one more.
        EXPECT_EQ(find<TBolk_PassForm>() != nullptr, attempt < 3) << attempt;
    }
    EXPECT_TRUE(Sent().empty());
}

TEST_F(PassForm, PositionsOutsideTheTableAreDropped) {
    // Rows and columns count from 1 to 100; the four pairs step just outside each end. The check
    // comes before the window is made, so a refused request leaves none behind.
    for (auto [row, column] : {std::pair{0, 5}, {5, 0}, {101, 5}, {5, 101}}) {
        EXPECT_THROW(HandlePassCode(Ask(row, column)), RangeError);
        EXPECT_EQ(find<TBolk_PassForm>(), nullptr);
    }
    // The column is there but the row byte is missing, which ends the message the same way.
    EXPECT_THROW(HandlePassCode(std::string{char(64), 1, 5}), RangeError);
}

TEST_F(PassForm, CancelKeepsTheWindowForTheNextRequest) {
    HandlePassCode(Ask(1, 1));
    auto* w = find<TBolk_PassForm>();
    w->edit->SetText("AB");
    // This wrong try is used up so that the reset of triesMade by the next request can be seen.
    w->Submit();
    w->Cancel();
    EXPECT_TRUE(w->edit->Text().empty());
    EXPECT_TRUE(Sent().empty());
    HandlePassCode(Ask(2, 2));
    // The same window object serves the next request, with a new code and a full set of tries.
    EXPECT_EQ(find<TBolk_PassForm>(), w);
    EXPECT_EQ(w->triesMade, 0);
    EXPECT_EQ(w->code, PassCode(2, 2));
}

TEST_F(PassForm, CancelPressedHidesTheWindowAndTheNextRequestShowsItAgain) {
    painter.SetSize("yes003", 140, 32);  // the edit line's box, which takes the pointer
    HandlePassCode(Ask(1, 1));
    TBolk_PassForm& w = *find<TBolk_PassForm>();
    w.edit->SetText("xy");
    // Cancel stands 82 pixels right of OK; it hides the window once its pressed frame has shown.
    const UiRect ok = w.okButton->ScreenRect();
    const int32_t x = ok.left + 82 + 10, y = ok.top + 10;
    Frame(x, y);
    manager->MouseDown(0, 0, x, y);
    // The modal hold ends as soon as the button is pressed, before the window itself disappears.
    EXPECT_EQ(manager->modalWindow, nullptr);
    Advance(300);
    Frame(x, y);
    manager->ProcessQueues();
    EXPECT_FALSE(w.visible);
    // Hidden is not closed: the window stays registered, and the next request must bring back its
    // visibility, modal hold and focus, with "xy" gone.
    EXPECT_TRUE(manager->IsRegistered(&w));
    EXPECT_TRUE(Sent().empty());

    HandlePassCode(Ask(5, 6));
    EXPECT_EQ(find<TBolk_PassForm>(), &w);
    EXPECT_TRUE(w.visible);
    EXPECT_EQ(manager->modalWindow, &w);
    EXPECT_EQ(manager->focus, w.edit);
    EXPECT_TRUE(w.edit->Text().empty());
}

TEST_F(PassForm, ServerVerdictAndAcknowledgement) {
    // Form 3 is answered at once with a short acknowledgement and needs no window. Form 2 carries
    // a verdict: 0 brings the refusal notice, 1 brings nothing, so the count stays at 1.
    HandlePassCode(std::string{char(64), 3});
    EXPECT_EQ(Sent(), (std::vector<std::string>{std::string{char(49), char(171), 1}}));
    HandlePassCode(std::string{char(64), 2, 0});
    EXPECT_EQ(Notices("密码错误"_gbk), 1u);
    HandlePassCode(std::string{char(64), 2, 1});
    EXPECT_EQ(Notices("密码错误"_gbk), 1u) << "a pass is no refusal";
}

TEST_F(PassForm, ZeroIsSlashedAndEveryGlyphHasOneColourAndZigZagShifts) {
    HandlePassCode(Ask(1, 1));
    TBolk_PassForm& w = *find<TBolk_PassForm>();
    w.code = "0O0a";
    // The request has already built glyphs for its own code, so the marks and pixels are cleared
    // before the replaced code is built.
    w.built.fill(0);
    for (auto& c : w.cells) c.fill(0);
    w.BuildGlyphs();
    // With blank glyphs just the slash is left: 8 rows of two pixels make 16. The letter O stays
    // empty, which is how a player tells it from zero.
    EXPECT_EQ(Lit(w.cells[0]), 16);  // two cells on each of rows 8..15
    EXPECT_EQ(Lit(w.cells[1]), 0);
    EXPECT_EQ(Lit(w.cells[2]), 16);
    EXPECT_EQ(w.built, (std::array<int32_t, 4>{1, 2, 3, 4}));
    std::set<uint16_t> colours(w.cells[0].begin(), w.cells[0].end());
    colours.erase(0);
    ASSERT_EQ(colours.size(), 1u);
    EXPECT_NE(std::find(TBolk_PassForm::Colours.begin(), TBolk_PassForm::Colours.end(), *colours.begin()),
              TBolk_PassForm::Colours.end());

    // The shifts climb 1, 2, 2, ... and every value is written as often as it is large.
    w.MakeRowShifts();
    EXPECT_EQ(w.shifts[0], 1);
    EXPECT_EQ(w.shifts[1], 2);
    EXPECT_EQ(w.shifts[2], 2);
    for (int32_t s : w.shifts) EXPECT_TRUE(s >= 1 && s <= 5) << s;

    // A narrow glyph's pixels that a shift pushes past column 23 are cut.
    TBolk_PassForm::glyphBits = [](uint8_t* to, size_t capacity, int32_t, int32_t) -> size_t {
        for (size_t i = 0; i < capacity; ++i) to[i] = 0xFF;  // every bit set: columns 6..21
        return capacity;
    };
    // Cells are numbered from 1 here, so cell 4 is cells[3].
    w.PaintNarrowGlyph(4, 'a');
    for (int32_t r = 0; r < 24; ++r) {
        int lit = 0;
        for (int32_t x = 0; x < 24; ++x) lit += w.cells[3][static_cast<size_t>(r * 24 + x)] != 0;
        // The 16 columns from 6 to 21 move right by the shift. Shifts 1 and 2 still fit, ending at
        // 22 and 23; shift 5 covers 11 to 26, of which 24 - 6 - 5 = 13 remain.
        EXPECT_EQ(lit, std::min(16, 24 - 6 - w.shifts[static_cast<size_t>(r)])) << r;
    }
}

TEST_F(PassForm, EveryRequestPaintsFreshColoursAndShifts) {
    TBolk_PassForm::glyphBits = [](uint8_t* to, size_t capacity, int32_t, int32_t) -> size_t {
        // A mixed bit pattern gives the glyphs a shape. Both requests ask for the same position
        // and so the same code; only fresh random colours and shifts can make the cells differ.
        for (size_t i = 0; i < capacity; ++i) to[i] = static_cast<uint8_t>(0x5A ^ i);
        return capacity;
    };
    HandlePassCode(Ask(4, 4));
    const auto first = find<TBolk_PassForm>()->cells;
    HandlePassCode(Ask(4, 4));
    EXPECT_NE(find<TBolk_PassForm>()->cells, first);
}

TEST_F(PassForm, TheTypedTextIsReadableAndA15BitDisplayGetsTheCellsConverted) {
    TBolk_PassForm::glyphBits = [](uint8_t* to, size_t capacity, int32_t, int32_t) -> size_t {
        for (size_t i = 0; i < capacity; ++i) to[i] = 0xFF;
        return capacity;
    };
    HandlePassCode(Ask(9, 9));
    TBolk_PassForm& w = *find<TBolk_PassForm>();
    w.edit->SetText("aB3");
    std::set<uint16_t> colours(w.cells[0].begin(), w.cells[0].end());
    colours.erase(0);
    ASSERT_EQ(colours.size(), 1u);
    // The cells keep one format whatever the display is; the conversion is expected in the drawn
    // fills, so this colour is compared as it is or through To555.
    const uint16_t colour = *colours.begin();
    for (const bool rgb555 : {false, true}) {
        Rgb555Display = rgb555;
        painter.Clear();
        Frame(0, 0);
        EXPECT_FALSE(painter.TextsOf("aB3").empty()) << "the player checks the letter case against the picture";
        // The square of the first cell, 24 by 24 pixels. Fills outside it are passed over because
        // each glyph has its own colour.
        const int32_t x0 = w.left + 25 + 24, y0 = w.top + 70;
        bool found = false;
        for (const auto& [r, c] : painter.fills)
            if (r.left >= x0 && r.right <= x0 + 24 && r.top >= y0 && r.bottom <= y0 + 24 && c != 0) {
                EXPECT_EQ(c, rgb555 ? To555(colour) : colour);
                found = true;
            }
        // Without this, a frame that painted nothing in the square would pass, since the loop
        // would have compared no colour.
        EXPECT_TRUE(found);
    }
    Rgb555Display = false;
}

TEST_F(PassForm, DrawnCellsAreReleasedByTheUpkeep) {
    HandlePassCode(Ask(1, 1));
    TBolk_PassForm& w = *find<TBolk_PassForm>();
    // Drawing makes the picture of a cell, and a single upkeep call afterwards must already
    // release it.
    w.Draw();
    EXPECT_TRUE(w.pictureMade[0]);
    w.AgeGlyphSurfaces();
    EXPECT_FALSE(w.pictureMade[0]);
}

}  // namespace
