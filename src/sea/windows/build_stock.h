#pragma once
// The panel across the bottom of the ship-building scene. While the scene lasts the HUD's control panel
// is hidden and this panel stands in for its chat line, channel button and channel pop-up (the line is
// sent through the hidden control panel); it carries the finish button, the buttons that scroll the stock
// columns and the two strips of ship places and that step through the parts of the selected stock page,
// the hover information on parts, the drag feedback and the job bars of the four worker places. It reads
// and changes the construction model and passes presses on to its drag start.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/zor_menu.h"
#include "hud/channel_stand_in.h"

class TDask_BuildShip;
class TDask_ChannelPop;
class TDask_DlgButton;
class TDask_TimeBar;
class Tzor_Button;
class Tzor_Editor;
struct ShipPartRecord;

class TDask_BuildStock : public Tzor_Form, public ChannelStandIn {
public:
    static constexpr int32_t Left = 0, Top = 480, Width = 800, Height = 120;
    static constexpr int32_t ChatMaxLength = 84;
    static constexpr int16_t JobSeconds = 120;

    TDask_BuildStock();
    // Frees the job bars, unregisters and frees the channel pop-up.
    ~TDask_BuildStock() override;

    // Registered by its opener, which gives the chat line the focus and hides strip 2 for ship type 1.
    static TDask_BuildStock& OpenPanel();
    // Modal state released, queued for freeing, global cleared.
    void Close();

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    void KeyDown(uint16_t& key, uint8_t shift) override;

    // ---- chat ----
    void FocusChat();
    void SendChat();
    void HistoryPrevious();
    void HistoryNext();
    // The channel of both buttons, the chat line focused; 1 (private) focuses the private-target input.
    void SelectChannel(int32_t index) override;
    void SetChannel(int32_t index);
    void SetTalkTargetByName(const std::string& name);
    void OpenChannelPop();

    // ---- scrolling and stepping (nothing while a part is dragged) ----
    void ScrollColumnsLeft();
    void ScrollColumnsRight();
    void SelectPreviousPart();
    void SelectNextPart();
    void ScrollStrip1Left();
    void ScrollStrip1Right();
    void ScrollStrip2Left();
    void ScrollStrip2Right();
    void FinishClick();
    // Both strip 2 buttons hidden for a ship of type 1 (it has no places there).
    void HideStrip2ForSmallShip();
    // The previous and next part buttons shown again (a part came onto a page).
    void ShowPartButtons();

    // ---- the item window ----
    // The controls the item window covers: chat line, channel button, strip 1 right and strip 2 right.
    void ShowControlsUnderItemWindow(bool shown);

    // ---- job bars ----
    void StartJobBar(int32_t workerPlace);
    void FreeJobBar(int32_t workerPlace);
    bool HasJobBar(int32_t workerPlace) const;
    // Advances and draws every bar; a full one ends its job through the model.
    void UpdateJobBars();

    // The lines of a part's information (GBK), 20 pixels apart; an empty line keeps its place.
    static std::vector<std::string> PartLines(const TDask_BuildShip& model, const ShipPartRecord& part, bool stockPart,
                                              int32_t shownPlace);
    static std::vector<std::string> PlaceLines(const TDask_BuildShip& model, int32_t place);

    Tzor_Button* finishButton = nullptr;
    Tzor_Editor* chatLine = nullptr;
    Tzor_Button* channelListButton = nullptr;
    TDask_DlgButton* channelButton = nullptr;
    Tzor_Button* columnsLeft = nullptr;
    Tzor_Button* columnsRight = nullptr;
    Tzor_Button* strip1Left = nullptr;
    Tzor_Button* strip1Right = nullptr;
    Tzor_Button* strip2Left = nullptr;
    Tzor_Button* strip2Right = nullptr;
    Tzor_Button* previousPart = nullptr;
    Tzor_Button* nextPart = nullptr;
    TDask_ChannelPop* channelPop = nullptr;
    std::array<std::unique_ptr<TDask_TimeBar>, 4> jobBars;
    int32_t typeNamePlate = -1;  // "seaf33"
    int32_t discardMark = -1;    // "seaf31"
    int32_t hoverFrame = -1;     // "seaf22"
    int32_t selectFrame = -1;    // "seaf23"

private:
    TDask_BuildShip* Model() const;
    void StepStrip(int32_t strip, int32_t by);
    bool Dragging() const;
    bool closed_ = false;
};
