/*
 * Finishes a pointer pick: the click becomes a map point or a chosen character, is judged by what
 * the client knows, and ends in a request or a notice. Placing runs through PaPlace, which gathers
 * facts, lets JudgePlacement decide and shows the refusal; the sea pick is split the same way
 * around JudgeSeaPoint. Capturing needs two calls in order: OnCaptureTargetPicked stores a list
 * index in paCaptureTargetIndex and asks the server, then StartCaptureBattle reads that index. The
 * lookup history stands apart: RememberLookUpItem reads the file, runs ParseLookUpItems and
 * LookUpItemsWith, and writes the result back.
 */
#include "features/world/pick_actions.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "base/filelog.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "base/texthelpers.h"
#include "media/zor_file.h"
#include "net/msgsender.h"
#include "platform/files.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"
#include "player/battle_services.h"
#include "world/objects/world_objects.h"
#include "world/vosk_draw.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"
#include "world/zor_mapobject.h"
#include "world/zor_scene.h"

namespace pick {

namespace {

// Map points are divided by this to get walk cells, so point 170 lies in cell 10.
constexpr int32_t PaCell = 16;
// Greatest distances in map pixels on one axis; a difference equal to the limit still counts as
// near.
constexpr int32_t PaNear = 100, PaSeaNear = 300;

// Holds references, not copies, so the strings put in here must outlive the struct.
struct PaTexts {
    const std::string& place;
    const std::string& spacing;
};

// A camp fire has the same text twice, so its spacing refusal reads like its place refusal. The
// sand castle leaves the switch and takes the final return, which also covers a value outside the
// enum.
PaTexts PaTextsOf(Placed what) {
    switch (what) {
        case Placed::Campfire: return {"此地不能生火"_gbk, "此地不能生火"_gbk};
        case Placed::Pumpkin: return {"此地不能种南瓜"_gbk, "南瓜之间不能太靠近"_gbk};
        case Placed::PeaceTree: return {"此地不能种"_gbk, "树之间不能太靠近"_gbk};
        case Placed::Snowman: return {"此地不能堆雪人"_gbk, "雪人之间不能太靠近"_gbk};
        case Placed::SandCastle: break;
    }
    return {"此地不能堆沙堡"_gbk, "沙堡之间不能太靠近"_gbk};
}

void PaNotice(const std::string& text) { notices::Notice(text, 0); }

Tzor_Cursor* PaCursor() { return find<Tzor_Cursor>(); }

void PaCancelPointer() {
    if (auto* cursor = PaCursor()) cursor->CancelAction();
}

// The own character's map point.
std::pair<int32_t, int32_t> PaOwnPosition() {
    int32_t x = 0, y = 0;
    // The cursor's hook wins; the character manager is asked only when the cursor or its hook is
    // absent. With neither, the position stays 0, 0.
    if (auto* cursor = PaCursor(); cursor && cursor->hooks.ownPosition) cursor->hooks.ownPosition(x, y);
    else if (const auto* men = find<Tzor_ManManager>()) x = men->ownX, y = men->ownY;
    return {x, y};
}

// The map point under the pointer: the view's corner plus the pointer's place in the window.
std::pair<int32_t, int32_t> PaPickedPoint() {
    int32_t x = 0, y = 0;
    // Without the view hook the corner stays 0, 0 and the result is the bare window position.
    if (auto* cursor = PaCursor(); cursor && cursor->hooks.viewOrigin) cursor->hooks.viewOrigin(x, y);
    if (const auto* windows = find<Tzor_MenuHandler>()) {
        x += windows->pointerX;
        y += windows->pointerY;
    }
    return {x, y};
}

// Packs the point as two 16-bit values, low byte first: x = 300 (0x012C) becomes the bytes 2C 01.
// Higher bits are cut off, so callers check the range before they send.
std::string PaPoint(int32_t x, int32_t y) {
    const auto ux = static_cast<uint16_t>(x), uy = static_cast<uint16_t>(y);
    return {static_cast<char>(ux & 0xFF), static_cast<char>(ux >> 8), static_cast<char>(uy & 0xFF),
            static_cast<char>(uy >> 8)};
}

// Shared path of the five placing routines. The verdict is reached before anything is sent, so a
// refused point costs no request and leaves the shortcut slot alone.
void PaPlace(Placed what) {
    const auto [x, y] = PaPickedPoint();
    const auto [ownX, ownY] = PaOwnPosition();
    PlaceFacts facts{x, y, ownX, ownY, [](int32_t c, int32_t r) { return IsWalkCellBlocked(0, c, r); }, nullptr};
    // With no object manager placeTaken stays empty, and JudgePlacement then skips the spacing
    // test.
    if (const auto* objects = find<TDask_ItemNpcManager>())
        facts.placeTaken = [objects](int32_t px, int32_t py) { return objects->IsPlaceTaken(px, py); };
    const PlaceVerdict verdict = JudgePlacement(what, facts);
    if (verdict != PlaceVerdict::Send) {
        PaNotice(PlaceRefusalText(what, verdict));
    } else if (x < 0 || y < 0 || x > 0xFFFF || y > 0xFFFF) {
        // A point off the map's 16-bit field would name another place: nothing is placed.
        PaNotice(PaTextsOf(what).place);
    } else {
        // The payload is the point alone; the four kinds other than the fire share sub-command 90,
        // so the request does not tell them apart.
        if (auto* sender = find<Tzor_MsgSender>()) sender->SendGameCommand(what == Placed::Campfire ? 16 : 90, PaPoint(x, y));
        // Entry 255 means that no shortcut slot started the action. A camp fire never clears a
        // slot.
        if (what != Placed::Campfire)
            if (auto* cursor = PaCursor(); cursor && cursor->shortcutEntry != 255)
                if (auto* role = find<Tzor_Role>()) role->ClearShortcutSlot(cursor->shortcutEntry);
    }
    // Reached after a refusal as well as after a request, so another try needs the pointer armed
    // again.
    PaCancelPointer();
}

// The capture's chosen character, as an index of the character list.
int32_t paCaptureTargetIndex = -1;

}  // namespace

// ---- placing ----

PlaceVerdict JudgePlacement(Placed what, const PlaceFacts& f) {
    // Division truncates toward zero, so x = -5 would give column 0, a real cell; the sign test on
    // the next line keeps such points out.
    const int32_t column = f.x / PaCell, row = f.y / PaCell;
    if (f.x < 0 || f.y < 0) return PlaceVerdict::PlaceRefused;
    // For the point 170, 325 the column is 10 and the row 20, so rows 20, 18, 19, 21, 22 and 23
    // are asked; one blocked cell is enough to refuse. The place test comes before spacing and
    // distance and so decides which notice the player sees.
    if (f.cellBlocked)
        for (int32_t dr : {0, -2, -1, 1, 2, 3})
            if (f.cellBlocked(column, row + dr)) return PlaceVerdict::PlaceRefused;
    if (f.placeTaken && f.placeTaken(f.x, f.y)) return PlaceVerdict::SpacingRefused;
    // With the character at 500, 500 and the point at 650, 520, x is far (150) and y is near (20):
    // a camp fire is sent, while the other kinds are refused as too far.
    const bool farX = std::abs(f.ownX - f.x) > PaNear, farY = std::abs(f.ownY - f.y) > PaNear;
    const bool tooFar = what == Placed::Campfire ? farX && farY : farX || farY;
    return tooFar ? PlaceVerdict::TooFar : PlaceVerdict::Send;
}

// Returns a reference, so the empty text for Send is a static that outlives the call.
const std::string& PlaceRefusalText(Placed what, PlaceVerdict verdict) {
    static const std::string none;
    switch (verdict) {
        case PlaceVerdict::PlaceRefused: return PaTextsOf(what).place;
        case PlaceVerdict::SpacingRefused: return PaTextsOf(what).spacing;
        case PlaceVerdict::TooFar: return "距离太远"_gbk;
        case PlaceVerdict::Send: break;
    }
    return none;
}

void OnFirePointPicked() { PaPlace(Placed::Campfire); }
void OnPumpkinPointPicked() { PaPlace(Placed::Pumpkin); }
void OnTreePointPicked() { PaPlace(Placed::PeaceTree); }
void PlaceSnowman() { PaPlace(Placed::Snowman); }
void PlaceSandCastle() { PaPlace(Placed::SandCastle); }
void OnRoastPointPicked() {}

// ---- the sea ----

SeaVerdict JudgeSeaPoint(int32_t x, int32_t y, int32_t ownX, int32_t ownY, bool inSeaMask, bool cellBlocked) {
    // Distance is judged first, so a far click gets a notice even on a cell that would otherwise
    // be ignored. A difference of 300 passes and 301 does not.
    if (std::abs(ownX - x) > PaSeaNear || std::abs(ownY - y) > PaSeaNear) return SeaVerdict::TooFar;
    return !inSeaMask && cellBlocked ? SeaVerdict::Send : SeaVerdict::Ignored;
}

void OnSeaPointPicked() {
    // Done before the checks, so the early returns below leave no sea pick armed.
    PaCancelPointer();
    const auto [x, y] = PaPickedPoint();
    const auto [ownX, ownY] = PaOwnPosition();
    const auto* terrain = find<TVosk_Draw>();
    // Without terrain the point counts as sea and as unblocked, which JudgeSeaPoint ignores, so
    // nothing can be sent blind.
    const bool sea = !terrain || terrain->IsSeaAt(x, y);
    // Negative coordinates are never looked up; they count as unblocked and therefore cannot reach
    // Send.
    const bool blocked = terrain && x >= 0 && y >= 0 && terrain->IsCellBlocked(x / PaCell, y / PaCell);
    switch (JudgeSeaPoint(x, y, ownX, ownY, sea, blocked)) {
        case SeaVerdict::TooFar: return PaNotice("距离太远，无法出海"_gbk);
        case SeaVerdict::Ignored: return;
        case SeaVerdict::Send: break;
    }
    // The request has 16 bits for each coordinate; a larger value would wrap to another place.
    // Negative values have already been ruled out by the verdict.
    if (x > 0xFFFF || y > 0xFFFF) return;
    if (auto* cursor = PaCursor()) {
        cursor->arg1 = static_cast<uint16_t>(x);
        cursor->arg2 = static_cast<uint16_t>(y);
    }
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendShipCommand(54, PaPoint(x, y));
}

// ---- the public enemy ----

void OnCaptureTargetPicked() {
    auto* windows = find<Tzor_MenuHandler>();
    const Tzor_Object* under = windows ? windows->UnderPointer() : nullptr;
    // A click on nothing is dropped without a notice, and the pick stays armed because the pointer
    // is not cancelled here.
    if (!under) return;
    const auto* object = dynamic_cast<const Tzor_MapObject*>(under);
    auto* men = find<Tzor_ManManager>();
    if (object && object->kind == Tzor_MapObject::Kind::Character && men) {
        // Map numbers on which the capture is refused with the inn notice. The own character's map
        // is tested, before the target's id is looked at.
        static constexpr int32_t inns[] = {1309, 1310, 2822, 2823, 3309, 3310, 3320, 3321};
        const Tzor_Man* self = men->OwnCharacter();
        const int32_t map = self ? self->mapNumber : 0;
        if (std::find(std::begin(inns), std::end(inns), map) != std::end(inns))
            return PaNotice("客栈内无法攻击"_gbk);
        const int32_t id = object->characterId;
        // A click on oneself skips this block and ends at the closing notice that asks for a
        // player.
        if (id != men->ownId) {
            const auto* role = find<Tzor_Role>();
            if (!role || role->GetSect() == 0) return PaNotice("你目前未加入任何门派，不可使用抓拿公敌指令"_gbk);
            if (id == -1) return;
            // Kept until StartCaptureBattle runs; a later pick overwrites it, so one capture can
            // be pending at a time.
            paCaptureTargetIndex = men->IndexOfId(id);
            if (auto* sender = find<Tzor_MsgSender>()) sender->SendRescueConfirm(id);
            return;
        }
    }
    PaNotice("欲抓拿门派公敌请点选玩家"_gbk);
}

// Looks the character up again through the stored index, since time passes between the request and
// this call. A target that is gone or out of reach ends it silently.
void StartCaptureBattle() {
    auto* men = find<Tzor_ManManager>();
    const Tzor_Man* target = men ? men->GetMan(paCaptureTargetIndex) : nullptr;
    if (!target) return;
    int32_t id = target->GetTargetId();
    if (!men->CanReach(id)) return;
    // Comes after the reach test, so an unreachable target does not interrupt the player's walk.
    if (Tzor_Man* own = men->OwnCharacter()) own->StopAndSnap();
    PaCancelPointer();
    auto* scene = find<Tzor_SceneCtrl>();
    if (!scene || !find<Tzor_MsgSender>()) return;
    // One target, battle kind 7; a player (option A 1), so the id stays as it is.
    TheBattleServices().FillBattleSetup(*scene, id, 1, 0, 1, 1, 7);
    TheBattleServices().SendRequestedBattle(id, 0, 0);
}

// ---- the auction lookup ----

int32_t FindFirstItemByName(const Tzor_ItemTable& table, std::string_view name) {
    // The count is itself a valid row: with count 5 and six records, rows 0 to 5 are searched. An
    // empty table gives -1 here, so the loop does not run.
    const int32_t last = std::min<int32_t>({table.count, 30000, static_cast<int32_t>(table.records.size()) - 1});
    for (int32_t row = 0; row <= last; ++row) {
        const std::string& r = table.records[static_cast<size_t>(row)];
        // An empty record has no length byte to read; it matches an empty name and nothing else.
        if (r.empty()) {
            if (name.empty()) return row;
            continue;
        }
        // The name is stored behind its length byte; the length is capped at 64 so that a larger
        // byte cannot pull in what follows the name.
        const size_t n = std::min<size_t>(static_cast<uint8_t>(r[itemrec::Name]), 64);
        if (std::string_view(r).substr(itemrec::Name + 1, n) == name) return row;
    }
    return -1;
}

std::vector<std::string> ParseLookUpItems(std::string_view file) {
    std::vector<std::string> lines;
    size_t at = 0;
    // Either line end ends a name, so a stray carriage return never shows inside one.
    while (at < file.size()) {
        size_t end = file.find_first_of("\r\n", at);
        if (end == std::string_view::npos) end = file.size();
        const std::string_view line = file.substr(at, end - at);
        // The pair "\r\n" yields an empty piece between its two characters, which is dropped here
        // along with blank lines.
        if (std::string name = CutGbkWhole(line, LookUpLineBytes); !name.empty()) lines.push_back(std::move(name));
        at = end + 1;
    }
    return lines;
}

namespace {
// ASCII letters folded; the bytes of double-byte characters compared as they are.
bool PaSameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[i]);
        if (ca >= 0x80 || cb >= 0x80) {
            // A lead byte and its trail byte go together.
            if (ca != cb || i + 1 >= a.size() || a[i + 1] != b[i + 1]) return false;
            ++i;
            continue;
        }
        if (std::tolower(ca) != std::tolower(cb)) return false;
    }
    return true;
}
}  // namespace

