// The battle kit's dialogue in a real window, tried as a new user would: through the start scene's door
// into the open field 2000, a click on NPC 46004 opens the dialogue over everything (its picture, with
// answer 2 under the pointer, is the golden "talk_dialogue"); a click on an answer closes it 150 ms later
// on the frame clock, and the window manager is no longer modal.
#include "xvfb_road.h"

#include <memory>
#include <utility>

#include "base/frametick.h"
#include "battle/kesh_menu.h"
#include "platform/surface.h"
#include "shell/zor_gameset.h"
#include "support/golden.h"
#include "ui/zor_menuhandler.h"
#include "world/scene_events/vosk_objects.h"
#include "world/zor_mapctrl.h"
#include "world/zor_npc.h"
#include "world/zor_scene.h"

namespace {

struct TalkDialogue : XvfbRoad {
    static std::pair<int32_t, int32_t> OnScreen(int32_t mapX, int32_t mapY) {
        const auto* map = find<Tzor_MapCtrl>();
        return map ? std::pair{mapX - map->viewX, mapY - map->viewY} : std::pair{mapX, mapY};
    }
    // The centre of a world-map object's 48-pixel cell.
    static std::pair<int32_t, int32_t> ObjectCentre(int32_t slot) {
        const TVosk_Object& o = the<TVosk_objArray>().At(slot);
        return OnScreen(o.x * 48 + 24, o.y * 48 + 24);
    }
    static Tzor_NPC* DialogueNpc() {
        auto* npcs = find<Tzor_NPCManager>();
        if (!npcs) return nullptr;
        for (uint32_t i = 0; i < npcs->FCount; ++i)
            if (Tzor_NPC* n = npcs->At(int32_t(i)); n && n->FKind == TTalk::DialogueNpc) return n;
        return nullptr;
    }
    // The NPC's hit box is its name label: from 40 pixels left of its feet, 82 above them.
    static std::pair<int32_t, int32_t> NpcLabel(const Tzor_NPC& n) {
        return OnScreen(n.FX - 40 + 4 * int32_t(n.FName.size()), n.FY - 100 + 18 + 7);
    }
    static TTalk& Talk() { return *the<TKesh_Menu>().dialogue; }
    // A point on answer `index`'s line.
    static std::pair<int32_t, int32_t> Answer(int32_t index) {
        const TKesh_ListBox& list = Talk().answers;
        return {list.x + 60, list.y + index * list.itemHeight + 4};
    }
};

TEST_F(TalkDialogue, Npc46004OnTheOpenFieldOpensTheDialogueAndAnyAnswerClosesIt) {
    InGame();
    ClickLive("the door into the field", [] { return ObjectCentre(5); });
    Then("the open field with its NPC", [] {
        const auto* scene = find<Tzor_SceneCtrl>();
        const Tzor_NPC* npc = DialogueNpc();
        return scene && scene->sceneNumber == TTalk::DialogueMap && !scene->sceneLoading && npc && npc->FShown;
    });
    // The name box is where the pointer finds an NPC; the player turns on every label to see it.
    Do("every label shown", [] { the<Tzor_GameSet>().SetOption(64, 1); });
    ClickLive("the NPC", [] { return NpcLabel(*DialogueNpc()); });
    Then("the dialogue open and modal", [] {
        return Talk().visible && Talk().npcNumber == TTalk::DialogueNpc && the<Tzor_MenuHandler>().modal &&
               KeshMenuOpen();
    });
    // The list's hover follows the pointer one move behind: the pointer comes to rest on answer 2.
    Do("towards answer 2", [] {
        const auto [x, y] = Answer(1);
        PushMove(x - 1, y);
    });
    Do("on answer 2", [] {
        const auto [x, y] = Answer(1);
        PushMove(x, y);
    });
    Then("answer 2 hovered", [] { return Talk().answers.hoverIndex == 1; });
    Do("the dialogue as drawn", [] {
        const platform::PixelView v = platform::BackSurface().View();
        const TTalk& t = Talk();
        const uint16_t* corner = v.Row(t.y) + t.x;
        // The data kit's background picture (the talk window's) is 591 x 339: the scene shows below it.
        auto r = fixtures::CompareToGolden("talk_dialogue", corner, 591, 339, v.pitch);
        EXPECT_TRUE(r.ok) << r.message;
    });
    auto chosenAt = std::make_shared<uint32_t>(0);
    Do("answer 2: press", [] {
        const auto [x, y] = Answer(1);
        PushButton(true, x, y);
    });
    Then("the answer chosen", [chosenAt] {
        if (!Talk().closing) return false;
        *chosenAt = Talk().closingSince;
        EXPECT_EQ(Talk().answers.chosenIndex, 1);
        return true;
    });
    Do("answer 2: release", [] {
        const auto [x, y] = Answer(1);
        PushButton(false, x, y);
    });
    Then("the dialogue closed 150 ms after the answer", [chosenAt] {
        if (Talk().visible) {
            EXPECT_LE(FrameTick - *chosenAt, TTalk::CloseDelayMs + 20) << "still open";
            return false;
        }
        EXPECT_GT(FrameTick - *chosenAt, TTalk::CloseDelayMs);
        EXPECT_FALSE(the<Tzor_MenuHandler>().modal);
        EXPECT_FALSE(KeshMenuOpen());
        return true;
    });
    maxFrames = 4000;
    EXPECT_EQ(Run(), 0);
}

}  // namespace
