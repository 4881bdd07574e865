/*
 * Turns the bodies of the account messages into calls on the handler host. A login answer is
 * either a refusal, handled by its code, or an acceptance, whose marker picks one of four ways
 * onward. Two of those wait for a second password, so flags in the one LoginRecord carry the
 * choice over to HandlePasswordResult. Where a refusal or the server ends the session, the
 * ended-by-server flag is set before this client drops the link. The new-character replies act
 * only in stage 2.
 */
#include "base/notices.h"
#include "handlers/account.h"
#include "world/zor_manmanager.h"

#include <string_view>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "handlers/handler_host.h"
#include "net/msgsender.h"
#include "net/ping.h"
#include "net/zor_comm.h"
#include "ui/zor_cursor.h"
#include "world/zor_man.h"

namespace {

constexpr std::string_view MarkerSecondThenCreate = "%&wen!elor*#";
constexpr std::string_view MarkerCreate = "%&wen!elor*2";
constexpr std::string_view MarkerSecondThenGame = "%&wen!elor*3";

void Box(const std::string& text, std::function<void()> then) { TheHandlerHost().ShowMessageThen(text, std::move(then)); }
void QuitBox(const std::string& text) {
    Box(text, [] { TheHandlerHost().QuitGame(); });
}
void LoginBox(const std::string& text) {
    Box(text, [] { TheHandlerHost().RestoreLoginInput(); });
}
void VerificationBox(const std::string& text) {
    Box(text, [] { TheHandlerHost().OpenVerificationWindow(); });
}
void Notice(const std::string& text) {
    notices::Notice(text, 0);
}
void EndedByServer() { TheHandlerHost().SetEndedByServer(); }

// A refusal that ends the client: the box, and the link loss that follows shows nothing more.
void QuitRefusal(const std::string& text) {
    QuitBox(text);
    EndedByServer();
}
// The flag goes up before the disconnect: the socket reports the loss at once, and the loss handler
// must see that this box already tells why.
void UnderAgeRefusal(const std::string& text) {
    QuitBox(text);
    EndedByServer();
    if (auto* commute = find<Tzor_Commute>()) commute->Disconnect();
}

// The connecting state is cleared and the code stored before the switch, so a code not listed
// still leaves those two traces though no box appears. Code 50 is the exception that sets
// connecting again.
void Refusal(uint8_t code) {
    TheHandlerHost().SetConnecting(false);
    TheHandlerHost().StoreLoginResult(code);
    switch (code) {
        case 1: LoginBox("账号登录错误"_gbk); break;
        case 2: LoginBox("用户名不存在"_gbk); break;
        case 3: LoginBox("账号或密码太简单,请重新输入"_gbk); break;
        case 7: TheHandlerHost().OpenVerificationWindow(); break;
        case 8: LoginBox("密码错误"_gbk); break;
        case 11: QuitRefusal("帐号密码错误"_gbk); break;
        case 15: LoginBox("帐号已有人使用"_gbk); break;
        case 16: LoginBox("账号封停,不能登录"_gbk); break;
        case 17: LoginBox("同一ip登陆帐号数超过阀值"_gbk); break;
        case 20: QuitRefusal("客户端版本与服务器版本不匹配！"_gbk); break;
        case 25: QuitRefusal("连接不到服务器"_gbk); break;
        case 30: LoginBox("连接不到服务器"_gbk); break;
        case 50:
            TheHandlerHost().SetConnecting(true);
            TheHandlerHost().CloseVerificationWindow();
            break;
        case 51:
        case 55: VerificationBox("您所提供的认证资讯不规范"_gbk); break;
        // Codes 52 to 54 drop the link from this side after asking for the box; 11, 20 and 25 set
        // the same flag but leave the link alone.
        case 52: UnderAgeRefusal("很抱歉，您属于未成年人，无法继续游戏，游戏即将结束。请您好好学习，天天向上。"_gbk); break;
        case 53: UnderAgeRefusal("账号信息错误"_gbk); break;
        case 54: UnderAgeRefusal("您已有身份证信息"_gbk); break;
        case 56: VerificationBox("身份证信息已被注册"_gbk); break;
        default: break;
    }
}

// The own id of a branch; every later message about "own" compares against it.
void TakeOwnId(int32_t id) { TheHandlerHost().SetOwnId(id); }

// First table: skipped text, seven starting values, own id, a byte not read, the server kind when present.
void ReadCreationBranch(bytes::Cursor& c) {
    c.Text8();
    LoginRecord& r = TheLoginRecord();
    for (auto& v : r.startingValues) v = c.U8();
    const int32_t id = c.I32();
    c.Require();
    TakeOwnId(id);
    // Both the byte passed over and the kind have to be there; with one byte left no kind is
    // raised. A kind outside 2 to 4 counts as 1, so 0 and 7 both raise 1, whereas ReadGameBranch
    // raises nothing for them.
    if (c.Remaining() >= 2) {
        c.Skip(1);
        const uint8_t kind = c.U8();
        TheHandlerHost().RaiseServerKind(kind >= 2 && kind <= 4 ? int(kind) : 1);
    }
}

// Second table: the character's name, seven bytes, own id, the server kind when the branch is longer.
void ReadGameBranch(bytes::Cursor& c) {
    LoginRecord& r = TheLoginRecord();
    const std::string_view name = c.Text8();
    for (auto& v : r.characterBytes) v = c.U8();
    const int32_t id = c.I32();
    c.Require();
    // The name and the own id are stored after Require(), the seven bytes as they are read.
    r.characterName = std::string(name);
    TakeOwnId(id);
    // The kind byte counts only when the branch runs past it: a branch that ends on it names no kind.
    if (c.Remaining() >= 2) {
        const uint8_t kind = c.U8();
        if (kind >= 1 && kind <= 4) TheHandlerHost().RaiseServerKind(int(kind));
    }
}

void Acceptance(const std::string& body) {
    TheHandlerHost().CloseVerificationWindow();
    TheHandlerHost().ClearTables();
    // Reading starts at 1, behind the verdict byte. The seed and loggedIn are set only after
    // Require(), but the tables are cleared before it.
    bytes::Cursor c(body, 1);
    const uint32_t seed = c.U32();
    const std::string_view marker = c.Text8();
    c.Require();
    if (auto* sender = find<Tzor_MsgSender>()) sender->SetConnectionSeed(seed);
    TheHandlerHost().SetConnecting(false);
    LoginRecord& r = TheLoginRecord();
    r.loggedIn = 1;
    if (auto* ping = find<TPing>()) {
        ping->enabled = true;
        ping->Start();
    }
    if (marker == MarkerSecondThenCreate) {
        ReadCreationBranch(c);
        // The flag makes a later password result of 1 call LeaveStage(), which the creation branch
        // without a second password does at once.
        r.secondPasswordThenCreate = 1;
        TheHandlerHost().ShowSecondPasswordWindow();
    } else if (marker == MarkerCreate) {
        ReadCreationBranch(c);
        TheHandlerHost().LeaveStage();
    } else if (marker == MarkerSecondThenGame) {
        ReadGameBranch(c);
        r.secondPasswordThenGame = 1;
        TheHandlerHost().ShowSecondPasswordWindow();
    } else {
        // Without a known marker the login goes straight on. The text of the second report becomes
        // the first slot's, and the name, bytes and id are read last, after the slot request and
        // EnterGameNext().
        TheHandlerHost().SendChecksumReport(2);
        const std::string modeOne = TheHandlerHost().SendChecksumReport(1);
        TheHandlerHost().RequestRoleSlot(uint8_t{1}, std::string());
        TheHandlerHost().EnterGameNext();
        r.firstSlotText = modeOne;
        r.slotCount = 1;
        ReadGameBranch(c);
    }
}

}  // namespace

