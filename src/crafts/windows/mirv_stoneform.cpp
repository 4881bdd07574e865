/*
 * Runs the crystal refining window, in which items dragged from the bag grid into three cell grids
 * are recorded in `cells`, the list that is finally sent. StartRefining sends the first request
 * and starts the `refining` timer; Draw then advances that timer on each frame and calls Finish
 * when it ends. Finish packs the three item numbers into the second request and resets the cells,
 * the pointer and the button. Drops into the cells are refused while the timer runs, and Close
 * stops it before the second request can go out.
 */
#include "crafts/windows/mirv_stoneform.h"

#include <string>

#include "base/bytes.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/filelog.h"
#include "featurewin/org_window_kit.h"
#include "hud/hud_button.h"
#include "itemwin/dask_grid.h"
#include "media/zor_file.h"
#include "media/zor_graph.h"
#include "net/msgsender.h"
#include "platform/surface.h"
#include "ui/uipaint.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"

namespace {

// The gaps between the cells are uneven (73 and 75 pixels), so the left edges are listed, not
// computed.
constexpr int32_t StoneCellX[3] = {281, 354, 429};
constexpr int32_t StoneCellY = 135;
constexpr int32_t StoneCursorSlot = 15;

// The caption is the link between a drag and its cell: the bag's drop handler gets the source
// grid's caption and StoneCellOfCaption turns it back into a number.
std::string StoneCellCaption(int32_t cell) { return "StoneCell" + std::to_string(cell); }

// The cell (1..3) a grid caption names, 0 for another grid.
int32_t StoneCellOfCaption(const std::string& caption) {
    for (int32_t c = 1; c <= 3; ++c)
        if (caption == StoneCellCaption(c)) return c;
    return 0;
}

}  // namespace

Tmirv_StoneMaker::Tmirv_StoneMaker() {
    SetBounds(140, 100, 516, 326);
    picture = orgwin::Pic("MDan1");
    MakeHudButton(this, 490, 10, 16, 16, "cls002", [this] { Close(); });
    refineButton = MakeHudButton(this, 320, 254, 112, 36, orgwin::PicName("MDanB", "MDanB_s"), [this] { StartRefining(); });
    bagGrid = new TDask_Grid(this);
    bagGrid->SetBounds(24, 48, 232, 168);
    bagGrid->visible = bagGrid->enabled = true;
    bagGrid->SetPicture("market03");
    bagGrid->Setup(0, 0, 0, 1);
    // An item dragged back from a cell empties that cell.
    bagGrid->OnDropIn = [this](uint16_t, uint16_t, uint8_t, uint8_t, uint16_t, const std::string& from) {
        // A drop from any other grid leaves the cells as they are and is still accepted.
        if (const int32_t cell = StoneCellOfCaption(from)) ClearCell(cell);
        return true;
    };
    for (int32_t c = 1; c <= 3; ++c) {
        auto* g = new TDask_Grid(this);
        g->SetBounds(StoneCellX[c - 1], StoneCellY, 44, 44);
        g->visible = g->enabled = true;
        g->SetPicture("itmcell");
        g->Setup(1, 1, 0, static_cast<uint8_t>(1 + c));
        g->caption = StoneCellCaption(c);
        // The cell number is captured by value because the handler runs long after this loop has
        // ended.
        g->OnDropIn = [this, c](uint16_t item, uint16_t, uint8_t uses, uint8_t, uint16_t, const std::string&) {
            return DropIntoCell(c, item, uses);
        };
        // A filled cell is emptied first by dragging its item back; nothing is swapped into it.
        g->SwapLocked = true;
        cellGrids[static_cast<size_t>(c - 1)] = g;
    }
}

Tmirv_StoneMaker::~Tmirv_StoneMaker() { forget<Tmirv_StoneMaker>(this); }

void Tmirv_StoneMaker::ShowModal() {
    // The bag is read again at each showing, so items gained or spent since the last time are
    // right.
    bagGrid->FillFromBag();
    orgwin::ShowModal(this);
}

void Tmirv_StoneMaker::Close() {
    // A run cut short sends nothing; the pointer it took goes back.
    if (refining.Running())
        if (auto* cursor = find<Tzor_Cursor>()) cursor->SetActionMode(false);
    refining.Stop();
    CloseFormLater(this);
}

