// The panels keep the numbers of the pictures they draw every frame; a painter put in their place is
// asked again, so a frame never draws a number the painter in force did not give.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "../ui/ui_fixture.h"
#include "base/global.h"
#include "hud/zor_controlform.h"
#include "hud/zor_noteform.h"
#include "hud/zor_noteform2.h"
#include "ui/zor_menuhandler.h"

namespace {

std::set<int32_t> DrawnNumbers(const uitest::RecordingPainter& painter) {
    std::set<int32_t> drawn;
    for (const auto& p : painter.pics) drawn.insert(p.pic);
    return drawn;
}

TEST(PanelPictureNumbers, EveryFrameDrawsTheNumbersOfThePainterInForce) {
    std::optional<uitest::RecordingPainter> first(std::in_place);
    Made<Tzor_MenuHandler> windows;
    Made<Tzor_NoteForm> notes;
    Made<Tzor_NoteForm2> notes2;
    Made<Tzor_ControlForm> panel;
    panel->visible = notes->visible = notes2->visible = true;
    const auto frame = [&] {
        for (Tzor_GrBasic* form : {static_cast<Tzor_GrBasic*>(&*panel), static_cast<Tzor_GrBasic*>(&*notes),
                                   static_cast<Tzor_GrBasic*>(&*notes2)})
            form->Update(*windows);
    };
    frame();
    ASSERT_TRUE(first->numbers.count("yu001"));
    // A later frame draws the same pictures.
    const std::set<int32_t> firstFrame = DrawnNumbers(*first);
    first->Clear();
    frame();
    EXPECT_EQ(DrawnNumbers(*first), firstFrame);

    // Another painter numbers the same names otherwise.
    first.reset();
    uitest::RecordingPainter second;
    for (int i = 0; i < 50; ++i) second.Pic("other" + std::to_string(i));
    frame();
    const std::set<int32_t> drawn = DrawnNumbers(second);
    // The panel's frame, the first and the second message window's backgrounds and scroll track.
    for (const char* name : {"yu001", "yu008", "yu005", "scr004"}) {
        ASSERT_TRUE(second.numbers.count(name)) << name << " was not asked of the painter in force";
        EXPECT_TRUE(drawn.count(second.numbers.at(name))) << name;
    }
}

}  // namespace
