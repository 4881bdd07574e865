/*
 * Runs the NPC conversation window, where the dialogue kind decides everything: 1 to 5 are menus,
 * 6 to 16 timed encounters and 17 to 40 timed stories. SetUpDialogue fills the prompt, options,
 * speaker and timer; Update then draws and checks the time, while clicks lead to ChooseOption and
 * the arrow to NextPage. The field named value is shared: it holds the outcome number of an
 * encounter and the current line of a story. All endings go through Close, which acts once and
 * makes later clicks and timer checks do nothing.
 */
#include "featurewin/dask_npctalk.h"

#include <algorithm>
#include <array>

#include "account/zor_dialogs.h"
#include "base/errors.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "hud/hud_button.h"
#include "hud/zor_commandform.h"
#include "media/mainrole.h"
#include "net/msgsender.h"
#include "platform/codepage.h"
#include "platform/surface.h"
#include "player/npc_data.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"
#include "ui/uipaint.h"
#include "ui/zor_button.h"
#include "ui/zor_menuhandler.h"
#include "player/battle_services.h"
#include "world/event_services.h"
#include "world/headquarters_names.h"
#include "world/monsters.h"
#include "world/scene_events/vosk_event.h"
#include "world/scene_events/vosk_objects.h"
#include "world/society_services.h"
#include "world/trade_services.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

// Both ends belong to the range.
constexpr int32_t FirstGameMaster = 71, LastGameMaster = 400;
constexpr uint16_t EncounterBattle = 14015;
// Option rows relative to the window: row 2 starts at 230 + 36 = 266. Draw and Update repeat these
// positions as plain numbers, so change them together or clicks will miss the text.
constexpr int32_t RowLeft = 203, RowRight = 552, RowTop = 230, RowStep = 18, RowHeight = 17;

// Options and outcomes are not pairs. The outcome shown is the one SetUpDialogue was given,
// whichever option the player picks.
struct Encounter {
    const char* scene;
    std::array<const char*, 4> options;
    std::array<const char*, 4> outcomes;
};

