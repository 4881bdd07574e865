#include "base/hook.h"

#include <algorithm>

#include "base/filelog.h"

namespace {
struct Registry {
    std::vector<HookSlot*> live;
    std::vector<std::string> noted;
};
Registry& Reg() {
    // Made on the first slot's registration, so it outlives every static holder of slots.
    static Registry r;
    return r;
}
}  // namespace

HookSlot::HookSlot(const char* name) : name_(name) { Reg().live.push_back(this); }

HookSlot::HookSlot(const HookSlot& other) : name_(other.name_) { Reg().live.push_back(this); }

HookSlot::~HookSlot() {
    auto& live = Reg().live;
    // Slots die mostly in the reverse of their making: search from the back.
    auto it = std::find(live.rbegin(), live.rend(), this);
    if (it != live.rend()) live.erase(std::next(it).base());
}

const std::vector<HookSlot*>& HookSlot::All() { return Reg().live; }

void HookSlot::ResetAll() {
    for (HookSlot* s : Reg().live) s->Reset();
    Reg().noted.clear();
}

void HookSlot::NoteEmpty(const char* name) {
    auto& noted = Reg().noted;
    if (std::find(noted.begin(), noted.end(), name) != noted.end()) return;
    noted.emplace_back(name);
    LogError(std::string("not wired: ") + name);
}

const std::vector<std::string>& HookSlot::EmptyCalls() { return Reg().noted; }
