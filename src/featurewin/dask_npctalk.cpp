#include "featurewin/dask_npctalk.h"

#include "base/global.h"

TDask_NpcTalk::~TDask_NpcTalk() { forget<TDask_NpcTalk>(this); }

void TDask_NpcTalk::SetUpDialogue(std::string_view t, int32_t v) {
    text = std::string(t);
    value = v;
    SetVisible(true);
}

// --- conference story pages ---
NpcTalkStoryHooks& TheNpcTalkStoryHooks() {
    static NpcTalkStoryHooks hooks;
    return hooks;
}
