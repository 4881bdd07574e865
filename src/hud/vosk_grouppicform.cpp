#include "hud/vosk_grouppicform.h"

#include "base/global.h"

TVosk_GroupPicForm::~TVosk_GroupPicForm() { forget<TVosk_GroupPicForm>(this); }
