/*
 * Plays character emotes: a chat line worded for whoever is watching, and a short animated picture
 * above the character. StartEmote puts the emote on the character, works out how the target
 * relates to the viewer and prints the line that EmoteLine assembles. DrawManEmote then picks the
 * frame from the elapsed time on each draw and switches the emote off when its time is over. The
 * source texts are UTF-8 and are converted to GBK once, on first use.
 */
#include "base/notices.h"
#include "world/emotes.h"

#include <array>
#include <cstdio>
#include <string_view>

#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "media/zor_db_cachepic.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

namespace {

// Nine texts an emote's message line is built from, by emote number.
const std::array<std::array<std::string_view, 9>, 28>& EmoteSourceTexts() {
    // Columns 0, 2, 3 and 7 are worded for the player who acts: no target, before and after the
    // target's name, and aimed at oneself. Columns 1, 4, 5, 6 and 8 follow the actor's name for
    // those watching: no target, before and after the target's name, aimed at the viewer, and
    // aimed at the actor. Rows are indexed by the 0-based emote number, and EmoteCount must not
    // exceed their number.
    static constexpr std::array<std::array<std::string_view, 9>, 28> texts = {{
        {{"你气的满脸通红，一副怒发冲冠的模样。", "气的满脸通红，一副怒发冲冠的模样。", "你气愤的注视著", "", "气愤的注视著", "", "似乎对你非常的生气，你最好小心一点罗！", "你因为自己的愚蠢而气的直跺脚。", "不知道为了什么在生自己的气。"}},
        {{"你的脸忽然红了起来，不知道是想到什么？", "的脸忽然红了起来，不知道是想到什么？", "你一看到", "，就不由自主的脸红。", "一看到", "，就不由自主的脸红了起来，关系很暧昧喔！", "一看到你，就不由自主的脸红，你做过什么让人脸红的事吗？", "你为自己的愚蠢感到脸红。", "为了自己的愚蠢感到脸红。"}},
        {{"你双手向四面一拱，说道：『大家再见！』", "双手向四面一拱，对大家说道：『大家再见！』", "你双手一拱，对", "说道：『后会有期！』", "双手一拱，对", "说道：『后会有期！』", "双手一拱，对你说道：『后会有期！』", "对自己说再见？你确定吗？", "对著自己说再见，难道他想抹脖子自刎？"}},
        {{"啪啪啪啪啪啪啪...", "忽然间拍起手来，有什么热闹可瞧吗？", "你很用力的为", "鼓掌。", "很用力的为", "鼓掌，手都拍红了。", "很用力的为你鼓掌，好感动喔！", "你对著自己拍拍手，看来你很满意自己的表现。", "对著自己拍拍手，不过那姿势好像猩猩..."}},
        {{"你感到十分委屈，不由得放声大哭。", "一个人坐在路旁嚎啕大哭，好可怜喔！", "你趴在", "的肩膀上嚎啕大哭", "趴在", "肩膀上嚎啕大哭，把", "趴在你的肩膀上痛哭失声，害你好想抱抱他安慰他。", "老天爷呀！为什么！为什么！为什么！！", "忽然间对著上天捶胸顿足，看来是遇到什么悲惨遭遇了..."}},
        {{"你翻了翻白眼，『咚！』的一声倒在地上，真是被打败了。", "翻了翻白眼，『咚！』的一声倒在地上晕了过去。", "你昏倒在", "的怀里。", "昏倒在", "的怀里，真甜蜜呀！", "好死不死的昏倒在你的怀里，好... 重... 呀！！", "你感到一阵晕眩，直挺挺的倒在地上。", "忽然间昏死在地上，快帮他急救吧！"}},
        {{"你高兴的对著大家说：『安～ 安～～ 呀～』", "高兴的对著大家说：『安～ 安～ 呀～』", "你高兴的对著", "说：『安～ 安～ 呀～』", "高兴的对著", "说：『安～ 安～ 呀～』", "高兴的对著你说：『安～ 安～ 呀～』", "你好像从来没看过自己的对自己说：『安～ 安～ 呀～』", "大概太久没上来了，连自己都不认识，对著自己高兴的说：『安～ 安～ 呀～』"}},
        {{"你快乐的跳起来大叫：『哦～ 耶～～ 』", "快乐的跳起来大叫：『哦～ 耶～～ 』", "你快乐的拉起", "的手一起手舞足蹈。", "拉著", "的手快乐的一起手舞足蹈。", "快乐的拉著你的手兴奋的手舞足蹈。", "你兴奋的手舞足蹈，连路过的行人也感染了你的快乐。", "兴高采烈的手舞足蹈，连你看了也跟着高兴起来。"}},
        {{"你勾勾你的手指头。", "勾勾他的手指头，是在叫你吗？", "你对著", "勾勾你的手指头，说：『过来～ 过来～』", "边对", "勾勾手指头，边说：『过来～ 过来～』", "边对著你勾勾手指头，边说：『过来～ 过来～』", "你不是已经在这里了吗？", "看起来一副要跟他自己打架的样子。"}},
        {{"你不怀好意的看着四周，谁是你的下一个猎物呢？", "不怀好意的打量著四周，还不时发出『嘿嘿嘿...』的笑声。", "你上下打量著", "，并露出邪恶而神秘的奸笑。", "带著邪恶而神秘的奸笑上下打量著", "_", "带著邪恶而神秘的奸笑上下打量著你。", "你忽然露出邪恶而神秘的奸笑，想到什么好主意了吗？", "忽然露出邪恶而神秘的奸笑，谁是下一个倒楣鬼呢？"}},
        {{"你抬起腿来在空中虚踢了几脚，忽然间鞋子跟着飞了出去。", "抬起腿在空中踢了几脚，忽然间鞋子跟着飞了出去。", "你抬起你的臭脚丫瞄准", "的屁屁，用力的踹了几脚。", "抬起他的臭脚丫把", "踹的死去活来。", "抬起他的臭脚丫朝你的屁屁用力的踹了下去，呜～ 好痛...", "你试着想要... 踹你自己？... 好吧, 小心别扭到了...", "想试著把脚抬到屁股上，最好还是先去练练瑜珈吧。"}},
        {{"你寂寞的望着天空，暗自祈求：『神啊～请赐给我一个知心的男朋友吧！！』", "寂寞的望着天空，暗自祈求：『神啊～请赐给我一个知心的男朋友吧！！』", "你对著", "用力的点头，大喊：『我～愿～～意～～～』", "忽然间对著", "大喊：『我～愿～～意～～～』", "忽然冲到你面前，大喊：『我～愿～～意～～～』", "你不屑的哼了一声，说道：『哼！男人算什么！！』", "不屑的哼了一声，说道：『哼！男人算什么！！』"}},
        {{"你对著老天爷大喊：『神啊～请赐给我一个女朋友吧！！』", "对著老天爷大喊：『神啊～请赐给我一个女朋友吧！！』", "你鼓起勇气对", "大声的说：『请做我的女朋友！！』", "鼓起勇气对", "大声的说：『请做我的女朋友！！』", "鼓起勇气对你大声的说：『请做我的女朋友！！』", "你自我介绍的说：『嗨！我是帅哥，目前还没有女朋友。』", "自我介绍的说：『嗨！我是帅哥，目前还没有女朋友。』"}},
        {{"你大声喊叫著：『猪头！猪头！猪头！！！』", "大声喊叫著：『猪头！猪头！猪头！！！』", "你对", "大吼著：『猪头！猪头！猪头！！！』", "对", "大吼著：『猪头！猪头！猪头！！！』", "对你大吼著：『猪头！猪头！猪头！！！』", "你用力敲打著自己的头，还不时喃喃自语：『猪头！猪头！猪头！！！』", "用力敲打著自己的头，还不时喃喃自语：『猪头！猪头！猪头！！！』"}},
        {{"你不高兴的嘟起了嘴。", "不高兴的嘟起了嘴。", "你不高兴的对", "嘟起了嘴。", "不高兴的对", "嘟起了嘴。", "不高兴的对你嘟起了嘴。", "你嘟起嘴巴，想试试看可以吊几斤猪肉。", "嘟起嘴巴，想试试看可以吊几斤猪肉。"}},
        {{"你的脸色一阵发青，『哇』的一声吐出一条蜥□。", "的脸色一阵发青，『哇』的一声吐出一条蜥□。", "你『哇』的一声将胃里的东西一股脑儿的全吐在", "的身上。", "『哇』的一声将胃里的东西一股脑儿的全吐在", "的身上。", "『哇』的一声将胃里的东西一股脑儿的全吐在你的身上，真恶心。", "你『哇』的一声吐的自己满身都是。", "『哇』的一声吐的自己满身都是。"}},
        {{"你感到非常痛苦，整个表情都扭曲了。", "似乎十分痛苦，整个表情都扭曲了。", "你对著", "露出了十分痛苦的神色。", "对", "露出了十分痛苦的神色。", "对你露出了十分痛苦的神色。", "你十分痛苦的扭曲著脸孔，把路过的行人都吓了一跳。", "十分痛苦的扭曲著脸孔，把你吓了好大一跳。"}},
        {{"你脸上一红，害羞的低下头。", "脸上一红，害羞的低下头。", "你偷偷的瞄了", "一眼，立刻又害羞的低下头。", "偷偷的瞄了", "一眼，立刻又害羞的低下头。", "偷偷的瞄了你一眼，立刻又害羞的低下头。", "你羞得满脸通红，几乎要滴出血来。", "羞得满脸通红，几乎要滴出血来。"}},
        {{"唉......", "叹了一口气。", "你为了", "的愚蠢而深深的叹了一口气。", "为了", "的愚蠢而深深的叹了一口气。", "为了你的愚蠢而深深的叹了一口气。", "你十分懊悔的哀声叹气。", "十分懊悔的哀声叹气。"}},
        {{"嘻嘻嘻...", "偷偷的暗自窃笑。", "你对", "的愚蠢偷偷的笑着。", "对", "的愚蠢暗自窃笑。", "对你的遭遇偷偷的暗自窃笑。", "你拼命的想忍住你的笑，小心别得内伤了。", "拼命的想忍住笑，脸涨成猪肝红色，几乎快得内伤了。"}},
        {{"你感到一阵伤心，呜呜哀哀的低声啜泣。", "伤心的泪如雨下，似乎十分难过。", "你有感于", "对你的态度，伤心的啜泣起来。", "对著", "伤心的哭泣。", "对你的态度感到十分难过，哀哀的伤心哭泣。", "你无声的啜泣，默默的流著泪。", "在一旁默默的垂泪，不知道发生什么事了。"}},
        {{"你若有所思的仰望天际。", "若有所思的仰望天际。", "你含情脉脉的凝视著", "，希望他能感受到你的爱意。", "含情脉脉的凝视著", "，多罗曼蒂克呀！", "含情脉脉的凝视著你，你不禁被他深邃的眼神所吸引。", "啊！... 我... 真... 美......", "自恋的搔首弄姿，对自己摆出各种姿势。"}},
        {{"你笑得前俯后仰，只差没在地上打滚。", "笑得前俯后仰，只差没在地上打滚。", "你对著", "哈哈大笑。", "对著", "哈哈大笑，到底什么事那么好笑呢？", "对著你哈哈大笑，你不禁摸摸自己的脸，有什么不对吗？", "你嘻嘻哈哈的傻笑个不停，不晓得是发生了什么好笑的事。", "嘻嘻哈哈的笑个不停，你真担心他的肚子会笑破。"}},
        {{"你恶狠狠的瞪著四周的空气... 看到鬼了吗？", "用想咬人的眼神四处张望，是不是有狂犬病呀？", "你恶狠狠的瞪著", "，给我小心一点...", "恶狠狠的瞪著", "，好像想扑过去把他撕裂一般。", "恶狠狠的瞪著你，你最好小心一点。", "你恶狠狠的瞪著... 自己？", "恶狠狠的挤眉弄眼，看起来很滑稽，你不禁被他的鬼脸逗笑了。"}},
        {{"你打了个哈欠伸伸懒腰，懒洋洋的说：『大家晚安！』", "看起来一副快睡着的样子，懒洋洋的说：『大家晚安！』", "你靠在", "的肩上舒服的呼呼大睡。", "靠在", "的肩上呼呼大睡，口水还很恶心的从微张的嘴角流下。", "靠在你的身上呼呼大睡，口水还很恶心的流到你身上。", "你一个不小心就打起瞌睡。", "忽然间打起瞌睡，口水还滴答滴答的滴在地上。"}},
        {{"你大声的唱著：『恭喜～恭喜～恭喜你！！』", "大声的唱著：『恭喜～恭喜～恭喜你！！』", "你拍拍", "的背，高兴的说：『恭喜～恭喜～』", "拍拍", "的背，高兴的说：『恭喜～恭喜～』", "拍拍你的背，高兴的说：『恭喜～恭喜～』", "你得意的为自己鼓掌，边说：『我真是太厉害了～』", "骄傲的为自己鼓掌，边说：『我真是太厉害了～』"}},
        {{"", "", "", "", "", "", "", "", ""}},
        {{"", "", "你用崇拜的眼神注视著师父", "说：『师父好！！』", "", "", "用崇拜的眼神注视著您说：『师父好！！』", "", ""}},
    }};
    return texts;
}

const std::array<std::array<std::string, 9>, EmoteCount>& EmoteGbkTexts() {
    // The converted table lives until the program ends, which lets EmoteText return references
    // into it instead of copies.
    static const auto texts = [] {
        std::array<std::array<std::string, 9>, EmoteCount> out;
        for (size_t e = 0; e < out.size(); ++e)
            for (size_t i = 0; i < 9; ++i) out[e][i] = platform::Utf8ToGbk(EmoteSourceTexts()[e][i]);
        return out;
    }();
    return texts;
}

std::string EmoteDisplayName(const Tzor_Man* man) {
    const Tzor_Player* record = man ? man->Player() : nullptr;
    // A missing character, or one without a player record, yields an empty name rather than
    // stopping the line.
    return record ? record->GetDisplayName() : std::string();
}

}  // namespace

