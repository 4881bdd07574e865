#pragma once
// The banned words that typed names and chat lines are tested against, loaded once at start-up from
// Dat\DirtyWord.Dat: one word a line, each byte of a line XORed with the DirtyWord key of
// setting\Setting.ini (line ends are not scrambled).
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

struct DirtyWordRecord {
    std::string word;  // GBK
};

class DGL_DirtyWord {
public:
    // Appends the words of the file, unscrambled with the given key; a missing file does nothing.
    // InOutError when an existing file cannot be read.
    void LoadFromFile(const std::filesystem::path& path, uint8_t key);
    // The same with the key of the shared settings.
    void LoadFromFile(const std::filesystem::path& path);
    void AddWord(std::string word);
    // True at the first word found in the text as a contiguous byte sequence (case-sensitive; an empty
    // word never matches).
    bool ContainsWord(std::string_view text) const;

    // The chat filter walks the words itself.
    size_t Count() const { return words_.size(); }
    const DirtyWordRecord& Item(size_t index) const { return words_.at(index); }
    const std::vector<DirtyWordRecord>& Words() const { return words_; }
    void Clear() { words_.clear(); }

private:
    std::vector<DirtyWordRecord> words_;
};

// Each byte of the line XORed with the key.
std::string UnscrambleWordLine(std::string_view line, uint8_t key);
