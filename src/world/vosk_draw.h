#pragma once
// The terrain of the world map the player is on: a grid of 48-pixel cells with five byte layers each
// (ground type, edge style, skip flag, mountain piece, coast piece), a walk mask of 16-pixel walk cells,
// a sea mask of 48-pixel cells, four lists of placed components and the ground textures the map uses.
// One instance lives for the game stage; the scene controller loads a map into it on every entry to a
// world map, and the map controller asks it to draw the ground and answers walk questions from it.
//
// The walk mask is stored most significant bit first in 1,441-byte columns, the sea mask least
// significant bit first in 480-byte columns, as the map files hold them.
//
// A map entry that is not what it claims (sizes beyond the grid, lists beyond their room, a short or
// damaged pack) is refused as a whole: the refusal is logged and the instance holds an empty map on
// which every walk cell is blocked. Nothing of a refused entry is kept.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "base/hook.h"

#include "media/zor_graph.h"
#include "media/zor_util_cache.h"

class Tzor_MrgFile;

// One placed component: the catalogue number and the cell it is anchored to.
struct TVosk_MapComponent {
    int32_t Number = 0;
    int32_t Column = 0;
    int32_t Row = 0;
};

// A catalogue entry: how the component's picture is named, sized, anchored and animated.
struct TVosk_Com {
    int32_t Id = -1;  // -1: the slot is empty
    std::string Name;
    int32_t Width = 0;
    int32_t FrameHeight = 0;
    int32_t AnchorX = 0;
    int32_t AnchorY = 0;
    uint8_t Reserved = 0;
    uint8_t FrameCount = 255;  // 255: not animated
    uint8_t FrameDelay = 0;
    std::array<uint8_t, 5> ReservedBytes{};
    PicRect SourceRect;
    bool Hidden = false;
};

// A cached 48 × 48 ground tile: Index is its current water frame, States its three valid flags. A frame's
// buffer is made when the frame is first written: only animated water ever writes frames 1 and 2, and
// a frame never written draws nothing.
class TVosk_CahPic : public Tzor_CahPic {
public:
    std::array<Tzor_PlainPic, 3> Frames;
    // Frame i (0..2) for writing, made 48 × 48 on first use.
    Tzor_PlainPic& Frame(size_t i);
};

// The unpacked contents of a map entry, checked.
struct WorldMapData {
    int32_t Width = 0;   // cells
    int32_t Height = 0;
    int8_t MazeStepX = 0;
    int8_t MazeStepY = 0;
    std::string Cells;  // 5 × Width × Height bytes, column by column
    std::array<std::vector<TVosk_MapComponent>, 4> Lists;
    std::string WalkMask;
};

// Which entries a map key reads, after the game's remaps.
struct WorldMapKeys {
    std::string SeaKey;   // the sea-mask entry
    std::string DataKey;  // the map-data entry, and the key of the walk fixes
    bool SeaZone = false; // the sea mask is replaced by the sea-zone editor's mask
    bool SeaCoast = false;
    bool Maze = false;
};

// Blend rank and texture slot of a ground type code; Slot is -1 for a code that is no ground type.
struct GroundType {
    int8_t Rank = 0;
    int8_t Slot = -1;
};

// What the component drawing asks of the layers above it; app/ fills them. Empty hooks: no farm plots,
// no work areas, and the pointer stays where it is.
struct ComponentHooks {
    // The state byte and the seed item of a farm plot (1..20).
    Hook<std::pair<uint8_t, uint16_t>(int32_t plot)> farmPlot{"ComponentHooks.farmPlot"};
    // The flag of the work area at a map point for a work kind (1 tree, 2 fishing spot, 3 rock) when the
    // point lies in one, else nothing.
    Hook<std::optional<uint8_t>(int32_t x, int32_t y, int32_t kind)> workAreaFlag{"ComponentHooks.workAreaFlag"};
    Hook<void(int32_t picture)> setPointerPicture{"ComponentHooks.setPointerPicture"};
};

// One slot of the component picture cache.
struct TVosk_ComSlot {
    int32_t Id = -1;  // -1: free
    Tzor_Mem8bit Picture;
    uint64_t Load = 0;  // which load put the picture here, among every load made (never 0 once loaded)
    // The picture's pixels and its run form.
    int64_t Bytes() const;
};

