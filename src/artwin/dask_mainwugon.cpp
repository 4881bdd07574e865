/*
 * Walks the player through creating a martial art as a chain of short-lived windows that share one
 * static state. A pick in the list lands in ChooseItem, which checks it and fills Selection;
 * ConfirmOk does nothing while Selection is empty. Mode 1 opens mode 2, which hides itself while
 * the self-challenge is asked for, and AdvanceAfterChallenge then goes on to mode 3 or to the
 * partner invitation. Mode 4 exchanges reference arts between two players. Modes 3 and 4 end in
 * HandOver, which fills a TDask_BuildLight from the window and from SelfCreateState, so the shared
 * group and level must be stored before then.
 */
#include "artwin/dask_mainwugon.h"
#include "features/world/command_rules.h"

#include <algorithm>
#include <array>

#include "account/zor_dialogs.h"
#include "artwin/dask_buildlight.h"
#include "artwin/dask_lightform.h"
#include "artwin/self_art_codec.h"
#include "artwin/self_art_common.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "base/texthelpers.h"
#include "hud/hud_button.h"
#include "hud/zor_commandform.h"
#include "martial/quen_kf_unit.h"
#include "media/zor_tpu_chin.h"
#include "net/msgsender.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "text/name_symbols.h"
#include "ui/uipaint.h"
#include "ui/zor_edit.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

// Art numbers that CollectReferenceArts skips whatever their level or category.
constexpr std::array<uint16_t, 15> ExcludedReferences{3858, 2606, 3842, 1519, 2709, 3865, 2611, 3828,
                                                      3867, 2511, 3811, 1033, 3808, 3873, 3862};
// Two-byte characters refused in a name, written lead byte first: the bytes A1 40 are looked up as
// 0xA140.
constexpr std::array<uint16_t, 60> ForbiddenCodes{
    0xA0FF, 0xA140, 0xA144, 0xA14E, 0xA14F, 0xA152, 0xA1A3, 0xA1AB, 0xA1C6, 0xA1C8, 0xA1C9, 0xA1DF,
    0xA207, 0xA209, 0xA20A, 0xA220, 0xA258, 0xA3BB, 0xA3BC, 0xA3DE, 0xA3F8, 0xC6BF, 0xC6D9, 0xC73E,
    0xC73F, 0xC761, 0xC77B, 0xC803, 0xC81D, 0xF9FF, 0xFA40, 0xFA44, 0xFA4E, 0xFA4F, 0xFA52, 0xFAA3,
    0xFAAB, 0xFAC6, 0xFAC8, 0xFAC9, 0xFADF, 0xFB07, 0xFB09, 0xFB0A, 0xFB20, 0xFB58, 0xFCBB, 0xFCBC,
    0xFCDE, 0xFCF8, 0xFD1F, 0xFD39, 0xFFC4, 0xFFF9, 0xFFFA, 0xFFFF, 0xC858, 0xFD74, 0xFCAB, 0xFC61};
// Indexed by the mode-2 list row, so the order must match the six weapon lines set in the
// constructor: row 3 there gives code 11.
constexpr std::array<int32_t, 6> WeaponRows{2, 0, 4, 11, 3, 1};
constexpr int32_t WeaponSlot = 6;
constexpr size_t WeaponKindByte = 133;

void Notice(const std::string& text) { notices::Notice(text, 0); }

void Send(uint8_t sub, const std::string& payload = {}) {
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendMartialArtCommand(sub, payload);
}

bool InList(const auto& list, int32_t v) { return std::find(list.begin(), list.end(), v) != list.end(); }

// Without a command panel the tier is 0, which ChooseItem treats like the lowest requirement,
// level 60.
uint8_t SelfCreateTier() {
    const auto* panel = find<Tzor_CommandForm>();
    return panel ? panel->creationSet : 0;
}