LoginRecord& TheLoginRecord() {
    static LoginRecord record;
    return record;
}

void HandleLoginReply(const std::string& body) {
    if (auto* cursor = find<Tzor_Cursor>()) cursor->mode = 0;
    const uint8_t verdict = bytes::At(body, 0);
    if (verdict == 0) return Refusal(bytes::At(body, 1));
    if (body.size() == 3) return;  // a 4-byte acceptance carries nothing
    Acceptance(body);
}

void HandleConnectionEnd(const std::string& body) {
    bytes::Cursor c(body);
    const int32_t id = c.I32();
    const uint8_t reason = c.U8();
    c.Require();
    const int32_t own = TheHandlerHost().OwnId();
    // An id that is neither 0 nor the own one is someone else leaving. Id 0 with an own id of,
    // say, 7 passes this test and ends at the next, so it is ignored; while the own id is still 0,
    // an id of 0 means this client.
    if (id != 0 && id != own) {
        // The character leaves the scene and this client's directory.
        if (auto* men = find<Tzor_ManManager>()) men->RemoveMan(id);
        if (auto* players = find<Tzor_PlayerManager>()) players->RemovePlayer(id);
        return;
    }
    if (id != own) return;
    EndedByServer();  // before the disconnect, whose loss report comes at once
    // Reason 3 keeps the link here, as in stage 1 it opens the top-up window instead of ending the
    // game.
    if (reason != 3)
        if (auto* commute = find<Tzor_Commute>()) commute->Disconnect();
    TheHandlerHost().ClosePokeGame();
    switch (reason) {
        case 2: QuitBox("游戏版本不对，请更新最新游戏"_gbk); break;
        case 3:
            if (TheHandlerHost().CurrentStage() == 1) {
                if (auto* cursor = find<Tzor_Cursor>()) cursor->mode = 0;
                TheHandlerHost().SetConnecting(false);
                TheHandlerHost().OpenTopUpWindow();
            } else {
                QuitBox("帐号使用期限已到，请重新储值，游戏即将结束"_gbk);
            }
            break;
        case 4: QuitBox("密码错误，游戏即将结束"_gbk); break;
        case 5: {
            // This reason alone has a tail: two more bytes with the minutes, read after the common
            // five.
            const uint16_t minutes = c.U16();
            c.Require();
            QuitBox("帐号被锁，请等待约"_gbk + std::to_string(minutes) + "分钟再执行游戏"_gbk);
            break;
        }
        case 10: QuitBox("帐号已有人使用，游戏即将结束"_gbk); break;
        case 214: QuitBox("在安全区停留过久,请重新进入"_gbk); break;
        case 215: QuitBox("离开竞技场"_gbk); break;
        default: TheHandlerHost().EndGame("server connected broken. type: " + std::to_string(reason)); break;
    }
}

