/*
 * Runs the furnace window, where one of six rows is refined piece by piece, and the help window
 * that leads to it. ShowRecipeList fills the shared TDask_Form; a click goes to ChooseRecipe,
 * which checks level, servant and materials, and OnCountEntered then stores the piece count and
 * starts through RefineNext and SendPiece. The window keeps product, largest, startTime and ready,
 * while furnaceRow, furnaceProduct, remainingRuns and servantHired live in Tmirv_HighLevelSkill.
 * Tick acts only while startTime and remainingRuns are both set; StopRun and CancelByPress clear
 * them.
 */
#include "crafts/windows/mirv_goldstove.h"

#include "crafts/handlers/furnace_messages.h"

#include <algorithm>

#include "account/dask_form.h"
#include "account/zor_textinput.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "features/stalls/mirv_highlevelskill.h"
#include "featurewin/org_window_kit.h"
#include "hud/hud_button.h"
#include "net/msgsender.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "ui/uipaint.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"

namespace goldstove {

// The comparisons are strict from row 2 on: level 5 still allows only row 1, level 6 opens row 2,
// and row 6 needs level 100.
bool LevelAllows(int32_t row, int32_t level) {
    switch (row) {
    case 1: return level >= 1;
    case 2: return level > 5;
    case 3: return level > 25;
    case 4: return level > 50;
    case 5: return level > 75;
    case 6: return level > 99;
    default: return false;
    }
}

// Mode 1 covers 61538 to 61543 and mode 2 covers 61532 to 61537, so row 3 gives 61540 or 61534.
// The result 0 means no product, and StoveRecipe and RecipeIndex both treat it so.
int32_t ProductOf(int32_t row, uint8_t mode) {
    if (row < 1 || row > Rows) return 0;
    if (mode == 1) return 61537 + row;
    if (mode == 2) return 61531 + row;
    return 0;
}

std::string ModeText(uint8_t mode) {
    if (mode == 1) return "<<炼工具>> "_gbk;
    if (mode == 2) return "<<炼丹>> "_gbk;
    return {};
}

}  // namespace goldstove

namespace {

constexpr int32_t FurnaceCursorSlot = 89;

FurnaceFacts StoveFacts() {
    const FurnaceState& f = TheFurnaceState();
    return {f.kind, f.level, f.experience};
}

// The money a hired servant needs before each piece of the row (1..4) in the mode; 0 none.
uint32_t StoveServantMoney(int32_t row, uint8_t mode) {
    // Rows 5 and 6 get 0 here; ChooseRecipe turns them away for a hired servant before asking for
    // the money.
    return row >= 1 && row <= 4 ? ServantMoneyThreshold(static_cast<uint8_t>(row), mode) : 0;
}

const RecipeRecord* StoveRecipe(int32_t product) {
    if (product <= 0) return nullptr;
    // The recipe table is created on first use, so the lookup works even when no other window has
    // needed it yet.
    if (!find<TVosk_ComPos>()) make<TVosk_ComPos>();
    return the<TVosk_ComPos>().RecipeOf(static_cast<uint32_t>(product));
}

std::string StoveRowName(int32_t row) {
    static const char* const names[goldstove::Rows] = {"第一级虚拟宝物", "第二级虚拟宝物", "第三级虚拟宝物",
                                                        "第四级虚拟宝物", "第五级虚拟宝物", "第六级虚拟宝物"};
    return row >= 1 && row <= goldstove::Rows ? platform::Utf8ToGbk(names[row - 1]) : std::string();
}

std::string StoveItemName(int32_t item) {
    const auto* items = find<Tzor_ItemTable>();
    // The range is checked before the cast, since 65537 would otherwise narrow to item 1 and show
    // a wrong name.
    return items && item > 0 && item <= 0xFFFF ? items->NameOf(static_cast<uint16_t>(item)) : std::string();
}

void PlainStovePointer() {
    if (auto* cursor = find<Tzor_Cursor>()) {
        cursor->SetMode(0);
        cursor->SetActionMode(false);
    }
}

bool WearsAutoRefineItem(const Tzor_Role& role) {
    return std::any_of(role.equipment.begin(), role.equipment.end(),
                       [](const EquipmentSlot& e) { return e.item == goldstove::AutoRefineItem; });
}

// Digits only, at least one; the value saturates at the largest int32.
bool StoveDigits(const std::string& text, int32_t& value) {
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    int64_t v = 0;
    // Clamping inside the loop keeps v small enough that the next multiplication by ten cannot
    // overflow int64, however long the text is. "99999999999" ends as 2147483647.
    for (char c : text) v = std::min<int64_t>(v * 10 + (c - '0'), INT32_MAX);
    value = static_cast<int32_t>(v);
    return true;
}

}  // namespace

