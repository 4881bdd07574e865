#pragma once
// The layout editing run of a sea base (scene kind 12): the placed elements in draw order, a grid of
// 16-px cells they occupy, the placement rules with their refusals, the two water gates that can only be
// added or repaired, and the layout request that ends the run. The editor window (above this layer) owns
// the device counts and hears of placements through the callbacks below.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// One placed facility. The first four fields are its 9-byte wire record.
struct TWemo_SZ_Element {
    uint8_t WireKind = 0;
    uint16_t ElementX = 0, ElementY = 0;
    int32_t ElementStrength = 0;
    uint16_t ElementFigure = 0;
    uint8_t EditorKind = 0;
    int32_t FootLeft = 0, FootTop = 0, FootRight = 0, FootBottom = 0;
};

struct SeaEditRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool Holds(int32_t x, int32_t y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// A terrain test of the editor: a pixel or a 16-px walk cell in, blocked out. The editor keeps the answer
// it got for each grid cell (the terrain stays while a layout is edited), so that the placement test does
// not ask again every frame; setting the test again is seen, and the editor asks anew.
class SeaTerrainTest {
public:
    template <class F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, SeaTerrainTest> &&
                 std::is_assignable_v<std::function<bool(int32_t, int32_t)>&, F>)
    SeaTerrainTest& operator=(F&& test) {
        test_ = std::forward<F>(test);
        ++sets_;
        return *this;
    }
    bool operator()(int32_t a, int32_t b) const { return test_(a, b); }
    explicit operator bool() const { return static_cast<bool>(test_); }
    // How often the test was set: a kept answer belongs to one setting.
    uint32_t Sets() const { return sets_; }

private:
    std::function<bool(int32_t, int32_t)> test_;
    uint32_t sets_ = 0;
};

class TWemo_SeaZoneEdit {
public:
    static constexpr int32_t Capacity = 1000;
    static constexpr int32_t GridColumns = 801, GridRows = 594, CellSize = 16;
    static constexpr int32_t GateKind = 6;
    // The two gate places: the footprint's right and bottom that find a gate standing there.
    static constexpr int32_t Gate1X = 5344, Gate1Y = 5584, Gate1Right = 5632, Gate1Bottom = 5792;
    static constexpr int32_t Gate2X = 4816, Gate2Y = 5966, Gate2Right = 5104, Gate2Bottom = 6160;

    TWemo_SeaZoneEdit();
    // The one editor, made when absent; Find gives null when no layout is being edited.
    static TWemo_SeaZoneEdit& Ensure();
    static TWemo_SeaZoneEdit* Find();

    // ---- the kind tables (editor kinds 1..6; others give 0 or nothing) ----
    static uint16_t KindFigure(int32_t kind);
    static uint8_t WireKindOf(int32_t kind);
    static int32_t FullStrength(int32_t kind);
    static bool IsFullStrength(int32_t kind, int32_t strength) { return FullStrength(kind) != 0 && strength == FullStrength(kind); }
    static uint8_t EditorKindOf(uint8_t wireKind);
    static uint16_t FigureForStrength(uint8_t wireKind, int32_t strength);
    // Rows x columns of the kind's footprint mask.
    static std::pair<int32_t, int32_t> FootprintSize(int32_t kind);
    // The mask cell (row, column) is occupied.
    static bool FootprintMask(int32_t kind, int32_t row, int32_t column);
    // The footprint rectangle of the kind placed at the map point (x, y).
    static SeaEditRect FootprintRect(int32_t kind, int32_t x, int32_t y);
    // The device line of the editor window for a kind (bunker 0, battery 1, gate 2, big mine 3, small 4).
    static int32_t DeviceLineOf(int32_t kind);
    // The point lies where nothing may be placed: outside the editable sea, on the two harbour squares or
    // inside a gate's area.
    static bool InSafeArea(int32_t mapX, int32_t mapY);

    bool IsFull() const { return ElementCount() >= Capacity; }
    // The grid cell is free; a cell outside the grid counts as taken.
    // Inline: a refused placement test walks its footprint cell by cell through it.
    bool CellFree(int32_t column, int32_t row) const {
        if (column < 0 || row < 0 || column >= GridColumns || row >= GridRows) return false;
        return ((Cells[static_cast<size_t>(row) * RowWords + static_cast<size_t>(column >> 6)].taken >> (column & 63)) & 1u) == 0;
    }
    void SetCell(int32_t column, int32_t row, uint8_t value);
    int32_t ElementCount() const { return static_cast<int32_t>(Elements.size()); }

