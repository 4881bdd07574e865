// The shared UI picture archives: each is written whole every time a step adds to it, so the steps
// can run in any order and the last write holds every step's pictures.
#include <map>
#include <set>

#include "datakit.h"

namespace datakit {

void WriteUiArchive(const Folders& f, const std::string& archive, std::vector<fixtures::MrgEntry> entries) {
    static std::map<std::string, std::vector<fixtures::MrgEntry>> added;
    std::vector<fixtures::MrgEntry>& all = added[archive];
    std::set<std::string> names;
    for (const fixtures::MrgEntry& e : all) names.insert(e.name);
    for (fixtures::MrgEntry& e : entries)
        if (names.insert(e.name).second) all.push_back(std::move(e));
    WriteDataFile(f.data / "pic" / archive, fixtures::BuildMrg(all));
}

}  // namespace datakit
