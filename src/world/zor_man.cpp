#include "world/zor_man.h"

#include "base/global.h"
#include "base/texthelpers.h"

Tzor_PlayerManager::~Tzor_PlayerManager() { forget<Tzor_PlayerManager>(this); }

int32_t Tzor_PlayerManager::IndexOfId(int32_t id) const {
    for (size_t i = 0; i < players.size(); ++i)
        if (players[i].id == id) return static_cast<int32_t>(i);
    return -1;
}

int32_t Tzor_PlayerManager::IndexOfName(std::string_view name) const {
    const std::string wanted = UpperCaseAscii(name);
    for (size_t i = 0; i < players.size(); ++i)
        if (UpperCaseAscii(players[i].name) == wanted) return static_cast<int32_t>(i);
    return -1;
}

Tzor_Player* Tzor_PlayerManager::GetPlayer(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= players.size()) return nullptr;
    return &players[static_cast<size_t>(index)];
}

int32_t Tzor_PlayerManager::AddPlayer(int32_t id) {
    int32_t at = IndexOfId(id);
    if (at >= 0) return at;
    Tzor_Player player;
    player.id = id;
    players.push_back(std::move(player));
    return static_cast<int32_t>(players.size() - 1);
}

void Tzor_PlayerManager::RemovePlayer(int32_t id) {
    const int32_t at = IndexOfId(id);
    if (at >= 0) players.erase(players.begin() + at);
}
