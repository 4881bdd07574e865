/*
 * Lets the player pick a sound for a self-designed art and then preview, submit or drop the
 * design. The design itself lives in TDask_BuildLight, which each action looks up afresh, while
 * this window holds the chosen sound. FillSounds must run before ChooseSound has anything to pick
 * from. OkClick asks for confirmation, AnswerOk sends a command that depends on the design's Kind,
 * and both AnswerOk and CancelClick end in Close, which tears down the window, its sound list and
 * the design.
 */
#include "artwin/dask_lightform.h"

#include <algorithm>
#include <array>

#include "account/zor_dialogs.h"
#include "artwin/dask_buildlight.h"
#include "artwin/rald_editlight.h"
#include "artwin/self_art_codec.h"
#include "artwin/self_art_common.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "base/random.h"
#include "hud/hud_button.h"
#include "hud/zor_commandform.h"
#include "martial/quen_kf_unit.h"
#include "media/sernsound.h"
#include "media/zor_tpu_chin.h"
#include "net/msgsender.h"
#include "platform/codepage.h"
#include "ui/uipaint.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_scene.h"

namespace {

// Entry n - 1 names sound n. Names repeat (sounds 6 and 72 share one), so a sound must be
// identified by its number and never by its name.
constexpr std::array<const char*, 120> SoundDisplayNames{
    "行云流水", "剑气狂啸", "掌如雷鸣", "剑如行云", "剑如流水", "平地雷响", "剑风飒飒", "石破天惊", "排山倒海", "招中有招",
    "一气呵成", "一挥而就", "迅如雷电", "招无虚发", "及锋而试", "奋力一击", "虚虚实实", "变化莫测", "望风披靡", "咄咄逼人",
    "幻化无形", "风驰电掣", "席卷天下", "绵绵不绝", "致命一击", "掌风呼啸", "迎面而来", "气贯日月", "惊憾人心", "丝丝入扣",
    "连绵不绝", "动人心魄", "招招致命", "肃杀之气", "杀气腾腾", "会心一击", "惊天憾地", "千变万化", "招不虚发", "风起云涌",
    "鬼哭神号", "疾如电光", "风云际会", "气贯山河", "睥睨天下", "气吞山河", "风云变色", "不卑不亢", "游目骋怀", "一针见血",
    "英华发外", "剑拔弩张", "绵延百里", "腾云驾雾", "急如星火", "踔厉风发", "掷地有声", "一泻千里", "闪电凌空", "剑气寒森",
    "惊虹掣电", "凌空飘飞", "风轻夜静", "开碑裂心", "势如破竹", "横扫千军", "速战速决", "憾人心弦", "古怪诡奇", "所向披靡",
    "层见叠出", "平地雷响", "靡靡之音", "听风辨形", "龙吟虎啸", "火水相济", "电光一击", "雷电一闪", "刚猛无俦", "激荡冲突",
    "听风辨形", "疾风闪电", "百步穿杨", "直撄其锋", "虚无缥缈", "变化万千", "形相观雅", "剑气内蕴", "烟波浩渺", "慈和温存",
    "奥妙莫测", "寒风扑面", "曲直如意", "雷震疾风", "震天憾地", "灵光一现", "浑然天成", "惊涛骇浪", "决战天下", "独霸一方",
    "挥掌凌空", "繁弦急管", "长江三叠", "直上凌云", "朝阳白雾", "拳藏袖底", "闷雷作响", "声震屋瓦", "天际长虹", "白虹贯日",
    "拨云见日", "掌力虚飘", "剑绝风清", "随心所欲", "星火燎原", "攻于无形", "急转直下", "先发致人", "致命一击", "剑气飞扬"};

void Notice(const std::string& text) { notices::Notice(text, 0); }

// Packs the low byte of each layer code in order. Zero codes are kept as bytes, so positions in
// the message do not shift.
std::string LayerBytes(const TDask_BuildLight& d) {
    std::string s;
    for (int32_t code : d.LayerCodes) s.push_back(static_cast<char>(code & 0xFF));
    return s;
}

}  // namespace

std::string TDask_LightForm::SoundDisplayName(int32_t sound) {
    if (sound < 1 || sound > 120) return {};
    return platform::Utf8ToGbk(SoundDisplayNames[static_cast<size_t>(sound - 1)]);
}

