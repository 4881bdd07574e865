#include "account/zor_talkform.h"

#include "base/global.h"

Tzor_TalkForm::~Tzor_TalkForm() { forget<Tzor_TalkForm>(this); }
