/*
 * Turns a click on a bag item, whose row gives a name and a mode, into a window, a question, a
 * pointer pick or a check. The item use hooks lead to OpenItemFamilyWindow, which compares the
 * name in turn and passes the click to a helper. Answers and map clicks come later, so the item is
 * either captured in the callback or kept in a shared record until then. The wiring functions also
 * give battle, scene and study code their view of the role and the panel; the race hooks are set
 * apart on each message sender.
 */
#include "app/item_families_wiring.h"

#include "games/games_slice.h"

#include <cmath>
#include <functional>
#include <string>

#include "account/dask_form.h"
#include "account/list_actions.h"
#include "account/list_fills.h"
#include "account/list_item_use.h"
#include "account/zor_dialogs.h"
#include "account/zor_textinput.h"
#include "app/own_role_wiring.h"
#include "artwin/rald_repairbox.h"
#include "base/bytes.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "base/settings.h"
#include "battle/command_message.h"
#include "battle/score_board.h"
#include "features/events/stage_events.h"
#include "sea/dask_boat.h"
#include "sea/dask_boatmanager.h"
#include "featurewin/dask_npctalk.h"
#include "account/feature_choice_list.h"
#include "account/feature_confirm.h"
#include "hud/bolk_normalform.h"
#include "hud/fyx_airlight.h"
#include "hud/fyx_giveflower.h"
#include "hud/greeting_card.h"
#include "hud/shortcut_rows.h"
#include "hud/zor_commandform.h"
#include "hud/zor_commandform_system.h"
#include "itemwin/item_lists.h"
#include "itemwin/manual_study.h"
#include "itemwin/zor_itemform.h"
#include "media/mainrole.h"
#include "media/zor_file.h"
#include "media/zor_graph.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "pets/windows/rald_godangel.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "player/auto_eat.h"
#include "player/item_use_checks.h"
#include "player/item_use_frame.h"
#include "player/item_use_rows.h"
#include "player/item_wear.h"
#include "player/race_markers.h"
#include "player/role_lookups.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_gditemmanager.h"
#include "world/action_looks.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

// Recasts a bag click in the form the shortcut bar's rows use, so one set of handlers serves both.
ItemRowUse IfwUse(const ItemClick& c) { return {0, c.item, c.value, c.uses, true, c.page, c.slot}; }

// A window the shortcut bar's rows open too, under the name it has there.
bool IfwRowWindow(std::string_view name, int32_t mode, const ItemClick& c) {
    // False means that no opener is wired. Once the name is handed over the result is true,
    // whether or not a window appeared.
    const auto& open = TheItemRowHooks().openWindow;
    if (!open) return false;
    open(name, mode, IfwUse(c));
    return true;
}

// A pick whose map click goes to one of the row handlers the shortcut bar also arms.
bool IfwPick(const ItemClick& c, const char* file, int32_t slot, int32_t handler) {
    auto* cursor = find<Tzor_Cursor>();
    if (!cursor) return false;
    // The picture and the pick only: in action mode the next click would go to the pointer's cancel.
    if (file) cursor->LoadPicture(slot, file);
    cursor->SetMode(slot);
    // The click data is captured by value because the map click comes after this call has
    // returned, when `c` may no longer exist.
    cursor->BeginPickTarget([handler, use = IfwUse(c)] { RunItemRowPick(handler, use); });
    return true;
}

Tzor_CommandForm* IfwPanel() { return find<Tzor_CommandForm>(); }

// There is one such record, so a later item overwrites an earlier one. Callers fill it before they
// open the question or list, since the answer brings no item with it.
void IfwKeepOnPanel(const ItemClick& c) {
    TheUsedItem() = {c.item, c.value, c.uses};
}

bool IfwAsk(const std::string& prompt, std::function<void(bool, const std::string&)> answer) {
    auto* input = find<Tzor_TextInputForm>();
    // Without the input form the answer function is dropped and never runs; the caller sees false.
    if (!input) return false;
    input->AskText(prompt, std::move(answer));
    return true;
}

