#pragma once
// The headquarters NPC dialogue: one global instance while it is open, made for a dialogue number. A
// summons that arrives while it is open is refused at once.
#include <cstdint>
#include <string>
#include <string_view>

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
