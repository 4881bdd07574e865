/*
 * Lists the recipes of a category, shows what a chosen product needs and sends the compose
 * requests. SelectCategory fills the product list, and a row picked in it reaches
 * ShowRequirements, which sets the currentProduct that the compose methods work on. ComposeClick
 * checks the conditions and then sends, opens the base-item choice or asks about the talisman.
 * AutoComposeClick asks for consent first, after which ComposeNext checks again and sends one
 * composition per call while automatic marks the running series. The recipe table has to exist
 * throughout, so it is freed only on cancelling, finishing or destruction. Outside state such as
 * figure, spirit food and gathering is reached through a replaceable CompositionFacts object.
 */
#include "base/texthelpers.h"
#include "crafts/windows/vosk_comchooseform2.h"

#include <algorithm>
#include <climits>

#include "account/dask_form.h"
#include "account/feature_confirm.h"
#include "account/zor_dialogs.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "features/stalls/mirv_highlevelskill.h"
#include "features/stalls/vosk_compos.h"
#include "features/stalls/vosk_work.h"
#include "hud/hud_button.h"
#include "itemwin/zor_iteminfoform.h"
#include "media/zor_file.h"
#include "media/zor_tpu_chin.h"
#include "net/msgsender.h"
#include "player/auto_eat.h"
#include "player/zor_items.h"
#include "player/role_lookups.h"
#include "player/zor_role.h"
#include "ui/bound_listbox.h"
#include "ui/form_instance.h"
#include "ui/uipaint.h"
#include "ui/zor_button.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_controlform_events.h"
#include "world/zor_directory.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

bool TVosk_ComChooseForm2::practiceFlag = false;
// Empty until a composition has ended. Being static, the time also holds back a click in a window
// made later.
std::optional<uint32_t> TVosk_ComChooseForm2::lastComposeTime;

// ---- the facts ----

int32_t CompositionFacts::HeldTool() const {
    const auto* role = find<Tzor_Role>();
    // These readers fall back to 0 or false when the object they ask is not there, so callers need
    // no null checks of their own.
    return role ? role->combineItem : 0;
}

int32_t CompositionFacts::LifeSkillValue(int32_t group, int32_t skill) const {
    const auto* role = find<Tzor_Role>();
    return role ? GetLifeSkillValue(*role, group, skill) : 0;
}

bool CompositionFacts::HasSkillLevel(int32_t tier, int32_t skill, int32_t level) const {
    const auto* skills = find<Tmirv_HighLevelSkill>();
    return skills && skills->HasSkillLevel(tier, skill, level);
}

int32_t CompositionFacts::EventPhase() const {
    const Tzor_ControlEvents* events = ControlEvents();
    return events ? events->phase : 0;
}

namespace {
const Tzor_Man* OwnMan() {
    const auto* men = find<Tzor_ManManager>();
    return men ? men->OwnCharacter() : nullptr;
}
CompositionFacts BaseFacts;
// Null selects BaseFacts. The pointer is not owned.
CompositionFacts* CurrentFacts = nullptr;
}  // namespace

// The scene's number comes first; the own character's map number serves only while there is no
// scene.
int32_t CompositionFacts::SceneNumber() const {
    if (const auto* scene = find<Tzor_SceneCtrl>()) return scene->sceneNumber;
    const Tzor_Man* own = OwnMan();
    return own ? own->mapNumber : 0;
}

int32_t CompositionFacts::WeaponRecordCount() const { return CountWeaponRecords(); }

// Low spirit before composing eats the spirit food on the shortcut pages first.
bool CompositionFacts::AutoUseSpiritItems() {
    auto* role = find<Tzor_Role>();
    return role && AutoRestoreSpiritFromShortcutBar(*role);
}

void CompositionFacts::StopGatheringActivity() {
    if (auto* work = find<TVosk_Work>()) work->ResetWork();
}

uint8_t CompositionFacts::OwnFigure() const {
    const Tzor_Man* own = OwnMan();
    return own ? own->GetFigure() : 0;
}

CompositionFacts& TheCompositionFacts() { return CurrentFacts ? *CurrentFacts : BaseFacts; }
// The object passed in must outlive its use here; passing null brings the default facts back.
void SetCompositionFacts(CompositionFacts* facts) { CurrentFacts = facts; }

// ---- helpers ----

