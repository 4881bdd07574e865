// The ammunition manager: thrown snowballs, sea-base shells and their impact fires, and the range table
// that picks a throw's elevation.
#include "sea/ammunition_manager.h"

#include <algorithm>
#include <cmath>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/filelog.h"
#include "base/frametick.h"
#include "base/global.h"
#include "sea/sea_geometry.h"
#include "media/zor_file.h"
#include "media/zor_graph.h"
#include "platform/files.h"
#include "player/zor_role.h"
#include "world/man_util.h"
#include "world/zor_manmanager.h"

namespace {

constexpr uint16_t SnowballItem = 58107;

// A path that can't be resolved or a failed read gives an empty text, not an error; LoadRangeTable
// turns that into a table of zeros.
std::string ReadRangeFile() {
    std::string bytes;
    const auto path = ResolveDataPath("dat\\snowlen.dat");
    if (path && platform::ReadWholeFile(*path, bytes)) return bytes;
    return {};
}

// Field k of a range row: three characters holding a decimal number, blanks around it.
uint16_t RangeField(std::string_view field) {
    // Blanks are dropped at the ends alone: " 42" gives 42, while "4 2" is refused at its inner
    // blank.
    size_t first = field.find_first_not_of(' ');
    size_t last = field.find_last_not_of(' ');
    if (first == std::string_view::npos) throw ConvertError("snowlen.dat: an empty field");
    uint32_t v = 0;
    for (size_t i = first; i <= last; ++i) {
        const char c = field[i];
        if (c < '0' || c > '9') throw ConvertError("snowlen.dat: a field that is not a number");
        v = v * 10 + static_cast<uint32_t>(c - '0');
    }
    if (v > 65535) throw ConvertError("snowlen.dat: a field above 65535");
    return static_cast<uint16_t>(v);
}

// The impact fires are the sea-battle effects' objects; these three lines are all this manager needs of
// them: make one, ask whether it has burnt out, draw it.
// The bursts of a throw (types 11 and 12) open their own archive; a burst whose pictures are missing is
// not made, and the throw lands without it.
std::unique_ptr<TDask_AmmuFire> MakeImpactFire(int32_t fireType, int32_t id, int32_t x, int32_t y) {
    std::unique_ptr<TDask_AmmuFire> fire;
    // A failure to build the fire is logged and becomes null, which AddFire must test before it
    // counts the slot.
    try {
        fire = std::make_unique<TDask_AmmuFire>(static_cast<uint8_t>(fireType), nullptr, nullptr);
    } catch (const std::exception& e) {
        LogInfo(std::string("snowball burst not shown: ") + e.what());
        return nullptr;
    }
    fire->Id = static_cast<uint32_t>(id);
    fire->PosX = x;
    fire->PosY = y;
    return fire;
}
// A burst runs its frames on its own clock also while out of view, so it finishes and frees its slot.
bool ImpactFireDone(TDask_AmmuFire& fire, uint32_t) {
    // The tick handed in goes unused, and one step is made per call. Skipping the call for a fire
    // would hold its slot.
    fire.Step();
    return fire.Finished != 0;
}
void DrawImpactFire(TDask_AmmuFire& fire, platform::Surface& target, int32_t viewX, int32_t viewY) {
    // The fire draws on a Tzor_PlainPic, so the surface's pixels are lent to one that lives for
    // this call alone.
    const platform::PixelView view = target.View();
    if (view.Empty()) return;
    Tzor_PlainPic pic;
    pic.Borrow(view.pixels, view.width, view.height, view.pitch);
    fire.DrawOnSurface(pic, viewX, viewY);
}

}  // namespace

// A malformed range file raises ConvertError here, before a manager exists.
TDask_AmmuManager::TDask_AmmuManager() : TDask_AmmuManager(LoadRangeTable(ReadRangeFile())) {}

TDask_AmmuManager::TDask_AmmuManager(const RangeTableType& table) : RangeTable(table) {}

