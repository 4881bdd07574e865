#pragma once
// The gun-loading window: bullets (item 58214, one per bag slot) move between the bag and the magazine of
// one gun. Every move is a request (163/7 load, 163/8 unload); the window moves the pictures at once and
// counts the bag's bullets itself, while the gun's loaded count and free room stay the server's.
#include <cstdint>
#include <string>

#include "hud/zor_commandform.h"
#include "ui/zor_menu.h"

class TDask_Grid;

// One gun of the command panel's gun list.
using GunEntry = Tzor_CommandForm::ItemEntry;

class Tmirv_GunBulletLoaded : public Tzor_Form {
public:
    static constexpr uint16_t BulletItem = 58214;
    static constexpr uint32_t RightClickPauseMs = 500;
    // The window works on the panel's gun at the 1-based index: it becomes the panel's selected gun.
    explicit Tmirv_GunBulletLoaded(int32_t gunIndex);
    ~Tmirv_GunBulletLoaded() override;

    void Show();
    void Close();
    // One bullet into the gun (163/7) or out of it (163/8), naming the selected gun as the panel holds it.
    void Load();
    void Unload();
    // Right clicks on a bag bullet and on a magazine bullet, at the tick.
    void BagRightClick(uint16_t value, uint8_t uses, uint32_t now);
    void MagazineRightClick(uint16_t value, uint8_t uses, uint32_t now);
    // The panel's selected gun; none when the panel or the entry is gone.
    const GunEntry* Gun() const;
    // The server's last word on the room left in the gun.
    uint8_t FreeRoom() const;

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    int32_t bagBullets = 0;
    uint8_t capacity = 0;  // loaded + free room when the window opened: the magazine's rows
    uint32_t lastMoveTick = 0;
    TDask_Grid* bagGrid = nullptr;
    TDask_Grid* magazine = nullptr;
    int32_t backgroundPic = -1;
};

// The gun list's choice of the panel's gun at the 1-based index: nothing opens when neither the bag holds
// a bullet nor that gun has one loaded; an open window is shown again.
void OpenGunBullets(int32_t gunIndex);
