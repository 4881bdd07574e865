// The mini-game host under random starts (ids 0..70), ticks, draws, input and ends, with games that end
// themselves inside their own calls. Each byte pair is one step: the first picks the operation, the
// second its value.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "base/frametick.h"
#include "games/minigames/big_eagle.h"
#include "games/minigames/bird.h"
#include "games/minigames/dask_jigsaw.h"
#include "games/minigames/dask_paper.h"
#include "games/minigames/enemyfight.h"
#include "games/minigames/flystone.h"
#include "games/minigames/halvo_game.h"
#include "games/minigames/hitlight.h"
#include "games/minigames/ivr_flapfly.h"
#include "games/minigames/minigame_host.h"
#include "games/minigames/mirv_finddirtdoll.h"
#include "games/minigames/mirv_interforce.h"
#include "games/minigames/mirv_killassassin.h"
#include "games/minigames/mirv_oddevengame.h"
#include "games/minigames/mirv_passriver.h"
#include "games/minigames/ozt_bee.h"
#include "games/minigames/ozt_fruit.h"
#include "games/minigames/poison.h"
#include "games/minigames/quen_catchfish.h"
#include "games/minigames/quen_firetoad.h"
#include "games/minigames/rald_wantcake.h"
#include "games/minigames/vosk_hos.h"
#include "media/zor_graph.h"
#include "platform/clock.h"
#include "world/games_services.h"