// Cells are numbered 1..3 here and stored at 0..2. A drop during a run is refused silently; a
// wrong item is refused with a notice.
bool Tmirv_StoneMaker::DropIntoCell(int32_t cell, uint16_t item, uint8_t slotByte) {
    if (cell < 1 || cell > 3) return false;
    if (refining.Running() || !stonemaker::CellAccepts(cell, item)) {
        if (!refining.Running()) orgwin::Notice("该栏位无法放置此物品"_gbk);
        return false;
    }
    cells[static_cast<size_t>(cell - 1)] = {item, slotByte};
    return true;
}

void Tmirv_StoneMaker::ClearCell(int32_t cell) {
    if (cell < 1 || cell > 3) return;
    cells[static_cast<size_t>(cell - 1)] = {};
}

void Tmirv_StoneMaker::StartRefining() {
    if (refining.Running()) return;
    // The third cell isn't checked, since its ingredient is optional; left empty it is sent as 0.
    if (cells[0].item == 0 || cells[1].item == 0) return orgwin::Notice("晶炼资料不足喔"_gbk);
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendCrystalRefine77();
    if (refineButton) refineButton->visible = false;
    refining.Start(FrameTick);
    if (auto* cursor = find<Tzor_Cursor>()) {
        cursor->LoadModeCursor(1, StoneCursorSlot, "cursor\\cur40_02.ani");
        cursor->SetMode(StoneCursorSlot);
        cursor->SetActionMode(true);
    }
}

void Tmirv_StoneMaker::RestartAt(uint32_t tick) {
    // Without a run the call does nothing, so a late answer can't start an animation. Both ticks
    // move together, which keeps the total time and the frame steps counted from one moment.
    if (refining.Running()) refining.startTick = refining.stepTick = tick;
}

void Tmirv_StoneMaker::Finish() {
    std::string items;
    // All three numbers go out in cell order, empty ones included: items 500 and 501 alone give
    // 500, 501, 0.
    for (const CellItem& c : cells) bytes::PutU16(items, c.item);
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendCrystalRefine78(items);
    if (auto* cursor = find<Tzor_Cursor>()) cursor->SetActionMode(false);
    if (refineButton) refineButton->visible = true;
    // The server takes the three items; the cells start empty for the next refining.
    for (size_t i = 0; i < cells.size(); ++i) {
        cells[i] = {};
        // The grid keeps its own copy of the item, so it must be cleared with `cells`, or it would
        // show an item that is no longer recorded.
        if (TDask_Grid* g = cellGrids[i])
            if (TDask_Grid::GridCell* cell = g->CellAt(0, 0)) *cell = TDask_Grid::GridCell{};
    }
}

void Tmirv_StoneMaker::LoadFrames() {
    // Set before loading, so a failed load isn't tried again on each frame. A picture that failed
    // stays null and Draw leaves it out.
    framesLoaded = true;
    try {
        Tzor_MrgFile archive("pic\\ItemNpc5.mrg");
        fire = std::make_unique<Tzor_PlainPic>();
        smoke = std::make_unique<Tzor_PlainPic>();
        if (!fire->LoadRawFromMrg(archive, archive.IndexOf("DanFire"))) fire.reset();
        if (!smoke->LoadRawFromMrg(archive, archive.IndexOf("DanSmoke"))) smoke.reset();
    } catch (const std::exception& e) {
        LogError(std::string("crystal refining frames: ") + e.what());
        fire.reset();
        smoke.reset();
    }
}

void Tmirv_StoneMaker::Draw() {
    Painter().DrawPic(picture, left, top, true);
    if (!refining.Running()) return;
    // The timer advances here, so a run moves on only while the window is drawn. The last step
    // returns at once and paints no further frame.
    if (refining.Advance(FrameTick) == StoneRefining::Step::Finished) return Finish();
    if (!framesLoaded) LoadFrames();
    const platform::PixelView back = platform::BackSurface().View();
    if (fire)
        stonemaker::DrawStripFrame(back, left + stonemaker::FireX, top + stonemaker::FireY, fire->View(),
                                   stonemaker::FireWidth, stonemaker::FireHeight, refining.fireFrame);
    if (smoke)
        stonemaker::DrawStripFrame(back, left + stonemaker::SmokeX, top + stonemaker::SmokeY, smoke->View(),
                                   stonemaker::SmokeWidth, stonemaker::SmokeHeight, refining.smokeFrame);
}

void Tmirv_StoneMaker::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}
