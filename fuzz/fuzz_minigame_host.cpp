// The mini-game host under random starts (ids 0..70), ticks, draws, input and ends, with games that end
// themselves inside their own calls. Each byte pair is one step: the first picks the operation, the
// second its value.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "features/minigames/minigame_host.h"
// --- the games that run as themselves ---
#include "base/frametick.h"
#include "features/minigames/dask_jigsaw.h"
#include "features/minigames/halvo_game.h"
#include "features/minigames/mirv_passriver.h"
#include "features/minigames/poison.h"

namespace {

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
    std::optional<int32_t> ArtLevel(uint16_t) override {
        if (tick % 3 == 0) return std::nullopt;
        return static_cast<int32_t>(tick % 400) - 50;
    }
    bool HoldsExactlyOne(uint16_t item) override { return (tick + item) % 2 == 0; }
    bool GameMaster() override { return gm; }
    std::optional<MiniGameEffect> HeadEffect() override { return head; }
    void BranchOnResult(int32_t, int32_t) override {}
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

MiniGameHost* TheHost = nullptr;
uint8_t EndInside = 0;  // which call ends the game from inside: bit 0 update, 1 draw, 2 press, 3 key

// A game holding a buffer, so that touching it after a free is seen by the sanitizer.
struct FuzzGame {
    explicit FuzzGame(const MiniGameArgs& a) : buffer(64, static_cast<char>(a.a)) {}
    void Touch() { buffer[0] = static_cast<char>(buffer[0] + 1); }
    void MaybeEnd(uint8_t bit) {
        Touch();
        if ((EndInside & bit) && TheHost) {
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
    MiniGameFacts Facts() const { return {buffer[1] != 0, buffer[2], buffer[3], buffer[4]}; }
    std::string buffer;
};
const MiniGameClass FuzzClass = MiniGameClassOf<FuzzGame>("FuzzGame");

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (int32_t id = 1; id <= 64; ++id)
        if (MiniGameRow* r = MutableMiniGameRow(id); r && r->needsGame) r->game = (id % 5 == 4) ? nullptr : &FuzzClass;
    // --- the river crossing, poison, jigsaw and spot-the-difference games run as themselves ---
    // They end themselves through the scene's host slot and draw into the screen picture.
    for (int32_t id : {7, 49, 24, 33, 34, 35, 50, 31, 32})
        if (MiniGameRow* r = MutableMiniGameRow(id))
            r->game = id == 31 ? &PassRiverClass : id == 32 ? &FindErrorClass : id == 7 || id == 49 ? &PoisonClass : &JigsawClass;
    SceneFramePic.SetSize(800, 600);
    // --- end of the games that run as themselves ---
    QuietServices s;
    {
        MiniGameHost host(s);
        TheHost = &host;
        SceneMiniGamesSlot().Install(&host);  // --- the games that run as themselves end through it ---
        for (size_t i = 0; i + 1 < size; i += 2) {
            const uint8_t op = data[i], v = data[i + 1];
            s.tick += static_cast<uint32_t>(v) * 97;
            FrameTick += static_cast<uint32_t>(v) * 97;  // --- the games that run as themselves ---
            switch (op % 12) {
            case 0: host.StartMiniGame(v % 71); break;
            case 1: host.EndMiniGame(); break;
            case 2: host.TickMiniGame(); break;
            case 3: host.DrawMiniGame(); break;
            case 4: host.MouseDown(v & 1, v >> 5, v * 3, v * 2); break;
            case 5: host.MouseUp(v & 1, v >> 5, v * 3, 600 - v); break;
            case 6: host.MouseMove(v >> 5, v * 3, v); break;
            case 7: host.KeyDown(v, static_cast<uint8_t>(v >> 5)); host.KeyUp(v, 0); break;
            case 8: EndInside = v; break;
            case 9: s.head = MiniGameEffect{static_cast<uint8_t>(v & 1 ? 18 : 26), v}; break;
            case 10: s.gm = v & 1, s.toy = v & 2, s.home = v & 4; break;
            case 11: host.DiceMode = v % 3; host.DrawDiceGame(); host.DiceMouseDown(1, 0, v, v); break;
            }
        }
        SceneMiniGamesSlot().Install(nullptr);  // --- the games that run as themselves ---
        TheHost = nullptr;
    }
    for (int32_t id = 1; id <= 64; ++id)
        if (MiniGameRow* r = MutableMiniGameRow(id)) r->game = nullptr;
    return 0;
}
