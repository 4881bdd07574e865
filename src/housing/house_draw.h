#pragma once
// The interior engine: the cell grid, the piece catalogue, the layout store, the picture cache and the
// draw lists of one kind of interior, and its drawing passes. The house engine and the headquarters engine
// are this one component made with InteriorKind::House or InteriorKind::Headquarters.
//
// The draw lists turn the placed kinds into pieces on three layers (0 floor, 1 standing, 2 upper), each
// kept in depth order (SortY, then AnchorX) as pieces are added. In the editing scene kinds (9, 7) the
// engine draws the whole interior itself; in the normal kinds (8, 6) it draws layer 0 and hands the
// layer-1 entries to the map controller, which sorts them with the characters and calls DrawPlacedPiece.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "housing/house_grid.h"
#include "housing/house_layouts.h"
#include "housing/house_pictures.h"
#include "housing/house_kinds.h"

struct KDrawEntry {
    uint16_t Picture = 0;  // 0 free
    int32_t Col = 0, Row = 0;
    int32_t AnchorX = 0, SortY = 0;
    uint16_t RecordIndex = 0;
};

class KDrawLists {
public:
    static constexpr int32_t Layers = 3, LayerEntries = 2500;
    KDrawLists();
    void Clear();
    // Selection-exchange order by SortY, then each run of equal SortY by AnchorX.
    void SortLayer(int32_t layer);
    std::array<std::vector<KDrawEntry>, Layers> Entries;
    std::array<int32_t, Layers> Counts{};
};

// One slot of the headquarters wall grid (filled by the walls).
struct KWallSlot {
    uint16_t Picture = 0;
    int32_t RecordIndex = 0;
};

class KInteriorEngine {
public:
    // Makes the engine with its grid all blocked, its category tables and phases. Files are read by Load.
    explicit KInteriorEngine(InteriorKind kind, uint32_t phaseSeed = 0);
    // The same with a cache made by the caller (tests, benchmarks).
    KInteriorEngine(InteriorKind kind, std::unique_ptr<KPictureCache> cache, uint32_t phaseSeed = 0);
    ~KInteriorEngine();
    KInteriorEngine(const KInteriorEngine&) = delete;
    KInteriorEngine& operator=(const KInteriorEngine&) = delete;

    // Reads the piece files under the data root with the [Keys] InteriorKinds setting, and (houses) the
    // four door overlays of pic\Scene6.mrg.
    void Load(const std::string& dataRoot);

    InteriorKind Kind() const { return kind_; }

    // ---- draw lists ----
    // Adds one piece on a layer (full layer: dropped); houses order the layer at once, headquarters when
    // asked.
    void AddPiece(uint16_t picture, int32_t col, int32_t row, uint16_t recordIndex, int32_t layer, bool sort = true);
    // The selected kind's pieces whose cells lie inside the grid, on the kind's layer.
    void AddKindPieces(int32_t col, int32_t row, uint16_t recordIndex, bool sort = true);
    // The layer of the selected kind's pieces (houses: by kind number; headquarters: by class).
    int32_t LayerOfKind(int32_t kind, uint8_t kindClass) const;
    void ClearDrawTables();
    // Makes the headquarters wall grid when it is missing; false for a house, which keeps none.
    bool PrepareWallGrid();

    // ---- passes ----
    void DrawEditingScene(int32_t viewX, int32_t viewY);
    // Draws layer 0 and returns the layer-1 entries the map controller sorts with the characters.
    void CollectForMapDraw(int32_t viewX, int32_t viewY, std::vector<int32_t>& list);
    void DrawPlacedPiece(int32_t viewX, int32_t viewY, int32_t tint, bool seeThrough, int32_t entry);
    void DrawPlacingCursor(int32_t viewX, int32_t viewY);
    void DrawBlockedOverlay(int32_t viewX, int32_t viewY);
    // The background shift of a house map: 35 on odd 24xxx maps, else 15 (headquarters 0).
    static int32_t GroundShift(InteriorKind kind, int32_t map);

    // ---- layouts (the steps that touch the draw tables and the blocking) ----
    void SelectFurnitureKind(int32_t kind) { Pieces.SelectFurnitureKind(kind); }
    // The first kind of the kind's category without changing the selection; houses answer only on the
    // house maps (23xxx, 24xxx), else 0.
    uint16_t CategoryOfKind(int32_t kind) const;
    void ClearLayout();
    void LoadCurrentLayout();
    void RedrawWorkingLayout();
    void SwapWorkingAndSpare();
    void BeginEditing();

    KCellGrid Grid;
    KPieceCatalogue Pieces;
    KLayoutStore Store;
    std::unique_ptr<KPictureCache> Cache;
    KDrawLists Draw;
    KAnimationPhases Phases;
    // Headquarters: 300 x 300 x 3 while walls are placed (made by PrepareWallGrid, freed with the draw
    // tables); houses keep none.
    std::vector<KWallSlot> WallGrid;

    Tzor_PlainPic* Target = &SceneFramePic;
    bool Editing = false;           // the placing cursor is drawn
    uint8_t EditMode = 0;           // 0 placing, 1 delete, 2 move
    bool OverlayOn = false;         // the blocked-cell overlay
    bool CanPlaceNow = false;
    int32_t OverlayColumnLimit = -1;  // headquarters outer maps: free cells beyond it are marked too
    uint8_t UpperDoorState = 0;     // houses: 2 closed
    uint8_t HouseKind = 0;          // houses: which door overlay
    int32_t StoredViewX = 0, StoredViewY = 0;
    // The editing pass draws every piece whole, also the pixels later pieces overwrite (the reference
    // the skipping pass is checked and measured against).
    bool DrawCoveredPixels = false;

    // What the owner supplies (empty: nothing is done).
    std::function<void(int32_t viewX, int32_t viewY)> drawGround;
    std::function<bool(int32_t col, int32_t row)> canPlaceAt;
    std::function<void()> rebuildSceneBlocking;   // after a layout is loaded
    std::function<void()> rebuildWorkingBlocking;  // after the working layout is redrawn
    std::function<void()> placeFixedPieces;       // headquarters
    // Houses: re-places a record of the current floor into the working layout by the editor's rules.
    std::function<void(const KLayoutRecord& record)> placeForEditing;
    std::function<void*(uint16_t record)> hitObject;
    std::function<bool(int32_t& x, int32_t& y)> ownScreenPos;  // false: no own character here
    std::function<void(uint16_t picture, int32_t screenX, int32_t screenY)> drawBeast;
    std::function<void(uint16_t record)> onHit;  // headquarters: sets the store's hover kind

    // The cell under the screen's top-left corner at the start of the current pass.
    InteriorCell PassOriginCell{};

private:
    void BeginDrawPass(int32_t viewX, int32_t viewY);
    KPieceDrawContext Context() const;
    void DrawLayerInOrder(int32_t layer, int32_t viewX, int32_t viewY);
    void PlaceRecords(int32_t layoutIndex, bool working);

    InteriorKind kind_;
    std::array<Tzor_Mem8bit, 4> doorOverlays_;
};