// The answer runs only through the dialog; when none is registered the question is dropped and the
// callback never fires.
void Ask(int32_t id, const std::string& prompt, std::function<void(bool, int32_t)> answer) {
    if (auto* ask = find<Tzor_OKCancelForm>()) ask->AskWithId(id, prompt, std::move(answer));
}

}  // namespace

// A function-local static, so its values survive the closing of one window and the opening of the
// next.
SelfCreateState& TheSelfCreateState() {
    static SelfCreateState state;
    return state;
}

int32_t TDask_MainWugon::WeaponRowCode(int32_t row) {
    return row >= 0 && row < static_cast<int32_t>(WeaponRows.size()) ? WeaponRows[static_cast<size_t>(row)] : -1;
}

// Reads the kind byte out of the raw item record. Item 0, a record of 133 bytes or fewer, and a
// kind of 0 or above 5 all give -1, so callers must handle "no basic art" themselves.
int32_t TDask_MainWugon::WeaponBasicArt(uint16_t item) {
    const auto* table = find<Tzor_ItemTable>();
    if (!table || item == 0) return -1;
    const std::string& record = table->GetItemRecord(item);
    if (record.size() <= WeaponKindByte) return -1;
    static constexpr std::array<int32_t, 6> ByKind{-1, 0, 2, 4, 1, 3};
    const auto kind = static_cast<uint8_t>(record[WeaponKindByte]);
    return kind < ByKind.size() ? ByKind[kind] : -1;
}

// The popup list is a form of its own, registered beside the window and not as its child, so
// CloseInstance has to free it too. Its callbacks hold this window's pointer, which is why the two
// must go together.
TDask_MainWugon::TDask_MainWugon(uint8_t mode, int32_t argument) : Mode(mode) {
    UiPainter& paint = Painter();
    List = new TDask_WugonPop(TDask_WugonPop::CreationKind);
    List->OnChoose = [this](int32_t row) { ChooseItem(row); };
    // Hands out the address of the live vector, so levels collected later show up without setting
    // the callback again.
    List->Levels = [this] { return &CandidateLevels; };
    if (auto* manager = find<Tzor_MenuHandler>()) manager->AddForm(List);
    Frame = paint.FindPic("cwugon26");
    const char* nameButton = IsSimplifiedChinese(false) ? "cwugon12" : "cwugon11";
    auto makeEdit = [this](int32_t x, int32_t y) {
        NameEdit = new Tzor_Editor(this);
        NameEdit->SetBounds(x, y, 150, 32);
        NameEdit->SetMaxLength(static_cast<int32_t>(NameBytes));
        NameEdit->SetFontColor(0xFFE0);
    };
    if (Mode == 1 || Mode == 2) {
        SetBounds(280, 130, 274, 184);
        Background = paint.FindPic("cwugon1");
        MakeHudButton(this, 213, 86, 17, 20, "ivt005", [this] { OpenList(); });
        MakeHudButton(this, 67, 135, 48, 20, "yes001", [this] { ConfirmOk(); });
        MakeHudButton(this, 157, 135, 48, 20, "yes002", [this] { CancelClick(); });
        if (Mode == 1) {
            Title = "选择自创武功分类"_gbk;
            List->Lines = {"一般武学"_gbk, "合体技武学"_gbk};
        } else {
            Title = "自创武功种类设定"_gbk;
            List->Lines = {"剑"_gbk, "刀"_gbk, "棍"_gbk, "掌"_gbk, "鞭"_gbk, "枪"_gbk};
            // The argument is the mode-1 row plus one, passed on by ConfirmOk: 1 for a normal art,
            // 2 for a joint move. AdvanceAfterChallenge branches on it.
            if (argument > 0) ChosenKind = static_cast<uint8_t>(argument);
        }
    } else if (Mode == 3) {
        SetBounds(280, 110, 295, 326);
        Background = paint.FindPic("cwugon2");
        Title = "自创武功设定"_gbk;
        MakeHudButton(this, 223, 127, 17, 20, "ivt005", [this] { OpenList(); });
        makeEdit(55, 201);
        MakeHudButton(this, 102, 259, 90, 25, nameButton, [this] { ConfirmName(); });
        MakeHudButton(this, 264, 15, 16, 16, "cls002", [] { CloseInstance(); });
        // An argument outside 0 to 127 leaves WeaponGroup at 0 and the candidate list empty, so
        // nothing can be chosen.
        if (argument >= 0 && argument <= 127) {
            WeaponGroup = static_cast<uint8_t>(argument);
            CollectReferenceArts(2, WeaponGroup);
        }
    } else {
        SetBounds(190, 90, 520, 361);
        Background = paint.FindPic("cwugon3");
        Title = "自创合体技武功设定"_gbk;
        // Role 1 is the initiator, role 2 the invited player; an argument other than 2 counts as
        // 1. Only role 1 gets the name editor, so NameEdit stays null for the other side.
        JointRole = argument == 2 ? 2 : 1;
        InactiveOk = paint.FindPic("cwugon25");
        InactiveName = paint.FindPic("cwugon16");
        if (JointRole == 1) {
            MakeHudButton(this, 213, 164, 17, 20, "ivt005", [this] { OpenList(); });
            makeEdit(48, 232);
            MakeHudButton(this, 113, 275, 48, 20, "yes001", [this] { ConfirmOk(); });
            MakeHudButton(this, 92, 305, 90, 25, nameButton, [this] { ConfirmName(); });
            MakeHudButton(this, 488, 17, 16, 16, "cls002", [] { CloseInstance(); });
        } else {
            MakeHudButton(this, 457, 164, 17, 20, "ivt005", [this] { OpenList(); });
            MakeHudButton(this, 357, 275, 48, 20, "yes001", [this] { ConfirmOk(); });
        }
        // The group comes from the shared state and not from the argument, so JointGroup must be
        // set before a mode-4 window is built.
        CollectReferenceArts(2, TheSelfCreateState().JointGroup);
    }
    if (Mode >= 3) {
        ReferenceLabel = "自创参考武功"_gbk;
        NameLabel = "自创武功命名"_gbk;
    }
    // Modes 1 and 2 fill Lines by hand, without CollectReferenceArts, and need the count set here.
    List->SetItemCount(static_cast<int32_t>(List->Lines.size()));
}

