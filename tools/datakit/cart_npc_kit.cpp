// The carriage station of the practice start map (京城站): the ticket seller and the timetable keeper,
// whose scene effects run the ticket (5) and timetable (6) services with the station's code; the ticket
// items of the capital line and the first ferry line and a pass, priced as the practice server sells them;
// and the pictures of the ticket, destination and timetable windows and of the horse stable.
#include "datakit.h"
#include "base/bytes.h"
#include "base/gbk.h"
#include "devserver/practice_tickets.h"
#include "support/cart_art.h"
#include "support/table_writer.h"

namespace datakit {

std::vector<CartStationKeeper> CartStationKeepers() {
    static constexpr int32_t CapitalStation = 1;
    auto effect = [](int32_t service) {
        std::string e(1, char(27));  // a service with a parameter: number, then the station code
        bytes::PutI32(e, service);
        bytes::PutI32(e, CapitalStation);
        return e;
    };
    return {{18, 13, "马车售票员"_gbk, effect(5)}, {20, 13, "马车管理员"_gbk, effect(6)}};
}

std::vector<fixtures::ItemSpec> CartTicketItems() {
    std::vector<fixtures::ItemSpec> out;
    for (int32_t line : {1, 5}) {
        fixtures::ItemSpec ticket = fixtures::MakeItem(static_cast<uint16_t>(38000 + line),
                                                       "练习车票"_gbk + std::to_string(line), 30, 1, 1);
        ticket.price = PracticeTicketUnitPrice(line);
        out.push_back(ticket);
    }
    fixtures::ItemSpec pass = fixtures::MakeItem(38101, "练习通行证"_gbk, 30, 1, 1);
    pass.price = 500;
    out.push_back(pass);
    return out;
}

}  // namespace datakit

namespace {

void WriteCartWindowPictures(const datakit::Folders& f) { datakit::WriteUiArchive(f, "menu10.mrg", fixtures::CartWindowPictures()); }

const bool cartPicturesRegistered = datakit::AddStep("carriage windows and horse stable pictures", WriteCartWindowPictures);

}  // namespace