const std::string& EmoteText(int32_t emote, int32_t i) {
    static const std::string none;
    // Out-of-range numbers give an empty string that is also static, so the returned reference is
    // valid in every case.
    if (emote < 0 || emote >= EmoteCount || i < 0 || i > 8) return none;
    return EmoteGbkTexts()[static_cast<size_t>(emote)][static_cast<size_t>(i)];
}

int32_t EmoteFrames(int32_t emote) {
    // The 0 for an unknown emote matters to DrawManEmote, which ends the emote on it before using
    // the count as a divisor.
    if (emote < 0 || emote >= EmoteCount) return 0;
    return emote <= 15 || emote == 22 || emote == 25 ? 4 : 5;
}

std::string EmotePictureName(int32_t emote) {
    char name[16];
    // Picture names count from 1 with three digits: emote 0 is fce001 and emote 27 is fce028.
    std::snprintf(name, sizeof name, "fce%03d", emote + 1);
    return name;
}

std::string EmoteLine(int32_t emote, bool actorIsOwn, EmoteTarget target, const std::string& actorName,
                      const std::string& targetName) {
    auto t = [emote](int32_t i) { return EmoteText(emote, i); };
    // When the own character acts, a target of Own and one of Actor mean the same person, so both
    // take text 7. These texts address the player directly, so the actor's name is not put in
    // front.
    if (actorIsOwn) {
        switch (target) {
            case EmoteTarget::Own:
            case EmoteTarget::Actor: return t(7);
            case EmoteTarget::None: return t(0);
            case EmoteTarget::Other: return t(2) + targetName + t(3);
        }
    }
    switch (target) {
        case EmoteTarget::Own: return actorName + t(6);
        case EmoteTarget::None: return actorName + t(1);
        case EmoteTarget::Actor: return actorName + t(8);
        // The remaining case names two people other than the viewer and needs both names, so it is
        // built below the switch.
        case EmoteTarget::Other: break;
    }
    std::string line = actorName + t(4) + targetName + t(5);
    // Text 5 of emote 4 stops in the middle of a sentence, after the word that introduces its
    // object; the target's name and this ending complete it. A change to that table text must keep
    // the two in step.
    if (emote == 4) line += targetName + "的肩膀都哭湿了。"_gbk;
    return line;
}