TDask_MainWugon::~TDask_MainWugon() { forget<TDask_MainWugon>(this); }

// Does not close a window that is already open; the callers in this class run CloseInstance first.
// The instance is adopted before it is shown, so find already returns it when focus and modality
// are set.
TDask_MainWugon& TDask_MainWugon::Open(uint8_t mode, int32_t argument, std::string_view data) {
    auto* w = new TDask_MainWugon(mode, argument);
    adopt<TDask_MainWugon>(w);
    if (auto* manager = find<Tzor_MenuHandler>()) manager->AddForm(w);
    w->ShowAndFocus(data);
    return *w;
}

void TDask_MainWugon::ShowAndFocus(std::string_view data) {
    if (Mode == 4 && !data.empty()) {
        InitiatorId = static_cast<uint32_t>(WugonReadDWord(data));
        // The first four bytes are the initiator's id and the next four the partner's. Capping the
        // offset at the data size keeps substr from throwing on a short message.
        PartnerId = static_cast<uint32_t>(WugonReadDWord(data.substr(std::min<size_t>(4, data.size()))));
        InitiatorName = SceneName(static_cast<int32_t>(InitiatorId));
        PartnerName = SceneName(static_cast<int32_t>(PartnerId));
    }
    SetVisible(true);
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->SetFocus(this);
        manager->SetModal(true, this);
    }
}

