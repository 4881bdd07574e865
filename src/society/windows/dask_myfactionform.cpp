/*
 * Shows a player's sect commands on three tabs and turns a click into a request to the server, a
 * prompt or a list. MouseDown finds a numeric code through CommandAt; RunCommand has
 * SectCommandRefusal test it against a fresh Seat, then acts. Where an answer must come back to
 * the form, it stays hidden or open, and the prompt's callback looks it up again through Form
 * before calling the handler that closes it. Founding has its own longer test in Found and
 * FoundingRefusal. The chosen tab outlives the window in the command panel's sectWindowMark.
 */
#include "society/windows/dask_myfactionform.h"

#include <limits>
#include <vector>

#include "account/list_fills.h"
#include "account/zor_dialogs.h"
#include "account/zor_textinput.h"
#include "base/gbk.h"
#include "base/global.h"
#include "featurewin/org_window_kit.h"
#include "hud/hud_button.h"
#include "hud/vosk_editmailform.h"
#include "hud/zor_commandform.h"
#include "martial/quen_kf_unit.h"
#include "net/msgsender.h"
#include "base/pack_raw.h"
#include "player/zor_role.h"
#include "ui/uipaint.h"
#include "ui/zor_menuhandler.h"
#include "world/org_state.h"
#include "world/prison_maps.h"
#include "world/zor_directory.h"
#include "world/zor_man.h"
#include "world/zor_scene.h"

namespace {

// The role keeps the level of basic skill group g in attribute 100 + 2g.
uint32_t BasicSkillLevel(const Tzor_Role& role, int32_t group) {
    const int64_t level = role.Attr(100 + 2 * group);
    // Zero and negative levels become 0; a negative one cast straight to unsigned would pass every
    // minimum level.
    return level > 0 ? static_cast<uint32_t>(level) : 0;
}

// The command labels of the three tabs, in button order.
const std::vector<std::string>& TabLabels(int32_t tab) {
    // The position in a list is part of the command code: the third label of tab 2 is code 203.
    // Moving or inserting a label therefore shifts the codes that RunCommand and
    // SectCommandRefusal decide on.
    static const std::vector<std::string> tabs[3] = {
        {"开山立派"_gbk, "门派规范"_gbk, "清理门户"_gbk, "掌门让位"_gbk, "权责分配"_gbk, "门派点数"_gbk, "门派成员"_gbk,
         "寄警告函"_gbk, "取消警告"_gbk, "门派记事"_gbk, "门人师承"_gbk, "开除见习"_gbk, "确定并派"_gbk},
        {"位阶封号"_gbk, "门派发信"_gbk, "门派特赦"_gbk, "物品管理"_gbk},
        {"门派状况"_gbk, "门派规范"_gbk, "门派捐款"_gbk, "门派物品"_gbk, "掌门罢免"_gbk, "掌门推举"_gbk, "门派记事"_gbk,
         "查推举票"_gbk, "正式入派"_gbk, "警告名单"_gbk, "并派投票"_gbk}};
    return tabs[tab - 1];
}

const std::string& TabName(int32_t t) {
    static const std::string* names[3] = {&"掌门"_gbk, &"师兄姊"_gbk, &"门派人员"_gbk};
    return *names[t];
}

constexpr UiRect TabHits[3] = {{45, 65, 77, 81}, {115, 65, 163, 81}, {192, 65, 256, 81}};
constexpr UiPoint TabLabelAt[3] = {{45, 65}, {115, 65}, {192, 65}};

// Two columns filled row by row: i = 3 gives x = 58 + 111 = 169 and y = 100 + 35 = 135.
UiPoint LabelAt(int32_t i) { return {58 + 111 * (i % 2), 100 + 35 * (i / 2)}; }

void Send(uint8_t sub, const std::string& payload = {}) {
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendSectCommand(sub, payload);
}

// Notes what the next answer is for. Commands 104, 108, 109 and 201 all send request 36 without a
// payload, so this number tells them apart; it is set before sending.
void SetPurpose(int32_t purpose) {
    PendingSectRequest() = purpose;
}

int32_t OwnId() {
    const auto* role = find<Tzor_Role>();
    return role ? role->id : 0;
}

// The player list is asked first; the role's own sect is used when the list has no entry for the
// player.
int32_t OwnSect() {
    auto* players = find<Tzor_PlayerManager>();
    if (const Tzor_Player* p = players ? players->GetPlayer(players->IndexOfId(OwnId())) : nullptr) return p->sectId;
    const auto* role = find<Tzor_Role>();
    return role ? role->GetSect() : 0;
}

const Tzor_Faction* OwnSectRecord() {
    auto* sects = find<Tzor_FactionManager>();
    const int32_t sect = OwnSect();
    // The sect > 0 test comes before the cast to 16 bits, which would turn a negative number into
    // some other sect.
    return sects && sect > 0 ? sects->GetFaction(sects->IndexOfId(static_cast<uint16_t>(sect))) : nullptr;
}

// The window a prompt answers into, if it is still there.
TDask_MyFactionForm* Form() { return find<TDask_MyFactionForm>(); }

}  // namespace

