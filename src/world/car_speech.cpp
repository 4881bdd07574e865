/*
 * Chooses what a car's passenger or bodyguard says and has the car say it. TalkCar gathers facts
 * about the owner, wear and date, PickCarLine selects a picker by placement class and kind, and
 * the picker turns the kind into a route or the date into a season and draws a line from the
 * tables. An empty string means silence all along this path. Random numbers come in through
 * SpeechRandom, so the same facts and draws give the same line.
 */
#include "world/car_speech.h"

#include <array>

#include "base/gbk.h"
#include "base/global.h"
#include "player/zor_role.h"
#include "world/zor_followers.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

// This is also the row width of the passenger table, and the route tables below hold these place
// numbers. A new place needs a column in all six rows.
constexpr int32_t CsPlaces = 5;  // 西夏, 大理, 华山山脚, 衡山山脚, 京城

// Rows 0..5 of the passengers' lines by place: 0 origin, 1 another's destination, 2..4 the own
// passenger's destination by wear level, 5 small talk.
const std::string& CsPassengerLine(int32_t row, int32_t place) {
    static const std::array<std::string, 30> lines = {
        "我来自西夏"_gbk, "我来自大理"_gbk, "我来自华山山脚"_gbk, "我来自衡山山脚"_gbk, "我来自京城"_gbk,
        "我正要去西夏"_gbk, "我正要去大理"_gbk, "我正要去华山山脚"_gbk, "我正要去衡山山脚"_gbk, "我正要去京城"_gbk,
        "麻烦你送我去西夏"_gbk, "麻烦你送我去大理"_gbk, "麻烦你送我去华山山脚"_gbk, "麻烦你送我去衡山山脚"_gbk,
        "麻烦你送我去京城"_gbk,
        "没想到到西夏的路上，风景真不错"_gbk, "没想到到大理的路上，风景真不错"_gbk, "没想到到华山的路上，风景真不错"_gbk,
        "没想到到衡山的路上，风景真不错"_gbk, "没想到到京城的路上，风景真不错"_gbk,
        "还有多久到西夏？我有要紧事啊"_gbk, "还有多久到大理？我有要紧事啊"_gbk, "还有多久到华山山脚？我有要紧事啊"_gbk,
        "还有多久到衡山山脚？我有要紧事啊"_gbk, "还有多久到京城?我有要紧事啊"_gbk,
        "今天天气真好！"_gbk, "你看起来很强的样子，值得人信赖"_gbk, "走得好累啊，真想休息一下"_gbk,
        "真想早点到达目的地"_gbk, "这么久没回去了，好想念我的故乡呀"_gbk};
    static const std::string none;
    // A row or place outside the table gives the empty line, which ends as silence. Otherwise the
    // rows lie end to end: row 3, place 1 is entry 3 * 5 + 1 = 16.
    if (row < 0 || row > 5 || place < 0 || place >= CsPlaces) return none;
    return lines[static_cast<size_t>(row * CsPlaces + place)];
}

const std::string& CsFestivalLine(int32_t n) {
    static const std::array<std::string, 12> lines = {
        "快要过年了，得赶快去采购一些年货才行"_gbk,
        "恭喜发财，新年快乐，祝你早日名扬青岚英侠世界"_gbk,
        "又过了一年，今年也要好好的努力"_gbk,
        "元宵节又快到了，得先想好几个灯谜"_gbk,
        "我得快去买灯笼、吃元宵、猜灯谜，过个好元宵节了"_gbk,
        "元宵过了，今年的年节也过了，有点寂寞..."_gbk,
        "过几天就端午了，好想吃粽子哦"_gbk,
        "今天是端午节，别忘了吃粽子、喝雄黄酒、赏龙舟"_gbk,
        "粽子吃太多了，肚子不太舒服"_gbk,
        "天气有点凉了，再过几天就是中秋节了"_gbk,
        "人有悲欢离合，月有阴晴圆缺，中秋节快乐"_gbk,
        "中秋又过了，今年有赏到月亮吗?"_gbk};
    // There is no range check here: callers must pass 0..11. The lines go in threes, before,
    // during and after each of four festivals.
    return lines[static_cast<size_t>(n)];
}

