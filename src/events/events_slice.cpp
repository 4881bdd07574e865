/*
 * Answers the core's questions about event windows and opens, shows or hides those windows on its
 * behalf. The EventsSlice object has no fields of its own: its methods look the live windows up
 * with find, or go to the lobby, at the time of the call. The free functions below it handle the
 * stage around it: WireEventsLinks joins the parts, UnwireEventsLinks takes them apart in the
 * reverse order, and FreeEventGameWindows releases the windows.
 */
#include "events/events_slice.h"

#include "base/global.h"
#include "events/b_num_draw.h"
#include "events/b_num_exchange.h"
#include "events/b_num_lottery.h"
#include "events/b_num_picker.h"
#include "events/b_num_prize.h"
#include "events/contest_links.h"
#include "events/event_board_links.h"
#include "events/event_lobby.h"
#include "events/event_npcs.h"
#include "events/lantern_links.h"
#include "events/lobby_links.h"
#include "events/session_window.h"
#include "events/tournament_openers.h"
#include "events/windows/card_collection.h"
#include "events/windows/colour_ball_gift.h"
#include "events/windows/colour_ball_trade.h"
#include "events/windows/daily_gift.h"
#include "events/windows/dask_stitchqa.h"
#include "events/windows/gxo_online_laba.h"
#include "events/windows/item_exchange.h"
#include "events/windows/laba_select.h"
#include "events/windows/lottery32.h"
#include "events/windows/prux_laba.h"
#include "events/windows/rald_famousfight.h"
#include "events/windows/rald_happypoke.h"
#include "events/windows/rald_laba.h"
#include "events/windows/rald_pop5.h"
#include "events/windows/rald_quiz.h"
#include "events/windows/rald_selfamousfight.h"
#include "events/windows/rald_warkind19form.h"
#include "events/windows/tournament_forms.h"
#include "events/windows/reel_machine.h"
#include "events/windows/zodiac_draw.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"
#include "ui/zor_menuhandler.h"
#include "world/event_services.h"

namespace {

class EventsSlice final : public EventServices {
public:
    bool ConferenceMenuOpen() override { return find<Trald_Pop_5>() != nullptr; }
    // The leading :: picks the free function; without it the method would call itself without end.
    void OpenConferenceTask(int32_t mode, uint32_t talkTick) override { ::OpenConferenceTask(mode, talkTick); }
    void ShowConference(uint8_t lines, uint8_t mode) override {
        // A conference window that already exists is left as it is, so the new mode and line count
        // are then dropped. The two arguments go on in swapped order.
        if (!find<Trald_Pop_5>()) OpenConferenceMenu(mode, lines);
    }
    bool QuizUnderway() override {
        const auto* role = find<Tzor_Role>();
        // Either sign is enough: the quiz window exists, or the role's flag is 1. Without a role
        // only the window counts.
        return find<Trald_StitchQA>() != nullptr || (role && role->quizEventFlag == 1);
    }
    void OpenTournamentHall() override {
        if (!find<Trald_Pop_5>()) FormInstance<Trald_Pop_5>().ShowMode(2, 251);
    }
    bool FamousFightOpen() override { return find<Trald_FamousFight>() != nullptr; }
    bool PointsPrizeOpen() override { return find<Trald_Inquire_QA>() != nullptr; }
    void OpenPointsPrize() override { Trald_Inquire_QA::Open(); }
    std::string ServerSectName(int32_t server, int32_t sect) override {
        return TheEventLobby().ServerSectName(server, sect);
    }
    // Gives the address of the lobby's own tables, so the caller must not free them and sees later
    // changes to them.
    const PlayerSelfCreatedTables* OtherServerArts() override { return &TheEventLobby().serverArts; }
    bool TreasureSlotMachineOpen() override { return find<TGxo_Online_Laba>() != nullptr; }
    void ShowTeamBattleBoard() override {
        Trald_Warkind_19_Form* window = &Trald_Warkind_19_Form::Open();
        // With a menu handler the window is shown through it; the flag is set directly only when
        // no handler exists.
        if (auto* manager = find<Tzor_MenuHandler>()) manager->SetFormVisible(window, true);
        else window->visible = true;
    }
    bool TakeTeamBattleTalkTarget(int32_t id) override {
        auto* window = find<Trald_Warkind_19_Form>();
        // The target is taken only by a window on show. False tells the caller that nothing took
        // it, as when the window exists but is hidden.
        if (!window || !window->visible) return false;
        window->SetTalkTarget(id);
        return true;
    }
    bool TakeTeamBattleChannel(int32_t index) override {
        auto* window = find<Trald_Warkind_19_Form>();
        // Unlike the talk target, a channel is also taken by a hidden window; only a missing one
        // gives false.
        if (!window) return false;
        window->SelectChannel(index);
        return true;
    }
    void HideTournamentWindows() override {
        // Looked up once for the four windows and may be null, which HideForBattle allows for.
        auto* manager = find<Tzor_MenuHandler>();
        HideForBattle<Tzor_FactionHistoryForm>(manager);
        HideForBattle<Tzor_FactionRaceForm>(manager);
        HideForBattle<Tzor_WugonHistoryForm>(manager);
        HideForBattle<Tzor_WugonRaceForm>(manager);
    }

private:
    // Hides a window of type W if one exists and never creates one. With a menu handler the hiding
    // is queued there, so the window may still be visible when this returns; without one it is
    // hidden directly.
    template <class W> static void HideForBattle(Tzor_MenuHandler* manager) {
        W* w = find<W>();
        if (!w) return;
        if (manager) manager->QueueHide(w);
        else w->SetVisible(false);
    }
};

}  // namespace