void StartEmote(Tzor_Man& actor, int32_t emote, int32_t targetId) {
    // Numbers outside the table are dropped before the narrowing cast below, which could otherwise
    // turn them into a different, valid emote.
    if (emote < 0 || emote >= EmoteCount) return;
    actor.ShowEmote(static_cast<uint8_t>(emote), targetId);
    actor.drawing.emoteShown = true;
    auto* men = find<Tzor_ManManager>();
    const bool actorIsOwn = men && actor.id == men->ownId;
    // Target id 0 means no target. A target that is not found leaves a null pointer; the kind is
    // still Other, and the line is shown with an empty target name.
    const Tzor_Man* target = men && targetId != 0 ? men->FindMan(targetId) : nullptr;
    EmoteTarget kind = EmoteTarget::Other;
    // The viewer is tested before the actor. If the own character aims at itself the kind is Own,
    // which EmoteLine treats like Actor; if someone else aims at the viewer, Own selects the text
    // that speaks to the viewer.
    if (targetId == 0) kind = EmoteTarget::None;
    else if (men && targetId == men->ownId) kind = EmoteTarget::Own;
    else if (targetId == actor.id) kind = EmoteTarget::Actor;
    const std::string line = EmoteLine(emote, actorIsOwn, kind, EmoteDisplayName(&actor), EmoteDisplayName(target));
    notices::ChatLine(line, 7, -1, 1);
}

