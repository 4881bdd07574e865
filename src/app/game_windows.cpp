/*
 * Puts the windows of the game stage in place on entry and takes them down on exit, and can build
 * over windows that an earlier pass left standing. Both directions work through the global
 * registry, where a window counts as present when find returns it, and through the manager
 * Tzor_MenuHandler, which shows and hides it. The build makes windows first, connects the wiring
 * modules after them and selects the starting channel last. The teardown disconnects most of that
 * wiring before it frees the first window. It then stops halfway if the stage controller is about
 * to enter the game again, and the next build picks up the survivors.
 */
#include "app/game_windows.h"

#include "app/money_buttons.h"
#include "app/own_role_wiring.h"
#include "app/world_map_wiring.h"
#include "app/sender_wiring.h"
#include "app/shop_bank_wiring.h"

#include "account/zor_password.h"
#include "account/zor_talkform.h"
#include "app/bag_wiring.h"
#include "app/chat_wiring.h"
#include "app/equip_services_wiring.h"
#include "app/feature_choice_wiring.h"
#include "app/item_rows_wiring.h"
#include "app/list_wiring.h"
#include "app/normalform_wiring.h"
#include "app/rules_wiring.h"
#include "app/social_wiring.h"
#include "app/system_menu_wiring.h"
#include "games/games_slice.h"  // table games widget kit
#include "app/window_wiring.h"
#include "artwin/zor_infoform.h"
#include "artwin/zor_infoform2.h"
#include "artwin/zor_wugonform.h"
#include "base/global.h"
#include "crafts/windows/stall_forms.h"
#include "events/events_slice.h"
#include "events/windows/dask_stitchqa.h"
#include "events/windows/rald_crosscamp.h"
#include "events/windows/rald_crossgames.h"
#include "events/windows/rald_crossrank.h"
#include "events/windows/rald_famousbuy.h"
#include "events/windows/rald_famousfight.h"
#include "events/windows/rald_pop5.h"
#include "events/windows/rald_quiz.h"
#include "events/windows/rald_selfamousfight.h"
#include "events/windows/rald_warkind19form.h"
#include "featurewin/dask_barbecue.h"
#include "featurewin/dask_itemform.h"
#include "featurewin/dask_npctalk.h"
#include "featurewin/form3.h"
#include "featurewin/fyx_purelistform.h"
#include "featurewin/hq_building_menu.h"
#include "featurewin/rald_holygrowitem.h"
#include "featurewin/rald_newholy.h"
#include "featurewin/rald_zonecompound.h"
#include "games/windows/dask_casino.h"
#include "hud/dask_stoplisten.h"
#include "hud/rald_showmap.h"
#include "hud/vosk_grouppicform.h"
#include "hud/zor_channelform.h"
#include "hud/zor_channelpop.h"
#include "hud/zor_commandform.h"
#include "hud/zor_commandform_rules.h"
#include "hud/zor_controlform.h"
#include "hud/zor_noteform.h"
#include "hud/zor_noteform2.h"
#include "hud/zor_selecttalkerform.h"
#include "hud/zor_sysform.h"
#include "hud/zor_talkerpop.h"
#include "itemwin/zor_itemform.h"
#include "itemwin/zor_iteminfoform.h"
#include "net/zor_comm.h"
#include "sea/windows/depot.h"
#include "sea/windows/vosk_mapform.h"
#include "shell/zor_stagectrl.h"
#include "society/windows/dask_askmarry.h"
#include "society/windows/dask_bookwedding.h"
#include "society/windows/dask_childmenu.h"
#include "society/windows/dask_invitations.h"
#include "society/windows/dask_kidsmenu.h"
#include "society/windows/dask_readinvit.h"
#include "society/windows/dask_viewchild.h"
#include "society/windows/dask_wedgift.h"
#include "society/windows/org_compete_news.h"
#include "society/windows/org_fight_days.h"
#include "trade/quen_backhandle.h"
#include "trade/windows/dask_bonus.h"
#include "trade/windows/dask_superpili.h"
#include "trade/windows/dask_treasure.h"
#include "trade/windows/home_cabinet.h"
#include "trade/windows/jewel_box.h"
#include "trade/windows/mirv_importantmes.h"
#include "trade/windows/portable_services.h"
#include "ui/form_instance.h"
#include "ui/zor_menuhandler.h"
#include "world/shows/cash_gift.h"