// ---- the furnace ----

Tmirv_GoldStoveForm::Tmirv_GoldStoveForm() {
    SetBounds(280, 120, 236, 312);
    SetBorderWidth(8);
    picture = orgwin::Pic("lote02");
    refineButton = MakeHudButton(this, 82, 292, 90, 40, orgwin::PicName("gstove4", "gstove4s"), [this] { ShowRecipeList(); });
    MakeHudButton(this, 232, 0, 16, 16, "cls002", [this] { Close(); });
}

Tmirv_GoldStoveForm::~Tmirv_GoldStoveForm() { forget<Tmirv_GoldStoveForm>(this); }

void Tmirv_GoldStoveForm::Open() {
    // A product remembered in the skill window replaces this window's own, so a reopened furnace
    // carries on with the same recipe.
    if (auto* skills = find<Tmirv_HighLevelSkill>(); skills && skills->furnaceProduct != 0) product = skills->furnaceProduct;
    orgwin::ShowModal(this);
}

void Tmirv_GoldStoveForm::Close() { CloseFormLater(this); }

void Tmirv_GoldStoveForm::ShowRecipeList() {
    auto* list = find<TDask_Form>();
    if (!list) return;
    list->CloseForRefill();
    list->backgroundName = "add005";
    list->SetBounds(280, 120, 238, 240);
    list->title = "炼金术"_gbk + goldstove::ModeText(StoveFacts().mode);
    list->titleColor = 2113;
    list->ClearLines();
    for (int32_t row = 1; row <= goldstove::Rows; ++row) list->AddLine(StoveRowName(row));
    list->SetRowHeight(28);
    list->SetFirstLineTop(40);
    // The callbacks look the furnace up again instead of capturing this, because the shared list
    // may outlive the window.
    list->onClick = [](int32_t line) {
        if (auto* w = find<Tmirv_GoldStoveForm>()) w->ChooseRecipe(line);
    };
    list->onHover = [](int32_t line) {
        if (auto* w = find<Tmirv_GoldStoveForm>()) w->ShowMaterials(line);
    };
    list->ShowList(TDask_Form::FixedMode);
}

// Gives the recipe's position in the table, which is what the furnace request carries, not the
// product number. 0 stands for no usable recipe and makes callers stop.
int32_t Tmirv_GoldStoveForm::RecipeIndex() const {
    if (product <= 0 || product > 0xFFFF) return 0;
    if (!find<TVosk_ComPos>()) make<TVosk_ComPos>();
    const int32_t index = the<TVosk_ComPos>().RecordOf(static_cast<uint32_t>(product));
    return index >= 1 && index <= TVosk_ComPos::Capacity ? index : 0;
}

