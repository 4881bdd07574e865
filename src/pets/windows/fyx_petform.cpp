/*
 * Shows the role's companion with its attributes, animated figure, feed grid and command buttons.
 * OpenInstance makes the window if needed and shows it; Show copies the role's record into view
 * and lists the feed in the bag, and Update refreshes that copy on each pass while visible.
 * Commands are sent as server requests, so view changes only when the role's data does. The feed
 * grid, its arrows and its thumb share topRow, rowCount and visibleRows. Close merely hides the
 * window, while Drop gives it up, and the next opening builds a new one.
 */
#include "pets/windows/fyx_petform.h"

#include <algorithm>

#include "account/zor_dialogs.h"
#include "account/zor_textinput.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "hud/hud_button.h"
#include "media/zor_tpu_chin.h"
#include "net/msgsender.h"
#include "pets/windows/fyx_petitemimage.h"
#include "pets/windows/fyx_petpointform.h"
#include "pets/windows/mirv_petskillform.h"
#include "pets/windows/pet_figure_offsets.h"
#include "pets/windows/rald_petbankform.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"
#include "ui/uipaint.h"
#include "ui/zor_menuhandler.h"
#include "ui/zor_scroll.h"
#include "world/zor_followers.h"
#include "world/zor_manmanager.h"

namespace {

// The thumb's top edge travels these 58 pixels; the drag handler and PlaceFeedThumb convert
// between this range and topRow.
constexpr int32_t FeedThumbMin = 250, FeedThumbMax = 308;

Tzor_MsgSender* Sender() { return find<Tzor_MsgSender>(); }

// Null when there is no manager, no own character or no companion. The pointer is borrowed from
// the character, so callers fetch it anew instead of storing it.
Tfyx_Pet* OwnCompanion() {
    auto* men = find<Tzor_ManManager>();
    Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
    return own ? own->pet.get() : nullptr;
}

// 12 pixels a character as the layout gives them, or wider where the font in use is wider, so that a
// label never breaks inside its row.
int32_t RowWrap(UiPainter& paint, const std::string& text, int32_t charBytes) {
    // charBytes is 2 for Chinese labels and 1 for values: a six-byte label counts as three
    // characters and gets at least 36 pixels.
    const auto chars = static_cast<int32_t>(text.size()) / charBytes;
    return std::max(12 * chars, paint.TextWidth(0, text, 0));
}

// The constructor calls this once per button, so the language variant of a picture is fixed when
// the window is built.
const char* Pick(const char* simplified, const char* other) { return IsSimplifiedChinese(false) ? simplified : other; }

}  // namespace

// One shared set, created on the first call. A hook may be unset, so users test it before calling.
PetWindowHooks& ThePetWindowHooks() {
    static PetWindowHooks hooks;
    return hooks;
}