const std::string& CsSeasonLine(int32_t n) {
    static const std::array<std::string, 16> lines = {
        "春天的天气真暖和，是个游山玩水的好天气"_gbk,
        "春天百花齐放，别忘了停下脚步来欣赏风景"_gbk,
        "已经春天了，怎么还是有点冷"_gbk,
        "最近天气不太稳定，各地都在打春雷"_gbk,
        "好热的夏天呀，真想喝杯茶休息一下"_gbk,
        "夏天还是要到海边看星星最好呀"_gbk,
        "炎炎夏日，好想找个地方小睡一番"_gbk,
        "今天是阳光普照的好天气，趁机会把自己晒黑"_gbk,
        "已经秋天了，难怪有点寒意"_gbk,
        "今年的枫叶很漂亮哦，要不要一起去赏枫"_gbk,
        "秋天到了，记得出门多带件衣服"_gbk,
        "秋风清，秋月明，又到中秋了"_gbk,
        "快下雪了，天气会越来起冷"_gbk,
        "这么冷的天气，老天爷真是不给人好日子过"_gbk,
        "手都快冻僵了，快到京城喝杯热酒暖暖身子"_gbk,
        "冬季万物凋零，令人感叹人生的无奈、世道的无情呀"_gbk};
    static const std::string none;
    // Four lines belong to each season, in order from spring. The range test matters because the
    // bodyguard's block is -100 when the month is unknown.
    return n >= 0 && n < 16 ? lines[static_cast<size_t>(n)] : none;
}

const std::string& CsLoreLine(uint32_t n) {
    static const std::array<std::string, 4> lines = {
        "武学之道，永无止尽，必须时时修练"_gbk,
        "青岚武林中，卧虎藏龙，谁也不敢自称武功天下第一"_gbk,
        "传说中，数百年前有一位号称剑魔的绝世高人，打遍天下无敌手"_gbk,
        "听说有位精通奇门五行的武学高人住在东方海上孤岛"_gbk};
    return lines[n % lines.size()];
}

// A kind offset taken into 0 .. n-1 even below the first kind, so that it always names a table row.
int32_t CsWrap(int32_t value, int32_t n) { return ((value % n) + n) % n; }

struct CsRoute {
    int32_t origin, destination;
};

// The passenger's line for a draw r of 0..8; `fixedOrigin` replaces the origin line (and the own
// passenger's destination line) when not empty.
std::string CsPassenger(const CsRoute& route, const CarSpeechFacts& facts, uint32_t r, bool quietOnEight,
                        const std::string* fixedOrigin = nullptr) {
    // Draws 0..2 name the destination, 3 the origin and 4..8 small talk. For the own car, wear
    // levels 0..2 select rows 2..4, and any other level is silent even when a fixed origin is
    // given. For another's car the fixed origin replaces only the origin line.
    if (r <= 2) {
        if (!facts.ownCar) return CsPassengerLine(1, route.destination);
        if (facts.wearLevel < 0 || facts.wearLevel > 2) return {};
        if (fixedOrigin) return *fixedOrigin;
        return CsPassengerLine(facts.wearLevel + 2, route.destination);
    }
    if (r == 3) return fixedOrigin ? *fixedOrigin : CsPassengerLine(0, route.origin);
    if (r == 8 && quietOnEight) return {};
    return CsPassengerLine(5, static_cast<int32_t>(r) - 4);
}

uint32_t CsDraw(const SpeechRandom& random, uint32_t n) {
    // Without a generator the draw is 0, and a result outside the range becomes n - 1, so callers
    // can use it as an index. n must be at least 1, since 0 - 1 would wrap round.
    const uint32_t v = random ? random(n) : 0;
    return v < n ? v : n - 1;
}

}  // namespace

