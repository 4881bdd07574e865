// The quiz files (the practice server's own questions, scrambled under the setting keys) and the quiz
// windows' pictures the other steps lack (pic\menu10.mrg): the question panel "ash006" with its row
// markers "ash009"/"ash010", the exchange window's prize marks "ash007"/"ash008", its plus and minus
// buttons "lottery2"/"lottery3" (normal and pressed halves), the label strip "Life05" and the exchange
// button "famark24".
#include "base/settings.h"
#include "datakit.h"
#include "devserver/practice_quiz.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"
#include "support/quiz_file_writer.h"
#include "support/ui_art.h"

namespace {

void WriteQuizFiles(const datakit::Folders& f) {
    static const char* const files[7] = {"stitch.dat", "lightQAs.dat", "PumpkinQA.dat", "HappyYear.dat",
                                         "LoverQA.dat", "MedFall.dat", "Morva.dat"};
    for (int32_t kind = 1; kind <= 7; ++kind) {
        if (kind == 2) continue;  // the riddle file: the lantern step writes it with the riddles the lanterns hang
        std::vector<fixtures::QuizEntry> entries;
        for (const PracticeQuizQuestion& q : PracticeQuizTable(kind)) entries.push_back({q[0], {q[1], q[2], q[3], q[4]}});
        datakit::WriteDataFile(f.data / "dat" / files[kind - 1],
                               fixtures::QuizFileBytes(entries, TheSharedKeys().quizKeys[static_cast<size_t>(kind - 1)]));
    }
}

void WriteQuizPictures(const datakit::Folders& f) {
    using fixtures::ArtStyle;
    const std::vector<fixtures::UiArtEntry> art = {
        {"ash006", 500, 400, ArtStyle::Panel},   {"ash009", 24, 24, ArtStyle::Thumb},
        {"ash010", 24, 24, ArtStyle::Button},    {"ash007", 11, 9, ArtStyle::Thumb},
        {"ash008", 11, 9, ArtStyle::Button},     {"lottery2", 11, 11, ArtStyle::ArrowUp, 2},
        {"lottery3", 11, 11, ArtStyle::ArrowDown, 2}, {"Life05", 120, 26, ArtStyle::Frame},
        {"famark24", 70, 30, ArtStyle::Button},
    };
    std::vector<fixtures::MrgEntry> entries;
    uint32_t tone = 211;
    for (const auto& a : art) {
        const fixtures::Canvas cv = fixtures::DrawEntry(a, tone++);
        entries.push_back({a.name, fixtures::UiPictureEntry(cv.width, cv.height, cv.pixels)});
    }
    datakit::WriteUiArchive(f, "menu10.mrg", std::move(entries));
}

}  // namespace

// --- the quiz files and the quiz windows' pictures ---
const bool quizFilesRegistered = datakit::AddStep("quiz files", WriteQuizFiles);
const bool quizPicturesRegistered = datakit::AddStep("quiz window pictures", WriteQuizPictures);