namespace {

const char* PicPair(const char* traditional, const char* simplified) {
    return IsSimplifiedChinese(false) ? simplified : traditional;
}

bool IsMerchantFigure(uint8_t f) { return (f >= 11 && f <= 18) || (f >= 139 && f <= 146); }

// The materials of the products 49000..49499 are named by number.
std::string NumberedMaterial(uint16_t item) {
    switch (item) {
        case 44156: return "木材"_gbk;
        case 44157: return "炭火"_gbk;
        case 44014: return "钢铁"_gbk;
        case 44007: return "石头"_gbk;
        case 36001: return "金钱"_gbk;
        // An item outside this list gets an empty name, so its requirement line shows just the x
        // and the quantity.
        default: return {};
    }
}

// Record numbers whose materials may come from the medicine chest; 1180..1184 between the two
// spans are excluded.
bool ChestRecord(int32_t n) { return (n >= 1064 && n <= 1179) || (n >= 1185 && n <= 1195); }

// Returns -1 for an item the chest has no entry for, which is below any needed quantity. Item 0
// never matches, so a zero entry is not taken for a material.
int32_t ChestCount(const Tzor_Role& role, uint16_t item) {
    for (const MedicineEntry& e : role.medicineBox)
        if (e.item == item && item != 0) return e.count;
    return -1;
}

bool TalismanSkill(int32_t s) { return s >= 210000 && s <= 240000; }

void Notice(const std::string& text) { notices::Notice(text, 0); }

void ClearPendingUse() {
    if (auto* list = find<TDask_Form>()) list->pendingUseSlot = 0;
}

}  // namespace

void FreeRecipeTable() { destroy<TVosk_ComPos>(); }

void RelinkPointerShortcut() {
    auto* cursor = find<Tzor_Cursor>();
    auto* role = find<Tzor_Role>();
    if (cursor && role && cursor->shortcutEntry != 255) role->RelinkShortcutSlot(cursor->shortcutEntry);
}

// ---- the window ----

TVosk_ComChooseForm2::TVosk_ComChooseForm2() {
    SetBounds(290, 64, 410, 360);
    picture = Painter().FindPic("Get003");
    composeButton = MakeHudButton(this, 96, 327, 48, 20, PicPair("ivt003", "ivt003s"), [this] { ComposeClick(); });
    autoComposeButton = MakeHudButton(this, 178, 327, 48, 20, PicPair("ato001", "ato001s"), [this] { AutoComposeClick(); });
    cancelButton = MakeHudButton(this, 260, 327, 48, 20, PicPair("ivt004", "ivt004s"), [this] { CancelClick(); });
    pageUpButton = MakeHudButton(this, 357, 43, 17, 20, "Scr001", [this] { PageUpClick(); });
    pageDownButton = MakeHudButton(this, 357, 305, 17, 20, "Scr002", [this] { PageDownClick(); });
    recipeList = new TVosk_ListBox3(this);
    recipeList->SetBounds(40, 44, 180, 260);
    recipeList->SetRowHeight(18);
    recipeList->SetAutoSize(false);
    recipeList->visible = recipeList->enabled = true;
    // The list keeps no copy of page, products or value bytes; it asks the window through these
    // callbacks, so a page change or a new category needs no second update there.
    recipeList->pageOf = [this] { return page; };
    recipeList->productOf = [this](int32_t i) -> uint16_t {
        // An index outside the product list yields 0, the same value that marks an unused place.
        return i >= 0 && i < static_cast<int32_t>(productList.size()) ? productList[static_cast<size_t>(i)] : 0;
    };
    recipeList->productValueByteOf = [this](int32_t i) -> uint8_t {
        return i >= 0 && i < static_cast<int32_t>(productInfo.size()) ? productInfo[static_cast<size_t>(i)] : 0;
    };
    recipeList->chosenRecipe = [this] { return lastShownIndex; };
    recipeList->selectRecipe = [this](int32_t i, uint16_t product) {
        // chosenRecipe reports this index back to the list, while ShowRequirements makes the
        // product the current one for composing.
        lastShownIndex = i;
        ShowRequirements(product);
    };
    // The product's description sits at the screen's top-left corner, as the equipment choice's does.
    recipeList->showProductInfo = [](uint16_t product, uint8_t valueByte) {
        if (auto* info = find<Tzor_ItemInfoForm>()) info->ShowItem(product, 0, valueByte, 25, 25, -1);
    };
    recipeList->hideProductInfo = [] {
        if (auto* info = find<Tzor_ItemInfoForm>()) info->SetVisible(false);
    };
    requirementList = new TVosk_ListBox4(this);
    requirementList->SetBounds(180, 154, 200, 150);
    requirementList->SetRowHeight(18);
    requirementList->SetAutoSize(false);
    requirementList->visible = true;
    // The category window may already have made the table; it is made here only when this window
    // is opened without it.
    if (!find<TVosk_ComPos>()) make<TVosk_ComPos>();
}

TVosk_ComChooseForm2::~TVosk_ComChooseForm2() {
    // The table goes with the window even when the category window made it.
    FreeRecipeTable();
    forget<TVosk_ComChooseForm2>(this);
}