TDask_AmmuManager::~TDask_AmmuManager() { forget<TDask_AmmuManager>(this); }

TDask_AmmuManager::RangeTableType TDask_AmmuManager::LoadRangeTable(std::string_view bytes) {
    // Rows the file doesn't reach stay zero. ThrowElevation answers 45 for such a bearing, as any
    // distance is at least the zero in its last column.
    RangeTableType table{};
    // Both size checks come before parsing: they make sure that each read finds a whole row and
    // that the row index stays inside the table.
    if (bytes.size() % RangeRowBytes != 0) throw ConvertError("snowlen.dat: a cut row");
    if (bytes.size() / RangeRowBytes > static_cast<size_t>(RangeRows)) throw ConvertError("snowlen.dat: more than 360 rows");
    bytes::Cursor in(bytes);
    for (size_t row = 0; !in.AtEnd(); ++row) {
        const std::string_view text = in.Bytes(RangeRowBytes);
        // The row number is the bearing and column k the distance reached at elevation 15 + k.
        // Fields start at offsets 1, 5, 9 and so on; the single bytes between them are skipped
        // unread.
        for (size_t k = 0; k < RangeColumns; ++k) table[row][k] = RangeField(text.substr(1 + 4 * k, 3));
    }
    return table;
}

// Callers must be ready for null: a ClientError while the manager is made is logged and not passed
// on.
TDask_AmmuManager* TDask_AmmuManager::Ensure() {
    if (auto* manager = find<TDask_AmmuManager>()) return manager;
    try {
        return &make<TDask_AmmuManager>();
    } catch (const ClientError& e) {
        LogError(std::string("ammunition manager not made: ") + e.what());
        return nullptr;
    }
}

void TDask_AmmuManager::Clear() { destroy<TDask_AmmuManager>(); }

int32_t TDask_AmmuManager::AddFlight(int32_t id, uint8_t kind, uint8_t launchType, uint8_t reportShips, uint8_t npcShot,
                                     int32_t startX, int32_t startY, int32_t targetX, int32_t targetY, int32_t elevation,
                                     uint8_t mode, uint8_t ownThrow) {
    // Takes the lowest free slot; with all of them in use the shot is dropped and the caller gets
    // -1.
    int32_t slot = 0;
    while (slot < ShotCapacity && shots[static_cast<size_t>(slot)]) ++slot;
    if (slot == ShotCapacity) return -1;
    // The shot is built before any slot or count changes, so a RangeError from its constructor
    // leaves the manager as it was.
    auto shot = std::make_unique<TDask_Ammunition>(kind, elevation, startX, startY, targetX, targetY, launchType, FrameTick);
    shot->Id = id;
    // The constructor leaves Mode at Finished, and the next UpdateShots would free the shot if
    // this were left out.
    shot->Mode = mode;
    shot->ReportShips = reportShips;
    shot->NpcShot = npcShot;
    shot->OwnThrow = ownThrow;
    shots[static_cast<size_t>(slot)] = std::move(shot);
    ++ShotCount;
    // ShotHigh is one past the highest slot in use, and the loops over shots stop there; a shot
    // beyond it would be neither stepped nor drawn.
    if (slot >= ShotHigh) ShotHigh = slot + 1;
    return slot;
}

// The order of arguments differs from AddFlight: ownThrow stands third here and last there. The
// flags are all uint8_t, so a swap would compile without a word.
int32_t TDask_AmmuManager::AddThrow(int32_t id, uint8_t kind, uint8_t ownThrow, uint8_t launchType, uint8_t reportShips,
                                    uint8_t npcShot, int32_t startX, int32_t startY, int32_t targetX, int32_t targetY,
                                    int32_t elevation) {
    return AddFlight(id, kind, launchType, reportShips, npcShot, startX, startY, targetX, targetY, elevation,
                     TDask_Ammunition::Ballistic, ownThrow);
}

