#pragma once
// The game session: everything that lives exactly as long as one game stage. The stage wiring starts it
// when the game stage is entered (after the game windows are built) and ends it when the stage is left
// (after the game windows are freed), also at shutdown and on the hand-over's re-entry. It alone makes
// the scene controller and the scene-wide managers, the own role among them, in their fixed order,
// registers each in its global (the<T>(), find<T>()), and frees them in the fixed freeing order, in
// which the characters and the own role go before the directories they name and the controller last.
#include <cstdint>
#include <optional>
#include <vector>

class GameSession {
public:
    // ownId: the own character's id from the login answer; the role takes it and the character list
    // starts with that character. Without one (benches that place the own character themselves) the
    // list starts empty. A step that fails frees what was made before it and passes the error on.
    explicit GameSession(std::optional<int32_t> ownId);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // The names of what this session made, in the order it frees them.
    std::vector<const char*> Owned() const;
    // Every type a session may own, in the freeing order.
    static std::vector<const char*> FreeingOrder();

private:
    template <class T, class... A> T& Make(A&&... args);
    // Takes over what a maker of a lower layer made (the terrain and its path finders).
    template <class T> void Own();
    void Record(int index);
    void FreeAll() noexcept;

    std::vector<bool> made_;  // by place in the freeing order
};

// The stage wiring's two ends of the game stage (the stage controller's makeScene and freeScene): one
// session at a time, with the own id the stage controller holds.
void StartGameSession();
void EndGameSession();
// The own role's name as the entry message (30) gives it to the own character on the map; the login
// answer's name stays when the entry names none.
void NameOwnRoleFromMap();
