#pragma once
// The champion tournament's windows: the team table (the stage's 20 champion teams, founding, joining,
// leaving and the member list) and the prize box (the stage's champion prizes, taken out by count).
// Both show what the stage's event state holds; the messages fill it, the server decides every request.
#include <cstdint>
#include <string>

#include "base/hook.h"
#include "ui/zor_menu.h"

class Tzor_ScrollButton;

// What the champion windows ask of the own character; app/ wires them.
struct ChampionServices {
    Hook<std::string()> ownName{"ChampionServices.ownName"};
    // The walking team's id (0: in none), whether the own character leads it, and its member count.
    Hook<int32_t()> walkingTeamId{"ChampionServices.walkingTeamId"};
    Hook<bool()> leadsWalkingTeam{"ChampionServices.leadsWalkingTeam"};
    Hook<int32_t()> walkingGroupSize{"ChampionServices.walkingGroupSize"};
    // The chat filter applied to a typed password.
    Hook<std::string(const std::string& text)> filterWords{"ChampionServices.filterWords"};
    // Shows the member names (each padded to 16 bytes) in the shared list dialog's team-members mode.
    Hook<void(const std::string& names)> showMembers{"ChampionServices.showMembers"};
};
ChampionServices& TheChampionServices();

class TXan_KingForm : public Tzor_Form {
public:
    static constexpr int32_t TeamCount = 20, Rows = 14;
    TXan_KingForm();
    ~TXan_KingForm() override;
    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    // The teams changed: the table is shown again from the stage's teams.
    void Refresh();
    void Close();
    // team 1..20, or 0 to ask for the captain's name.
    void JoinTeam(int32_t team);
    void CaptainEntered(bool ok, const std::string& name);
    void JoinPasswordEntered(bool ok, const std::string& text);
    void FoundTeam();
    void PasswordEntered(bool ok, const std::string& text);
    void PasswordConfirmed(bool ok, const std::string& password);
    void LeaveTeam();
    void ShowMembers();
    void ScrollUp();
    void ScrollDown();
    void ThumbMoved();
    void PlaceThumb();
    // The row (0..13) whose rectangle holds the screen point, -1 for none.
    int32_t RowAt(int32_t x, int32_t y) const;
    // Rows drawn: clamp(team count - scroll, 0, 14).
    int32_t VisibleRows() const;

    int32_t refreshCount = 0;
    int32_t scroll = 0;
    int32_t selected = -1;
    int32_t foundedCount = 0;
    int32_t joinTeam = 0;
    Tzor_ScrollButton* thumb = nullptr;

private:
    int32_t list_ = -1, underline_ = -1, lock_ = -1;
};

class TXan_KingBox : public Tzor_Form {
public:
    static constexpr int32_t Rows = 10;
    TXan_KingBox();
    ~TXan_KingBox() override;
    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    // Shows the first `count` prizes (the box holds at most the stage's capacity).
    void ShowItems(int32_t count);
    // Leaves the window manager and frees the box.
    void Close();
    void CountEntered(bool ok, int32_t number);
    void ScrollUp();
    void ScrollDown();
    void ThumbMoved();
    void PlaceThumb();
    int32_t RowAt(int32_t x, int32_t y) const;
    // Rows drawn: clamp(entry count - scroll, 0, 10).
    int32_t VisibleRows() const;

    int32_t itemCount = 0;   // as the server announced it
    int32_t shownCount = 0;  // what the box holds (at most the capacity)
    int32_t scroll = 0;
    int32_t selected = -1;
    uint16_t chosenItem = 0;
    Tzor_ScrollButton* thumb = nullptr;

private:
    bool closed_ = false;
    uint32_t sceneAtOpen_ = 0;
};
