#pragma once
// The headquarters NPC dialogue: one global instance while it is open. A summons that arrives while it
// is open is refused at once.
#include <cstdint>

#include "ui/zor_menu.h"

class TDask_NpcTalk : public Tzor_Form {
public:
    explicit TDask_NpcTalk(int32_t dialogueKind = 0) : kind(dialogueKind) {}
    ~TDask_NpcTalk() override;

    int32_t kind = 0;
};
