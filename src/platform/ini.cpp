/*
 * Keeps an ini file in memory in a SimpleIni object behind impl_. Load replaces the contents, the
 * Write methods change only memory, and nothing reaches the disk until Save passes the output of
 * ToText to WriteWholeFile. Integers are held as text, so ReadInteger parses what ReadString
 * finds.
 */
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include "platform/ini.h"

#include <SimpleIni.h>

#include "platform/files.h"

#include <cerrno>
#include <cstdlib>

namespace platform {

struct IniFile::Impl {
    // Not UTF-8, no repeated keys, no multi-line values: when a key occurs twice in a section, the
    // later value replaces the earlier.
    CSimpleIniCaseA ini{false, false, false};
    Impl() { ini.SetSpaces(false); }
};

IniFile::IniFile() : impl_(std::make_unique<Impl>()) {}
IniFile::~IniFile() = default;

bool IniFile::Load(const std::filesystem::path& path) {
    // LoadFile adds to what is already held, so the old contents must go first.
    impl_->ini.Reset();
    return impl_->ini.LoadFile(path.c_str()) >= 0;
}

bool IniFile::Save(const std::filesystem::path& path, std::string* error) const {
    return WriteWholeFile(path, ToText(), error);
}

std::string IniFile::ToText() const {
    std::string out;
    impl_->ini.Save(out, false);
    return out;
}

bool IniFile::HasKey(std::string_view section, std::string_view key) const {
    return impl_->ini.GetValue(std::string(section).c_str(), std::string(key).c_str(), nullptr) != nullptr;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key, std::string_view def) const {
    const char* v = impl_->ini.GetValue(std::string(section).c_str(), std::string(key).c_str(), nullptr);
    return v ? std::string(v) : std::string(def);
}

int64_t IniFile::ReadInteger(std::string_view section, std::string_view key, int64_t def) const {
    std::string v = ReadString(section, key, "");
    size_t b = v.find_first_not_of(" \t");
    if (b == std::string::npos) return def;
    size_t e = v.find_last_not_of(" \t");
    v = v.substr(b, e - b + 1);
    const char* s = v.c_str();
    // 0x1F is parsed from its third character in base 16 and gives 31; a bare 0x goes to base 10,
    // stops at the x and gives the default.
    bool hex = v.size() > 2 && v[0] == '0' && (v[1] == 'x' || v[1] == 'X');
    char* end = nullptr;
    errno = 0;
    long long n = std::strtoll(hex ? s + 2 : s, &end, hex ? 16 : 10);
    // Overflow sets errno, and trailing characters, as in 12abc, leave end short of the
    // terminator.
    if (errno != 0 || end == s || *end != '\0') return def;
    return n;
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    impl_->ini.SetValue(std::string(section).c_str(), std::string(key).c_str(), std::string(value).c_str());
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, int64_t value) {
    WriteString(section, key, std::to_string(value));
}

}  // namespace platform