void Tmirv_GoldStoveForm::ChooseRecipe(int32_t row) {
    if (row < 1 || row > goldstove::Rows) return;
    auto* skills = find<Tmirv_HighLevelSkill>();
    const auto* role = find<Tzor_Role>();
    if (!skills || !role) return;
    const FurnaceFacts facts = StoveFacts();
    // The row is stored before the level and servant checks, so a refused choice still changes
    // furnaceRow, while product and furnaceProduct keep their earlier values.
    skills->furnaceRow = static_cast<uint8_t>(row);
    if (!goldstove::LevelAllows(row, facts.level)) return orgwin::Notice("等级不足"_gbk);
    const bool servant = skills->servantHired;
    if (servant) {
        if (row >= 5) return orgwin::Notice("请先取消雇用仆人才能练制5级以上虚拟宝物"_gbk);
        if (role->Money() < StoveServantMoney(row, facts.mode)) return orgwin::Notice("雇用仆人状态下 金钱不足"_gbk);
        // The result of each piece checks the servant's money again for this row.
        skills->servantGrade = static_cast<uint8_t>(row);
    }
    product = goldstove::ProductOf(row, facts.mode);
    skills->furnaceProduct = product;
    const RecipeRecord* recipe = StoveRecipe(product);
    if (!recipe || RecipeIndex() == 0) return;
    // Wearing the auto-refine item skips both the material count and the prompt. largest must be
    // set before the call, because OnCountEntered compares the count with it.
    if (!servant && WearsAutoRefineItem(*role)) {
        largest = goldstove::MaxPieces;
        return OnCountEntered(true, std::to_string(goldstove::MaxPieces));
    }
    largest = goldstove::PiecesAllowed(*recipe, [role](uint16_t item) { return role->CountItemSlots(item); });
    // A servant run passes this point even with largest at 0, since OnCountEntered does not apply
    // that limit to it.
    if (!servant && largest == 0) return orgwin::Notice("原料不够"_gbk);
    const std::string prompt = servant ? "你要系统自动帮你合成吗？"_gbk
                                       : "目前身上有"_gbk + std::to_string(largest) + "份原料可以合成「"_gbk +
                                             StoveItemName(product) + "」，你要系统自动帮你合成吗？"_gbk;
    if (auto* input = find<Tzor_TextInputForm>())
        input->AskText(prompt, [](bool ok, const std::string& text) {
            if (auto* w = find<Tmirv_GoldStoveForm>()) w->OnCountEntered(ok, text);
        });
}

void Tmirv_GoldStoveForm::OnCountEntered(bool ok, const std::string& text) {
    int32_t typed = 0;
    if (!StoveDigits(text, typed)) return orgwin::Notice("请输入正确数字"_gbk);
    if (!ok) return;
    auto* skills = find<Tmirv_HighLevelSkill>();
    if (!skills) return;
    const bool servant = skills->servantHired;
    // A servant run takes MaxPieces whatever number was typed. Otherwise the typed number counts:
    // with largest at 12, 12 is accepted and 15 refused.
    const int32_t pieces = servant ? goldstove::MaxPieces : typed;
    if (!servant && pieces > largest) return orgwin::Notice("超过可合成数量数量"_gbk);
    // Nothing asked for, nothing refined.
    if (pieces <= 0) return;
    skills->remainingRuns = pieces;
    RefineNext();
}

void Tmirv_GoldStoveForm::RefineNext() {
    const auto* role = find<Tzor_Role>();
    const int32_t index = RecipeIndex();
    if (!role || index == 0) return StopRun();
    // Carrying exactly the maximum load already counts as overloaded and ends the whole run, not
    // just this piece.
    if (role->GetCarriedWeight() >= role->GetMaxLoad()) {
        orgwin::Notice("负重超载,无法合成"_gbk);
        return StopRun();
    }
    SendPiece(index);
}

// The cursor mode set here is how CancelByPress recognises a piece in progress. startTime is not
// touched, so sending alone does not start the timer that Tick watches.
void Tmirv_GoldStoveForm::SendPiece(int32_t index) {
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendFurnaceRequest(index);
    if (auto* cursor = find<Tzor_Cursor>()) {
        cursor->LoadModeCursor(1, FurnaceCursorSlot, "cursor\\Cur64_02.ani");
        cursor->SetMode(FurnaceCursorSlot);
        cursor->SetActionMode(true);
    }
}

