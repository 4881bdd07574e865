// The practice battle's field: the wolf's battle (mode 1, battle 1000) reads layer 0 of scene 10, a hall
// scene in dat\WSG2.dat whose battle layer is a field of 41 x 41 cells with six exits on the far edge.
// The battles fought with the mouse (the wolf's on layer 0, the practice duel, battle 1004, on layer 4)
// have their camps where the screen shows them; the scripted battlefield stream's layers keep the
// player's side on rows 30 to 32 and the wolves' on rows 8 to 10.
#include <string>
#include <vector>

#include "datakit.h"
#include "support/mrg_writer.h"
#include "support/wsg_writer.h"

namespace {

constexpr int kFieldCells = 41;  // highest cell index 40: a field 640 pixels tall

fixtures::WsgAreaSpec PracticeField() {
    fixtures::WsgAreaSpec a;
    a.anchorX = 0;
    a.anchorY = 0;
    a.farX = 700;
    a.farY = 540;
    a.size = kFieldCells;
    a.cells.resize(static_cast<size_t>(kFieldCells * kFieldCells * 4));
    for (int c = 0; c < kFieldCells; ++c)
        for (int r = 0; r < kFieldCells; ++r) {
            uint8_t* cell = &a.cells[static_cast<size_t>((c * kFieldCells + r) * 4)];
            const bool inner = c >= 4 && c <= 36;
            cell[0] = 1;                                                                   // usable
            cell[1] = inner && r >= 30 && r <= 32 ? 1 : inner && r >= 8 && r <= 10 ? 2 : 0;  // camp area
            cell[2] = r == 40 && c >= 18 && c <= 23 ? 1 : 0;                               // exit
            cell[3] = 1;                                                                   // move cost
        }
    return a;
}

// --- the practice duel's layer ---
// The duel is fought with the mouse, so both camps lie where the 800 x 640 field shows its cells: a cell
// stands 48 (column - row) pixels right of the field's middle and 16 (row + column) pixels below its top
// half, so only cells with column - row between -5 and 8 and row + column between 27 and 52 are seen.
// The player's side is rows 22 to 24, columns 22 to 25; the wolf's rows 15 to 17, columns 15 to 18.
fixtures::WsgAreaSpec DuelField() {
    fixtures::WsgAreaSpec a = PracticeField();
    for (int c = 0; c < kFieldCells; ++c)
        for (int r = 0; r < kFieldCells; ++r) {
            uint8_t* cell = &a.cells[static_cast<size_t>((c * kFieldCells + r) * 4)];
            cell[1] = r >= 22 && r <= 24 && c >= 22 && c <= 25 ? 1 : r >= 15 && r <= 17 && c >= 15 && c <= 18 ? 2 : 0;
        }
    return a;
}
// --- end of the practice duel's layer ---

void WriteBattlefields(const datakit::Folders& f) {
    fixtures::WsgSceneSpec s;
    s.background = "9103";  // the practice hall's painted floor
    s.columns = 40;
    s.rows = 32;
    s.pixelWidth = 800;
    s.pixelHeight = 640;
    // Layers 0..3 (the wolf's battle on layer 0) and 4 (the practice duel): camps in view.
    s.areas.assign(5, DuelField());
    // --- the battlefield stream ---
    // The practice server's battlefield stream fights battles 1005 (mode 1) and 1006 (mode 6), which read
    // layers 5 and 6: the same field there, so that its joining units find their start lines.
    s.areas.resize(7, PracticeField());
    // --- end of the battlefield stream ---
    fixtures::WriteMrg(f.data / "dat" / "WSG2.dat", {{"0010", fixtures::BuildWsgScene(s)}});
}

const bool battlefieldsRegistered = datakit::AddStep("battlefields", WriteBattlefields);

}  // namespace