// For a real arc the launch type must be ShellLaunch, which is what gives the shot its length and
// height.
void TDask_AmmuManager::AddLob(int32_t id, uint8_t kind, uint8_t launchType, uint8_t reportShips, uint8_t npcShot,
                               int32_t startX, int32_t startY, int32_t targetX, int32_t targetY, int32_t elevation) {
    AddFlight(id, kind, launchType, reportShips, npcShot, startX, startY, targetX, targetY, elevation, TDask_Ammunition::Lob, 0);
}

int32_t TDask_AmmuManager::AddFire(int32_t id, int32_t fireType, uint8_t /*hitMark*/, int32_t characterId, int32_t x, int32_t y) {
    int32_t slot = 0;
    while (slot < FireCapacity && fires[static_cast<size_t>(slot)]) ++slot;
    if (slot == FireCapacity) return -1;
    // A fire that could not be made leaves the slot empty, and the counts below untouched.
    fires[static_cast<size_t>(slot)] = MakeImpactFire(fireType, id, x, y);
    if (!fires[static_cast<size_t>(slot)]) return -1;
    FireAttachment& attached = fireAttachments[static_cast<size_t>(slot)];
    // The offset is the character's position less the fire's: a character at (500, 400) and a fire
    // at (470, 370) give (30, 30). If the character isn't found, the fire stays unattached where
    // it was put.
    attached = {};
    if (characterId != 0)
        if (const auto* men = find<Tzor_ManManager>())
            if (const Tzor_Man* man = men->FindMan(characterId)) attached = {characterId, man->x - x, man->y - y};
    ++FireCount;
    if (slot >= FireHigh) FireHigh = slot + 1;
    // Wakes both the fire half of UpdateShots and DrawFiresIfAny, which return early while this is
    // 0.
    FiresActive = 1;
    return slot;
}

// The slot must be in use, since the count drops without a test. ShotHigh is left for the caller
// to lower.
void TDask_AmmuManager::FreeShotSlot(int32_t slot) {
    shots[static_cast<size_t>(slot)].reset();
    --ShotCount;
}

// The attachment goes with the fire, so the slot no longer names a character.
void TDask_AmmuManager::FreeFireSlot(int32_t slot) {
    fires[static_cast<size_t>(slot)].reset();
    fireAttachments[static_cast<size_t>(slot)] = {};
    --FireCount;
}

// Frees every shot with this id, whatever its kind, not just the first one found.
void TDask_AmmuManager::RemoveShot(int32_t id) {
    for (int32_t i = 0; i < ShotHigh; ++i)
        if (shots[static_cast<size_t>(i)] && shots[static_cast<size_t>(i)]->Id == id) FreeShotSlot(i);
    // One past the highest slot still used; with none used the mark stays where it was.
    int32_t high = ShotHigh;
    while (high > 0 && !shots[static_cast<size_t>(high - 1)]) --high;
    if (high > 0) ShotHigh = high;
}

// Directions 5 to 7 take the last branch. Direction 2 moves (100, 200) to (70, 175).
void TDask_AmmuManager::MoveToHand(uint8_t direction, int32_t& x, int32_t& y) {
    if (direction == 0) y -= 50;
    else if (direction >= 1 && direction <= 3) x -= 30, y -= 25;
    else if (direction == 4) y += 10;
    else x += 30, y -= 25;
}

// The parameters come crossed, start x with target y and then target x with start y, and are put
// in order here. A caller must keep to the crossed order, as four plain integers give no warning.
int32_t TDask_AmmuManager::Bearing(uint8_t direction, int32_t startX, int32_t targetY, int32_t targetX, int32_t startY) {
    return sea::HeadingTo(direction, startX, startY, targetX, targetY);
}

int32_t TDask_AmmuManager::BearingSector(int32_t bearing) {
    // Sector 0 straddles the wrap, from 346 through 0 to 15, and the others span 30 degrees each:
    // 16 to 45 give 1, 46 gives 2, and 345 gives (345 - 16) / 30 + 1 = 11. No input leaves 0..11,
    // the rows of the throw speed table.
    if (bearing < 16 || bearing > 345) return 0;
    return (bearing - 16) / 30 + 1;
}