bool IfwConfirm(int32_t id, const std::string& text, std::function<void(bool, int32_t)> answer) {
    auto* ask = find<Tzor_OKCancelForm>();
    if (!ask) return false;
    ask->AskWithId(id, text, std::move(answer));
    return true;
}

// The advanced books: with violet oil held (outside a battle) the question first, else the check alone.
bool IfwMasterBook(const ItemClick& c) {
    Tzor_Role* role = find<Tzor_Role>();
    if (!role) return false;
    ManualStudyQuestion& q = TheManualStudyQuestion();
    // Reset first, so the value left by an earlier book does not carry over to this one.
    q.violetOil = false;
    const bool battle = Tzor_Role::Host().InBattle();
    // No question is asked without the oil or during a battle. In a battle nothing is checked or
    // sent either, yet the click still counts as handled.
    if (!role->CompareItemCount(VioletOilItem, 0, 1) || battle) {
        const auto* table = find<Tzor_ItemTable>();
        // One branch is a temporary, so the whole conditional yields a temporary string, which the
        // reference keeps alive to the end of the block.
        const std::string& rec = table ? table->GetItemRecord(c.item) : std::string();
        // The art takes two bytes, so the record must reach past both. A missing table or a short
        // record gives art 0, and the check decides on that.
        const uint16_t art = rec.size() >= itemrec::BookSkill + 2 ? bytes::GetU16(rec, itemrec::BookSkill) : 0;
        if (!battle && ItemFormChecks::CheckMasterManual(*role, art)) {
            role->SendUseItem(7, c.slot, 0);
            TheStudiedManual() = {c.item, c.value, c.uses};
        }
        return true;
    }
    // The answer is a bare yes or no, so the book must be in the shared question record before the
    // window opens.
    q.item = c.item;
    q.value = c.value;
    q.uses = c.uses;
    return IfwConfirm(0, "你身上有紫罗兰精油要使用它吗?"_gbk, [](bool ok, int32_t) { StudyWithVioletOilAnswered(ok); });
}

// The find prompt's answer reads the uses the command panel keeps.
bool IfwFindPerson(const ItemClick& c) {
    IfwKeepOnPanel(c);
    return IfwAsk("请输入要寻找的人"_gbk, AnswerFindPerson);
}

// The shared list window filled by one of the item lists, the used item kept on the command panel for
// the handlers that send it along.
bool IfwItemList(const ItemClick& c, void (*show)(TDask_Form&)) {
    auto* list = find<TDask_Form>();
    // Tested before the item is kept, so a missing window leaves the record of the earlier item
    // untouched.
    if (!list) return false;
    IfwKeepOnPanel(c);
    show(*list);
    return true;
}

bool IfwFirework(const ItemClick& c) {
    auto* cursor = find<Tzor_Cursor>();
    if (!cursor) return false;
    cursor->LoadModeCursor(1, 44, "cursor\\cur46_01.ani");
    cursor->SetActionArgs(c.item, c.value, c.uses);
    cursor->CancelAction();
    cursor->SetMode(44);
    // No handler is passed, unlike in IfwPick: the pointer already has the item from SetActionArgs
    // and acts by its mode 44.
    cursor->BeginPickTarget(nullptr);
    return true;
}

bool IfwElixirQuestion(const Tzor_Role& role) {
    // An instance still open is closed first, because the form is opened anew in a mode that
    // depends on what the role holds now: 4 with item 62803, 3 without it.
    TBolk_NormalForm::CloseInstance();
    TBolk_NormalForm& w = TBolk_NormalForm::Open(role.CompareItemCount(62803, 0, 1) ? 4 : 3);
    w.ShowQuestion({});
    // The message is exactly three bytes. The explicit char conversions are needed because 175
    // does not fit a signed char and would be refused as narrowing inside the braces.
    if (auto* link = find<Tzor_Commute>()) link->QueueMessage(std::string{char(49), char(175), char(2)});
    return true;
}

