#pragma once
// The passwords the launcher passes travel from the front program (the executable the launcher starts) to
// the client through an inherited anonymous file instead of the argument strings, which every user can read
// in the process list and /proc/<pid>/cmdline. The environment (readable by the owner alone) names only the
// file's descriptor number.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace platform {

inline constexpr const char* LaunchSecretsVariable = "QL_LAUNCH_SECRETS_FD";
// A handoff longer than this is refused: no launcher passes a megabyte of passwords.
inline constexpr size_t LaunchSecretsLimit = size_t(1) << 20;
// The client's executable, beside the front program in the same folder.
inline constexpr const char* ClientExecutableName = "qinglan-client";

// The secrets the front left, one per "-password" value in argument order (each ends with a zero byte in
// the file); nullopt when no front started the client (the variable is unset). The variable is removed
// and the descriptor closed either way, so nothing the client starts later inherits them. A handoff that
// can't be read, is too long or doesn't end with a zero byte gives an empty list and a line on stderr.
std::optional<std::vector<std::string>> TakeLaunchSecrets();

}  // namespace platform
