/*
 * Decides where a login goes from the account name and builds the byte replies of the login and
 * character creation steps. RouteOf picks the route, creating the account record on first sight,
 * and Accepted turns that route into a marker and the fields that belong to it. Both share the
 * records in accounts_, so passwords set, a registration or a new character can change the next
 * route. The other methods check names, reroll attributes and read the creation and registration
 * messages.
 */
#include "devserver/practice_login.h"

#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/identity.h"
#include "devserver/practice_world.h"
#include "net/netcommon.h"
#include "platform/codepage.h"

namespace {

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// The number after "refuse", leading zeros and all (the client pads short digit runs).
uint8_t RefusalCode(const std::string& account) {
    // The caller must have checked the prefix, whose six letters are cut off here. refuse007 gives
    // 7; refuse256, refuse0 and refusex give 0, which means no usable code. Nine digits at most
    // keep the sum within int.
    const std::string digits = account.substr(6);
    if (digits.empty() || digits.size() > 9) return 0;
    int code = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return 0;
        code = code * 10 + (c - '0');
    }
    return code >= 1 && code <= 255 ? static_cast<uint8_t>(code) : 0;
}

PracticeCharacter TheCharacter() {
    PracticeCharacter c;
    c.name = platform::Utf8ToGbk(ThePracticeWorld().characterName);
    c.attributes = PracticeLogin::StartingValues;
    c.startScene = ThePracticeWorld().scene;
    return c;
}

void PutText8(std::string& m, const std::string& text) {
    m.push_back(static_cast<char>(text.size() < 255 ? text.size() : 255));
    m += text.substr(0, 255);
}

}  // namespace

PracticeAccount& PracticeLogin::Account(const std::string& account) {
    auto [it, fresh] = accounts_.try_emplace(account);
    // Id and character are given only on first sight; a later call returns the record as it now
    // stands.
    if (fresh) {
        it->second.id = nextId_++;
        if (StartsWith(account, "tester") || StartsWith(account, "setpw") || StartsWith(account, "sailor") ||
            StartsWith(account, "orgleader"))
            it->second.character = TheCharacter();
    }
    return it->second;
}

const PracticeAccount* PracticeLogin::Find(const std::string& account) const {
    auto it = accounts_.find(account);
    return it == accounts_.end() ? nullptr : &it->second;
}

std::string PracticeLogin::AccountOf(int32_t id) const {
    for (const auto& [account, a] : accounts_)
        if (a.id == id) return account;
    return {};
}

int64_t PracticeLogin::HandOverId(const std::string& account) {
    size_t at = 0;
    while (at < account.size() && account[at] >= 'a' && account[at] <= 'z') ++at;
    const std::string digits = account.substr(at);
    // Ten digits cannot overflow the 64-bit sum, which is then held to the 32-bit range:
    // tester0042 gives 42, a2147483648 gives -1, and so does a name with no digits.
    if (digits.empty() || digits.size() > 10) return -1;
    int64_t id = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return -1;
        id = id * 10 + (c - '0');
    }
    return id <= INT32_MAX ? id : -1;
}

LoginRoute PracticeLogin::RouteOf(const std::string& account, uint8_t& refusal) {
    refusal = 0;
    if (refuseAll != 0) {
        refusal = refuseAll;
        return LoginRoute::Refused;
    }
    // Settled before Account is called, so refused names get no record and use up no id.
    if (StartsWith(account, "refuse")) {
        refusal = RefusalCode(account);
        if (refusal == 0) refusal = 1;
        return LoginRoute::Refused;
    }
    PracticeAccount& a = Account(account);
    if (StartsWith(account, "realname") && !a.registered) {
        refusal = 7;
        return LoginRoute::Refused;
    }
    // Creation comes after the passwords here, so the character must be missing as well; once
    // passwordsSet is true the name falls through to the plain choice below.
    if (StartsWith(account, "first") && !a.passwordsSet && !a.character) return LoginRoute::SecondThenCreate;
    if (StartsWith(account, "setpw") && !a.passwordsSet) return LoginRoute::SecondThenGame;
    return a.character ? LoginRoute::Game : LoginRoute::Create;
}

