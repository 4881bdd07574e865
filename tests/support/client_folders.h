#pragma once
// The least a program folder (vizud) and its data folder (share) need for the client to start: the size
// probes of the NPC archives, the start-up tables, the role palettes, the UI archives and the login
// background. Tests that run the real client add what their own road reads on top.
#include <filesystem>

#include "support/tempdir.h"

namespace fixtures {

struct ClientFolderPaths {
    std::filesystem::path program, data;
};

ClientFolderPaths WriteMinimalClientFolders(const TempDir& dir);

}  // namespace fixtures