void StartEventsSession() { ConferenceDivision() = 0; }

EventServices& TheEventsSlice() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid across game stages.
    static EventsSlice slice;
    return slice;
}

void WireEventsLinks() {
    LoadEventNpcPoints();
    WireContest();
    WireEventTexts();
    WireEventLobby();
    WireFireworks();
}

void UnwireEventsLinks() {
    UnwireFireworks();
    UnwireEventLobby();
    UnwireEventTexts();
    UnwireContest();
    // Undoes LoadEventNpcPoints: from here FindAt finds nothing until the table is loaded again.
    TheEventNpcPoints().Clear();
}

void FreeEventGameWindows() {
    FreeTournamentWindows();
    // The number lottery: its ticket window goes with its worker, which the window stops first.
    FreeSessionWindow<TB_SelectNumForm>();
    // The remaining lottery windows follow the ticket window, whose worker has been stopped by
    // then.
    FreeSessionWindow<TB_SelectNumPop>();
    FreeSessionWindow<TB_Num_Gift_Form>();
    FreeSessionWindow<TB_LotteryAnim>();
    FreeSessionWindow<TB_DataForm>();
    FreeSessionWindow<TRald_Lotto2>();
    // The colour balls, the zodiac and 0-31 draws, the machines and the other event windows.
    FreeSessionWindow<TB_ChangeGiftForm>();
    FreeSessionWindow<TB_ChooseWordForm>();
    FreeSessionWindow<TB_ChangeWordForm>();
    FreeSessionWindow<TBolk_BallForm>();
    FreeSessionWindow<TBolk_SelBallForm>();
    FreeSessionWindow<TQuen_LotteryHandle>();
    FreeSessionWindow<TDask_Laba>();
    FreeSessionWindow<TGxo_Online_Laba>();
    FreeSessionWindow<TPrux_Laba>();
    FreeSessionWindow<TRald_HappyPoke>();
    FreeSessionWindow<TRald_Laba>();
    FreeSessionWindow<TRald_Laba_Select2>();
    FreeSessionWindow<TCard_System>();
    FreeSessionWindow<TDay_Login>();
    FreeSessionWindow<TItem_Exchange>();
    FreeSessionWindow<Trald_RankPop>();
}
