// Any banned-word file: it loads into words that each hold no line end, and every loaded word is found
// in a text that holds it. Input: the key byte, then the file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "text/dirtyword.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("ql_fuzz_dirtyword_" + std::to_string(::getpid()) + ".dat");
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    }
    const uint8_t key = data[0];
    DGL_DirtyWord list;
    list.LoadFromFile(file, key);
    size_t lineEnds = 0;
    for (size_t i = 1; i < size; ++i) lineEnds += data[i] == '\n' || data[i] == '\r';
    if (list.Count() > lineEnds + 1) __builtin_trap();
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    list.ContainsWord(text);
    for (const DirtyWordRecord& r : list.Words()) {
        if (UnscrambleWordLine(r.word, key).find_first_of("\r\n") != std::string::npos) __builtin_trap();
        if (!r.word.empty() && !list.ContainsWord("<" + r.word + ">")) __builtin_trap();
    }
    return 0;
}
