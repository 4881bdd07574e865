#include "base/program.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/sysinfo.h"

TFileVersionRecord TFileVersion;
const char* const ClientFileVersion = "1.0.0.1";

std::string ProgramFileName() { return platform::ExecutablePath(); }

std::string GetFileVersionText(const std::string& fileName) {
    std::error_code ec1, ec2;
    const std::string self = ProgramFileName();
    if (fileName.empty() || self.empty()) return {};
    auto a = std::filesystem::canonical(fileName, ec1);
    auto b = std::filesystem::canonical(self, ec2);
    if (ec1 || ec2 || a != b) return {};
    return ClientFileVersion;
}

