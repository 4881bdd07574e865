// The per-character files and the load and save sequences of Tzor_GameSet that use them.
#include "shell/charfiles.h"

#include <cstdio>
#include <fstream>
#include <system_error>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/filelog.h"
#include "base/global.h"
#include "base/texthelpers.h"
#include "hud/zor_controlform.h"
#include "media/b_musicctrl.h"
#include "media/zor_file.h"
#include "net/zor_comm.h"
#include "platform/files.h"
#include "shell/zor_gameset.h"
#include "shell/zor_stagectrl.h"
#include "world/zor_man.h"

namespace fs = std::filesystem;

namespace {

// A friend name as the stage controller shows names: forbidden characters masked.
std::string MaskedFriendName(const std::string& name) {
    const auto* stage = find<Tzor_StageCtrl>();
    return stage ? stage->MaskNameChars(name) : name;
}

// The player gave the stage controller a reconnection password this run.
bool ReconnectPasswordGiven() {
    const auto* stage = find<Tzor_StageCtrl>();
    return stage && !stage->reconnectPassword.empty();
}

}  // namespace

namespace charfiles {

namespace {

constexpr size_t BlockRecordSize = 21;
constexpr size_t FriendRecordSize = 45;
constexpr size_t NoteRecordSize = 256;
constexpr size_t MusicFileSize = 1 + 1 + CustomMusicNameMax;
constexpr size_t PanelFileSize = 4;

// A short string: its length byte, then the capacity's bytes whatever the length says.
std::string_view ShortString(bytes::Cursor& in, size_t capacity) {
    const uint8_t length = in.U8();
    std::string_view field = in.Bytes(capacity);
    return field.substr(0, std::min<size_t>(length, field.size()));
}

void PutShortString(std::string& out, std::string_view text, size_t capacity) {
    text = text.substr(0, std::min(text.size(), capacity));
    out.push_back(static_cast<char>(text.size()));
    out.append(text);
    out.append(capacity - text.size(), '\0');
}

void RequireWhole(const bytes::Cursor& in) {
    if (in.Overrun()) throw InOutError();
}

// The count and the records behind it, as views of the file.
std::vector<std::string_view> CountedRecords(std::string_view file, size_t recordSize) {
    bytes::Cursor in(file);
    const uint16_t count = in.U16();
    std::vector<std::string_view> records;
    for (uint16_t i = 0; i < count && !in.Overrun(); ++i) records.push_back(in.Bytes(recordSize));
    RequireWhole(in);
    return records;
}

}  // namespace

std::optional<Gn3File> ReadGn3(std::string_view file) {
    bytes::Cursor in(file);
    Gn3File out;
    out.record = std::string(in.Bytes(OptionRecordSize));
    if (!in.AtEnd()) out.smallFlags = std::string(in.Bytes(SmallFlagsSize));
    if (!in.AtEnd()) out.largeFlags = std::string(in.Bytes(LargeFlagsSize));
    if (in.Overrun()) return std::nullopt;
    return out;
}

std::vector<int32_t> ReadBlockRecords(std::string_view file) {
    std::vector<int32_t> ids;
    for (std::string_view record : CountedRecords(file, BlockRecordSize)) ids.push_back(bytes::GetI32(record, 0));
    return ids;
}

std::vector<FriendRecord> ReadFriendRecords(std::string_view file) {
    std::vector<FriendRecord> friends;
    for (std::string_view record : CountedRecords(file, FriendRecordSize)) {
        bytes::Cursor in(record);
        FriendRecord f;
        f.group = std::string(ShortString(in, 2));
        f.nameLength = bytes::At(record, 3);
        f.name = std::string(ShortString(in, 16));
        f.value = in.I32();
        friends.push_back(std::move(f));
    }
    return friends;
}

std::vector<std::string> ReadNotes(std::string_view file) {
    std::vector<std::string> notes;
    for (std::string_view record : CountedRecords(file, NoteRecordSize)) {
        bytes::Cursor in(record);
        notes.emplace_back(ShortString(in, NoteRecordSize - 1));
    }
    return notes;
}

std::string WriteNotes(const std::vector<std::string>& oldestFirst) {
    const size_t n = std::min(oldestFirst.size(), MaxSavedNotes);
    std::string out;
    bytes::PutU16(out, static_cast<uint16_t>(n));
    for (size_t i = 0; i < n; ++i) PutShortString(out, oldestFirst[oldestFirst.size() - 1 - i], NoteRecordSize - 1);
    return out;
}

MusicChoice ReadMusicChoice(std::string_view file) {
    bytes::Cursor in(file);
    MusicChoice choice;
    choice.custom = in.U8() != 0;
    choice.name = std::string(ShortString(in, CustomMusicNameMax));
    RequireWhole(in);
    return choice;
}

std::string WriteMusicChoice(const MusicChoice& choice) {
    std::string out;
    bytes::PutU8(out, choice.custom ? 1 : 0);
    PutShortString(out, choice.name, CustomMusicNameMax);
    return out;
}

PanelLayout ReadPanelLayout(std::string_view file) {
    bytes::Cursor in(file);
    PanelLayout p;
    p.height = in.U8();
    p.shortcutRows = in.U8();
    p.sysButton = in.U8();
    p.layout = in.U8();
    RequireWhole(in);
    return p;
}

std::string WritePanelLayout(const PanelLayout& p) {
    return std::string{static_cast<char>(p.height), static_cast<char>(p.shortcutRows), static_cast<char>(p.sysButton),
                       static_cast<char>(p.layout)};
}

std::vector<std::string> ReadTextLines(std::string_view file) {
    std::vector<std::string> lines;
    for (std::string_view line : SplitTextLines(file)) lines.emplace_back(line);
    return lines;
}

std::string WriteTextLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += line + "\r\n";
    return out;
}