TVosk_ComChooseForm2& OpenRecipeWindow(uint16_t category) {
    auto& w = FormInstance<TVosk_ComChooseForm2>();
    // The list is filled before the window is queued for showing. FormInstance may hand back a
    // window already in use, so the category is set on each call.
    w.SelectCategory(category);
    if (auto* m = find<Tzor_MenuHandler>()) m->QueueShow(&w);
    else w.visible = true;
    return w;
}

int32_t TVosk_ComChooseForm2::CurrentRecordNumber() const {
    const auto* table = find<TVosk_ComPos>();
    // Without the table the number is 0, so callers must read it before the table is freed.
    return table ? table->RecordOf(currentProduct) : 0;
}

// The order matters: BuildRecipeList writes the product list that CacheProductInfo reads.
void TVosk_ComChooseForm2::SelectCategory(uint16_t s) {
    selector = s;
    BuildRecipeList(s);
    CacheProductInfo();
}

// Takes focus and modality first, then empties the old list, so a missing recipe or item table
// leaves an empty window instead of the previous category's products.
void TVosk_ComChooseForm2::BuildRecipeList(uint16_t s) {
    if (auto* m = find<Tzor_MenuHandler>()) {
        m->SetFocus(this);
        m->SetModal(true, this);
    }
    productList.fill(0);
    freeFlag = false;
    recipeList->Clear();
    const auto* table = find<TVosk_ComPos>();
    const auto* items = find<Tzor_ItemTable>();
    if (!table || !items) return;
    // The leading :: calls the free function of the same name, which selects the recipes; without
    // it the name would mean this member.
    const RecipeList list = ::BuildRecipeList(s, *table, *items, TheCompositionFacts());
    for (size_t i = 0; i < list.products.size(); ++i) {
        // Product i and list line i belong together; the list's callbacks and the requirement
        // display rely on that match.
        productList[i] = list.products[i];
        recipeList->AddLine(list.names[i]);
    }
    freeFlag = list.freeFlag;
    // The pointer file and the work skill are optional in the result. When one is absent, the
    // earlier value stays in force.
    if (list.pointerFile) workPointerFile = DataRoot() + *list.pointerFile;
    if (auto* role = find<Tzor_Role>(); role && list.workSkill) role->SetWorkSkill(*list.workSkill);
}

void TVosk_ComChooseForm2::CacheProductInfo() {
    const auto* items = find<Tzor_ItemTable>();
    productInfo.fill(0);
    // The first 0 ends the product list, so the remaining entries keep their zero. A record too
    // short to hold the UsesMax byte also gives 0.
    for (size_t i = 0; i < productList.size() && productList[i] != 0 && items; ++i) {
        const std::string& rec = items->GetItemRecord(productList[i]);
        productInfo[i] = rec.size() > itemrec::UsesMax ? static_cast<uint8_t>(rec[itemrec::UsesMax]) : 0;
    }
}

// Makes the product current, then rebuilds the requirement lines in the order level, materials,
// skills, rank. The compose methods look the recipe up again from currentProduct and do not read
// these lines.
void TVosk_ComChooseForm2::ShowRequirements(uint16_t product) {
    currentProduct = product;
    const auto* table = find<TVosk_ComPos>();
    const RecipeRecord* r = table ? table->RecipeOf(product) : nullptr;
    if (!r) return;
    currentRecord = *r;
    requirementList->Clear();
    requirementList->AddLine(std::to_string(r->level) + " 级"_gbk);
    const auto* items = find<Tzor_ItemTable>();
    const bool numbered = product >= 49000 && product <= 49499;
    for (size_t i = 0; i < r->MaterialCount(); ++i) {
        const RecipeMaterial& m = r->materials[i];
        const std::string name = numbered ? NumberedMaterial(m.item) : (items ? items->NameOf(m.item) : std::string());
        // The quantity is appended after the cut, so a long name cannot push it out of the line.
        const std::string text = CutGbkWhole(name + "x", 65) + std::to_string(m.quantity);
        // The heading stands on the first line only. It takes ten bytes in GBK, four characters of
        // two bytes plus a colon and a space, so ten spaces line the following entries up beneath
        // it.
        requirementList->AddLine((i == 0 ? "需要原料: "_gbk : std::string(10, ' ')) + text);
    }
    for (size_t i = 0; i < r->SkillCount(); ++i) {
        const int32_t s = r->skills[i].number;
        const std::string text = recipeskill::DisplayName(s) + recipeskill::LevelSeparator(s) + std::to_string(r->skills[i].level);
        requirementList->AddLine((i == 0 ? "需要技能: "_gbk : std::string(10, ' ')) + text);
    }
    // The rank is shown only for a recipe that names both a station and a rank.
    if (r->station != 0 && r->rank != 0) requirementList->AddLine("组织位阶: "_gbk + std::to_string(r->rank));
}

