// The timed quiz in a real window, tried as a new user would: a typed command asks the practice server
// for a quiz, the quiz window opens on the data kit's quiz file, a click picks the row, the answer
// button sends the choice, the server judges it and the verdict shows.
#include "xvfb_road.h"

#include <algorithm>

#include "base/gbk.h"
#include "events/windows/dask_stitchqa.h"
#include "hud/zor_controlform.h"
#include "hud/zor_noteform.h"
#include "ui/zor_button.h"
#include "ui/zor_edit.h"

namespace {

struct QuizRoad : XvfbRoad {
    static bool NoticeShown(const std::string& text) {
        auto* notes = find<Tzor_NoteForm>();
        return notes && std::any_of(notes->notices.begin(), notes->notices.end(),
                                    [&](const NoticeTicker::Notice& n) { return n.text == text; });
    }
    static std::pair<int32_t, int32_t> Centre(const Tzor_GrBasic& c) {
        const UiRect r = c.ScreenRect();
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    static TDask_StitchQA* Quiz() { return find<TDask_StitchQA>(); }
};

TEST_F(QuizRoad, ATypedCommandOpensATimedQuizWhoseAnswerIsSentJudgedAndShown) {
    InGame(120);  // the chat line's pace: a line goes at most every two seconds
    Do("world channel", [] { the<Tzor_ControlForm>().SetChatChannel(0, ""); });
    ClickLive("the chat line", [] { return Centre(*the<Tzor_ControlForm>().chatEditor); });
    Do("type", [] { PushText("/timedquiz"); });
    Then("typed", [] {
        auto* line = dynamic_cast<Tzor_Editor*>(the<Tzor_ControlForm>().chatEditor);
        return line && line->Text() == "/timedquiz";
    });
    Do("enter", [] { PushKey(SDLK_RETURN); });
    Then("the quiz window with its question", [] { return Quiz() && Quiz()->visible && Quiz()->questions.size() == 1; });
    auto place = std::make_shared<int32_t>(0);
    Do("the right place", [place] { *place = Quiz()->correctPositions.at(0); });
    ClickLive("the right row", [place] {
        const TDask_StitchQA& q = *Quiz();
        return std::pair{q.left + 60, q.top + 160 + 35 * (*place - 1)};
    });
    Then("the row picked", [place] { return Quiz() && Quiz()->selectedRow == *place - 1; });
    // The button acts as it goes down, so the window is gone by the release: its place is kept.
    auto button = std::make_shared<std::pair<int32_t, int32_t>>();
    Do("the answer button's place", [button] { *button = Centre(*Quiz()->answerButton); });
    ClickLive("the answer button", [button] { return *button; });
    Then("the answer sent and judged right", [this, place] {
        static const char* hex = "0123456789ABCDEF";
        const std::string sent = std::string("timed quiz answer 98 AC 0") + hex[*place] + ": right";
        return !Quiz() && ServerLogged(sent);
    });
    Then("the verdict shown", [] { return NoticeShown("答对了"_gbk); });
    EXPECT_EQ(Run(), 0);
    if (std::getenv("QL_XVFB_TRACE"))
        for (const std::string& l : serverLog) std::fprintf(stderr, "server: %s\n", l.c_str());
}

}  // namespace