std::string IdDigits(int32_t id, int width) {
    char text[24];
    std::snprintf(text, sizeof text, "%.*d", width, id);
    return text;
}

}  // namespace charfiles

// ---- Tzor_GameSet: where the files are ----------------------------------------------------------------

namespace {

using charfiles::IdDigits;

// Delphi's Trim: blanks and control bytes off both ends.
std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && static_cast<uint8_t>(s.front()) <= ' ') s.remove_prefix(1);
    while (!s.empty() && static_cast<uint8_t>(s.back()) <= ' ') s.remove_suffix(1);
    return s;
}

fs::path DataFolder(const Tzor_GameSet& set) {
    const std::string& root = DataRoot();
    return root.empty() ? set.WorkFolder() : fs::path(root);
}

bool PrlFolderExists(const Tzor_GameSet& set) {
    auto p = platform::ResolveExisting(DataFolder(set), "prlfile");
    std::error_code ec;
    return p && fs::is_directory(*p, ec);
}

std::string InPrl(std::string_view name) { return "prlfile\\" + std::string(name); }

// A file of the prlfile folder, whatever the case of its name on disk.
std::optional<fs::path> FindPrlFile(const Tzor_GameSet& set, std::string_view name) {
    auto p = platform::ResolveExisting(DataFolder(set), InPrl(name));
    std::error_code ec;
    if (p && fs::is_regular_file(*p, ec)) return p;
    return std::nullopt;
}

// A file read from prlfile when the folder exists, else from the working folder.
std::optional<fs::path> FindListFile(const Tzor_GameSet& set, std::string_view name) {
    if (PrlFolderExists(set)) return FindPrlFile(set, name);
    auto p = platform::ResolveExisting(set.WorkFolder(), name);
    std::error_code ec;
    if (p && fs::is_regular_file(*p, ec)) return p;
    return std::nullopt;
}

fs::path PrlFileForWrite(const Tzor_GameSet& set, std::string_view name) {
    auto p = platform::ResolveForWrite(DataFolder(set), InPrl(name));
    if (!p)
        throw InOutError("cannot write " + (DataFolder(set) / "prlfile" / name).string() + ": outside the data folder");
    return *p;
}

