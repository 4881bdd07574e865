// The builder alias table: every name other callers use leads to one of our builders, which exists and
// writes the type and sub-code the row says; no type and sub-code has two builders.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string AliasSourceFile(const std::string& relative) {
    const char* root = std::getenv("QL_SOURCE_DIR");
    std::ifstream in(std::string(root ? root : ".") + "/" + relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct AliasRow {
    int line = 0;
    std::string kind, name, type, builder, note;
};

std::vector<AliasRow> ReadAliasRows(const std::string& text) {
    std::vector<AliasRow> rows;
    std::istringstream in(text);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> cells;
        std::string cell;
        std::istringstream cut(line);
        while (std::getline(cut, cell, '\t')) cells.push_back(cell);
        cells.resize(5);
        rows.push_back({n, cells[0], cells[1], cells[2], cells[3], cells[4]});
    }
    return rows;
}

std::vector<std::string> SplitKeys(const std::string& type) {
    std::vector<std::string> keys;
    std::string key;
    std::istringstream in(type);
    while (std::getline(in, key, ',')) keys.push_back(key);
    return keys;
}

// A declaration or call of the name: the name followed by "(" and not the tail of a longer name.
bool AliasDeclares(const std::string& text, const std::string& name) {
    for (size_t at = text.find(name + "("); at != std::string::npos; at = text.find(name + "(", at + 1)) {
        const char before = at == 0 ? ' ' : text[at - 1];
        if (!std::isalnum(static_cast<unsigned char>(before)) && before != '_') return true;
    }
    return false;
}

std::string TypeOf(const std::string& key) { return key.substr(0, key.find_first_of("/~")); }

// Whether a builder with these keys writes what the alias key names.
bool Covers(const std::vector<std::string>& builderKeys, const std::string& aliasKey) {
    for (const std::string& k : builderKeys) {
        if (k == aliasKey) return true;
        const bool multiplexed = k.size() > 2 && k.compare(k.size() - 2, 2, "/*") == 0;
        if (multiplexed && aliasKey.rfind(k.substr(0, k.size() - 1), 0) == 0) return true;
        // An alias for a whole multiplexed family is covered by any builder of that family.
        if (aliasKey.size() > 2 && aliasKey.compare(aliasKey.size() - 2, 2, "/*") == 0 &&
            TypeOf(k) == TypeOf(aliasKey) && k != "any" && k != "none")
            return true;
    }
    return false;
}

TEST(BuilderAliases, EveryRowNamesAnExistingBuilderOfItsTypeAndNoKeyHasTwo) {
    const std::string table = AliasSourceFile("src/net/builder_aliases.tsv");
    ASSERT_FALSE(table.empty()) << "QL_SOURCE_DIR must name the source tree";
    const std::string headers = AliasSourceFile("src/net/msgsender.h") + AliasSourceFile("src/net/card_requests.h");
    const std::vector<AliasRow> rows = ReadAliasRows(table);

    std::map<std::string, std::vector<std::string>> builders;  // name -> keys
    std::map<std::string, std::string> exactOwner;              // fixed key -> builder
    const std::regex keyForm(R"(any|none|\d{1,3}((/\d{1,3})*(/\*)?|~[a-z]+))");
    size_t aliases = 0;
    for (const AliasRow& r : rows) {
        ASSERT_TRUE(r.kind == "builder" || r.kind == "alias") << "line " << r.line;
        for (const std::string& k : SplitKeys(r.type)) EXPECT_TRUE(std::regex_match(k, keyForm)) << "line " << r.line << ": " << k;
        if (r.kind != "builder") continue;
        EXPECT_TRUE(builders.emplace(r.name, SplitKeys(r.type)).second) << r.name << " listed twice";
        EXPECT_TRUE(AliasDeclares(headers, r.name)) << r.name << " is not declared";
        for (const std::string& k : SplitKeys(r.type)) {
            if (k == "any" || k == "none" || k.back() == '*') continue;
            auto [at, fresh] = exactOwner.emplace(k, r.name);
            EXPECT_TRUE(fresh) << k << " has two builders: " << at->second << " and " << r.name;
        }
    }
    std::set<std::string> aliasNames;
    std::map<std::string, std::string> aliasKeyOwner;
    for (const AliasRow& r : rows) {
        if (r.kind != "alias") continue;
        ++aliases;
        EXPECT_TRUE(aliasNames.insert(r.name).second) << r.name << " aliased twice";
        EXPECT_EQ(builders.count(r.name), 0u) << r.name << " is one of our builders, not an alias";
        auto b = builders.find(r.builder);
        if (b == builders.end()) {
            ADD_FAILURE() << "line " << r.line << ": " << r.name << " names no builder of ours: " << r.builder;
            continue;
        }
        EXPECT_TRUE(Covers(b->second, r.type)) << r.name << ": " << r.builder << " does not write " << r.type;
        if (r.type == "none" || r.type.back() == '*') continue;
        auto [at, fresh] = aliasKeyOwner.emplace(r.type, r.builder);
        EXPECT_EQ(at->second, r.builder) << r.type << " leads to two builders";
    }
    // Every name the other callers use is here, the lottery and colour-ball names of the message tables
    // among them (the windows' names for those are our builders' own).
    EXPECT_GE(aliases, 263u);
}

TEST(BuilderAliases, CoverageRuleReadsFamiliesAndLayouts) {
    EXPECT_TRUE(Covers({"152/*"}, "152/22"));
    EXPECT_TRUE(Covers({"158/43/1", "158/43/2"}, "158/43/2"));
    EXPECT_TRUE(Covers({"162/7", "162/8"}, "162/*"));
    EXPECT_FALSE(Covers({"152/*"}, "153/1"));
    EXPECT_FALSE(Covers({"15"}, "152"));
    EXPECT_FALSE(Covers({"127"}, "127~text"));
    EXPECT_FALSE(Covers({"none"}, "12/*"));
}

}  // namespace
