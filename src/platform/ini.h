#pragma once
// Windows-style ini files (sections, key=value, ';' comments), kept as bytes: values are GBK as written.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class IniFile {
public:
    IniFile();
    ~IniFile();

    // False when the file cannot be read; the object is then empty.
    bool Load(const std::filesystem::path& path);
    // Writes key=value lines, as the client's own tools do, through WriteWholeFile (platform/files.h):
    // false, with the reason in `error`, leaves the old file whole.
    bool Save(const std::filesystem::path& path, std::string* error = nullptr) const;
    std::string ToText() const;

    bool HasKey(std::string_view section, std::string_view key) const;
    std::string ReadString(std::string_view section, std::string_view key, std::string_view def) const;
    // A value that is not a whole decimal number (or 0x-prefixed hex) gives the default, as Windows does.
    int64_t ReadInteger(std::string_view section, std::string_view key, int64_t def) const;
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, int64_t value);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
