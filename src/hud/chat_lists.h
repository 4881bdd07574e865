#pragma once
// The own character's chat lists on disk: the block list ("拒听名单", xan<id:10>.stp) and the friends
// list ("好友名单", xan<id:11>.frd) under prlfile in the data root, or in the working folder while
// prlfile does not exist; each still read from its older text form (.txt, same stem), which is
// deleted when the list is next written. Only the own numeric id ever names a file.
//
//   .stp  u16 n, n x 21 bytes: i32 player id, name (length byte <= 16, 16 bytes)
//   .frd  u16 n, n x 45 bytes: mark (length byte <= 2, 2 bytes), name (length byte <= 16, 16 bytes),
//         i32 player id (0 unknown), 21 bytes unused (zeros)
//   .txt  block list: "id*name" per line; friends: a name per line
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ChatOptions;

namespace chatlists {

inline constexpr size_t BlockRecordSize = 21;
inline constexpr size_t FriendRecordSize = 45;
inline constexpr size_t NameBytes = 16;

struct BlockEntry {
    std::string id;  // decimal
    std::string name;
};
struct FriendEntry {
    std::string mark;
    std::string name;
    std::string id;  // decimal, "0" when unknown
};

// Whole files. The readers raise RangeError for a file shorter than its count says; a name length
// above 16 in a block record is cut to 16, a friend record with one is skipped (as an empty name is).
std::vector<BlockEntry> ReadBlockFile(std::string_view file);
std::string WriteBlockFile(const std::vector<BlockEntry>& entries);
std::vector<FriendEntry> ReadFriendFile(std::string_view file);
std::string WriteFriendFile(const std::vector<FriendEntry>& entries);
// The older text forms: blank lines and block lines without "*" skipped, friend lines above 16 bytes
// skipped; friends get the id "0" and the mark "__" (the caller looks up the ones on line).
std::vector<BlockEntry> ReadBlockText(std::string_view file);
std::vector<FriendEntry> ReadFriendText(std::string_view file);

enum class ListKind { Block, Friends };

// Where a list lives for an own id: prlfile under the data root when it exists, else the working
// folder. `older` picks the text form.
std::filesystem::path ListPath(const ChatOptions& options, ListKind kind, int32_t ownId, bool older);

// Reads a list from its file, else from its older text form. False when a file exists but could not be
// read whole ("读档不完整"); the entries read before the fault are kept.
bool LoadBlockList(const ChatOptions& options, int32_t ownId, std::vector<BlockEntry>& out);
bool LoadFriendList(const ChatOptions& options, int32_t ownId, std::vector<FriendEntry>& out);
// Writes a list whole or not at all (the old file stays when any step fails, InOutError), deletes the
// older text form and replaces the options' lists by the written ones.
void SaveBlockList(ChatOptions& options, int32_t ownId, const std::vector<BlockEntry>& entries);
void SaveFriendList(ChatOptions& options, int32_t ownId, const std::vector<FriendEntry>& entries);

}  // namespace chatlists