namespace {

// Stands in for the scene behind the host. Calls that would send, log or change windows do
// nothing, and questions are answered from plain fields, which the step loop sets and the host
// changes back through SetSceneMode, EndEffect and ClearPracticeFlags. Answers that depend on tick
// repeat exactly when the same input is run again.
struct QuietServices final : MiniGameServices {
    uint32_t tick = 0;
    uint8_t mode = 0;
    bool gm = false, toy = false, home = false;
    std::optional<MiniGameEffect> head;
    uint32_t Tick() override { return tick; }
    uint8_t SceneMode() override { return mode; }
    void SetSceneMode(uint8_t m) override { mode = m; }
    void Publish(int32_t, uint8_t, uint32_t) override {}
    void SendWeddingCommand(uint8_t) override {}
    void SendOptionValue(uint8_t, uint8_t) override {}
    void SendQuizRequest() override {}
    void SendSkillAward(uint8_t, uint8_t) override {}
    void HideSideWindows() override {}
    void ShowSideWindows() override {}
    void SetMessageMode(int32_t, bool) override {}
    void FocusChat() override {}
    bool ControlPanelShown() override { return true; }
    void PressOnWindows(uint8_t, uint8_t, int32_t, int32_t) override {}
    int32_t Sect() override { return static_cast<int32_t>(tick % 40); }
    // Gives both shapes of answer: no value whenever tick divides by 3, otherwise a level from -50
    // to 349, so negative levels occur too. At tick 97 the answer is 47.
    std::optional<int32_t> ArtLevel(uint16_t) override {
        if (tick % 3 == 0) return std::nullopt;
        return static_cast<int32_t>(tick % 400) - 50;
    }
    bool HoldsExactlyOne(uint16_t item) override { return (tick + item) % 2 == 0; }
    bool GameMaster() override { return gm; }
    std::optional<MiniGameEffect> HeadEffect() override { return head; }
    void BranchOnResult(int32_t, int32_t) override {}
    // An effect set by step 9 stays readable through HeadEffect until this call or a later step 9
    // replaces it.
    void EndEffect() override { head.reset(); }
    void Notice(const std::string&) override {}
    void SetCursor(int32_t) override {}
    void DefaultCursor() override {}
    void LoadBirdCursors() override {}
    bool ToyFlag() override { return toy; }
    bool HomeFlag() override { return home; }
    void ClearPracticeFlags() override { toy = home = false; }
    void FreeWeatherManager() override {}
    void FreeQuizWindow() override {}
    void RestoreInterruptedPointer() override {}
    void Log(const std::string&) override {}
};

// Set only while the host in the entry function is alive; MaybeEnd tests it before ending a game.
MiniGameHost* TheHost = nullptr;
uint8_t EndInside = 0;  // which call ends the game from inside: bit 0 update, 1 draw, 2 press, 3 key

// A game holding a buffer, so that touching it after a free is seen by the sanitizer.
struct FuzzGame {
    // 64 characters are too long for the in-object storage of the common std::string
    // implementations, so the buffer is a heap block of its own.
    explicit FuzzGame(const MiniGameArgs& a) : buffer(64, static_cast<char>(a.a)) {}
    void Touch() { buffer[0] = static_cast<char>(buffer[0] + 1); }
    // The argument is a mask, not a bit number: with EndInside at 5, Update (1) and MouseDown (4)
    // end the game while Draw and KeyDown only touch the buffer.
    void MaybeEnd(uint8_t bit) {
        Touch();
        if ((EndInside & bit) && TheHost) {
            // Stored before the end call, so anything reading the result during the end sees this
            // game's value.
            MiniGameResult = buffer[0];
            TheHost->EndMiniGame();
            Touch();  // the game returns at once; its object must still be there
        }
    }
    void Update(const MiniGamePointer&) { MaybeEnd(1); }
    void Draw() { MaybeEnd(2); }
    void MouseDown(const MiniGameMouse&) { MaybeEnd(4); }
    void MouseUp(const MiniGameMouse&) { Touch(); }
    void MouseMove(const MiniGameMouse&) { Touch(); }
    void KeyDown(uint16_t, uint8_t) { MaybeEnd(8); }
    void KeyUp(uint16_t, uint8_t) { Touch(); }
    void Restart(const MiniGameArgs&) { Touch(); }
    // Touch changes byte 0 alone, so these facts keep the constructor's fill for the whole life of
    // the game.
    MiniGameFacts Facts() const { return {buffer[1] != 0, buffer[2], buffer[3], buffer[4]}; }
    std::string buffer;
};
const MiniGameClass FuzzClass = MiniGameClassOf<FuzzGame>("FuzzGame");

// The games that exist run as themselves under their ids (the rest stay the buffer game above): they
// draw into the screen picture, time themselves on the frame tick or the monotonic clock, and end
// themselves through the scene's slot.
void InstallRealGames() {
    static const std::pair<int32_t, const MiniGameClass*> Games[] = {
        {2, &HitLightClass},     {18, &HitLightClass},      {46, &HitLightClass},      {3, &DodgeArrowsClass},
        {4, &LightJumpClass},    {5, &BirdClass},           {25, &BirdClass},          {64, &BirdClass},
        {6, &PaperClass},        {26, &PaperClass},         {51, &PaperClass},         {63, &PaperClass},
        {7, &PoisonClass},       {49, &PoisonClass},        {24, &JigsawClass},        {33, &JigsawClass},
        {34, &JigsawClass},      {35, &JigsawClass},        {50, &JigsawClass},        {31, &PassRiverClass},
        {32, &FindErrorClass},   {8, &BigEagleClass},       {11, &CatchFishClass},     {53, &CatchFishClass},
        {16, &HosClass},         {27, &FlapFlyClass},       {15, &FireToadClass},      {22, &WantCakeClass},
        {12, &FruitClass},       {54, &FruitClass},         {13, &BeeClass},           {21, &OddEvenGameClass},
        {23, &FindDirtDollClass}, {29, &InterForceClass},   {30, &KillAssassinClass},  {61, &KillAssassinClass}};
    // Overwrites whatever the row held, even a null game, and skips ids without a row.
    for (const auto& [id, game] : Games)
        if (MiniGameRow* r = MutableMiniGameRow(id)) r->game = game;
    if (SceneFramePic.Width != 800 || SceneFramePic.Height != 600) SceneFramePic.SetSize(800, 600);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Rows that need a game get the buffer game, except that ids 4, 9, 14 and so on get none,
    // which lets the host meet a row with its game absent.
    for (int32_t id = 1; id <= 64; ++id)
        if (MiniGameRow* r = MutableMiniGameRow(id); r && r->needsGame) r->game = (id % 5 == 4) ? nullptr : &FuzzClass;
    // Has to follow the fill above, which would otherwise replace the real games. Id 4 goes from
    // null to LightJumpClass here, while id 9 is not in the table and stays null.
    InstallRealGames();
    platform::ManualClock clock;
    FrameTick = 0;
    QuietServices s;
    {
        // The inner scope destroys the host while the services, the clock and the rows' game
        // classes still exist.
        MiniGameHost host(s);
        TheHost = &host;
        GamesServicesSlot().Install(&host);
        // A last byte without a partner is ignored.
        for (size_t i = 0; i + 1 < size; i += 2) {
            const uint8_t op = data[i], v = data[i + 1];
            // The value byte also moves time: 10 adds 970 and 0 leaves it still. The services'
            // tick, FrameTick and the clock advance together, so games timing themselves by
            // different sources agree.
            const uint32_t step = static_cast<uint32_t>(v) * 97;
            s.tick += step;
            FrameTick = s.tick;
            clock.Advance(step);
            switch (op % 12) {
            // Ids 0 and 65 to 70 lie outside the range filled above.
            case 0: host.StartMiniGame(v % 71); break;
            case 1: host.EndMiniGame(); break;
            case 2: host.TickMiniGame(); break;
            case 3: host.DrawMiniGame(); break;
            case 4: host.MouseDown(v & 1, v >> 5, v * 3, v * 2); break;
            // The height runs from 345 to 600, and 600 is one past the last row of the 600-high
            // picture.
            case 5: host.MouseUp(v & 1, v >> 5, v * 3, 600 - v); break;
            case 6: host.MouseMove(v >> 5, v * 3, v); break;
            // If the key press ends the game from inside, the release reaches the host just after
            // that end.
            case 7: host.KeyDown(v, static_cast<uint8_t>(v >> 5)); host.KeyUp(v, 0); break;
            case 8: EndInside = v; break;
            case 9: s.head = MiniGameEffect{static_cast<uint8_t>(v & 1 ? 18 : 26), v}; break;
            case 10: s.gm = v & 1, s.toy = v & 2, s.home = v & 4; break;
            case 11: host.DiceMode = v % 3; host.DrawDiceGame(); host.DiceMouseDown(1, 0, v, v); break;
            }
        }
        // Both routes to the host are cut before its destructor runs, so nothing can reach it
        // through them once it is gone.
        GamesServicesSlot().Install(nullptr);
        TheHost = nullptr;
    }
    // The rows outlive this call, so they are emptied for the next input, and only after the host
    // that used them is gone.
    for (int32_t id = 1; id <= 64; ++id)
        if (MiniGameRow* r = MutableMiniGameRow(id)) r->game = nullptr;
    return 0;
}