// The first rule that applies decides, and an empty string means allowed. In prison only a
// master's 104 gets through; 101 is exempt from the membership rule, since a founder has no sect
// yet.
std::string SectCommandRefusal(int32_t code, const SectSeat& seat) {
    if (seat.prison && !(seat.master && code == 104)) return "在狱中无法执行指令"_gbk;
    if (code != 101 && seat.sect < 99) return "你不是任何自创门派的弟子"_gbk;
    if (code >= 102 && code <= 113 && !seat.master) return "你不是掌门人"_gbk;
    // Duties are indexed by code - 201, so 203 needs duties[2]; the range test before it keeps the
    // index within 0 to 3. A master needs no duty.
    if (code >= 201 && code <= 204 && !seat.master && !seat.duties[static_cast<size_t>(code - 201)])
        return "无权使用此指令"_gbk;
    // For tab 3 the remainder is the button number, so trainees are kept from 305, 306 and 308.
    const int32_t rest = code % 300;
    if (seat.trainee && code >= 300 && (rest == 5 || rest == 6 || rest == 8)) return "见习生无法使用此指令"_gbk;
    return {};
}

std::string FoundingRefusal(const FoundingFacts& f) {
    if (f.foundedBefore) return "你已经开创过门派了喔"_gbk;
    // Each unit counts 75/3600, rounded down: 24000 units give exactly 500 and pass, 23999 give
    // 499. The 64-bit product matters, since 32 bits would overflow beyond about 28.6 million
    // units.
    if (int64_t{f.onlineTime} * 75 / 3600 < 500) return "你在线时间还不够喔！"_gbk;
    if (f.sect != 0) return "你已经有门派或师承了！"_gbk;
    if (f.fame < 3000) return "名声不足"_gbk;
    if (f.practice < 3000) return "江湖历练不足"_gbk;
    if (f.battleExperience < 8'000'000) return "实战经验不足"_gbk;
    if (f.innerLevel < 80) return "基本内功等级不足"_gbk;
    if (f.dodgeLevel < 80) return "闪躲踪跃等级不足"_gbk;
    if (f.parryLevel < 80) return "拆招卸力等级不足"_gbk;
    if (f.selfCreatedArts == 0) return "创立门派至少需自创一套武功"_gbk;
    if (f.money < 5'000'000) return "门派设立金需500万"_gbk;
    if (f.apprentices < 10) return "徒弟人数不足"_gbk;
    if (f.support < 150) return "徒弟支持度不足"_gbk;
    return {};
}

std::string DonationRefusal(int64_t amount, uint32_t money) {
    // Money is unsigned and can exceed the signed 32-bit limit. The second test keeps the later
    // cast in OnDonateAmount exact: 2,147,483,648 is refused even if the player owns more.
    if (amount > int64_t{money} || amount > std::numeric_limits<int32_t>::max()) return "金钱不足"_gbk;
    return {};
}

TDask_MyFactionForm::TDask_MyFactionForm() {
    SetBounds(275, 65, 300, 400);
    picture = orgwin::Pic("ash004");
    buttonPicture = orgwin::Pic("myteam06");
    tabPicture = orgwin::Pic("Life01");
    MakeHudButton<Tzor_CloseButton>(this, 270, 10, 16, 16, "cls002", [this] { Close(); });
}

TDask_MyFactionForm::~TDask_MyFactionForm() { forget<TDask_MyFactionForm>(this); }

void TDask_MyFactionForm::OpenNew() {
    if (find<TDask_MyFactionForm>()) return;
    auto& form = make<TDask_MyFactionForm>();
    if (auto* m = find<Tzor_MenuHandler>()) m->AddForm(&form);
    form.Open();
}