bool IfwFeatureChoice(std::string_view name, int32_t mode, const ItemClick& c) {
    // Stays empty for a "feature choice" name with none of the three endings below. With 3 uses in
    // slot 12, the "uses" form gives "3@12".
    std::string text;
    if (name == "feature choice slot") text = std::to_string(c.slot);
    else if (name == "feature choice item") text = std::to_string(c.item);
    else if (name == "feature choice uses") text = std::to_string(c.uses) + "@" + std::to_string(c.slot);
    ShowFeatureChoiceList(1, mode, text);
    return true;
}

}  // namespace

// Built on first use and shared by the hooks below; UnwireItemFamilies puts the defaults back.
RoleExtras& TheRoleExtras() {
    static RoleExtras extras;
    return extras;
}

// True means the name was recognised and handed on, not that a window opened: a mini-game without
// a scene still gives true. False comes from an unknown name, a missing role, or a form or hook
// that isn't there. The role is required even for names that don't use it.
bool OpenItemFamilyWindow(std::string_view name, int32_t mode, const ItemClick& c) {
    Tzor_Role* role = find<Tzor_Role>();
    if (!role) return false;
    // --- windows the shortcut bar's rows share, by their names there ---
    if (name == "composition 1") return IfwRowWindow("TVosk_ComChooseForm1", mode == 0 ? c.item : mode, c);
    // Mode 0 stands for no mode of its own, and the item number goes in its place; other modes
    // pass unchanged.
    if (name == "composition 2") return IfwRowWindow("TVosk_ComChooseForm2", mode == 0 ? c.item : mode, c);
    if (name == "headquarters donation" || name == "little devil" || name == "TClrLearnPt" || name == "TDask_Bonus" ||
        name == "qiankun list" || name == "ancient weapon list" || name == "hunt" || name == "wish text" ||
        name == "firework text" || name == "Tfyx_FaceOffForm")
        return IfwRowWindow(name, mode, c);
    if (name == "disguise") {
        // The costume's confirmation sends and takes the used item with its uses.
        IfwKeepOnPanel(c);
        return IfwRowWindow("Tmirv_CutBBInfoForm", mode, c);
    }
    if (name == "prospecting") return IfwRowWindow("exploring choice", mode, c);
    if (name == "gathering") return IfwRowWindow("restoring choice", mode, c);
    // An item row names the client list by its sub-kind; the shortcut bar's "FillListWindow" row names the
    // kind instead, so the rows fill the list themselves.
    if (name == "medicine chest") return FillListWindow(255, 102, {}), true;
    // The comma runs the fill and then yields true, so the click counts as handled whatever the
    // list shows. The mode is cut to one byte.
    if (name == "list window") return FillListWindow(255, static_cast<uint8_t>(mode), {}), true;
    if (name == "teleport place") {
        IfwKeepOnPanel(c);
        return AskTravelPlace(c.item), true;
    }
    if (name == "flower") return OpenFlowerWindow(c.item), true;
    if (name == "sky lantern") return OpenSkyLanternWindow(c.item), true;
    // Matched by its beginning, so one branch serves the whole group and IfwFeatureChoice tells
    // the endings apart.
    if (name.starts_with("feature choice")) return IfwFeatureChoice(name, mode, c);
    if (name == "skill choice") {
        // The list kind follows the item number: 28299 gives 37 and 28301 gives 39.
        ShowFeatureChoiceList(1, 37 + (c.item - 28299), std::to_string(c.item));
        return true;
    }
    // --- picks ---
    if (name == "planting pick") return IfwPick(c, "cursor\\Cur44_01.ani", 54, PickPlanting);
    // Campfire and roasting share mode 51, so the picture has to be loaded at each pick, and the
    // handler tells the two apart.
    if (name == "campfire pick") return IfwPick(c, "cursor\\Cur56_02.ani", 51, PickCampfire);
    if (name == "roasting pick") return IfwPick(c, "cursor\\Cur57_02.ani", 51, PickRoasting);
    if (name == "invitation pick") {
        IfwKeepOnPanel(c);
        return IfwPick(c, nullptr, 6, PickWorkTarget);
    }
    if (name == "firework launch") return IfwFirework(c);
    if (name == "work tool") {
        role->SetWorkTool(c.item, c.value, c.uses);
        return true;
    }
    // --- books ---
    if (name == "treasure map") {
        const auto& open = Tzor_ItemUse::Hooks().openFeature;
        // Without the feature hook the result is false, as for a name that isn't known.
        return open ? (open("TDask_Treasure", c.item, c.slot), true) : false;
    }
    if (name == "master book") return IfwMasterBook(c);
    // The check's result is dropped, so a refused book still counts as handled.
    if (name == "sect copy book") return ItemFormChecks::CheckSectManual(*role, c.item), true;
    if (name == "castration question")
        return IfwConfirm(0, "欲练神功，引刀自宫"_gbk, [](bool ok, int32_t) {
            // A no does nothing. The panel is looked up when the answer comes, since it may have
            // gone while the question stood open.
            if (auto* panel = IfwPanel(); ok && panel) panel->ConfirmCastration(true);
        });
    // --- festival and social ---
    if (name == "greeting card") {
        auto* menus = find<Tzor_MenuHandler>();
        return menus && OpenGreetingCard(*menus);
    }
    if (name == "elixir question") return IfwElixirQuestion(*role);
    if (name == "mini-game") {
        // Set before the start, so the game begins with the flag already in place.
        if (c.item == 58464) SetItemGameFlag();  // the jigsaw as a toy: its end is a practice end
        if (auto* scene = find<Tzor_SceneCtrl>()) scene->StartMiniGame(mode);
        return true;
    }
    if (name == "find person") return IfwFindPerson(c);
    if (name == "binding list") return IfwItemList(c, ShowBindingChoice);
    if (name == "book restore list") return IfwItemList(c, ShowRestoreChoice);
    if (name == "doubling list") return IfwItemList(c, ShowDoublingChoice);
    if (name == "resource owl") return IfwItemList(c, ShowOwlChoice);
    if (name == "book merge list") return IfwItemList(c, ShowTreasureMergeChoice);
    if (name == "special class list") return IfwItemList(c, ShowSpecialWeaponChoice);
    // This fill needs the bag slot as well as the window, so it can't go through IfwItemList,
    // which passes the window alone. The equipment and nibble lists below take the item for the
    // same reason.
    if (name == "occupation list") {
        auto* list = find<TDask_Form>();
        if (!list) return false;
        ShowProfessionChoice(*list, c.slot);
        return true;
    }
    // The feeding prompt repeats the item the panel keeps.
    if (name == "holy-beast feeding") {
        IfwKeepOnPanel(c);
        AskFeedAmount();
        return true;
    }
    // Item 37284 gets the devotion list, and any other item of this row the level list.
    if (name == "guardian choice")
        return IfwItemList(c, c.item == 37284 ? ShowGuardianDevotionChoice : ShowGuardianLevelChoice);
    // --- equipment ---
    if (name == "equipment choice") {
        auto* list = find<TDask_Form>();
        if (!list) return false;
        ShowEquipmentChoice(*list, c.item);
        return true;
    }
    if (name == "equipment list") {
        auto* list = find<TDask_Form>();
        if (!list) return false;
        ShowEquipmentList(*list, c.item);
        return true;
    }
    if (name == "nibble list") {
        auto* list = find<TDask_Form>();
        if (!list) return false;
        ShowNibbleChoice(*list, c.item);
        return true;
    }
    if (name == "repair box") return Trald_RepairBox::OpenFor(c.item, c.uses) != nullptr;
    // --- boxes, services, sects ---
    if (name == "guardian god") return OpenGuardianForItem(c.item);
    // The merchant's dialogue tells the server which bag slot called it.
    if (name == "paid rest talk") {
        // With a dialogue already open nothing changes: the item pending on the panel is not
        // replaced, and the click still counts as handled.
        if (!find<TDask_NpcTalk>()) {
            if (auto* panel = IfwPanel()) {
                // Scene code reads these two fields back through the panel service hooks set in
                // WireItemFamilies.
                panel->pendingItem = c.item;
                panel->pendingItemUses = c.uses;
            }
            OpenMerchantTalk(c.slot);
        }
        return true;
    }
    if (name == "doll cart question") {
        IfwKeepOnPanel(c);
        return IfwConfirm(0, "确定要将替身娃娃集合为娃娃车吗?"_gbk, [](bool ok, int32_t) {
            // Both answers are passed on, unlike the castration question, where a no stops here.
            if (auto* panel = IfwPanel()) panel->ConfirmDollCart(ok);
        });
    }
    return false;
}

