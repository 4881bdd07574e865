/*
 * Stores each quiz over the last one and shows the window; loads rises even when the same quiz
 * repeats.
 */
#include "featurewin/dask_stitchqa.h"

#include "base/global.h"
#include "ui/form_instance.h"

TDask_StitchQA::~TDask_StitchQA() { forget<TDask_StitchQA>(this); }

void TDask_StitchQA::LoadQuiz(uint8_t aFileType, std::string_view text) {
    fileType = aFileType;
    questions = std::string(text);
    ++loads;
    visible = true;
}
