// The scene controller's input helpers: key routing into the running mini-game, closing a game that
// ends without a result, and the answers of the inputs a few services and the game-master keys ask.
#include "world/scene_input.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "base/frametick.h"
#include "base/global.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "ui/zor_edit.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_scene.h"
#include "world/scene_host.h"
#include "world/games_services.h"

void CarveBeeKey(uint8_t& lives, uint16_t key, uint8_t shift) {
    constexpr uint8_t all = KeyShiftBit | KeyAltBit | KeyCtrlBit;
    // All three modifier bits must be held, and other bits in shift are ignored. Lives stop at 15:
    // 14 becomes 15, and 15 stays.
    if (key == 45 && (shift & all) == all && lives < 15) ++lives;
}

bool ParseNumberAt(const std::string& text, size_t from, size_t to, int32_t& out) {
    // Reads the half-open range from..to, cut to the text's length. Spaces around the number are
    // allowed, so " -12 " gives -12 but "1 2" fails, and out is written only on success.
    to = std::min(to, text.size());
    if (from >= to) return false;
    size_t i = from;
    while (i < to && text[i] == ' ') ++i;
    bool negative = false;
    if (i < to && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    if (i >= to) return false;
    int64_t v = 0;
    for (; i < to; ++i) {
        if (text[i] == ' ') break;
        // The cast is needed because isdigit is undefined for negative char values, which bytes of
        // non-ASCII text can have.
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
        v = v * 10 + (text[i] - '0');
        // Checking after each digit keeps v far below the 64-bit limit however long the input. The
        // sign is applied later, so -2147483648 is refused too.
        if (v > INT32_MAX) return false;
    }
    for (; i < to; ++i)
        if (text[i] != ' ') return false;
    out = static_cast<int32_t>(negative ? -v : v);
    return true;
}

namespace {

bool SinKeyGoesToEditor(uint16_t key) { return key == 8 || key == 13 || key == 37 || key == 39; }

}  // namespace

void Tzor_SceneCtrl::PassKeyDownToMiniGame(uint16_t key, uint8_t shift) {
    // The game sees the key first, and an editing key then goes to the focused editor as well, so
    // both may act on it.
    TheGamesServices().KeyDown(key, shift);  // the running game's own key routing
    // Typing into a focused editor keeps working whatever the game does with keys.
    if (!SinKeyGoesToEditor(key)) return;
    Tzor_MenuHandler* windows = find<Tzor_MenuHandler>();
    if (!windows) return;
    // The cast gives null when the focus is empty or not an editor, and the key then ends with the
    // game.
    if (auto* editor = dynamic_cast<Tzor_Editor*>(windows->focus)) editor->KeyDown(key, shift);
}

void Tzor_SceneCtrl::PassKeyUpToMiniGame(uint16_t key, uint8_t shift) {
    GamesServicesSlot().Get().KeyUp(key, shift);
}

void Tzor_SceneCtrl::AnswerShipName(bool confirmed, const std::string& text) {
    // A name that is empty or only spaces sends nothing; any other is sent as typed, outer spaces
    // included.
    if (!confirmed || text.find_first_not_of(' ') == std::string::npos) return;
    the<Tzor_MsgSender>().SendGameCommand(12, text);
}

void Tzor_SceneCtrl::OnTreasureTarget(int32_t pickedId, int32_t ownId, bool inScene) {
    if (pickedId == ownId || !inScene || pickedId < 0) return;
    // Made unsigned before shifting; the id follows the three fixed bytes lowest byte first, so
    // 0x01020304 goes out as 04 03 02 01.
    const uint32_t id = static_cast<uint32_t>(pickedId);
    the<Tzor_Commute>().QueueMessage({char(49), char(179), char(1), static_cast<char>(id), static_cast<char>(id >> 8),
                                      static_cast<char>(id >> 16), static_cast<char>(id >> 24)});
}

void Tzor_SceneCtrl::OnGmTeleportEntered(bool confirmed, const std::string& text) {
    if (!confirmed) return;
    // The text is map-x-y, cut at the first two dashes. A third one stays in the y part and fails
    // there, so "501-10-20-3" is refused.
    const size_t first = text.find('-');
    if (first == std::string::npos) return;
    const size_t second = text.find('-', first + 1);
    if (second == std::string::npos) return;
    int32_t map = 0, x = 0, y = 0;
    if (!ParseNumberAt(text, 0, first, map) || !ParseNumberAt(text, first + 1, second, x) ||
        !ParseNumberAt(text, second + 1, text.size(), y))
        return;
    // The request carries 16-bit fields; a number that does not fit is not a place on any map.
    auto fits = [](int32_t v) { return v >= 0 && v <= 0xFFFF; };
    // Nothing has been stored or sent up to here, so bad input or a change already pending leaves
    // the controller as it was.
    if (!fits(map) || !fits(x) || !fits(y) || sceneChangePending) return;
    pendingMap = static_cast<uint16_t>(map);
    pendingX = static_cast<int16_t>(x);
    pendingY = static_cast<uint16_t>(y);
    pendingFacing = 4;
    sceneChangeTick = FrameTick;
    std::string m{char(155), char(57)};
    // Each number goes out as two bytes, low one first: map 501 becomes F5 01. The range test
    // above makes sure no higher bits are lost.
    for (int32_t v : {map, x, y}) m += {static_cast<char>(v), static_cast<char>(v >> 8)};
    the<Tzor_Commute>().QueueMessage(std::move(m));
    sceneChangePending = true;
}

void Tzor_SceneCtrl::OnGmPairEntered(bool confirmed, const std::string& text) {
    if (!confirmed) return;
    // The test values are left alone while a battle exists.
    if (TheSceneHost().BattleExists()) return;
    Tzor_MenuHandler* windows = find<Tzor_MenuHandler>();
    if (!windows) return;
    const size_t dash = text.find('-');
    if (dash == std::string::npos) return;
    int32_t v = 0;
    if (!ParseNumberAt(text, 0, dash, v)) return;
    // Stored before the second number is read, so "3-x" sets this value and leaves testDuration
    // unchanged.
    windows->testHqScene = v;
    if (!ParseNumberAt(text, dash + 1, text.size(), v)) return;
    windows->testDuration = v;
}
