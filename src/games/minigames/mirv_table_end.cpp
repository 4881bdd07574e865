/*
 * Reports through the message sender that a table is left, and gives the small games picture
 * loading and guarded drawing on SceneFramePic. The sender, the scene and the font are looked up
 * at each call, so a missing sender or font turns the call into nothing and a missing scene gives
 * table number 0. The drawing helpers test for a loaded screen picture first, so their callers
 * need no test of their own.
 */
#include "games/minigames/mirv_table_end.h"

#include <algorithm>
#include <exception>
#include <string>

#include "base/filelog.h"
#include "base/global.h"
#include "media/zor_file.h"
#include "media/zor_jil.h"
#include "media/zor_tpu_chin.h"
#include "net/msgsender.h"
#include "world/zor_scene.h"

namespace mirv {

void SendTableLeave() {
    auto* sender = find<Tzor_MsgSender>();
    if (!sender) return;
    const auto* scene = find<Tzor_SceneCtrl>();
    const char table = static_cast<char>(scene ? scene->TableNumber : 0);
    // The brace form builds the string from single characters, so a table number of 0, like the
    // closing zero of the next command, stays in it as a byte; a plain C literal would end there.
    sender->SendGameCommand(190, std::string{table, '\x03'});
    sender->SendGameCommand(22, std::string{'\x05', '\x00'});
}

bool LoadJpeg(Tzor_MrgFile& archive, std::string_view entry, Tzor_PlainPic& picture, int32_t width, int32_t height) {
    const int32_t index = archive.IndexOf(entry);
    if (index < 0) return false;
    archive.SeekEntry(index, 0);
    TIJL_JpgToBmp jpeg;
    jpeg.OpenFromMrg(index, archive);
    if (!jpeg.Loaded()) return false;
    // The resize waits until the JPEG is known to be loaded, because it would otherwise disturb
    // the old picture on a failure.
    picture.SetSize(width, height);
    jpeg.DecodeRect(picture, {0, 0, width, height});
    return true;
}

bool LoadJpeg(std::string_view archive, std::string_view entry, Tzor_PlainPic& picture, int32_t width,
              int32_t height) try {
    // Opening the archive lies inside the function's try block, so a throwing constructor ends in
    // the log and false as well.
    Tzor_MrgFile file(archive);
    return LoadJpeg(file, entry, picture, width, height);
} catch (const std::exception& e) {
    // A broken archive costs the game that picture, not the client its frame.
    LogError(std::string("game picture ") + std::string(entry) + ": " + e.what());
    return false;
}

void DrawCell(int32_t x, int32_t y, const Tzor_MemSur& sprite, PicRect cell, bool keyed) {
    if (!SceneFramePic.Loaded || !sprite.Loaded) return;
    // Cutting comes before the empty test: on a sprite 100 wide, a cell from 90 to 140 shrinks to
    // 90 to 100, and one from 120 to 170 becomes empty and is dropped.
    cell.Left = std::max(cell.Left, 0);
    cell.Top = std::max(cell.Top, 0);
    cell.Right = std::min(cell.Right, sprite.Width);
    cell.Bottom = std::min(cell.Bottom, sprite.Height);
    if (cell.Empty()) return;
    SceneFramePic.DrawRect(x, y, sprite, cell, keyed);
}

void DrawWhole(int32_t x, int32_t y, const Tzor_MemSur& sprite, bool keyed) {
    if (SceneFramePic.Loaded && sprite.Loaded) SceneFramePic.Draw(x, y, sprite, keyed);
}

void Text16(int32_t x, int32_t y, std::string_view text, int32_t wrap, uint16_t colour) {
    if (!SceneFramePic.Loaded) return;
    if (auto* font = find<Tzor_Chinese>()) font->DrawTextToPic(x, y, 1, colour, 0, wrap, 30, text, SceneFramePic, true);
}

void Text24(int32_t x, int32_t y, std::string_view text, uint16_t colour) {
    if (!SceneFramePic.Loaded) return;
    if (auto* font = find<Tzor_Chinese>()) font->DrawText24ToPic(x, y, 1, colour, 0, 300, 30, text, SceneFramePic, true);
}

}  // namespace mirv