// Testing skips arts below level 60 and stops at the first match. Filling keeps the low ones in
// the list with their levels, and in mode 3 ChooseItem turns them away when picked.
bool TDask_MainWugon::CollectReferenceArts(uint8_t mode, int32_t code) {
    const auto* role = find<Tzor_Role>();
    const auto* kf = find<TQuen_KFManager>();
    const bool fill = mode == 2;
    // The old candidates go before the lookups below can fail, so a missing role or art table
    // leaves an empty list and not a stale one.
    if (fill) {
        CandidateNumbers.clear();
        CandidateLevels.clear();
        List->Lines.clear();
    }
    if (!role || !kf) return false;
    bool found = false;
    for (const SkillSlot& slot : role->skills) {
        const int32_t number = slot.skill;
        if (number == 0 || (!fill && slot.level < 60)) continue;
        // Number 10000 itself passes this limit and gets its own category test below.
        if (number > 10000 || InList(ExcludedReferences, number)) continue;
        const uint8_t kind = kf->GetArtKind(number);
        if (kind == 1 || kind == 4 || kf->GetUltimateFlag(number) == 1) continue;
        // Arts numbered below 100 are exempt from the strength limit.
        if (number >= 100 && kf->GetSkillStrength(number, 100) >= 50.0) continue;
        const int32_t attr = kf->FindSkillAttr(number);
        if (attr < 0 || attr >= static_cast<int32_t>(SkillAttrs.size())) continue;
        const auto& categories = SkillAttrs[static_cast<size_t>(attr)].Categories;
        // The category list stores basic-art codes plus one, so code 4 is searched as 5. Art 10000
        // compares its attribute index with the code directly.
        const bool qualifies = number == 10000 ? attr == code : InList(categories, code + 1);
        if (!qualifies) continue;
        if (!fill) return true;
        found = true;
        // Lines, CandidateNumbers and CandidateLevels are parallel: one row index addresses all
        // three, so each art must be added to all of them or to none.
        List->Lines.push_back(kf->GetSkillName(number));
        CandidateNumbers.push_back(number);
        CandidateLevels.push_back(slot.level);
    }
    if (fill) List->SetItemCount(static_cast<int32_t>(List->Lines.size()));
    return found;
}

// Walks the name as GBK. A byte from 0x80 up takes the next byte with it, so a trail byte is never
// mistaken for a character of its own; a lead byte at the very end makes the name invalid, as do a
// space and a zero byte. An empty name passes, so callers test for that separately.
bool TDask_MainWugon::IsNameInvalid(const std::string& name) {
    SelfArtHooks& h = TheSelfArtHooks();
    if (h.hasForbiddenWord && h.hasForbiddenWord(name)) return true;
    for (size_t i = 0; i < name.size();) {
        const auto b = static_cast<uint8_t>(name[i]);
        if (b >= 0x80) {
            if (i + 1 >= name.size()) return true;
            const auto code = static_cast<uint16_t>(b << 8 | static_cast<uint8_t>(name[i + 1]));
            if (InList(ForbiddenCodes, code)) return true;
            i += 2;
        } else {
            if (b == 0 || b == 0x20) return true;
            ++i;
        }
    }
    return false;
}

