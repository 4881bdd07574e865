#include "hud/zor_noteform.h"

#include "base/global.h"

Tzor_NoteForm::~Tzor_NoteForm() { forget<Tzor_NoteForm>(this); }

void Tzor_NoteForm::AddNotice(const std::string& text, uint8_t colour) { notices.push_back({text, colour}); }

void Tzor_NoteForm::DrawNoticeTicker() {}
