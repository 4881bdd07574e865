#pragma once
// The directory of known players: every player the server has described to this client, by id and
// name. Features that take a name from the player (friends, private chat) look it up here.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class Tzor_Player {
public:
    int32_t id = 0;
    std::string name;

    const std::string& GetName() const { return name; }
    // The name the chat and the labels show.
    const std::string& GetDisplayName() const { return name; }
};

class Tzor_PlayerManager {
public:
    ~Tzor_PlayerManager();

    // The index of the player with that id, or -1.
    int32_t IndexOfId(int32_t id) const;
    // The index of the player whose name equals the text, ASCII letters compared without case, or -1.
    int32_t IndexOfName(std::string_view name) const;
    // The record at the index; null outside the used part.
    Tzor_Player* GetPlayer(int32_t index);
    // The index of the player with that id, added when unknown.
    int32_t AddPlayer(int32_t id);
    // Forgets the player with that id; an unknown id changes nothing.
    void RemovePlayer(int32_t id);

    std::vector<Tzor_Player> players;
};
