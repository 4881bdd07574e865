// The mail windows' pictures the standard archives lack (pic\rtmenu2.mrg).
#include "datakit.h"
#include "support/mail_art.h"

namespace {

// Through the shared archive writer: written on its own, the archive would drop the pictures other
// steps (the lottery tickets, the learning window) put into it before this one.
void WriteMailPictures(const datakit::Folders& f) { datakit::WriteUiArchive(f, "rtmenu2.mrg", fixtures::MailWindowPictures()); }

bool registered = datakit::AddStep("mail window pictures", WriteMailPictures);

}  // namespace