// The same check as the "sect copy book" row, for callers that have an item number but no bag
// click. Without a role it does nothing.
void CheckSectCopyBook(uint16_t item) {
    if (auto* role = find<Tzor_Role>()) ItemFormChecks::CheckSectManual(*role, item);
}

void WireItemFamilies() {
    ItemUseHooks& use = Tzor_ItemUse::Hooks();
    use.openWindow = OpenItemFamilyWindow;
    // Two names are known here; a window under any other name counts as closed.
    use.windowExists = [](std::string_view name) {
        if (name == "greeting card") return find<TRald_ReadBeatifyCard>() != nullptr;
        if (name == "repair box") return find<Trald_RepairBox>() != nullptr;
        return false;
    };
    use.skillLevel = [](int32_t skill) {
        // The row hooks are read at each call and not copied, so they may be set or replaced after
        // this wiring. Until then the level is 0, and the yes or no questions built the same way
        // below answer false.
        const auto& level = TheItemRowHooks().skillLevel;
        return level ? level(skill) : 0;
    };
    use.plantLevelOk = [](int32_t position, int32_t grade) {
        const auto& ok = TheItemRowHooks().plantLevelOk;
        return ok && ok(position, grade);
    };
    use.ownObjectExists = ItemRowOwnObjectExists;
    use.sceneRefuses = [](uint16_t item) {
        const auto& refuses = TheItemRowHooks().sceneRefuses;
        return refuses && refuses(item);
    };
    // The ship the own character is aboard is a ghost ship (type 7): it cannot be repaired.
    use.ghostShip = [] {
        const auto* ships = find<TDask_BoatManager>();
        return ships && ships->boardedShip && ships->boardedShip->type == 7;
    };
    use.captainAtSea = [] {
        const auto& captain = TheItemRowHooks().captainAboard;
        return captain && captain();
    };
    use.guardianGod = [](int32_t record) -> int32_t {
        const auto* events = find<StageEvents>();
        if (!events || record < 1 || record > 2) return 0;
        // Records are numbered 1 and 2 but stored at 0 and 1. A guardian that can't act gives 0,
        // the same as no guardian.
        const GuardianRecord r = GuardianRecord::Decode(events->EventRecords[static_cast<size_t>(record - 1)]);
        return r.CanAct() ? r.kind : 0;
    };
    use.guardianHoused = [](int32_t record) {
        const auto* events = find<StageEvents>();
        if (!events || record < 1 || record > 2) return false;
        // Looks at the entrusted field alone, so a guardian that can't act may still count as
        // housed.
        return GuardianRecord::Decode(events->EventRecords[static_cast<size_t>(record - 1)]).entrusted != 0;
    };

    // The staff ids the practice items are withheld from.
    PracticeWithheldIds() = {{71, 400}};
    // The range 71 to 400 set above stands when the settings file is missing, doesn't load or has
    // no value for this key.
    if (auto file = platform::ResolveExisting(ProgramRoot(), "setting\\Setting.ini")) {
        platform::IniFile ini;
        if (ini.Load(*file)) {
            const std::string text = ini.ReadString("GameMaster", "PracticeWithheld", "");
            if (!text.empty()) {
                // A text in the file replaces the built-in range instead of adding to it. If no
                // range can be read from that text, the list stays empty.
                PracticeWithheldIds().clear();
                for (auto [first, last] : ParseIdSet(text).ranges) PracticeWithheldIds().push_back({first, last});
            }
        }
    }

    // --- wear ---
    ItemWearHooks& wear = TheItemWearHooks();
    wear.refreshWindows = [] {
        if (auto* bag = find<Tzor_ItemForm>()) bag->RefreshScrollRanges();
    };

    // --- what other subsystems read of the role and the item families ---
    SceneEffectHooks& scene = TheSceneEffectHooks();
    // 0 means that nothing is pending, which is also the answer while there is no panel.
    scene.pendingPanelService = [] {
        const auto* panel = IfwPanel();
        return panel ? static_cast<int32_t>(panel->pendingItem) : 0;
    };
    scene.panelServiceByte = [] {
        const auto* panel = IfwPanel();
        return panel ? panel->pendingItemUses : uint8_t{0};
    };
    scene.clearPanelService = [] {
        // Zeroing the item number is enough to end the pending state; the uses byte keeps its old
        // value.
        if (auto* panel = IfwPanel()) panel->pendingItem = 0;
    };
    CommandMessageHooks& command = TheCommandMessageHooks();
    // The test against 2 guards the two-element array and must stay on the left, so that a larger
    // number is refused before it is used as an index.
    command.autoUsePermitted = [](uint8_t which) { return which < 2 && TheRoleExtras().autoUsePermitted[which]; };
    command.startAutoUse = [](uint8_t which) {
        // 0 starts the practice potion and 1 the force potion; other numbers are ignored.
        if (which == 0) ThePracticePotionAuto().practice = 1;
        else if (which == 1) ThePracticePotionAuto().force = 1;
    };
    ScoreBoardHooks& board = TheScoreBoardHooks();
    board.rolePoison = [] {
        return std::pair<int32_t, int32_t>{TheRoleExtras().itemPoisonLevel, TheRoleExtras().poisonDegree};
    };
    board.autoPracticePills = [](int32_t map) {
        if (auto* role = find<Tzor_Role>()) StepAutomaticPracticePotions(*role, map, FrameTick);
    };
    // The sect skill books' check shows its own refusal; the text goes back so the bar shows it once.
    TheItemRowHooks().sectBookRefusal = [](uint16_t skill) {
        struct Catch : NoticeSink {
            std::string text;
            void AddNotice(const std::string& t, uint8_t) override {
                if (text.empty()) text = t;
            }
            void AddChatLine(const std::string&, int32_t, int32_t, uint8_t) override {}
        } caught;
        Tzor_Role* role = find<Tzor_Role>();
        if (!role) return std::string();
        // The listener in place is remembered and put back after the check. The return for a
        // missing role comes before the swap, so it has nothing to restore.
        NoticeSink* before = notices::Subscriber();
        notices::Subscribe(&caught);
        const bool passed = ItemFormChecks::CheckNpcSectManual(*role, skill);
        // Must happen before the function ends, because the listener lives on the stack and would
        // be left dangling.
        notices::Unsubscribe(&caught);
        if (before) notices::Subscribe(before);
        // An empty text tells the caller that the check passed. A refusal that gave no notice
        // therefore gets a general text, or it would be taken for a pass.
        return passed ? std::string() : caught.text.empty() ? "使用条件不符"_gbk : caught.text;
    };
    TheManualStudyHooks().canStudyManual = [](uint16_t art) {
        Tzor_Role* role = find<Tzor_Role>();
        return role && ItemFormChecks::CheckMasterManual(*role, art);
    };

    // --- the race markers ---
    TheRaceMarkerHooks().drawFigure = [](int32_t figure, int32_t x, int32_t y, int32_t direction) {
        // Markers are skipped while the scene frame picture isn't loaded, since the figure is
        // drawn into it.
        if (auto* composer = find<Tmainrole>(); composer && SceneFramePic.Loaded)
            composer->DrawFigureFrame(x, y, false, 0, SceneFramePic, 0, direction, 0, figure, nullptr);
    };
}