// Kinds 6..16.
const std::array<Encounter, 11> Encounters = {{
    {"有位大胡子路人以不友善的眼神瞟你。",
     {"走过去质问他要做什么。", "以更凶狠的眼神瞟回去。", "给他一个友善的微笑。", "莫名其妙的人真多，懒得理他。"},
     {"路人不语，递来一面令牌。", "跟路人一言不合打起架来。", "两人瞪了一会儿，觉得无聊而作罢。(什么事都没发生)",
      "路人突然莫名一笑，抛了个媚眼。(是如花吗.....)"}},
    {"似乎有东西凌空朝你射来。",
     {"小心为妙，低头让东西飞过去就好了。", "试我身手吗？我接！", "什么小玩意儿？隔著衣袖把东西抄到手中。",
      "快用武器把东西敲到地上。"},
     {"接招闪躲失败，被有毒暗器所伤，中毒。", "接招闪躲成功，东西飞走消失了。(什么事都没发生)", "飞来物是一根鸡骨头。",
      "飞来物是一块钱。"}},
    {"走路突然踢到一个空酒瓶。",
     {"味道好浓，捡起来闻。", "瓶子看起来挺漂亮的，捡回家当摆饰。", "太无聊，把瓶子敲碎。", "谁乱丢垃圾，真没水准，把它踢远一点。"},
     {"被酒瓶缺口刺伤。", "被浓浓酒气冲昏头。", "只是一个普通瓶子。(什么事都没发生)", "得到一个香气四溢的空酒瓶。"}},
    {"路边有个怪异小土堆。",
     {"搞不好有什么宝藏，挖开来看看。", "是小孩玩家家酒堆的吧，看我用脚踢散土堆。", "脚好酸，正好能铺野草当椅子坐下来休息。",
      "大概有人埋了死物在这，双手合十拜一下赶快离开。"},
     {"被土里的毒物咬伤。", "被土里的尖锐物刺伤。", "土堆里埋著一个装在布袋里的小蒲团。", "摸到一颗灵石，精气神内全恢复。"}},
    {"路旁有根破损的铁杖。",
     {"没生锈，应该还可以拿去卖商人赚点小钱。", "这也算危险物品，等等通知清洁队来收。", "我才不要乱捡怪东西，不过不捡又挺可惜的。",
      "整理一下应该还可以用，没有武器时可以应急。"},
     {"得到一根有裂痕的铁杖。", "别乱捡东西比较好。(什么事都没发生)", "被铁杖破损的地方割伤手。", "得到一根普通铁杖。"}},
    {"有只被泥沙覆盖的破鞋。",
     {"我是好奇宝宝，拎起来看看好了。", "这里不会是弃尸现场吧，真恐怖，马上离开。", "谁的鞋子乱丢，真脏，我才不伸手捡。",
      "人要有爱物惜物的美德，能穿的鞋就是好鞋，捡起来穿。"},
     {"只是一只普通破鞋。(什么事都没发生)", "被从鞋子里钻出的蛇咬伤。", "土里埋著一双染血的童鞋。", "把鞋子踢开，捡到一块钱。"}},
    {"有影子掠过。",
     {"看他轻功挺厉害，扰得我一时技痒，我追！", "该不会是我眼花看到鬼吧…", "拿暗器丢他！", "今天脚好酸，懒得使轻功，不理他。"},
     {"白衣女鬼啊！被吓昏了。", "原来是一只可爱小花猫，喵~~(什么事都没发生)", "人影丢下一只钥匙，消失了。",
      "那影子消失了。(什么事都没发生)"}},
    {"有人骑著一匹雪白的骏马跑过。",
     {"好漂亮的马欧，快跟上去问问主人哪里买的！", "难得一见的好马，找机会把他偷过来。", "不就是一匹马吗，没意思。",
      "哼，我家的汗血宝马比它美多了，才不稀罕呢！"},
     {"主人很骄傲拍拍马屁股，一溜烟跑远了。(真臭屁.....)", "被马儿扬起的泥沙喷满脸。", "被马儿扬起的风沙里飘著一张纸。",
      "白马主人随手丢下一把剑。"}},
    {"水边有个大木箱浮浮沉沉。",
     {"不知道装了什么好东西，捞起来看看。", "蹲在旁边观察箱子会漂到哪里去好了。", "不知道装了什么怪东西，还是别捡的好。",
      "拿石头丢箱子，看里面有没有水怪。"},
     {"箱中传来怪声，原来是一只鱼。", "箱子破洞，沉下去了。(什么事都没发生)", "得到刻有『全真藏经阁』的大木箱。",
      "被箱中的沼气冲昏头。"}},
    {"远方的石头上有个闪闪发亮的东西。",
     {"搞不好是什么宝石原矿，快去瞧瞧！", "可能只是玻璃碎片吧，继续赶路比较重要。", "最近用眼过度近视都加深了，不去看了。",
      "如果是什么珠宝钻石的，我不就发了，哈哈，快过去看看。"},
     {"捡到一颗宝石。", "捡到一枚暗器。", "视而不见，离开。(什么事都没发生)", "石头上插著一只金蛇锥。"}},
    {"芦苇丛里有一根芦苇怎么看就是不对劲。",
     {"要有追根究底的科学精神，拔起来研究！", "是风水位置的问题吗？偏偏这一根这么碍眼…", "拉拉看是不是新品种芦苇，形状比较奇怪。",
      "该不会上面有毛毛虫吧，恶，才不要看。"},
     {"这根芦苇有被人咬过的痕迹。", "只是被虫子啃坏了。(什么事都没发生)", "原来是有人丢了稻米杆子在这。",
      "只是被路人踩倒了。(什么事都没发生)"}},
}};

// The first field says how many of the eleven speaker slots are used, one per spoken line. The
// mode is passed to the conference task at the normal end; the stage is reported when time runs
// out.
struct Story {
    uint8_t lines, mode, stage;
    std::array<uint16_t, 11> speakers;
};

