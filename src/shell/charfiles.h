#pragma once
// The byte layouts of the per-character files under prlfile\, little-endian throughout. Readers take
// the bytes of a whole file and raise InOutError when it is shorter than its layout says; writers give
// the bytes of a whole file.
//
//   gn3<id>.prl    492-byte option record, then 200 keep flags (4 x 50), then 400 (4 x 100)
//   xan<id>.stp    u16 n, n x 21 bytes: i32 player id, 17 bytes unused      (old block list, read only)
//   xan<id>.frd    u16 n, n x 45 bytes: short string[2] group, short string[16] name, i32 value, 21 unused
//   Die / Killer   u16 n, n x 256 bytes: short string[255], newest first
//   music<id>.set  u8 custom flag, short string[20] name
//   Menu<id>.set   height, shortcut rows, first system button, layout
// A short string is a length byte and a fixed capacity; a length above the capacity is cut to it.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace charfiles {

inline constexpr size_t OptionRecordSize = 492;
inline constexpr size_t SmallFlagsSize = 200;
inline constexpr size_t LargeFlagsSize = 400;
inline constexpr size_t MaxSavedNotes = 50;

// The gn3 file's parts. The flags are missing when the file ends right after the part before them.
struct Gn3File {
    std::string record;  // OptionRecordSize bytes
    std::optional<std::string> smallFlags;
    std::optional<std::string> largeFlags;
};
// Nothing when a part is cut short (the options are then left alone).
std::optional<Gn3File> ReadGn3(std::string_view file);

struct FriendRecord {
    std::string group;
    std::string name;
    uint8_t nameLength = 0;  // as stored, before cutting to the capacity
    int32_t value = 0;
};
std::vector<int32_t> ReadBlockRecords(std::string_view file);
std::vector<FriendRecord> ReadFriendRecords(std::string_view file);

// Notices as stored: newest first.
std::vector<std::string> ReadNotes(std::string_view file);
// The newest MaxSavedNotes of a list kept oldest first, newest first; texts beyond 255 bytes are cut.
std::string WriteNotes(const std::vector<std::string>& oldestFirst);

struct MusicChoice {
    bool custom = false;
    std::string name;
};
MusicChoice ReadMusicChoice(std::string_view file);
std::string WriteMusicChoice(const MusicChoice& choice);

struct PanelLayout {
    uint8_t height = 0, shortcutRows = 0, sysButton = 0, layout = 0;
};
PanelLayout ReadPanelLayout(std::string_view file);
std::string WritePanelLayout(const PanelLayout& layout);

// Text lists: one GBK entry per line, written with CR LF.
std::vector<std::string> ReadTextLines(std::string_view file);
std::string WriteTextLines(const std::vector<std::string>& lines);

// "%.10d" and "%.11d" of an id.
std::string IdDigits(int32_t id, int width);

}  // namespace charfiles
