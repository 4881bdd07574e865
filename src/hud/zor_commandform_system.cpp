/*
 * Runs the system commands, whose numbers lie in the 8000s. SystemCommandRule is the entry: it
 * sends a command number to a helper, which checks its conditions and then opens a window, asks a
 * question, starts a pick or sends a message. Questions and picks finish later, in SetNickname,
 * AuthoriseCorpsePick and PickTradePartner, which look up what they need afresh. Managers, role
 * and sender are tested for null, so while one is missing a command is dropped, refused or goes on
 * without that check. The tips, light-effect, potion and coin-exchange lists all use the one
 * TDask_Form that find returns.
 */
#include "hud/zor_commandform_system.h"

#include "account/dask_form.h"
#include "account/list_fills.h"
#include "account/zor_password.h"
#include "account/zor_textinput.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "base/serverclock.h"
#include "hud/bolk_normalform.h"
#include "hud/chat_options.h"
#include "hud/picture_windows.h"
#include "hud/vosk_editmailform.h"
#include "hud/zor_commandform.h"
#include "net/zor_comm.h"
#include "hud/zor_commandform_rules.h"
#include "hud/zor_controlform.h"
#include "net/msgsender.h"
#include "media/zor_file.h"
#include "player/effect_tables.h"
#include "player/role_host.h"
#include "player/sync_lists.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_directory.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"
#include "world/society_services.h"
#include "world/event_services.h"
#include "world/trade_services.h"

// The one instance is built on the first call and lives until the program ends, so a hook set
// through this reference is the same hook that SystemCommandRule opens.
SystemCommandServices& TheSystemCommandServices() {
    static SystemCommandServices services;
    return services;
}