// Kinds 17..40.
constexpr std::array<Story, 24> Stories = {{
    {5, 3, 1, {58098, 58120, 0, 58098, 0}},
    {7, 4, 1, {58098, 0, 58098, 58120, 58098, 58120, 58098}},
    {10, 5, 2, {58144, 58143, 58153, 58136, 58144, 58137, 58144, 58153, 58158, 58144}},
    {9, 6, 2, {58158, 58161, 58153, 58144, 58144, 58009, 58013, 58144, 58136}},
    {7, 7, 3, {56964, 56963, 56965, 56963, 56966, 56964, 56966}},
    {9, 8, 3, {56967, 56987, 56967, 56968, 56987, 56968, 56987, 56967, 56968}},
    {11, 9, 4, {58189, 58198, 58189, 58182, 65535, 58197, 58190, 58192, 58190, 58191, 58189}},
    {8, 10, 4, {58197, 58190, 58197, 58203, 58205, 58204, 58198, 58189}},
    {4, 14, 5, {60361, 0, 60362, 0}},
    {3, 15, 5, {0, 60360, 0}},
    {3, 16, 5, {0, 60360, 0}},
    {4, 17, 6, {19004, 60698, 60698, 19004}},
    {11, 18, 6, {60698, 60696, 60698, 60696, 60696, 60696, 60698, 60697, 60698, 60697, 60698}},
    {2, 19, 7, {60724, 60733}},
    {4, 20, 7, {60720, 60721, 60722, 60723}},
    {4, 21, 7, {60720, 60721, 60722, 60723}},
    {5, 22, 7, {60720, 60721, 60722, 60723, 60718}},
    {6, 23, 7, {60720, 60721, 60722, 60723, 60719, 0}},
    {3, 24, 8, {60833, 60831, 60833}},
    {4, 25, 8, {60834, 60830, 60834, 60835}},
    {4, 26, 9, {19077, 60957, 19076, 19076}},
    {7, 27, 9, {19077, 19076, 60957, 60957, 19077, 19076, 19077}},
    {7, 28, 10, {34024, 38013, 34024, 38013, 21038, 12001, 25038}},
    {5, 29, 10, {25038, 38775, 25039, 38776, 25038}},
}};

// The story words of kinds 17..38: what each speaker says in turn; the last line sends the player on.
const std::array<const char*, 6> StoryWords = {"诸位请了，大会之事还需从长计议。", "此事非同小可，须得谨慎。",
                                               "还请少侠出手相助。", "且慢，听我一言。", "江湖风波，岂能袖手旁观？",
                                               "事不宜迟，少侠这就动身吧。"};
// From this kind on, the lines come from the event texts instead of StoryWords.
constexpr int32_t StoryWithEventTexts = 39;
// Kind 39 has seven lines, so it uses 66796 to 66802, and kind 40 starts right after it. Another
// line for kind 39 would run into kind 40's texts.
constexpr int32_t FirstEventText39 = 66796, FirstEventText40 = 66803;

// The tables above are written in UTF-8, while the window keeps and draws GBK text.
std::string Gbk(const char* utf8) { return platform::Utf8ToGbk(utf8); }

// There is no range check: the kind must be 17..40, so callers test IsStory first.
const Story& StoryOf(int32_t kind) { return Stories[static_cast<size_t>(kind - 17)]; }

void TalkNotice(const std::string& text) { notices::Notice(text, 0); }

int32_t OwnTalkId() {
    const auto* men = find<Tzor_ManManager>();
    return men ? men->ownId : 0;
}

// Without a character manager the id is 0, which lies outside the range, so the answer is false.
bool OwnIsGameMaster() {
    const int32_t id = OwnTalkId();
    return id >= FirstGameMaster && id <= LastGameMaster;
}

std::string OwnName() {
    const auto* role = find<Tzor_Role>();
    return role ? role->GetName() : std::string();
}

