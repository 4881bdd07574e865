// The building scene of the construction model: the pictures of pic\DaskBoat.mrg, the hit areas of the
// worker places, stock columns and ship places, the drawing that stands in for the map in scene kind 5,
// the workers' animation and the captain's drag and drop.
#include <algorithm>
#include <cstdio>

#include "base/filelog.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "sea/build_ship.h"
#include "media/mmxutil.h"
#include "media/zor_file.h"
#include "media/zor_graph.h"
#include "net/msgsender.h"

namespace {

// Edge lengths in pixels of one square frame in the part and worker pictures.
constexpr int32_t ShipyardPartFrame = 52, ShipyardWorkerFrame = 50;

// Returns nothing, so a handler can show the notice and leave in one return statement.
void ShipyardNotCaptainNotice() { notices::Notice("你不是船长，无法使用"_gbk); }

// A part picture: ids of 100 and more are one picture, smaller ids three stages side by side.
void DrawShipPart(Tzor_PlainPic& target, const Tzor_Mem8bit* picture, uint16_t id, int32_t x, int32_t y, int32_t stageNo = 3) {
    // A picture that failed to load arrives here as null, and its part is left undrawn.
    if (!picture) return;
    if (id >= 100) return target.Draw(x, y, *picture, true);
    // Stages count from 1: stage 2 cuts x 52 to 104 and the default stage 3, the last, cuts 104 to
    // 156. Stage 0 would start at -52, so callers must not pass it.
    const PicRect rect{ShipyardPartFrame * (stageNo - 1), 0, ShipyardPartFrame * stageNo, ShipyardPartFrame};
    target.DrawRect(x, y, *picture, rect, true);
}

// For groups 1 and 6 Tick leaves the worker's picture as it is when the stage advances.
bool ShipyardHeavyWorkerGroup(uint16_t id) {
    const int32_t group = TDask_BuildShip::GroupOf(id);
    return group == 1 || group == 6;
}

}  // namespace

// Must run before drawing or hit testing, since both read these rectangles. Ship areas are
// numbered from 1 and stored from index 0: 1 to 12 are fixed places, 13 to 17 the first scrolling
// strip, 18 to 21 the second.
void TDask_BuildShip::SetupHitAreas() {
    constexpr std::array<std::array<int32_t, 2>, WorkerPlaces> workerTops = {{{730, 77}, {730, 181}, {730, 286}, {730, 386}}};
    for (size_t i = 0; i < workerAreas.size(); ++i)
        workerAreas[i] = {workerTops[i][0], workerTops[i][1], workerTops[i][0] + 60, workerTops[i][1] + 60};
    for (int32_t c = 1; c <= Columns; ++c) {
        // Columns are 60 px wide at a step of 83: column 2 spans x 160 to 220.
        const int32_t left = 77 + 83 * (c - 1);
        columnAreas[static_cast<size_t>(c - 1)] = {left, 529, left + 60, 589};
    }
    constexpr std::array<std::array<int32_t, 2>, FixedPlaces> fixed = {{{143, 96}, {330, 84}, {487, 150}, {108, 202},
                                                                        {328, 190}, {523, 226}, {22, 110}, {610, 110},
                                                                        {81, 296}, {563, 296}, {36, 422}, {609, 422}}};
    for (size_t i = 0; i < fixed.size(); ++i) shipAreas[i] = {fixed[i][0], fixed[i][1], fixed[i][0] + 60, fixed[i][1] + 60};
    // The formulas take the area number itself: area 13 starts at 79 * 13 - 865 = 162 and area 17
    // at 478. In the next strip area 18 starts at 193 and area 21 at 442.
    for (int32_t a = 13; a <= 17; ++a) shipAreas[static_cast<size_t>(a - 1)] = {79 * a - 865, 367, 79 * a - 805, 427};
    for (int32_t a = 18; a <= 21; ++a) shipAreas[static_cast<size_t>(a - 1)] = {83 * a - 1301, 433, 83 * a - 1241, 493};
    discardArea = {716, 540, 748, 584};
}

// Returns the number of the first area holding the point, counted from 1, or -1 for none. Left and
// top edges belong to an area, right and bottom edges don't.
int32_t TDask_BuildShip::HitTest(const HitArea* areas, int32_t count, int32_t x, int32_t y) {
    for (int32_t i = 0; i < count; ++i) {
        const HitArea& a = areas[i];
        if (x >= a.left && x < a.right && y >= a.top && y < a.bottom) return i + 1;
    }
    return -1;
}