std::optional<std::string> ReadFile(const std::optional<fs::path>& path) {
    if (!path) return std::nullopt;
    std::string bytes;
    if (!platform::ReadWholeFile(*path, bytes)) throw InOutError();
    return bytes;
}

// Each file is replaced whole or left as it was (platform/files.h).
void Replace(const fs::path& path, std::string_view bytes) {
    std::string error;
    if (!platform::WriteWholeFile(path, bytes, &error)) throw InOutError(error);
}

void RemoveIfPresent(const std::optional<fs::path>& path) {
    std::error_code ec;
    if (path) fs::remove(*path, ec);
}

constexpr uint16_t DefaultLastNoteColor = 0xF816;

// Record bytes 3..15 hold channels 1..13 in channel order; these options hold them in the channel
// window's order.
constexpr std::array<uint8_t, 13> ChannelOrderOptions = {16, 23, 17, 19, 20, 21, 18, 22, 24, 25, 26, 27, 28};

}  // namespace

fs::path Tzor_GameSet::WorkFolder() const { return workFolder.empty() ? fs::current_path() : workFolder; }

fs::path Tzor_GameSet::Gn3PathFor(int32_t ownId) const {
    const std::string name = "gn3" + IdDigits(ownId, 10) + ".prl";
    if (PrlFolderExists(*this)) return PrlFileForWrite(*this, name);
    auto p = platform::ResolveForWrite(WorkFolder(), name);
    return p ? *p : WorkFolder() / name;
}

// ---- loading ----------------------------------------------------------------------------------------

void Tzor_GameSet::LoadBlockList(int32_t ownId) {
    const std::string stem = "xan" + IdDigits(ownId, 10);
    // An old list that cannot be read whole adds nothing; the rest of the character's files still load.
    try {
        if (auto binary = ReadFile(FindListFile(*this, stem + ".stp"))) {
            for (int32_t id : charfiles::ReadBlockRecords(*binary)) BlockList.push_back(std::to_string(id));
            return;
        }
        auto text = ReadFile(FindListFile(*this, stem + ".txt"));
        if (!text) return;
        for (const std::string& raw : charfiles::ReadTextLines(*text)) {
            std::string_view line = Trimmed(raw);
            const size_t star = line.find('*');
            if (line.empty() || star == std::string_view::npos) continue;
            BlockList.emplace_back(line.substr(0, star));
        }
    } catch (const ClientError&) {
    }
}

void Tzor_GameSet::LoadFriendList(int32_t ownId) {
    const std::string stem = "xan" + IdDigits(ownId, 11);
    Tzor_PlayerManager* players = find<Tzor_PlayerManager>();
    // The id of a known player, -1 for an unknown name.
    auto knownId = [players](std::string_view name) -> int64_t {
        if (!players) return -1;
        const Tzor_Player* p = players->GetPlayer(players->IndexOfName(name));
        return p ? p->id : -1;
    };
    // Players with ids of 300 or less are the game's own staff and never appear as friends.
    constexpr int32_t StaffIdMax = 300;
    try {
        if (auto binary = ReadFile(FindListFile(*this, stem + ".frd"))) {
            for (const charfiles::FriendRecord& f : charfiles::ReadFriendRecords(*binary)) {
                if (Trimmed(f.name).empty() || f.nameLength > 16) continue;
                const int64_t id = knownId(f.name);
                if (id >= 0 && id <= StaffIdMax) continue;
                FriendGroups.push_back(f.group);
                FriendNames.push_back(MaskedFriendName(f.name));
                FriendValues.push_back(std::to_string(f.value));
            }
            return;
        }
        auto text = ReadFile(FindListFile(*this, stem + ".txt"));
        if (!text) return;
        for (const std::string& raw : charfiles::ReadTextLines(*text)) {
            std::string_view line = Trimmed(raw);
            if (line.empty() || line.size() > 16) continue;
            const int64_t id = knownId(line);
            if (id >= 0 && id <= StaffIdMax) continue;
            FriendNames.emplace_back(line);
            FriendValues.push_back(id < 0 ? "0" : std::to_string(id));
            FriendGroups.push_back("__");
        }
    } catch (const ClientError&) {
    }
}