int32_t CommandNpc() {
    const auto* panel = find<Tzor_CommandForm>();
    return panel ? panel->targetNpc : 0;
}

void SetCommandNpc(int32_t npc) {
    if (auto* panel = find<Tzor_CommandForm>()) panel->targetNpc = npc;
}

// Returns exactly as many strings as the story has lines, so that line numbers and speaker slots
// match.
std::vector<std::string> StoryLines(int32_t kind) {
    const Story& s = StoryOf(kind);
    std::vector<std::string> lines;
    if (kind >= StoryWithEventTexts) {
        const int32_t first = kind == StoryWithEventTexts ? FirstEventText39 : FirstEventText40;
        const auto* pack = find<TVosk_EventPack>();
        for (int32_t i = 0; i < s.lines; ++i) {
            // Stays empty when there is no event pack, and is still added, so the later lines keep
            // their numbers.
            std::string t;
            if (pack) pack->GetText(first + i, t);
            lines.push_back(t);
        }
        return lines;
    }
    for (int32_t i = 0; i < s.lines; ++i) {
        // The last line takes the final phrase and the others cycle through the first five. A
        // story of seven lines uses phrases 0, 1, 2, 3, 4, 0, 5.
        const size_t word = i + 1 == s.lines ? StoryWords.size() - 1 : static_cast<size_t>(i) % (StoryWords.size() - 1);
        lines.push_back(Gbk(StoryWords[word]));
    }
    return lines;
}

}  // namespace

TDask_NpcTalk::TDask_NpcTalk(int32_t kind) : dialogue(kind) {
    SetBounds(130, 70, 591, 375);
    background_ = Painter().FindPic("tlk002");
    // Menus 1, 2, 3 and 5 are left by choosing an option and get no arrow, so code that uses the
    // arrow tests the pointer first.
    if (kind == 4 || (kind >= 6 && kind <= 40))
        arrow = MakeHudButton(this, 490, 190, 36, 20, "arr202", [this] { NextPage(); });
    visible = true;
}

TDask_NpcTalk::~TDask_NpcTalk() { forget<TDask_NpcTalk>(this); }

// Fills the window for its kind. The page is the outcome 1..4 for an encounter and the starting
// line, counted from 0, for a story. It can run again on an open window, so the old options,
// selection and prompt are cleared first.
void TDask_NpcTalk::SetUpDialogue(std::string_view t, int32_t page) {
    const bool badKind = dialogue < 1 || dialogue > 40;
    if (badKind || (IsEncounter() && (page < 1 || page > 4))) {
        // A window that was never filled is closed, as it has nothing to show. One that was filled
        // before keeps its conversation. The error is thrown in both cases.
        if (!setUp) Close();
        throw RangeError(badKind ? "dialogue kind outside 1..40" : "encounter outcome outside 1..4");
    }
    setUp = true;
    text = std::string(t);
    value = page;
    options.clear();
    selection = -1;
    prompt.clear();
    switch (dialogue) {
        case 1:
            prompt = "您好，想查询什么？"_gbk;
            options = {"1.查询攻坛时间"_gbk, "2.取消"_gbk};
            break;
        case 2:
            // Outside a headquarters there is no name to put before the question.
            prompt = HeadquartersName(CurrentHeadquarters()) + "总坛攻防战时间已到，欲加入何方？"_gbk;
            options = {"1.加入攻方"_gbk, "2.加入守方"_gbk, "3.观战"_gbk, "4.取消"_gbk};
            break;
        case 3:
            prompt = "光明顶战役开战中，想加入吗？"_gbk;
            options = {"1.加入光明顶战役"_gbk, "2.观战"_gbk, "3.取消"_gbk};
            break;
        case 4: prompt = "这里是我们明教护坛五行旗的战场，机关重重，小心了..."_gbk; break;
        case 5:
            prompt = "旅途还好吗？有什么需要我帮忙的？"_gbk;
            options = {"1.我想休息一下"_gbk, "2.我想买些必需的物品"_gbk, "3.我没有什么需要，谢谢你了"_gbk};
            break;
        default: break;
    }
    if (IsEncounter()) {
        const Encounter& e = Encounters[static_cast<size_t>(dialogue - 6)];
        prompt = Gbk(e.scene);
        // The printed number is the one ChooseOption later sends, counted from 1.
        for (size_t i = 0; i < e.options.size(); ++i) options.push_back(std::to_string(i + 1) + "." + Gbk(e.options[i]));
        timerOn = true;
        startTime = FrameTick;
    } else if (IsStory()) {
        // The spoken lines share the options list. That is why OptionAt refuses stories and Draw
        // shows a single entry.
        options = StoryLines(dialogue);
        timerOn = true;
        startTime = FrameTick;
    }
    // The merchant has a fixed NPC and a story starts with its first line's speaker; other kinds
    // use the NPC targeted in the command panel.
    if (dialogue == 5) SetSpeaker(MerchantNpc);
    else if (IsStory()) SetSpeaker(StoryOf(dialogue).speakers[0]);
    else SetSpeaker(CommandNpc());
    visible = true;
    if (auto* m = find<Tzor_MenuHandler>()) {
        m->SetFocus(this);
        m->SetModal(true, this);
    }
    // After the focus, which shows every control of the window.
    if (arrow) arrow->visible = !IsEncounter();
}

