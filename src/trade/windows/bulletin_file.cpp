/*
 * Turns the text of a bulletin file into a list of titled bulletins and puts that list in place of
 * the shared MallBulletins() list. ReadBulletins finds and reads the file; Parse then walks it
 * line by line, with flags that tell whether the section has begun and whether a bulletin is open
 * to take body text. The shared list is assigned after a successful read, so a failed one leaves
 * it as it was.
 */
#include "trade/windows/bulletin_file.h"

#include "base/filelog.h"
#include "base/gbk.h"
#include "base/texthelpers.h"
#include "media/zor_file.h"
#include "platform/files.h"

namespace mallbulletins {

namespace {

// Field 1..3 of a line split at tab characters; a missing field is empty.
std::string_view BulletinField(std::string_view line, int field) {
    // For field 3 of "1<tab>Sale<tab>Buy now" two rounds strip "1" and "Sale" with their tabs, and
    // "Buy now" is left.
    for (int f = 1; f < field; ++f) {
        const size_t tab = line.find('\t');
        if (tab == std::string_view::npos) return {};
        line.remove_prefix(tab + 1);
    }
    return line.substr(0, line.find('\t'));
}

void AddBulletinLines(TBolk_Bulletin& bulletin, std::string_view body) {
    while (!body.empty()) {
        std::string line = CutGbkWhole(body, LineBytes);
        // A piece can be shorter than LineBytes when a character would straddle the cut, so the
        // body advances by the bytes really taken.
        body.remove_prefix(line.size());
        bulletin.lines.push_back(std::move(line));
    }
}

}  // namespace

std::vector<TBolk_Bulletin> Parse(std::string_view text) {
    const std::string marker = "公告项目"_gbk;
    std::vector<TBolk_Bulletin> list;
    bool inSection = false, current = false, restart = false, dropped = false;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        if (line.find(marker) != std::string_view::npos) {
            // A later marker starts the list again with the next bulletin that begins.
            restart = inSection;
            inSection = true;
            current = false;
            continue;
        }
        if (!inSection) continue;
        if (!BulletinField(line, 1).empty()) {
            // Clearing waits for a begin mark, so a later marker with no bulletin after it keeps
            // the earlier list.
            if (restart) list.clear();
            restart = false;
            if (list.size() >= MaxBulletins) {
                dropped = true;
                // With no bulletin open, the body lines of a dropped one are not added to the last
                // one kept.
                current = false;
                continue;
            }
            list.push_back({CutGbkWhole(BulletinField(line, 2), TitleBytes), {}});
            current = true;
        }
        if (current) AddBulletinLines(list.back(), BulletinField(line, 3));
    }
    if (dropped) LogInfo("mall bulletins: more than " + std::to_string(MaxBulletins) + " bulletins, the rest dropped");
    return list;
}

void ReadBulletins(std::string_view fileName) {
    const auto path = ResolveDataPath(fileName);
    if (!path) return;
    std::string text;
    if (!platform::ReadWholeFile(*path, text)) return LogInfo("mall bulletins: cannot read " + path->string());
    MallBulletins() = Parse(text);
}

}  // namespace mallbulletins