Tfyx_PetForm::Tfyx_PetForm() {
    SetBounds(135, 58, 535, 421);
    background = Painter().FindPic("pad001");
    const bool simplified = IsSimplifiedChinese(false);
    MakeHudButton(this, 72, 364, 48, 20, Pick("pad006s", "pad006"), [this] { ScoldClick(); });
    MakeHudButton(this, 138, 364, 48, 20, Pick("pad007s", "pad007"), [this] { PunishClick(); });
    MakeHudButton(this, 205, 364, 48, 20, Pick("pad008s", "pad008"), [this] { DiscardClick(); });
    MakeHudButton(this, 280, 364, 48, 20, Pick("pad022s", "pad022"), [this] { RenameClick(); });
    MakeHudButton(this, 351, simplified ? 362 : 364, 48, 20, Pick("pad010s", "pad010"), [this] { SkillsClick(); });
    MakeHudButton(this, 419, simplified ? 362 : 364, 48, 20, Pick("pad011s", "pad011"),
                  [this] { GrowthPointsClick(); });
    MakeHudButton(this, 172, 390, 48, 20, Pick("pet002s", "pet002"), [this] { PetPackClick(); });
    MakeHudButton(this, 314, 390, 48, 20, Pick("pet003s", "pet003"), [this] { PlayClick(); });
    MakeHudButton<Tzor_CloseButton>(this, 463, 36, 16, 16, "cls002");
    MakeHudButton(this, 222, 226, 16, 20, "pad002", [this] { FeedUpClick(); });
    MakeHudButton(this, 222, 323, 16, 20, "pad003", [this] { FeedDownClick(); });
    feedThumb_ = MakeShownThumb(this, Tzor_ScrollButton::Vertical, 218, FeedThumbMin, 10, 10, FeedThumbMin,
                                FeedThumbMax, "scr003");
    feedThumb_->OnMove = [this] {
        // With no hidden rows there is nothing to scroll, and topRow stays as it is.
        if (rowCount <= visibleRows) return;
        // Scales the thumb's travel to the hidden rows. With two hidden rows, position 279 gives
        // 29 * 2 / 58 = 1, and 308 gives 2. The division rounds down, so the last row is reached
        // only at the very bottom.
        topRow = std::max(0, (feedThumb_->Position() - FeedThumbMin) * (rowCount - visibleRows) /
                                 (FeedThumbMax - FeedThumbMin));
    };
    // The pager keeps page 1: the window has one attribute page.
    MakeHudButton(this, 269, 322, 21, 18, "pad004", [this] { page = page > 1 ? page - 1 : page; });
    MakeHudButton(this, 465, 322, 21, 18, "pad005", [this] { page = page < pageCount ? page + 1 : page; });
    // Both ends of this thumb's travel are 293, so it stays put, in keeping with the single page.
    MakeShownThumb(this, Tzor_ScrollButton::Horizontal, 293, 320, 10, 10, 293, 293, "scr003");
    for (int32_t r = 0; r < VisibleRows; ++r)
        for (int32_t c = 0; c < Columns; ++c) {
            // Cells are made row by row, so cells holds them in the order r * Columns + c.
            auto* cell = new Tfyx_PetItemImage(this, 1, c, r);
            cell->SetBounds(58 + 40 * c, 225 + 40 * r, Tfyx_PetItemImage::Size, Tfyx_PetItemImage::Size);
            cells.push_back(cell);
        }
    Reset();
}

// The growth point window belongs to this one. It is taken out of the manager before being
// deleted, so the manager is not left with a pointer to a destroyed form.
Tfyx_PetForm::~Tfyx_PetForm() {
    if (pointForm) {
        if (auto* manager = find<Tzor_MenuHandler>()) manager->RemoveForm(pointForm);
        delete pointForm;
    }
    forget<Tfyx_PetForm>(this);
}

// Reopening a hidden window goes through Show as well, so its data is refreshed each time.
Tfyx_PetForm& Tfyx_PetForm::OpenInstance() {
    Tfyx_PetForm* w = find<Tfyx_PetForm>();
    if (!w) {
        w = new Tfyx_PetForm;
        adopt<Tfyx_PetForm>(w);
        FreedAtRunEnd<Tfyx_PetForm>();
        if (auto* manager = find<Tzor_MenuHandler>()) manager->AddForm(w);
    }
    w->Show();
    return *w;
}

// Gives the window up at once but leaves its destruction to the manager's queue. Button handlers
// of this same window call Drop, so an immediate delete would destroy the object whose code is
// still running.
void Tfyx_PetForm::Drop() {
    auto* w = find<Tfyx_PetForm>();
    if (!w) return;
    // Done first, so that find no longer returns this window and OpenInstance can build a new one
    // while the old still waits to be freed.
    forget<Tfyx_PetForm>(w);
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->SetModal(false, w);
        manager->RemoveForm(w);
        manager->QueueFree(w);
    } else {
        delete w;
    }
}

void Tfyx_PetForm::Reset() {
    direction = 5;
    interval = 150;
    // Starting from the current tick gives the first frame its full interval.
    lastTick = FrameTick;
    // Figure 0 keeps DrawFigure idle until RefreshFromRole has found a companion.
    view.figure = 0;
    frame = 0;
    page = pageCount = 1;
    topRow = rowCount = 0;
    visibleRows = VisibleRows;
    feed.clear();
}

void Tfyx_PetForm::Show() {
    RefreshFromRole();
    RebuildFeedList();
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->SetFocus(this);
        manager->SetModal(true, this);
    }
    visible = true;
    const auto* role = find<Tzor_Role>();
    // Checked only on showing, so the notice does not repeat with every redraw.
    if (role && role->GetPetField(11) < 50) notices::Notice("Q宝心情不好，无法用心帮你做事"_gbk, 0);
}