void TDask_MainWugon::ChooseItem(int32_t row) {
    // Cleared before the checks, so each early return below leaves nothing selected and ConfirmOk
    // stays without effect.
    Selection.clear();
    if (row < 0 || row >= static_cast<int32_t>(List->Lines.size())) return;
    if (Mode == 1) SelectedIndex = static_cast<uint8_t>(row);
    if (Mode == 2) {
        const int32_t code = WeaponRowCode(row);
        if (code < 0) return;
        // In mode 2 this holds the basic-art code, not the row: row 2 stores 4. ConfirmOk and
        // AdvanceAfterChallenge rely on that.
        SelectedIndex = static_cast<uint8_t>(code);
        const uint8_t tier = SelfCreateTier();
        // Tier 2 asks for level 80, tier 3 for 100, and other tiers for 60.
        const int32_t required = tier == 2 ? 80 : tier == 3 ? 100 : 60;
        const auto* role = find<Tzor_Role>();
        if (!role || role->Attr(85 + code) == 0) return Notice("此类武功尚未装备"_gbk);
        const uint16_t weapon = role->equipment[WeaponSlot].item;
        // Of the row codes only 11 gets here: it accepts an empty weapon slot or items 18000 to
        // 18999. The other codes need a weapon that maps to exactly that code.
        if (code >= 5) {
            if (weapon != 0 && (weapon < 18000 || weapon > 18999)) return Notice("自创武功必须搭配相对应的武器"_gbk);
        } else if (weapon == 0 || WeaponBasicArt(weapon) != code) {
            return Notice("自创武功必须搭配相对应的武器"_gbk);
        }
        const int32_t level = BasicArtLevel(code);
        if (level < required) return Notice(BasicArtName(code) + "等级必须"_gbk + std::to_string(required) + "级"_gbk);
        // Kept outside the window because HandOver reads it from a later window, after this one is
        // gone.
        TheSelfCreateState().GroupLevel = static_cast<int16_t>(level);
    }
    const size_t r = static_cast<size_t>(row);
    if (Mode == 3 && !CandidateLevels.empty() && r < CandidateLevels.size() && CandidateLevels[r] < 60)
        return Notice("参考武学等级必须60级以上"_gbk);
    Selection = List->Lines[r];
    if (Mode >= 3 && r < CandidateNumbers.size()) {
        // Candidates never exceed 10000, so the number fits the 16-bit field.
        ReferenceNumber = static_cast<int16_t>(CandidateNumbers[r]);
        ReferenceLevel = static_cast<int16_t>(CandidateLevels[r]);
        if (NameEdit)
            if (auto* manager = find<Tzor_MenuHandler>()) manager->SetFocus(NameEdit);
    }
}

void TDask_MainWugon::OpenList() {
    // Once the reference has been sent the list stays shut, so the selection on screen remains the
    // one the other side was told.
    if (Mode == 4 && ReferenceSent) return;
    if (Mode <= 2) List->Popup(left + 44, top + 105);
    else if (Mode == 3) List->Popup(left + 55, top + 145);
    else List->Popup(left + (JointRole == 1 ? 45 : 289), top + 184);
}

void TDask_MainWugon::ConfirmOk() {
    if (Selection.empty()) return;
    if (Mode == 1) {
        // Copied first, since CloseInstance may delete this window at once and its members can't
        // be read afterwards.
        const int32_t row = SelectedIndex;
        CloseInstance();
        Open(2, row + 1);
        return;
    }
    if (Mode == 2) {
        const int32_t code = SelectedIndex;
        // Checked before the fight is offered, so the player is not sent into a challenge with no
        // usable reference art of level 60 or more.
        if (!CollectReferenceArts(1, code)) {
            Notice("身上没有符合此种类的武功或等级不足60级"_gbk);
            return CloseInstance();
        }
        // The self-challenge is fought with this weapon; its class holds until the creation ends.
        const auto* role = find<Tzor_Role>();
        // Integer division keeps the thousands of the item number: 12345 gives 12. Code 11, or a
        // missing role, stores 18.
        TheSelfCreateState().WeaponNature = code == 11 || !role ? 18 : role->equipment[WeaponSlot].item / 1000;
        // Hidden and not closed, because AdvanceAfterChallenge still needs ChosenKind and
        // SelectedIndex from this window.
        SetVisible(false);
        Ask(code, "自创武功前，必须自我挑战成功，你现在是否愿意接受跟自己战斗？"_gbk, [](bool ok, int32_t id) {
            cmdrule::OnSelfChallengeConfirmed(ok, id);
            if (!ok) CloseInstance();
        });
        return;
    }
    if (Mode != 4) return;
    if (JointRole == 1 && NameEdit) {
        // Symbols are stripped before the checks, so the name that is tested is also the one sent
        // later.
        NameEdit->SetText(StripNameSymbols(NameEdit->Text()));
        const std::string& name = NameEdit->Text();
        if (name.empty()) return;
        if (IsNameInvalid(name)) {
            Notice("请正确输入武功名称"_gbk);
            if (auto* manager = find<Tzor_MenuHandler>()) manager->SetFocus(NameEdit);
            return;
        }
        if (const auto* kf = find<TQuen_KFManager>(); kf && kf->IsSkillNameTaken(name)) return;
    }
    if (ReferenceSent) return;
    // The callback looks the window up again and captures no pointer, since the window may be
    // closed while the question is open.
    Ask(0, "确定选择参考「"_gbk + Selection + "」武功？"_gbk, [](bool ok, int32_t) {
        if (auto* w = find<TDask_MainWugon>()) w->AnswerReferencePrompt(ok);
    });
}

