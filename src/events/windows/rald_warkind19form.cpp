/*
 * Holds what the player has picked in a battle window: hero, skill slot, player entries, talk
 * target, chat channel and last map click. Range checks stand in front of the array accesses. Both
 * talk-target setters look the player up through the player manager, and leave the old target
 * standing when nobody is found.
 */
#include "events/windows/rald_warkind19form.h"

#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "ui/zor_dlgbutton.h"
#include "ui/zor_edit.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_man.h"

namespace {

const Tzor_Player* PlayerWithId(int32_t id) {
    auto* players = find<Tzor_PlayerManager>();
    return players ? players->GetPlayer(players->IndexOfId(id)) : nullptr;
}

}  // namespace

Trald_Warkind_19_Form::Trald_Warkind_19_Form() {
    chatLine = new Tzor_Editor(this);
    chatLine->visible = chatLine->enabled = true;
    channelButton = new Tzor_DlgButton(this);
    channelButton->visible = channelButton->enabled = true;
}

Trald_Warkind_19_Form::~Trald_Warkind_19_Form() { forget<Trald_Warkind_19_Form>(this); }

// Only a newly made window is passed to AddForm, so calling this again while the window exists
// returns it without registering it twice.
Trald_Warkind_19_Form& Trald_Warkind_19_Form::Open() {
    if (auto* w = find<Trald_Warkind_19_Form>()) return *w;
    auto& w = make<Trald_Warkind_19_Form>();
    if (auto* windows = find<Tzor_MenuHandler>()) windows->AddForm(&w);
    return w;
}

const Trald_Warkind_19_Form::SkillSlot* Trald_Warkind_19_Form::SkillSlotAt(int32_t slot) const {
    if (slot < 1 || slot > SkillSlots) return nullptr;
    return &skillSlots[static_cast<size_t>(slot - 1)];
}

bool Trald_Warkind_19_Form::SetOwnHero(int32_t hero) {
    if (hero < 1 || hero > Heroes) return false;
    ownHeroIndex = static_cast<uint8_t>(hero);
    return true;
}

bool Trald_Warkind_19_Form::HasPlayer(int32_t id) const {
    // Empty entries hold 0, so without this check an id of 0 would count as present whenever an
    // entry is free.
    if (id <= 0) return false;
    for (int32_t p : players)
        if (p == id) return true;
    return false;
}

bool Trald_Warkind_19_Form::SetPlayer(int32_t entry, int32_t id) {
    if (entry < 0 || entry >= PlayerEntries) return false;
    players[static_cast<size_t>(entry)] = id;
    return true;
}

void Trald_Warkind_19_Form::ResetOwnSelection() {
    // The whole record is cleared first, which drops the old action number and skills, so the kind
    // has to be set afterwards. With no own hero (0) the result is no selection.
    selectedHero = {};
    selectedHero.kind = ownHeroIndex;
    selectedSkillSlot = 0;
    mapClicked = false;
    mapCommand = {};
}

void Trald_Warkind_19_Form::SetTalkTarget(int32_t playerId) {
    const Tzor_Player* p = PlayerWithId(playerId);
    if (!p) return;
    talkTarget = playerId;
    notices::ChatLine("交谈对象设为 "_gbk + p->GetName(), 3, -1, 1);
}

void Trald_Warkind_19_Form::SetTalkTargetByName(uint8_t flag, const std::string& name) {
    if (!flag) return;
    auto* players = find<Tzor_PlayerManager>();
    const Tzor_Player* p = players ? players->GetPlayer(players->IndexOfName(name)) : nullptr;
    if (!p) return notices::Notice(name + " 不在游戏中"_gbk);
    talkTarget = p->id;
    notices::ChatLine("交谈对象设为 "_gbk + name, 3, -1, 1);
}

void Trald_Warkind_19_Form::SelectChannel(int32_t index) {
    // Channels 7 and -1 both become 0. The button gets the checked value, so it and chatChannel
    // agree.
    chatChannel = index >= 0 && index <= 6 ? static_cast<uint8_t>(index) : 0;
    if (channelButton) channelButton->channel = chatChannel;
    if (auto* m = find<Tzor_MenuHandler>(); m && chatLine) m->SetFocus(chatLine);
}

void Trald_Warkind_19_Form::CommandKey(uint16_t key) { lastCommandKey = key; }

void Trald_Warkind_19_Form::MapClick(int32_t x, int32_t y, int32_t actionNumber) {
    mapClicked = true;
    // The division drops the last two digits: action number 1234 gives action 12.
    mapCommand = {x, y, actionNumber / 100};
}