void Tzor_GameSet::ApplyChatChannel(uint8_t channel) {
    // The saved channel stands as it is: one without a caption (7, above 8) shows an empty button, and
    // the panel's send builds no line for a channel it does not have.
    // A server reached by a hand-over takes the first channel only, unless an event lifts the limit.
    if (const Tzor_Commute* link = find<Tzor_Commute>(); link && link->OnSecondLink() && !link->RestrictedMode())
        channel = 0;
    if (Tzor_ControlForm* panel = find<Tzor_ControlForm>()) panel->SetChatChannel(channel, ChatChannelCaption(channel));
}

void Tzor_GameSet::ApplyOptionRecord(std::string_view r) {
    auto at = [r](size_t offset) { return bytes::At(r, offset); };
    SetMusicOn(at(0));
    SetSoundOn(at(1));
    for (size_t i = 0; i < ChannelOrderOptions.size(); ++i) Options[ChannelOrderOptions[i]] = at(3 + i);
    for (int n = 29; n <= 58; ++n) Options[static_cast<size_t>(n)] = at(static_cast<size_t>(74 + n));
    for (int c = 1; c <= 13; ++c) Options[static_cast<size_t>(c)] = at(static_cast<size_t>(2 + c));

    for (int n = 60; n <= 77; ++n) Options[static_cast<size_t>(n)] = at(static_cast<size_t>(n - 7));
    Options[78] = static_cast<uint8_t>(1 - at(71));
    Options[79] = at(72);
    Options[81] = at(74);
    Options[82] = at(75);
    for (int n = 84; n <= 86; ++n) Options[static_cast<size_t>(n)] = static_cast<uint8_t>(1 - at(static_cast<size_t>(n - 7)));
    Options[87] = at(81);
    for (int n = 88; n <= 91; ++n) Options[static_cast<size_t>(n)] = at(static_cast<size_t>(n - 6));
    Options[83] = at(86);
    Options[80] = ReconnectPasswordGiven() ? 1 : 0;

    // A page the bar does not have would leave the object pointing past its pages after the fallback.
    const uint8_t page = at(133);
    if (page < 1 || page > PageCount) throw RangeError();
    CommandPage = page;
    for (size_t i = 0; i < PageCount * PageSize; ++i) {
        const int32_t entry = bytes::GetI32(r, 136 + 4 * i);
        if (entry < INT16_MIN || entry > INT16_MAX) throw RangeError();
        CommandPages[i / PageSize][i % PageSize] = static_cast<int16_t>(entry);
    }
    ShowCommandPage(CommandPage);
    ApplyChatChannel(at(2));
    for (size_t i = 0; i < NoteColors.size(); ++i) NoteColors[i] = bytes::GetU16(r, 424 + 2 * i);
    if (NoteColors[8] == 0) NoteColors[8] = DefaultLastNoteColor;
    SendOptions();
}