void TVosk_ComChooseForm2::PageDownClick() {
    const int32_t n = recipeList->Count();
    // Index of the last page. Exactly two full pages of rows give 2 - 1 = 1, and one row more
    // gives 2. An empty list gives -1, so the page cannot advance.
    const int32_t last = n / RowsPerPage - (n % RowsPerPage == 0 ? 1 : 0);
    if (page < last) {
        ++page;
        // selected counts rows within the page; kept, it would point at a different recipe on the
        // new page.
        recipeList->selected = -1;
    }
}

void TVosk_ComChooseForm2::PageUpClick() {
    if (page > 0) {
        recipeList->selected = -1;
        --page;
    }
}

// Leaves without composing: besides closing, it undoes the work skill set with the recipe list and
// clears the skill display. The close comes last and is deferred, as this runs from the window's
// own button.
void TVosk_ComChooseForm2::CancelClick() {
    FreeRecipeTable();
    RelinkPointerShortcut();
    if (auto* role = find<Tzor_Role>()) role->SetWorkSkill(0);
    if (auto* skills = find<Tmirv_HighLevelSkill>()) skills->skillDisplay = 0;
    CloseFormLater(this);
}

void TVosk_ComChooseForm2::Draw() { Painter().DrawPic(picture, left, top, true); }

void TVosk_ComChooseForm2::Update(Tzor_MenuHandler& manager) {
    if (!visible || held) return;
    Draw();
    RecordWhenUnderPointer(manager);
    // The children are updated by name here because the requirement list must be left out until a
    // recipe is chosen.
    for (Tzor_GrBasic* c : {static_cast<Tzor_GrBasic*>(composeButton), static_cast<Tzor_GrBasic*>(autoComposeButton),
                            static_cast<Tzor_GrBasic*>(cancelButton), static_cast<Tzor_GrBasic*>(recipeList),
                            static_cast<Tzor_GrBasic*>(pageUpButton), static_cast<Tzor_GrBasic*>(pageDownButton)})
        c->Update(manager);
    // Turns the row on the page into an index over the whole list: row 2 on page 1 is RowsPerPage
    // + 2. A row past the last recipe shows no requirements.
    const int32_t chosen = page * RowsPerPage + recipeList->selected;
    if (recipeList->selected >= 0 && chosen < recipeList->Count()) requirementList->Update(manager);
}

// ---- composing ----

void TVosk_ComChooseForm2::Refuse(const std::string& text, bool stopAutomatic) {
    Notice(text);
    if (stopAutomatic) automatic = false;
}

// Both limits fall by an eighth of attributes 32 and 33 together. If they add up to 80, the relief
// is 10: spirit below 90 triggers the spirit food, and at least 20 is needed to go on. The
// attribute is read again at the end, so food that took effect by then counts.
bool TVosk_ComChooseForm2::HasEnoughSpirit() {
    auto* role = find<Tzor_Role>();
    if (!role) return false;
    const int64_t ab = (role->Attr(32) + role->Attr(33)) / 8;
    if (role->Attr(26) < 100 - ab) TheCompositionFacts().AutoUseSpiritItems();
    return role->Attr(26) >= 30 - ab;
}

// The chest must hold the full quantity of each material by itself; what lies in the bag is not
// added. It counts only while the role carries the chest item and the record is one of the chest
// records.
bool TVosk_ComChooseForm2::MaterialsFromChest(const RecipeRecord& r, int32_t n) const {
    const auto* role = find<Tzor_Role>();
    if (!role || role->CountItemSlots(MedicineChest) < 1 || !ChestRecord(n)) return false;
    for (size_t i = 0; i < r.MaterialCount(); ++i)
        if (ChestCount(*role, r.materials[i].item) < r.materials[i].quantity) return false;
    return true;
}

void TVosk_ComChooseForm2::SendCompose(int32_t record, uint16_t item, uint16_t value, uint8_t uses) {
    if (auto* s = find<Tzor_MsgSender>()) s->SendComposeRequest(static_cast<uint16_t>(record), {item, value, uses});
}

// Common end of a successful request. It frees the table, so the record number has to be read
// before the call, and starts the waiting time that ComposeClick checks.
void TVosk_ComChooseForm2::EndComposition() {
    FreeRecipeTable();
    lastComposeTime = FrameTick;
    RelinkPointerShortcut();
    CloseFormLater(this);
}

