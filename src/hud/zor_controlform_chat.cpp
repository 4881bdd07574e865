// The control panel's chat input: the rules a line passes, the request of its channel and its echo.
#include <algorithm>

#include "base/bytes.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "base/texthelpers.h"
#include "hud/chat_options.h"
#include "hud/zor_controlform.h"
#include "hud/zor_noteform.h"
#include "hud/zor_selecttalkerform.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "player/item_use_frame.h"
#include "player/sect_tables.h"
#include "player/zor_role.h"
#include "text/dirtyword.h"
#include "ui/zor_dlgbutton.h"
#include "ui/zor_edit.h"
#include "ui/zor_menuhandler.h"
#include "world/prison_maps.h"
#include "world/sea_services.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

// The mode decides what a channel index means. HandOver has four channels of its own with raw
// messages; Masked keeps the normal numbering but hides the name in local talk, changes the drink
// rules and closes channels 7 and 8.
enum class Mode { Normal, Masked, HandOver };

// The restricted state is tested first and wins when the second link is in use as well. Without a
// connection object the normal rules apply.
Mode ConnectionMode() {
    const auto* link = find<Tzor_Commute>();
    if (!link) return Mode::Normal;
    if (link->RestrictedMode()) return Mode::Masked;
    if (link->OnSecondLink()) return Mode::HandOver;
    return Mode::Normal;
}


void Echo(const std::string& line, int32_t kind, uint8_t check) {
    notices::ChatLine(line, kind, -1, check);
}

std::string OwnName() {
    const auto* role = find<Tzor_Role>();
    return role ? role->GetName() : std::string();
}

// Callers take null as a player who is not online.
const Tzor_Player* PlayerById(int32_t id) {
    auto* players = find<Tzor_PlayerManager>();
    return players ? players->GetPlayer(players->IndexOfId(id)) : nullptr;
}

Tzor_Man* OwnMan() {
    auto* men = find<Tzor_ManManager>();
    return men ? men->OwnCharacter() : nullptr;
}

int32_t OwnMap() {
    const auto* scene = find<Tzor_SceneCtrl>();
    return scene ? scene->sceneNumber : 0;
}

// The forbidden words are not tested on the worlds of bands 3 and 4 (201..400); the role keeps the
// world's number from its entry message.
bool ForbiddenWordsLifted() {
    // Without a role the word list stays in force.
    const auto* role = find<Tzor_Role>();
    if (!role) return false;
    // The level is unsigned; capping it before the cast keeps a value above INT32_MAX from turning
    // negative and landing in a wrong band.
    const int32_t band = GetLevelBand(static_cast<int32_t>(std::min<uint32_t>(role->stageLevelValue, INT32_MAX)));
    return band == 3 || band == 4;
}

// The own character's drink (attribute 54, 0..100) and what spares it: the monthly fee or the mineral
// water (31142) make the chat free of drink altogether; the day-long water of 31129 or a hired expert (the
// second master, follower kinds 59000..59999) waive the cost but not the check. The day-long water is the
// advanced-skill manager's water flag; the item use that sets it sits below that manager, so the item-use
// state holds it, and the server's expiry (190/28) clears it there.
int32_t Drink() {
    // Without a role the drink counts as 0, so a channel that asks for drink refuses the line.
    const auto* role = find<Tzor_Role>();
    return role ? static_cast<int32_t>(role->Attr(54)) : 0;
}

bool DrinkExempt() {
    const auto* role = find<Tzor_Role>();
    return role && (role->monthlyFee != 0 || role->fullFlag != 0);
}

bool DrinkCostWaived() {
    if (Tzor_ItemUse::State().waterFlag != 0) return true;
    const Tzor_Man* own = OwnMan();
    return own && own->secondMaster != nullptr;
}

// Stops at 0: taking 5 from 3 leaves 0. An amount of 0 or less is ignored, so the call can never
// raise the drink.
void SpendDrink(int32_t amount) {
    auto* role = find<Tzor_Role>();
    if (!role || amount <= 0) return;
    role->StoreAttr(54, std::max<int64_t>(0, role->Attr(54) - amount));
}

int64_t CombatExperience() {
    const auto* role = find<Tzor_Role>();
    return role ? role->GetTotalCombatExperience() : int64_t{0};
}

std::vector<int32_t> NearbyIds() {
    const auto* men = find<Tzor_ManManager>();
    return men ? men->ListNearbyIds() : std::vector<int32_t>{};
}

// Without a loaded word list no text counts as forbidden.
bool HasForbiddenWord(const std::string& text) {
    if (ForbiddenWordsLifted()) return false;
    const auto* words = find<DGL_DirtyWord>();
    return words && words->ContainsWord(text);
}

