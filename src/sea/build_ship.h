#pragma once
// The ship under construction in the shipyard: the captain's and hired workers' four worker places, the 42
// places of the ship, the stock of finished parts in twelve pages of one part group each, and the part the
// captain holds while a replacement or take-off waits for the server. The server decides everything; the
// model mirrors its answers (186/1..13, 40), refuses what the client already sees is impossible and sends
// the requests of the building scene (156/2..7, 20). While the scene kind is 5 it draws the building scene
// in place of the map and takes the pointer's presses and releases.
//
// Its windows (the building panel, the ship item window) read its fields and call its operations; it
// opens, closes and marks them directly.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sea/ship_files.h"

class Tzor_MrgFile;
class Tzor_Mem8bit;
class Tzor_PlainPic;

// One record for a worker place, a ship place, a stock place and the held part.
struct ShipPartRecord {
    uint16_t partId = 0;       // ship item id, 0 = empty
    int32_t fittingClass = 0;  // ship and stock places: the fitting class; worker places: the place 1..4
    std::string partName;      // at most 20 bytes
    std::string pictureName;   // "B" + the id in three digits
    uint8_t value = 0;         // durability as the server reports it
    int32_t filled = 0;        // 1 while it holds a part
    uint8_t present = 0;       // ship places: the place exists on this ship type; others: 1 while filled
    std::string playerName;    // worker places: the worker's name, at most 16 bytes
};

// What a new ship of each kind 1..6 costs and asks of its captain (money in units of 10,000; material 0 =
// none). The same row is deducted when the server confirms the order (186/1) and shown by the new ship
// window.
struct ShipRequirement {
    uint16_t money = 0;
    struct Material {
        uint16_t item = 0;
        uint8_t count = 0;
    };
    std::array<Material, 3> materials{};
    uint8_t fishing = 0, craftsman = 0, durability = 0, passengers = 0;
};
// Index kind - 1, kinds 1..6.
extern const std::array<ShipRequirement, 6> NewShipRequirementTable;

// The eight ship kind names, index kind - 1 (GBK).
const std::array<std::string, 8>& ShipKindNames();

// The command panel's pending ship value: the ship kind after a new-ship request, the own id after a
// rebuild request, a receiving ship id after an aid request; 0 = none. Kept beside the model, which reads
// and clears it, so that the shipyard windows and the model share one value below the panel.
int32_t& PendingShipValue();

// The windows the model drives (build_ship_windows.cpp); each does nothing when its window is absent.
namespace shipyardwin {
// The building panel: made, registered and given the focus (its strip 2 buttons hidden on ship type 1).
void OpenPanel();
// The building panel closes (its job bars and channel pop-up with it), and the ship item window with it.
void ClosePanel();
// The ship item window opens (the model has set itemWindowOpen).
void OpenItemWindow();
// The panel's previous and next part buttons are shown.
void ShowPartButtons();
// A 120-second job bar starts at the panel for worker place 1..4; FreeJobBar frees it.
void StartJobBar(uint8_t place);
void FreeJobBar(uint8_t place);
// The HUD's control panel is shown (true) or hidden while the building panel takes its place.
void ShowControlPanel(bool shown);
// The shared OK/Cancel question with an id; the answer comes later through the callback.
void AskWithId(int32_t id, const std::string& prompt, std::function<void(bool ok, int32_t id)> answer);
}  // namespace shipyardwin

class TDask_BuildShip {
public:
    static constexpr int32_t WorkerPlaces = 4, ShipPlaces = 42, Pages = 12, PagePlaces = 50, StockLimit = 50;
    static constexpr int32_t Columns = 7, FixedPlaces = 12, Strip1Cells = 5, Strip2Cells = 4, ShipAreas = 21;
    static constexpr int32_t CabinPlace = 13;
    static constexpr uint32_t StageMs = 10000, FrameMs = 60;
    // A worker whose job time is up reports it once, then again at most this often until the server answers.
    static constexpr uint32_t JobReportRetryMs = 2000;
    // Money the captain gets back for a discarded part only while it stays below this.
    static constexpr uint32_t RefundCeiling = 6000000;
    static constexpr const char* Archive = "pic\\DaskBoat.mrg";

    struct HitArea {
        int32_t left = 0, top = 0, right = 0, bottom = 0;
    };

    TDask_BuildShip();
    ~TDask_BuildShip();
    TDask_BuildShip(const TDask_BuildShip&) = delete;
    TDask_BuildShip& operator=(const TDask_BuildShip&) = delete;

