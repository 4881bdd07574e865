/*
 * Carries the helpers the choice handlers share and the table that ties a list mode to its click
 * handler. A mode's entry puts a closure on the list's onClick; a later click reaches an Ask
 * handler, which opens the shared dialog with an id that encodes the line, and the answer decodes
 * that id and sends the message. Shared objects are looked up at the time of each call, and when
 * one is missing the helpers do nothing or return null, empty or zero.
 */
#include "account/feature_confirm.h"
#include "account/feature_confirm_shared.h"

#include <algorithm>

#include "account/dask_form.h"
#include "account/list_actions.h"
#include "account/zor_dialogs.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

FeatureConfirmHooks& TheFeatureConfirmHooks() {
    // The single instance is built on first use, so wiring it does not depend on the order in
    // which statics are initialised.
    static FeatureConfirmHooks hooks;
    return hooks;
}

namespace fconfirm {

void Ask(int32_t id, const std::string& prompt, std::function<void(bool ok, int32_t id)> answer) {
    // With no dialog to be found the question is dropped and the answer is not called, not even
    // with ok false.
    if (auto* ask = find<Tzor_OKCancelForm>()) ask->AskWithId(id, prompt, std::move(answer));
}

void AskKeepingList(TDask_Form& list, int32_t id, const std::string& prompt,
                    std::function<void(TDask_Form& list, bool ok, int32_t id)> answer) {
    auto* ask = find<Tzor_OKCancelForm>();
    if (!ask) return;
    // The closure holds a bare pointer, so the list must still exist when the dialog is answered.
    // The answer runs first and only then does the list take the modal state back, on cancel as
    // well as on OK.
    TDask_Form* kept = &list;
    ask->AskWithId(id, prompt, [kept, answer = std::move(answer)](bool ok, int32_t answeredId) {
        answer(*kept, ok, answeredId);
        kept->TakeModalBack();
    });
    list.PromptOpened(ask);
}

void Raw(std::string message) {
    if (auto* commute = find<Tzor_Commute>()) commute->QueueMessage(std::move(message));
}

std::string Bytes(std::initializer_list<int> bytes) {
    std::string out;
    // Only the low byte of each number is kept, and zeros are stored like any other byte, so the
    // length equals the number of arguments.
    for (int b : bytes) out.push_back(static_cast<char>(b & 0xFF));
    return out;
}

std::string Word(int32_t value) { return Tzor_MsgSender::PackWord(static_cast<uint16_t>(value)); }

void Notice(const std::string& text) { notices::Notice(text, 0); }
std::string Gbk(std::string_view utf8) { return platform::Utf8ToGbk(utf8); }

Tzor_MsgSender* Sender() { return find<Tzor_MsgSender>(); }
Tzor_Role* Role() { return find<Tzor_Role>(); }

Tzor_Man* Own() {
    auto* men = find<Tzor_ManManager>();
    return men ? men->OwnCharacter() : nullptr;
}

std::string ItemName(uint16_t item) {
    const auto* table = find<Tzor_ItemTable>();
    return table ? table->NameOf(item) : std::string();
}

// Keeps the whole prompt within 76 bytes by cutting the name. Head and tail take 10 and 2 bytes in
// GBK, which leaves 64 for the name, or 32 double-byte characters.
std::string ChosenItemPrompt(const std::string& name) {
    const std::string head = "确定选择「"_gbk, tail = "」"_gbk;
    const size_t room = 76 - head.size() - tail.size();
    size_t keep = 0;
    while (keep < name.size()) {
        // A byte from 0x80 up starts a two-byte GBK character, which is kept or dropped whole:
        // after 63 ASCII bytes it would reach 65 and is left out. A lone lead byte at the end of
        // the name is dropped too.
        const size_t step = static_cast<uint8_t>(name[keep]) >= 0x80 ? 2 : 1;
        if (keep + step > room || keep + step > name.size()) break;
        keep += step;
    }
    return head + name.substr(0, keep) + tail;
}

namespace {
constexpr int32_t WeaponSlot = 6;
}

uint16_t WeaponItem() {
    auto* role = Role();
    return role ? role->Equipment(WeaponSlot).item : 0;
}

uint16_t WeaponValue() {
    auto* role = Role();
    return role ? role->Equipment(WeaponSlot).value : 0;
}

int32_t OwnMap() {
    // The own character's map takes precedence; the scene's number serves only while there is no
    // own character.
    if (const Tzor_Man* own = Own()) return own->mapNumber;
    const auto* scene = find<Tzor_SceneCtrl>();
    return scene ? scene->sceneNumber : 0;
}

void UseBagItem(int32_t slot) {
    if (auto* role = Role()) role->SendUseItem(3, slot, 0);
}

}  // namespace fconfirm

namespace {

using Install = void (*)(TDask_Form& list, std::string_view data);

// The handler is a template argument rather than a captured value, so each instantiation is a
// plain function that fits the Install pointer in the mode table.
template <void (*Handler)(TDask_Form&, int32_t)>
void OnClick(TDask_Form& list, std::string_view) {
    list.onClick = [&list](int32_t line) { Handler(list, line); };
}

void MemoryPointHandler(TDask_Form& list, std::string_view data) {
    // The byte is read as unsigned, and empty data counts as kind 0. Kinds other than 2 and 3
    // leave onClick as it was.
    const int kind = data.empty() ? 0 : static_cast<uint8_t>(data[0]);
    if (kind == 2) OnClick<AskRememberPlace>(list, data);
    if (kind == 3) OnClick<GoToMemoryPoint>(list, data);
}

struct ModeRow {
    int32_t mode;
    Install install;
};

// The feature modes whose choices are handled here, by mode.
constexpr ModeRow ConfirmModes[] = {
    {1, OnClick<AskTreasure>},
    {2, OnClick<AskPracticeDummy>},
    {3, OnClick<ConfirmPrize>},
    {4, OnClick<AskSecondPrize>},
    {5, OnClick<AskWeaponClass>},
    {6, OnClick<AskWeaponAttribute>},
    {7, OnClick<AskBurstSkill>},
    {8, OnClick<ChooseMovementSkill>},
    {9, MemoryPointHandler},
    {11, OnClick<ConfirmPetService>},
    {12, OnClick<ChooseRename>},
    {14, OnClick<AskExpelGangMember>},
    {15, OnClick<AskRebirthTreasure>},
    {16, OnClick<AskPokePrize>},
    {17, OnClick<AskIsland>},
    {23, OnClick<AskBurstSkillB>},
    {24, OnClick<AskForgetAttribute>},
    {26, OnClick<AskGiftPrize>},
};

}  // namespace

bool InstallFeatureConfirmHandler(TDask_Form& list, int32_t mode, std::string_view data) {
    const auto* row = std::find_if(std::begin(ConfirmModes), std::end(ConfirmModes),
                                   [mode](const ModeRow& r) { return r.mode == mode; });
    // A mode without a row, such as 10, leaves the list's present click handler untouched.
    if (row == std::end(ConfirmModes)) return false;
    row->install(list, data);
    return true;
}