// Turns a screen area into a ship place. Fixed areas are their own place, while strip areas depend
// on the scroll position: with strip1Start at 15, area 14 is place 16. Anything else, a missed hit
// test's -1 included, gives 0, which is no place.
int32_t TDask_BuildShip::PlaceOfArea(int32_t area) const {
    if (area >= 1 && area <= FixedPlaces) return area;
    if (area >= 13 && area <= 17) return strip1Start + area - 13;
    if (area >= 18 && area <= 21) return strip2Start + area - 18;
    return 0;
}

// ---- pictures ----

bool TDask_BuildShip::LoadPicture(std::unique_ptr<Tzor_Mem8bit>& holder, const std::string& entry) {
    // On each failure path the holder keeps what it had. Callers that must not go on showing an
    // old picture therefore reset the holder first.
    if (!file || entry.empty()) return false;
    const int32_t index = file->IndexOf(entry);
    if (index < 0) return false;
    auto loaded = std::make_unique<Tzor_Mem8bit>();
    try {
        file->SeekEntry(index, 0);
        if (!loaded->LoadFromMrg(*file, index)) return false;
    } catch (const std::exception& e) {
        LogError("ship-building picture " + entry + ": " + e.what());
        return false;
    }
    loaded->SetKeyFlag(true);
    loaded->SetKeyColour(0);
    // The new picture replaces the old one only here, once it is completely loaded.
    holder = std::move(loaded);
    return true;
}

// The archive is opened once and kept. If that fails, file stays null, each LoadPicture returns
// false, and the next call tries to open it again. ResetParts comes before the picture loads
// because LoadWorkerPartPictures chooses its entries from the part records.
void TDask_BuildShip::LoadPictures() {
    if (!file) {
        try {
            file = std::make_unique<Tzor_MrgFile>(Archive);
        } catch (const std::exception& e) {
            LogError(std::string("ship-building pictures: ") + e.what());
        }
    }
    ResetParts();
    LoadPicture(background, "bsea001");
    LoadPicture(namePlate, "bname");
    LoadPicture(emptyFrame, "Empty");
    LoadPicture(itemBackdrop, "bcomp1");
    for (auto& p : workerPictures) p.reset();
    for (auto& p : slotPictures) p.reset();
    for (auto& p : strip1Pictures) p.reset();
    for (auto& p : strip2Pictures) p.reset();
    for (auto& p : columnPictures) p.reset();
    LoadWorkerPartPictures();
    // Has to follow the strip resets above, which would otherwise drop it.
    LoadPicture(strip1Pictures[0], "B070");
}

void TDask_BuildShip::LoadSlotPicture(int32_t place) {
    if (place < 1 || place > ShipPlaces) return;
    if (place > FixedPlaces) {
        // A strip place shows only through the cell that holds it.
        if (place <= 27 && place >= strip1Start && place < strip1Start + Strip1Cells) {
            // Cells are counted from the strip's first shown place: with strip1Start at 15, place
            // 17 is in cell 2.
            auto& cell = strip1Pictures[static_cast<size_t>(place - strip1Start)];
            cell.reset();
            LoadPicture(cell, Ship(place).partId != 0 ? Ship(place).pictureName : "Empty");
        } else if (place >= 28 && place >= strip2Start && place < strip2Start + Strip2Cells) {
            auto& cell = strip2Pictures[static_cast<size_t>(place - strip2Start)];
            cell.reset();
            LoadPicture(cell, Ship(place).partId != 0 ? Ship(place).pictureName : "Empty");
        }
        return;
    }
    auto& holder = slotPictures[static_cast<size_t>(place - 1)];
    holder.reset();
    const ShipPartRecord& r = Ship(place);
    // A fixed place that has neither a part nor the present flag keeps no picture.
    if (r.partId != 0) LoadPicture(holder, r.pictureName);
    else if (r.present) LoadPicture(holder, "Empty");
}

// Reloads the strips at their current scroll positions, so a refresh doesn't move them.
void TDask_BuildShip::LoadSlotPictures() {
    for (int32_t p = 1; p <= FixedPlaces; ++p) LoadSlotPicture(p);
    LoadStrip1Pictures(strip1Start);
    LoadStrip2Pictures(strip2Start);
}

