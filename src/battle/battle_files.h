#pragma once
// The battle screen's data files: the deterministic random table, an event battle's five rol\ archives
// (units, talk, scene, behaviours, end conditions) and the 8-bit picture sets some battles need.
// Every reader takes at most what its table holds; a missing file or entry loads nothing for its part.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TKesh;
class TKesh_Fight;

namespace battlefiles {

constexpr size_t RandomRecordBytes = 256;
constexpr size_t RandomTableBytes = 256 * RandomRecordBytes;
constexpr size_t UnitRecordBytes = 8, TalkRecordBytes = 8, BehaviourRecordBytes = 32, ConditionRecordBytes = 26;
// A unit record is put on the grid only when both of its coordinates are below this.
constexpr uint8_t PlaceLimit = 151;
constexpr size_t SceneNameMax = 10, SceneHeaderBytes = 12;

// The table becomes 65,536 bytes: the whole 256-byte records of bytes from its start, zeros after them.
// Records past the 256th do not fit and are ignored. Returns the records taken.
size_t FillRandomTable(std::string_view bytes, std::vector<uint8_t>& table);
// Reads DataRoot + "FightDat\RandomTab.Dat" into the controller's table; nothing when the file is
// missing; an unreadable file shows "RandomTab.Dat Error" and leaves the table zeroed.
void LoadRandomTable(TKesh& screen);

// The entry name of an event path (root + "rol\" + battleground + ".xxx"): between its last "\" and its
// last ".".
std::string EventEntryName(std::string_view path);

// The parts from an entry's bytes.
void ReadEventUnits(std::string_view entry, TKesh_Fight& fight);
void ReadEventTalk(std::string_view entry, TKesh_Fight& fight);
void ReadEventBehaviours(std::string_view entry, TKesh_Fight& fight);
void ReadEventConditions(std::string_view entry, TKesh_Fight& fight);
struct SceneHeader {
    std::string name;  // at most 10 characters
    uint8_t layer = 0;
};
// False when the entry is shorter than the name and layer.
bool ReadSceneHeader(std::string_view entry, SceneHeader& out);

// The same from the archives under the data root.
void LoadEventUnits(TKesh_Fight& fight, std::string_view path);
void LoadEventTalk(TKesh_Fight& fight, std::string_view path);
void LoadEventScene(TKesh& screen, TKesh_Fight& fight, std::string_view path);
void LoadEventBehaviours(TKesh_Fight& fight, std::string_view path);
void LoadEventConditions(TKesh_Fight& fight, std::string_view path);
// Units, talk, scene, behaviours, conditions; then the opening-message byte from the first condition record.
void LoadEventBattle(TKesh& screen, TKesh_Fight& fight, std::string_view path);

void LoadTwelve9Picture(TKesh& screen);
// Only for battle mode 19 and battles 1736603 and 1739900; fills the empty slots whose entries exist.
void LoadTwelvePictures(TKesh& screen, uint8_t mode, int32_t battleNumber);
// Makes the four snake pictures afresh (a set still shown is freed) and switches the display on.
void LoadSnakePictures(TKesh& screen, TKesh_Fight* fight);
void LoadThirteenPictures(TKesh& screen);

}  // namespace battlefiles