void TDask_MyFactionForm::Open() {
    // Takes up the tab remembered by Close or MouseDown. A mark outside 1 to 3 is ignored, as
    // TabLabels could not index it.
    if (const auto* panel = find<Tzor_CommandForm>(); panel && panel->sectWindowMark >= 1 && panel->sectWindowMark <= 3)
        currentTab = panel->sectWindowMark;
    orgwin::ShowModal(this);
}

void TDask_MyFactionForm::Close() {
    if (auto* panel = find<Tzor_CommandForm>()) panel->sectWindowMark = currentTab;
    orgwin::CloseForm(this);
}

// Leaves the form registered, so a prompt's callback can still find it, and gives up the modal
// state while the prompt asks.
void TDask_MyFactionForm::Hide() {
    visible = false;
    if (auto* m = find<Tzor_MenuHandler>()) m->SetModal(false, this);
}

// The click area is the 64 by 16 label, not the larger button picture around it. face receives the
// button's corner in window coordinates, and is left untouched when nothing is hit.
uint16_t TDask_MyFactionForm::CommandAt(int32_t x, int32_t y, UiPoint* face) const {
    const int32_t count = static_cast<int32_t>(TabLabels(currentTab).size());
    for (int32_t i = 0; i < count; ++i) {
        const UiPoint at = LabelAt(i);
        if (!UiRect{left + at.x, top + at.y, left + at.x + 64, top + at.y + 16}.Holds(x, y)) continue;
        if (face) *face = {at.x - 12, at.y - 5};
        return static_cast<uint16_t>(100 * currentTab + i + 1);
    }
    return 0;
}

SectSeat TDask_MyFactionForm::Seat() const {
    SectSeat seat;
    seat.sect = OwnSect();
    const int32_t own = OwnId();
    if (auto* sects = find<Tzor_FactionManager>(); sects && seat.sect > 0) {
        const auto sect = static_cast<uint16_t>(seat.sect);
        seat.master = sects->IsMaster(sect, own);
        for (int32_t d = 1; d <= 4; ++d) seat.duties[static_cast<size_t>(d - 1)] = sects->IsOfficer(sect, own, d);
    }
    seat.trainee = TheOrgState().traineeFlag == 1;
    const auto* scene = find<Tzor_SceneCtrl>();
    seat.prison = scene && IsPrisonMap(scene->sceneNumber);
    return seat;
}

// A refused command shows its reason and leaves the window open. The pairs 102/302, 105/301,
// 110/307 and 204/304 do the same thing from two tabs.
int32_t TDask_MyFactionForm::RunCommand(int32_t code) {
    const std::string refusal = SectCommandRefusal(code, Seat());
    if (!refusal.empty()) {
        orgwin::Notice(refusal);
        return 0;
    }
    auto* sender = find<Tzor_MsgSender>();
    switch (code) {
        case 101: Found(); break;
        case 102: case 302: Close(); Send(8); break;
        case 103: Close(); Send(37); break;
        case 104: Close(); SetPurpose(4); Send(36); break;
        case 105: case 301: Send(9); break;
        case 106: Close(); Send(22); break;
        case 107: Close(); Send(10); break;
        case 108: Close(); SetPurpose(1); Send(36); break;
        case 109: Close(); SetPurpose(2); Send(36); break;
        case 110: case 307: Close(); Send(24); break;
        case 111: case 112:
            Close();
            SetPurpose(code);
            if (sender) sender->SendTransportCommand(")");
            break;
        // Sends the same request 9 as 105 and 301; mergeCheck is set first, so the flag already
        // stands when the reply comes.
        case 113: mergeCheck = 1; Send(9); break;
        case 201: Close(); SetPurpose(3); Send(36); break;
        // The answer needs nothing from this form, so it can close before the question is asked.
        case 202:
            Close();
            if (auto* ask = find<Tzor_OKCancelForm>())
                ask->AskWithId(0, "寄信给全门派人员，每人每封信需花费门派的钱一百两，确定要寄给全门派人员吗？"_gbk, [](bool ok, int32_t) {
                    if (ok) OpenSectLetter();
                });
            break;
        case 203: Close(); Send(23); break;
        case 204: case 304: Close(); FillListWindow(255, 106, {}); break;
        case 303:
            Hide();
            if (auto* ask = find<Tzor_TextInputForm>())
                ask->AskNumber("请输入要捐钱的数目"_gbk, 0, [](bool ok, int32_t amount) {
                    if (auto* f = Form()) f->OnDonateAmount(ok, amount);
                });
            break;
        case 305: Close(); Send(21); break;
        case 306: {
            const Tzor_Faction* sect = OwnSectRecord();
            if (!sect) break;
            if (sect->masterId != 0) {
                orgwin::Notice("掌门尚在，勿轻举妄动"_gbk);
                Close();
                break;
            }
            Hide();
            if (!find<TDask_TextInputForm>())
                TDask_TextInputForm::Open(2).AskText("请输入门派弟子的姓名"_gbk, [](bool ok, const std::string& name) {
                    if (auto* f = Form()) f->OnNominateName(ok, name);
                });
            break;
        }
        case 308: {
            const Tzor_Faction* sect = OwnSectRecord();
            if (!sect) break;
            // Only a vacant master's seat sends the request; the window is closed either way.
            if (sect->masterId != 0) orgwin::Notice("掌门尚在，勿轻举妄动"_gbk);
            Close();
            if (sect->masterId == 0) Send(28);
            break;
        }
        case 309:
            if (TheOrgState().traineeFlag == 0) {
                orgwin::Notice("你已经是正式门派人员了"_gbk);
                break;
            }
            Hide();
            if (auto* ask = find<Tzor_OKCancelForm>())
                ask->AskWithId(0, "正式入门派乃大事一件，请考虑清楚，你确定现在要正式入门派吗？"_gbk, [](bool ok, int32_t) {
                    if (auto* f = Form()) f->OnFormalJoinAnswer(ok);
                });
            break;
        case 310: Close(); Send(34); break;
        case 311: {
            if (TheOrgState().sectMergeFlag == 0) {
                orgwin::Notice("无并派状态 无法投票"_gbk);
                break;
            }
            if (auto* ask = find<Tzor_OKCancelForm>())
                ask->AskWithId(0, "确定要并派吗?"_gbk, [](bool ok, int32_t) {
                    if (auto* f = Form()) f->OnMergeVoteAnswer(ok);
                });
            break;
        }
        default: break;
    }
    return 0;
}

