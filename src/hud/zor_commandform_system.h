#pragma once
// The command panel's system commands of tab 6 that need no window of another subsystem: leaving the
// sect, the nickname, corpse pick-up rights, the beginner's guide, the remaining points, the death
// notices. The panel's command table names SystemCommandRule for them.
#include <cstdint>
#include <string>
#include "base/hook.h"

class Tzor_CommandForm;

struct SystemCommandServices {
    // The stage controller's forbidden-word test of a typed name.
    Hook<bool(const std::string& text)> forbiddenWord{"SystemCommandServices.forbiddenWord"};
};
SystemCommandServices& TheSystemCommandServices();

namespace cmdrules {
void SystemCommandRule(Tzor_CommandForm& form, int32_t command);
// The answers of the two questions (exposed for the panel's callbacks and tests).
void SetNickname(bool ok, const std::string& text);
void AuthoriseCorpsePick(bool ok, const std::string& text);
}  // namespace cmdrules