// The object and its scroll position survive for the next opening. Without a manager this does
// nothing.
void Tfyx_PetForm::Close() {
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->SetModal(false, this);
        manager->QueueHide(this);
    }
}

// Combines two sources: the figure comes from the companion in the world, the rest from the role.
// If either is missing, view keeps its earlier values instead of being cleared.
void Tfyx_PetForm::RefreshFromRole() {
    Tfyx_Pet* companion = OwnCompanion();
    const auto* role = find<Tzor_Role>();
    if (!companion || !role) return;
    // Set before the record is checked, so the figure is updated even if the role has no current
    // pet record.
    view.figure = companion->figure;
    const PetRecord* p = role->CurrentPet();
    if (!p) return;
    view.kind = static_cast<uint32_t>(p->kind);
    view.name = p->name.substr(0, NameBytes);
    view.learning = p->learning;
    view.stamina = p->stamina;
    view.strength = p->strength;
    view.speed = p->speed;
    view.tameness = p->tameness;
    view.growth = static_cast<uint32_t>(p->growth);
    view.satiety = p->satiety;
    view.fatigue = p->fatigue;
    view.moodValue = p->moodValue;
    view.mood = p->mood;
    view.sick = p->sick;
    view.growthPoints = p->growthPoints;
    view.innateExperience = p->innateExperience;
    view.innateSkill = static_cast<int16_t>(role->GetPetInnateSkill());
    // The loop runs over view's array, so the record must hold at least as many skills.
    for (size_t i = 0; i < view.skillExperience.size(); ++i) view.skillExperience[i] = p->skills[i].experience;
}

// Copies the feed items of bag page 3 in slot order, up to MaxFeedEntries. Positions in this list
// are what FeedAt receives, so they refer to the list as last built, not to bag slots.
void Tfyx_PetForm::RebuildFeedList() {
    feed.clear();
    if (const auto* role = find<Tzor_Role>()) {
        const BagPage& bag = role->Page(3);
        for (const InventorySlot& s : bag.slots) {
            if (static_cast<int32_t>(feed.size()) >= MaxFeedEntries) break;
            if (IsFeedItem(s.item)) feed.push_back({s.item, s.value, s.uses, static_cast<int32_t>(s.price)});
        }
    }
    visibleRows = VisibleRows;
    // Rounds up, so a partly filled row counts as a full one: five entries in rows of four would
    // make two.
    const int32_t filledRows = (static_cast<int32_t>(feed.size()) + Columns - 1) / Columns;
    // Two further rows are added to the filled ones, so an empty list still has a rowCount of 2.
    rowCount = filledRows + 2;
    // A shorter list after items left the bag must not leave the grid scrolled past its end.
    topRow = std::clamp(topRow, 0, std::max(0, rowCount - visibleRows));
    // Follows the clamp, because the thumb is placed from topRow and rowCount.
    PlaceFeedThumb();
}

// Positions past the last entry give null, which is the normal case for an empty cell. The pointer
// refers into feed and is valid only until the list is rebuilt.
const FeedEntry* Tfyx_PetForm::FeedEntryAt(int32_t position) const {
    return position >= 0 && position < static_cast<int32_t>(feed.size()) ? &feed[static_cast<size_t>(position)]
                                                                           : nullptr;
}

// Decides whether a feed item may be given to a pet kind; items not listed are refused. The pairs
// follow no fixed offset (54008 goes with 52001, 54006 with three kinds), so a new kind has to be
// entered by hand.
bool Tfyx_PetForm::FeedSuits(uint16_t item, int32_t kind) {
    switch (item) {
        // These five suit every kind, including the 0 that FeedAt passes when there is no role.
        case 54001: case 54009: case 54010: case 54011: case 54013: return true;
        case 54002: return kind == 52002 || kind == 52009;
        case 54003: return kind == 52003;
        case 54004: return kind == 52004;
        case 54005: return kind == 52005 || kind == 52013;
        case 54006: return kind == 52006 || kind == 52010 || kind == 52012;
        case 54007: return kind == 52007;
        case 54008: return kind == 52001;
        case 54012: return kind == 52011;
        case 54014: return kind == 52015;
        case 54015: return kind == 52008 || kind == 52017 || kind == 52018;
        case 54016: return kind == 52016 || kind == 52019;
        case 54017: return kind == 52014;
        default: return false;
    }
}

