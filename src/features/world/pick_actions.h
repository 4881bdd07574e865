#pragma once
// The routines that finish an action once the player has picked its target: a command or an item switched
// the pointer and armed a pick, and the next click on the scene lands here. Placing a camp fire, a
// pumpkin, a peace tree, a snowman or a sand castle; putting out to sea; capturing a sect's public enemy;
// and the auction lookup's name history (prlfile\LookUpItem.txt). Each judges what the client can see and
// sends its request; the server decides the rest.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Tzor_ItemTable;

namespace pick {

// ---- placing an object on the map ----
enum class Placed : uint8_t { Campfire, Pumpkin, PeaceTree, Snowman, SandCastle };
enum class PlaceVerdict : uint8_t { Send, PlaceRefused, SpacingRefused, TooFar };

struct PlaceFacts {
    int32_t x = 0, y = 0;        // the picked map point
    int32_t ownX = 0, ownY = 0;  // the own character
    // Whether a 16-pixel walk cell is blocked, and whether a world object already covers the point
    // (empty: no world-object layer).
    std::function<bool(int32_t column, int32_t row)> cellBlocked;
    std::function<bool(int32_t x, int32_t y)> placeTaken;
};
// Its cell and the cells 2 and 1 above and 1, 2 and 3 below must be free, no object may cover the point,
// and the point must lie near: within 100 pixels on either axis for a camp fire, on both for the others.
PlaceVerdict JudgePlacement(Placed what, const PlaceFacts& facts);
// The notice of a refusal (GBK); empty for Send.
const std::string& PlaceRefusalText(Placed what, PlaceVerdict verdict);

// The pick routines: the point under the pointer, the checks, the request (152/16 for a fire, 152/90 for
// the others with u16 x, u16 y), the shortcut entry that started a planting cleared, the pointer back.
void OnFirePointPicked();
void OnPumpkinPointPicked();
void OnTreePointPicked();
void PlaceSnowman();
void PlaceSandCastle();
// The pointer controller's own click on a camp fire does the roasting.
void OnRoastPointPicked();

// ---- putting out to sea ----
enum class SeaVerdict : uint8_t { Send, TooFar, Ignored };
// Within 300 pixels on both axes, a blocked cell that the sea mask does not cover (the shore).
SeaVerdict JudgeSeaPoint(int32_t x, int32_t y, int32_t ownX, int32_t ownY, bool inSeaMask, bool cellBlocked);
void OnSeaPointPicked();

// ---- capturing a sect's public enemy ----
void OnCaptureTargetPicked();
// The server accepted the capture: the battle against the chosen character when it can be reached.
void StartCaptureBattle();

// ---- the auction lookup ----
// The index of the first record, from 0 up to and including the table's count (never beyond 30000),
// whose name equals the text; -1 when none.
int32_t FindFirstItemByName(const Tzor_ItemTable& table, std::string_view name);

inline constexpr size_t LookUpLineBytes = 30;
inline constexpr size_t LookUpKept = 100;
// The history file's names, newest first, each cut to 30 bytes (at a whole GBK character); blank lines
// are left out.
std::vector<std::string> ParseLookUpItems(std::string_view file);
// The file with the name put first, or nothing when the name is already there (letters compared without
// regard to case) or is no name (empty or holding a line end). The newest 100 names are kept.
std::optional<std::string> LookUpItemsWith(const std::vector<std::string>& lines, const std::string& name);
// Reads prlfile\LookUpItem.txt under the data root and rewrites it with the name first through a
// temporary file; a failed write keeps the old file and is logged. False when it could not be written.
bool RememberLookUpItem(const std::string& name);

}  // namespace pick
