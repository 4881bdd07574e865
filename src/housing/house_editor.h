#pragma once
// The house layout editor: the resident arranges the furniture of the floor it stands on in the editing
// scene (kind 9). Every change goes to the engine's working layout at once; the spare layout holds the
// state before the last press for undo; nothing reaches the server until Finish sends the whole working
// layout (157/2), and the floor itself changes only when the server accepts it (187/2).
//
// The editor works on the house drawer's engine: its category stock, its working and spare layouts, its
// draw lists and its grid. The toolbar and the stock window above show what it holds.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "housing/house_grid.h"

class KInteriorEngine;
class TRALD_KDraw;
class TRALD_KBuildingNPC;
struct KLayoutRecord;

// A piece of furniture that still holds items: it may be neither deleted nor picked up.
struct KHouseContents {
    uint16_t kind = 0;
    int32_t col = 0, row = 0;
    bool operator==(const KHouseContents&) const = default;
};

class KHouseEditor {
public:
    static constexpr int32_t Categories = 22, MaxContents = 120;
    enum Mode : uint8_t { Place = 0, Delete = 1, Move = 2, Carry = 3 };

    explicit KHouseEditor(TRALD_KDraw& draw);
    ~KHouseEditor();
    KHouseEditor(const KHouseEditor&) = delete;
    KHouseEditor& operator=(const KHouseEditor&) = delete;

    // Sets the engine's placing, blocking and stall slots to this editor (and clears them again).
    void Attach();
    void Detach();

    // ---- opening (187/1) ----
    // The category stocks (placed plus in stock, category 1..22 at index 0..21), the furniture holding
    // items, then the floor re-placed into the working layout by the placing rules, no kind selected and
    // the spare layout a copy of the working one. The stall counters start from what the floor holds.
    void Open(const std::array<int32_t, Categories>& stock, const std::vector<KHouseContents>& contents);
    bool IsOpen() const { return open_; }
    bool HasNoContents(uint16_t kind, int32_t col, int32_t row) const;

    // ---- the rules ----
    bool CanPlaceAt(int32_t col, int32_t row);
    // Places the selected kind with its footprint ending at (col, row); true when placed.
    bool PlaceAtCell(int32_t col, int32_t row);
    void DeleteAtCell(int32_t col, int32_t row);
    void PickUpAtCell(int32_t col, int32_t row);
    // Every cell blocked, the floor freed, the editor's extra cells blocked, the standing working pieces
    // blocked.
    void RebuildWorkingBlockingGrid();

    // ---- the toolbar's commands ----
    void ChooseHouseCategory(int32_t row);
    void StartDelete();
    void StartMove();
    void Undo();
    void ToggleOverlay();
    // The category list's lines: the name padded to 12 bytes and the stock (none off the house maps).
    std::vector<std::string> CategoryLines() const;

    // ---- input in the editing scene ----
    void Press();
    void Release();
    // The frame's action at the cell under the screen point (x, y).
    void Tick(int32_t x, int32_t y);
    void RightClick();
    void ScrollView(int32_t direction);

    // ---- ending ----
    // The payload of 157/2: kind, column and row of every working record that has a kind, in record
    // order. Nullopt when a value does not fit its byte (nothing can be sent then).
    std::optional<std::string> LayoutBytes() const;
    // Finish: the working blocking, editing off, the house scene back, the layout sent. False (and the
    // editor left open) when the layout cannot be sent.
    bool Finish();
    // Close: counters cleared, the house scene back, 157/3 sent and the floor shown as it was.
    void Close();
    // The server's answer to the sent layout: accepted, the floor (and the building's copy) becomes the
    // working layout; refused, the floor is shown as it was. Without a sent layout nothing changes.
    void Accepted(TRALD_KBuildingNPC* building);
    void Refused();

    KInteriorEngine& Engine() { return engine_; }
    TRALD_KDraw& Draw() { return draw_; }

    bool PressActive = false, PressArmed = false;
    int32_t PurchaseStalls = 0, SalesStalls = 0;
    std::vector<KHouseContents> Contents;

    // What the editor needs of the scene and the link (empty: nothing happens).
    std::function<void(uint8_t kind)> setSceneKind;
    std::function<void(const std::string& payload)> sendLayout;  // 157/2
    std::function<void()> sendClose;                             // 157/3
    // The category list changed (the toolbar refreshes).
    std::function<void()> stockChanged;

private:
    int32_t Map() const;
    void StallRemoved(uint16_t kind);
    void PlaceForEditing(const KLayoutRecord& record);
    // The working records whose footprint holds the cell, in record order.
    std::vector<int32_t> RecordsAt(int32_t col, int32_t row) const;
    void Redrawn();
    const std::vector<KLayoutRecord>& Working() const;
    void BlockFootprintOf(const KLayoutRecord& record);
    void EndEditing();

    TRALD_KDraw& draw_;
    KInteriorEngine& engine_;
    bool open_ = false;
    bool awaitingAnswer_ = false;  // a sent layout waits for the server's answer
};

// The furniture number n (1..22) of a clicked furniture item asks the server to open the editor; on a map
// other than a house floor it is refused with a notice. True when the request was sent.
bool RequestHouseLayout(int32_t n, int32_t ownMap);