class TVosk_Draw {
public:
    static constexpr int32_t CellSize = 48;
    static constexpr int32_t WalkCellSize = 16;
    static constexpr int32_t MaxColumns = 640;
    static constexpr int32_t MaxRows = 480;
    static constexpr int32_t CellLayers = 5;
    static constexpr int32_t ColumnBytes = MaxRows * CellLayers;  // 2,400
    static constexpr int32_t WalkColumnBytes = 1441;
    static constexpr int32_t WalkMaskBytes = 241 * WalkColumnBytes;  // 347,281
    static constexpr int32_t SeaColumnBytes = 480;
    static constexpr int32_t SeaMaskBytes = 80 * SeaColumnBytes;  // 38,400
    static constexpr int32_t ListCapacity = 3600;
    static constexpr int32_t CatalogueSize = 3600;
    static constexpr int32_t TextureSlots = 35;
    static constexpr int32_t TextureWidth = 480;
    static constexpr int32_t TextureHeight = 384;
    static constexpr int32_t CacheColumns = 20;
    static constexpr int32_t CacheRows = 15;

    // Opens the terrain archives, loads the sheets, the default texture and the component catalogue.
    // Throws InOutError when the catalogue files "pic\Comt2.Pos" or "Pic\S02.pak" are missing.
    TVosk_Draw();
    ~TVosk_Draw();
    TVosk_Draw(const TVosk_Draw&) = delete;
    TVosk_Draw& operator=(const TVosk_Draw&) = delete;

    // ---- files and loader ----
    // Loads the world map named by key (the map number in decimal). False, with an empty map and a line
    // in the error log, when no archive holds its data or the data is damaged.
    bool LoadMap(std::string_view key);
    // Replaces the sea mask by "dat\9857.sbk" (the sea-zone editor's map); a file longer than a mask is
    // refused and leaves the mask clear.
    void LoadSeaZoneMask();
    void ReleaseTextures();
    // Frees the pictures the ground is drawn from (its textures and the coast and mountain sheets) while
    // no world map is drawn, as in a battle; the next LoadMap makes them again.
    void ReleaseMapPictures();
    void SetPictureBudget(int32_t bytes) { pictureBudget_ = bytes; }
    int32_t PictureBudget() const { return pictureBudget_; }
    // Sets or clears the walk bit of the walk cell under the pixel; nothing outside the map.
    void SetWalkBit(int32_t x, int32_t y, bool blocked);

    static int32_t CatalogueSlotOf(int32_t number);
    static WorldMapKeys ResolveMapKeys(std::string_view key);
    static GroundType GroundTypeOf(uint8_t code);
    // The texture entry of a slot; sea-coast maps name their water textures differently.
    static std::string_view TextureNameOf(int32_t slot, bool seaCoast);
    // Checks and splits an unpacked map entry. False, with the reason, when it is not a whole map entry.
    static bool ParseMapData(std::string_view entry, WorldMapData& out, std::string& reason);
    // Reads the catalogue from the position file and the record file into the CatalogueSize slots;
    // records that lie outside the record file, or whose number has no slot, are skipped. Returns the
    // records taken.
    static int32_t ReadCatalogue(std::string_view positions, std::string_view records, std::vector<TVosk_Com>& catalogue);
    int32_t ReadCatalogue(std::string_view positions, std::string_view records) {
        ForgetKeptGround();
        return ReadCatalogue(positions, records, catalogue_);
    }
    // A sea mask from a file or an archive entry: at most SeaMaskBytes, else refused (false, mask clear).
    static bool ReadSeaMask(std::string_view bytes, std::vector<uint8_t>& mask);