void TDask_MyFactionForm::Found() {
    const auto* role = find<Tzor_Role>();
    FoundingFacts f;
    f.foundedBefore = TheOrgState().foundedBeforeFlag != 0;
    f.sect = OwnSect();
    if (role) {
        f.onlineTime = static_cast<int32_t>(role->OnlineKe());
        f.fame = static_cast<uint32_t>(role->Attr(61));
        f.practice = static_cast<uint32_t>(role->Attr(68));
        f.battleExperience = static_cast<uint32_t>(role->Attr(43));
        f.money = role->Money();
        f.apprentices = role->CountApprentices();
        // Groups 5, 12 and 13 are read from attributes 110, 124 and 126.
        f.innerLevel = BasicSkillLevel(*role, 5);
        f.dodgeLevel = BasicSkillLevel(*role, 12);
        f.parryLevel = BasicSkillLevel(*role, 13);
    }
    if (const auto& count = TQuen_KFManager::Hooks().selfCreatedCount) f.selfCreatedArts = count();
    f.support = TheOrgState().apprenticeSupport;
    const std::string refusal = FoundingRefusal(f);
    if (!refusal.empty()) return orgwin::Notice(refusal);
    Close();
    Send(31);
    // Both buttons are hidden, so the player can only wait; the callback ends the consent in the
    // command panel whatever the answer was.
    if (auto* wait = find<TDask_OKCancelForm>()) {
        wait->AskWithId(0, "系统已经通知你的徒弟群们，请耐心等候它们的同意权"_gbk, [](bool, int32_t) {
            if (auto* panel = find<Tzor_CommandForm>()) panel->EndApprenticeConsent();
        }, 60);
        wait->showCountdown = true;
        if (wait->okButton) wait->okButton->visible = false;
        if (wait->cancelButton) wait->cancelButton->visible = false;
    }
}

// Cancel, zero and negative amounts send nothing. A missing role counts as no money, so every
// positive amount is then refused. The hidden form is closed on each path.
void TDask_MyFactionForm::OnDonateAmount(bool ok, int64_t amount) {
    if (ok && amount > 0) {
        const auto* role = find<Tzor_Role>();
        const std::string refusal = DonationRefusal(amount, role ? role->Money() : 0);
        if (!refusal.empty()) orgwin::Notice(refusal);
        else Send(16, PackRawInt32(static_cast<int32_t>(amount)));
    }
    Close();
}