// Cuts spaces and control bytes from both ends; a blank text becomes empty. The unsigned cast
// matters for GBK text: its bytes from 0x80 up would be negative as signed char and be cut as if
// they were blanks.
std::string Trimmed(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && static_cast<uint8_t>(s[a]) <= 32) ++a;
    while (b > a && static_cast<uint8_t>(s[b - 1]) <= 32) --b;
    return s.substr(a, b - a);
}

// Has to run before finish() in SendChat, which clears the editor.
ItemLinks LinksOfEditor(const Tzor_Editor& editor) {
    std::string block = editor.GetItemLinks();
    ItemLinks links;
    for (const auto& d : chattext::TakeLinkBlock(block)) links.push_back(d);
    return links;
}

void Queue(std::string message) {
    if (auto* link = find<Tzor_Commute>()) link->QueueMessage(std::move(message));
}

// The ids (at most 255) of a list as a count byte and 32-bit ids.
std::string IdBlock(const std::vector<int32_t>& ids) {
    // The count must fit its one byte and match the ids that follow: three ids give 13 bytes, and
    // of 300 ids the first 255 go out.
    const size_t n = std::min<size_t>(ids.size(), 255);
    std::string out(1, static_cast<char>(n));
    for (size_t i = 0; i < n; ++i) bytes::PutI32(out, ids[i]);
    return out;
}

// The index is not checked here and must be 0..8; SendChat tests it before the call.
const std::string& Tag(int32_t index) {
    static const std::array<const std::string*, 9> tags = {&"<全>"_gbk, &"<密>"_gbk, &"<轻>"_gbk, &"<门>"_gbk, &"<组>"_gbk,
                                                           &"<队>"_gbk, &"<友>"_gbk, &"<客>"_gbk, &"<仙>"_gbk};
    return *tags[static_cast<size_t>(index)];
}

}  // namespace

bool ChatHasForbiddenWord(const std::string& text) { return HasForbiddenWord(text); }

const Tzor_Player* OwnDirectoryRecord() {
    const auto* men = find<Tzor_ManManager>();
    return men ? PlayerById(men->ownId) : nullptr;
}

// The same index names different channels by mode: 3 is the sect channel normally and private talk
// in hand-over mode. The caption therefore has to be asked for again when the mode changes. An
// index outside the mode's table gives an empty caption.
std::string Tzor_ControlForm::ChannelCaption(int32_t index) {
    if (ConnectionMode() == Mode::HandOver) {
        static const std::array<const std::string*, 4> names = {&"千里传音"_gbk, &"桌频交谈"_gbk, &"队伍交谈"_gbk, &"点人密频"_gbk};
        return index >= 0 && index < 4 ? *names[static_cast<size_t>(index)] : std::string();
    }
    static const std::array<const std::string*, 9> names = {&"千里传音"_gbk, &"传音入密"_gbk, &"轻声细语"_gbk,
                                                            &"门派交谈"_gbk, &"组织交谈"_gbk, &"队伍交谈"_gbk,
                                                            &"好友交谈"_gbk, &"客服中心"_gbk, &"天外飞仙"_gbk};
    return index >= 0 && index < 9 ? *names[static_cast<size_t>(index)] : std::string();
}

// Finds each word in searchText and cuts the same bytes from both strings, which keeps their
// offsets in step as long as both start with equal length, as a text and its ASCII upper-case copy
// do. With "BAD" listed, "BADxbad" searched through "BADXBAD" becomes "x".
std::string Tzor_ControlForm::FilterDirtyWords(const std::string& text, const std::string& searchText) {
    const auto* words = find<DGL_DirtyWord>();
    if (!words || !HasForbiddenWord(text)) return text;
    std::string out = text;
    std::string search = searchText;
    for (const auto& w : words->Words()) {
        if (w.word.empty()) continue;
        // Each round searches from the start again, because a cut can join its two sides into the
        // same word once more.
        for (int i = 0; i < 101; ++i) {
            const size_t at = search.find(w.word);
            if (at == std::string::npos) break;
            search.erase(at, w.word.size());
            // The search text may be longer than the output; erasing past the end would throw.
            if (at < out.size()) out.erase(at, w.word.size());
        }
    }
    return out;
}

// Writes the panel's fields and the button together, so that the channel SendChat reads is the one
// the button shows.
void Tzor_ControlForm::SetChatChannel(uint8_t channel, std::string caption) {
    chatChannel = channel;
    chatChannelCaption = std::move(caption);
    if (channelButton) {
        channelButton->channel = channel;
        channelButton->SetCaption(chatChannelCaption);
    }
}