    // ---- creation and end ----
    // Reads dat\ShipItem.dat under the data root (a missing or unreadable file leaves the table empty).
    void LoadShipItems();
    // The item table from a file image (tests, fuzzing); a bad image leaves it empty.
    void LoadShipItems(std::string_view file);
    void SetupHitAreas();
    // Clears workers, ship places, stock, selections and stages; strips at 13 and 28, first page 1.
    void ResetParts();

    // ---- the messages (186 sub-codes 1..13 and 40, the body beginning with the sub-code) ----
    // A malformed body throws RangeError at the point of the fault; what was applied before stays.
    void HandleMessage(std::string_view body);
    // The hire question's answer: 156/3 with answer 1, 3 (conditions not met) or 2 (refused).
    void AnswerHireOffer(bool accepted, uint8_t partId);
    // The own character can make the part (materials in the bag, life-skill levels); shows the first lack.
    bool CheckMaterialsAndSkills(uint8_t partId);

    // ---- readers (a stream of entries each) ----
    void ReadInstalledParts(std::string_view entries);  // ship place u8 (1..42), part id u8, value u8
    void ReadWorkers(std::string_view entries);         // worker place u8 (1..4), id i32, part id u8
    void ReadStock(std::string_view entries);           // part id u8, value u8
    void ApplyShipType();

    // ---- operations ----
    bool RequestInstall(int32_t page, int32_t place);
    // source 1: ship place `place`; source 2: place `place` of stock page `page`.
    void HoldPart(int32_t source, int32_t place, int32_t page = 0);
    void ReturnHeldPart();
    void PutHeldOnNewPage();
    void AddMadePart(int32_t workerPlace, uint8_t value);
    // The first stock place holding that id and value: {page, place}, {0, 0} when none.
    std::pair<int32_t, int32_t> FindStockPart(uint16_t id, uint8_t value) const;
    void RemoveStockPart(int32_t page, int32_t place);
    void ClearSlot(int32_t place);
    void ClearWorker(int32_t place);
    void OpenItemWindow();
    // The item window closed: the flag is cleared and the preview freed.
    void ItemWindowClosed();
    void PayShipType(int32_t shipType);
    void TakeItems(int32_t count, uint16_t item);
    void TakeMaterials(uint8_t partId);
    // The job time of a worker place is up (the panel's bar is full). On the captain's client the report
    // goes out and the place's animation resets: true, the bar is freed. On the worker's own client the
    // report goes out once and again every JobReportRetryMs until the server answers: false, the bar stays.
    // Anybody else: true without a report.
    bool JobTimeUp(int32_t workerPlace, uint32_t now);
    // 156/4 with the berth and the worker place.
    void ReportJobDone(int32_t workerPlace);
    // 156/7 with the berth, when the item window is closed and the own character is the captain.
    void RequestFinish();

    // ---- lookups ----
    std::string PartName(uint16_t id) const;
    int32_t FittingClass(uint16_t id) const;
    int32_t IndexOfShipItem(uint16_t id) const;  // last matching record, -1 when none
    const ShipItemRecord* ShipItem(uint16_t id) const;
    bool StockHasRoom() const { return stockHasRoom; }
    int32_t FirstFreeIndex(int32_t page) const;  // 1..50, -1 when full
    static std::string PictureNameOf(uint16_t id);
    static int32_t GroupOf(uint16_t id) { return id / 10; }
    static int32_t RequiredFittingClass(int32_t place);
    int32_t StockCount() const;
    int32_t PageGroup(int32_t page) const;  // -1 for an empty page
    bool IsCaptain() const;
    static int32_t OwnId();
    // The place shown by a ship area 1..21 (strips follow their starts), 0 for none.
    int32_t PlaceOfArea(int32_t area) const;
    ShipPartRecord& Ship(int32_t place) { return ship[static_cast<size_t>(place - 1)]; }
    ShipPartRecord& Worker(int32_t place) { return workers[static_cast<size_t>(place - 1)]; }
    ShipPartRecord& Stock(int32_t page, int32_t place) {
        return stock[static_cast<size_t>(page - 1)][static_cast<size_t>(place - 1)];
    }
    const ShipPartRecord& Stock(int32_t page, int32_t place) const {
        return stock[static_cast<size_t>(page - 1)][static_cast<size_t>(place - 1)];
    }