// Works out the face, the name and the name's position. Everything is reset first, so NobodyNpc
// leaves no trace of the previous speaker.
void TDask_NpcTalk::SetSpeaker(int32_t npc) {
    portrait = -1;
    figure = -1;
    speaker.clear();
    if (npc != NobodyNpc) {
        Tzor_NpcData::Face face;
        if (const auto* data = find<Tzor_NpcData>()) {
            face = data->FaceOf(static_cast<uint16_t>(npc));
            // An NPC the table does not hold speaks with the table's first record; an empty table
            // gives nobody.
            if (!face.found && data->count >= 1) face = data->FaceOf(data->NumberAt(1));
        }
        if (face.found) {
            // Portrait number 0 means there is none and keeps -1, which makes Draw fall back to
            // the figure. Number 12 would load picture s12.
            if (face.portrait != 0) portrait = Painter().FindPic("s" + std::to_string(face.portrait));
            figure = face.figure;
        }
        // Encounters show the player's own name, even though the face was looked up from the NPC
        // number.
        if (IsEncounter()) speaker = OwnName();
        else if (dialogue == 5) speaker = "商人"_gbk;
        else if (dialogue == 1 || dialogue == 2) speaker = "总坛看守员"_gbk;
        else if (dialogue == 3 || dialogue == 4) speaker = face.name;
        else if (IsStory()) speaker = face.found && face.figure > 0 ? face.name : OwnName();
    }
    // Centres the name near left + 102, taking 3.4 pixels per byte for half its width. Four GBK
    // characters are 8 bytes, so the text starts 27 pixels earlier, at left + 75. These are screen
    // positions, worked out when the speaker is set.
    speakerX = left + 102 - static_cast<int32_t>(3.4 * static_cast<double>(speaker.size()));
    speakerY = top + 211;
}

// Returns the row under the point counted from 0, or -1. Story lines cannot be chosen.
int32_t TDask_NpcTalk::OptionAt(int32_t x, int32_t y) const {
    if (IsStory()) return -1;
    for (int32_t i = 0; i < static_cast<int32_t>(options.size()); ++i)
        if (UiRect{left + RowLeft, top + RowTop + RowStep * i, left + RowRight, top + RowTop + RowStep * i + RowHeight}.Holds(x, y))
            return i;
    return -1;
}

void TDask_NpcTalk::MouseDown(uint8_t shift, int32_t x, int32_t y) {
    Tzor_Form::MouseDown(shift, x, y);
    const int32_t row = OptionAt(x, y);
    // Rows count from 0 and options from 1, so that a selection of -1 stays apart from every real
    // option.
    selection = row < 0 ? -1 : row + 1;
    if (selection > 0) ChooseOption(selection);
}

