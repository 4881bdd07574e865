/*
 * Draws one stall's sign in a single pass: DrawStallSign places it relative to the view, draws the
 * board, turns the text when due and writes the current line. The sign's timer and line index live
 * in the caller's StallSign, so drawing changes it. A sign too far off the screen returns before
 * the turn, so its text waits until it is drawn again.
 */
#include "world/stall_sign.h"

#include "base/global.h"
#include "media/zor_db_cachepic.h"
#include "media/zor_tpu_chin.h"

namespace {

constexpr uint32_t SignTurnMs = 3000;

// The two boards, looked up once per picture cache.
int32_t SignBoard(bool right) {
    static const Tzor_CachePicDB* lookedIn = nullptr;
    static int32_t boards[2] = {-1, -1};
    const auto* pictures = find<Tzor_CachePicDB>();
    if (!pictures) return -1;
    if (pictures != lookedIn) {
        lookedIn = pictures;
        boards[1] = pictures->FindPic("vendor03");
        boards[0] = pictures->FindPic("vendor04");
    }
    return boards[right ? 1 : 0];
}

}  // namespace

// Example: sx 399 puts the left-hand stall's board at 414, while sx 400 puts it at 265 on the
// other side.
std::optional<StallSignPlace> PlaceStallSign(int32_t sx, int32_t sy, uint8_t sceneKind) {
    if (sx < -200 || sx > 1000 || sy < -120 || sy > 720) return std::nullopt;
    StallSignPlace p;
    p.right = sx > 399;
    p.pictureX = p.right ? sx - 135 : sx + 15;
    p.textX = p.right ? sx - 125 : sx + 37;
    p.y = sceneKind == 0 ? sy - 140 : sceneKind == 1 ? sy - 155 : sy;
    return p;
}

uint8_t NextStallSignLine(const std::array<std::string, 5>& lines, uint8_t index) {
    // An index of 4 or more wraps to 0, so lines[next] stays in range. With five empty texts the
    // result is simply this next index.
    uint8_t next = index > 3 ? 0 : static_cast<uint8_t>(index + 1);
    if (!lines[next].empty()) return next;
    for (uint8_t i = next; i < lines.size(); ++i)
        if (!lines[i].empty()) return i;
    for (uint8_t i = 0; i < next; ++i)
        if (!lines[i].empty()) return i;
    return next;
}

void TurnStallSign(TDask_ItemNpcManager::StallSign& sign, uint32_t now) {
    // The unsigned difference stays right when the tick counter wraps.
    if (now - sign.lineTick <= SignTurnMs) return;
    sign.lineTick = now;
    sign.lineIndex = NextStallSignLine(sign.lines, sign.lineIndex);
}

void DrawStallSign(TDask_ItemNpcManager::StallSign& sign, int32_t viewX, int32_t viewY, uint8_t sceneKind,
                   uint32_t now, platform::Surface& back) {
    if (!sign.marked || sign.lineCount == 0) return;
    const auto place = PlaceStallSign(sign.x - viewX, sign.y - viewY, sceneKind);
    if (!place) return;
    if (const int32_t board = SignBoard(place->right); board >= 0)
        if (auto* pictures = find<Tzor_CachePicDB>()) pictures->DrawPic(board, back, place->pictureX, place->y, true);
    TurnStallSign(sign, now);
    // When no turn was due, the stored index has not been through NextStallSignLine, so it is
    // checked before use.
    if (sign.lineIndex >= sign.lines.size()) sign.lineIndex = 0;
    const std::string& text = sign.lines[sign.lineIndex];
    if (auto* chinese = find<Tzor_Chinese>(); chinese && !text.empty())
        chinese->DrawTextToSurface(place->textX, place->y + 15, 0, sign.labelColour, 0, 100, 25, text, back, true);
}
