/*
 * Turns the window name carried by an item row into the call that opens that window. WireItemRows
 * installs IrwOpen as the openWindow hook, so a used row arrives with a name, a mode number and
 * its ItemRowUse, and runs down a chain of name tests until one matches. Two of the names are
 * filled here on the shared TDask_Form, so each fill has to set the layout, the lines and the
 * click handler again. UnwireItemRows empties the hooks; after that the wiring must run again
 * before a row can open a window.
 */
#include "base/texthelpers.h"
#include "app/item_rows_wiring.h"
#include "app/equip_services_wiring.h"
#include "app/hq_deposit_wiring.h"
#include "app/item_families_wiring.h"
#include "app/own_role_wiring.h"
#include "app/shows_wiring.h"
#include "app/weapon_services_wiring.h"
#include "app/world_objects_wiring.h"

#include <string>

#include "account/dask_form.h"
#include "account/list_fills.h"
#include "account/zor_dialogs.h"
#include "account/zor_textinput.h"
#include "base/filelog.h"
#include "base/gbk.h"
#include "base/global.h"
#include "account/feature_choice_list.h"
#include "account/list_item_use.h"
#include "crafts/advanced_skill_links.h"
#include "crafts/compose_links.h"
#include "crafts/life_tools.h"
#include "crafts/stall_openers.h"
#include "crafts/windows/vosk_comchooseform1.h"
#include "crafts/windows/vosk_comchooseform2.h"
#include "hud/zor_shortcutbar_view.h"
#include "itemwin/zor_itemform.h"
#include "pets/windows/tb_devilform.h"
#include "player/attribute_weapon_tables.h"
#include "player/rule_tables.h"
#include "player/zor_role.h"
#include "trade/windows/bounty_hunter.h"
#include "trade/windows/dask_bonus.h"