std::string PickRouteLine(int32_t kind, const CarSpeechFacts& facts, const SpeechRandom& random) {
    const uint32_t r = CsDraw(random, 9);
    // The 36 kinds from 51019 repeat a cycle of 12, with three destinations for each of four
    // origins. Kind 51036 gives 17 % 12 = 5: origin 5 / 3 = 1, destination 3.
    const int32_t d = CsWrap(kind - 51019, 12);
    static constexpr std::array<int32_t, 12> Destination = {1, 2, 3, 0, 2, 3, 1, 0, 3, 1, 0, 2};
    return CsPassenger({d / 3, Destination[static_cast<size_t>(d)]}, facts, r, true);
}

std::string PickCapitalRouteLine(int32_t kind, const CarSpeechFacts& facts, const SpeechRandom& random) {
    const uint32_t r = CsDraw(random, 9);
    // PickCarLine sends here every kind of classes 3..5 outside 51019..51054, so the wrap is
    // needed to stay in the tables: 51296 gives -1, which becomes 7. Kind 51303 gives 6, from
    // place 0 to the capital, 4.
    const int32_t d = CsWrap(kind - 51297, 8);
    static constexpr std::array<int32_t, 8> Destination = {2, 3, 0, 1, 4, 4, 4, 4};
    static constexpr std::array<int32_t, 8> Origin = {4, 4, 4, 4, 2, 3, 0, 1};
    const CsRoute route{Origin[static_cast<size_t>(d)], Destination[static_cast<size_t>(d)]};
    if (kind == 51501) {
        static const std::string yangzhou = "我来自扬州"_gbk;
        // Another character's passenger of this kind goes to the capital; the own one names its origin.
        return CsPassenger({route.origin, 4}, facts, r, false, &yangzhou);
    }
    return CsPassenger(route, facts, r, false);
}

std::string PickGentryRouteLine(int32_t kind, int32_t variant, const CarSpeechFacts& facts, const SpeechRandom& random) {
    const uint32_t r = CsDraw(random, 9);
    if (variant == 1) {
        const int32_t d = CsWrap(kind - 51204, 6);
        static constexpr std::array<int32_t, 6> Destination = {1, 2, 3, 2, 3, 0};
        // The first three kinds start from place 0 and the rest from place 1: kind 51208 gives 4,
        // so origin 1 and destination 3.
        return CsPassenger({d <= 2 ? 0 : 1, Destination[static_cast<size_t>(d)]}, facts, r, false);
    }
    const int32_t d = CsWrap(kind - 51283, 14);
    // Both tables are read at the same index and must be changed together. Kind 51291 gives 8:
    // from place 2 to place 0.
    static constexpr std::array<int32_t, 14> Origin = {4, 4, 4, 4, 2, 3, 0, 1, 2, 2, 2, 3, 3, 3};
    static constexpr std::array<int32_t, 14> Destination = {2, 3, 0, 1, 4, 4, 4, 4, 0, 1, 3, 0, 1, 2};
    return CsPassenger({Origin[static_cast<size_t>(d)], Destination[static_cast<size_t>(d)]}, facts, r, false);
}

