#include "features/transport/vosk_mapform.h"

#include "base/global.h"

TVosk_MapForm::~TVosk_MapForm() { forget<TVosk_MapForm>(this); }