namespace {

// The ancient-weapon list of 44097: the two attribute lines of the first record of the equipped weapon.
void IrwAncientWeapons() {
    auto* list = find<TDask_Form>();
    const auto* role = find<Tzor_Role>();
    if (!list || !role) return;
    list->CloseForRefill();
    list->backgroundName = "add005";
    list->SetBounds(280, 120, 238, 130);
    list->title = "上古武器属性"_gbk;
    list->titleColor = 2113;
    list->titleY = 30;
    list->lineColor = 31;
    list->ClearLines();
    // The handler holds the bare list pointer, which is valid because the handler is stored in
    // that same list.
    list->onClick = [list](int32_t line) { ChooseAncientWeaponAttribute(*list, line); };
    const uint16_t value = role->equipment[6].value;
    for (int32_t k = 1; k <= 40; ++k) {
        const std::string& rec = TheAttributeWeapons().second.Record(static_cast<size_t>(k));
        // Bytes 0 and 1 form the record's key, low byte first: 0x34 0x12 reads as 0x1234, or 4660.
        // Records shorter than 25 bytes are skipped before their bytes are read.
        if (rec.size() < 25 || static_cast<uint16_t>(static_cast<uint8_t>(rec[0]) | static_cast<uint8_t>(rec[1]) << 8) != value)
            continue;
        for (int32_t line = 1; line <= 2; ++line) {
            std::string text;
            FormatAttributeWeaponText(k, line, text);
            list->AddLine(text);
        }
        // The first match ends the search, so the list gets at most two lines. With no match it
        // still opens, with its title and no lines.
        break;
    }
    list->ShowList(TDask_Form::FixedMode);
    list->closeOnClick = false;
    list->lineMargin = 25;
    // With the first line at 76 and rows of 39, the second starts at 115, still inside the
    // window's height of 130.
    list->SetRowHeight(39);
    list->SetFirstLineTop(76);
}

// The 乾坤诀 list of 58118: remember this place, or use the scroll.
void IrwQiankun() {
    auto* list = find<TDask_Form>();
    if (!list) return;
    list->CloseForRefill();
    list->SetBounds(300, 200, 196, 144);
    list->backgroundName = "add004";
    list->title = "乾坤诀"_gbk;
    list->titleColor = 1344;
    list->largeTitle = true;
    list->lineColor = 31;
    list->lineMargin = 40;
    list->ClearLines();
    list->AddLine("1.记忆此地"_gbk);
    list->AddLine("2.使用乾坤诀"_gbk);
    list->onClick = [list](int32_t line) { ChooseQianKunAction(*list, line); };
    list->ShowList(TDask_Form::FixedMode);
}

// Asks the shared text question and hands the answer on.
void IrwAsk(const std::string& prompt, Tzor_TextInputForm::TextCallback answer) {
    if (auto* input = find<Tzor_TextInputForm>()) input->AskText(prompt, std::move(answer));
}

// Names must match exactly, case and spaces included. What mode means depends on the name: some
// windows take it narrowed to 8 or 16 bits, others ignore it.
void IrwOpen(std::string_view name, int32_t mode, const ItemRowUse& u) {
    const uint16_t item = u.item;
    if (name == "ShowFeatureChoiceList") return ShowFeatureChoiceList(1, mode, {});
    if (name == "FillListWindow") return FillListWindow(static_cast<uint8_t>(mode), 102, {});
    if (name == "ancient weapon list") return IrwAncientWeapons();
    if (name == "qiankun list") return IrwQiankun();
    if (name == "TVosk_ComChooseForm1") return (void)OpenCategoryWindow(mode);
    if (name == "TVosk_ComChooseForm2") return (void)OpenRecipeWindow(static_cast<uint16_t>(mode));
    if (name == "composition hold") return HoldCompositionWindows();
    if (name == "Tfyx_FaceOffForm") return OpenOwnFaceOff(mode);
    // The pot names an unnamed devil first; a named one gets its food grid and the window.
    if (name == "little devil") return TB_DevilForm::UseDevilItem();
    // 58006, 58116 and 58136 open their reward lists (modes 5..7).
    if (name == "TDask_Bonus") return OpenBonusWindow(static_cast<uint8_t>(mode), {});
    if (name == "TClrLearnPt") return OpenLearningPointConversion();
    if (name == "Tmirv_CutBBInfoForm") return OpenDisguiseList(item);
    if (name == "headquarters donation") return OpenHqDonation();
    if (name == "alchemy help") return OpenAlchemyHelp();
    if (name == "stall goods") return (void)OpenStreetStall();
    if (name == "travel") return AskTravelPlace(item);
    // The answer comes after this call has returned, so the callback keeps its own copy of u
    // instead of the reference.
    if (name == "hunt")
        return IrwAsk("输入要追杀的玩家名字"_gbk,
                      [u](bool ok, const std::string& text) { HuntNameEntered(ok, text, u.item, u.value, u.uses); });
    if (name == "wish text") return IrwAsk("请输入你的许愿语"_gbk, AnswerWishText);
    if (name == "firework text") return IrwAsk("请输入烟火要产生的字(最多8个字)"_gbk, AnswerFireworkText);
    // The row's shortcut entry travels as the question's id, so the answer can tell which entry
    // was asked about.
    if (name == "restoring doll") {
        if (auto* ask = find<Tzor_OKCancelForm>())
            ask->AskWithId(u.entry, "确定使用还原娃娃?"_gbk, AnswerShortcutRestoreDoll);
        return;
    }
    if (name == "sect copy book") return CheckSectCopyBook(item);
    if (name == "restoring choice") return ChooseToolList(u, 2);
    if (name == "exploring choice") return ChooseToolList(u, 3);
    // An unknown name opens nothing and leaves only this log line, the place to look when a new
    // row seems dead.
    LogInfo("shortcut item " + std::to_string(item) + ": no window named " + std::string(name));
}

}  // namespace

void WireItemRows() {
    ItemRowHooks& h = TheItemRowHooks();
    h.openWindow = IrwOpen;
    // An item dropped from the bag on a cell of the shortcut bar links to that cell's entry.
    Tzor_ItemForm::Hooks().shortcutEntryOf = [](const Tzor_Object* target) {
        // A null target or another kind of control makes the cast yield null, and the result is
        // -1. Slots 0 to 7 pass unchanged; 8 gives -1.
        const auto* cell = dynamic_cast<const Tzor_ShortCutImage*>(target);
        return cell && cell->slot >= 0 && cell->slot < 8 ? cell->slot : -1;
    };
    WireHqDepositItemRows();  // the poison-making window of 45016
}

// Only the rows this stage wired: the features fill the other rows once for the whole run.
void UnwireItemRows() {
    ItemRowHooks& h = TheItemRowHooks();
    h.openWindow = nullptr;
    h.windowExists = nullptr;
    Tzor_ItemForm::Hooks().shortcutEntryOf = nullptr;
}