// The side is told by comparing the own id with InitiatorId. The initiator sends the partner's id,
// the reference and the name; the partner sends the initiator's id and the reference alone. A
// refusal sends nothing and leaves the list usable.
void TDask_MainWugon::AnswerReferencePrompt(bool ok) {
    if (ok) {
        const auto reference = WugonPackWord(static_cast<uint16_t>(ReferenceNumber));
        if (static_cast<uint32_t>(OwnId()) == InitiatorId) {
            const std::string name = NameEdit ? NameEdit->Text() : std::string();
            Send(7, WugonPackDWord(PartnerId) + reference + name);
            JointName = name;
        } else {
            Send(7, WugonPackDWord(InitiatorId) + reference);
        }
        ReferenceSent = true;
    }
    if (auto* manager = find<Tzor_MenuHandler>()) manager->SetModal(true, this);
}

// Mode 3 checks the name and goes straight to the designer. In mode 4 the same button only works
// after the own reference was sent and the partner's has arrived, which a non-empty
// PartnerReferenceName shows.
void TDask_MainWugon::ConfirmName() {
    if (Mode == 3) {
        if (!NameEdit) return;
        SelfArtHooks& h = TheSelfArtHooks();
        // The word check runs on the raw text here and again inside IsNameInvalid after stripping,
        // so a word that only appears once symbols are removed is caught as well.
        if (h.hasForbiddenWord && h.hasForbiddenWord(NameEdit->Text())) {
            if (auto* box = find<Tzor_MessageForm>()) box->ShowMessage("请输入正确名称"_gbk);
            return;
        }
        NameEdit->SetText(StripNameSymbols(NameEdit->Text()));
        if (Selection.empty()) return;
        auto* manager = find<Tzor_MenuHandler>();
        const std::string name = NameEdit->Text();
        if (name.empty() || IsNameInvalid(name)) {
            Notice("请正确输入武功名称"_gbk);
            if (manager) manager->SetFocus(NameEdit);
            return;
        }
        if (const auto* kf = find<TQuen_KFManager>(); kf && kf->IsSkillNameTaken(name)) {
            Notice("武功名称已经有人命名"_gbk);
            NameEdit->SetText({});
            if (manager) manager->SetFocus(NameEdit);
            return;
        }
        return HandOver(1);
    }
    if (Mode != 4 || !ReferenceSent) return;
    if (PartnerReferenceName.empty()) return Notice("对方尚未确认"_gbk);
    HandOver(2);
}

// Copies everything the designer needs out of this window and the shared state, then closes the
// window. Kind 1 is a normal art, kind 2 a joint move.
void TDask_MainWugon::HandOver(uint8_t kind) {
    SelfCreateState& state = TheSelfCreateState();
    auto* form = new TDask_LightForm();
    adopt<TDask_LightForm>(form);
    if (auto* manager = find<Tzor_MenuHandler>()) manager->AddForm(form);
    auto& design = make<TDask_BuildLight>();
    design.ArtNumber = static_cast<uint16_t>(ReferenceNumber);
    // Negative levels are raised to 0 before the cast; -1 would otherwise turn into 65535.
    design.ReferenceLevel = static_cast<uint16_t>(std::max<int16_t>(ReferenceLevel, 0));
    design.GroupLevel = static_cast<uint16_t>(std::max<int16_t>(state.GroupLevel, 0));
    // The invited player has no editor and takes the name that SetPartnerChoice stored.
    design.ArtName = kind == 1 || JointRole == 1 ? (NameEdit ? NameEdit->Text() : JointName) : JointName;
    design.GroupCode = static_cast<uint8_t>(kind == 1 ? WeaponGroup : state.JointGroup);
    design.Kind = kind;
    if (kind == 2) design.PartnerReference = PartnerReference;
    // Runs once the design's fields are filled, and before SoundCount is read for the form.
    design.ComputeLimits();
    form->FillSounds(design.SoundCount);
    form->SetVisible(true);
    if (auto* scene = find<Tzor_SceneCtrl>()) scene->sceneKind = 11;
    // Must be set before CloseInstance, which would otherwise send command 10 as for an abandoned
    // creation.
    HandedOver = true;
    CloseInstance();
}

