#pragma once
// The NPC dialogue window: one global instance for short conversations of 40 kinds. 1 and 2 are the
// headquarters guard (the siege times; the siege's sides), 3 and 4 the Bright Peak battle and its banner
// field, 5 the travelling merchant, 6..16 road encounters (four ways to react, the server's outcome, an
// arrow to leave) and 17..40 the conference story scenes, line by line, ending in the conference
// window. Encounters run out after 300 s, story scenes after 180 s (with the stage's time-out message).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/zor_menu.h"

class Tzor_Button;

class TDask_NpcTalk : public Tzor_Form {
public:
    static constexpr uint32_t EncounterMs = 300000, StoryMs = 180000;
    static constexpr int32_t MerchantNpc = 39014, AfterMerchantNpc = 58204, NobodyNpc = 65535;

    // The kind is fixed at creation; kinds outside 1..40 are refused by the set-up.
    explicit TDask_NpcTalk(int32_t dialogue = 0);
    ~TDask_NpcTalk() override;

    // Stores the text and the page (the outcome 1..4 of an encounter), fills prompt and options by kind,
    // sets the speaker and shows the dialogue modally. A kind outside 1..40 or an encounter outcome
    // outside 1..4 raises RangeError; a dialogue never set up before then closes.
    void SetUpDialogue(std::string_view text, int32_t page);
    // The option row (0-based) under a screen point, -1 for none.
    int32_t OptionAt(int32_t x, int32_t y) const;
    // A click on option 1.. (what the left button does on a row).
    void ChooseOption(int32_t option);
    // The next-page arrow.
    void NextPage();
    void Close();
    // Portrait and name of the NPC; 65535 is nobody.
    void SetSpeaker(int32_t npc);
    // Encounter 6's fixed battle (outcome 2).
    void StartScriptedBattle();
    // The merchant's question answered.
    void MerchantConfirmed(bool ok);
    // The seconds left of the running timer, and whether it ran out (the dialogue then ends).
    int32_t SecondsLeft() const;
    void CheckTimer();

    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    // The speaker's figure in the portrait's box, for a speaker without a portrait.
    void DrawSpeakerFigure() const;

    int32_t dialogue = 0;  // the kind
    std::string prompt;
    std::string text;  // the stored message text (the schedule of kind 1)
    std::vector<std::string> options;
    int32_t selection = -1;
    int32_t portrait = -1, figure = -1;
    int32_t speakerX = 0, speakerY = 0;
    std::string speaker;
    Tzor_Button* arrow = nullptr;
    int32_t value = 0;  // the page: an encounter's outcome, a story's current line
    uint32_t startTime = 0;
    bool timerOn = false;
    bool setUp = false;
    int32_t merchantSlot = 0;  // the bag slot of the merchant-calling item

    bool IsEncounter() const { return dialogue >= 6 && dialogue <= 16; }
    bool IsStory() const { return dialogue >= 17 && dialogue <= 40; }

private:
    void EndByTimer();
    bool closed_ = false;
    int32_t background_ = -1;
};

// The merchant's dialogue (kind 5), opened by the merchant-calling item used from bag slot `slot`.
void OpenMerchantTalk(int32_t slot);
// The guard's (1, 2) and the Bright Peak (3, 4) dialogues an NPC service or message opens: nothing while
// a dialogue is open.
void OpenNpcTalk(int32_t kind, std::string_view text);