void TDask_NpcTalk::ChooseOption(int32_t option) {
    // Closing is deferred, so a second click can still arrive at a closed window; it must not send
    // a second request.
    if (closed_ || option < 1 || option > static_cast<int32_t>(options.size())) return;
    selection = option;
    switch (dialogue) {
        case 1: {
            Close();
            if (option != 1) return;
            const auto* role = find<Tzor_Role>();
            // The text is still readable after Close, because the window is only marked for
            // closing. Without an open schedule the player gets a notice instead.
            if (role && role->orgBattleScheduleOpen >= 1) return TheSocietyServices().OpenSiegeSchedule(text);
            return TalkNotice("尚未开放"_gbk);
        }
        case 2:
            Close();
            // Every option is passed on, cancelling included, so the battle services have to
            // handle option 4 as well.
            return TheBattleServices().ChooseGuardTalkOption(GuardTalk::Siege, option, CurrentHeadquarters());
        case 3:
            Close();
            return TheBattleServices().ChooseGuardTalkOption(GuardTalk::BrightPeak, option);
        case 5:
            if (option == 1) {
                if (auto* sender = find<Tzor_MsgSender>()) sender->SendNpcTalkConfirm();
                SetCommandNpc(AfterMerchantNpc);
                return Close();
            }
            // For a game master, or when there is no question window, option 2 falls through to
            // the plain Close below.
            if (option == 2 && !OwnIsGameMaster()) {
                if (auto* ask = find<Tzor_OKCancelForm>()) {
                    // Hidden rather than closed, because MerchantConfirmed still needs this
                    // window's merchant slot.
                    visible = false;
                    // The callback looks the window up again instead of capturing it, since it may
                    // be gone when the answer comes.
                    ask->AskWithId(0, "确定现在要呼叫商人购买物品？"_gbk, [](bool ok, int32_t) {
                        if (auto* talk = find<TDask_NpcTalk>()) talk->MerchantConfirmed(ok);
                    });
                    return;
                }
            }
            return Close();
        default: break;
    }
    // A hidden arrow means the encounter is still unanswered. Showing it below lets the player
    // leave and also stops a click on the outcome row from sending another answer.
    if (IsEncounter() && arrow && !arrow->visible) {
        if (auto* sender = find<Tzor_MsgSender>()) sender->SendServiceRequest54(static_cast<uint8_t>(option));
        const Encounter& e = Encounters[static_cast<size_t>(dialogue - 6)];
        // The server gets the chosen option, but the text shown depends on value. SetUpDialogue
        // has checked that it is 1..4, so subtracting one gives a valid index.
        options = {Gbk(e.outcomes[static_cast<size_t>(value - 1)])};
        arrow->visible = true;
        // The countdown ends with the choice; the outcome then stays until the arrow is pressed.
        timerOn = false;
    }
}

// Ends the merchant talk for either answer, which also disposes of the window hidden while the
// question was open.
void TDask_NpcTalk::MerchantConfirmed(bool ok) {
    if (ok) {
        if (auto* sender = find<Tzor_MsgSender>()) {
            // Two bytes go out: 1 and the merchant slot, which is cut to its low byte.
            sender->SendActionCommand(15, std::string{char(1), static_cast<char>(merchantSlot)});
            // The shop is prepared before the NPC action is sent, so this step is done before any
            // reply to that request can arrive.
            TheTradeServices().PrepareNpcShop();
            sender->SendNpcAction(36);
        }
        SetCommandNpc(AfterMerchantNpc);
    }
    Close();
}