void UnwireItemFamilies() {
    ItemUseHooks& use = Tzor_ItemUse::Hooks();
    use.openWindow = nullptr;
    use.windowExists = nullptr;
    use.skillLevel = nullptr;
    use.plantLevelOk = nullptr;
    use.ownObjectExists = nullptr;
    use.sceneRefuses = nullptr;
    use.captainAtSea = nullptr;
    use.ghostShip = nullptr;
    use.guardianGod = nullptr;
    use.guardianHoused = nullptr;
    // This table and the race markers' are reset whole, which drops whatever hooks they hold. The
    // others are cleared field by field, because different wiring may own the rest of their
    // entries.
    TheItemWearHooks() = ItemWearHooks{};
    TheSceneEffectHooks().pendingPanelService = nullptr;
    TheSceneEffectHooks().panelServiceByte = nullptr;
    TheSceneEffectHooks().clearPanelService = nullptr;
    TheCommandMessageHooks().autoUsePermitted = nullptr;
    TheCommandMessageHooks().startAutoUse = nullptr;
    TheScoreBoardHooks().rolePoison = nullptr;
    TheScoreBoardHooks().autoPracticePills = nullptr;
    TheItemRowHooks().sectBookRefusal = nullptr;
    TheManualStudyHooks().canStudyManual = nullptr;
    TheRaceMarkerHooks() = RaceMarkerHooks{};
    // Poison values and automatic use permissions go back to their defaults, so they don't outlast
    // the wiring.
    TheRoleExtras() = RoleExtras{};
}