// Continues from the hidden mode-2 window. A normal art moves on to mode 3 with the weapon code; a
// joint move stores the code as JointGroup and keeps the window hidden while a partner is sought.
void TDask_MainWugon::AdvanceAfterChallenge() {
    if (ChosenKind == 1) {
        const int32_t code = SelectedIndex;
        CloseInstance();
        Open(3, code);
        return;
    }
    if (ChosenKind != 2) return;
    SetVisible(false);
    TheSelfCreateState().JointGroup = SelectedIndex;
    AskInvite();
}

void TDask_MainWugon::AskInvite() { Ask(0, "请邀请合体技对象"_gbk, [](bool ok, int32_t) { AnswerInvitePrompt(ok); }); }

// Yes arms the partner pick through a hook, if one is set. No clears the group and sends command
// 10 here, because CloseInstance sends it only for modes 3 and 4 and this window is still in mode
// 2.
void TDask_MainWugon::AnswerInvitePrompt(bool ok) {
    if (ok) {
        if (auto& arm = TheSelfArtHooks().armPartnerPick) arm();
        return;
    }
    TheSelfCreateState().JointGroup = 0;
    Send(10);
    CloseInstance();
}

// Each refusal asks the invite question again, so the player can pick someone else or give up.
// Picking nobody, oneself or a character that can't be found goes straight back to it.
void TDask_MainWugon::PickPartner(int32_t characterId) {
    const auto* men = find<Tzor_ManManager>();
    const Tzor_Man* man = men && characterId > 0 ? men->FindMan(characterId) : nullptr;
    if (!man || characterId == OwnId()) return AskInvite();
    auto* players = find<Tzor_PlayerManager>();
    const Tzor_Player* player = players ? players->GetPlayer(players->IndexOfId(characterId)) : nullptr;
    if (player && player->partyId != 0) {
        Notice("组队状态不能邀请"_gbk);
        return AskInvite();
    }
    const int32_t weaponArt = WeaponBasicArt(static_cast<uint16_t>(man->looks[2]));
    // A look that maps to no basic art counts as class 11, so an unarmed partner (-1 becomes 11)
    // fits only a group of 11.
    const int32_t weaponClass = weaponArt < 0 ? 11 : weaponArt;
    const int32_t group = TheSelfCreateState().JointGroup;
    if (weaponClass != group) {
        Notice("对方装备武器不符"_gbk);
        return AskInvite();
    }
    Send(5, WugonPackDWord(static_cast<uint32_t>(characterId)) + static_cast<char>(group));
    Notice("讯息已送出，等待对方回应"_gbk);
    if (auto* panel = find<Tzor_CommandForm>()) panel->inviteAgain = true;
    if (auto* role = find<Tzor_Role>()) role->SetWaitingAnswer(true);
}

// Two bytes of reference number, then optionally the joint move's name, cut to 14 bytes. Without
// an art table the number itself becomes the text, so ConfirmName still sees that the partner has
// answered.
void TDask_MainWugon::SetPartnerChoice(std::string_view data) {
    PartnerReference = WugonReadWord(data);
    const auto* kf = find<TQuen_KFManager>();
    PartnerReferenceName = kf ? kf->GetSkillName(PartnerReference) : std::to_string(PartnerReference);
    if (data.size() > 2) JointName = CutGbkWhole(data.substr(2), NameBytes);
}