// Restores a run from a saved row and count. Negative counts become 0, and the first piece goes
// straight to SendPiece, without the load check of RefineNext.
void Tmirv_GoldStoveForm::ResumeRun(int32_t row, int32_t pieces) {
    auto* skills = find<Tmirv_HighLevelSkill>();
    if (!skills) return;
    // A saved row outside 1..6 names no product: the window shows, nothing is asked.
    const bool known = row >= 1 && row <= goldstove::Rows;
    skills->furnaceRow = known ? static_cast<uint8_t>(row) : 0;
    skills->remainingRuns = known ? std::max(pieces, 0) : 0;
    product = goldstove::ProductOf(row, StoveFacts().mode);
    skills->furnaceProduct = product;
    const int32_t index = RecipeIndex();
    if (index == 0 || skills->remainingRuns == 0) return;
    SendPiece(index);
}

// Ends the run on this side only: nothing is sent, and the chosen product stays for the next
// opening.
void Tmirv_GoldStoveForm::StopRun() {
    startTime = 0;
    if (auto* skills = find<Tmirv_HighLevelSkill>()) skills->remainingRuns = 0;
    PlainStovePointer();
}

void Tmirv_GoldStoveForm::Tick(uint32_t now) {
    const auto* skills = find<Tmirv_HighLevelSkill>();
    if (startTime == 0 || !skills || skills->remainingRuns <= 0) return;
    // The unsigned subtraction stays right when the tick counter wraps: a start at 0xFFFFFF00 and
    // a now of 0x100 give 512.
    if (now - startTime < (fastTestPeriod ? goldstove::TestPieceMs : goldstove::PieceMs)) return;
    // ready lets one open request through and is then cleared, so later periods send nothing until
    // it is set again. The period restarts either way.
    if (ready) {
        if (auto* sender = find<Tzor_MsgSender>()) sender->SendFurnaceOpen();
        ready = false;
    }
    startTime = now;
}

void Tmirv_GoldStoveForm::CancelByPress(int32_t pointerMode) {
    auto* skills = find<Tmirv_HighLevelSkill>();
    // Only the furnace cursor means a piece is under way, so only then are requests sent.
    // servantHired has to be read before it is cleared, or the servant's cancellation would never
    // go out. The timer and remaining count are reset for any pointer mode.
    if (pointerMode == FurnaceCursorSlot) {
        auto* sender = find<Tzor_MsgSender>();
        if (skills && skills->servantHired && sender) sender->SendCancelPorter();
        if (skills) skills->servantHired = false;
        if (sender) sender->SendComposeInterrupt();
        orgwin::Notice("合成中断"_gbk);
    }
    startTime = 0;
    if (skills) skills->remainingRuns = 0;
}

// Rows count from 0 here, so one is added for ProductOf. The marker positions are listed one by
// one because their spacing is uneven, 30 or 31 pixels.
void Tmirv_GoldStoveForm::ShowMaterials(int32_t row) {
    const auto* list = find<TDask_Form>();
    if (!list || row < 0 || row >= goldstove::Rows) return;
    static constexpr int32_t lineY[goldstove::Rows] = {38, 69, 100, 130, 161, 192};
    UiPainter& p = Painter();
    p.DrawPic(p.FindPic("add004"), list->left + 175, list->top + lineY[row], true);
    const RecipeRecord* recipe = StoveRecipe(goldstove::ProductOf(row + 1, StoveFacts().mode));
    if (!recipe) return;
    int32_t y = list->top + 40;
    for (const RecipeMaterial& m : recipe->materials) {
        // The first material without a quantity ends the list; entries after it are not shown.
        if (m.quantity <= 0) break;
        p.DrawText(0, list->left + list->width + 4, y, 0, 31, 0, 200, 16,
                   StoveItemName(m.item) + std::to_string(m.quantity), true);
        y += 18;
    }
}

