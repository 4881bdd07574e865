#pragma once
// Each file of the data kit registers the steps that write its part of the data folder; main runs them
// all in registration order. root/vizud is the program folder, root/share the data folder.
#include <filesystem>
#include <functional>
#include <string>

namespace datakit {

struct Folders {
    std::filesystem::path root;     // the folder given on the command line
    std::filesystem::path program;  // root/vizud
    std::filesystem::path data;     // root/share
};

using Step = std::function<void(const Folders&)>;

// Writes a file of the data folder, making its folders; throws when it cannot.
void WriteDataFile(const std::filesystem::path& file, const std::string& bytes);

// Returns true so it can initialise a static: `static bool registered = datakit::AddStep("fonts", WriteFonts);`
bool AddStep(const std::string& name, Step step);

}  // namespace datakit