void TDask_MyFactionForm::OnNominateName(bool ok, const std::string& name) {
    if (ok && !name.empty()) {
        auto* players = find<Tzor_PlayerManager>();
        // Names are looked up in the local player list, so someone absent from it is reported as
        // offline.
        const Tzor_Player* p = players ? players->GetPlayer(players->IndexOfName(name)) : nullptr;
        if (!p) orgwin::Notice("此人不在线上"_gbk);
        else if (p->sectId != OwnSect()) orgwin::Notice("此人非本门派"_gbk);
        else Send(27, PackRawInt32(p->id));
    }
    Close();
}

void TDask_MyFactionForm::OnFormalJoinAnswer(bool ok) {
    if (ok) Send(29);
    Close();
}

// Both answers are sent, yes as byte 1 and no as byte 2; OnFormalJoinAnswer, by contrast, sends
// nothing on no.
void TDask_MyFactionForm::OnMergeVoteAnswer(bool ok) {
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendServiceRequest60(std::string(1, ok ? '\1' : '\2'));
    Close();
}

void TDask_MyFactionForm::DrawTab(uint8_t tab, const UiPoint* lit) {
    UiPainter& paint = Painter();
    const std::vector<std::string>& labels = TabLabels(tab);
    for (int32_t i = 0; i < static_cast<int32_t>(labels.size()); ++i) {
        const UiPoint at = LabelAt(i);
        // lit is the corner CommandAt reported, so the offsets 12 and 5 must be the same in both
        // places or no button lights up.
        const bool on = lit && lit->x == at.x - 12 && lit->y == at.y - 5;
        paint.DrawPicRect(buttonPicture, left + at.x - 12, top + at.y - 5, on ? UiRect{89, 0, 177, 24} : UiRect{0, 0, 88, 24}, true);
        paint.DrawText(0, left + at.x, top + at.y, 0, on ? 0xFFFF : 0x0841, on ? 0x0841 : 0, 64, 16, labels[static_cast<size_t>(i)], !on);
    }
}

// Paints the frame and tab names only; Update adds the command buttons, because they depend on the
// pointer.
void TDask_MyFactionForm::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(picture, left, top, true);
    paint.DrawText(2, left + 118, top + 24, 0, 0xF800, 0, 100, 24, "门派"_gbk, true);
    paint.DrawPicRect(tabPicture, left + 5, top + 55, {0, 0, 265, 34}, true);
    paint.DrawPicRect(tabPicture, left + 270, top + 55, {300, 0, 323, 34}, true);
    for (int32_t t = 0; t < 3; ++t) {
        const bool current = t + 1 == currentTab;
        paint.DrawText(0, left + TabLabelAt[t].x, top + TabLabelAt[t].y, 0, current ? 0xFFFF : 0x0841, current ? 0xF800 : 0, 80, 16,
                       TabName(t), !current);
    }
}

void TDask_MyFactionForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    const int32_t px = manager.pointerX, py = manager.pointerY;
    for (int32_t t = 0; t < 3; ++t) {
        const UiRect hit = TabHits[t];
        // The current tab is skipped, so its own colours are not painted over by the hover look.
        if (t + 1 != currentTab && UiRect{left + hit.left, top + hit.top, left + hit.right, top + hit.bottom}.Holds(px, py))
            Painter().DrawText(0, left + TabLabelAt[t].x, top + TabLabelAt[t].y, 0, 0xF800, 0x0841, 80, 16, TabName(t), false);
    }
    UiPoint face{};
    const bool hovered = CommandAt(px, py, &face) != 0;
    DrawTab(currentTab, hovered ? &face : nullptr);
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

// A click on a tab only switches to it and returns; any other click first stores the current tab
// in the panel.
void TDask_MyFactionForm::MouseDown(uint8_t, int32_t x, int32_t y) {
    for (int32_t t = 0; t < 3; ++t) {
        const UiRect hit = TabHits[t];
        if (UiRect{left + hit.left, top + hit.top, left + hit.right, top + hit.bottom}.Holds(x, y)) {
            currentTab = static_cast<uint8_t>(t + 1);
            return;
        }
    }
    if (auto* panel = find<Tzor_CommandForm>()) panel->sectWindowMark = currentTab;
    // Comes last, since the command may close the form. Code 0 means no button was hit.
    if (const uint16_t code = CommandAt(x, y)) RunCommand(code);
}