void Tmirv_GoldStoveForm::Draw() {
    UiPainter& p = Painter();
    p.DrawPic(picture, left, top, true);
    p.DrawPic(p.FindPic("gstove"), left + 11, top + 12, true);
    const int32_t frame = p.FindPic("life05");
    p.DrawPic(frame, left + 11, top + 260, true);
    if (startTime != 0) {
        const uint32_t elapsed = FrameTick - startTime;
        // Dividing first makes the bar grow in steps of 1500 ticks: 150000 elapsed gives 100 steps
        // and 110 pixels. It is full at 200 pixels, from 182 steps on, and stays there.
        const int32_t width = static_cast<int32_t>(std::min<uint32_t>(elapsed / 1500 * 110 / 100, 200));
        if (width > 0) p.DrawPicRect(p.FindPic("life06"), left + 22, top + 266, {0, 0, width, 8}, true);
    }
    const FurnaceFacts facts = StoveFacts();
    p.DrawPic(p.FindPic("gstove1"), left + 11, top + 190, true);
    // Level 50 fills 115 of the 230 pixels. Multiplying before dividing matters, since level / 100
    // would be 0 for every level below 100.
    const int32_t bar = 230 * std::clamp<int32_t>(facts.level, 0, 100) / 100;
    if (bar > 0) p.DrawPicRect(p.FindPic("gstove2"), left + 17, top + 196, {0, 0, bar, 26}, true);
    if (captionHovered) {
        const std::string caption = goldstove::ModeText(facts.mode) + "Lv:" + std::to_string(facts.level) +
                                    " Exp:" + std::to_string(facts.experience);
        // Four pixels per byte is half of an eight-pixel character, which centres the caption: 20
        // bytes start at left + 52.
        p.DrawText(0, left + 132 - static_cast<int32_t>(caption.size()) * 4, top + 210 + captionOffset, 0, 31, 0, 240,
                   16, caption, true);
    }
}

void Tmirv_GoldStoveForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    const UiRect hover{left + 17, top + 196, left + 17 + 230, top + 196 + 26};
    captionHovered = hover.Holds(manager.pointerX, manager.pointerY);
    if (!captionHovered) captionOffset = 0;
    else if (captionOffset < 25) captionOffset = static_cast<uint8_t>(captionOffset + 3);
    // Draw reads captionHovered and captionOffset, so both are settled before it runs.
    Draw();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

// ---- the help window ----

Tmirv_ExplainForm::Tmirv_ExplainForm() {
    SetBounds(240, 30, 317, 449);
    SetBorderWidth(8);
    picture = orgwin::Pic("lote04");
    MakeHudButton(this, 126, 392, 48, 20, orgwin::PicName("flw002", "flw002s"), [this] { Proceed(); });
}

Tmirv_ExplainForm::~Tmirv_ExplainForm() { forget<Tmirv_ExplainForm>(this); }

void Tmirv_ExplainForm::Open() { orgwin::ShowModal(this); }

// The furnace opens only for a player with a mode; without one a notice appears instead. The help
// window closes in both cases.
void Tmirv_ExplainForm::Proceed() {
    if (StoveFacts().mode != 0) FormInstance<Tmirv_GoldStoveForm>().Open();
    else orgwin::Notice("无炼金术技能 无法使用此工具"_gbk);
    Close();
}

void Tmirv_ExplainForm::Close() { CloseFormLater(this); }

void Tmirv_ExplainForm::Draw() {
    UiPainter& p = Painter();
    p.DrawPic(picture, left, top, true);
    // The text is laid out at fixed offsets, so a longer paragraph could run into the one 95
    // pixels below it.
    p.DrawText(2, left + 69, top + 25, 0, 31, 0, 240, 24, "炼金炉使用说明"_gbk, true);
    p.DrawText(0, left + 34, top + 80, 0, 31, 0, 240, 16,
               "1.想要学习炼金术，必须要到四座城的出生点附近找炼金术士并向其学习炼金术。"_gbk, true);
    p.DrawText(0, left + 34, top + 175, 0, 31, 0, 240, 16,
               "2.炼金术分为炼丹药与炼器具两种，两种都能炼制出虚拟宝物，但是一个人只能选择其中一种修炼。"_gbk, true);
    p.DrawText(0, left + 34, top + 270, 0, 31, 0, 240, 16,
               "3.由于炼制宝物不易，所以每炼制一次需要耗时游戏时间半个时辰，且每次炼制除了有机会炼制出宝物以外还能让熟练度有所增加。"_gbk,
               true);
}

void Tmirv_ExplainForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}