std::string PickBodyguardLine(const CarSpeechFacts& facts, const SpeechRandom& random) {
    // The own bodyguard never names its owner: its draw stops short of those lines.
    const uint32_t r = CsDraw(random, facts.ownCar ? 7 : 9);
    const int32_t m = facts.month, day = facts.day;
    const bool hasSeason = m >= 0 && m <= 11;
    // Months count from 0, three to a season: month 7 gives 7 / 3 * 4 = 8, the first autumn line.
    // A month outside 0..11 makes every season line empty.
    const int32_t block = hasSeason ? m / 3 * 4 : -100;
    const auto season = [&](int32_t n) -> std::string { return hasSeason ? CsSeasonLine(n) : std::string(); };
    if (r <= 2) return season(block + static_cast<int32_t>(CsDraw(random, 4)));
    if (r <= 4) {
        // Drawn before the date is looked at, so it uses up a number even when a festival line is
        // chosen. Being 0..2, it leaves out the season's fourth line in these months.
        const int32_t s = static_cast<int32_t>(CsDraw(random, 3));
        switch (m) {
            case 0:
                if (day == 1) return CsFestivalLine(1);
                if (day >= 2 && day <= 8) return CsFestivalLine(2);
                if (day >= 9 && day <= 14) return CsFestivalLine(3);
                if (day == 15) return CsFestivalLine(4);
                if (day >= 16 && day <= 29) return CsFestivalLine(5);
                return season(s);
            case 3: return day >= 6 && day <= 29 ? CsFestivalLine(6) : season(4 + s);
            case 4:
                if (day >= 0 && day <= 3) return CsFestivalLine(6);
                if (day == 4) return CsFestivalLine(7);
                if (day >= 5 && day <= 29) return CsFestivalLine(8);
                return season(4 + s);
            case 7:
                if (day >= 0 && day <= 13) return CsFestivalLine(9);
                if (day == 14) return CsFestivalLine(10);
                if (day >= 15 && day <= 29) return CsFestivalLine(11);
                return season(8 + s);
            case 11: return day >= 0 && day <= 29 ? CsFestivalLine(0) : season(12 + s);
            default: {
                // Months without a festival draw again from five: 0..3 are the season's lines and
                // 4 is small talk. That last one can still be said when the month is out of range.
                const int32_t s2 = static_cast<int32_t>(CsDraw(random, 5));
                return s2 == 4 ? CsPassengerLine(5, 0) : season(block + s2);
            }
        }
    }
    if (r <= 6) return CsLoreLine(CsDraw(random, 4));
    // Only draws 7 and 8 reach this line, so only another character's bodyguard says it.
    return "我是"_gbk + facts.ownerName + "的"_gbk + "保镖"_gbk;
}

std::string PickCarLine(int32_t placementClass, int32_t kind, const CarSpeechFacts& facts, const SpeechRandom& random) {
    switch (placementClass) {
        case 3: case 4: case 5:
            // Classes 3..5 always get a route line picker, while class 6 is silent for kinds
            // outside its two ranges. Class 7 is the bodyguard, who keeps quiet while the owner is
            // on the cart.
            return kind >= 51019 && kind <= 51054 ? PickRouteLine(kind, facts, random)
                                                  : PickCapitalRouteLine(kind, facts, random);
        case 6:
            if (kind >= 51204 && kind <= 51209) return PickGentryRouteLine(kind, 1, facts, random);
            if (kind >= 51283 && kind <= 51296) return PickGentryRouteLine(kind, 2, facts, random);
            return {};
        case 7: return facts.ownerOnCart ? std::string() : PickBodyguardLine(facts, random);
        default: return {};
    }
}

void TalkCar(Tzor_Car& car, const SpeechRandom& random) {
    if (!car.owner) return;
    const Tzor_Man& owner = *car.owner;
    CarSpeechFacts facts;
    const auto* men = find<Tzor_ManManager>();
    facts.ownCar = men && men->ownId == owner.id;
    facts.ownerOnCart = owner.cart != 0;
    facts.ownerName = owner.GetName();
    // Wear is read only for the own car, the only case in which the passenger lines use it. The
    // kind is checked before the cast, as 65537 would otherwise be asked for as 1.
    if (const auto* role = find<Tzor_Role>(); role && facts.ownCar && car.kind >= 0 && car.kind <= 0xFFFF)
        facts.wearLevel = role->GetWearLevel(static_cast<uint16_t>(car.kind));
    // Without a scene the month and day keep the defaults of CarSpeechFacts.
    if (const auto* scene = find<Tzor_SceneCtrl>()) {
        facts.month = scene->Month;
        facts.day = scene->Day;
    }
    const std::string line = PickCarLine(car.placementClass, car.kind, facts, random);
    if (!line.empty()) car.Say(line);
}