// Doesn't store firstPlace. The caller must keep strip1Start equal to it, because Draw pairs cell
// k with place strip1Start + k.
void TDask_BuildShip::LoadStrip1Pictures(int32_t firstPlace) {
    for (int32_t k = 0; k < Strip1Cells; ++k) {
        auto& cell = strip1Pictures[static_cast<size_t>(k)];
        cell.reset();
        const int32_t place = firstPlace + k;
        // Cells beyond the strip's places 13 to 27 stay empty: from place 25 on, only the first
        // three cells are filled.
        if (place < 13 || place > 27) continue;
        LoadPicture(cell, Ship(place).partId != 0 ? Ship(place).pictureName : "Empty");
    }
}

void TDask_BuildShip::LoadStrip2Pictures(int32_t firstPlace) {
    for (int32_t k = 0; k < Strip2Cells; ++k) {
        auto& cell = strip2Pictures[static_cast<size_t>(k)];
        cell.reset();
        const int32_t place = firstPlace + k;
        if (place < 28 || place > ShipPlaces) continue;
        LoadPicture(cell, Ship(place).partId != 0 ? Ship(place).pictureName : "Empty");
    }
}

// Goes from column to page to the place selected on that page: with firstVisiblePage at 4, column
// 3 shows page 6. The holder is cleared before the checks, so a page without a filled selection
// shows nothing.
void TDask_BuildShip::LoadColumnPicture(int32_t column) {
    if (column < 1 || column > Columns) return;
    auto& holder = columnPictures[static_cast<size_t>(column - 1)];
    holder.reset();
    const int32_t page = firstVisiblePage + column - 1;
    if (page < 1 || page > Pages) return;
    const int32_t sel = selectedPlace[static_cast<size_t>(page - 1)];
    if (sel < 1 || sel > PagePlaces) return;
    const ShipPartRecord& r = Stock(page, sel);
    if (r.filled) LoadPicture(holder, r.pictureName);
}

void TDask_BuildShip::LoadColumnPictures(int32_t firstPage) {
    // The upper bound puts the last page in the last column, so no column runs past the stock.
    firstVisiblePage = std::clamp(firstPage, 1, Pages - Columns + 1);
    for (int32_t c = 1; c <= Columns; ++c) LoadColumnPicture(c);
    // A selected column whose page holds nothing is no selection.
    if (selectedColumn >= 1 && selectedColumn <= Columns && !Stock(firstVisiblePage + selectedColumn - 1, 1).filled)
        selectedColumn = 0;
}

void TDask_BuildShip::LoadFirstColumnPictures() { LoadColumnPictures(1); }

// Loads the parts being worked on; the workers' own figures are in workerPictures, which Tick
// changes.
void TDask_BuildShip::LoadWorkerPartPictures() {
    for (int32_t w = 1; w <= WorkerPlaces; ++w) {
        auto& holder = workerPartPictures[static_cast<size_t>(w - 1)];
        holder.reset();
        LoadPicture(holder, Worker(w).filled ? Worker(w).pictureName : "BEmpty");
    }
}

void TDask_BuildShip::LoadItemPreview(uint16_t partId) {
    char name[8];
    // The last three decimal digits name the entry: 7 gives m007 and 1234 gives m234. The
    // remainder keeps the name at four characters, well within the buffer.
    std::snprintf(name, sizeof name, "m%03u", static_cast<unsigned>(partId % 1000));
    itemPreview.reset();
    LoadPicture(itemPreview, name);
}

// Brings the place just fitted into view. A place already shown reloads just its own picture;
// otherwise the strip scrolls and all its cells are reloaded.
void TDask_BuildShip::AfterInstall(int32_t place) {
    if (place <= FixedPlaces) return LoadSlotPicture(place);
    if (place <= 27) {
        if (place >= strip1Start && place < strip1Start + Strip1Cells) return LoadSlotPicture(place);
        // The condition groups as (a || b) ? place : 23. From start 13, place 20 becomes the new
        // start, while place 26 gives start 23, whose five cells end exactly at 27.
        strip1Start = place < strip1Start || place < 24 ? place : 23;
        return LoadStrip1Pictures(strip1Start);
    }
    if (place >= strip2Start && place < strip2Start + Strip2Cells) return LoadSlotPicture(place);
    // Same rule for the second strip, with 39 as the last start: place 41 shows from 39.
    strip2Start = place < strip2Start || place < 40 ? place : 39;
    LoadStrip2Pictures(strip2Start);
}

// ---- drawing and animation ----

