// The Chinese chess table's pictures: the board, pieces, marker and buttons added to pic\DaskGame4.mrg,
// and the table games' panel and faces added to pic\BolkGame.mrg (tests/support/chess_art.h draws them).
#include "datakit.h"
#include "support/chess_art.h"

namespace {

void WriteChessArt(const datakit::Folders& f) {
    datakit::WriteUiArchive(f, "DaskGame4.mrg", fixtures::ChessTableEntries());
    datakit::WriteUiArchive(f, "BolkGame.mrg", fixtures::ChessPanelEntries());
}

bool registered = datakit::AddStep("chess table art", WriteChessArt);

}  // namespace