void TVosk_ComChooseForm2::StartBaseItemChoice(const BaseItemRule& rule) {
    // The window is hidden and not closed, because the answer from the choice list comes back to
    // it and needs its baseItems and currentProduct.
    if (auto* m = find<Tzor_MenuHandler>()) m->QueueHide(this);
    else visible = false;
    // The rules name the first or the second bag page.
    if (rule.page == 1) CollectBaseItemsPage1(rule.key);
    else CollectBaseItemsPage2(rule.key);
    ShowBaseItemChoice();
}

// Runs through the conditions one by one, and each failure ends the click with its own notice.
// Nothing is sent to the server before the checks have passed; the recipe's kind then decides
// which request follows.
void TVosk_ComChooseForm2::ComposeClick() {
    TheCompositionFacts().StopGatheringActivity();
    if (currentProduct == 0) return;
    // Ignores a click too soon after the last finished composition. Before the first one there is
    // no time to compare with.
    if (lastComposeTime && FrameTick - *lastComposeTime < ComposeGuardMs) return;
    CompositionFacts& facts = TheCompositionFacts();
    auto* role = find<Tzor_Role>();
    const auto* table = find<TVosk_ComPos>();
    if (!role || !table) return;
    if (IsMerchantFigure(facts.OwnFigure())) return Refuse("商人,不能使用此指令"_gbk, false);
    if (facts.WeaponRecordCount() >= 20) return Refuse("「超过数量上限」"_gbk, false);
    // Practice at a skill value of 100 brings nothing more, so it is refused before spirit or
    // materials are looked at.
    if (const auto ps = PracticeSkillOf(currentProduct); ps && GetLifeSkillValue(*role, ps->group, ps->skill) >= 100)
        return Refuse("技能等级已是最高级，无需再练习"_gbk, false);
    if (currentProduct >= 49058 && currentProduct <= 49063) {
        // Each of these six products has its own block of four slots. Product 49060 gives n = 3,
        // so slots 9 to 12 are counted, and it needs a beast level of at least 2.
        const int32_t n = static_cast<int32_t>(currentProduct) - 49057;
        int32_t used = 0;
        for (int32_t slot = 4 * n - 3; slot <= 4 * n; ++slot) used += facts.BeastSlot(slot) != 0;
        if (used >= 4) return Refuse("「超过数量上限」"_gbk, false);
        if (facts.DragonBeastLevel() < static_cast<int32_t>(currentProduct) - 49058) return Refuse("蛟龙圣兽等级不足"_gbk, false);
    }
    // This check can use up spirit food, so a click refused by one of the conditions above costs
    // none.
    if (!HasEnoughSpirit()) return Refuse("(神不足)脑中一片混乱..."_gbk, false);
    const int32_t recordNumber = table->RecordOf(currentProduct);
    const RecipeRecord* r = table->Record(recordNumber);
    if (!r) return;  // a product without a recipe abandons the click
    currentRecord = *r;
    if (r->rank != 0) {
        const auto* orgs = find<Tzor_OrgManager>();
        const int32_t own = orgs ? orgs->GetOwnRank() : -1;
        // A smaller number is a higher rank: a recipe of rank 2 accepts an own rank of 2 but
        // refuses 3. Without a rank, which reads as -1, only recipes of rank 5 or more pass.
        if ((own == -1 && r->rank < 5) || (own != -1 && own > r->rank)) return Refuse("组织位阶不够"_gbk, false);
    }
    // Recipes of a list marked free skip the material check entirely.
    if (!freeFlag) {
        bool short_ = false;
        for (size_t i = 0; i < r->MaterialCount(); ++i) {
            const RecipeMaterial& m = r->materials[i];
            const int32_t n = role->CountItemSlots(m.item);
            // The division gives whole portions, so 5 pieces at 6 per product count as none.
            // Selector 58098 is exempt here and leaves the shortage to the comparison below, after
            // which the chest may still cover it.
            if (n / m.quantity == 0 && selector != 58098) return Refuse("原料不够"_gbk, false);
            if (!role->CompareItemCount(m.item, 0, m.quantity)) {
                short_ = true;
                break;
            }
        }
        if (short_ && MaterialsFromChest(*r, recordNumber)) short_ = false;
        if (short_) return Refuse("原料不够"_gbk, true);
    }
    for (size_t i = 0; i < r->SkillCount(); ++i) {
        const int32_t s = r->skills[i].number;
        const uint16_t level = r->skills[i].level;
        // The size of the number tells what is compared: below 10000 a skill level, from there up
        // to 199999 an attribute. Higher numbers are not compared here.
        if (s < 10000) {
            if (!role->CompareSkillLevel(static_cast<uint16_t>(s), 0, level)) return Refuse("技能不足"_gbk, true);
        } else if (s < 200000) {
            if (!role->CompareAttribute(recipeskill::AttributeCode(s), 0, level)) return Refuse("技能不足"_gbk, false);
        }
    }
    if (IsLoadChecked(currentProduct) && role->GetCarriedWeight() >= role->GetMaxLoad())
        return Refuse("负重超载,无法合成"_gbk, false);
    const auto base = BaseItemRuleOf(currentProduct);
    // Products built on an existing item go to the choice list now. Group G is held back because
    // it is handled in the talisman branch below.
    if (base && base->group != 'G') return StartBaseItemChoice(*base);
    if (currentProduct >= 49000 && currentProduct <= 49499) {
        // These products use compose command 3 in place of the ordinary compose request, and the
        // window closes afterwards.
        if (auto* s = find<Tzor_MsgSender>()) s->SendComposeCommand(3, static_cast<uint16_t>(recordNumber), {});
        ClearPendingUse();
        return EndComposition();
    }
    // Has to be set before the talisman branch, which never asks the question for a practice
    // product.
    practiceFlag = IsPracticeProduct(currentProduct);
    if (TalismanSkill(r->skills[0].number)) {
        if (base) return StartBaseItemChoice(*base);
        ClearPendingUse();
        // The question needs three things: a talisman in the bag, a product that is not practice
        // and a recipe whose talismanFlag is 0. The click ends here, and TalismanAnswered finishes
        // the composition later.
        if (role->CountItemSlots(Talisman) >= 1 && !practiceFlag && r->talismanFlag == 0) {
            if (auto* ask = find<Tzor_OKCancelForm>())
                ask->AskWithId(0, "你身上有鬼首明符要使用它吗?"_gbk, [](bool ok, int32_t) {
                    // The window is looked up again when the answer arrives; a captured pointer
                    // could refer to a form that has closed meanwhile.
                    if (auto* w = find<TVosk_ComChooseForm2>()) w->TalismanAnswered(ok);
                });
            return;
        }
        // No end of composition follows on this path, so the window and the table stay for another
        // click.
        return SendCompose(recordNumber);
    }
    SendCompose(recordNumber);
    ClearPendingUse();
    EndComposition();
}

