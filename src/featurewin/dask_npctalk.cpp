#include "featurewin/dask_npctalk.h"

#include "base/global.h"

TDask_NpcTalk::~TDask_NpcTalk() { forget<TDask_NpcTalk>(this); }