    // ---- the run ----
    // One element per 9-byte record of the stored facility list (u16 count first), at most 1,000; cells
    // of each full footprint marked inside the grid. A record cut short ends the list.
    void LoadFromList(std::string_view list);
    void ScrollDown();
    void ScrollLeft();
    void ScrollRight();
    void ScrollUp();
    void MouseMove(int32_t x, int32_t y);
    void MouseDown(int32_t x, int32_t y);
    void MouseUp() { MapPress = 0; }
    // A right click: the choice waiting for its place is dropped (a water gate's question keeps it).
    void RightClick();
    // Screen point (x, y): the checks in order, then Place or the refusal.
    void PlaceAt(int32_t x, int32_t y);
    // The footprint of PlaceKind at the screen point is free and on the right ground (Refusal set when not).
    bool CanPlace(int32_t x, int32_t y);
    bool CanPlaceAtMap(int32_t mapX, int32_t mapY);
    // The terrain the tests read changed (a map or a mask loaded, a gate's footprint written): the answers
    // kept from them are asked again.
    void ForgetTerrain();
    void ShowRefusal();
    // Places the current choice on the spot of the last test.
    void Place();
    void Demolish();
    void GateQuestionAnswer(bool ok);
    void DrawElements(int32_t viewX, int32_t viewY);
    void DrawCursorFigure(int32_t viewX, int32_t viewY);
    // The layout request ([166][1]), or [166][3] alone when nothing changed.
    void Commit(std::string_view devicePayload);
    static std::string LayoutRequest(const std::vector<TWemo_SZ_Element>& elements, std::string_view devicePayload);
    // The scene kind the run started from again (the headquarters' interior, 1, in the game's own road), the
    // map the run replaced loaded again; the elements and the editor go.
    void Close();

    // The terrain tests (the map's ship mask and walk grid by default; tests give their own).
    SeaTerrainTest shipBlockedAt;  // (x, y): pixel
    SeaTerrainTest cellBlocked;  // (column, row): 16-px walk cell
    // The window: a device count of a line changes by delta; the window is shown again; its choice is
    // cleared. Set by the window.
    std::function<void(int32_t line, int32_t delta)> deviceCountChanged;
    std::function<void()> showWindow;
    std::function<void()> clearSelection;

    uint8_t Modified = 0;
    uint8_t Refusal = 0;
    uint8_t Placing = 0;
    uint8_t PlaceKind = 0;
    std::vector<TWemo_SZ_Element> Elements;
    uint8_t MapPress = 0;
    int32_t PointerX = 0, PointerY = 0;
    int32_t SpotX = 0, SpotY = 0;
    SeaEditRect Spot;
    uint8_t Mode = 0;  // 0 add, 1 demolish, 2 choose
    int32_t HoverIndex = -1;
    // Where the run returns: the scene kind before it and the map whose terrain it replaced (0: none).
    uint8_t returnKind = 1;
    int32_t returnMap = 0;

private:
    // The grid, 64 cells to a word: which cells are taken, and the terrain answers kept for them. A row has
    // one word more than it needs, always clear, so that a footprint row inside the grid reads two words
    // without a test. 200 KB.
    static constexpr int32_t RowWords = (GridColumns + 63) / 64 + 1;
    struct CellWords {
        uint64_t taken = 0;
        uint64_t refused[2] = {0, 0};  // the terrain refuses the cell to a land element [0] or a sea element [1]
    };
    std::vector<CellWords> Cells;  // [row * RowWords + word]
    std::vector<uint16_t> KnownWords;  // per row: bit w set when word w's terrain answers are kept
    static_assert(RowWords <= 16, "a row's known words are bits of one 16-bit mask");
    uint32_t KeptShipSets = 0, KeptCellSets = 0;  // the settings of the tests the kept answers came from

    // The terrain answers of the 64 cells of word w of the row, asked and kept.
    void LearnWord(int32_t row, int32_t w);
    // The terrain refuses the cell to a sea or a land element (kept answers inside the grid).
    bool TerrainRefuses(int32_t column, int32_t row, bool sea);
    // The same test cell by cell, asking the terrain tests every time (the check of QL_VERIFY_ROWS=1).
    uint8_t PlainRefusal(int32_t mapX, int32_t mapY) const;
    void MarkCells(int32_t kind, const SeaEditRect& r, uint8_t value);
    void PlaceGate(int32_t x, int32_t y);
    int32_t FindByFoot(int32_t right, int32_t bottom) const;
    static void View(int32_t& x, int32_t& y);
};