void TVosk_ComChooseForm2::TalismanAnswered(bool yes) {
    auto* s = find<Tzor_MsgSender>();
    // The talisman request must leave ahead of the compose request it applies to. The record
    // number is read next, while the table still exists.
    if (yes && s) s->SendServiceRequest57();
    SendCompose(CurrentRecordNumber());
    EndComposition();
}

// Checks the conditions, works out how many portions the materials allow and asks for consent; it
// sends nothing itself. Products needing a base item are turned away, since each one would call
// for a choice by the player.
void TVosk_ComChooseForm2::AutoComposeClick() {
    if (const auto base = BaseItemRuleOf(currentProduct)) return Refuse("此装备无法自动合成"_gbk, false);
    CompositionFacts& facts = TheCompositionFacts();
    facts.StopGatheringActivity();
    if (currentProduct == 0) return;
    if (!HasEnoughSpirit()) return Refuse("(神不足)脑中一片混乱..."_gbk, false);
    if (IsMerchantFigure(facts.OwnFigure())) return Refuse("商人,不能使用此指令"_gbk, false);
    auto* role = find<Tzor_Role>();
    const auto* table = find<TVosk_ComPos>();
    if (!role || !table) return;
    const int32_t recordNumber = table->RecordOf(currentProduct);
    const RecipeRecord* r = table->Record(recordNumber);
    if (!r) return;
    currentRecord = *r;
    const bool chest = role->CountItemSlots(MedicineChest) >= 1;
    // The scarcest material decides: 10 pieces at 3 each and 8 at 2 each give 3 and 4, so 3
    // portions. The maximum is just the starting value for the minimum and becomes 0 if the recipe
    // lists no materials.
    int64_t portions = 0;
    if (!freeFlag) {
        portions = INT64_MAX;
        for (size_t i = 0; i < r->MaterialCount(); ++i) {
            const RecipeMaterial& m = r->materials[i];
            int64_t have = role->CountItemSlots(m.item);
            if (chest && ChestRecord(recordNumber)) {
                const int32_t inChest = ChestCount(*role, m.item);
                // The count is -1 for an item missing from the chest, so only a positive one is
                // added to the bag's.
                if (inChest > 0) have += inChest;
            }
            const int64_t ratio = have / m.quantity;
            if (ratio <= 0) return Refuse("原料不够"_gbk, false);
            portions = std::min(portions, ratio);
        }
        if (portions == INT64_MAX) portions = 0;
    }
    for (size_t i = 0; i < r->SkillCount(); ++i) {
        const int32_t s = r->skills[i].number;
        const uint16_t level = r->skills[i].level;
        if (s < 10000) {
            if (!role->CompareSkillLevel(static_cast<uint16_t>(s), 0, level)) return Refuse("技能不足"_gbk, true);
        } else if (!role->CompareAttribute(recipeskill::AttributeCode(s), 0, level)) {
            return Refuse("技能不足"_gbk, false);
        }
    }
    if (IsLoadChecked(currentProduct) && role->GetCarriedWeight() >= role->GetMaxLoad())
        return Refuse("负重超载,无法合成"_gbk, false);
    practiceFlag = IsPracticeProduct(currentProduct);
    const int32_t line = page * RowsPerPage + recipeList->selected;
    const std::string name = line >= 0 && line < recipeList->Count() ? recipeList->lines[static_cast<size_t>(line)] : std::string();
    std::string question;
    if (freeFlag) question = "你是否要系统自动帮你逐一合成？"_gbk;
    else if (practiceFlag)
        question = "目前身上有"_gbk + std::to_string(portions) + "份原料可以练习「"_gbk + name + "」，你是否要自动逐一练习？"_gbk;
    else
        question = "目前身上有"_gbk + std::to_string(portions) + "份原料可以合成「"_gbk + name + "」，你是否要系统自动帮你逐一合成？"_gbk;
    if (auto* ask = find<Tzor_OKCancelForm>())
        ask->AskWithId(0, question, [](bool ok, int32_t) {
            if (auto* w = find<TVosk_ComChooseForm2>()) w->AutoComposeAnswered(ok);
        });
}

