#include "hud/zor_noteform2.h"

#include "base/global.h"

Tzor_NoteForm2::~Tzor_NoteForm2() { forget<Tzor_NoteForm2>(this); }