int32_t TDask_AmmuManager::ThrowElevation(int32_t x, int32_t y, int32_t tx, int32_t ty) const {
    const uint8_t d = sea::Direction8(x, y, tx, ty);
    // Moves this method's own copies of x and y. The caller's point stays as it was, and the
    // projectile's constructor makes the same move once itself, so both work from the same hand
    // and bearing.
    MoveToHand(d, x, y);
    const double dx = static_cast<double>(x) - tx, dy = static_cast<double>(y) - ty;
    const double dist = std::nearbyint(std::sqrt(dx * dx + dy * dy));
    const int32_t bearing = Bearing(d, x, ty, tx, y);
    // The clamp keeps a bearing outside the table from indexing past its rows.
    const RangeRow& row = RangeTable[static_cast<size_t>(std::clamp(bearing, 0, RangeRows - 1))];
    // Distances beyond the longest range get 45 and those below the shortest get 15. Between them
    // the bracketing pair decides: with 200 in column 5 and 215 in column 6, a distance of 207
    // gives 15 + 5 = 20. The result thus stays within what SetThrowSpeed accepts.
    if (dist >= row[30]) return 45;
    if (dist < row[0]) return 15;
    for (size_t i = 0; i < 30; ++i)
        if (row[i] <= dist && dist < row[i + 1]) return 15 + static_cast<int32_t>(i);
    return -1;
}

std::string TDask_AmmuManager::FindTargetNear(int32_t x, int32_t y) {
    // The first listed character inside the box wins, not the nearest one.
    if (const auto* men = find<Tzor_ManManager>())
        for (int32_t id : men->ListNearbyIds())
            if (const Tzor_Man* man = men->FindMan(id)) {
                // Tests a point 5 right of and 40 above the character's position. The box includes
                // its low edge and leaves out its high one: for x = 1000, px may be 900 to 1099.
                // The sums are 64-bit, so coordinates at the ends of the range can't overflow.
                const int64_t px = static_cast<int64_t>(man->x) + 5, py = static_cast<int64_t>(man->y) - 40;
                if (px >= int64_t{x} - 100 && px < int64_t{x} + 100 && py >= int64_t{y} - 100 && py < int64_t{y} + 100)
                    return sea::PackIntLE(id);
            }
    return std::string(4, '\0');
}

// Reads the thrower's id in 32 bits, then the shot's id and the target in 16 bits each. Nothing is
// changed until all fields are read and Require has been called.
void TDask_AmmuManager::HandleThrow(uint8_t type, std::string_view payload) {
    bytes::Cursor in(payload);
    const int32_t thrower = in.I32();
    const uint16_t id = in.U16();
    const int32_t targetX = in.U16(), targetY = in.U16();
    in.Require();
    LastThrowType = type;
    uint8_t own = 0;
    auto* men = find<Tzor_ManManager>();
    // The own character pays with one call to RemoveItem, even if it is then not found on the map.
    // The mark set here is what makes StepBallistic's landing send a report; other characters'
    // throws are shown without one.
    if (men && thrower == men->ownId) {
        if (auto* role = find<Tzor_Role>()) role->RemoveItem(SnowballItem, 0, 0, 200);
        own = 1;
    }
    Tzor_Man* man = men ? men->FindMan(thrower) : nullptr;
    if (!man) return;
    // The thrower turns to the target and plays its throw, unless it shows a special figure.
    if (man->effectFlag == 0) man->PlayAction(targetX, targetY);
    // The body point near the thrower's hand height is passed on unmoved, both to ThrowElevation
    // and to the new shot.
    const int32_t x = man->x - 5, y = man->y - 40;
    const int32_t elevation = ThrowElevation(x, y, targetX, targetY);
    if (elevation < 0) {
        LogError("snowball throw dropped: the range table leaves its distance no elevation");
        return;
    }
    AddThrow(id, TDask_Ammunition::SnowballKind, own, TDask_Ammunition::ThrownLaunch, 0, 0, x, y, targetX, targetY, elevation);
}