void DrawManEmote(Tzor_Man& man, int32_t viewX, int32_t viewY, platform::Surface& back) {
    if (!man.drawing.emoteShown) return;
    // The unsigned difference stays correct when the tick counter wraps past its maximum between
    // start and draw.
    const uint32_t elapsed = FrameTick - man.emoteStart;
    const int32_t frames = EmoteFrames(man.emote);
    // The time limit is tested before the reasons for not drawing, so an emote also ends while its
    // picture is hidden or missing. Clearing the flag makes later draws return at once.
    if (elapsed >= 4000 || frames == 0) {
        man.drawing.emoteShown = false;
        return;
    }
    // Status mark 10 suppresses the picture but not the clock: if the mark goes away in time, the
    // animation resumes at the frame it would have reached.
    if (man.StatusMarkKind() == 10) return;
    auto* pictures = find<Tzor_CachePicDB>();
    if (!pictures) return;
    const int32_t pic = pictures->FindPic(EmotePictureName(man.emote));
    if (pic < 0) return;
    // Each frame lasts 120 ticks and the sequence repeats. At 700 ticks the step is 5; with 4
    // frames that is frame 1, cut from columns 88 to 176 of the picture.
    const int32_t frame = static_cast<int32_t>(elapsed / 120) % frames;
    // The frames lie side by side in 88 by 88 squares. The offsets 50 and 200 place the picture
    // relative to the character's map point, and subtracting the view origin turns that into a
    // screen position.
    pictures->DrawPicRect(pic, back, man.x - 50 - viewX, man.y - 200 - viewY, PicRect{frame * 88, 0, frame * 88 + 88, 88}, true);
}