    // ---- the scene: pictures, drawing, pointer ----
    // Loads an archive entry into the holder; false on any failure, the holder keeping what it had.
    bool LoadPicture(std::unique_ptr<Tzor_Mem8bit>& holder, const std::string& entry);
    // Opens the archive (a missing one reads as empty) and clears workers, ship places and stock.
    void LoadPictures();
    void LoadSlotPictures();
    void LoadSlotPicture(int32_t place);
    void LoadStrip1Pictures(int32_t firstPlace);
    void LoadStrip2Pictures(int32_t firstPlace);
    void LoadColumnPictures(int32_t firstPage);
    void LoadColumnPicture(int32_t column);
    void LoadFirstColumnPictures();
    void LoadWorkerPartPictures();
    void LoadItemPreview(uint16_t partId);
    // Scene kind 5, HUD hidden, the building panel opened.
    void EnterBuildMode();
    // The scene ends: the panel closes, scene kind 1, the HUD shown; Release also frees the model.
    void LeaveWithReset();
    void LeaveWithRelease();

    void Draw(Tzor_PlainPic& target);
    void Tick(uint32_t now);
    void MouseDown(int32_t x, int32_t y);
    void MouseUp(int32_t x, int32_t y);
    void StartDrag(int32_t x, int32_t y);
    static int32_t HitTest(const HitArea* areas, int32_t count, int32_t x, int32_t y);

    // ---- state ----
    std::vector<ShipItemRecord> shipItems;
    std::array<ShipPartRecord, WorkerPlaces> workers{};
    std::array<ShipPartRecord, ShipPlaces> ship{};
    std::array<std::array<ShipPartRecord, PagePlaces>, Pages> stock{};
    std::array<uint8_t, Pages> selectedPlace{};  // per page, 1..50 (0 before the page is used)
    int32_t firstVisiblePage = 1;                 // 1..6
    int32_t selectedColumn = 0;                   // 0 none, 1..7
    uint8_t shownPlace = 1;                       // the panel's place number of the selected column's part
    bool stockHasRoom = true;
    int32_t strip1Start = 13, strip2Start = 28;
    int8_t berth = 0, offerTag = 0;
    int32_t captainId = -1;
    std::string shipName;
    uint8_t shipType = 0;
    ShipPartRecord held{};
    bool heldFlag = false;
    int32_t dragState = 0;  // 0 none, 1..7 a stock column, 101..121 a ship area
    std::array<uint8_t, WorkerPlaces> stage{}, frame{};
    std::array<uint32_t, WorkerPlaces> stageTick{}, frameTick{};
    // The worker's own job report: when it was last sent, 0 for not yet.
    std::array<uint32_t, WorkerPlaces> jobReportTick{};
    std::array<bool, WorkerPlaces> jobReported{};
    int32_t ownWorkerPlace = 0;  // the place where the captain makes a part himself, 0 none
    bool itemWindowOpen = false;
    bool sceneActive = false;

    std::array<HitArea, WorkerPlaces> workerAreas{};
    std::array<HitArea, Columns> columnAreas{};
    std::array<HitArea, ShipAreas> shipAreas{};
    HitArea discardArea{};

    // Pictures.
    std::unique_ptr<Tzor_MrgFile> file;
    std::unique_ptr<Tzor_Mem8bit> background, namePlate, emptyFrame, itemBackdrop, itemPreview;
    std::array<std::unique_ptr<Tzor_Mem8bit>, WorkerPlaces> workerPictures, workerPartPictures;
    std::array<std::unique_ptr<Tzor_Mem8bit>, FixedPlaces> slotPictures;
    std::array<std::unique_ptr<Tzor_Mem8bit>, Strip1Cells> strip1Pictures;
    std::array<std::unique_ptr<Tzor_Mem8bit>, Strip2Cells> strip2Pictures;
    std::array<std::unique_ptr<Tzor_Mem8bit>, Columns> columnPictures;

private:
    void EnterScene(std::string_view rest);
    void PartFinished(int32_t id, int32_t place, uint8_t value);
    void Discarded(uint32_t amount, int32_t place, uint8_t id, uint8_t value);
    void Installed(int32_t place, uint8_t id, uint8_t value);
    void HireOffer(int32_t hirer, uint8_t partId, uint32_t price, int8_t berthNumber, int8_t tag);
    void FillWorker(int32_t place, int32_t id, uint8_t partId);
    void FillPart(ShipPartRecord& r, uint16_t id, uint8_t value);
    void ShowReceivingPage(int32_t page, int32_t place);
    void SetCaptainMoney(int64_t money);
    void AfterInstall(int32_t place);
    void SendCommand(uint8_t sub, const std::string& payload);
};

// The one model of the current construction, made when absent (the 186 handler, the shipyard windows).
TDask_BuildShip& NeedBuildShip();
