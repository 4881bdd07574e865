#pragma once
// The light preview of a self-created art: a wide background, the caster (and a joint move's
// partner) on the right, three training figures on the left, and the four chosen light layers played
// one after another between them. Scene kind 10 while it lives; TRALD_KFDemo is its small control
// window (Replay, Close).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/minigames/rald_time.h"
#include "media/zor_graph.h"
#include "ui/zor_menu.h"

class TRALD_EditLight {
public:
    static constexpr int32_t BackgroundWidth = 1200, BackgroundHeight = 600, LayerSize = 350;
    static constexpr uint8_t NoLayer = 5;

    TRALD_EditLight();
    ~TRALD_EditLight();
    TRALD_EditLight(const TRALD_EditLight&) = delete;
    TRALD_EditLight& operator=(const TRALD_EditLight&) = delete;

    // startKind 1 the first start, 2 a restart that reloads the layers into the existing pictures.
    void Start(int32_t casterId, int32_t partnerId, int32_t startKind, const std::string& soundName,
               const std::array<int32_t, 4>& lights);
    void Draw(Tzor_PlainPic& target);
    void Tick();
    void Replay();

    // The frames a light layer plays (6 up to light 80, else 12) and its picture's entry name.
    static int32_t LayerFrames(int32_t light);
    static std::string LayerEntry(int32_t light);
    // The width of the breath gauge: empty at breath 0, full above the maximum.
    static int32_t BreathGaugeWidth(int64_t current, int64_t maximum);
    // The interval of a layer step: 50 ms when the four layers total at most 24 frames, else 10 ms.
    int32_t StepInterval() const { return LayerEnds[3] <= 24 ? 50 : 10; }
    bool OwnIsPartner() const;

    Tzor_PlainPic Background;
    // The decoded 24-bit rows (1200 × 600 × 3 bytes), kept until the preview closes.
    std::vector<uint8_t> Buffer;
    std::array<std::unique_ptr<Tzor_Mem8bit>, 4> LayerPictures;
    std::array<uint8_t, 4> LayerEnds{};
    std::unique_ptr<Tzor_Mem8bit> Gauge;
    std::unique_ptr<RALDTime> Stopwatch;
    int32_t CasterAction = 5, AnimFrame = 0, Direction = 2;
    int32_t BackgroundX = -300;
    int32_t GaugeCounter = 0;
    int32_t LightX = 200, LightY = 50;
    int32_t CasterId = 0, PartnerId = 0;
    std::string SoundName;
    PicRect SlotARect{}, SlotBRect{};
    uint8_t SlotALayer = NoLayer, SlotBLayer = NoLayer;
    uint8_t SlotAFrame = 0, SlotBFrame = 0;
    int32_t Step = 0;

private:
    void DrawLayer(Tzor_PlainPic& target, uint8_t layer, const PicRect& rect);
    void DrawGauge(Tzor_PlainPic& target, int32_t x, int32_t y, int32_t sourceTop, int32_t width);
};

class TRALD_KFDemo : public Tzor_Form {
public:
    TRALD_KFDemo();
    ~TRALD_KFDemo() override;

    static void Replay();
    // A left press in the scene inside 17, 95 – 780, 440 moves the light there and replays.
    static void PlaceLight(int32_t x, int32_t y, uint8_t button);
    void CloseClick();
    static void ClosePreview();

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    int32_t Panel = -1;
};
