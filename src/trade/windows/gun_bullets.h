#pragma once
// The gun-loading window: bullets (item 58214, one per bag slot) move between the bag and the magazine of
// one gun. Every move is a request (163/7 load, 163/8 unload); the window moves the pictures at once and
// counts the bag's bullets itself, while the gun's loaded count and free room stay the server's.
#include <cstdint>
#include <string>

#include "ui/zor_menu.h"

class TDask_Grid;

struct GunEntry {
    std::string name, range;  // GBK
    uint16_t item = 0, value = 0;
    uint8_t uses = 0;
    uint8_t loaded = 0, freeRoom = 0;
};

class Tmirv_GunBulletLoaded : public Tzor_Form {
public:
    static constexpr uint16_t BulletItem = 58214;
    static constexpr uint32_t RightClickPauseMs = 500;
    explicit Tmirv_GunBulletLoaded(const GunEntry& gun);
    ~Tmirv_GunBulletLoaded() override;

    void Show();
    void Close();
    // One bullet into the gun (163/7) or out of it (163/8).
    void Load();
    void Unload();
    // Right clicks on a bag bullet and on a magazine bullet, at the tick.
    void BagRightClick(uint16_t value, uint8_t uses, uint32_t now);
    void MagazineRightClick(uint16_t value, uint8_t uses, uint32_t now);
    int32_t Capacity() const { return gun.loaded + gun.freeRoom; }

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    GunEntry gun;
    int32_t bagBullets = 0;
    uint32_t lastMoveTick = 0;
    TDask_Grid* bagGrid = nullptr;
    TDask_Grid* magazine = nullptr;
    int32_t backgroundPic = -1;
};

// The chosen gun's entry becomes the window's gun; nothing opens when neither the bag holds a bullet nor the
// gun has one loaded.
void OpenGunBullets(const GunEntry& gun);
// The gun's entry from the bag: its name, and its loaded shots and free room from its item value.
GunEntry GunEntryOf(uint16_t gun, uint16_t value);