std::string PracticeLogin::Refusal(uint8_t code) { return {char(1), char(0), static_cast<char>(code)}; }

std::string PracticeLogin::Accepted(uint32_t seed, const std::string& account, LoginRoute route) {
    PracticeAccount& a = Account(account);
    std::string m{char(1), char(1)};
    m += PackDWord(seed);
    // Both creation routes share one layout, without a name and with StartingValues; the last two
    // bytes also stand in the opposite order from the game layout.
    const bool creation = route == LoginRoute::SecondThenCreate || route == LoginRoute::Create;
    const char* marker = route == LoginRoute::SecondThenCreate ? MarkerSecondThenCreate
                         : route == LoginRoute::Create         ? MarkerCreate
                         : route == LoginRoute::SecondThenGame ? MarkerSecondThenGame
                                                               : MarkerGame;
    PutText8(m, marker);
    if (creation) {
        PutText8(m, "");  // the skipped text
        for (uint8_t v : StartingValues) m.push_back(static_cast<char>(v));
        m += PackDWord(static_cast<uint32_t>(a.id));
        m.push_back(0);  // not read
        m.push_back(static_cast<char>(ServerKind));
    } else {
        // A game route for an account without a character falls back to the shared one.
        const PracticeCharacter c = a.character ? *a.character : TheCharacter();
        PutText8(m, c.name);
        for (uint8_t v : c.attributes) m.push_back(static_cast<char>(v));
        m += PackDWord(static_cast<uint32_t>(a.id));
        m.push_back(static_cast<char>(ServerKind));
        m.push_back(0);
    }
    return m;
}

std::string PracticeLogin::PasswordResult(uint8_t result) { return {char(22), static_cast<char>(result)}; }

bool PracticeLogin::NameTaken(const std::string& name) const {
    // The world's own character name is taken even while no account holds it.
    if (name == TheCharacter().name) return true;
    for (const auto& [account, a] : accounts_)
        if (a.character && a.character->name == name) return true;
    return false;
}

std::string PracticeLogin::NameCheck(const std::string& name) const {
    return {char(32), static_cast<char>(NameTaken(name) ? 1 : 0)};
}

std::string PracticeLogin::RerollAnswer(std::mt19937& random) {
    // Both ends are included, so each of the seven values is 8 to 15.
    std::uniform_int_distribution<int> pick(8, 15);
    std::string m{char(118), char(3)};
    for (int i = 0; i < 7; ++i) m.push_back(static_cast<char>(pick(random)));
    return m;
}

std::optional<PracticeCharacter> PracticeLogin::ParseCreation(const std::string& payload) {
    bytes::Cursor c(payload);
    PracticeCharacter p;
    p.startScene = c.U16();
    p.name = std::string(c.Text8());
    p.nickname = std::string(c.Text8());
    for (auto& v : p.attributes) v = c.U8();
    p.face = c.U8();
    p.figure = c.U8();
    p.month = c.U8();
    p.day = c.U8();
    // One check covers all the reads above, so p must not be used before it.
    if (c.Overrun() || p.name.empty()) return std::nullopt;
    return p;
}

uint8_t PracticeLogin::Registration(const std::string& message) {
    TNetCommon_Read r;
    r.SetBuffer(message, 3);
    const std::string name = r.ReadString();
    const std::string number = r.ReadString();
    // Lengths are in bytes: the name needs at least 4 and the number exactly 18, before the number
    // is looked at further.
    if (name.size() <= 3 || number.size() != 18) return 51;
    try {
        const int verdict = CheckIdentityNumber(number);
        if (verdict == 8) return 52;
        return verdict == 0 ? 50 : 51;
    } catch (const ClientError&) {
        return 51;
    }
}
