// The per-character files of any content. The first byte picks which file the rest becomes; the options
// object then loads a whole character from the folder, as the game stage does, and saves it back. The
// readers alone run over the same bytes first.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "base/errors.h"
#include "base/global.h"
#include "hud/zor_controlform.h"
#include "media/zor_file.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "shell/charfiles.h"
#include "shell/zor_gameset.h"
#include "support/tempdir.h"
#include "support/wire_fake_socket.h"

namespace {

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

// Members are built before the constructor body runs, so the folder and the link exist by the time
// the roots are set and the objects are made.
struct World {
    World() {
        std::filesystem::create_directories(dir / "prlfile");
        SetRoots(dir.path(), dir.path());
        make<Tzor_Commute>(link.Factory());
        make<Tzor_MsgSender>();
        make<Tzor_ControlForm>();
        make<Tzor_GameSet>().workFolder = dir.path();
    }
    TempDir dir;
    WireFakeLink link;
};

// The names carry character id 7, the id that the load and save below are given.
const char* const FileNames[] = {
    "prlfile/gn30000000007.prl", "prlfile/xan0000000007.stp", "prlfile/xan00000000007.frd", "prlfile/Die0000000007.note",
    "prlfile/Killer0000000007.note", "prlfile/music7.set", "prlfile/Menu7.set", "prlfile/xan0000000007.txt",
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static World world;
    if (size == 0) return 0;
    const std::string_view body(reinterpret_cast<const char*>(data) + 1, size - 1);

    // Each reader has its own try block, so a body that one refuses still reaches the next.
    try {
        charfiles::ReadBlockRecords(body);
    } catch (const InOutError&) {
    }
    try {
        for (const auto& f : charfiles::ReadFriendRecords(body)) Check(f.group.size() <= 2 && f.name.size() <= 16);
    } catch (const InOutError&) {
    }
    try {
        for (const auto& note : charfiles::ReadNotes(body)) Check(note.size() <= 255);
    } catch (const InOutError&) {
    }
    if (auto gn3 = charfiles::ReadGn3(body)) Check(gn3->record.size() == charfiles::OptionRecordSize);

    // The folder outlives one input, so all eight names are removed first; otherwise the load
    // could pick up files left by an earlier input.
    for (const char* name : FileNames) std::filesystem::remove(world.dir / name);
    // A first byte of 10 gives 10 % 8 = 2, the .frd file.
    const std::filesystem::path target = world.dir / FileNames[data[0] % std::size(FileNames)];
    // The stream is a temporary that closes at the end of this statement, so the bytes are in the
    // file before LoadFromFile runs.
    std::ofstream(target, std::ios::binary).write(body.data(), static_cast<std::streamsize>(body.size()));

    Tzor_GameSet& set = the<Tzor_GameSet>();
    set.LoadFromFile(set.Gn3PathFor(7), 7);
    Check(set.CommandPage >= 1 && set.CommandPage <= 9);
    Check(the<Tzor_ControlForm>().chatChannel <= 8 && the<Tzor_ControlForm>().layoutState <= 2);
    set.SaveToFile(set.Gn3PathFor(7), 7);
    // The Tzor_Commute object lives as long as the static world, so its list is emptied here to
    // keep entries from piling up across inputs.
    Tzor_CommuteTestView(the<Tzor_Commute>()).normalList.clear();
    return 0;
}