void TDask_BuildShip::Draw(Tzor_PlainPic& target) {
    // Paints from back to front, so the order of the blocks matters: the background first, the
    // item window last and over all else.
    if (!sceneActive || !target.Loaded) return;
    if (background) target.Draw(0, 0, *background, false);
    if (namePlate) target.Draw(32, 12, *namePlate, true);
    for (size_t i = 0; i < workers.size(); ++i) {
        const ShipPartRecord& w = workers[i];
        // Stage 0 is skipped because it has no frame in the part picture.
        if (!w.filled || stage[i] < 1) continue;
        const HitArea& a = workerAreas[i];
        DrawShipPart(target, workerPartPictures[i].get(), w.partId, a.left + 5, a.top + 5, std::min<int32_t>(stage[i], 3));
        if (const auto* worker = workerPictures[i].get()) {
            // The worker's frames are stacked downwards: frame 3 is rows 150 to 200.
            const PicRect rect{0, ShipyardWorkerFrame * frame[i], ShipyardWorkerFrame, ShipyardWorkerFrame * (frame[i] + 1)};
            target.DrawRect(a.left + 13, a.top + 17, *worker, rect, true);
        }
    }
    for (int32_t p = 1; p <= FixedPlaces; ++p) {
        const ShipPartRecord& r = Ship(p);
        const HitArea& a = shipAreas[static_cast<size_t>(p - 1)];
        if (r.present && emptyFrame) target.Draw(a.left, a.top, *emptyFrame, true);
        if (r.partId != 0) DrawShipPart(target, slotPictures[static_cast<size_t>(p - 1)].get(), r.partId, a.left + 5, a.top + 5);
    }
    // Shared by both strips: the place comes from the scroll position, the rectangle from the
    // fixed screen cell. The range check must stay ahead of Ship(place).
    auto drawCell = [&](int32_t place, const HitArea& a, const Tzor_Mem8bit* picture) {
        if (place < 1 || place > ShipPlaces) return;
        const ShipPartRecord& r = Ship(place);
        if (r.present && emptyFrame) target.Draw(a.left, a.top, *emptyFrame, true);
        if (r.partId != 0) DrawShipPart(target, picture, r.partId, a.left + 5, a.top + 5);
    };
    // Index 12 is area 13, the first strip's first cell; index 17 below is area 18.
    for (int32_t k = 0; k < Strip1Cells; ++k)
        drawCell(strip1Start + k, shipAreas[static_cast<size_t>(12 + k)], strip1Pictures[static_cast<size_t>(k)].get());
    for (int32_t k = 0; k < Strip2Cells; ++k)
        drawCell(strip2Start + k, shipAreas[static_cast<size_t>(17 + k)], strip2Pictures[static_cast<size_t>(k)].get());
    for (int32_t c = 1; c <= Columns; ++c) {
        const int32_t page = firstVisiblePage + c - 1;
        if (page < 1 || page > Pages) continue;
        const int32_t sel = selectedPlace[static_cast<size_t>(page - 1)];
        // The selection is checked before Stock is asked, as a page may have none.
        if (sel < 1 || sel > PagePlaces || !Stock(page, sel).filled) continue;
        const HitArea& a = columnAreas[static_cast<size_t>(c - 1)];
        DrawShipPart(target, columnPictures[static_cast<size_t>(c - 1)].get(), Stock(page, sel).partId, a.left + 5, a.top + 5);
    }
    if (itemWindowOpen) {
        if (itemBackdrop) target.Draw(200, 25, *itemBackdrop, true);
        if (itemPreview) target.Draw(385, 90, *itemPreview, true);
    }
}

void TDask_BuildShip::Tick(uint32_t now) {
    if (!sceneActive) return;
    for (size_t i = 0; i < workers.size(); ++i) {
        const ShipPartRecord& w = workers[i];
        if (!w.filled) continue;
        // Unsigned subtraction keeps the interval right when the clock wraps: 5 minus 4294967290
        // is 11.
        if (now - stageTick[i] > StageMs) {
            // The stage stops at 3. A worker outside the heavy groups changes picture on entering
            // stage 2 and again on entering stage 3.
            if (stage[i] < 3) {
                ++stage[i];
                if (!ShipyardHeavyWorkerGroup(w.partId) && stage[i] >= 2)
                    LoadPicture(workerPictures[i], stage[i] == 2 ? "P001" : "P002");
            }
            stageTick[i] = now;
        }
        if (now - frameTick[i] > FrameMs) {
            // Runs through frames 0 to 7 and round again, one step per call at most, so a long
            // pause is not caught up.
            frame[i] = static_cast<uint8_t>((frame[i] + 1) % 8);
            frameTick[i] = now;
        }
    }
}

// ---- pointer ----

