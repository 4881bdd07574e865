#pragma once
// The NPC talk window: a portrait on the left, the speaker's name under it, the current page of text,
// two arrows that turn the pages and up to six numbered answers. One instance serves every talk: pages
// that alternate between the player (even) and the NPC (odd), a script whose pages name their speaker by
// NPC number (0 the player), or a question whose answers close the window and report their index. While
// it is open the scene's event flag is set; closing it ends the running scene effect.
//
// The player's own portrait comes from the player directory (sex and face byte), the character on the
// map (face code) and the cached portrait pictures.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ui/zor_button.h"
#include "ui/zor_menu.h"

// The portrait table entry (group, frame) of the own character: frame from the face byte (less 127 for
// sex 2), replaced by the face code's own for the special faces.
struct PortraitFrame {
    int32_t group = 0, frame = 0;
    friend bool operator==(const PortraitFrame&, const PortraitFrame&) = default;
};
PortraitFrame OwnPortraitFrame(uint8_t sex, uint8_t faceByte, int32_t faceCode);
// The sex code (1, or 2 for the female picture set) and the portrait byte of the own player record;
// empty before the role or the player directory is made.
std::optional<std::pair<int32_t, int32_t>> OwnSexAndPortrait();
// The own portrait's picture: -1 while the own player record or the portrait pictures are missing.
int32_t OwnPortraitPicture();

class Tzor_TalkForm : public Tzor_Form {
public:
    using AnswerCallback = std::function<void(int32_t answer)>;
    static constexpr int32_t MaxPages = 64;
    static constexpr size_t PageBytes = 250;
    static constexpr int32_t MaxAnswers = 6;

    Tzor_TalkForm();
    ~Tzor_TalkForm() override;

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    void Clear();
    void SetSpeaker(const std::string& name);
    // No NPC (portrait and figure -1) or an NPC by its portrait number (0: none) and figure.
    void SetNoNpc();
    void SetNpc(int32_t portraitNumber, int32_t figureNumber);
    void SetPortraitByNpcNumber(int32_t npcNumber);
    void SetText(const std::string& text);
    void SetAnswer(int32_t index, const std::string& text);
    void SetAnswers(const std::vector<std::string>& texts);
    // A talk of more than 64 pages shows its first 64.
    void ShowPages(const std::vector<std::string>& texts);
    void ShowScript(const std::vector<int32_t>& speakers, const std::vector<std::string>& texts);
    void ShowModal(AnswerCallback callback);
    void NextPage();

    // True on the player's turn for the current page.
    bool PlayersTurn() const;
    UiRect AnswerRect(int32_t i) const { return answerRects[static_cast<size_t>(i)]; }

    int32_t portrait = -1;
    int32_t figure = -1;
    bool firstDraw = false;
    bool hasAnswers = false;
    std::string speakerName;
    std::array<std::string, MaxAnswers> answers{};
    std::array<UiRect, MaxAnswers> answerRects{};
    std::array<uint16_t, MaxAnswers> answerColors{};
    int32_t answerCount = 0;
    int32_t currentPage = 0;
    int32_t pageCount = 0;
    AnswerCallback closeCallback;
    int32_t nameX = 0, nameY = 0;
    std::array<std::string, MaxPages> pages{};
    Tzor_Button* upperArrow = nullptr;
    Tzor_Button* lowerArrow = nullptr;
    int32_t chosenAnswer = -1;
    bool scriptMode = false;
    std::vector<int32_t> pageSpeakers;

private:
    void FindFirstPage();
    void SetArrows();
    void Finish();
    void Show();
    int32_t background = -1;
};