TDask_LightForm::TDask_LightForm() {
    SetBounds(0, 380, 800, 120);
    const bool simplified = IsSimplifiedChinese(false);
    MakeHudButton(this, 302, 66, 48, 20, "yes001", [this] { OkClick(); });
    MakeHudButton(this, 450, 66, 48, 20, "yes002", [this] { CancelClick(); });
    MakeHudButton(this, 332, 18, 17, 20, "ivt005", [this] { OpenSoundList(); });
    MakeHudButton(this, 435, 16, 90, 25, simplified ? "cwugon18" : "cwugon17", [this] { ListenClick(); });
    MakeHudButton(this, 575, 16, 90, 25, simplified ? "cwugon14" : "cwugon13", [this] { PreviewClick(); });
    // Negative offsets put the two page buttons above the window: 380 - 147 = 233 and 380 - 72 =
    // 308, on either side of the page counter that Update draws from 263 to 293.
    MakeHudButton(this, 744, -147, 21, 31, "cwugon8", [] {
        if (auto* d = find<TDask_BuildLight>()) d->PreviousPage();
    });
    MakeHudButton(this, 744, -72, 21, 31, "cwugon9", [] {
        if (auto* d = find<TDask_BuildLight>()) d->NextPage();
    });
    FramePicture = Painter().FindPic("cwugon26");
    HighlightPicture = Painter().FindPic("cwugon28");
    SoundList = new TDask_WugonPop(TDask_WugonPop::SoundKind);
    SoundList->OnChoose = [this](int32_t row) { ChooseSound(row); };
    // The list is registered as a form of its own, which is why Close has to remove and free it
    // separately.
    if (auto* manager = find<Tzor_MenuHandler>()) manager->AddForm(SoundList);
    // Remembered here so that Close can put the scene back into this kind.
    if (auto* scene = find<Tzor_SceneCtrl>()) SavedSceneKind = scene->sceneKind;
}

TDask_LightForm::~TDask_LightForm() { forget<TDask_LightForm>(this); }

void TDask_LightForm::FillSounds(int32_t soundCount) {
    // The clamp also guarantees that the drawing loop ends: it rejects repeats, and a count above
    // 120 could never be reached with 120 different sounds.
    const int32_t count = std::clamp(soundCount, 0, 120);
    std::array<bool, 121> taken{};
    OfferedSounds.clear();
    while (static_cast<int32_t>(OfferedSounds.size()) < count) {
        const int32_t sound = 1 + static_cast<int32_t>(ClientRandom(120));
        if (taken[static_cast<size_t>(sound)]) continue;
        taken[static_cast<size_t>(sound)] = true;
        OfferedSounds.push_back(std::to_string(sound));
    }
    // Sorting as text puts 10 and 100 before 2, so the rows do not follow numeric order.
    std::sort(OfferedSounds.begin(), OfferedSounds.end());
    SoundList->Lines.clear();
    // The number shown is the row's position, not the sound: if sounds 2 and 10 were drawn, row 1
    // carries the name of sound 10. Lines and OfferedSounds must stay in the same order, because
    // ChooseSound uses one row index for both.
    for (size_t k = 0; k < OfferedSounds.size(); ++k)
        SoundList->Lines.push_back(std::to_string(k + 1) + "." + SoundDisplayName(std::stoi(OfferedSounds[k])));
    SoundList->SetItemCount(static_cast<int32_t>(SoundList->Lines.size()));
    if (auto* manager = find<Tzor_MenuHandler>()) manager->SetFocus(this);
}

void TDask_LightForm::ChooseSound(int32_t row) {
    if (row < 0 || row >= static_cast<int32_t>(OfferedSounds.size()) || row >= static_cast<int32_t>(SoundList->Lines.size()))
        return;
    // The text, number and entry name change together. SoundText begins with the row number and so
    // is never empty after a choice; the other methods test it to see whether a sound was picked.
    SoundText = SoundList->Lines[static_cast<size_t>(row)];
    SoundNumber = static_cast<uint8_t>(std::stoi(OfferedSounds[static_cast<size_t>(row)]));
    SoundName = SelfArtSoundEntry(SoundNumber);
}

void TDask_LightForm::OpenSoundList() { SoundList->Popup(left + 164, top + 37); }

void TDask_LightForm::ListenClick() {
    if (!SoundText.empty()) PlaySoundEffect(SoundName, true);
}

void TDask_LightForm::PreviewClick() {
    auto* design = find<TDask_BuildLight>();
    if (!design || !design->LayersComplete()) return;
    if (SoundText.empty()) return Notice("请选择音效"_gbk);
    // A joint move is not previewed here: the partner's id, the layers and the sound go out as
    // command 8, and the window stays visible. The id is 0 when there is no command panel.
    if (design->Kind == 2) {
        const auto* panel = find<Tzor_CommandForm>();
        const uint32_t partner = panel ? static_cast<uint32_t>(panel->partnerId) : 0;
        if (auto* sender = find<Tzor_MsgSender>())
            sender->SendMartialArtCommand(8, WugonPackDWord(partner) + LayerBytes(*design) + static_cast<char>(SoundNumber));
        return;
    }
    // The window hides for a local preview. If a preview already exists it keeps running and no
    // second one starts.
    SetVisible(false);
    if (!find<TRALD_EditLight>()) {
        auto& preview = make<TRALD_EditLight>();
        preview.Start(OwnId(), 0, 1, SoundName, design->LayerCodes);
    }
}

