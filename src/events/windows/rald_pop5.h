#pragma once
// The small modal menu that the conference, the headquarters tasks, the siege carts, the casino token
// exchange and the cross-server ranking NPC share. Its mode decides the title, the menu lines and what a
// click on a line sends; modes 252..254 show the conference results the server sends back. One global
// instance; every close leaves the manager at once and frees the window at the next queue pass.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/zor_menu.h"

class Tzor_CloseButton;

class Trald_Pop_5 : public Tzor_Form {
public:
    static constexpr int32_t ThinkSeconds = 180;
    static constexpr int32_t UrgentSeconds = 60;

    Trald_Pop_5();
    ~Trald_Pop_5() override;
    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    // Stores the line count (page) and the mode, lays out the result modes enlarged, then focuses the
    // window and makes it modal. A page longer than the mode's lines is cut to them.
    void ShowMode(int32_t page, int32_t mode);
    void Close();
    // The edition-number dialog of mode 254 answered.
    void HistoryNumberEntered(bool ok, int32_t number);
    // The task modes' think timer starts at the tick the talk began.
    void StartThinking(uint32_t talkTick);

    // The menu lines of the current mode as far as the page reaches.
    std::vector<std::string> MenuLines() const;
    // The line 1.. a click at the screen point selects (the last that holds it), 0 for none.
    int32_t LineAt(int32_t x, int32_t y) const;
    // True when line n lights up under the screen point.
    bool LineHot(int32_t n, int32_t x, int32_t y) const;
    // The box of mode 254's edition label.
    UiRect EditionLabelBox() const;
    // The think timer's seconds left now; 0 once the time is over.
    int32_t ThinkSecondsLeft() const;

    int32_t pageValue = 0;  // the number of menu lines shown
    int32_t mode = 0;
    std::string DateText;            // mode 252: the next match's time
    std::vector<std::string> Lines;  // modes 252..254: the result lines
    uint16_t HeldCount = 0;          // mode 254: editions held
    uint16_t EditionNumber = 0;      // mode 254: the edition shown
    int32_t thinkSecondsLeft = ThinkSeconds;
    uint32_t thinkStart = 0;
    bool shown = true;  // false while mode 254's edition dialog is up
    Tzor_CloseButton* closeButton = nullptr;

private:
    void Choose(int32_t line);
    void ChooseTask(int32_t line);
    void ChooseSiegeCart(int32_t line);
    void DrawContent(Tzor_MenuHandler& manager);
    void DrawMenuLines(Tzor_MenuHandler& manager);
    bool closed_ = false;
    bool enlarged_ = false;
    int32_t smallPicture_ = -1, largePicture_ = -1;
};

// The player's conference division (0 none, 1..3), set by the hero-list lines of mode 0; the edition
// queries of the tournament windows append it.
uint8_t& ConferenceDivision();
bool IsConferenceTaskMode(int32_t mode);

// The one opener of the menu: made and registered when absent, then shown in the mode with `page` menu
// lines (255 with 5 lines is the cross-server ranking NPC's menu).
void OpenConferenceMenu(int32_t mode, int32_t page);
// A headquarters task prompt (task modes only): opened only when no menu is open, its think timer
// counting from the tick the talk began.
void OpenConferenceTask(int32_t mode, uint32_t talkTick);
// The closers: a scene change closes only the prompts of modes 3 and 4; the battle start closes any mode.
void CloseConferenceMenuOnSceneChange();
void CloseConferenceMenu();