void TVosk_ComChooseForm2::AutoComposeAnswered(bool yes) {
    if (!yes) return;
    const auto* role = find<Tzor_Role>();
    // Uses the record copied by AutoComposeClick, so no table lookup is needed once the player has
    // answered.
    if (TalismanSkill(currentRecord.skills[0].number) && role && role->CountItemSlots(Talisman) >= 1 && !practiceFlag) {
        if (auto* ask = find<Tzor_OKCancelForm>())
            ask->AskWithId(0, "你身上有鬼首明符要使用它吗?"_gbk, [](bool ok, int32_t) {
                if (auto* w = find<TVosk_ComChooseForm2>()) w->TalismanAnsweredAuto(ok);
            });
        return;
    }
    // With no talisman question to ask, the series starts as if the answer had been no.
    TalismanAnsweredAuto(false);
}

void TVosk_ComChooseForm2::TalismanAnsweredAuto(bool yes) {
    // Must come before ComposeNext, which reads it to decide whether the first composition is
    // preceded by the talisman request.
    if (yes) talismanChosen = true;
    ComposeNext();
    automatic = true;
    if (auto* m = find<Tzor_MenuHandler>()) m->SetModal(true, this);
}

// Sends at most one composition per call. The conditions are checked anew because materials,
// spirit, load and skill change from one product to the next, and a refusal here also ends the
// series.
void TVosk_ComChooseForm2::ComposeNext() {
    CompositionFacts& facts = TheCompositionFacts();
    facts.StopGatheringActivity();
    if (currentProduct == 0) return;
    auto* role = find<Tzor_Role>();
    const auto* table = find<TVosk_ComPos>();
    if (!role || !table) return;
    if (facts.WeaponRecordCount() >= 20) return Refuse("「超过数量上限」"_gbk, true);
    int32_t entry = NoLifeSkillEntry;
    if (const auto ps = PracticeSkillOf(currentProduct)) {
        // Clears the work skill while the checks run; it is set again at the end only if the
        // practice request was sent.
        role->SetWorkSkill(0);
        entry = FindLifeSkillEntry(*role, ps->group, ps->skill);
        if (GetLifeSkillValue(*role, ps->group, ps->skill) >= 100) return Refuse("技能等级已是最高级，无需再练习"_gbk, true);
    }
    practiceFlag = IsPracticeProduct(currentProduct);
    if (!HasEnoughSpirit()) return Refuse("(神不足)脑中一片混乱..."_gbk, true);
    if (IsLoadChecked(currentProduct) && role->GetCarriedWeight() >= role->GetMaxLoad())
        return Refuse("负重超载,无法合成"_gbk, true);
    const int32_t recordNumber = table->RecordOf(currentProduct);
    const RecipeRecord* r = table->Record(recordNumber);
    // A product without a recipe ends the series without a notice.
    if (!r) {
        automatic = false;
        return;
    }
    currentRecord = *r;
    if (r->rank != 0) {
        const auto* orgs = find<Tzor_OrgManager>();
        const int32_t own = orgs ? orgs->GetOwnRank() : -1;
        if ((own == -1 && r->rank < 5) || (own != -1 && own > r->rank)) return Refuse("组织位阶不够"_gbk, true);
    }
    if (!freeFlag) {
        bool short_ = false;
        // Stops at the first short material. The chest must then supply the whole recipe, not just
        // the missing part.
        for (size_t i = 0; i < r->MaterialCount() && !short_; ++i)
            short_ = !role->CompareItemCount(r->materials[i].item, 0, r->materials[i].quantity);
        if (short_ && !MaterialsFromChest(*r, recordNumber)) return Refuse("原料不够"_gbk, true);
    }
    for (size_t i = 0; i < r->SkillCount(); ++i) {
        const int32_t s = r->skills[i].number;
        const uint16_t level = r->skills[i].level;
        if (s < 10000) {
            if (!role->CompareSkillLevel(static_cast<uint16_t>(s), 0, level)) {
                automatic = false;
                return;
            }
        } else if (!role->CompareAttribute(recipeskill::AttributeCode(s), 0, level)) {
            return Refuse("技能不足"_gbk, true);
        }
    }
    auto* sender = find<Tzor_MsgSender>();
    if (currentProduct >= 49000 && currentProduct <= 49499) {
        if (sender) sender->SendComposeCommand(3, static_cast<uint16_t>(recordNumber), {});
    } else {
        // The talisman is counted afresh each time, so once the last one is used the series goes
        // on without it.
        if (talismanChosen && role->CountItemSlots(Talisman) >= 1 && sender) sender->SendServiceRequest57();
        SendCompose(recordNumber);
    }
    if (auto* cursor = find<Tzor_Cursor>()) cursor->LoadModeCursor(2, 48, workPointerFile);
    // Work skills from 100 up stand for life-skill entries: entry 3 is stored as 103. Without an
    // entry it stays at the 0 set above.
    if (practiceFlag && entry != NoLifeSkillEntry) role->SetWorkSkill(static_cast<uint8_t>(100 + entry));
}

