#include "base/settings.h"
#include "base/genuine_reply.h"
#include "base/interior_kind_keys.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <limits>
#include <optional>
#include <system_error>

#include "platform/files.h"
#include "platform/ini.h"
#include "base/errors.h"
#include "base/filelog.h"

namespace fs = std::filesystem;

int32_t ChineseType = 0;
uint8_t SpWugonOpen = 0;
int32_t SpWugonProcessTime = 0;
int32_t TestKongFuId = 0;
uint8_t BattleTraceOn = 0;
int32_t TestKongFuFSPLV = 0;

namespace {

fs::path& GameSettingFolder() {
    static fs::path folder = ".";
    return folder;
}

SharedKeys& Keys() {
    static SharedKeys keys;
    return keys;
}

// The existing GameSetting.ini (whatever its case), else the name to create.
fs::path GameSettingFile() {
    if (auto existing = platform::ResolveExisting(GameSettingFolder(), "GameSetting.ini")) return *existing;
    return GameSettingFolder() / "GameSetting.ini";
}

bool IsFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

int32_t Clamp32(int64_t v) {
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(v);
}

// A hexadecimal number with an optional 0x or $ prefix, no larger than max.
std::optional<uint32_t> ParseHex(std::string text, uint32_t max) {
    size_t b = text.find_first_not_of(" \t");
    size_t e = text.find_last_not_of(" \t");
    if (b == std::string::npos) return std::nullopt;
    text = text.substr(b, e - b + 1);
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        text.erase(0, 2);
    else if (text.size() > 1 && text[0] == '$')
        text.erase(0, 1);
    if (text.empty() || text.size() > 8) return std::nullopt;
    uint32_t v = 0;
    for (char c : text) {
        int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
        if (d < 0) return std::nullopt;
        v = v * 16 + static_cast<uint32_t>(d);
    }
    if (v > max) return std::nullopt;
    return v;
}

template <class T>
void ReadHexKey(const platform::IniFile& ini, const char* section, const char* key, T& value) {
    if (!ini.HasKey(section, key)) return;
    if (auto v = ParseHex(ini.ReadString(section, key, ""), std::numeric_limits<T>::max()))
        value = static_cast<T>(*v);
    else  // The value itself stays out of the log: it is a key.
        LogError(std::string("setting\\Setting.ini: [") + section + "] " + key + " is not a hexadecimal number; default kept");
}

// --- event probe replies: a reply of `width` bytes written as 2 x width hexadecimal digits ---
void ReadHexBytes(const platform::IniFile& ini, const char* section, const char* key, size_t width,
                  std::string& value) {
    if (!ini.HasKey(section, key)) return;
    const std::string text = ini.ReadString(section, key, "");
    std::string bytes;
    for (size_t k = 0; text.size() == 2 * width && k < width; ++k)
        if (auto v = ParseHex(text.substr(2 * k, 2), 0xFF)) bytes.push_back(static_cast<char>(*v));
    if (bytes.size() == width) value = bytes;
    else LogError(std::string("setting\\Setting.ini: [") + section + "] " + key + " is not " + std::to_string(2 * width) +
                  " hexadecimal digits; default kept");
}

SharedKeys SharedKeysFrom(const platform::IniFile& ini) {
    SharedKeys k;
    ReadHexKey(ini, "Wire", "Key", k.wireKey);
    ReadHexKey(ini, "Keys", "FontOrder", k.fontOrderKey);
    ReadHexKey(ini, "Keys", "DirtyWord", k.dirtyWordKey);
    ReadHexKey(ini, "Keys", "Agreement", k.agreementKey);
    ReadHexKey(ini, "Keys", "Font", k.fontKey);
    ReadHexKey(ini, "Keys", "ItemTable", k.itemTableKey);
    ReadHexKey(ini, "Keys", "NpcTable", k.npcTableKey);
    ReadHexKey(ini, "Keys", "EventText", k.eventTextKey);
    ReadHexKey(ini, "Probe", "MoveX", k.probeMoveX);
    ReadHexKey(ini, "Probe", "MoveY", k.probeMoveY);
    ReadHexKey(ini, "Probe", "Direction", k.probeDirection);
    ReadHexKey(ini, "Probe", "Reply", k.probeReply);
    if (ini.HasKey("Launcher", "Token")) {
        std::string token = ini.ReadString("Launcher", "Token", "");
        if (!token.empty()) k.launcherToken = token;
    }
    if (ini.HasKey("Probe", "Chat")) {
        std::string probe = ini.ReadString("Probe", "Chat", "");
        if (probe.size() == 10) k.chatProbe = probe;
        else LogError("setting\\Setting.ini: [Probe] Chat is not 10 characters; default kept");
    }
    ReadHexKey(ini, "Probe", "ChatReply", k.chatProbeReply);
    ReadHexKey(ini, "Codes", "PassCodeSeed", k.passCodeSeed);
    ReadHexKey(ini, "Codes", "EventProbe26", k.eventProbeReply26);
    ReadHexKey(ini, "Codes", "EventProbe27", k.eventProbeReply27);
    ReadHexBytes(ini, "Codes", "EventProbe28", 9, k.eventProbeReply28);
    ReadHexKey(ini, "Codes", "EventProbe29", k.eventProbeReply29);
    ReadHexKey(ini, "Codes", "EffectReplyType", k.effectReplyType);
    ReadHexKey(ini, "Codes", "EffectReply", k.effectReply);
    ReadHexKey(ini, "Codes", "RestReplyLow", k.restReplyLow);
    ReadHexKey(ini, "Codes", "RestReplyHigh", k.restReplyHigh);
    ReadHexKey(ini, "Wire", "ShipProbe", k.shipProbeReply);
    ReadHexKey(ini, "Keys", "Reconnect", k.reconnectKey);
    for (size_t i = 0; i < k.quizKeys.size(); ++i) {
        const std::string key = "Quiz" + std::to_string(i + 1);
        ReadHexKey(ini, "Keys", key.c_str(), k.quizKeys[i]);
    }
    for (auto [name, table] : {std::pair{"SlotA", &k.quizSlotA}, std::pair{"SlotB", &k.quizSlotB}}) {
        std::string addends;
        ReadHexBytes(ini, "Quiz", name, table->size(), addends);
        for (size_t i = 0; i < addends.size() && i < table->size(); ++i) (*table)[i] = static_cast<uint8_t>(addends[i]);
    }
    ReadHexKey(ini, "Probe", "SkillGroup", k.skillGroupProbeReply);
    ReadHexKey(ini, "Probe", "LearntSkill", k.learntSkillProbeReply);
    ReadHexKey(ini, "Probe", "LifeSkill", k.lifeSkillProbeReply);
    ReadHexKey(ini, "Probe", "GroundX", k.groundProbeX);
    ReadHexKey(ini, "Probe", "GroundY", k.groundProbeY);
    ReadHexKey(ini, "Probe", "GroundReplyType", k.groundProbeReplyType);
    ReadHexKey(ini, "Probe", "GroundReply1", k.groundProbeReply1);
    ReadHexKey(ini, "Probe", "GroundReply2", k.groundProbeReply2);
    // --- the genuine-client answer of 189/38 ---
    if (ini.HasKey("Codes", "ClientMark")) {
        const std::string hex = ini.ReadString("Codes", "ClientMark", "");
        std::string mark;
        const bool digits = std::all_of(hex.begin(), hex.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
        for (size_t i = 0; digits && hex.size() == 18 && i < hex.size(); i += 2)
            if (auto v = ParseHex(hex.substr(i, 2), 0xFF)) mark.push_back(static_cast<char>(*v));
        if (mark.size() == 9) k.clientMark = mark;
        else LogError("setting\\Setting.ini: [Codes] ClientMark is not 9 bytes of hexadecimal; no answer is sent");
    }
    return k;
}

}  // namespace

// ---- GameSetting.ini ----

void LoadGameSettingIni(const fs::path& programRoot) {
    GameSettingFolder() = programRoot;
    ChineseType = 0;
    fs::path file = GameSettingFile();
    if (IsFile(file)) {
        platform::IniFile ini;
        if (ini.Load(file)) ChineseType = Clamp32(ini.ReadInteger("ChineseTranslate", "ChineseType", 0));
        return;
    }
    // Created empty so that the later writes, which only update an existing file, find it.
    std::string error;
    if (!platform::WriteWholeFile(file, "", &error)) TryLogError(error);
}

bool WriteIniInteger(const fs::path& file, const std::string& section, const std::string& key, int64_t value) {
    if (!IsFile(file)) return false;
    platform::IniFile ini;
    if (!ini.Load(file)) return false;
    ini.WriteInteger(section, key, value);
    std::string error;
    if (ini.Save(file, &error)) return true;
    TryLogError(error);
    return false;
}

void SaveGameSettingIni() { WriteIniInteger(GameSettingFile(), "ChineseTranslate", "ChineseType", ChineseType); }

void WriteChineseType(int32_t value) { WriteIniInteger(GameSettingFile(), "ChineseTranslate", "ChineseType", value); }

// ---- setting\Setting.ini ----

const SharedKeys& TheSharedKeys() { return Keys(); }

// --- the genuine-client answer of message 188/97 ---
namespace {
std::optional<uint32_t>& GenuineReplySlot() {
    static std::optional<uint32_t> reply;
    return reply;
}

// No built-in value: without the key the client does not answer.
void GenuineReplyOf(const platform::IniFile& ini) {
    uint32_t reply = 0;
    ReadHexKey(ini, "Codes", "GenuineReply", reply);
    GenuineReplySlot() = reply != 0 ? std::optional<uint32_t>(reply) : std::nullopt;
}
}  // namespace
const std::optional<uint32_t>& GenuineReplySetting() { return GenuineReplySlot(); }
void SetGenuineReplyForTest(std::optional<uint32_t> reply) { GenuineReplySlot() = reply; }

// --- the genuine-client answer of message 187/20 ---
namespace {
std::optional<uint32_t>& FurnitureReplySlot() {
    static std::optional<uint32_t> reply;
    return reply;
}
void FurnitureReplyOf(const platform::IniFile& ini) {
    uint32_t reply = 0;
    ReadHexKey(ini, "Codes", "FurnitureReply", reply);
    FurnitureReplySlot() = reply != 0 ? std::optional<uint32_t>(reply) : std::nullopt;
}
}  // namespace
const std::optional<uint32_t>& FurnitureReplySetting() { return FurnitureReplySlot(); }
void SetFurnitureReplyForTest(std::optional<uint32_t> reply) { FurnitureReplySlot() = reply; }

void SetSharedKeysForTest(const SharedKeys& keys) { Keys() = keys; }

// --- the interior kind files' constants ---
namespace {
std::optional<InteriorKindKeys>& InteriorKindKeysSlot() {
    static std::optional<InteriorKindKeys> keys;
    return keys;
}
void InteriorKindKeysOf(const platform::IniFile& ini) {
    InteriorKindKeysSlot().reset();
    if (!ini.HasKey("Keys", "InteriorKinds")) return;
    InteriorKindKeysSlot() = ParseInteriorKindKeys(ini.ReadString("Keys", "InteriorKinds", ""));
    if (!InteriorKindKeysSlot())  // the value stays out of the log
        LogError("setting\\Setting.ini: [Keys] InteriorKinds is not five hexadecimal values; the interior kinds are not read");
}
}  // namespace

std::optional<InteriorKindKeys> ParseInteriorKindKeys(std::string_view text) {
    uint32_t values[5] = {};
    static constexpr uint32_t Widest[5] = {0xFF, 0xFFFF, 0xFFFF, 0xFF, 0xFF};
    for (size_t i = 0; i < 5; ++i) {
        const size_t comma = text.find(',');
        if ((comma == std::string_view::npos) != (i == 4)) return std::nullopt;
        std::string part(text.substr(0, comma));
        while (!part.empty() && part.front() == ' ') part.erase(0, 1);
        while (!part.empty() && part.back() == ' ') part.pop_back();
        const auto v = ParseHex(part, Widest[i]);
        if (!v) return std::nullopt;
        values[i] = *v;
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
    }
    return InteriorKindKeys{static_cast<uint8_t>(values[0]), static_cast<uint16_t>(values[1]),
                            static_cast<uint16_t>(values[2]), static_cast<uint8_t>(values[3]),
                            static_cast<uint8_t>(values[4])};
}
const std::optional<InteriorKindKeys>& InteriorKindKeysSetting() { return InteriorKindKeysSlot(); }

namespace {
GameMasterIds& GmIds() {
    static GameMasterIds ids;
    return ids;
}
}  // namespace

IdSet ParseIdSet(std::string_view text) {
    IdSet set;
    auto number = [](std::string_view s, int32_t& out) {
        while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
        while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
        if (s.empty() || s.size() > 10) return false;
        int64_t v = 0;
        for (char c : s) {
            if (c < '0' || c > '9') return false;
            v = v * 10 + (c - '0');
        }
        if (v > std::numeric_limits<int32_t>::max()) return false;
        out = static_cast<int32_t>(v);
        return true;
    };
    while (!text.empty()) {
        const size_t comma = text.find(',');
        std::string_view item = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
        const size_t dash = item.find('-');
        int32_t a = 0, b = 0;
        if (dash == std::string_view::npos) {
            if (number(item, a)) set.ranges.emplace_back(a, a);
        } else if (number(item.substr(0, dash), a) && number(item.substr(dash + 1), b) && a <= b) {
            set.ranges.emplace_back(a, b);
        }
    }
    return set;
}

const GameMasterIds& TheGameMasterIds() { return GmIds(); }
void SetGameMasterIdsForTest(const GameMasterIds& ids) { GmIds() = ids; }

void LoadSettingIni(const fs::path& root) {
    GmIds() = GameMasterIds{};
    SpWugonOpen = 0;
    SpWugonProcessTime = 0;
    TestKongFuId = 0;
    TestKongFuFSPLV = 0;
    BattleTraceOn = 0;
    Keys() = SharedKeys{};
    InteriorKindKeysSlot().reset();
    auto file = platform::ResolveExisting(root, "setting\\Setting.ini");
    platform::IniFile ini;
    if (!file || !IsFile(*file) || !ini.Load(*file)) return;

    // Any non-zero value switches the override on, also one whose low byte is zero.
    int64_t open = ini.ReadInteger("SpWugon", "Sp_Wugon_Open", 0);
    SpWugonOpen = open == 0 ? 0 : (open >= 1 && open <= 255) ? static_cast<uint8_t>(open) : 1;
    int64_t seconds = ini.ReadInteger("SpWugon", "Sp_Wugon_ProcessTime", 0);
    if (seconds >= std::numeric_limits<int32_t>::min() / 1000 && seconds <= std::numeric_limits<int32_t>::max() / 1000)
        SpWugonProcessTime = static_cast<int32_t>(seconds * 1000);
    else
        LogError("setting\\Setting.ini: [SpWugon] Sp_Wugon_ProcessTime out of range; 0 kept");
    TestKongFuId = Clamp32(ini.ReadInteger("KongFuId", "Test_KongFuId", 0));
    TestKongFuFSPLV = Clamp32(ini.ReadInteger("KongFuFSPLV", "Test_KongFuFSPLV", 0));
    BattleTraceOn = ini.ReadInteger("Debug", "BattleTrace", 0) != 0 ? 1 : 0;
    Keys() = SharedKeysFrom(ini);
    GenuineReplyOf(ini);
    FurnitureReplyOf(ini);
    InteriorKindKeysOf(ini);
    GameMasterIds& gm = GmIds();
    const std::pair<const char*, IdSet*> sets[] = {{"Staff", &gm.staff}, {"Senior", &gm.senior}, {"Top", &gm.top},
                                                  {"Tools", &gm.tools}, {"Debug", &gm.debug}, {"Jump", &gm.jump},
                                                  {"Test", &gm.test},   {"Record", &gm.record},
                                                  {"JailLog", &gm.jailLog}};
    for (auto [key, set] : sets) *set = ParseIdSet(ini.ReadString("GameMaster", key, ""));
}

// ---- prlfile\login.dat ----

void TBolk_ForTeststr::RememberLogin(uint8_t kind, std::string& /*account*/, std::string& /*password*/) {
    constexpr const char* Name = "prlfile\\login.dat";
    if (kind == 1) {
        auto existing = platform::ResolveExisting(dataRoot_, Name);
        if (!existing || !IsFile(*existing)) return;
        std::FILE* f = std::fopen(existing->c_str(), "rb");
        if (!f) throw InOutError("cannot open " + existing->string());
        std::fclose(f);
    } else if (kind == 2) {
        auto target = platform::ResolveForWrite(dataRoot_, Name);
        if (!target) throw InOutError("cannot create prlfile\\login.dat");
        std::string error;
        if (!platform::WriteWholeFile(*target, "", &error)) throw InOutError(error);
    }
}
