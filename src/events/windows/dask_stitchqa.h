#pragma once
// The timed quiz window: it loads the quiz file of its kind, picks the questions the server's text names,
// places their answers, counts down each question and sends the player's choice (or the give-up) back.
// Kind 1 asks ten questions in a row; the others ask one. The server judges the answer.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "events/quiz_files.h"
#include "ui/zor_menu.h"

class Tzor_Button;

// The question panel the timed quiz and the quiz contest share: place, frame, background and row markers;
// the answer row 0..3 under a screen point (-1 for none); the row markers with the picked row lit.
void LayQuizPanel(Tzor_Form& w, int32_t& markerOn, int32_t& markerOff);
int32_t QuizRowAt(const Tzor_GrBasic& w, int32_t x, int32_t y);
void DrawQuizMarkers(const Tzor_GrBasic& w, uint8_t selectedRow, int32_t markerOn, int32_t markerOff);

class TDask_StitchQA : public Tzor_Form {
public:
    static constexpr uint8_t NoRow = 10;

    TDask_StitchQA();
    ~TDask_StitchQA() override;

    // Made, registered and loaded when no timed quiz is open (null otherwise). A quiz that finds no
    // question (a bad text, a missing or short file, a record beyond it) closes again at once with a
    // notice and sends nothing. Kind 2 is the riddle of the given lantern.
    static TDask_StitchQA* Open(uint8_t type, std::string_view text, int32_t lantern = 0);
    // Kind 1..7 and the rest of the opening message; false when no question was chosen.
    bool LoadQuiz(uint8_t type, std::string_view text);
    void AnswerClick();
    void GiveUp();
    void Close();

    void Draw() override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    Tzor_Button* answerButton = nullptr;
    Tzor_Button* leaveButton = nullptr;
    uint8_t questionIndex = 0;
    uint8_t secondsLeft = 0;
    uint8_t quizType = 0;
    uint32_t referenceTick = 0;
    int32_t markerOn = -1, markerOff = -1;
    uint8_t selectedRow = NoRow;
    int32_t lantern = 0;
    std::vector<int32_t> correctPositions;
    std::vector<QuizRecord> questions;  // answers in display order

private:
    void SendAnswer(std::string_view payload);
};
