/*
 * Turns an opening text into arranged questions, runs a countdown over them and sends one payload
 * at the end. Open creates the form and LoadQuiz fills it; from then on Draw shows the question
 * and also drives the clock, while MouseDown only marks a row. The answer button, the leave button
 * and a run-out clock all lead to SendAnswer and then Close. The questions and correctPositions
 * lists run in parallel under questionIndex, so they must keep the same order and length while the
 * quiz runs.
 */
#include "events/windows/dask_stitchqa.h"

#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "base/random.h"
#include "base/settings.h"
#include "hud/hud_button.h"
#include "media/zor_file.h"
#include "net/msgsender.h"
#include "platform/files.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"
#include "ui/uipaint.h"
#include "ui/zor_button.h"
#include "ui/zor_menuhandler.h"
#include "world/shows/guess_lights.h"

namespace {

constexpr uint32_t StitchSecondMs = 1000;
constexpr uint8_t StitchRightAnswerSeconds = 15;
constexpr uint8_t StitchGiveUpChoice = 5;
constexpr uint8_t StitchNoChoice = 11;

uint32_t StitchRandom(uint32_t n) { return ClientRandom(n); }

// Gives nullopt for an unknown kind, an unresolved path or an unreadable file. The key is indexed
// by type - 1, so kind 1 uses entry 0; the lookup of the kind must succeed before that index is
// used.
std::optional<std::vector<QuizRecord>> StitchFile(uint8_t type) {
    const QuizTypeInfo* info = QuizTypeOf(type);
    const auto path = info ? ResolveDataPath(info->file) : std::nullopt;
    std::string bytes;
    if (!path || !platform::ReadWholeFile(*path, bytes)) return std::nullopt;
    return ReadQuizFile(bytes, TheSharedKeys().quizKeys[type - 1]);
}

// Without a role the value is worked out from four zeros, so a missing role alone does not stop
// the quiz; only a nullopt from QuizPlayerValue does.
std::optional<int32_t> StitchPlayerValue(uint8_t type) {
    const auto* role = find<Tzor_Role>();
    if (!role) return QuizPlayerValue(type, 0, 0, 0, 0);
    return QuizPlayerValue(type, role->Attr(21), role->Attr(23), role->Attr(25), role->Attr(60));
}

}  // namespace

// While a riddle's quiz is open no other lantern asks for its riddle.
static void SetLanternQuizOpen(bool open) {
    if (auto* lanterns = find<TDask_GuessLightHandler>()) lanterns->riddleOpen = open ? 1 : 0;
}

void LayQuizPanel(Tzor_Form& w, int32_t& markerOn, int32_t& markerOff) {
    w.SetBounds(180, 60, 500, 400);
    w.SetBorderWidth(8);
    w.UseFrameStyle3();
    UiPainter& paint = Painter();
    w.picture = paint.FindPic("ash006");
    markerOn = paint.FindPic("ash010");
    markerOff = paint.FindPic("ash009");
}

// Each row is 32 pixels high on a 35 pixel pitch, and the 3 pixels between rows belong to none.
// With top at 60, row 1 takes y 245 to 276, y 277 to 279 gives -1, and row 2 starts at 280.
int32_t QuizRowAt(const Tzor_GrBasic& w, int32_t x, int32_t y) {
    if (x < w.left + 38 || x >= w.left + 550) return -1;
    for (int32_t row = 0; row < 4; ++row)
        if (y >= w.top + 150 + 35 * row && y < w.top + 182 + 35 * row) return row;
    return -1;
}

// A selectedRow of NoRow (10) equals no row index, so all four markers are drawn unlit.
void DrawQuizMarkers(const Tzor_GrBasic& w, uint8_t selectedRow, int32_t markerOn, int32_t markerOff) {
    for (int32_t row = 0; row < 4; ++row)
        Painter().DrawPic(row == selectedRow ? markerOn : markerOff, w.left + 38, w.top + 155 + 35 * row, true);
}

TDask_StitchQA::TDask_StitchQA() {
    LayQuizPanel(*this, markerOn, markerOff);
    answerButton = MakeHudButton(this, 110, 315, 56, 30, "Buy002", [this] { AnswerClick(); });
    leaveButton = MakeHudButton(this, 300, 315, 56, 30, "Buy003", [this] { GiveUp(); });
    visible = true;
}

TDask_StitchQA::~TDask_StitchQA() { forget<TDask_StitchQA>(this); }

TDask_StitchQA* TDask_StitchQA::Open(uint8_t type, std::string_view text, int32_t lantern) {
    if (find<TDask_StitchQA>()) return nullptr;
    auto& quiz = FormInstance<TDask_StitchQA>();
    // Must be set before LoadQuiz, which looks up the riddle of kind 2 through it.
    quiz.lantern = lantern;
    if (quiz.LoadQuiz(type, text)) return &quiz;
    quiz.Close();
    notices::Notice("题目资料有误，无法作答"_gbk, 0);
    return nullptr;
}

