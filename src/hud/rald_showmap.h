#pragma once
// The maze map: the picture "maze" with the pieces the player has collected (the control panel's
// event marks 1..18, set by the event messages). Made hidden for the game stage; the maze-map item
// shows it and the next key or mouse press hides it.
#include <cstdint>

#include "ui/zor_menu.h"

class Trald_ShowMap : public Tzor_Form {
public:
    static constexpr int32_t PieceCount = 18;
    Trald_ShowMap();
    ~Trald_ShowMap() override;

    // Where piece i (1..18) is drawn, relative to the window.
    static UiPoint PiecePlace(int32_t i);

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    int32_t pieces[PieceCount + 1] = {};  // picture of piece i
};