namespace {

// Unscoped with bool underneath, so Visible and Hidden convert by themselves to the bool that
// SetFormVisible is given, while the list of calls in the build stays readable.
enum Shown : bool { Hidden = false, Visible = true };

// Exactly one of each window is registered, however often the stage is entered.
template <class T> T& Kept() {
    // Taken without a null test, so the manager has to exist before the first window is built.
    // Unregister does test for it and therefore also works once the manager is gone.
    Tzor_MenuHandler& windows = the<Tzor_MenuHandler>();
    T* w = find<T>();
    // An instance that is already there is reused with whatever state it holds; no second one is
    // made beside it.
    if (!w) w = &make<T>();
    // Existence and registration are checked separately, because a window can be in the global
    // registry without being known to the manager. For a window kept over a hand-over both checks
    // find it, and neither make nor AddForm runs.
    if (!windows.IsRegistered(w)) windows.AddForm(w);
    return *w;
}

// The visibility is set on each pass, also for a window that was kept. A Tzor_ChannelPop still
// open when a hand-over began is hidden again by the next build.
template <class T> void KeepOrMake(Shown show) { the<Tzor_MenuHandler>().SetFormVisible(&Kept<T>(), show); }

// A window that was never made is passed over, which is why the teardown can name windows that are
// opened only on demand.
template <class T> void Unregister() {
    if (T* w = find<T>()) {
        // The manager lets go of the window before it is destroyed; in the other order it would be
        // left with a pointer to a freed object.
        if (auto* windows = find<Tzor_MenuHandler>()) windows->RemoveForm(w);
        destroy<T>();
    }
}

// With no Tzor_Commute at all the answer is true, so a stage built without a connection gets the
// full set of first-link windows.
bool OnFirstLink() {
    auto* link = find<Tzor_Commute>();
    return !link || !link->OnSecondLink();
}

}  // namespace

void BuildGameWindows() {
    // Made directly and not handed to the manager. The test is needed because the object outlives
    // a hand-over and is then still there on the next entry.
    if (!find<TQuen_BackHandle>()) make<TQuen_BackHandle>();
    KeepOrMake<Tzor_NoteForm>(Visible);
    KeepOrMake<Tzor_NoteForm2>(Visible);
    KeepOrMake<Tzor_ControlForm>(Visible);
    // The system buttons' slid state is the control panel's own (Tzor_ControlForm::sysButtons).
    if (OnFirstLink() && find<Tzor_StageCtrl>()) BuildMoneyButtons();
    // Comes after the control form is made, since the buttons' slid state is kept in that form.
    // The teardown mirrors this and frees the buttons before the form.
    if (OnFirstLink()) BuildSysButtons();
    KeepOrMake<Tzor_CommandForm>(Hidden);
    KeepOrMake<Tzor_InfoForm>(Hidden);
    KeepOrMake<Tzor_InfoForm2>(Hidden);
    KeepOrMake<Tzor_SysForm>(Hidden);
    KeepOrMake<Tzor_WugonForm>(Hidden);
    KeepOrMake<Tzor_ItemForm>(Hidden);
    KeepOrMake<Tzor_ItemInfoForm>(Hidden);
    KeepOrMake<Tzor_TalkForm>(Hidden);
    KeepOrMake<Tzor_ChannelPop>(Hidden);
    KeepOrMake<Tzor_SelectTalkerForm>(Hidden);
    KeepOrMake<Tzor_TalkerPop>(Hidden);
    KeepOrMake<TVosk_MapForm>(Hidden);
    KeepOrMake<TVosk_GroupPicForm>(Hidden);
    the<Tzor_ControlForm>().SetChannelMode(2);
    // On the second link these two are not made here, so code elsewhere has to look them up with
    // find and accept null, as GameScreenWindows does for the notice window.
    if (OnFirstLink()) {
        KeepOrMake<Trald_ShowMap>(Hidden);
        KeepOrMake<Tmirv_ImportantMes>(Visible);
    }
    // The chat road: the windows' hooks, and the game starts on the whisper channel.
    WireChat();
    WireSenderReads();
    WireListWindow();
    WireFeatureChoices();
    WireItemRows();  // the shortcut bar's item rows
    WireOwnRole();  // after the rows and the chat's shortcut checks, whose unwiring clears its slots
    WireRuleHooks();
    WireNormalForm();
    WireWindowServices();
    WireBagWindows();
    WireSocialCommands();
    AttachTableGamesKit();
    // The command panel's headquarters depot query and assistant switch open their windows by name.
    TheSocialCommandServices().openWindow.Register("TWemo_InquireDepotForm", [](int32_t) { FormInstance<TWemo_InquireDepotForm>(); });
    // The assistant is looked up when the command arrives, not when it is registered. The entry
    // therefore holds no pointer that could go stale, and does nothing while no TForm3 exists. The
    // name must match the one FreeGameWindows unregisters.
    TheSocialCommandServices().openWindow.Register("TForm3", [](int32_t mode) {
        if (auto* assistant = find<TForm3>()) assistant->ToggleAssistant(mode);
    });
    // Selected after the wiring calls above, so the chat hooks are already installed when the
    // channel is chosen.
    the<Tzor_ControlForm>().SelectChannel(2);
}