void Tzor_GameSet::LoadFromFile(const fs::path& gn3Path, int32_t ownId) {
    // A second game stage in the same run starts from empty lists, not from the first one's.
    BlockList.clear();
    FriendNames.clear();
    FriendGroups.clear();
    FriendValues.clear();
    BkList.clear();
    DeathNotes.clear();
    KillNotes.clear();

    LoadBlockList(ownId);
    LoadFriendList(ownId);
    const std::string id10 = IdDigits(ownId, 10);
    const std::string idPlain = std::to_string(ownId);
    try {
        std::error_code ec;
        if (fs::is_regular_file(gn3Path, ec)) {
            std::string file;
            std::optional<charfiles::Gn3File> gn3;
            if (platform::ReadWholeFile(gn3Path, file)) gn3 = charfiles::ReadGn3(file);
            // A file that cannot be read whole leaves every option as it was and sends nothing.
            if (gn3) {
                if (gn3->smallFlags) std::copy(gn3->smallFlags->begin(), gn3->smallFlags->end(), ResourceKeepFlags.begin());
                if (gn3->largeFlags)
                    std::copy(gn3->largeFlags->begin(), gn3->largeFlags->end(), ResourceKeepFlags.begin() + charfiles::SmallFlagsSize);
                try {
                    ApplyOptionRecord(gn3->record);
                } catch (const ClientError&) {
                    SetDefaults();
                    SendOptions();
                }
                RebuildDiscardList();
            }
        } else {
            SetDefaults();
            SendOptions();
        }

        if (auto bk = ReadFile(FindListFile(*this, "bk" + id10 + ".txt"))) BkList = charfiles::ReadTextLines(*bk);

        if (auto die = ReadFile(FindPrlFile(*this, "Die" + id10 + ".note"))) {
            auto notes = charfiles::ReadNotes(*die);
            DeathNotes.assign(notes.rbegin(), notes.rend());
        }
        if (auto kill = ReadFile(FindPrlFile(*this, "Killer" + id10 + ".note"))) {
            auto notes = charfiles::ReadNotes(*kill);
            KillNotes.assign(notes.rbegin(), notes.rend());
        }
        if (auto music = ReadFile(FindPrlFile(*this, "music" + idPlain + ".set"))) {
            charfiles::MusicChoice choice = charfiles::ReadMusicChoice(*music);
            CustomMusicOn = choice.custom;
            CustomMusicName = std::move(choice.name);
        }
        if (auto menu = ReadFile(FindPrlFile(*this, "Menu" + idPlain + ".set"))) {
            const charfiles::PanelLayout saved = charfiles::ReadPanelLayout(*menu);
            if (Tzor_ControlForm* panel = find<Tzor_ControlForm>()) {
                // Each state is set to the one before the saved value and toggled once, so the panel
                // runs its own show and hide work and ends exactly where it was saved.
                panel->heightState = saved.height ? 0 : 1;
                panel->shortcutRowsState = saved.shortcutRows ? 0 : 1;
                for (Tzor_SysButton& b : panel->sysButtons) b.state = saved.sysButton ? 0 : 1;
                panel->TogglePanelHeight();
                panel->ToggleShortcutRows();
                for (Tzor_SysButton& b : panel->sysButtons) b.Toggle();
                if (saved.layout <= 2) {
                    panel->layoutState = saved.layout == 0 ? 2 : saved.layout - 1;
                    panel->CyclePanelLayout();
                }
            }
        }
    } catch (const ClientError&) {
        // A damaged file ends the loading here; what was read before it stays.
    }
}

// ---- saving -----------------------------------------------------------------------------------------

namespace {

std::string BuildOptionRecord(const Tzor_GameSet& s, uint8_t chatChannel) {
    std::string r;
    r.reserve(charfiles::OptionRecordSize);
    auto put = [&r](int v) { r.push_back(static_cast<char>(static_cast<uint8_t>(v))); };
    auto opt = [&s](int n) { return s.Options[static_cast<size_t>(n)]; };
    put(s.MusicOn);
    put(opt(0));
    put(chatChannel);
    for (uint8_t n : ChannelOrderOptions) put(opt(n));
    for (int i = 16; i <= 52; ++i) put(1);
    for (int n = 60; n <= 77; ++n) put(opt(n));
    put(1 - opt(78));
    put(opt(79));
    put(1);  // option 80 is never kept: it follows the reconnection password of this run
    put(opt(81));
    put(opt(82));
    put(0);
    for (int n = 84; n <= 86; ++n) put(1 - opt(n));
    put(1);
    put(opt(87));
    for (int n = 88; n <= 91; ++n) put(opt(n));
    put(opt(83));
    for (int i = 87; i <= 102; ++i) put(1);
    for (int n = 29; n <= 58; ++n) put(opt(n));
    put(s.CommandPage);
    put(0);
    put(0);
    for (const auto& page : s.CommandPages)
        for (int16_t entry : page) bytes::PutI32(r, entry);
    for (uint16_t colour : s.NoteColors) bytes::PutU16(r, colour);
    for (int i = 1; i <= 7; ++i) put(i);
    put(0);
    return r;
}

}  // namespace

