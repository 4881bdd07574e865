/*
 * Passes the server's answers about events, event battles and resting on to the event pack and the
 * scene. Most of the work is the overnight rest, which starts and ends in HandleRest and keeps the
 * global rest flags, the role's attributes, the cursor and the scene's effect in step. Targets are
 * looked up for each message, and one that does not exist is skipped.
 */
#include "handlers/events.h"

#include "account/zor_dialogs.h"
#include "base/bytes.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "hud/zor_controlform.h"
#include "player/zor_role.h"
#include "ui/zor_cursor.h"
#include "ui/zor_edit.h"
#include "ui/zor_menuhandler.h"
#include "world/scene_events/vosk_event.h"
#include "world/scene_host.h"
#include "world/zor_scene.h"

namespace {

void EvhNotice(const std::string& text) {
    notices::Notice(text, 0);
}

}  // namespace

void HandleEventAnswer(const std::string& body) {
    if (auto* pack = find<TVosk_EventPack>()) pack->HandleEventAnswer(body);
}

void HandleEventOutcome(const std::string& body) {
    bytes::Cursor in(body);
    const uint8_t outcome = in.U8();
    in.Require();
    auto* scene = find<Tzor_SceneCtrl>();
    if (!scene) return;
    // Outcomes other than 1, 2 and 3 leave the question unanswered.
    if (outcome == 1) scene->AnswerQuestion(true);
    else if (outcome == 2 || outcome == 3) scene->AnswerQuestion(false);
}

void HandleRest(const std::string& body) {
    bytes::Cursor in(body);
    const uint8_t sub = in.U8();
    const uint8_t result = in.U8();
    in.Require();
    if (sub != 1 && sub != 2) return;
    auto* scene = find<Tzor_SceneCtrl>();
    auto* cursor = find<Tzor_Cursor>();
    if (sub == 1) {
        // A refused start only ends the scene's effect; the rest flags and the cursor have not
        // been touched yet.
        if (result == 2) {
            EvhNotice("休息失败"_gbk);
            if (scene) scene->EndEffect();
            return;
        }
        EvhNotice("过夜休息..."_gbk);
        if (scene) scene->restStartTick = FrameTick;
        RestActive = RestRegenActive = true;
        if (cursor) cursor->LoadModeCursor(1, 15, "cursor\\cur40_02.ani");
        auto* panel = find<Tzor_ControlForm>();
        auto* windows = find<Tzor_MenuHandler>();
        // Gives the keyboard to the panel's edit field, but only while the panel is visible and
        // has one.
        if (panel && windows && panel->visible && panel->editor) windows->SetFocus(panel->editor);
        return;
    }
    // The money follows only in a body longer than the two bytes.
    const int32_t money = in.AtEnd() ? 0 : in.I32();
    // Checked a second time because the money was read after the first check.
    in.Require();
    auto* role = find<Tzor_Role>();
    // Stored before the result is looked at, so a refused end updates attribute 60 as well.
    if (role) role->StoreAttr(60, static_cast<uint32_t>(money));
    if (result == 2) {
        EvhNotice("休息失败"_gbk);
        if (cursor) cursor->SetActionMode(false);
        if (scene) scene->EndEffect();
        return;
    }
    if (role) {
        role->StoreAttr(52, 100);
        role->StoreAttr(54, 100);
        // Refills four values from their maxima: 22 takes 21, 24 takes 23 and 26 takes 25. The
        // last pair runs the other way round, with 27 taking 28.
        for (auto [value, max] : {std::pair{22, 21}, {24, 23}, {26, 25}, {27, 28}})
            role->StoreAttr(value, role->Attr(max));
    }
    if (cursor) cursor->SetActionMode(false);
    EvhNotice("结束休息,你感到精神饱满."_gbk);
    RestActive = !RestActive;
    if (scene) scene->EndEffect();
}

void HandlePaidRest(const std::string& body) {
    bytes::Cursor in(body);
    const int32_t price = in.I32();
    in.Require();
    auto* pack = find<TVosk_EventPack>();
    auto* ask = find<Tzor_OKCancelForm>();
    // Both are needed: without the dialog no answer could come, so CloseFight is not set either.
    if (!pack || !ask) return;
    pack->CloseFight = true;
    // The scene is looked up when the answer arrives, not captured now, and hears both a yes and a
    // no.
    ask->AskWithId(0, "休息要花银两 "_gbk + std::to_string(price) + " ," + "要休息吗?"_gbk, [](bool ok, int32_t) {
        if (auto* scene = find<Tzor_SceneCtrl>()) scene->OnRestConfirm(ok);
    });
}

void HandleCollectedDialogue(const std::string&) {
    if (auto* scene = find<Tzor_SceneCtrl>()) scene->ShowCollectedDialogue();
}

void HandleServerNpc(const std::string& body) {
    bytes::Cursor in(body);
    const uint8_t sub = in.U8();
    in.Require();
    if (auto* pack = find<TVosk_EventPack>()) pack->ReadServerNpc(sub, in.Rest());
}