// Ignores empty cells silently, but tells the player when the feed does not suit the pet. The
// entry is not removed here; the list changes when RebuildFeedList runs again.
void Tfyx_PetForm::FeedAt(int32_t position) {
    if (position < 0 || position > 255) return;
    const FeedEntry* e = FeedEntryAt(position);
    if (!e || !IsFeedItem(e->item)) return;
    const auto* role = find<Tzor_Role>();
    const int32_t kind = role ? role->GetPetKind() : 0;
    if (!FeedSuits(e->item, kind)) {
        notices::Notice("你喂错饲料啦...."_gbk, 0);
        return;
    }
    auto* sender = Sender();
    if (!sender) return;
    // Two of the items have requests of their own, and the one for 54010 carries no item number;
    // the other feeds share the last request.
    if (e->item == 54009) sender->SendPetRequest15(e->item);
    else if (e->item == 54010) sender->SendPetRequest14();
    else sender->SendPetRequest13(e->item);
}

// A sick pet only produces a notice and nothing is sent. If there is no role to ask, the request
// still goes out.
void Tfyx_PetForm::ScoldClick() {
    const auto* role = find<Tzor_Role>();
    if (role && role->GetPetField(9) == 1) {
        notices::Notice("生病的Q宝,对你的责骂毫无反应"_gbk, 0);
        return;
    }
    if (auto* sender = Sender()) sender->SendPetScold();
}

void Tfyx_PetForm::PunishClick() {
    const auto* role = find<Tzor_Role>();
    if (role && role->GetPetField(9) == 1) {
        notices::Notice("生病的Q宝,对你的处罚毫无反应"_gbk, 0);
        return;
    }
    if (auto* sender = Sender()) sender->SendPetPunish();
}

void Tfyx_PetForm::DiscardClick() {
    const auto* role = find<Tzor_Role>();
    if (!role) return;
    // The pet must be emptied first: money or items left with it stop the command before the
    // question is asked.
    if (role->GetPetMoney() != 0 || role->PetHasItems()) {
        notices::Notice("目前Q宝还有金钱或物品,无法抛弃"_gbk, 0);
        return;
    }
    if (auto* ask = find<Tzor_OKCancelForm>())
        ask->AskWithId(0, "确定要抛弃"_gbk + view.name, [](bool ok, int32_t) {
            // The window is looked up again instead of being captured, because it may have been
            // dropped while the question was open.
            if (auto* w = find<Tfyx_PetForm>(); ok && w) w->DiscardConfirmed();
        });
}

void Tfyx_PetForm::DiscardConfirmed() {
    const auto* role = find<Tzor_Role>();
    // The pet is identified when the answer comes. The window closes even if nothing could be
    // sent.
    if (auto* sender = Sender(); sender && role) sender->SendPetRequest12(role->currentPet);
    Close();
}

void Tfyx_PetForm::RenameClick() {
    if (auto* input = find<Tzor_TextInputForm>())
        input->AskText("请输入新的名字"_gbk, [](bool ok, const std::string& text) {
            if (auto* w = find<Tfyx_PetForm>()) w->RenameEntered(ok, text);
        });
}

// Handles the first answer and each repeated one. An empty or overlong name asks again with the
// reason as the prompt, and the callback leads back here until the name passes or the player
// cancels.
void Tfyx_PetForm::RenameEntered(bool ok, const std::string& text) {
    if (!ok) return;
    // A forbidden word ends the renaming with a message and does not ask again. If the hook is not
    // set, this check is skipped.
    if (auto& h = ThePetWindowHooks(); h.hasForbiddenWord && h.hasForbiddenWord(text)) {
        if (auto* box = find<Tzor_MessageForm>()) box->ShowMessage("请输入正确名称"_gbk);
        return;
    }
    std::string again;
    if (text.empty()) again = "名字不可为空白!请输入新的名字"_gbk;
    else if (text.size() > NameBytes) again = "名称最长五个中文字(十个英文字)!请输入新的名字"_gbk;
    if (again.empty()) {
        // view.name is not changed here; the new name appears once the role's record carries it.
        if (auto* sender = Sender()) sender->SendPetRename(text);
        return;
    }
    if (auto* input = find<Tzor_TextInputForm>())
        input->AskText(again, [](bool answered, const std::string& next) {
            if (auto* w = find<Tfyx_PetForm>()) w->RenameEntered(answered, next);
        });
}