// Uses Kept and so leaves the visibility alone; showing the window is up to the caller. The
// reference ends with FreeGameWindows, also on a hand-over, because the map window is freed before
// the early return there. Ask again instead of storing it.
TVosk_MapForm& WorldMapWindow() { return Kept<TVosk_MapForm>(); }

// Works in three steps: disconnect the wiring, free what each exit frees, then free what only a
// final exit frees. On a hand-over TVosk_MapForm goes and is made anew, while Tzor_NoteForm2 stays
// and is found again by Kept.
void FreeGameWindows() {
    UnwireSocialCommands();
    DetachTableGamesKit();
    // Both entries go before any window does, so the command panel can no longer open one by name
    // during the teardown.
    TheSocialCommandServices().openWindow.Unregister("TWemo_InquireDepotForm");
    TheSocialCommandServices().openWindow.Unregister("TForm3");
    UnwireChat();
    UnwireSenderReads();
    UnwireListWindow();
    UnwireFeatureChoices();
    UnwireOwnRole();
    UnwireItemRows();
    UnwireRuleHooks();
    UnwireNormalForm();
    UnwireWindowServices();
    Unregister<Tzor_TalkerPop>();
    Unregister<Tzor_SelectTalkerForm>();
    Unregister<TVosk_GroupPicForm>();
    Unregister<TVosk_MapForm>();
    Unregister<Tzor_ItemInfoForm>();
    Unregister<Tzor_TalkForm>();
    Unregister<Tzor_InfoForm>();
    Unregister<Tzor_InfoForm2>();
    Unregister<TDask_ChannelHotKey>();  // the command panel's list and hot-key windows
    Unregister<TDask_StopListen>();
    Unregister<Tzor_CommandForm>();
    Unregister<Tzor_SysForm>();
    Unregister<Tzor_WugonForm>();
    Unregister<Tzor_ItemForm>();
    Unregister<Tzor_NoteForm>();
    Unregister<Trald_ShowMap>();
    Unregister<Tzor_DeleteRoleForm>();  // the account windows are made on demand; they end with the game
    Unregister<Tzor_ChgPasswdForm>();
    FreeSysButtons();
    // Freed on a hand-over too, so the next build starts with a new control form and the channel
    // mode and selection have to be set again.
    Unregister<Tzor_ControlForm>();
    // A hand-over leaves the stage to enter it again and keeps these for the new entry; when the
    // stage ends for good they go too.
    auto* stage = find<Tzor_StageCtrl>();
    // The position of this return decides what survives: a window listed above it is lost on a
    // hand-over, one listed below it is kept. ClientHandlerHost::EnterGameNext sets the value
    // tested here. Without a stage controller the exit counts as final and everything below is
    // freed.
    if (stage && stage->nextStage == Tzor_StageCtrl::Game) return;
    Unregister<Trald_Warkind_19_Form>();
    Unregister<Tmirv_ImportantMes>();
    Unregister<Tzor_ChannelPop>();
    Unregister<Tzor_NoteForm2>();
    // The event windows the server opened end with the game, or the next session would meet a modal
    // window of the last one's event.
    Unregister<Trald_SelFamousFight_Num>();
    Unregister<Trald_FamousFight>();
    Unregister<Trald_Famous_BuyItem>();
    Unregister<Trald_FamousSelNpc>();
    Unregister<Trald_Pop_5>();
    Unregister<TRald_WCGSelParty>();
    Unregister<TRald_WCGForm>();
    Unregister<TRald_WCGHistoryForm>();
    FreeEventGameWindows();
    // The family, headquarters, stall and table windows the server's messages opened end with the game too.
    Unregister<TDask_Casino>();
    Unregister<TDask_CasinoMenu>();
    Unregister<TDask_AskMarry>();
    Unregister<TDask_BookWedding>();
    Unregister<TDask_WedGift>();
    Unregister<TDask_SendInvitation>();
    Unregister<TDask_RcvInvit>();
    Unregister<TDask_ReadInvit>();
    Unregister<TDask_ViewChild>();
    Unregister<TDask_ChildMenu>();
    Unregister<TDask_KidsMenu>();
    Unregister<TDask_ItemForm>();
    Unregister<TDask_OrgCompetePrice>();
    Unregister<TDask_OrgsNews>();
    Unregister<TDask_SetOrgFightDay>();
    Unregister<TDask_ViewOrgFightDay>();
    Unregister<TDask_IntegrationRankOrg>();
    Unregister<TDask_NpcTalk>();
    Unregister<Trald_ZoneCompound_Pop>();
    Unregister<Trald_ZoneCompound>();
    Unregister<Trald_NewHoly>();
    Unregister<Trald_HolyGrowItem>();
    Unregister<TInputEditForm>();
    Unregister<TB_StallTradeForm>();
    Unregister<TK_StallTradeForm>();
    Unregister<TB_StallInOutItemForm>();
    Unregister<TB_SetItemPriceForm>();
    Unregister<TK_StallInOutItemForm>();
    Unregister<TK_SetItemPriceForm>();
    Unregister<TB_InputPriceForm>();
    Unregister<TK_InputPriceForm>();
    Unregister<TB_SetHawkString>();
    Unregister<TK_SetHawkString>();
    Unregister<Trald_InputEditForm_Money>();
    Unregister<TDask_StitchQA>();
    Unregister<Trald_StitchQA>();
    Unregister<Trald_Inquire_QA>();
    Unregister<Trald_QA_Exchange>();
    Unregister<TDask_Treasure>();
    Unregister<TDask_Bonus>();
    // Destroyed without a RemoveForm call, unlike the windows around it; the two handles below and
    // TQuen_BackHandle are treated the same way.
    destroy<TDask_LetCashGift>();
    Unregister<TDask_Barbecue>();
    Unregister<TDask_SuperPiLi>();
    destroy<RALD_PlayerBoxHandle>();  // each takes its window along
    destroy<RALD_PlayerBookHandle>();
    Unregister<Tmirv_JewelBox>();
    Unregister<Tmirv_VIBank>();
    Unregister<Tmirv_VIExpress>();
    Unregister<Tmirv_VIBodyGuard>();
    Unregister<Tfyx_PureListForm>();
    FreeMoneyButtons();
    // Made first by the build and destroyed last here, so it is still there while all the windows
    // above are being freed.
    destroy<TQuen_BackHandle>();
}
