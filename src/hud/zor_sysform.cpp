/*
 * Builds a menu of ten entry buttons and a close button, and carries out the chosen entry. A
 * button's handler calls RunEntry with its number; the entry opens a window, flips a switch or
 * asks a question, and control then falls to EndAction, which is also all the close button does.
 * Windows and game objects are looked up at the moment of use, and most lookups are tested for
 * null, so an entry whose target is absent does little or nothing.
 */
#include "hud/zor_sysform.h"

#include <array>

#include "account/zor_dialogs.h"
#include "account/zor_password.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "hud/chat_options.h"
#include "hud/hud_button.h"
#include "hud/picture_windows.h"
#include "hud/zor_channelform.h"
#include "hud/zor_noteform.h"
#include "hud/zor_optionsform.h"
#include "media/zor_tpu_chin.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"
#include "ui/uipaint.h"
#include "ui/zor_button.h"
#include "ui/zor_menuhandler.h"
#include "player/battle_services.h"
#include "world/zor_scene.h"

namespace {

// Entry pictures: simplified display, otherwise.
constexpr std::array<std::pair<const char*, const char*>, Tzor_SysForm::EntryCount> EntryPictures{{
    {"add031s", "sys002"}, {"add037s", "sys008"}, {"add033s", "sys004"}, {"add039s", "sys010"},
    {"add035s", "sys006"}, {"add036s", "sys007"}, {"add032s", "sys003"}, {"add040s", "sys011"},
    {"add034s", "sys005"}, {"add038s", "sys009"},
}};

// The option that shows the chat log on screen.
constexpr int ChatDisplayOption = 59;

}  // namespace

SysFormHooks& Tzor_SysForm::Hooks() {
    static SysFormHooks hooks;
    return hooks;
}

Tzor_SysForm::Tzor_SysForm() {
    SetBounds(150, 30, 523, 458);
    picture = Painter().FindPic("sys001");
    const bool simplified = IsSimplifiedChinese(false);
    for (int32_t e = 0; e < EntryCount; ++e) {
        // Entries fill two columns row by row: entry 7 is odd, so it goes to the right column at x
        // 282, in row 3 at y 103 + 171 = 274. The same number indexes EntryPictures and reaches
        // RunEntry, so the picture table must stay in the order of the Entry enum.
        const int32_t r = e / 2;
        const auto& pics = EntryPictures[static_cast<size_t>(e)];
        MakeHudButton<Tzor_DoCloseButton>(this, e % 2 == 0 ? 100 : 282, 103 + 57 * r, 140, 30,
                                          simplified ? pics.first : pics.second, [this, e] { RunEntry(e); });
    }
    MakeHudButton<Tzor_CloseButton>(this, 432, 70, 16, 16, "cls002", [this] { EndAction(); });
}

Tzor_SysForm::~Tzor_SysForm() { forget<Tzor_SysForm>(this); }

std::string Tzor_SysForm::OnlineTimeText(int64_t units) {
    // Leftover seconds are dropped, not rounded: 49 units are 3675 seconds, shown as 1 hour and 1
    // minute.
    const int64_t seconds = units * 75;
    return "累计上线时间："_gbk + std::to_string(seconds / 3600) + "小时"_gbk + std::to_string(seconds % 3600 / 60) +
           "分"_gbk;
}

// Each case leaves by break rather than return, so that EndAction runs even for an entry that was
// refused or an unknown number.
void Tzor_SysForm::RunEntry(int32_t e) {
    SysFormHooks& h = Hooks();
    switch (e) {
    case OnlineTime:
        if (auto* box = find<Tzor_MessageForm>()) {
            // The play time the server last reported, in units of 75 seconds.
            const auto* role = find<Tzor_Role>();
            box->ShowMessage(OnlineTimeText(role ? role->OnlineKe() : 0));
        }
        break;
    case ChangePassword:
        // In scene 1802 the password dialog is refused and only the notice appears. Without a
        // scene the test fails and the dialog opens.
        if (const auto* scene = find<Tzor_SceneCtrl>(); scene && scene->sceneNumber == 1802) {
            notices::Notice("狱中不能使用任何指令"_gbk, 0);
            break;
        }
        OpenChgPasswdForm().Open();
        break;
    case Help:
        if (find<Tzor_MenuHandler>()) the<Tzor_MenuHandler>().QueueShow(&FormInstance<Tzor_NewInfoForm>());
        break;
    case Music: {
        // The new setting is the opposite of what the getter reports now; the menu keeps no copy
        // that could drift from it.
        const bool on = !h.musicOn();
        h.setMusicOn(on);
        notices::Notice(on ? "音乐打开"_gbk : "音乐关闭"_gbk, 0);
        break;
    }
    case Channels:
        if (find<Tzor_MenuHandler>()) FormInstance<Tzor_ChannelForm>().ShowChannels();
        break;
    case SoundEffects: {
        const bool on = !h.soundOn();
        h.setSoundOn(on);
        notices::Notice(on ? "音效打开"_gbk : "音效关闭"_gbk, 0);
        break;
    }
    case ClearLog:
        if (auto* notes = find<Tzor_NoteForm>()) notes->ClearLog();
        notices::Notice("荧幕对话清除"_gbk, 0);
        break;
    case Options:
        if (find<Tzor_MenuHandler>()) FormInstance<Tzor_SpecialForm>().ShowOptions();
        break;
    case ChatDisplay: {
        ChatOptions& o = TheChatOptions();
        const bool on = o.Option(ChatDisplayOption, 1) == 0;
        // The option is stored before the note form is touched, so the choice is kept even when
        // that form does not exist.
        o.SetOption(ChatDisplayOption, on ? 1 : 0);
        notices::Notice(on ? "荧幕对话打开"_gbk : "荧幕对话关闭"_gbk, 0);
        if (auto* notes = find<Tzor_NoteForm>()) notes->framed = notes->logVisible = on;
        break;
    }
    case Leave:
        if (auto* ask = find<Tzor_OKCancelForm>())
            ask->AskWithId(0, "确定要离开游戏？"_gbk, [](bool ok, int32_t) {
                // The answer arrives through this callback, while RunEntry goes on to EndAction.
                // It captures nothing from the menu, so it does not depend on the menu still being
                // there.
                if (ok) Hooks().leaveGame();
            });
        break;
    default: break;
    }
    EndAction();
}

void Tzor_SysForm::EndAction() {
    TheBattleServices().ClearTargeting();
}

void Tzor_SysForm::Draw() { Painter().DrawPic(picture, left, top, true); }

void Tzor_SysForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    const int32_t x = manager.pointerX - left, y = manager.pointerY - top;
    // The buttons are updated after the form, so they paint over its picture and make their
    // pointer claims after the form's own.
    if (UiRect{0, 0, width, height}.Holds(x, y) && Painter().IsOpaqueAt(picture, x, y)) manager.SetUnderPointer(this);
    UpdateChildren(manager);
}