void Tfyx_PetForm::SkillsClick() {
    // Either innate experience or experience in one of the skills is enough to open the skill
    // window.
    bool any = view.innateExperience > 0;
    for (int32_t e : view.skillExperience) any = any || e > 0;
    if (!any) {
        if (auto* box = find<Tzor_MessageForm>()) box->ShowMessage(view.name + "未学会任何技能"_gbk);
        return;
    }
    // Dropping first ends this window's modal state before the skill window opens. No member may
    // be used after this line.
    Drop();
    Tmirv_PetSkillForm::OpenInstance();
}

// The point window is made on first use and kept for later clicks; the destructor deletes it.
void Tfyx_PetForm::GrowthPointsClick() {
    if (!pointForm) {
        pointForm = new Tfyx_PetPointForm;
        if (auto* manager = find<Tzor_MenuHandler>()) manager->AddForm(pointForm);
    }
    pointForm->Show();
}

void Tfyx_PetForm::PetPackClick() {
    // Does nothing if the pack window is already open or there is no companion to show it for.
    if (find<Trald_PetBankForm>() || !OwnCompanion()) return;
    Trald_PetBankForm::OpenInstance();
    Drop();
}

void Tfyx_PetForm::PlayClick() {
    if (Tfyx_Pet* companion = OwnCompanion()) {
        // The start tick belongs to the class, not to one pet, so this restarts it for all
        // companions. The local state is set without waiting for the server, and the request is
        // sent even if no companion was found.
        Tfyx_Pet::errandStartTick = FrameTick;
        companion->playing = 1;
        companion->errandOffset = 0;
    }
    if (auto* sender = Sender()) sender->SendPetRequest35();
    Drop();
}

void Tfyx_PetForm::FeedUpClick() {
    if (topRow >= 1) --topRow;
    PlaceFeedThumb();
}

void Tfyx_PetForm::FeedDownClick() {
    // If the rows all fit, the difference is zero or negative and topRow stays at 0.
    if (topRow < rowCount - visibleRows) ++topRow;
    PlaceFeedThumb();
}

// The reverse of the drag handler: with three hidden rows, topRow 2 puts the thumb at 250 + 58 * 2
// / 3 = 288. The early return also prevents a division by zero when the rows just fit.
void Tfyx_PetForm::PlaceFeedThumb() {
    if (!feedThumb_ || rowCount <= visibleRows) return;
    feedThumb_->top = FeedThumbMin + (FeedThumbMax - FeedThumbMin) * topRow / (rowCount - visibleRows);
}

// The limits are inclusive: 40 still gets the first colour and 50 the second.
uint16_t Tfyx_PetForm::TamenessColour(uint8_t v) { return v <= 40 ? 0xF800 : v <= 50 ? 0xFFE0 : 0xFFFF; }
uint16_t Tfyx_PetForm::SatietyColour(uint8_t v) { return v <= 30 ? 0xF800 : v <= 50 ? 0xFFE0 : 0xFFFF; }
// Fatigue is rated on a scale of 200, and high values are the bad ones. The percentage rounds
// down, so 121 still counts as 60 and the colour changes at 122, then again at 182.
uint16_t Tfyx_PetForm::FatigueColour(uint8_t v) {
    const int32_t percent = v * 100 / 200;
    return percent <= 60 ? 0xFFFF : percent <= 90 ? 0xFFE0 : 0xF800;
}

// Gives the ticks per animation frame, so a smaller number means faster movement. Sickness is
// tested first and overrides mood: a sick pet moves at 400 even with mood 3, which would otherwise
// give 50.
uint32_t Tfyx_PetForm::FrameInterval(uint8_t sick, uint8_t mood) {
    if (sick == 1) return 400;
    switch (mood) {
        case 2: return 100;
        case 3: return 50;
        case 4: return 300;
        default: return 150;
    }
}

// Gives the drawing position relative to the window. Figures 20500 to 20518 index the table
// directly, so 20503 gives {153, 135}; others use a common default. A longer table needs the upper
// limit raised with it.
std::pair<int32_t, int32_t> Tfyx_PetForm::FigureOffset(int32_t figure) {
    static constexpr std::array<std::pair<int32_t, int32_t>, 19> offsets{{
        {145, 132}, {145, 121}, {147, 137}, {153, 135}, {152, 145}, {142, 133}, {149, 135},
        {150, 125}, {146, 105}, {150, 142}, {147, 145}, {147, 163}, {148, 113}, {142, 110},
        {149, 135}, {147, 157}, {147, 108}, {150, 129}, {147, 150},
    }};
    if (figure >= 20500 && figure <= 20518) return offsets[static_cast<size_t>(figure - 20500)];
    return {145, 145};
}

