#pragma once
// server.ini, the program folder's list of game servers: one text line per server, fields separated by
// '*': the name shown to the player, then the address (compared as text with a gateway address), then
// fields nobody reads. Lines end in CR LF or LF and the last one may lack its end; nothing is trimmed,
// and a line without '*' has an empty name and the whole line as its address. Every reader of the file
// goes through here so that all of them agree on what a line says.
#include <cstddef>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

struct ServerListEntry {
    std::string name;
    std::string address;
    friend bool operator==(const ServerListEntry&, const ServerListEntry&) = default;
};

// The file's lines without their ends, at most `most` of them.
std::vector<std::string> SplitServerListLines(std::string_view file,
                                              size_t most = std::numeric_limits<size_t>::max());
ServerListEntry ParseServerListLine(std::string_view line);
std::vector<ServerListEntry> ParseServerList(std::string_view file, size_t most = std::numeric_limits<size_t>::max());

// The whole of server.ini in `folder` (its name matched whatever the case on disk). InOutError when it
// is missing or cannot be read.
std::string ReadServerListFile(const std::filesystem::path& folder);
std::vector<ServerListEntry> LoadServerList(const std::filesystem::path& folder,
                                            size_t most = std::numeric_limits<size_t>::max());
// Whether server.ini in `folder` opens for reading.
bool ServerListReadable(const std::filesystem::path& folder);

// The first entry whose address equals `address` exactly; null when none.
const ServerListEntry* FindServerByAddress(const std::vector<ServerListEntry>& list, std::string_view address);