void TDask_AmmuManager::HandleBurst(uint8_t /*type*/, std::string_view payload) {
    bytes::Cursor in(payload);
    const uint16_t id = in.U16();
    const uint16_t fieldX = in.U16(), fieldY = in.U16();
    const int32_t hit = in.I32();
    in.Require();
    // Coordinates travel with 30000 added, so 30120 means 120. Smaller values would turn negative
    // below and are refused first.
    if (fieldX < 30000 || fieldY < 30000) throw RangeError("snowball burst outside the map");
    const int32_t x = fieldX - 30000, y = fieldY - 30000;
    // A hit makes a type 12 fire tied to the character's id, so it follows that character; a miss
    // makes a type 11 fire that stays in place. The two are shifted up and left by different
    // amounts, 30 and 50.
    if (hit != 0) AddFire(id, 12, 0, hit, x - 30, y - 30);
    else AddFire(id, 11, 0, 0, x - 50, y - 50);
}

void TDask_AmmuManager::UpdateShots(uint32_t now) {
    for (int32_t i = 0; i < ShotHigh; ++i) {
        // Update answers false for a shot that had finished before, so Mode is tested too;
        // otherwise such a shot would keep its slot.
        TDask_Ammunition* shot = shots[static_cast<size_t>(i)].get();
        // Every landed projectile gives its slot back, a shell as much as a snowball; a snowball goes by
        // its id.
        if (!shot || !(shot->Update(now) || shot->Mode == TDask_Ammunition::Finished)) continue;
        // The shot pointer is dead after either call. RemoveShot may also lower ShotHigh within
        // this loop, which is harmless as the slots it cuts off are empty.
        if (shot->Kind == TDask_Ammunition::SnowballKind) RemoveShot(shot->Id);
        else FreeShotSlot(i);
    }
    while (ShotHigh > 0 && !shots[static_cast<size_t>(ShotHigh - 1)]) --ShotHigh;
    if (!FiresActive) return;
    const auto* men = find<Tzor_ManManager>();
    for (int32_t i = 0; i < FireHigh; ++i) {
        TDask_AmmuFire* fire = fires[static_cast<size_t>(i)].get();
        if (!fire) continue;
        if (ImpactFireDone(*fire, now)) {
            FreeFireSlot(i);
            continue;
        }
        // A fire on a character moves with it.
        const FireAttachment& a = fireAttachments[static_cast<size_t>(i)];
        // Undoes the subtraction AddFire made: with offsets (30, 30) and the character now at
        // (520, 400), the fire moves to (490, 370). If the character is no longer found, the fire
        // keeps its last place and burns on.
        if (a.characterId != 0 && men)
            if (const Tzor_Man* man = men->FindMan(a.characterId)) {
                fire->PosX = man->x - a.offsetX;
                fire->PosY = man->y - a.offsetY;
            }
    }
    while (FireHigh > 0 && !fires[static_cast<size_t>(FireHigh - 1)]) --FireHigh;
}

void TDask_AmmuManager::DrawShots(platform::Surface& target, int32_t viewX, int32_t viewY) const {
    for (int32_t i = 0; i < ShotHigh; ++i)
        if (const auto& shot = shots[static_cast<size_t>(i)]) shot->Draw(target, viewX, viewY);
}

// Not const like DrawShots, because a pass that meets no fire clears FiresActive. UpdateShots
// doesn't clear it, so the fire loops go idle after the first drawing without fires, until AddFire
// sets the flag again.
void TDask_AmmuManager::DrawFiresIfAny(platform::Surface& target, int32_t viewX, int32_t viewY) {
    if (!FiresActive) return;
    bool any = false;
    for (int32_t i = 0; i < FireHigh; ++i)
        if (auto& fire = fires[static_cast<size_t>(i)]) {
            DrawImpactFire(*fire, target, viewX, viewY);
            any = true;
        }
    if (!any) FiresActive = 0;
}