void WireItemFamilySender(Tzor_MsgSender& sender) {
    // The race state lives in the role (the race messages set course and point); the builder moves the
    // point on as checkpoints are reached, so its copy goes back into the role at each ask.
    sender.ownRace = []() -> Tzor_MsgSender::RaceState* {
        // `state` is the copy the builder may change, and `seen` is what it was last given. Both
        // are static, so the returned pointer stays valid between calls and the two can be
        // compared at the next one.
        static Tzor_MsgSender::RaceState state;
        static Tzor_MsgSender::RaceState seen;
        Tzor_Role* role = find<Tzor_Role>();
        if (!role) return nullptr;
        // A difference means the builder has moved on. If it was given point 3 and has set 4, then
        // 4 goes to the role first; refreshing from the role before that would lose the step.
        // Changes to other fields are not compared and are overwritten by the refresh.
        if (state.nextPoint != seen.nextPoint || state.racing != seen.racing) {
            role->SetRaceProgress(state.nextPoint, state.racing);
        }
        state = {role->raceLane, role->raceStep, role->raceMayMove};
        seen = state;
        return &state;
    };
    sender.racePoint = [](uint8_t course, uint8_t point) -> std::optional<Tzor_MsgSender::RacePoint> {
        // A course or point without an entry gives no value, so the builder can tell it from a
        // point at 0, 0.
        const std::optional<AspectPoint> p = AspectPointAt(course, point);
        if (!p) return std::nullopt;
        return Tzor_MsgSender::RacePoint{p->x, p->y, p->picture};
    };
}