void TDask_LightForm::OkClick() {
    auto* design = find<TDask_BuildLight>();
    if (!design) return;
    if (!design->LayersComplete()) return Notice("请挑选武功光影"_gbk);
    if (SoundText.empty()) return;
    if (auto* ask = find<Tzor_OKCancelForm>())
        ask->AskWithId(0, "确定要完成此自创「"_gbk + design->ArtName + "」武功？"_gbk,
                       [](bool ok, int32_t) {
                           if (auto* form = find<TDask_LightForm>()) form->AnswerOk(ok);
                       });
}

void TDask_LightForm::AnswerOk(bool ok) {
    auto* design = find<TDask_BuildLight>();
    auto* sender = find<Tzor_MsgSender>();
    if (design && sender) {
        const std::string layers = LayerBytes(*design);
        const char sound = static_cast<char>(SoundNumber);
        const char group = static_cast<char>(design->GroupCode);
        // A refusal sends command 10 with no data, whatever the kind. Otherwise the kind sets the
        // layout: kind 2 adds the partner's reference after the art number, and any kind but 1 and
        // 2 sends just number, layers and sound, without group or name.
        if (!ok) sender->SendMartialArtCommand(10, {});
        else if (design->Kind == 1)
            sender->SendMartialArtCommand(4, WugonPackWord(design->ArtNumber) + group + layers + sound + design->ArtName);
        else if (design->Kind == 2)
            sender->SendMartialArtCommand(9, WugonPackWord(design->ArtNumber) + WugonPackWord(design->PartnerReference) +
                                                 group + layers + sound + design->ArtName);
        else
            sender->SendMartialArtCommand(12, WugonPackWord(design->ArtNumber) + layers + sound);
    }
    // Closing does not depend on the sending: it also happens when the design or the sender is
    // absent.
    Close();
}

void TDask_LightForm::CancelClick() {
    auto* design = find<TDask_BuildLight>();
    // Dropping a design of kind 3 sends nothing; the other kinds tell the server with command 10.
    if (design && design->Kind != 3)
        if (auto* sender = find<Tzor_MsgSender>()) sender->SendMartialArtCommand(10, {});
    Close();
}

void TDask_LightForm::Close() {
    if (auto* form = find<TDask_LightForm>()) {
        // Taken out of the global first, so a lookup during the teardown no longer finds this
        // window. The form pointer stays valid until the end of the block, which still needs its
        // saved scene kind and sound list.
        forget<TDask_LightForm>(form);
        if (auto* scene = find<Tzor_SceneCtrl>()) scene->sceneKind = form->SavedSceneKind;
        form->OfferedSounds.clear();
        auto* manager = find<Tzor_MenuHandler>();
        if (manager) {
            manager->RemoveForm(form->SoundList);
            manager->QueueFree(form->SoundList);
            manager->SetModal(false, form);
            manager->RemoveForm(form);
            // Queued rather than deleted, since Close can be running inside one of this window's
            // own button handlers.
            manager->QueueFree(form);
        } else {
            delete form->SoundList;
            delete form;
        }
    }
    // Stands outside the block, so the design goes even when the window is already gone.
    destroy<TDask_BuildLight>();
}

void TDask_LightForm::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(FramePicture, left + 157, top + 12, true);
    paint.DrawText(1, left + 85, top + 20, 0, 0x001F, 0, 80, 19, "音效挑选"_gbk, true);
    paint.DrawText(1, left + 170, top + 21, 0, 0xFFE0, 0, 160, 19, SoundText, true);
}

void TDask_LightForm::Update(Tzor_MenuHandler& manager) {
    // A window hidden for the preview draws nothing and takes no pointer input.
    if (!visible) return;
    Draw();
    UiPainter& paint = Painter();
    if (const auto* design = find<TDask_BuildLight>()) {
        // The page counter belongs to the designer's scene; drawn here, over it, in the scene's place.
        paint.DrawText(0, 750, 263, 0, 0x0841, 0, 40, 16, std::to_string(design->Page), true);
        paint.DrawText(0, 750, 278, 0, 0x0841, 0, 40, 16, "/", true);
        paint.DrawText(0, 750, 293, 0, 0x0841, 0, 40, 16, std::to_string(design->PageCount), true);
        // A cell being dragged keeps the highlight; only without one does the cell under the
        // pointer count.
        int32_t cell = design->DraggedCell;
        if (cell == 0) cell = TDask_BuildLight::CellAt(manager.pointerX, manager.pointerY);
        // Cells 1 to 8 form the upper row and later ones the lower: cell 1 gives 84 - 19 = 65 and
        // cell 9 gives 756 - 691 = 65, so both rows start at the same x. Cell 0 matches neither
        // branch and shows no highlight.
        if (cell >= 1 && cell <= 8) paint.DrawPic(HighlightPicture, 84 * cell - 19, 203, true);
        else if (cell >= 9) paint.DrawPic(HighlightPicture, 84 * cell - 691, 287, true);
    }
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}
