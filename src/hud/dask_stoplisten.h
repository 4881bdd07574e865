#pragma once
// The chat lists window (modal): mode 1 the chat block list, mode 2 the friends list with its partner
// marks, mode 3 the server's mail reject list. Modes 1 and 2 read their file when they open and write
// it when they close; mode 3 sends each change and applies it when the server confirms. Names are
// asked and removals confirmed through the shared dialogs of account/.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/zor_menu.h"

class LogThumb;

// Made by its opener into its one global (make<TDask_StopListen>) and registered; Close frees it.
class TDask_StopListen : public Tzor_Form {
public:
    static constexpr int32_t Rows = 12;
    static constexpr size_t MaxRejects = 30;
    static constexpr size_t NameBytes = 16;

    TDask_StopListen();
    ~TDask_StopListen() override;

    // The openers' road (the command panel's list commands, message 190's reject list): the one window
    // is made, registered and opened in the mode unless a list window is already open.
    static TDask_StopListen* OpenNew(int32_t mode, std::string_view rejectList = {});

    // Mode 1..3; mode 3 takes the server's list (names, each after its length byte).
    void Open(int32_t mode, std::string_view rejectList = {});
    // A typed name (modes 1, 2): trimmed, cut to 16 bytes, looked up among the players on line.
    void Add(const std::string& text);
    // A picked character (modes 1..3).
    void Pick(int32_t playerId);
    // A typed reject name (mode 3): sent as a request, kept as the pending addition.
    void RequestReject(const std::string& text);
    // Removing the entry (modes 1, 2 at once; mode 3 asks the server).
    void Remove(int32_t index);
    void ToggleMark(int32_t index);
    // The server's answer to a reject change: (1 addition | 2 removal, 1 success).
    void ApplyRejectAnswer(std::string_view answer);
    // Writes the list of modes 1 and 2, ends the modal state and frees the window.
    void Close();
    void ResetView();
    // Scrolling twelve rows at a time: one row up or down, and the thumb placed for the first row.
    void ScrollUp();
    void ScrollDown();
    void PlaceThumb();
    int32_t ThumbMin() const { return 78; }
    int32_t ThumbMax() const { return height - 50; }

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    int32_t mode = 1;
    std::vector<std::string> names, ids, marks;  // parallel; marks in mode 2 only
    int32_t firstVisible = 0;
    int32_t visibleRows = 0;
    int32_t selected = -1;
    std::string pendingAddition;
    int32_t pendingRemoval = -1;
    int32_t thumbTop = 78;
    LogThumb* thumb = nullptr;

private:
    struct LogScroll Scroll();
    // The type and pick labels' rectangles (the pick label is shorter in modes 2 and 3).
    UiRect TypeLabel() const;
    UiRect PickLabel() const;
    // Where a click takes each label (short only in mode 2).
    UiRect TypeClickArea() const;
    UiRect PickClickArea() const;
    int32_t Count() const { return static_cast<int32_t>(names.size()); }
    bool Listed(const std::string& name) const;
    void AskForName();
    void Notice(const std::string& text);
};