// ---- the base-item choice ----

void TVosk_ComChooseForm2::CollectBaseItems(int32_t bagPage, uint16_t key) {
    baseItems.clear();
    const auto* role = find<Tzor_Role>();
    const auto* items = find<Tzor_ItemTable>();
    if (!role) return;
    const BagPage& p = role->Page(bagPage);
    // The page's length is held within the slot array, so a wrong length cannot lead the loop
    // outside it.
    const int32_t shown = std::clamp(p.length, 0, BagPage::Slots);
    for (int32_t i = 0; i < shown; ++i) {
        const InventorySlot& s = p.slots[static_cast<size_t>(i)];
        // Value and uses are kept with the item because the server request needs them. Without the
        // item table the entry still appears, with an empty name.
        if (s.item == key) baseItems.push_back({s.item, s.value, s.uses, items ? items->NameOf(s.item) : std::string()});
    }
}

void TVosk_ComChooseForm2::CollectBaseItemsPage1(uint16_t key) { CollectBaseItems(1, key); }
void TVosk_ComChooseForm2::CollectBaseItemsPage2(uint16_t key) { CollectBaseItems(2, key); }

// Sets up the shared list form for this choice. Its look and callbacks are assigned here on each
// call.
void TVosk_ComChooseForm2::ShowBaseItemChoice() {
    auto* list = find<TDask_Form>();
    if (!list) return;
    list->backgroundName = "add005";
    list->SetBounds(280, 120, 238, 210);
    list->title = "选择装备"_gbk;
    list->titleColor = 0x0841;
    list->titleY = 25;
    list->lineColor = 0x001F;
    // Old lines must go first, or line numbers would no longer match the positions in baseItems.
    list->ClearLines();
    list->onClick = [](int32_t line) {
        if (auto* w = find<TVosk_ComChooseForm2>()) w->BaseItemChosen(line);
    };
    list->onHover = [list](int32_t row) { ShowCandidateTip(*list, row); };
    for (const SpecialArmorType& e : baseItems) list->AddLine(e.name);
    list->ShowList(TDask_Form::ScrollMode);
}

void TVosk_ComChooseForm2::BaseItemChosen(int32_t line) {
    if (line < 1 || line > static_cast<int32_t>(baseItems.size())) return;
    const SpecialArmorType& e = baseItems[static_cast<size_t>(line - 1)];
    const auto base = BaseItemRuleOf(currentProduct);
    auto* sender = find<Tzor_MsgSender>();
    if (!sender) return;
    // Group G is sent as an upgrade of the chosen item and needs no record number. The other
    // groups send the recipe's record together with the item.
    if (base && base->group == 'G') return sender->SendUpgradeBaseItem(e.item, e.value, e.uses);
    sender->SendComposeRequest(static_cast<uint16_t>(CurrentRecordNumber()), {e.item, e.value, e.uses});
}