std::optional<std::string> LookUpItemsWith(const std::vector<std::string>& lines, const std::string& name) {
    // Stored names were cut to the same length, so the new one is cut before comparing; otherwise
    // a long name would never match its own entry.
    const std::string first = CutGbkWhole(name, LookUpLineBytes);
    if (first.empty() || first.find_first_of("\r\n") != std::string::npos) return std::nullopt;
    // A known name leaves the list untouched; it is not moved to the front.
    for (const std::string& l : lines)
        if (PaSameName(l, first)) return std::nullopt;
    std::string out = first + "\r\n";
    // One place belongs to the new name, so at most 99 old ones follow; with 100 lines the last is
    // dropped.
    for (size_t i = 0; i < lines.size() && i + 1 < LookUpKept; ++i) out += lines[i] + "\r\n";
    return out;
}

// A missing history file simply starts an empty list.
bool RememberLookUpItem(const std::string& name) {
    constexpr std::string_view file = "prlfile\\LookUpItem.txt";
    std::vector<std::string> lines;
    if (const auto existing = ResolveDataPath(file)) {
        std::string bytes;
        if (platform::ReadWholeFile(*existing, bytes)) lines = ParseLookUpItems(bytes);
    }
    const std::optional<std::string> updated = LookUpItemsWith(lines, name);
    // Nothing to add counts as success, so false is left for real write failures.
    if (!updated) return true;
    const auto path = ResolveDataPathForWrite(file);
    if (!path) {
        LogError("the auction lookup history has no place under the data folder");
        return false;
    }
    std::error_code ec;
    // The error code keeps this call from throwing; if the folder is still missing, the write
    // below fails and is logged.
    std::filesystem::create_directories(path->parent_path(), ec);
    std::string error;
    if (platform::WriteWholeFile(*path, *updated, &error)) return true;
    LogError(error);
    return false;
}

}  // namespace pick