// The arrow's handler: it closes a menu or an encounter and moves a story on by one line.
void TDask_NpcTalk::NextPage() {
    if (closed_) return;
    if (dialogue == 4) return Close();
    if (IsEncounter()) {
        // Outcome 2 of kind 6 is the quarrel that turns into a fight, so it is the one encounter
        // ending that starts a battle.
        if (dialogue == 6 && value == 2) StartScriptedBattle();
        return Close();
    }
    if (!IsStory()) return;
    const Story& s = StoryOf(dialogue);
    if (value < s.lines) ++value;
    if (value < s.lines) return SetSpeaker(s.speakers[static_cast<size_t>(value)]);
    // A conference window already open keeps the talk on its last line until the timer ends it.
    if (TheEventServices().ConferenceMenuOpen()) {
        // Steps back from one past the end to the last line, so that Draw still has something to
        // show.
        value = s.lines - 1;
        return;
    }
    // Kind 27 reports to the server here and opens no task. EndByTimer leaves this kind out, so
    // running out of time sends nothing for it.
    if (dialogue == 27) {
        if (auto* sender = find<Tzor_MsgSender>()) sender->SendContestCommand(28, std::string{char(2), char(5)});
        return Close();
    }
    // The task receives the tick at which the talk began, not the current one.
    if (find<Tzor_MenuHandler>()) TheEventServices().OpenConferenceTask(s.mode, startTime);
    Close();
}

// Builds the battle request step by step and sends it last. Without a scene nothing happens.
void TDask_NpcTalk::StartScriptedBattle() {
    auto* scene = find<Tzor_SceneCtrl>();
    if (!scene) return;
    // The scene's first event object is the monster this talk leads into a fight with.
    auto* objects = find<TVosk_objArray>();
    const bool monster = objects && objects->At(0).InUse() && objects->At(0).objType == 3;
    TheBattleServices().FillEventBattleSetup(*scene, 1, 1, monster ? 2 : 0, 0, 0);
    KeshBattleRequest& r = TheBattleRequest();
    // Written after FillEventBattleSetup, so these ground values stand whatever that call put
    // there.
    r.groundKind = 3;
    r.groundNumber = EncounterBattle;
    scene->eventBattle = true;
    r.optionC = 0;
    r.optionD = 1;
    // The limits file is named after the ground number and has to be loaded before the limit below
    // is read.
    TheBattleServices().LoadBattleLimits(r.dataRoot + "\\rol\\" + std::to_string(EncounterBattle) + ".xxx");
    if (r.limits[0][16] == 1) r.optionD = 3;
    // The roaming monster that met the player: the request names it so the server fights that one.
    const auto* hunters = find<Tzor_HunterManager>();
    // Stays 0 when the scene's first object is no monster or there is no monster manager.
    const int32_t extra = monster && hunters ? hunters->FCurrentId : 0;
    TheBattleServices().SendRequestedBattle(0, 0, static_cast<uint16_t>(extra));
}

// Both times are cut to whole seconds before subtracting. With a limit of 60000 ms and 1999 ms
// gone this gives 60 - 1 = 59. From the limit on it returns 0, so the unsigned difference never
// shows as a negative number.
int32_t TDask_NpcTalk::SecondsLeft() const {
    const uint32_t limit = IsEncounter() ? EncounterMs : StoryMs;
    const uint32_t elapsed = FrameTick - startTime;
    return elapsed >= limit ? 0 : static_cast<int32_t>(limit / 1000 - elapsed / 1000);
}

void TDask_NpcTalk::CheckTimer() {
    if (closed_ || !timerOn || !(IsEncounter() || IsStory())) return;
    const uint32_t limit = IsEncounter() ? EncounterMs : StoryMs;
    // Strictly greater, so at the exact limit the display reads 0 and the talk ends on a later
    // tick.
    if (FrameTick - startTime > limit) EndByTimer();
}

// A story that times out still reports its stage, as the player never reached the ending in
// NextPage. An encounter closes without sending an answer.
void TDask_NpcTalk::EndByTimer() {
    if (IsStory() && dialogue != 27)
        if (auto* sender = find<Tzor_MsgSender>())
            sender->SendContestCommand(28, std::string{char(2), static_cast<char>(StoryOf(dialogue).stage)});
    Close();
}

