/*
 * Keeps a word list and tells whether a text contains one of the words as a plain byte substring,
 * case included. A load splits the file into lines, undoes the XOR on each and appends the result,
 * so a second load adds to the first.
 */
#include "shell/dirtyword.h"

#include "platform/files.h"
#include "shell/errors.h"
#include "shell/settings.h"

std::string UnscrambleWordLine(std::string_view line, uint8_t key) {
    std::string out(line);
    for (char& c : out) c = static_cast<char>(static_cast<uint8_t>(c) ^ key);
    return out;
}

void DGL_DirtyWord::LoadFromFile(const std::filesystem::path& path) { LoadFromFile(path, TheSharedKeys().dirtyWordKey); }

void DGL_DirtyWord::LoadFromFile(const std::filesystem::path& path, uint8_t key) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return;
    std::string bytes;
    // A directory passes the exists test, so it is refused here like a failed read.
    if (!std::filesystem::is_regular_file(path, ec) || !platform::ReadWholeFile(path, bytes)) throw InOutError("cannot read " + path.string());
    // Text lines: LF, CR LF or a lone CR end a line; a last line without an end still counts.
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string::npos) end = bytes.size();
        AddWord(UnscrambleWordLine(std::string_view(bytes).substr(start, end - start), key));
        if (end < bytes.size() && bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n') ++end;
        start = end + 1;
    }
}

void DGL_DirtyWord::AddWord(std::string word) { words_.push_back({std::move(word)}); }

// Blank lines are stored as empty words and must be skipped, because an empty string is found in
// any text.
bool DGL_DirtyWord::ContainsWord(std::string_view text) const {
    for (const DirtyWordRecord& r : words_)
        if (!r.word.empty() && text.find(r.word) != std::string_view::npos) return true;
    return false;
}