void TDask_MainWugon::CloseInstance() {
    auto* w = find<TDask_MainWugon>();
    if (!w) return;
    // Unregistered first, so a second call finds nothing and returns.
    forget<TDask_MainWugon>(w);
    // Only mode 3 and the initiator's mode 4 report an abandoned creation; closing modes 1 and 2
    // or the partner's window sends nothing.
    if (!w->HandedOver && w->Initiator()) Send(10);
    w->CandidateNumbers.clear();
    w->CandidateLevels.clear();
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->RemoveForm(w->List);
        // Freed later through the queue, because the window's own buttons call this and their
        // handlers are still running.
        manager->QueueFree(w->List);
        manager->SetModal(false, w);
        manager->RemoveForm(w);
        manager->QueueFree(w);
    } else {
        delete w->List;
        delete w;
    }
}

void TDask_MainWugon::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(Background, left, top, true);
    auto text = [&](int32_t font, int32_t x, int32_t y, uint16_t colour, const std::string& s, int32_t w = 200) {
        paint.DrawText(font, left + x, top + y, 0, colour, 0, w, font == 2 ? 24 : 16, s, true);
    };
    if (Mode <= 2) {
        paint.DrawPic(Frame, left + 37, top + 80, true);
        text(0, 72, 40, 0x001F, Title);
        text(0, 47, 89, 0xFFE0, Selection);
        return;
    }
    if (Mode == 3) {
        paint.DrawPic(Frame, left + 48, top + 121, true);
        paint.DrawPic(Frame, left + 48, top + 200, true);
        text(2, 72, 50, 0x001F, Title);
        text(0, 96, 100, 0x001F, ReferenceLabel);
        text(0, 96, 180, 0x001F, NameLabel);
        text(0, 58, 130, 0xFFE0, Selection);
        return;
    }
    const bool initiator = JointRole == 1;
    // Each player's live half has the frames, and the other half gets the inactive button
    // pictures: the initiator works on the left, the partner on the right.
    if (initiator) {
        paint.DrawPic(Frame, left + 38, top + 158, true);
        paint.DrawPic(Frame, left + 38, top + 232, true);
        paint.DrawPic(InactiveOk, left + 357, top + 275, true);
    } else {
        paint.DrawPic(Frame, left + 282, top + 158, true);
        paint.DrawPic(InactiveOk, left + 113, top + 275, true);
        paint.DrawPic(InactiveName, left + 92, top + 305, true);
    }
    paint.DrawPic(InactiveName, left + 336, top + 305, true);
    text(2, 150, 35, 0x001F, Title, 300);
    auto centred = [&](int32_t x, const std::string& name) {
        // Counts 8 pixels per byte within a 128-pixel field: a 6-byte name is 48 wide and starts
        // 40 in. Names over 16 bytes start left of the field.
        text(0, x + (128 - 8 * static_cast<int32_t>(name.size())) / 2, 102, 0x0841, name, 128);
    };
    centred(72, InitiatorName);
    centred(316, PartnerName);
    const uint16_t own = 0x001F, other = 0x8410;
    text(0, 88, 138, initiator ? own : other, ReferenceLabel);
    text(0, 333, 138, initiator ? other : own, ReferenceLabel);
    text(0, 88, 212, initiator ? own : other, NameLabel);
    // Grey for both players, since the partner's side never enters a name.
    text(0, 333, 212, other, NameLabel);
    text(0, initiator ? 48 : 293, 167, 0xFFE0, Selection);
    text(0, initiator ? 293 : 48, 167, 0xFFE0, PartnerReferenceName);
    // The initiator's left field is the editor itself, so only the partner needs the name drawn
    // there.
    if (!initiator) text(0, 48, 241, 0xFFE0, JointName);
    text(0, 295, 241, 0xFFE0, JointName);
}

void TDask_MainWugon::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    // Painted before UpdateChildren, so that what the children draw lies over the background.
    Draw();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}
