#pragma once
// The battle talk window: the current line of a battle's scripted talk under its speaker's portrait, the
// own character's figure or an NPC's, drawn on the back surface over the battlefield.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/hook.h"
#include "battle/kesh_fight.h"

// The portrait drawn into the window's box when it is not a face picture.
struct TalkPortrait {
    enum Kind : uint8_t { None, OwnFigure, NpcFigure, OwnFrame } kind = None;
    int32_t model = 0;                 // OwnFigure: the own fighter's look value
    std::array<int16_t, 3> looks{};    // OwnFigure: the own character's worn looks
    int32_t figure = 0;                // NpcFigure
    int32_t set = 0, group = 0, frame = 0;  // OwnFrame: the picture cache's frame picture
    bool operator==(const TalkPortrait&) const = default;
};
// What the window draws this frame: the window picture (and a face picture), the portrait, the texts.
struct TalkWindowPlan {
    std::vector<TKesh_Fight::PanelDraw> pictures;
    TalkPortrait portrait;
    std::vector<TKesh_Fight::PanelDraw> texts;
};
// What the window knows of the speaker and of the own character.
struct TalkSpeaker {
    bool found = false;  // the NPC data table has the speaker's record
    std::string name;
    uint16_t face = 0, figure = 0;
};
struct TalkOwnCharacter {
    std::array<int16_t, 3> looks{};
    std::optional<std::pair<int32_t, int32_t>> portrait;  // sex code and portrait number
};
// Empty while the battle has no talk window to show (not a talk mode, no dialogue running).
TalkWindowPlan PlanTalkWindow(const TKesh_Fight& fight, bool dialogueRunning, const TalkSpeaker& speaker,
                              const TalkOwnCharacter& own);

struct TalkWindowHooks {
    // The own role's sex code (1 or 2) and portrait number, for its portrait frame.
    Hook<std::optional<std::pair<int32_t, int32_t>>()> ownPortrait{"TalkWindowHooks.ownPortrait"};
};
TalkWindowHooks& TheTalkWindowHooks();
