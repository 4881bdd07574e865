// The shared UI picture archives: each is written whole every time a step adds to it, so the steps
// can run in any order and the last write holds every step's pictures.
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "datakit.h"
#include "media/zor_file.h"

namespace datakit {

std::vector<fixtures::MrgEntry> ReadArchiveEntries(const std::filesystem::path& file) {
    std::vector<fixtures::MrgEntry> entries;
    if (!std::filesystem::exists(file)) return entries;
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto archive = Tzor_MrgFile::FromBytes(std::move(bytes));
    for (int32_t i = 0; i < archive->EntryCount(); ++i)
        entries.push_back({archive->Names()[static_cast<size_t>(i)], archive->ReadEntry(i)});
    return entries;
}

void WriteUiArchive(const Folders& f, const std::string& archive, std::vector<fixtures::MrgEntry> entries) {
    static std::map<std::string, std::vector<fixtures::MrgEntry>> added;
    std::vector<fixtures::MrgEntry>& all = added[archive];
    // The client looks names up without regard to case and refuses an archive holding one name twice,
    // so a name another step already wrote in other letters is left out too.
    std::set<std::string> names;
    for (const fixtures::MrgEntry& e : all) names.insert(FoldArchiveName(e.name));
    for (fixtures::MrgEntry& e : entries)
        if (names.insert(FoldArchiveName(e.name)).second) all.push_back(std::move(e));
    WriteDataFile(f.data / "pic" / archive, fixtures::BuildMrg(all));
}

}  // namespace datakit
