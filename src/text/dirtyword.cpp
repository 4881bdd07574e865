/*
 * Reads a scrambled word list, undoes the XOR line by line and keeps the words for a plain
 * substring search. Loading adds to the words already held.
 */
#include "text/dirtyword.h"

#include "platform/files.h"
#include "base/errors.h"
#include "base/texthelpers.h"
#include "base/settings.h"

std::string UnscrambleWordLine(std::string_view line, uint8_t key) { return XorBytes(line, key); }

void DGL_DirtyWord::LoadFromFile(const std::filesystem::path& path) { LoadFromFile(path, TheSharedKeys().dirtyWordKey); }

void DGL_DirtyWord::LoadFromFile(const std::filesystem::path& path, uint8_t key) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return;
    std::string bytes;
    // A directory at this path exists, so it raises instead of counting as missing.
    if (!std::filesystem::is_regular_file(path, ec) || !platform::ReadWholeFile(path, bytes)) throw InOutError("cannot read " + path.string());
    // Splitting comes first, since XOR over the whole file would alter the line ends too.
    for (std::string_view line : SplitTextLines(bytes)) AddWord(UnscrambleWordLine(line, key));
}

void DGL_DirtyWord::AddWord(std::string word) { words_.push_back({std::move(word)}); }

bool DGL_DirtyWord::ContainsWord(std::string_view text) const {
    for (const DirtyWordRecord& r : words_)
        if (!r.word.empty() && text.find(r.word) != std::string_view::npos) return true;
    return false;
}
