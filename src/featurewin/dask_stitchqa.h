#pragma once
// The timed quiz window: its quiz file type and the question numbers the server picked. A new quiz
// replaces the one the open window shows.
#include <cstdint>
#include <string>
#include <string_view>

#include "ui/form_instance.h"
#include "ui/zor_menu.h"

class TDask_StitchQA : public Tzor_Form {
public:
    ~TDask_StitchQA() override;
    // File type 1..7 and the server's text naming the questions.
    void LoadQuiz(uint8_t aFileType, std::string_view text);
    void Close() { CloseFormLater(this); }

    uint8_t fileType = 0;
    std::string questions;
    int32_t loads = 0;  // quizzes this window has shown
};
