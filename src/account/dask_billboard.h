#pragma once
// The choice menu of the top-ten rankings. An NPC service opens it in kind 1 (the ten golden rankings),
// 2 (the life-skill rankings) or 3 (the sects' best fighters); clicking an entry closes it and asks the
// server for that ranking (message 'V' + the request code), whose answer opens the ten-board.
//
//   auto& menu = FormInstance<TDask_billboard>();  // made, stored and registered
//   menu.SetKind(2);                               // filled, focused and modal
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ui/zor_menu.h"

class Tzor_CloseButton;

// The twenty ranking names (index 0 … 19) and the sixteen sect names (index 0 … 15), GBK; empty outside.
const std::string& RankingName(int32_t index);
const std::string& SectRankingName(int32_t index);

class TDask_billboard : public Tzor_Form {
public:
    static constexpr int32_t EntriesInView = 17;

    TDask_billboard();
    ~TDask_billboard() override;

    // Kinds other than 1, 2 and 3 leave the entries as they were; the window is focused and modal either way.
    void SetKind(int32_t aKind);
    // Leaves the modal state, unregisters the window and queues its freeing; its global is cleared now.
    void Close();

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    // The screen rectangle of entry i in view (first index ≤ i < end index), as drawn and as hit.
    UiRect EntryRect(int32_t i) const;
    // The request code of a hit entry of the current kind; none when it names no ranking.
    std::optional<uint8_t> RequestCode(int32_t hit) const;
    std::string Title() const;

    int32_t entryCount = 0;
    int32_t hitEntry = -1;
    int32_t firstIndex = 0;
    int32_t endIndex = 0;
    int32_t baseIndex = 0;
    Tzor_CloseButton* closeButton = nullptr;
    int32_t kind = 0;
    std::vector<std::string> entries;  // GBK

private:
    int32_t background_ = -1;
};
