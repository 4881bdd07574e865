#pragma once
// The alchemy furnace: the player's furnace level and experience, a progress bar and the six grades of
// virtual treasures. One piece takes half a shichen of game time (300,000 ms); the server confirms each and
// the next follows while pieces remain. Beside it the help window that a furnace item opens.
#include <cstdint>
#include <string>

#include "base/hook.h"
#include "features/stalls/vosk_compos.h"
#include "ui/zor_menu.h"

class Tzor_Button;

// What the server last reported of the player's furnace: mode 0 none, 1 tool refining, 2 pill refining.
struct FurnaceFacts {
    uint8_t mode = 0;
    uint16_t level = 0;
    int32_t experience = 0;
};

namespace goldstove {

inline constexpr int32_t Rows = 6;
inline constexpr int32_t MaxPieces = 144;
inline constexpr uint32_t PieceMs = 300'000;
inline constexpr uint32_t TestPieceMs = 1'000;
inline constexpr uint16_t AutoRefineItem = 23062;

// Whether a furnace level may refine the row (1..6).
bool LevelAllows(int32_t row, int32_t level);
// The product of the row (1..6) in the mode (1 tools, 2 pills); 0 for another row or mode.
int32_t ProductOf(int32_t row, uint8_t mode);
// "<<炼工具>> ", "<<炼丹>> " or nothing.
std::string ModeText(uint8_t mode);
// The pieces the materials carried allow: the smallest held div needed over the recipe's materials
// (up to the first quantity that is not positive); `held` counts one material.
template <class Held> int32_t PiecesAllowed(const RecipeRecord& recipe, Held held);

}  // namespace goldstove

class Tmirv_GoldStoveForm : public Tzor_Form {
public:
    Tmirv_GoldStoveForm();
    ~Tmirv_GoldStoveForm() override;

    void Open();
    void Close();
    // The refine button: the six rows in the shared list window.
    void ShowRecipeList();
    void ChooseRecipe(int32_t row);
    void OnCountEntered(bool ok, const std::string& text);
    void RefineNext();
    // A run saved before a scene change goes on in the new scene: the row (1..6) and the pieces left
    // come back into the advanced-skill controller, and the row's piece is asked for again.
    void ResumeRun(int32_t row, int32_t pieces);
    // Every frame with the scene: a piece whose time is up is reported once.
    void Tick(uint32_t now);
    // The hovered row (0..5) of the list: its materials beside the list.
    void ShowMaterials(int32_t row);
    // A press while the furnace is open: the run in progress ends (and, in the refining pointer, a hired
    // servant goes and the server hears the run stop).
    void CancelByPress(int32_t pointerMode);
    // Ends the run: no start time, no pieces, the pointer back to normal.
    void StopRun();

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    // The 1,000 ms test period instead of 300,000 ms; off unless the local settings turn it on.
    static inline bool fastTestPeriod = false;

    int32_t product = 0;
    int32_t largest = 0;
    uint32_t startTime = 0;  // 0 idle
    bool ready = true;
    uint8_t captionOffset = 0;
    bool captionHovered = false;
    Tzor_Button* refineButton = nullptr;

private:
    int32_t RecipeIndex() const;
    // The piece request with the recipe's index, under the refining pointer.
    void SendPiece(int32_t index);
};

class Tmirv_ExplainForm : public Tzor_Form {
public:
    Tmirv_ExplainForm();
    ~Tmirv_ExplainForm() override;
    void Open();
    // The button: the furnace opens when the player has learnt alchemy; the help closes either way.
    void Proceed();
    void Close();
    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
};

template <class Held> int32_t goldstove::PiecesAllowed(const RecipeRecord& recipe, Held held) {
    int32_t smallest = -1;
    for (const RecipeMaterial& m : recipe.materials) {
        if (m.quantity <= 0) break;
        const int32_t possible = static_cast<int32_t>(held(m.item)) / m.quantity;
        if (smallest < 0 || possible < smallest) smallest = possible;
    }
    return smallest < 0 ? 0 : smallest;
}