    int32_t MapWidth() const { return mapWidth_; }
    int32_t MapHeight() const { return mapHeight_; }
    // Layer byte of a cell; 0 outside the grid.
    uint8_t CellLayer(int32_t column, int32_t row, int32_t layer) const;
    uint8_t GroundCodeAt(int32_t column, int32_t row) const { return CellLayer(column, row, 0); }
    const std::vector<TVosk_MapComponent>& Components(int32_t list) const { return lists_[static_cast<size_t>(list & 3)]; }
    const TVosk_Com& Catalogue(int32_t slot) const { return catalogue_[static_cast<size_t>(slot)]; }
    bool SeaCoastMap() const { return seaCoast_; }
    bool MazeMap() const { return maze_; }
    int32_t MazeStepX() const { return mazeStepX_; }
    int32_t MazeStepY() const { return mazeStepY_; }
    const std::vector<uint8_t>& WalkMask() const { return walkMask_; }
    const std::vector<uint8_t>& SeaMask() const { return seaMask_; }
    // The sea-base gates write their footprints into the ship mask.
    std::vector<uint8_t>& MutableSeaMask() { return seaMask_; }

    // The texture set: pictures in slot order, the default texture last.
    int32_t TextureCount() const { return static_cast<int32_t>(textures_.size()); }
    // The picture index a slot draws with, -1 when the map does not use the slot.
    int32_t TextureIndexOfSlot(int32_t slot) const;
    const Tzor_PlainPic* Texture(int32_t index) const;

    // ---- terrain queries ----
    bool IsCellBlocked(int32_t x16, int32_t y16) const;
    bool IsSeaAt(int32_t x, int32_t y) const;
    // The battlefield background for a battle started at (x, y) facing direction; stored in
    // BattleGroundCode.
    void ComputeBattleGround(uint16_t x, uint16_t y, uint8_t direction);
    // On the six big world maps, moves a blocked arrival position to its area's arrival spot.
    static void MoveToArrivalSpot(int32_t map, int32_t& x, int32_t& y);
    uint16_t BattleGroundCode = 10000;

    // ---- ground drawing ----
    // Draws the ground for the view at (x, y) into the scene picture and lists the standing components
    // near the view. The scene picture is not cleared before it: what the tiles leave uncovered (past a
    // map edge, below the last tile row) is cleared here.
    void DrawGround(int32_t x, int32_t y, std::vector<int32_t>& visible);
    void DrawGroundInto(Tzor_PlainPic& target, int32_t x, int32_t y, std::vector<int32_t>& visible,
                        bool clearUncovered = false);
    // Appends the list-1 records near the last drawn view.
    void ListStandingComponents(std::vector<int32_t>& visible) const;

    // ---- components ----
    static constexpr int32_t ComponentSlots = 50;
    static constexpr int32_t WorkPictureCount = 18, SeedPictureCount = 29;
    static ComponentHooks& Hooks();
    // List 0 at the last drawn view (DrawGround draws it), list 2 and list 3 (after every standing object).
    void DrawGroundComponents(Tzor_PlainPic& target);
    void DrawUpperComponents(Tzor_PlainPic& target = SceneFramePic);
    void DrawTopComponents(Tzor_PlainPic& target = SceneFramePic);
    // One list-1 record for the view at (x, y), its draw-list position the animation instance.
    void DrawStandingComponent(int32_t x, int32_t y, int32_t index, int32_t position, Tzor_PlainPic& target = SceneFramePic);
    // Draws the catalogue entry at the screen point as animation instance `instance`; true when it was
    // picked under the pointer. Without `blit` everything but the picture's own blit happens (its frame,
    // the cache, the pick tests): the picture already lies in the target with the kept ground.
    bool DrawComponent(TVosk_Com& com, int32_t screenX, int32_t screenY, int32_t instance, Tzor_PlainPic& target,
                       bool blit = true);
    void AdvanceFrame(TVosk_Com& com, int32_t instance);
    void TrimPictureCache();
    const TVosk_ComSlot& ComponentSlot(int32_t i) const { return comCache_[static_cast<size_t>(i)]; }
    int32_t ComponentCursor() const { return comCursor_; }
    int64_t CachedPictureBytes() const;
    // The frame and delay variants of animation instances (the tests set them).
    std::array<uint8_t, 1024>& FrameVariants() { return variantA_; }
    std::array<uint8_t, 1024>& DelayVariants() { return variantB_; }
    void SetFrameCounter(int32_t v) { frameCounter_ = v; }
    // The work kind of a picked component id: 4 farm plot, 1 tree, 3 rock, 2 fishing spot, else -1.
    static int32_t WorkKindOfId(int32_t id);