void TDask_BuildShip::MouseDown(int32_t x, int32_t y) {
    if (itemWindowOpen) return;
    const int32_t w = HitTest(workerAreas.data(), WorkerPlaces, x, y);
    if (w > 0 && !Worker(w).filled) {
        if (!IsCaptain()) return ShipyardNotCaptainNotice();
        return OpenItemWindow();
    }
    // Reached also from a worker place that is already filled.
    StartDrag(x, y);
}

void TDask_BuildShip::StartDrag(int32_t x, int32_t y) {
    if (itemWindowOpen) return;
    // Columns are tried before ship areas. A column without a filled selection falls through, but
    // columns start at y 529 and the ship areas end at 493, so nothing is picked up there.
    const int32_t c = HitTest(columnAreas.data(), Columns, x, y);
    if (c > 0) {
        const int32_t page = firstVisiblePage + c - 1;
        const int32_t sel = page <= Pages ? selectedPlace[static_cast<size_t>(page - 1)] : 0;
        if (sel >= 1 && sel <= PagePlaces && Stock(page, sel).filled) {
            if (!IsCaptain()) return ShipyardNotCaptainNotice();
            dragState = c;
            // Pressing the column already selected starts a drag without showing the buttons
            // again.
            if (c != selectedColumn) {
                shipyardwin::ShowPartButtons();
                shownPlace = static_cast<uint8_t>(sel);
            }
            selectedColumn = c;
            return;
        }
    }
    const int32_t a = HitTest(shipAreas.data(), ShipAreas, x, y);
    // Areas 7 and 8 are neither a source here nor a target in MouseUp.
    if (a < 0 || a == 7 || a == 8) return;
    const int32_t place = PlaceOfArea(a);
    if (place < 1 || place > ShipPlaces || place == CabinPlace) return;
    if (!IsCaptain()) return ShipyardNotCaptainNotice();
    // Stores 100 plus the area, to keep ship parts apart from stock columns: area 14 gives 114.
    // MouseUp turns the area back into a place using the strip position at that time.
    if (Ship(place).partId != 0 && Ship(place).filled) dragState = 100 + a;
}

void TDask_BuildShip::MouseUp(int32_t x, int32_t y) {
    if (itemWindowOpen || dragState == 0 || !IsCaptain()) return;
    const bool shipPart = dragState > 100;
    const bool stockPart = dragState >= 1 && dragState <= 9;
    const int32_t dragPlace = shipPart ? PlaceOfArea(dragState - 100) : 0;
    const int32_t dragPage = stockPart ? firstVisiblePage + dragState - 1 : 0;
    // Any stock column will do as the target: the command carries the berth and the ship place,
    // not the column.
    if (shipPart && HitTest(columnAreas.data(), Columns, x, y) > 0) {
        if (dragPlace >= 1 && dragPlace <= ShipPlaces) {
            HoldPart(1, dragPlace);
            std::string payload;
            payload += static_cast<char>(berth);
            payload += static_cast<char>(dragPlace);
            SendCommand(20, payload);
        }
        dragState = 0;
        return;
    }
    const int32_t a = HitTest(shipAreas.data(), ShipAreas, x, y);
    if (stockPart && a > 0 && a != 7 && a != 8) {
        const int32_t place = PlaceOfArea(a);
        if (place == CabinPlace || place < 1 || place > ShipPlaces || !Ship(place).present) {
            dragState = 0;
            return;
        }
        // The drag lasts until the server's answer (11) or a fitting mismatch ends it.
        if (!RequestInstall(dragPage, place)) dragState = 0;
        return;
    }
    if (HitTest(&discardArea, 1, x, y) > 0) {
        const ShipPartRecord* part = nullptr;
        // Stays 0 for a part from the stock, which has no ship place.
        int32_t place = 0;
        if (stockPart && dragPage <= Pages) {
            const int32_t sel = selectedPlace[static_cast<size_t>(dragPage - 1)];
            if (sel >= 1 && sel <= PagePlaces) part = &Stock(dragPage, sel);
        } else if (shipPart && dragPlace >= 1 && dragPlace <= ShipPlaces) {
            part = &Ship(dragPlace);
            place = dragPlace;
        }
        if (part && part->filled) {
            std::string payload;
            payload += static_cast<char>(berth);
            payload += static_cast<char>(place);
            payload += static_cast<char>(part->partId);
            payload += static_cast<char>(part->value);
            SendCommand(5, payload);
        }
    }
    // A release outside every target ends the drag without sending anything; a column selected by
    // the press stays selected.
    dragState = 0;
}
