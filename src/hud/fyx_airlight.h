#pragma once
// The sky-lantern window and its list pop-up. The player gives the lantern a theme (typed or one of 26),
// writes a wish (typed or one of 102) and sends it to a character clicked on the map or a player named:
// the lantern request carries receiver, item and theme; the wish travels as a wish-channel chat line that
// starts with the receiver's id and is echoed in the own message window.
// The two choices pop up as Tfyx_AirLightList (ui/fyx_airlightlist.h).
#include <cstdint>
#include <string>
#include <vector>

#include "ui/fyx_airlightlist.h"
#include "ui/vosk_memo.h"

class Tzor_Button;
class Tzor_Editor;
class Tzor_Label;
class Tzor_ScrollButton;

class Tfyx_AirLightForm : public Tzor_Form {
public:
    static constexpr int32_t ThemeBytes = 8;

    Tfyx_AirLightForm();
    ~Tfyx_AirLightForm() override;
    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    void Reset();
    void Open();
    void CloseLists();
    void ToggleThemes();
    void ToggleWishes();
    // A theme (0..25) or wish (0..101) chosen in its list.
    void ChooseTheme(int32_t index);
    void ChooseWish(int32_t index);
    void SendByClick();
    void SendByName();
    void Picked();
    void AnswerName(bool ok, const std::string& name);
    // The wish: each memo line trimmed and followed by one blank, the whole trimmed.
    std::string MemoWish() const;

    std::string receiverName;
    std::string theme;
    std::string wish;
    uint16_t lanternItem = 0;
    Tfyx_AirLightList* themeList = nullptr;
    Tfyx_AirLightList* wishList = nullptr;
    bool themeListOpen = false;
    bool wishListOpen = false;
    Tzor_Label* themeLabel = nullptr;
    Tzor_Editor* themeEditor = nullptr;
    Tzor_Label* wishLabel = nullptr;
    Tfyx_AirLightMemo* memo = nullptr;
    Tzor_Button* clickButton = nullptr;
    Tzor_Button* nameButton = nullptr;

private:
    void Deliver(int32_t receiverId, const std::string& name);
    void Toggle(bool& flag, Tfyx_AirLightList*& list, const char* picture, int32_t dy, uint8_t listMode);
    int32_t background_ = -1, overlay1_ = -1, overlay2_ = -1;
};

const std::string& LanternTheme(int32_t index);  // GBK; empty outside 0..25
constexpr int32_t LanternThemeCount = 26;
// Using a sky lantern: the window made (and registered) when absent, reset, the item set, opened.
void OpenSkyLanternWindow(uint16_t itemNumber);
// A battle or an abort hides the window and closes its lists; a window not shown is not queued again.
void HideSkyLanternWindow();