void TDask_NpcTalk::Close() {
    // Several paths can end the talk in the same frame; the flag makes sure the window is handed
    // to CloseFormLater once.
    if (closed_) return;
    closed_ = true;
    timerOn = false;
    CloseFormLater(this);
}

void TDask_NpcTalk::Draw() {
    UiPainter& paint = Painter();
    const int32_t l = left, t = top;
    paint.DrawPic(background_, l, t, true);
    if (portrait >= 0) paint.DrawPic(portrait, l + 50, t + 58, true);
    else DrawSpeakerFigure();
    paint.DrawText(0, speakerX, speakerY, 0, 0xFFFF, 0, 200, 20, speaker, true);
    paint.DrawText(0, l + 203, t + 46, 0, 0xFFFF, 0, 348, 18, prompt, true);
    if (IsStory()) {
        // The starting line comes from the caller of SetUpDialogue, so it is checked before it is
        // used as an index.
        if (value >= 0 && value < static_cast<int32_t>(options.size()))
            paint.DrawText(0, l + 203, t + 248, 0, 0xFFFF, 0, 348, 18, options[static_cast<size_t>(value)], true);
    } else {
        for (size_t i = 0; i < options.size(); ++i)
            paint.DrawText(0, l + 203, t + 230 + 18 * static_cast<int32_t>(i), 0, 0xFFFF, 0, 348, 18, options[i], true);
    }
    if (timerOn && (IsEncounter() || IsStory()))
        paint.DrawText(0, l + 503, t + 46, 0, 0xFFFF, 0, 348, 18, std::to_string(SecondsLeft()) + "秒"_gbk, true);
}

// Without a portrait the speaker stands in the portrait's box: a player's look for the encounters and for
// story speakers of the player models (1..999), an NPC figure otherwise.
void TDask_NpcTalk::DrawSpeakerFigure() const {
    auto* composer = find<Tmainrole>();
    if (!composer || figure < 0) return;
    // A square of 120 pixels. The figure is placed at its middle column, 110, and 20 pixels above
    // the lower edge, at 158.
    const PicRect box{left + 50, top + 58, left + 170, top + 178};
    const int32_t x = left + 110, y = top + 158;
    if (IsEncounter() || (IsStory() && figure >= 1 && figure <= 999)) {
        RoleLooks looks;
        looks.model = figure;
        looks.direction = 4;
        composer->DrawRoleToSurface(x, y, false, looks, box, platform::BackSurface().View(), nullptr);
    } else {
        composer->DrawFigureToSurface(x, y, 0, box, platform::BackSurface().View(), 0, 4, 0, figure);
    }
}

// One frame of the window. The option under the pointer is drawn a second time in red, which has
// to come after Draw so that it covers the white text.
void TDask_NpcTalk::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    if (!IsStory())
        if (const int32_t row = OptionAt(manager.pointerX, manager.pointerY); row >= 0)
            Painter().DrawText(0, left + 203, top + 230 + 18 * row, 0, 0xF800, 0, 348, 16, options[static_cast<size_t>(row)], true);
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
    // Last, since it may close the window and nothing after it should still work on an ended talk.
    CheckTimer();
}

void OpenMerchantTalk(int32_t slot) {
    // One talk at a time: a second request is dropped, not queued. Without a menu handler the
    // window could not take the focus, so it is not built.
    if (find<TDask_NpcTalk>() || !find<Tzor_MenuHandler>()) return;
    TDask_NpcTalk& talk = FormInstance<TDask_NpcTalk>(5);
    // Kept for MerchantConfirmed, which sends it once the player agrees to buy.
    talk.merchantSlot = slot;
    talk.SetUpDialogue({}, 0);
}

void OpenNpcTalk(int32_t kind, std::string_view text) {
    if (find<TDask_NpcTalk>() || !find<Tzor_MenuHandler>()) return;
    // The page is fixed at 0, which suits menus and stories. An encounter needs an outcome of
    // 1..4, so its kinds make SetUpDialogue throw here.
    FormInstance<TDask_NpcTalk>(kind).SetUpDialogue(text, 0);
}