void Tzor_ControlForm::SelectChannel(int32_t index) {
    if (index < 0 || index > 8) return;
    SetChatChannel(static_cast<uint8_t>(index), ChannelCaption(index));
    // The editor takes the focus first; for private talk the partner dialog then takes it over, so
    // the two steps cannot change places.
    if (auto* m = find<Tzor_MenuHandler>(); m && editor) m->SetFocus(editor);
    if (index == 1 && ConnectionMode() != Mode::HandOver)
        if (auto* partner = find<Tzor_SelectTalkerForm>()) partner->FocusInput();
}

void Tzor_ControlForm::SetChannelQuiet(int32_t index) {
    if (index < 0) index = 0;
    if (index > 6) index = 0;
    SetChatChannel(static_cast<uint8_t>(index), ChannelCaption(index));
    if (auto* m = find<Tzor_MenuHandler>(); m && editor) m->SetFocus(editor);
}

void Tzor_ControlForm::SetTalkTarget(int32_t playerId) {
    const Tzor_Player* p = PlayerById(playerId);
    if (!p) return;
    // The ship's control window has a chat line of its own that takes the target while it is up.
    if (TheSeaServices().TakeShipTalkTarget(playerId)) return;
    talkTarget = playerId;
    Echo("交谈对象设为 "_gbk + p->GetName(), 3, 1);
    const int32_t map = OwnMap();
    // Private talk is index 3 in hand-over mode and index 1 otherwise, matching the two switches
    // in SendChat.
    if (ConnectionMode() == Mode::HandOver && !(map >= 17334 && map <= 17336)) {
        SetChatChannel(3, ChannelCaption(3));
        if (auto* m = find<Tzor_MenuHandler>(); m && editor) m->SetFocus(editor);
    } else {
        SetChannelQuiet(1);
    }
}

// A flag of 0 means there is nothing to set. An unknown name gives a notice and leaves target and
// channel as they were.
void Tzor_ControlForm::SetTalkTargetByName(uint8_t flag, const std::string& name) {
    if (!flag) return;
    auto* players = find<Tzor_PlayerManager>();
    const Tzor_Player* p = players ? players->GetPlayer(players->IndexOfName(name)) : nullptr;
    if (!p) return notices::Notice(name + " 不在游戏中"_gbk);
    if (TheSeaServices().TakeShipTalkTarget(p->id)) return;
    talkTarget = p->id;
    Echo("交谈对象设为 "_gbk + name, 2, 1);
    SetChannelQuiet(1);
}

// The history is a ring: from entry 0 it steps back to 19, and entries not yet filled show as an
// empty line. The same index is where finish() in SendChat stores the next line, so browsing also
// moves that place.
void Tzor_ControlForm::HistoryBack() {
    historyIndex = historyIndex == 0 ? HistorySize - 1 : historyIndex - 1;
    if (editor) editor->SetText(history[historyIndex]);
}

void Tzor_ControlForm::HistoryForward() {
    historyIndex = (historyIndex + 1) % HistorySize;
    if (editor) editor->SetText(history[historyIndex]);
}

