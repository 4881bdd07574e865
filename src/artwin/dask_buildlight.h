#pragma once
// The light designer of a self-created art: the light pictures of pic\DaskGame4.mrg sixteen at a time,
// four layer slots the player drops pictures on, and the limits (pages of lights, sounds offered) that
// the art's levels earn. Its scene is drawn in place of the map while the scene kind is 11.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "media/zor_graph.h"

class Tzor_MrgFile;

class TDask_BuildLight {
public:
    static constexpr int32_t Cells = 16, Layers = 4, LightSize = 80, Frames = 6;
    static constexpr uint32_t FrameMs = 200;
    static constexpr const char* Archive = "pic\\DaskGame4.mrg";

    TDask_BuildLight();
    ~TDask_BuildLight();
    TDask_BuildLight(const TDask_BuildLight&) = delete;
    TDask_BuildLight& operator=(const TDask_BuildLight&) = delete;

    // Kind 3: the art whose light is changed, its name, and the limits.
    void StartLightChange(uint16_t art);
    void ComputeLimits();
    // The page and sound counts a score earns.
    static std::pair<int32_t, int32_t> LimitsOfScore(int32_t score);

    void NextPage();
    void PreviousPage();
    // Cell 1..16 or layer slot 1..4 under a scene point; 0 for none.
    static int32_t CellAt(int32_t x, int32_t y);
    static int32_t SlotAt(int32_t x, int32_t y);
    static std::pair<int32_t, int32_t> CellPlace(int32_t cell);

    // The pointer in scene kind 11 (button 0 is the left one; the others are ignored).
    void MouseDown(uint8_t button, int32_t x, int32_t y);
    void MouseMove(int32_t x, int32_t y);
    void MouseUp(uint8_t button, int32_t x, int32_t y);

    void Draw(Tzor_PlainPic& target);
    void Tick();
    bool LayersComplete() const;
    // Loads an entry of the archive into target; false (target unchanged) when it cannot.
    bool LoadPicture(std::unique_ptr<Tzor_Mem8bit>& target, const std::string& entry);
    static std::string LightEntry(int32_t light);

    std::unique_ptr<Tzor_Mem8bit> Title, Background;
    std::array<std::unique_ptr<Tzor_Mem8bit>, Layers> LayerPictures;
    std::array<int32_t, Layers> LayerCodes{};
    std::array<std::unique_ptr<Tzor_Mem8bit>, Cells> CellPictures;
    std::unique_ptr<Tzor_Mem8bit> DragPicture;
    std::unique_ptr<Tzor_MrgFile> File;
    uint8_t AnimFrame = 0;
    uint32_t AnimTick = 0;
    int32_t FirstLight = 1;
    int32_t DragX = 0, DragY = 0;
    // The cell 1..16 being dragged, 0 for none (the light form's highlight follows it).
    int32_t DraggedCell = 0;
    uint16_t ArtNumber = 0;
    uint16_t ReferenceLevel = 0, GroupLevel = 0;
    std::string ArtName;
    uint16_t Score = 0;
    int32_t Page = 1, PageCount = 8, SoundCount = 30;
    uint8_t GroupCode = 0;
    uint8_t Kind = 1;
    uint16_t PartnerReference = 0;

private:
    void ReloadCells();
};
