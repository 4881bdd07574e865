#pragma once
// The feature window of a player-founded sect: the pool of unassigned sect points is spent on the ten
// feature classes, one point raising one value by one. Values never fall below what they were at
// opening, so the request can only raise them; the server answers with its own verdict.
#include <array>
#include <cstdint>
#include <string_view>

#include "ui/zor_menu.h"

class Tzor_AddButton;
class Tzor_Button;
class Tzor_CloseButton;

class TDask_MyFactionFeature : public Tzor_Form {
public:
    static constexpr int32_t Classes = 10;
    static constexpr int32_t FoundingKinds = 12;
    static constexpr uint8_t FoundingPool = 10;
    static constexpr size_t PayloadBytes = 21;
    static constexpr uint16_t ConfirmedColour = 0x0841, RaisedColour = 0xF800;

    // The starting values of a founding kind (1..12), in class order; none for another kind.
    static const std::array<int16_t, Classes>* FeatureBaseTable(uint8_t kind);
    // The class labels, in class order (GBK).
    static const std::array<std::string, Classes>& ClassLabels();

    TDask_MyFactionFeature();
    ~TDask_MyFactionFeature() override;

    void Draw() override;

    // Kind 1..12: the founding pool and the kind's row; kind 0: the pool and values of the payload.
    // False (and nothing opens) for a kind without a row or a payload shorter than 21 bytes.
    bool Open(uint8_t kind, std::string_view payload);
    void AddPoint(int32_t cls);
    void RemovePoint(int32_t cls);
    // Sends the remaining pool and the ten values (161/20) and closes.
    void Confirm();
    void Reset();
    // Ends the modal state and frees the window; nothing is sent.
    void Close();
    void ShowAddButton(int32_t cls, bool on);
    void ShowRemoveButton(int32_t cls, bool on);

    uint8_t initialPool = 0;
    uint8_t pool = 0;
    std::array<int16_t, Classes> values{};
    std::array<int16_t, Classes> confirmed{};
    std::array<uint16_t, Classes> colours{};
    std::array<Tzor_AddButton*, Classes> addButtons{};
    std::array<Tzor_AddButton*, Classes> removeButtons{};
    Tzor_Button* okButton = nullptr;
    Tzor_Button* resetButton = nullptr;
    Tzor_CloseButton* closeButton = nullptr;
    int32_t boxPicture = -1;
    int32_t addPicture = -1, removePicture = -1, backPicture = -1;

private:
    void ShowAllAddButtons(bool on);
    bool closed_ = false;
};