void HandlePasswordResult(const std::string& body) {
    LoginRecord& r = TheLoginRecord();
    // Either flag means a second password was asked for during login. Result 0 then ends the game
    // instead of giving a notice, and result 1 carries on the way that Acceptance put off.
    const bool secondBranch = r.secondPasswordThenCreate || r.secondPasswordThenGame;
    switch (bytes::At(body, 0)) {
        case 0:
            if (secondBranch) QuitBox("第一次设定密码失败，游戏即将结束"_gbk);
            else Notice("更改密码失败"_gbk);
            break;
        case 1:
            if (r.secondPasswordThenCreate) {
                TheHandlerHost().LeaveStage();
            } else if (r.secondPasswordThenGame) {
                TheHandlerHost().RequestRoleSlot(uint8_t{1}, std::string());
                TheHandlerHost().EnterGameNext();
            } else {
                Notice("更改密码成功"_gbk);
            }
            break;
        case 2: TheHandlerHost().SendStoredPasswords(); break;
        case 3: QuitBox("设定暗码失败，游戏即将结束"_gbk); break;
        case 4: QuitBox("设定暗密码与原先暗密码相同,请重新设定"_gbk); break;
        case 5: QuitBox("设定密码与原先密码相同,请重新设定"_gbk); break;
        default: break;
    }
}

void HandleDeleteRoleResult(const std::string& body) {
    switch (bytes::At(body, 0)) {
        case 1:
            // Link and game are ended in the box's callback, so the message is shown while the
            // client still runs.
            Box("删除角色成功，游戏即将结束"_gbk, [] {
                if (auto* commute = find<Tzor_Commute>()) commute->Disconnect();
                TheHandlerHost().QuitGame();
            });
            break;
        case 2: Notice("删除角色失败"_gbk); break;
        default: break;
    }
}

void HandleIgnored(const std::string&) {}

namespace {
constexpr uint8_t NewRoleStage = 2;
}  // namespace

bool InNewRoleStage() { return TheHandlerHost().CurrentStage() == NewRoleStage; }

void HandleNameCheckReply(const std::string& body) {
    if (!InNewRoleStage()) return;
    const bool taken = bytes::At(body, 0) != 0;
    TheHandlerHost().NameCheckAnswered(taken);
}

void HandleNameTaken(const std::string& body) {
    // Tested before the stage is, so an empty body throws in other stages too.
    if (body.empty()) throw RangeError();  // no answer byte: nothing may be created on it
    HandleNameCheckReply(body);
}

void HandleRoleOptionReply(const std::string& body) {
    if (!InNewRoleStage()) return;
    bytes::Cursor c(body);
    const uint8_t code = c.U8();
    if (code != 3) return;
    std::array<uint8_t, 7> values{};
    for (auto& v : values) v = c.U8();
    c.Require();
    // The values are collected aside and copied after Require(), so the record is not left with
    // part of a new set.
    TheLoginRecord().startingValues = values;
    TheHandlerHost().NewBaseValues();
}