// Everything that can fail comes before the lantern flag, the focus and the modal state are set,
// so a false return leaves none of them behind.
bool TDask_StitchQA::LoadQuiz(uint8_t type, std::string_view text) {
    quizType = type;
    questionIndex = 0;
    selectedRow = NoRow;
    correctPositions.clear();
    questions.clear();
    const std::optional<int32_t> value = StitchPlayerValue(type);
    if (!value) return false;  // the sum of the role's values does not fit: the quiz cannot be placed
    const SharedKeys& keys = TheSharedKeys();
    const std::optional<QuizRequest> request = ParseQuizText(type, text, *value, keys.quizSlotA, keys.quizSlotB);
    if (!request) return false;
    const auto records = StitchFile(type);
    if (!records) return false;
    int32_t record = request->record;
    // For kind 2 the lantern's own record replaces the one parsed from the text. A missing handler
    // or lantern gives 0, which the range check below turns into a failed load.
    if (type == 2) {
        auto* lanterns = find<TDask_GuessLightHandler>();
        const TDask_GuessLight* l = lanterns ? lanterns->At(lantern) : nullptr;
        record = l ? l->record : 0;
    }
    if (type == 1) {
        auto chosen = ChooseStitchQuestions(*records, request->positions, StitchRandom);
        if (!chosen) return false;
        questions = std::move(*chosen);
    } else {
        // Records count from 1: record 1 reads element 0, and a record equal to the file's size
        // reads the last element.
        if (record < 1 || static_cast<size_t>(record) > records->size()) return false;
        questions.push_back((*records)[static_cast<size_t>(record) - 1]);
    }
    correctPositions = request->positions;
    if (type == 2) SetLanternQuizOpen(true);
    // The i-th question is arranged around the i-th position, so AnswerClick can later compare the
    // picked row with correctPositions alone.
    for (size_t i = 0; i < questions.size(); ++i)
        questions[i] = ArrangeQuizAnswers(questions[i], correctPositions[i], type, StitchRandom);
    // The lookup cannot be null here, because StitchFile has already refused kinds without an
    // entry.
    secondsLeft = QuizTypeOf(type)->seconds;
    referenceTick = FrameTick;
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->SetFocus(answerButton);
        manager->SetModal(true, this);
    }
    return true;
}

// Kind 2 also carries its lantern number, cut to one byte. With no sender or an unknown kind
// nothing goes out, yet the callers still close the window.
void TDask_StitchQA::SendAnswer(std::string_view payload) {
    auto* sender = find<Tzor_MsgSender>();
    const QuizTypeInfo* info = QuizTypeOf(quizType);
    if (!sender || !info) return;
    if (quizType == 1) sender->SendMiscRequest(info->answerSub, 0, 0, payload);
    else if (quizType == 2) sender->SendMiscRequest(info->answerSub, 0, static_cast<uint8_t>(lantern), payload);
    else sender->SendGameCommand(info->answerSub, payload);
}

void TDask_StitchQA::AnswerClick() {
    if (questions.empty() || questionIndex >= correctPositions.size()) return Close();
    // Rows 0..3 become answers 1..4; with no row picked the value is 11, which lies outside the
    // four answers.
    const uint8_t chosen = selectedRow < 4 ? selectedRow + 1 : StitchNoChoice;
    if (quizType != 1) {
        SendAnswer(std::string(1, static_cast<char>(chosen)));
        return Close();
    }
    // Only kind 1 is compared locally. A right answer moves on and returns while questions remain;
    // a wrong one, or the last right one, falls through to the payload.
    if (chosen == correctPositions[questionIndex]) {
        ++questionIndex;
        selectedRow = NoRow;
        secondsLeft = StitchRightAnswerSeconds;  // the reference tick stays: the next second may come early
        if (questionIndex < correctPositions.size()) return;
    }
    // One byte per question: the correct position for each one passed, 0 from the missed one on. A
    // miss on the fourth of ten sends three positions and seven zeros.
    std::string payload;
    for (size_t i = 0; i < correctPositions.size(); ++i)
        payload.push_back(static_cast<char>(i < questionIndex ? correctPositions[i] : 0));
    SendAnswer(payload);
    Close();
}

void TDask_StitchQA::GiveUp() {
    // Giving up kind 1 sends zeros for every question, including those already answered correctly.
    if (quizType == 1) SendAnswer(std::string(correctPositions.size(), '\0'));
    else if (quizType == 2) SendAnswer(std::string(1, '\0'));
    else SendAnswer(std::string(1, static_cast<char>(StitchGiveUpChoice)));
    Close();
}

void TDask_StitchQA::Close() {
    if (quizType == 2) SetLanternQuizOpen(false);
    // The form is freed later, so a further AnswerClick may still arrive; the empty list sends it
    // into the early return, which transmits nothing.
    correctPositions.clear();
    CloseFormLater(this);
}

void TDask_StitchQA::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(picture, left, top, true);
    DrawQuizMarkers(*this, selectedRow, markerOn, markerOff);
    if (questionIndex < questions.size()) {
        const QuizRecord& q = questions[questionIndex];
        paint.DrawText(2, left + 25, top + 40, 0, 0x0841, 0, 476, 32, std::to_string(questionIndex + 1) + "." + q.Question, true);
        static constexpr int32_t AnswerRows[4] = {150, 185, 220, 258};
        for (int32_t n = 1; n <= 4; ++n)
            paint.DrawText(2, left + 76, top + AnswerRows[n - 1], 0, 0x0841, 0, 476, 18, q.Answer(n), true);
    }
    // The first test keeps the unsigned subtraction from wrapping if the tick is behind the
    // reference. The reference restarts at the current tick, so a 2500 ms gap between draws costs
    // one second, not two.
    if (FrameTick >= referenceTick && FrameTick - referenceTick > StitchSecondMs && secondsLeft > 0) {
        --secondsLeft;
        referenceTick = FrameTick;
    }
    if (secondsLeft == 0) {
        GiveUp();
        notices::Notice("时间到！请多加练习..."_gbk, 0);
        return;
    }
    paint.DrawText(0, left + 430, top + 20, 0, 0xF800, 0, 60, 16, std::to_string(secondsLeft), true);
}

// A press outside the four rows keeps the earlier pick.
void TDask_StitchQA::MouseDown(uint8_t, int32_t x, int32_t y) {
    if (const int32_t row = QuizRowAt(*this, x, y); row >= 0) selectedRow = static_cast<uint8_t>(row);
}
