#pragma once
// The headquarters NPC dialogue: one global instance while it is open, made for a dialogue number. A
// summons that arrives while it is open is refused at once.
#include <cstdint>
#include <string>
#include <string_view>

#include "base/hook.h"
#include "ui/zor_menu.h"

class TDask_NpcTalk : public Tzor_Form {
public:
    explicit TDask_NpcTalk(int32_t dialogue = 0) : dialogue(dialogue) {}
    ~TDask_NpcTalk() override;
    // Fills the dialogue with the server's text (empty: the dialogue's own lines) and shows it.
    void SetUpDialogue(std::string_view text, int32_t value);
    int32_t dialogue = 0;
    std::string text;  // GBK
    int32_t value = 0;
};

// --- conference story pages ---
// The next-page arrow of a conference story (kinds 17..40): the next line and its speaker; past the last
// line kind 27 ends stage 5 itself, every other kind hands on to the task prompt
// (OpenConferenceTask with the kind's conference mode and the tick the talk began) and the talk closes.
struct NpcTalkStoryHooks {
    Hook<void(TDask_NpcTalk& talk)> turnPage{"NpcTalkStoryHooks.turnPage"};
};
NpcTalkStoryHooks& TheNpcTalkStoryHooks();