void Tfyx_PetForm::Draw() { Painter().DrawPic(background, left, top, true); }

void Tfyx_PetForm::DrawFigure() {
    if (view.figure <= 0) return;
    // Worked out on each draw, so a change of mood or health alters the speed without restarting
    // the eight-frame cycle.
    interval = static_cast<uint16_t>(FrameInterval(view.sick, view.mood));
    if (FrameTick - lastTick > interval) {
        frame = frame >= 7 ? 0 : frame + 1;
        lastTick = FrameTick;
    }
    const auto [dx, dy] = FigureOffset(view.figure);
    DrawPetFigure(view.figure, frame, 5, 2, left + dx, top + dy);
}

void Tfyx_PetForm::DrawInfo() {
    // Refreshing here keeps the numbers current while the window stays open. DrawFigure runs
    // earlier in Update and therefore uses the values of the previous pass.
    RefreshFromRole();
    UiPainter& paint = Painter();
    const auto len = static_cast<int32_t>(view.name.size());
    // Moves the start 7 pixels left per byte to keep the name centred around 146: a ten-byte name
    // starts at 76.
    paint.DrawText(2, left + 146 - 7 * len, top + 189, 1, 0x07FF, 0, 24 * len, 24, view.name, true);
    paint.DrawText(0, left + 124, top + 22, 0, 0xA815, 0, 420, 12, "欲喂食Q宝请在饲料图形上按下滑鼠右键"_gbk, true);
    if (page != 1) return;
    // Stays empty for a mood without a text; the row then shows its label alone.
    std::string moodText;
    uint16_t moodColour = 0xFFFF;
    switch (view.mood) {
        case 0: moodText = "正常"_gbk; break;
        case 2: moodText = "高兴"_gbk; break;
        case 3: moodText = "愤怒"_gbk, moodColour = 0xF800; break;
        case 4: moodText = "伤心"_gbk, moodColour = 0xFFE0; break;
        default: break;
    }
    struct Row {
        std::string label;
        std::string value;
        uint16_t colour;
        // Default column of the values; the last row sets 360 instead, to clear its longer label.
        int32_t x = 340;
    };
    const Row rows[] = {
        {"驯服度"_gbk, std::to_string(view.tameness), TamenessColour(view.tameness)},
        {"成长值"_gbk, std::to_string(view.growth), 0xFFFF},
        {"饱食度"_gbk, std::to_string(view.satiety), SatietyColour(view.satiety)},
        {"疲劳值"_gbk, std::to_string(view.fatigue), FatigueColour(view.fatigue)},
        {"学习力"_gbk, std::to_string(view.learning), 0xFFFF},
        {"力量"_gbk, std::to_string(view.strength), 0xFFFF},
        {"体能"_gbk, std::to_string(view.stamina), 0xFFFF},
        {"速度"_gbk, std::to_string(view.speed), 0xFFFF},
        {"情绪"_gbk, moodText, moodColour},
        {"状态"_gbk, view.sick == 1 ? "生病"_gbk : "正常"_gbk, view.sick == 1 ? uint16_t{0xF800} : uint16_t{0xFFFF}},
        {"成长点数"_gbk, std::to_string(view.growthPoints), 0xFFFF, 360},
    };
    int32_t y = 65;
    for (const Row& r : rows) {
        paint.DrawText(0, left + 280, top + y, 0, 0xFFE0, 0, RowWrap(paint, r.label, 2), 12, r.label, true);
        if (!r.value.empty())
            paint.DrawText(0, left + r.x, top + y, 0, r.colour, 0, RowWrap(paint, r.value, 1), 12, r.value, true);
        // Advances even when the value was skipped, so the rows below keep their places.
        y += 20;
    }
}

void Tfyx_PetForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    // The background goes first because it would cover whatever was drawn before it; the child
    // controls come last and so lie on top.
    Draw();
    DrawFigure();
    DrawInfo();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}