// Runs the checks in a fixed order, derives the shown text t and the sent text s, then hands the
// line to the channel of the current mode. A plain return leaves the line in the editor for
// another try; finish() moves it to the history and clears the editor, also after some refusals.
void Tzor_ControlForm::SendChat() {
    if (!editor) return;
    // 1..5: pace, forbidden words, consciousness, an empty line; the pace starts again from here.
    if (FrameTick - lastSend < ChatPaceMs) return;
    if (HasForbiddenWord(editor->Text())) editor->SetText(FilterDirtyWords(editor->Text(), UpperCaseAscii(editor->Text())));
    // A value of exactly 70 still lets the player talk.
    if (const auto* role = find<Tzor_Role>(); role && role->unconscious > 70) return notices::Notice("昏迷中......"_gbk);
    // Tested after the filter, which may have cut the whole line away.
    if (editor->Text().empty()) return;
    // From here even a refused line, such as one typed in prison, costs the two-second pause.
    lastSend = FrameTick;
    const int32_t index = chatChannel;
    // Being muted leaves only channel 7, the service centre, open.
    if (index != 7 && !talkAllowed) return;
    // 7, 8: what the echo shows (T) and what is sent (S).
    editor->SetText(FilterDirtyWords(editor->Text(), editor->Text()));
    const std::string t = editor->Text();
    const bool hasLinks = editor->linkCount > 0;
    const std::string s = FilterDirtyWords(t, hasLinks ? std::string() : UpperCaseAscii(t));
    if (IsPrisonMap(OwnMap()) && (index == 0 || index == 3 || index == 4 || index == 5))
        return notices::Notice("被关在监狱内的玩家，仅能使用\"传音入密\",\"轻声细语\"和\"好友交谈\"频道"_gbk);
    if (auto* notes = find<Tzor_NoteForm>()) notes->ShowLogForChat();

    const Mode mode = ConnectionMode();
    const std::string name = OwnName();
    // The channel is a plain byte that SetChatChannel does not check, so the range test protects
    // the lookup in Tag.
    const std::string line = index >= 0 && index <= 8 ? Tag(index) + name + ": " + t : std::string();
    const bool exempt = DrinkExempt();
    // The exemption skips both the drink check and the cost, the waiver only the cost: with a
    // drink of 1 and a hired expert the sect channel still refuses.
    const bool waived = exempt || DrinkCostWaived();
    const int32_t drink = Drink();
    auto spend = [&](int32_t n) {
        if (!waived) SpendDrink(n);
    };
    // Step R: the same world line goes out at most three times in a row.
    auto repeatRefused = [&]() {
        ChatOptions& o = TheChatOptions();
        std::string dummy;
        // When the options are not wired, the locals take their place for this one call; nothing
        // is remembered and no line is refused.
        std::string& last = o.lastWorldText ? *o.lastWorldText : dummy;
        uint8_t none = 0;
        uint8_t& count = o.worldRepeatCount ? *o.worldRepeatCount : none;
        // The first sending stores the text with count 0, the second and third raise it to 1 and
        // 2, and the fourth is refused, as is every further one until a different line comes. The
        // trimmed comparison also catches a stored "hi" sent again with blanks around it.
        if (last == t || last == Trimmed(t)) {
            if (count < 2) {
                ++count;
                return false;
            }
            notices::Notice("换个话题吧"_gbk);
            return true;
        }
        last = t;
        count = 0;
        return false;
    };
    // The text is stored before the editor is cleared; the index then moves on and wraps after
    // entry 19.
    auto finish = [&] {
        history[historyIndex] = editor->Text();
        historyIndex = (historyIndex + 1) % HistorySize;
        editor->Clear();
    };
    auto privateLine = [&](bool handOver) {
        // The comma shows the notice and then finishes, so a line that could not be delivered is
        // still kept in the history.
        if (talkTarget == 0) return notices::Notice("未选定交谈对象"_gbk), finish();
        const Tzor_Player* to = PlayerById(talkTarget);
        if (!to) return notices::Notice("此人不在线上"_gbk), finish();
        if (handOver) {
            std::string m{char(0x31), char(0x2F)};
            bytes::PutI32(m, talkTarget);
            Queue(m + s);
        } else {
            the<Tzor_MsgSender>().SendWhisper(talkTarget, LinksOfEditor(*editor), s);
        }
        Echo("<密>"_gbk + name + "->" + to->GetName() + ": " + t, 3, handOver ? 1 : 0);
        // The line has already gone out; the notice only reminds the player that their own private
        // channel is switched off.
        if (!TheChatOptions().ChannelSwitch(1)) notices::Notice("你的密频没有打开喔！"_gbk);
        finish();
    };
    // The echo is passed in because Masked mode shows a changed name there, while the speech over
    // the character carries the bare text.
    auto localTalk = [&](const std::string& echo) {
        const ItemLinks links = LinksOfEditor(*editor);
        // Riding a vehicle (the role names the vehicle it rides and the vehicle manager shows the player
        // inside it), the line goes to the fellow riders only.
        SeaServices& sea = TheSeaServices();
        const auto* role = find<Tzor_Role>();
        if (role && role->carriageId != 0 && sea.RidingView()) {
            the<Tzor_MsgSender>().SendLocalTalk(links, IdBlock(sea.FellowRiders()) + s);
        } else {
            // The message lists its hearers: the ids nearby come first, then the item links, then
            // the text.
            Queue(char(4) + IdBlock(NearbyIds()) + ItemLinkBlock(links) + s);
        }
        Echo(echo, 7, 0);
        if (Tzor_Man* own = OwnMan()) own->ShowSpeech(t, false);
        finish();
    };
    auto friendsTalk = [&] {
        const ChatOptions& o = TheChatOptions();
        std::vector<int32_t> ids;
        bool anyMarked = false;
        if (o.friendNames && o.friendMarks) {
            auto* players = find<Tzor_PlayerManager>();
            // Names and marks are parallel lists; the loop ends with the shorter one.
            for (size_t i = 0; i < o.friendNames->size() && i < o.friendMarks->size(); ++i) {
                if ((*o.friendMarks)[i] != PartnerMark) continue;
                // Set before the directory lookup, so marked friends who are offline do not bring
                // up the notice that asks the player to mark some.
                anyMarked = true;
                const Tzor_Player* p = players ? players->GetPlayer(players->IndexOfName((*o.friendNames)[i])) : nullptr;
                if (p) ids.push_back(p->id);
            }
        }
        if (!anyMarked) return notices::Notice("请在好友名单设定交谈的朋友"_gbk), finish();
        // With every marked friend offline nothing is sent, yet the line is still echoed and
        // stored.
        if (!ids.empty()) Queue(std::string{char(4), char(255)} + IdBlock(ids) + ItemLinkBlock(LinksOfEditor(*editor)) + s);
        Echo(line, 13, 0);
        finish();
    };
    // This number is the sender's own, not the panel's index: panel channels 0, 3, 4, 5 and 8 go
    // out as 1, 4, 5, 6 and 2.
    auto channelLine = [&](uint8_t channel) { the<Tzor_MsgSender>().SendChatLine(channel, LinksOfEditor(*editor), s); };
    // Without a directory record all three memberships below are false.
    const Tzor_Player* own = OwnDirectoryRecord();
    const bool inSect = own && own->sectId != 0;
    const bool inOrg = own && own->orgId != 0;
    const bool inTeam = own && own->partyId != 0;

    // Every case in this block returns, so the second switch sees only Normal and Masked.
    if (mode == Mode::HandOver) {
        // Carries the text alone, without item links. The tag is passed in because Tag follows the
        // normal numbering, where index 1 is private talk and not the table.
        auto raw = [&](char sub, const std::string& tag, int32_t kind) {
            Queue(std::string{char(0x31), char(0x2E), sub} + s);
            Echo(tag + name + ": " + t, kind, 1);
            finish();
        };
        switch (index) {
            case 0:
                // The mute is tested first, since repeatRefused counts the line as it checks it.
                if (!publicTalkAllowed || repeatRefused()) return;
                return raw(1, "<全>"_gbk, 1);
            case 1: return raw(2, "<桌>"_gbk, 7);
            case 2:
                if (!publicTalkAllowed) return;
                return raw(3, "<队>"_gbk, 5);
            case 3: return privateLine(true);
            default: return finish();
        }
    }
    const bool masked = mode == Mode::Masked;
    switch (index) {
        case 0: {
            if (!publicTalkAllowed) return;
            // World talk costs drink only in Masked mode and above 100 combat experience: at 100
            // it is free, at 101 it takes 5. A drink of 4 is refused; 5 passes and leaves 0.
            const bool costs = masked && CombatExperience() > 100;
            if (costs && drink < 5 && !exempt) return notices::Notice("饮水度不足"_gbk), finish();
            // Comes after the drink check, so a line refused for thirst does not count as a
            // repeat.
            if (repeatRefused()) return;
            channelLine(1);
            Echo(line, 1, 0);
            if (costs) spend(5);
            return finish();
        }
        case 1: return privateLine(false);
        case 2: return localTalk(masked ? "<轻>蒙面人: "_gbk + t : line);
        case 3:
            // Outside a sect, or muted, the line stays in the editor without a notice.
            if (!publicTalkAllowed || !inSect) return;
            if (drink < 2 && !exempt) return notices::Notice("饮水度不足"_gbk), finish();
            channelLine(4);
            Echo(line, 4, 0);
            // Paid only once the line has been handed to the sender; a waiver makes this do
            // nothing.
            spend(2);
            return finish();
        case 4:
            if (!publicTalkAllowed || !inOrg) return;
            if (masked && drink < 2 && !exempt) return notices::Notice("饮水度不足"_gbk), finish();
            channelLine(5);
            Echo(line, 5, 0);
            return finish();
        case 5:
            // Masked mode needs neither a party nor the permission for public talk here.
            if (!masked && (!publicTalkAllowed || !inTeam)) return;
            channelLine(6);
            Echo(line, 6, 0);
            return finish();
        case 6: return friendsTalk();
        case 7:
            if (masked) return finish();
            the<Tzor_MsgSender>().SendStageRequest199(s);
            Echo(line, 7, 0);
            return finish();
        case 8:
            // Masked mode drops the line into the history unsent; this comes before the mute test,
            // which would leave it in the editor.
            if (masked) return finish();
            if (!publicTalkAllowed) return;
            channelLine(2);
            Echo(line, 0, 1);
            return finish();
        default: return finish();
    }
}