void Tzor_GameSet::SaveToFile(const fs::path& gn3Path, int32_t ownId) {
    const std::string id10 = IdDigits(ownId, 10);
    const std::string idPlain = std::to_string(ownId);
    RemoveIfPresent(FindPrlFile(*this, "xan" + id10 + ".btf"));
    RemoveIfPresent(FindPrlFile(*this, "gn1" + id10 + ".prl"));

    const Tzor_ControlForm* panel = find<Tzor_ControlForm>();
    std::string gn3 = BuildOptionRecord(*this, panel ? panel->chatChannel : 2);
    gn3.append(ResourceKeepFlags.begin(), ResourceKeepFlags.end());
    Replace(gn3Path, gn3);

    // The bk list moves into prlfile; the working folder's copy goes only once the new one stands. A list
    // that cannot be written keeps its old copies and is logged; the files after it are still saved.
    try {
        Replace(PrlFileForWrite(*this, "bk" + id10 + ".txt"), charfiles::WriteTextLines(BkList));
        RemoveIfPresent(platform::ResolveExisting(WorkFolder(), "bk" + id10 + ".txt"));
    } catch (const ClientError& e) {
        TryLogError(std::string("per-character files: bk list not saved: ") + e.what());
    }

    auto saveNotes = [this](const std::string& name, const std::vector<std::string>& notes) {
        if (notes.empty()) {
            RemoveIfPresent(FindPrlFile(*this, name));
            return;
        }
        Replace(PrlFileForWrite(*this, name), charfiles::WriteNotes(notes));
    };
    saveNotes("Die" + id10 + ".note", DeathNotes);
    saveNotes("Killer" + id10 + ".note", KillNotes);

    Replace(PrlFileForWrite(*this, "music" + idPlain + ".set"), charfiles::WriteMusicChoice({CustomMusicOn, CustomMusicName}));

    if (panel) {
        const charfiles::PanelLayout layout{panel->heightState, panel->shortcutRowsState, panel->sysButtons[0].state,
                                            panel->layoutState};
        Replace(PrlFileForWrite(*this, "Menu" + idPlain + ".set"), charfiles::WritePanelLayout(layout));
    }
}

bool Tzor_GameSet::SaveCharacterFiles(int32_t ownId, std::string* error) {
    try {
        if (!PrlFolderExists(*this)) {
            if (!platform::MakeFolders(DataFolder(*this), "prlfile")) {
                if (error) *error = "Cannot create " + (DataFolder(*this) / "prlfile").string();
                return false;
            }
            // The old list files of the first client version move in beside the new files.
            for (const std::string& name : {"xan" + IdDigits(ownId, 10) + ".stp", "xan" + IdDigits(ownId, 11) + ".frd"}) {
                auto from = platform::ResolveExisting(WorkFolder(), name);
                if (!from) continue;
                std::error_code ec;
                const fs::path to = PrlFileForWrite(*this, name);
                fs::rename(*from, to, ec);
                // Across file systems the list is copied whole (or not at all) and only then removed.
                std::string bytes;
                if (ec && platform::ReadWholeFile(*from, bytes) && platform::WriteWholeFile(to, bytes)) fs::remove(*from, ec);
            }
        }
        SaveToFile(Gn3PathFor(ownId), ownId);
        return true;
    } catch (const ClientError& e) {
        if (error) *error = e.what();
        return false;
    }
}
