#include "base/hook.h"

#include <algorithm>
#include <map>
#include <unordered_set>

#include "base/filelog.h"

namespace {
struct Registry {
    std::vector<HookSlot*> live;
    std::vector<std::string> noted;
    // A set, not a list: some thousand slots are given their functions at start-up, and a search of a
    // list for each made that quadratic.
    std::unordered_set<std::string> everSet;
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
    for (HookSlot* s : Reg().live) {
        s->Reset();
        s->everSet_ = false;
        s->noted_ = false;
    }
    Reg().noted.clear();
    Reg().everSet.clear();
}

void HookSlot::MarkEverSet() {
    everSet_ = true;
    Reg().everSet.emplace(name_);
}

std::string HookSlot::Report() {
    std::map<std::string, bool> state;
    for (const std::string& name : Reg().everSet) state[name] = true;
    for (const HookSlot* s : Reg().live) state[s->Name()] |= s->Set();
    std::string out;
    for (const auto& [name, set] : state) out += (set ? "set " : "empty ") + name + "\n";
    for (const std::string& name : Reg().noted) out += "called " + name + "\n";
    return out;
}

void HookSlot::NoteEmpty(const char* name) {
    auto& noted = Reg().noted;
    if (std::find(noted.begin(), noted.end(), name) != noted.end()) return;
    noted.emplace_back(name);
    LogError(std::string("not wired: ") + name);
}

const std::vector<std::string>& HookSlot::EmptyCalls() { return Reg().noted; }