namespace cmdrules {
namespace {

// Item number that SendInvitation counts in the role's slots; without at least one the command is
// refused.
constexpr uint16_t WeddingInvitationItem = 40386;

// Returns at once; the answer arrives later through the callback. Without an input form nothing is
// asked and the callback is never run.
void Ask(const std::string& prompt, Tzor_TextInputForm::TextCallback answer) {
    if (auto* input = find<Tzor_TextInputForm>()) input->AskText(prompt, std::move(answer));
}

// Strips plain spaces at both ends: "  Li  " gives a = 2 and a last index of 3, so 3 - 2 + 1 = 2
// characters, "Li". Text of spaces only gives an empty string. Searching by bytes cannot split a
// GBK character, whose second byte is never a space.
std::string Trimmed(const std::string& text) {
    const size_t a = text.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return text.substr(a, text.find_last_not_of(' ') - a + 1);
}

void LeaveSect() {
    if (StaffSilent()) return;
    auto* players = find<Tzor_PlayerManager>();
    // A missing manager or own record leaves the sect at 0, so the player then gets the same
    // notice as one who has no sect.
    const Tzor_Player* own = players ? players->GetPlayer(players->IndexOfId(OwnId())) : nullptr;
    const uint16_t sect = own ? own->sectId : 0;
    if (sect == 0) return notices::Notice("你不属于任何门派"_gbk, 0);
    if (auto* sects = find<Tzor_FactionManager>(); sects && sects->IsMaster(sect, OwnId()))
        return notices::Notice("掌门人不能叛派"_gbk, 0);
    // The passwords are typed in the masked fields of the confirmation window.
    OpenDeleteRoleForm(Tzor_DeleteRoleForm::LeaveSect);
}

// Without an installed host this counts as no contest, so the auction and safe trade are not held
// back.
bool ContestRunning() {
    auto* host = Tzor_Role::InstalledHost();
    return host && host->ContestRunning();
}

// While this is true the points prize, coin exchange and item mall return without a notice.
bool HandOver() {
    const auto* link = find<Tzor_Commute>();
    return link && link->OnSecondLink();
}

// A window another subsystem owns; an unwired one is logged by its hook.
void Open(const Hook<void()>& window) {
    if (window) window();
}

void Auction() {
    if (ContestRunning()) return notices::Notice("比赛中无法使用本指令"_gbk, 0);
    if (SceneMap() == 7110) return notices::Notice("此地无法拍卖"_gbk, 0);
    if (auto* host = Tzor_Role::InstalledHost(); host && host->OnBoat())
        return notices::Notice("出海无法使用此指令"_gbk, 0);
    TheTradeServices().OpenAuctionHouse();
}

// All conditions are tested before the pick starts, and PickTradePartner does not repeat them. The
// request itself goes out only from that callback, once a character has been picked.
void SafeTrade() {
    if (auto* host = Tzor_Role::InstalledHost(); host && host->DropLocked()) return;
    if (ContestRunning()) return notices::Notice("比赛中无法使用本指令"_gbk, 0);
    if (TheChatOptions().Option(ChatOptions::SecureTrade, 1) == 0) return notices::Notice("请先打开安全交易开关"_gbk, 0);
    if (auto* scene = find<Tzor_SceneCtrl>(); scene && scene->ShowSceneNotice(3)) return;
    Pick(6, PickTradePartner);
}

void SendInvitation() {
    auto* role = find<Tzor_Role>();
    if (!role || role->CountItemSlots(WeddingInvitationItem) <= 0) return notices::Notice("身上没有喜帖"_gbk, 0);
    TheSocietyServices().OpenSendInvitation();
}

void AuctionSearch() {
    auto* role = find<Tzor_Role>();
    // At least 10000 is needed, the fee named in the prompt: 9999 is refused, 10000 passes. No
    // money is taken here.
    if (!role || role->Money() <= 9999) return notices::Notice("钱不够"_gbk, 0);
    TheTradeServices().AskAuctionSearch("请输入要查询的拍卖物品名称(若某拍卖频道正在拍卖你要查询的物品，系统会通知你，效用直到下线，费用一万。输入0取消上次查询，不收费)"_gbk);
}

void PointsPrize() {
    if (TheEventServices().PointsPrizeOpen() || HandOver()) return;
    TheEventServices().OpenPointsPrize();
}

// Hands the request to the sender straight away; without a sender it is dropped and nothing
// retries it.
void QueueSyncRequest(const std::string& request) {
    if (auto* sender = Sender()) sender->SendRawMessage(request);
}

// Until the role is marked as having received the exchange list, the command only requests it and
// opens nothing itself. Once marked, the list is shown without another request. ItemMall follows
// the same pattern with its catalogue.
void CoinExchange() {
    if (HandOver()) return;
    auto* role = find<Tzor_Role>();
    if (role && role->syncInfo.exchangeReceived) {
        if (auto* list = find<TDask_Form>()) ShowCoinExchangeList(*list);
        return;
    }
    QueueSyncRequest(TRole_SyncInfo::BuildExchangeListRequest());
}

void ItemMall() {
    if (HandOver()) return;
    auto* role = find<Tzor_Role>();
    if (role && role->syncInfo.catalogueReceived) return TheTradeServices().OpenItemMall();
    QueueSyncRequest(TRole_SyncInfo::BuildMallCatalogueRequest());
}

}  // namespace

void TipChosen(const std::vector<TipRecord>& tips, int32_t line) {
    TBolk_NormalForm::CloseInstance();
    if (line < 1 || line > static_cast<int32_t>(tips.size())) return;
    const std::string& text = tips[static_cast<size_t>(line - 1)].text;
    if (text.empty()) return;
    // Plain-text mode is the tip's frame: 280, 112, 316 x 288 on "add014", the close button at 292, 8;
    // the tip adds 10 px between its lines.
    TBolk_NormalForm& w = TBolk_NormalForm::Open(0);
    w.SetTextSpacing(10);
    w.SetText(text, 0xFFE0, 0, 10, 10);
    w.ShowQuestion(std::string());
}

namespace {

void Tips() {
    auto* list = find<TDask_Form>();
    if (!list) return;
    std::vector<TipRecord>& tips = PanelTips();
    LoadTips(tips, DataRoot());
    list->CloseForRefill();
    list->SetBounds(260, 150, 353, 217);
    if (list->closeButton) list->closeButton->SetBounds(315, 20, list->closeButton->width, list->closeButton->height);
    list->backgroundName = "amuse21";
    list->title = "贴心提醒"_gbk;
    list->lineColor = 0x0841;
    // The handler captures nothing and fetches the shared vector when clicked, so it holds no
    // reference to this call's locals.
    list->onClick = [](int32_t line) { TipChosen(PanelTips(), line); };
    // Lines are added in vector order because TipChosen turns a line number straight back into an
    // index; sorting or skipping tips here alone would open the wrong text.
    for (const TipRecord& tip : tips) list->AddLine(TipListLine(tip));
    list->ShowList(TDask_Form::ScrollMode);
}

// Needs both the list form and the player's own character, and leaves an open list untouched if
// either is missing. As in the other list commands, CloseForRefill comes before the new settings
// and ShowList comes last.
void LightEffects() {
    auto* list = find<TDask_Form>();
    auto* men = find<Tzor_ManManager>();
    Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
    if (!list || !own) return;
    list->CloseForRefill();
    list->SetBounds(290, 85, 260, 300);
    list->backgroundName = "add010";
    list->title = "显示光影信息"_gbk;
    list->largeTitle = true;
    list->titleColor = 0x07FF;
    list->subtitle = "光影名称"_gbk;
    list->subtitleColor = 0xFFE0;
    list->subtitleX = 64;
    list->lineColor = 0xFFFF;
    list->lineMargin = 15;
    // The choice looks the light up again: it may have gone out while the list was open.
    list->onClick = [](int32_t line) {
        auto* manager = find<Tzor_ManManager>();
        if (Tzor_Man* man = manager ? manager->OwnCharacter() : nullptr) LightEffectChosen(line, man->drawing.flash);
    };
    FillLightEffectList(*list, own->drawing.flash);
    list->ShowList(TDask_Form::ScrollMode);
}

// The role's three pill records, each dated back from the server's clock by the time it has run.
std::array<PillEffectRecord, 3> PillEffects() {
    std::array<PillEffectRecord, 3> records{};
    const auto* role = find<Tzor_Role>();
    if (!role) return records;
    // A server clock that is not above zero is taken as 0, so start times then come out as zero or
    // negative.
    const double now = ServerClock > 0 ? ServerClock : 0;
    for (size_t i = 0; i < records.size(); ++i) {
        const KTime& t = role->pillTimers[i];
        records[i].active = t.running;
        records[i].seconds = t.durationS;
        // Ticks are milliseconds and the clock counts days, hence the division by 86,400,000: a
        // pill started 43,200,000 ms ago gets a start of now - 0.5.
        records[i].start = now - static_cast<double>(FrameTick - t.startMs) / 86'400'000.0;
    }
    return records;
}

void PotionTimers() {
    auto* list = find<TDask_Form>();
    auto* effects = find<TEffectManager>();
    if (!list || !effects) return;
    // Always three records, even without a role; a timer that is not running is passed on with
    // active false rather than left out.
    const std::array<PillEffectRecord, 3> records = PillEffects();
    list->CloseForRefill();
    list->SetBounds(290, 85, 290, 300);
    list->backgroundName = "add011";
    list->title = "效果"_gbk;
    list->largeTitle = true;
    list->titleColor = 0x07FF;
    list->subtitle = "效果名称"_gbk;
    list->subtitleColor = 0xFFE0;
    list->subtitleX = 30;
    list->third = "剩余时间"_gbk;
    list->thirdColor = 0xFFE0;
    list->thirdX = 157;
    list->lineColor = 0xFFFF;
    list->lineMargin = 25;
    FillTimedEffectList(*list, records, MailNow(), *effects);
    list->ShowList(TDask_Form::ScrollMode);
}

}  // namespace

// Shared by Tips, which fills it, and the list's click handler, which reads it later; being
// static, it outlives both calls.
std::vector<TipRecord>& PanelTips() {
    static std::vector<TipRecord> tips;
    return tips;
}

void PickTradePartner() {
    const int32_t picked = Picked();
    if (picked == 0 || picked == OwnId()) return;
    const auto* men = find<Tzor_ManManager>();
    const Tzor_Man* man = men ? men->FindMan(picked) : nullptr;
    if (!man) return;
    // The request goes to this id, not to the picked one; -1 means there is nobody to ask and ends
    // the pick silently.
    const int32_t id = man->GetInviteTargetId();
    if (id == -1) return;
    if (auto* sender = Sender()) sender->SendTradeRequest(id);
}

// A cancelled question ends silently, while a forbidden word or a blank brings a notice and
// nothing is sent.
void SetNickname(bool ok, const std::string& text) {
    if (!ok) return;
    if (ChatHasForbiddenWord(text) || !TextHasNoBlanks(text)) return notices::Notice("不正确的新外号"_gbk, 0);
    if (auto* sender = Sender()) sender->SendNickname(text);
}

// The name must belong to a player the player manager knows, otherwise the notice says the person
// is not online. Entering one's own name sends 0 instead of an id, which is how the prompt's
// cancellation is carried out.
void AuthoriseCorpsePick(bool ok, const std::string& text) {
    if (!ok) return;
    const std::string name = Trimmed(text);
    if (name.empty()) return notices::Notice("姓名不能空白"_gbk, 0);
    auto* players = find<Tzor_PlayerManager>();
    const Tzor_Player* p = players ? players->GetPlayer(players->IndexOfName(name)) : nullptr;
    if (!p) return notices::Notice("此人目前不在线上"_gbk, 0);
    if (auto* sender = Sender()) sender->SendCorpseRights(p->id == OwnId() ? 0 : p->id);
}

// Expects a command number, not a position number: position 8014 of the panel becomes command
// 8023, the item mall, while command 8014 is the wedding invitation. Numbers without a case, such
// as 8003, do nothing here.
void SystemCommandRule(Tzor_CommandForm&, int32_t command) {
    switch (command) {
    case 8000: return LeaveSect();
    case 8001: return Ask("请输入新的外号"_gbk, SetNickname);
    case 8005: return Ask("请输入授权捡自己尸体的人姓名(取消授权请输入自己名字)"_gbk, AuthoriseCorpsePick);
    case 8006:
        if (auto* windows = find<Tzor_MenuHandler>()) windows->QueueShow(&FormInstance<Tzor_NewInfoForm>());
        return;
    case 8011:
        // Both the sender and the role must exist, since the role is dereferenced for its points.
        if (auto* sender = Sender(); sender && find<Tzor_Role>()) sender->ShowPointsNotice(the<Tzor_Role>().points);
        return;
    case 8016: return FillListWindow(255, 100, {});
    case 8002: return Auction();
    case 8004: return SafeTrade();
    case 8014: return SendInvitation();
    case 8017: return AuctionSearch();
    case 8019: return OpenServiceLetter();
    case 8021: return PointsPrize();
    case 8022: return CoinExchange();
    case 8023: return ItemMall();
    case 8029: return Open(TheSystemCommandServices().openItemExchange);
    case 8030: return Open(TheSystemCommandServices().openDailyGift);
    case 8031: return Open(TheSystemCommandServices().openCardCollection);
    case 8032: return Tips();
    case 8034: return LightEffects();
    case 8035: return TheTradeServices().OpenReceivedObjects();
    case 8036:
        return OpenWindow("TForm3", 1);  // the assistant panel turns its help page on or off
    case 8037: return PotionTimers();
    default: return;
    }
}

}  // namespace cmdrules
