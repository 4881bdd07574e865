// The battle alias file: every other name of a battle routine leads to the routine the code uses, which
// exists in the sources unless the line marks it as built later.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string AlReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::filesystem::path AlSourceRoot() {
    const char* root = std::getenv("QL_SOURCE_DIR");
    return root ? root : ".";
}

struct AliasLine {
    std::string other, code, note;
    bool later = false;
};

// One line of the file: "other = code[ (later)]  # note"; nullopt for anything else.
std::optional<AliasLine> ParseAliasLine(const std::string& line) {
    static const std::regex form(
        R"(([A-Za-z_]\w*(?:\.[A-Za-z_]\w*)?) = ((?:[A-Za-z_]\w*::)?[A-Za-z_]\w*)( \(later\))?  # (\S.*))");
    std::smatch m;
    if (!std::regex_match(line, m, form)) return std::nullopt;
    return AliasLine{m[1], m[2], m[4], m[3].matched};
}

std::string LastName(const std::string& name) {
    const size_t at = name.find_last_of(".:");
    return at == std::string::npos ? name : name.substr(at + 1);
}

// A declaration, definition or call of the name, not the tail of a longer name: a routine followed by
// "(", a field declared with an initialiser (" = ", "{").
bool SourcesName(const std::string& sources, const std::string& name) {
    for (const std::string& form : {name + "(", name + " = ", name + "{"})
        for (size_t at = sources.find(form); at != std::string::npos; at = sources.find(form, at + 1)) {
            const char before = at == 0 ? ' ' : sources[at - 1];
            if (!std::isalnum(static_cast<unsigned char>(before)) && before != '_') return true;
        }
    return false;
}

std::string AllSources() {
    std::string all;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(AlSourceRoot() / "src")) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp")) all += AlReadFile(entry.path()) + "\n";
    }
    return all;
}

TEST(BattleAliases, TheLineFormTakesNamesCodeNamesAndTheLaterMark) {
    struct Case {
        const char* line;
        bool ok;
        const char* other;
        const char* code;
        bool later;
    };
    const Case cases[] = {
        {"TKesh_Fight.EndCommand = TKesh_Fight::FinishCommand (later)  # closes", true, "TKesh_Fight.EndCommand",
         "TKesh_Fight::FinishCommand", true},
        {"BattleUnitMayAct = BattleUnitTakesTurn  # acts", true, "BattleUnitMayAct", "BattleUnitTakesTurn", false},
        {"TKesh.LoadTwelveNinePicture = battlefiles::LoadTwelve9Picture  # loads", true,
         "TKesh.LoadTwelveNinePicture", "battlefiles::LoadTwelve9Picture", false},
        {"BattleUnitMayAct = BattleUnitTakesTurn", false, "", "", false},            // no note
        {"BattleUnitMayAct = BattleUnitTakesTurn # acts", false, "", "", false},     // one space before '#'
        {"BattleUnitMayAct=BattleUnitTakesTurn  # acts", false, "", "", false},
        {"Battle Unit = BattleUnitTakesTurn  # acts", false, "", "", false},
        {"BattleUnitMayAct = BattleUnitTakesTurn (soon)  # acts", false, "", "", false},
        {"A.B.C = D  # three parts", false, "", "", false},
    };
    for (const Case& c : cases) {
        const auto parsed = ParseAliasLine(c.line);
        ASSERT_EQ(parsed.has_value(), c.ok) << c.line;
        if (!parsed) continue;
        EXPECT_EQ(parsed->other, c.other);
        EXPECT_EQ(parsed->code, c.code);
        EXPECT_EQ(parsed->later, c.later);
    }
}

TEST(BattleAliases, EveryOtherNameLeadsOnceToARoutineThatIsBuiltOrMarkedLater) {
    const std::string file = AlReadFile(AlSourceRoot() / "src/battle/aliases.txt");
    ASSERT_FALSE(file.empty()) << "QL_SOURCE_DIR must name the source tree";
    const std::string sources = AllSources();
    ASSERT_FALSE(sources.empty());

    std::istringstream in(file);
    std::string line;
    std::set<std::string> others;
    std::string laterButNamed;
    size_t aliases = 0;
    for (int n = 1; std::getline(in, line); ++n) {
        if (line.empty() || line[0] == '#') continue;
        const auto alias = ParseAliasLine(line);
        if (!alias) {
            ADD_FAILURE() << "line " << n << " is not \"other = code[ (later)]  # what it does\": " << line;
            continue;
        }
        ++aliases;
        EXPECT_TRUE(others.insert(alias->other).second) << "line " << n << ": " << alias->other << " listed twice";
        EXPECT_NE(LastName(alias->other), LastName(alias->code)) << "line " << n << ": the same name on both sides";
        const bool named = SourcesName(sources, LastName(alias->code));
        if (!alias->later)
            EXPECT_TRUE(named) << "line " << n << ": " << alias->code << " is not in the sources; mark it (later)";
        else if (named)
            // A routine may stand as an empty stand-in before its owner fills it: the mark stays until the
            // owner drops it, and the run says where one may be due.
            laterButNamed += (laterButNamed.empty() ? "" : " ") + alias->code;
    }
    if (!laterButNamed.empty()) RecordProperty("later_but_named", laterButNamed);
    EXPECT_GE(aliases, 50u);
    // The file speaks of routines, not of the documents that named them.
    static const std::regex foreign(R"(\b([Pp]iece-\d|[Pp]art \d+\.\d|[Ss]pec(ification)?\b))");
    EXPECT_FALSE(std::regex_search(file, foreign));
}

}  // namespace