    // Pick state: the role's work code and the child activities set the modes and read the results.
    bool workPickMode = false;
    int32_t pickedWorkKind = -1;
    int32_t pickedComponentId = -1;
    int32_t pickedGroundIndex = 0;  // 1-based list-0 index
    bool childPickMode = false;
    bool childPicked = false;
    int32_t childActivity = -1;

    int32_t ViewColumn() const { return viewColumn_; }
    int32_t ViewRow() const { return viewRow_; }
    int32_t ScrollX() const { return scrollX_; }
    int32_t ScrollY() const { return scrollY_; }
    int32_t VisibleColumns() const { return visibleColumns_; }
    int32_t VisibleRows() const { return visibleRows_; }
    int32_t FrameCounter() const { return frameCounter_; }
    int32_t WaterFrame() const { return waterFrame_; }
    int32_t MazeScrollX() const { return mazeScrollX_; }
    int32_t MazeScrollY() const { return mazeScrollY_; }
    // The cached tile showing map cell (column, row), or null when it lies outside the cache.
    const TVosk_CahPic* TileAt(int32_t column, int32_t row) const;
    // Where a ground type's texture piece for a cell lies in its texture.
    void TextureOffset(int32_t column, int32_t row, uint8_t code, int32_t& x, int32_t& y) const;
    // The texture a ground type draws with now (water follows the animation frame).
    const Tzor_PlainPic* TexturePictureOf(uint8_t code) const;

private:
    void ResetView();
    void LoadWorkPictures();
    void DrawWorkState(TVosk_Com& com, int32_t screenX, int32_t screenY, Tzor_PlainPic& target);
    void DrawListComponents(int32_t list, Tzor_PlainPic& target, bool blit = true);
    // The flat components (list 0) in view when each of them draws the same picture every frame (no
    // animation, no work state, its picture cached): the key of those pictures, else 0.
    uint64_t StillGroundComponentsKey() const;
    void ComponentScreenPoint(const TVosk_MapComponent& m, const TVosk_Com& com, int32_t& x, int32_t& y) const;
    bool ComponentInView(const TVosk_MapComponent& m) const;
    bool LoadSheet(Tzor_Mem8bit& sheet, Tzor_MrgFile& archive, std::string_view name);
    // Reads the archive entry into the picture, keyed on colour 0; a missing or damaged entry leaves it
    // empty (false).
    static bool LoadEntryPicture(Tzor_Mem8bit& picture, Tzor_MrgFile& archive, std::string_view name);
    void LoadSeaMask(std::string_view key);
    void MakeEmptyMap();
    void InstallMap(WorldMapData& data);
    void BuildTextureSet();
    bool LoadTexture(Tzor_PlainPic& picture, std::string_view name, bool defaultOnly);
    bool NearLandmark(int32_t column, int32_t row, uint16_t& code) const;
    size_t CellOffset(int32_t column, int32_t row) const {
        return static_cast<size_t>(column) * ColumnBytes + static_cast<size_t>(row) * CellLayers;
    }
    uint8_t RankAt(int32_t column, int32_t row) const;

    // Brings the cached tiles up to the view; true when any tile was drawn or changed its frame.
    bool FillTileCache();
    // The tile cache's contents changed under the last walk's answer (a reset, a scroll, a new map).
    void UnsettleTiles() { tilesSettled_ = false; }
    void DrawTileEdges(TVosk_CahPic& tile, int32_t column, int32_t row);
    void DrawEdgePiece(Tzor_PlainPic& tile, int32_t column, int32_t row, uint8_t code, int32_t direction, uint8_t style);
    void DrawCoastLayer(Tzor_PlainPic& target);
    void DrawMountainLayer(Tzor_PlainPic& target);
    void DrawPiece(Tzor_PlainPic& target, const Tzor_Mem8bit& sheet, int32_t column, int32_t row, const PicRect& source,
                   int32_t dx, int32_t dy);

