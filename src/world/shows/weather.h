#pragma once
// Weather: a cloud of small falling pictures drawn into the scene picture after the map. Snow comes by
// itself on certain maps at certain hours while the server has switched it on; the server announces
// rain, snow, flowers and leaves; some battles and scenes force snow; the zodiac ball bursts coloured
// pieces from a second manager.
//
// The scene's two managers and what the server last announced live in one SceneWeather, made with the
// game session. Every per-frame step reads a WeatherScene: the clock, the view and the scene
// controller's switches, gathered once from the globals (or given by a test).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Tzor_Mem8bit;
class Tzor_PlainPic;

// What one frame of weather needs to know about the scene.
struct WeatherScene {
    uint32_t now = 0;
    int32_t viewX = 0, viewY = 0;
    int32_t map = 0;          // the scene controller's map number
    uint8_t sceneKind = 0;
    uint8_t shichen = 0;      // double-hour of the game day, 0..11
    bool weatherSwitch = false;      // the server switched the automatic snow on
    uint8_t savedWeatherSwitch = 0;  // forced weather running: 1 the switch was on, 2 off
    bool blizzard = false;           // a battle on the blizzard battlegrounds 5633..5640
};
// The scene as the globals have it now (FrameTick, the map controller, the scene controller, the battle).
WeatherScene CurrentWeatherScene();

struct TB_WeatherElement {
    uint8_t strength = 0;
    uint8_t landed = 0;
    uint32_t frameTime = 0;
    uint8_t kind = 0;
    int32_t originX = 0, originY = 0;
    int32_t x = 0, y = 0;
    int32_t variant = 0;
    int32_t amplitude = 0;
    int32_t drop = 0;
    uint8_t group = 0, frame = 0;
    uint32_t startTick = 0;
    uint32_t cycleTime = 150;
    uint8_t visible = 1;

    // The screen row under which the particle may land.
    int32_t LandingLine() const;
    void Step(const WeatherScene& s, const std::array<double, 1001>& sway);
    void Animate(const WeatherScene& s);
};

class TB_WeatherManager {
public:
    static constexpr int32_t SwayEntries = 1001;
    TB_WeatherManager();
    ~TB_WeatherManager();
    TB_WeatherManager(const TB_WeatherManager&) = delete;
    TB_WeatherManager& operator=(const TB_WeatherManager&) = delete;

    // Records the kind, then: 0 drops the particles; 1..10 load the kind's pictures from its archive and
    // make its particles; above 10 nothing more.
    void Start(uint8_t aKind, uint8_t strength);
    // Automatic snow rules, motion and drawing into the scene picture.
    void UpdateAndDraw();
    void UpdateAndDraw(const WeatherScene& s, Tzor_PlainPic& target);
    void StepAll(const WeatherScene& s);
    void Draw(const WeatherScene& s, Tzor_PlainPic& target) const;
    // Kind 10 only: the hundred pieces of group 1 or 2 fly from around the screen point.
    void Burst(int32_t aGroup, int32_t x, int32_t y);
    void Burst(int32_t aGroup, int32_t x, int32_t y, uint32_t now);

    std::string archiveName;
    std::vector<TB_WeatherElement> particles;
    std::vector<std::vector<std::unique_ptr<Tzor_Mem8bit>>> pictures;
    std::array<double, SwayEntries> swayTable{};
    uint8_t kind = 0;
    uint8_t mapHasWeather = 0;

private:
    void Load(uint8_t strength, uint8_t aKind, const WeatherScene& s);
};

// The entry name of a picture of a kind (group and frame 0-based).
std::string WeatherEntryName(uint8_t kind, int32_t group, int32_t frame);
// Particles a kind makes at a strength; 0 where the load refuses the strength.
int32_t WeatherParticleCount(uint8_t kind, uint8_t strength);

// The map lists.
uint8_t MapWeatherStrength(int32_t map);
inline bool MapHasWeather(int32_t map) { return MapWeatherStrength(map) != 0; }
bool WeatherAllowedOnMap(uint8_t kind, int32_t map);
bool WeatherAllowedOnMap(uint8_t kind);  // the scene controller's map
bool IsWeatherHour(uint8_t shichen);
bool IsWeatherHour();                    // the scene controller's double-hour

// The scene's weather: the map/server/forced manager and the zodiac ball's burst manager, either absent.
struct SceneWeather {
    std::unique_ptr<TB_WeatherManager> weather;
    std::unique_ptr<TB_WeatherManager> burst;
};
// The session's weather holder, null outside a game session.
SceneWeather* FindSceneWeather();
TB_WeatherManager* WeatherManager();
TB_WeatherManager* BurstWeatherManager();
// Made when absent (null only without a game session).
TB_WeatherManager* NeedWeatherManager();
TB_WeatherManager* NeedBurstWeatherManager();
void FreeWeatherManager();

// The map-entry rule of the automatic snow for that map.
void UpdateMapWeather(int32_t map);
// The first draw step's weather: both managers in the map kinds, the scene's alone in battle while
// forced weather runs.
void DrawSceneWeather(uint8_t sceneKind, bool forcedWeather);

// What the callers of the weather do (single-threaded; each does nothing without a game session).
// The scene entered (or the one a scene effect sends the character to): the automatic snow follows the
// map, other weather follows what the server last announced (kind, strength; lightning re-armed).
void WeatherFollowScene(int32_t map, uint8_t serverKind, uint8_t serverStrength);
// 184/164: the server switches the automatic snow on.
void WeatherSwitchOn();
// 188/64: the announced weather starts where the map accepts it; kind 0 also ends the lightning.
void StartServerWeather(uint8_t kind, uint8_t strength);
// 188/64 code 6: lightning, where the map accepts the announced kind.
void StartLightning(uint8_t serverKind);
// An interior scene load outside battles: the forced snow of maps 10804..10852 for a holder of item
// 60547, or the switch restored after it.
void InteriorSceneWeather(int32_t ownMap, bool holdsSnowItem);