    // Archives, searched in the order held.
    std::vector<std::unique_ptr<Tzor_MrgFile>> componentArchives_;  // Vosk_Com12 … Vosk_Com
    std::vector<std::unique_ptr<Tzor_MrgFile>> mapArchives_;        // MapMrg15 … MapMrg5
    std::vector<std::unique_ptr<Tzor_MrgFile>> textureArchives_;    // Vosk_J5, Vosk_J4
    std::unique_ptr<Tzor_MrgFile> defaultTextureArchive_;           // Vosk_J
    std::unique_ptr<Tzor_MrgFile> seedArchive_;                     // workpic2
    std::vector<std::unique_ptr<Tzor_MrgFile>> seaArchives_;        // SeaBK1, SeaBK

    std::vector<uint8_t> cells_;
    std::vector<uint8_t> walkMask_;
    std::vector<uint8_t> seaMask_;
    std::array<std::vector<TVosk_MapComponent>, 4> lists_;
    std::vector<TVosk_Com> catalogue_;
    int32_t mapWidth_ = 0, mapHeight_ = 0;
    bool seaCoast_ = false, maze_ = false;
    int32_t mazeStepX_ = 1, mazeStepY_ = 1;
    int32_t pictureBudget_ = 3'145'728;

    std::array<int32_t, TextureSlots> slotPicture_{};
    std::vector<std::unique_ptr<Tzor_PlainPic>> textures_;

    Tzor_Mem8bit edgeMask_, mountainSheet_, coastSheet_;
    Tzor_PlainPic scratch_;
    Tzor_CacheArray<TVosk_CahPic> tileCache_;
    std::vector<std::unique_ptr<TVosk_CahPic>> tiles_;
    std::array<uint8_t, 1024> variantA_{}, variantB_{};
    std::array<TVosk_ComSlot, ComponentSlots> comCache_;
    int32_t comCursor_ = 0;
    std::array<Tzor_Mem8bit, WorkPictureCount> workPictures_;
    std::array<Tzor_Mem8bit, SeedPictureCount> seedPictures_;
    int32_t groundIndex_ = 0;  // the 1-based list-0 record being drawn: the farm plot number

    int32_t viewColumn_ = 0, viewRow_ = 0;
    int32_t scrollX_ = 0, scrollY_ = 0;
    int32_t lastViewColumn_ = -1, lastViewRow_ = -1;
    int32_t visibleColumns_ = 0, visibleRows_ = 0;
    int32_t frameCounter_ = 0;
    int32_t waterFrame_ = 0;
    uint32_t lastWaterChange_ = 0;
    int32_t mazeScrollX_ = 0, mazeScrollY_ = 0;
    // The last walk of the view's cells found every tile drawn, no animated water and no maze: while the
    // view stays on those cells and the cache is neither reset nor scrolled, another walk changes nothing.
    bool tilesSettled_ = false;
    int32_t settledColumn_ = -1, settledRow_ = -1;

    // The drawn ground (tiles, coast and mountains, and the flat components when none of them can change)
    // of a view that stood still, kept so that the next frames of that view copy it instead of drawing
    // every tile again. It is made on the second frame of a still view (a walk never pays for the copy)
    // and forgotten when the view moves, a tile is drawn or changes its frame, the map's pictures change
    // or a flat component's picture is loaded again.
    struct GroundKey {
        const uint16_t* pixels = nullptr;
        int32_t width = 0, height = 0, pitch = 0, x = 0, y = 0;
        bool operator==(const GroundKey&) const = default;
    };
    void ForgetKeptGround() {
        groundKept_ = false;
        lastGround_ = {};
    }
    Tzor_PlainPic keptGround_;
    GroundKey lastGround_;  // the target and view the ground was last drawn whole for
    bool groundKept_ = false;  // keptGround_ holds what lastGround_'s draw left
    // keptGround_ holds the flat components too, drawn from the pictures this key names.
    bool keptWithComponents_ = false;
    uint64_t keptComponentsKey_ = 0;
    // Names keptGround_'s content among every kept picture made (never 0): the key a tracked target's
    // bottom was laid with, so that a still frame puts back only what was drawn over it since.
    uint64_t keptGeneration_ = 0;
};
