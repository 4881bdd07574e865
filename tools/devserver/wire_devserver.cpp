#include "devserver/wire_devserver.h"

#include <cctype>
#include "devserver/practice_battle_play.h"
#include "devserver/practice_rest.h"
#include "devserver/practice_pet_pack.h"
#include "devserver/practice_pet_trade.h"
#include "devserver/practice_pet_skill.h"
#include "devserver/practice_pet_status.h"
#include "devserver/practice_arts_more.h"
#include "devserver/practice_checksums.h"
#include "devserver/practice_leap.h"
#include "devserver/practice_lottery_draw.h"
#include "devserver/practice_storage.h"
#include "devserver/practice_strongbox.h"
#include "devserver/practice_cabinet.h"
#include "devserver/practice_wedding.h"  // --- proposals, wedding bookings and prizes ---
#include "devserver/practice_interiors.h"

#include <algorithm>
#include <map>
#include <utility>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "devserver/practice_arena.h"
#include "devserver/practice_children.h"
#include "devserver/practice_kin.h"
#include "devserver/practice_emotes.h"
#include "devserver/practice_arts_panel.h"  // the martial-arts panel
#include "devserver/practice_chat.h"
#include "devserver/practice_shows.h"
#include "devserver/practice_notices.h"
#include "devserver/practice_minigames.h"  // mini-games
#include "devserver/practice_falling.h"  // --- the catch-the-falling games' count ---
#include "devserver/practice_table_leave.h"  // tables left by the hall's small games
#include "devserver/practice_training_reports.h"  // training games
#include "devserver/practice_flowers.h"
#include "devserver/practice_elixir.h"
#include "devserver/practice_work.h"
#include "devserver/practice_gathering.h"
#include "devserver/practice_advanced_skill.h"
#include "devserver/practice_item_rows.h"  // --- shortcut item rows ---
#include "devserver/practice_channel_switches.h"
#include "devserver/practice_mail.h"
#include "devserver/practice_arts_study.h"  // learning from a master
#include "devserver/practice_pet_mercenary.h"  // the practice mercenaries
#include "devserver/practice_pets.h"  // the pet keeper's horse, errand news
#include "devserver/practice_arts_drill.h"
#include "devserver/practice_equip_services.h"
#include "devserver/practice_arts_offline.h"  // offline practice, practice progress
#include "devserver/practice_rebirth.h"  // the rebirth attribute setting and the stunt points
#include "devserver/practice_boards.h"  // the top-ten rankings
#include "devserver/practice_world_map.h"  // the world map's marks
#include "devserver/practice_tickets.h"  // the carriage ticket counter
#include "devserver/practice_system.h"  // the options message
#include "devserver/practice_lottery_sales.h"
#include "devserver/practice_tournaments.h"
#include "devserver/practice_referrer.h"
#include "devserver/practice_bag.h"
#include "devserver/practice_itemlists.h"
#include "devserver/practice_services.h"
#include "devserver/practice_lists.h"
#include "devserver/practice_items.h"
#include "devserver/practice_world.h"
#include "devserver/practice_entry.h"
#include "platform/codepage.h"
#include "net/netcommon.h"
#include "net/zor_comm.h"
#include "devserver/practice_topup.h"  // --- top-up ---
#include "devserver/practice_sects.h"
#include "devserver/practice_looks.h"
#include "devserver/practice_weather.h"
#include "devserver/practice_sea_fx.h"  // --- sea-battle effects ---
#include "devserver/practice_self_art.h"  // --- self-created arts and teaching ---
#include "media/zor_file.h"  // --- event NPCs and battle mines ---
#include <fstream>  // --- event NPCs and battle mines ---
#include <iterator>  // --- event NPCs and battle mines ---

DevServer::DevServer(DevServerOptions options) : options_(std::move(options)), random_(std::random_device{}()) {
    practice_.refuseAll = options_.loginRefusal;
    ForgetPracticeNames();
    ForgetPracticePurses();
    first_.onAccept = [this](std::unique_ptr<platform::ServerConnection> c) { Accept(std::move(c), false); };
    second_.onAccept = [this](std::unique_ptr<platform::ServerConnection> c) { Accept(std::move(c), true); };
    auto acceptError = [this](const char* port) {
        return [this, port](int code, int retryMs) {
            if (log)
                log(std::string("[") + port + "] accept failed (error " + std::to_string(code) + "), next try in " +
                    std::to_string(retryMs) + " ms");
        };
    };
    first_.onAcceptError = acceptError("first");
    second_.onAcceptError = acceptError("second");
    // Who stands where, for the plot updates of the village.
    housing_.whereabouts = [this] {
        std::vector<std::pair<int32_t, uint16_t>> out;
        for (const auto& o : sessions_)
            if (!o->closed && o->inWorld) out.emplace_back(o->ownId, o->scene != 0 ? o->scene : ThePracticeWorld().scene);
        return out;
    };
    // The house windows' names: players in the world, without case.
    housing_.windows.idOfName = [this](const std::string& name) {
        for (const auto& o : sessions_) {
            if (o->closed || !o->inWorld) continue;
            const std::string n = PracticeCharacterName(o->ownId);
            if (n.size() == name.size() && std::equal(n.begin(), n.end(), name.begin(), [](char a, char b) {
                    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
                }))
                return o->ownId;
        }
        return 0;
    };
}

DevServer::~DevServer() {
    first_.Close();
    second_.Close();
    for (auto& s : sessions_) {
        s->connection->onRead = nullptr;
        s->connection->onClose = nullptr;
        // The plays outlive a server in the same process: a character id that comes back to another
        // server must not find its old battle still running.
        if (s->ownId != 0) ThePracticePlays().Forget(s->ownId);
    }
}

bool DevServer::Start() {
    if (!first_.Listen(options_.port)) return false;
    uint16_t second = 0;
    if (options_.secondPort >= 0)
        second = static_cast<uint16_t>(options_.secondPort);
    else if (options_.port != 0)
        second = static_cast<uint16_t>(options_.port + 1);
    return second_.Listen(second);
}

void DevServer::Accept(std::unique_ptr<platform::ServerConnection> connection, bool secondPort) {
    auto s = std::make_unique<Session>();
    s->connection = std::move(connection);
    s->onSecondPort = secondPort;
    Session* p = s.get();
    p->connection->onRead = [this, p] { Read(*p); };
    p->connection->onClose = [this, p] {
        p->closed = true;
        Log(*p, "link closed");
        if (p->ownId != 0) ThePracticePlays().Forget(p->ownId);
        // The players in the world see the character leave (5: id, reason 0).
        if (!p->inWorld) return;
        PracticeRelay gone;
        gone.message = std::string(1, char(5));
        bytes::PutI32(gone.message, p->ownId);
        gone.message.push_back('\0');
        gone.toEveryone = true;
        Deliver({gone});
        Deliver(sharks_.Gone(p->ownId));  // --- pet sharks and shark races ---
    };
    sessions_.push_back(std::move(s));
    Log(*p, "link accepted");
}

void DevServer::Log(const Session& s, const std::string& text) {
    if (!log) return;
    std::string who = s.ownId ? " #" + std::to_string(s.ownId) : "";
    log(std::string(s.onSecondPort ? "[second]" : "[first]") + who + " " + text);
}

void DevServer::Read(Session& s) {
    s.codec.Feed(s.connection->ReceiveText());
    std::string message;
    size_t errors = s.codec.Errors();
    while (!s.closed && s.codec.Next(message)) {
        if (message.empty()) continue;
        // A request the server cannot serve loses only itself, never the server. A fault of the server's
        // own code (a logic error) is not a bad request and is not hidden here.
        try {
            Handle(s, message);
        } catch (const ClientError& e) {
            Log(s, std::string("request dropped: ") + e.what());
        }
    }
    if (s.codec.Errors() != errors) Log(s, "unreadable frame dropped");
}

void DevServer::Send(Session& s, const std::string& bytes) {
    if (s.closed) return;
    s.connection->Send(bytes);
    const size_t unsent = s.connection->Unsent();
    peakUnsent_ = std::max(peakUnsent_, unsent);
    if (unsent <= options_.sendQueueCap) return;
    // A client that does not read would have the server keep everything it is sent.
    s.connection->Abort();
    s.closed = true;
    Log(s, "more than " + std::to_string(options_.sendQueueCap) + " bytes wait for this client: link dropped");
}

void DevServer::Handle(Session& s, const std::string& message) {
    const uint8_t type = bytes::At(message, 0);
    if (const std::string abort = AbortRequestLogLine(message); !abort.empty()) Log(s, abort);
    // Only the type, the sub-code and the length: bodies may hold passwords.
    if (catalogue_.Knows(type)) {
        if (!Catalogue(s, message)) return;
    } else {
        Log(s, "request type " + std::to_string(type) + ", " + std::to_string(message.size()) + " bytes");
    }
    if (type >= 210 && type <= 249) {
        // The client's battle messages: read by the server's own reader, each logged with what it held.
        Log(s, NoteBattleMessage(s.battle, message, s.codec.Keys().Seed(), s.ownId));
        return;
    }
    // --- the advanced life skills' work, practice and timers (practice_advanced_skill.h) ---
    if (s.inWorld)
        if (PracticeAdvancedSkillAnswer a = AnswerAdvancedSkillRequest(s.ownId, message); !a.log.empty()) {
            Log(s, a.log);
            for (const std::string& m : a.replies) Send(s, s.codec.Encode(m));
        }
    // --- the worn weapon the wear timer reports on, the combine tools' requests (practice_items_wear.h) ---
    if (s.inWorld)
        if (const std::string note = items_.Note(s.ownId, message); !note.empty()) Log(s, note);
    // --- the tournaments: queries, hero roles, champion teams and prize box (practice_tournaments.h) ---
    if (s.inWorld) Deliver(ThePracticeTournaments().Answer(s.ownId, PracticeCharacterName(s.ownId), message));
    // --- pet sharks and the shark race room (practice_sharks.h) ---
    if (type == 159 && s.inWorld) Deliver(sharks_.Relay(s.ownId, message));
    if (type == 159 && s.inWorld)
        if (PracticeSharks::GameReport g = sharks_.ReadGameReport(s.ownId, message); !g.log.empty()) {
            Log(s, g.log);
            for (const std::string& m : g.replies) Send(s, s.codec.Encode(m));
        }
    // --- the carriage: boarding and alighting (practice_carts.h) ---
    if (type == 153 && s.inWorld)
        if (PracticeCarts::Answer a = carts_.Request(s.ownId, message, now_); a.handled) {
            for (const std::string& line : a.log) Log(s, line);
            for (const std::string& m : a.replies) Send(s, s.codec.Encode(m));
            if (a.moved) s.x = a.x, s.y = a.y;
            return;
        }
    // --- teleports: remembered points, casts shown to everyone, the move (practice_teleport.h) ---
    if (type == 153 && s.inWorld) {
        const uint16_t scene = s.scene != 0 ? s.scene : ThePracticeWorld().scene;
        if (const PracticeTeleportOutcome a = teleports_.Answer(s.ownId, scene, s.x, s.y, message); !a.log.empty()) {
            FireworkAnswer(s, {a.toSpeaker, a.toOthers, a.log});
            if (a.move) {
                s.scene = a.move->map;
                s.x = a.move->x;
                s.y = a.move->y;
                ShowWalkers(s);
                // Landing on the village or a house floor brings its plots, as a door does: the client
                // fills the village's house pictures from them and patches them with later plot updates.
                for (const std::string& m : housing_.Entered(a.move->map)) {
                    Send(s, s.codec.Encode(m));
                    Log(s, "housing sent: " + bytes::Hex(m));
                }
            }
            return;
        }
    }
    // --- fireworks passed on to the others, a lantern's riddle (practice_fireworks.h) ---
    if ((type == 142 || type == 148) && s.inWorld) FireworkAnswer(s, AnswerPracticeFirework(message, s.ownId, PracticeRiddlePlayerValue()));
    // --- wish lanterns: one wish a day (practice_wishes.h) ---
    if (type == 158 && s.inWorld)
        if (PracticeWishes::Outcome a = wishes_.Relay(s.ownId, message, PracticeWishDay()); !a.log.empty()) {
            Log(s, a.log);
            Deliver(a.relays);
        }
    // --- self-created arts and teaching (practice_self_art.h) ---
    if ((type == 150 || type == 153) && s.inWorld) {
        PracticeSelfArtAnswer a = selfArt_.Answer(s.ownId, message);
        if (!a.log.empty()) Log(s, a.log);
        Deliver(a.relays);
    }
    // --- number-lottery periods, results and claims (practice_lottery_draw.h) ---
    if (type == 162 && s.inWorld) { std::string note; for (const std::string& m : AnswerPracticeLotto(ThePracticeLotteryDraw(), s.ownId, message, note)) Send(s, s.codec.Encode(m)); if (!note.empty()) Log(s, note); }
    // --- forgetting, inlay, repair, costumes, castration, appearance (practice_equip_services.h) ---
    if (s.inWorld) { const EquipServiceAnswer a = AnswerEquipService(message); if (!a.log.empty()) Log(s, a.log); for (const std::string& m : a.replies) Send(s, s.codec.Encode(m)); }
    // --- the shortcut bar's item rows (practice_item_rows.h) ---
    if (s.inWorld) { std::string note; for (const std::string& m : AnswerItemRowRequest(message, note)) Send(s, s.codec.Encode(m)); if (!note.empty()) Log(s, note); }
    // --- carriage tickets and the horse stable (practice_tickets.h, practice_stable.h) ---
    if ((type == 153 || type == 159) && s.inWorld) {
        PracticeTicketAnswer t = AnswerPracticeTicket(shop_.LedgerOf(s.ownId), message);
        PracticeStableAnswer h = stable_.Answer(s.ownId, shop_.LedgerOf(s.ownId), message);
        for (const std::string* line : {&t.log, &h.log}) if (!line->empty()) Log(s, *line);
        for (const auto* replies : {&t.replies, &h.replies}) for (const std::string& m : *replies) Send(s, s.codec.Encode(m));
    }
    // --- the hearts with the practice spouse: the answer and the end (practice_hearts.h) ---
    if (type == 163 && s.inWorld)
        if (PracticeHeartsAnswer a = hearts_.Answer(s.ownId, message); !a.log.empty()) {
            Log(s, a.log);
            for (const std::string& m : a.replies) Send(s, s.codec.Encode(m));
        }
    // --- the world map's marks: the other players in the world (practice_world_map.h) ---
    if (IsWorldMapRequest(message) && s.inWorld) {
        std::vector<PracticeMapPlace> others;
        for (const auto& o : sessions_)
            if (!o->closed && o->inWorld && o->ownId != s.ownId)
                others.push_back({o->scene != 0 ? o->scene : ThePracticeWorld().scene, o->x, o->y});
        const std::string marks = WorldMapMarks(others);
        Log(s, "world map: " + std::to_string((marks.size() - 1) / 6) + " marks");
        Send(s, s.codec.Encode(marks));
    }
    // --- top-ten ranking requests (practice_boards.h) ---
    if (type == 86 && s.inWorld) { std::string note; const std::string a = AnswerRankingRequest(message, note); Log(s, note); if (!a.empty()) Send(s, s.codec.Encode(a)); }
    // --- the receiving channels the client switched (practice_channel_switches.h) ---
    if (const auto line = ReadChannelSwitches(message)) Log(s, *line);
    // --- mail and pass codes (practice_mail.h) ---
    if (s.inWorld)
        if (PracticeMailAnswer a = AnswerPracticeMail(s.ownId, message); !a.log.empty()) {
            Log(s, a.log);
            for (const std::string& m : a.replies) Send(s, s.codec.Encode(m));
        }
    // --- the NPC shop and the bank (practice_shop.h) ---
    if (s.inWorld)
        if (PracticeShopAnswer a = shop_.Answer(s.ownId, message); !a.log.empty()) {
            Log(s, a.log);
            for (const std::string& m : a.replies) Send(s, s.codec.Encode(m));
        }
    // --- the auction house, the item mall, the card market and bounties (practice_auction.h) ---
    if (s.inWorld)
        if (PracticeAuctionAnswer a = auction_.Answer(s.ownId, std::to_string(s.ownId), message, shop_); !a.log.empty()) {
            Log(s, a.log);
            Deliver(a.relays);
        }
    // --- the logistics centre and the genuine-client check (practice_storage.h) ---
    if (s.inWorld) { PracticeStorageAnswer a = AnswerPracticeStorage(ThePracticeStorage(), s.ownId, message); if (!a.log.empty()) Log(s, a.log); for (const std::string& m : a.replies) Send(s, s.codec.Encode(m)); }
    // --- the strong box and the porter's store (practice_strongbox.h) ---
    if (s.inWorld) { PracticeStrongBoxAnswer a = AnswerPracticeStrongBox(ThePracticeStrongBox(), s.ownId, message); if (!a.log.empty()) Log(s, a.log); for (const std::string& m : a.replies) Send(s, s.codec.Encode(m)); }
    // --- weapon upgrade, learning points, bullets, treasure, bonus window, recycling, marquee (practice_weapon.h) ---
    if (s.inWorld) { PracticeWeaponAnswer a = weapons_.Answer(s.ownId, message); if (!a.log.empty()) Log(s, a.log); for (const std::string& m : a.replies) Send(s, s.codec.Encode(m)); }
    // --- the cabinet and bookcase, the jewel box and the storage bag (practice_cabinet.h) ---
    if (s.inWorld) { PracticeCabinetAnswer a = AnswerPracticeCabinet(ThePracticeCabinet(), s.ownId, message); if (!a.log.empty()) Log(s, a.log); for (const std::string& m : a.replies) Send(s, s.codec.Encode(m)); }
    // --- escort consignments between players (practice_consign.h) ---
    if ((type == 61 || type == 62 || type == 63 || type == 22) && s.inWorld) {
        const auto online = [this](std::string_view name) -> int32_t {
            for (const auto& o : sessions_)
                if (!o->closed && o->inWorld && PracticeCharacterName(o->ownId) == name) return o->ownId;
            return 0;
        };
        const PracticeConsignments::Outcome a = consignments_.Request(
            s.ownId, message, [this](int32_t id) -> PracticeLedger& { return shop_.LedgerOf(id); }, online, PracticeCharacterName);
        if (!a.log.empty()) Log(s, a.log);
        Deliver(a.relays);
    }
    // --- the colour-ball card exchange and the item actions on another character (practice_colourball.h,
    // practice_looks.h) ---
    if (s.inWorld) {
        const auto online = [this](int32_t id) {
            return std::any_of(sessions_.begin(), sessions_.end(), [id](const auto& o) { return !o->closed && o->inWorld && o->ownId == id; });
        };
        // --- the colour-ball cards and trades, the reel machine, zodiac and 0-31 lottery (practice_colour_ball_cards.h,
        // practice_reels.h) ---
        if (PracticeColourBallCards::Outcome a = colourCards_.Request(s.ownId, message, colourBall_.pending); !a.log.empty()) {
            Log(s, a.log);
            Deliver(a.relays);
        }
        if (PracticeReels::Outcome a = reels_.Request(s.ownId, message); !a.log.empty()) {
            Log(s, a.log);
            Deliver(a.relays);
        }
        if (PracticeColourBall::Outcome a = colourBall_.Request(s.ownId, message); !a.log.empty()) {
            Log(s, a.log);
            Deliver(a.relays);
        }
        if (const auto line = ReadPracticeItemAction(message, online)) Log(s, *line);
    }
    // --- the village plots, deals, taxes, rights, house stalls and home services (practice_housing.h) ---
    if (s.inWorld)
        if (PracticeHousing::Outcome a = housing_.Request(
                s.ownId, s.scene != 0 ? s.scene : ThePracticeWorld().scene, message,
                [this](int32_t id) -> PracticeLedger& { return shop_.LedgerOf(id); }, PracticeCharacterName);
            !a.log.empty()) {
            Log(s, a.log);
            Deliver(a.relays);
        }
    // --- the purchase and sales stalls of the houses (practice_house_stalls.h) ---
    if (s.inWorld)
        if (PracticeHousing::Outcome a = houseStalls_.Request(
                s.ownId, s.scene != 0 ? s.scene : ThePracticeWorld().scene, message, housing_,
                [this](int32_t id) -> PracticeLedger& { return shop_.LedgerOf(id); });
            !a.log.empty()) {
            Log(s, a.log);
            Deliver(a.relays);
        }
    // --- the house layout editor (practice_house_editor.h) ---
    if (s.inWorld)
        if (PracticeHouseEditor::Outcome a = houseEditor_.Request(housing_, s.ownId, s.scene != 0 ? s.scene : ThePracticeWorld().scene, message);
            !a.log.empty()) {
            Log(s, a.log);
            Deliver(a.relays);
        }
    // --- the street and portable stalls between players (practice_stalls.h) ---
    if (type == 160 && s.inWorld)
        if (PracticeStalls::Outcome a = stalls_.Request(
                s.ownId, message, [this](int32_t id) -> PracticeLedger& { return shop_.LedgerOf(id); }, {s.x, s.y});
            !a.log.empty()) {
            Log(s, a.log);
            Deliver(a.relays);
        }
    // --- repair between players and the genuine-client answer (practice_repair.h) ---
    if (s.inWorld)
        if (PracticeRepair::Outcome a = repairs_.Relay(s.ownId, message); !a.log.empty()) {
            Log(s, a.log);
            Deliver(a.relays);
        }
    // --- rest and rename: the rename request and the rest check reply (practice_rest.h) ---
    if (s.inWorld)
        if (PracticeRestAnswer a = AnswerRestRequest(s.ownId, message); !a.log.empty()) {
            Log(s, a.log);
            for (const std::string& m : a.replies) Send(s, s.codec.Encode(m));
        }
    // --- compositions (practice_compose.h) ---
    if ((type == 27 || type == 147) && s.inWorld)
        if (PracticeComposeAnswer a = compose_.Answer(shop_.LedgerOf(s.ownId), message); !a.log.empty()) {
            Log(s, a.log);
            for (const std::string& m : a.replies) Send(s, s.codec.Encode(m));
        }
    // --- radar, zone workers, furnace and crystal refining (practice_life_tools.h) ---
    if ((type == 160 || type == 158) && s.inWorld)
        if (PracticeLifeToolsAnswer a = lifeTools_.Answer(shop_.LedgerOf(s.ownId), compose_.Recipes(), message); !a.log.empty()) {
            Log(s, a.log);
            for (const std::string& m : a.replies) Send(s, s.codec.Encode(m));
        }
    // --- headquarters donations (practice_hq_deposit.h) ---
    if ((type == 147 || type == 140) && s.inWorld)
        if (PracticeHqAnswer a = hqDeposit_.Answer(shop_.LedgerOf(s.ownId), message); !a.log.empty()) {
            Log(s, a.log);
            for (const std::string& m : a.replies) Send(s, s.codec.Encode(m));
        }
    // --- the jail NPC's prison list and rescues (practice_jail.h) ---
    if (type == 139 && s.inWorld)
        if (PracticeJailAnswer a = jail_.Answer(s.ownId, message); !a.log.empty()) {
            Log(s, a.log);
            Deliver(a.relays);
        }
    // --- card hand-ins and claims, the daily gift, item exchanges (practice_cards_collection.h) ---
    if ((type == 12 || type == 150 || type == 193) && s.inWorld)
        if (PracticeCollectionAnswer a = cardCollection_.Answer(s.ownId, message, PracticeCardCollection::Today()); !a.log.empty()) {
            Log(s, a.log);
            for (const std::string& m : a.replies) Send(s, s.codec.Encode(m));
        }
    // --- the conference menu and the famous-sect slots (practice_conference.h) ---
    if ((type == 49 || type == 155) && s.inWorld)
        if (PracticeConferenceAnswer a = conference_.Answer(s.ownId, message); !a.log.empty()) {
            Log(s, a.log);
            Deliver(a.relays);
        }
    // --- siege bookings and encounter choices (practice_siege.h); accounts "member..." lead no organisation ---
    if ((type == 148 || type == 158) && s.inWorld)
        if (PracticeHqSiegeAnswer a = hqSiege_.Answer(message, s.account.rfind("member", 0) != 0); !a.log.empty()) {
            Log(s, a.log);
            for (const std::string& m : a.replies) Send(s, s.codec.Encode(m));
        }
    // --- the headquarters map's guard and merchant (practice_siege.h) ---
    if ((type == 111 || type == 163 || type == 9) && s.inWorld) {
        bool shopAction = false;
        if (PracticeHqSiegeAnswer a = hqSiege_.AnswerHqNpc(message, shopAction); !a.log.empty()) {
            Log(s, a.log);
            for (const std::string& m : a.replies) Send(s, s.codec.Encode(m));
            if (shopAction) {
                // The merchant sells the NPC shop's stock: asked as the shop's own action.
                std::string asShop = message;
                asShop[1] = static_cast<char>(PracticeShop::ShopAction & 0xFF);
                asShop[2] = static_cast<char>(PracticeShop::ShopAction >> 8);
                for (const std::string& m : shop_.Answer(s.ownId, asShop).replies) Send(s, s.codec.Encode(m));
            }
        }
    }
    // --- the headquarters menu and the holy beast (practice_hq_menu.h) ---
    if ((type == 148 || type == 150 || type == 155) && s.inWorld)
        if (PracticeHqMenuAnswer a = hqMenu_.Answer(s.ownId, message); !a.log.empty()) {
            Log(s, a.log);
            for (const std::string& m : a.replies) Send(s, s.codec.Encode(m));
        }
    // --- the headquarters layout editor and cabinets (practice_hq_editor.h) ---
    if (type == 147 && s.inWorld)
        if (PracticeHqEditorAnswer a = hqEditor_.Answer(s.ownId, message); !a.log.empty()) {
            Log(s, a.log);
            for (const std::string& m : a.replies) Send(s, s.codec.Encode(m));
        }
    // --- the options message 0x24 (practice_system.h) ---
    if (type == 0x24 && s.inWorld) Log(s, NoteSpecialOptions(message));
    // --- one ship for two sailors: invitations, jobs, sails, guns, landing (practice_ship_crew.h) ---
    if (type == 156 && s.inWorld)
        if (PracticeShipCrew::Answer a = shipCrew_.Request(s.ownId, message); !a.log.empty()) {
            for (const std::string& line : a.log) Log(s, line);
            Deliver(a.relays);
        }
    // --- the shipyard and harbour: own-ship lists, picks and the market (practice_harbour.h) ---
    if (type == 156 && s.inWorld)
        if (PracticeHarbour::Answer a = harbour_.Request(s.ownId, message); !a.log.empty()) {
            for (const std::string& line : a.log) Log(s, line);
            for (const std::string& m : a.toSender) Send(s, s.codec.Encode(m));
            Deliver(a.relays);
        }
    // --- ship supplies: loading, the shipyard and aid (practice_ship_supply.h) ---
    if (type == 156 && s.inWorld)
        if (PracticeShipSupply::Answer a = shipSupply_.Request(s.ownId, message); !a.log.empty()) {
            for (const std::string& line : a.log) Log(s, line);
            for (const std::string& m : a.replies) Send(s, s.codec.Encode(m));
        }
    // --- the shipyard: orders, jobs, hires, installs and finishing (practice_shipyard.h) ---
    if (type == 156 && s.inWorld) {
        std::vector<int32_t> online;
        for (const auto& o : sessions_)
            if (!o->closed && o->inWorld) online.push_back(o->ownId);
        if (PracticeShipyard::Answer a = shipyard_.Request(s.ownId, message, online); !a.log.empty()) {
            for (const std::string& line : a.log) Log(s, line);
            Deliver(a.relays);
        }
    }
    // --- the sea base: editor, depot and holy beast (practice_sea_base.h) ---
    if (type == 166 && s.inWorld)
        if (PracticeSeaBase::Answer a = seaBase_.Request(s.ownId, message); !a.log.empty()) {
            for (const std::string& line : a.log) Log(s, line);
            for (const std::string& m : a.replies) Send(s, s.codec.Encode(m));
        }
    // --- ships at sea: steering and deck walks (practice_sea.h) ---
    if (type == 156 && s.inWorld)
        if (PracticeSeaAnswer a = s.sea.Request(s.ownId, message, now_); !a.log.empty()) {
            Log(s, a.log);
            for (const std::string& m : a.toSender) Send(s, s.codec.Encode(m));
        }
    // --- thrown snowballs: the throw and the thrower's landing report (practice_sea_shots.h) ---
    if (type == 152 && s.inWorld) {
        std::vector<PracticeSnowballs::Character> inWorld;
        for (const auto& other : sessions_)
            if (!other->closed && other->inWorld) inWorld.push_back({other->ownId, other->x, other->y});
        if (PracticeSnowballs::Answer a = snowballs_.Request(s.ownId, message, inWorld); !a.log.empty()) {
            Deliver(a.relays);
            Log(s, a.log);
        }
    }
    // --- grills, sand castles and wishes (practice_world_objects.h) ---
    if (type == 152 && s.inWorld)
        if (PracticeWorldObjects::Answer a = worldObjects_.Request(s.ownId, message); !a.log.empty()) {
            Deliver(a.relays);
            Log(s, a.log);
        }
    if (type == 152 && s.inWorld) QuizAnswers(s, quiz_.Request(s.ownId, message));  // --- the timed quiz (practice_quiz.h) ---
    // --- the board-game hall's requests (practice_hall.h) ---
    if (type == 152 && s.inWorld)
        if (PracticeHall::Answer a = hall_.Request(s.ownId, message); !a.log.empty()) {
            Deliver(a.relays);
            Log(s, a.log);
        }
    // --- the Go and five-in-a-row tables (practice_go.h) ---
    if (type == 152 && s.inWorld)
        if (PracticeHall::Answer a = go_.Request(s.ownId, message, hall_); !a.log.empty()) {
            Deliver(a.relays);
            Log(s, a.log);
        }
    // --- the card table: the server's players on an opened table, its start and its requests (practice_cards.h) ---
    if (type == 152 && s.inWorld)
        if (PracticeCards::Answer a = cards_.Request(s.ownId, message, hall_); !a.log.empty()) {
            Deliver(a.relays);
            Log(s, a.log);
        }
    // --- the chess referee (practice_chess.h): the seats' requests, and the games the hall just started ---
    if (type == 152 && s.inWorld) {
        PracticeHall::Answer c = chess_.Request(s.ownId, message, hall_);
        chess_.Sync(hall_, c);
        if (!c.log.empty()) {
            Deliver(c.relays);
            Log(s, c.log);
        }
    }
    // --- the mahjong tables: the server's seats and the hand (practice_mahjong.h) ---
        if (PracticeMahjong::Answer a = mahjong_.Request(s.ownId, message, hall_, now_); !a.log.empty()) {
            for (const std::string& m : a.replies) Send(s, s.codec.Encode(m));
        }
    switch (type) {
        case 1:
            if (bytes::At(message, 1) == 1) Register(s, message);
            else Login(s, message);
            break;
        case 2:
        case 3:
        case 4: Chat(s, message); break;
        case 6: Move(s, message); break;
        case 7: Walk(s, message); break;
        case 20: ChangePassword(s, message); break;
        case 8: case 93: SceneChange(s, message); break;
        case 24: break;   // the client proof: nothing to answer
        case 25:
            if (s.nameFree) CreateCharacter(s, message);
            else SelectRole(s);
            break;
        case 32: NameCheck(s, message); break;
        case 44:
        case 45:
            if (s.inWorld) {
                const std::vector<PracticeRelay> party = parties_.Relay(s.ownId, message);
                dice_.NoteParty(party);  // --- the dice tables (practice_dice.h) ---
                Deliver(party);
            }
            break;
        // --- the dice tables (practice_dice.h) ---
        case 41: case 125: case 126: case 135:
            if (s.inWorld)
                if (PracticeDice::Answer d = dice_.Request(s.ownId, message); !d.log.empty()) {
                    Log(s, d.log);
                    Deliver(d.relays);
                }
            break;
        case 28:
            if (s.inWorld) {
                Deliver(trade_.Relay(s.ownId, message));
                Log(s, trade_.lastLog);  // the request's exact bytes and what became of it
            }
            break;
        // --- organisations (practice_sects.h) ---
        case 69: case 70: case 78: case 79: case 80: case 81:
            if (s.inWorld) {
                std::map<int32_t, std::string> names;
                for (const auto& other : sessions_)
                    if (!other->closed && other->inWorld) names[other->ownId] = PracticeCharacterName(other->ownId);
                const size_t taken = orgs_.requestsRead.size(), refused = orgs_.refused.size();
                Deliver(orgs_.Relay(s.ownId, message, names));
                if (orgs_.requestsRead.size() > taken) Log(s, "organisation request " + PracticeSectBytes(message));
                if (orgs_.refused.size() > refused) Log(s, "organisation request refused " + PracticeSectBytes(message));
            }
            break;
        // --- sect founding (practice_sects.h) ---
        case 161:
            if (s.inWorld) {
                std::vector<int32_t> others;
                for (const auto& other : sessions_)
                    if (other.get() != &s && !other->closed && other->inWorld) others.push_back(other->ownId);
                const size_t before = sects_.requestsRead.size();
                Deliver(sects_.Relay(s.ownId, message, others));
                if (sects_.requestsRead.size() > before) Log(s, "sect request " + PracticeSectBytes(message));
                // --- sect rules, duties, features and notes ---
                const PracticeSectRules::Outcome rules = sectRules_.Relay(s.ownId, message);
                if (rules.read)
                    Log(s, std::string(rules.refused ? "sect request refused (" + sectRules_.refusals.back() + ") " : "sect request ") +
                               PracticeSectBytes(message));
                Deliver(rules.relays);
            }
            break;
        case 155:
            if (s.inWorld) Deliver(duels_.Relay(s.ownId, message));
            // --- the contest scripts: the duel event's choice starts its event battle ---
            if (const auto choice = ReadPracticeDuelChoice(message); choice && s.inWorld && s.contest.startedAt < 0) {
                Log(s, *choice);
                for (const std::string& m : StartPracticeContest(s.contest, s.ownId, s.scene ? s.scene : ThePracticeWorld().scene, now_)) {
                    NoteBattle(s, m);
                    Send(s, s.codec.Encode(m));
                }
                s.duelRewardDue = true;
                Log(s, "contest event battle started");
            }
            for (const std::string& m : AnswerGiftOrChoice(message)) Send(s, s.codec.Encode(m));  // --- feature-list choices ---
            if (const std::string line = ReadTrainingReport(message); !line.empty()) Log(s, line);  // --- training games ---
            break;
        case 17:
            if (s.inWorld) {
                std::vector<int32_t> others;
                for (const auto& other : sessions_)
                    if (other.get() != &s && !other->closed && other->inWorld) others.push_back(other->ownId);
                Deliver(RelayPracticeEmote(s.ownId, message, std::move(others)));
            }
            break;
        case 38:
            if (s.inWorld) Deliver(FormPracticeTeam(s.ownId, message));
            break;
        case 159:
            if (bytes::At(message, 1) == 7) Leap(s, message);
            break;
        case 88: SecondPasswords(s); break;
        // --- flowers: a notice of what arrived (the chat relay carries the love line) ---
        case 128:
            for (const std::string& m : AnswerGiftOrChoice(message)) Send(s, s.codec.Encode(m));
            break;
        case 107: {
            const std::string answer = AnswerEventReport(message, PracticeEventTables(), s.codec.Keys().Seed(), s.events);
            Log(s, answer.size() > 1 ? "event report confirmed" : "event report refused");
            Send(s, s.codec.Encode(answer));
            break;
        }
        case 116: {
            // The report is judged against this server's data folder; a difference is logged, not refused.
            const ChecksumJudgement j = JudgeChecksumReport(message);
            if (j.verdict == ChecksumVerdict::Match) {
                ++checksumsMatched_;
                Log(s, "checksum report matches the data folder");
            } else {
                ++checksumsDiffering_;
                Log(s, j.verdict == ChecksumVerdict::Malformed ? "checksum report malformed"
                                                               : "checksum report differs at " + j.firstDiffering);
            }
            break;
        }
        case 118: Reroll(s, message); break;
        case 121: Log(s, ReadReferrerAnswer(message)); break;
        case 170: break;  // keep-alive: nothing to answer
        case 48:
            // type, target (4), the six request bytes, the battleground (4), then the seed
            if (message.size() >= 19) s.requestSeed = static_cast<int32_t>(bytes::GetU32(message, 15));
            for (const std::string& m : AnswerBattleRequest(message, s.scene ? s.scene : ThePracticeWorld().scene)) {
                NoteBattle(s, m);
                Send(s, s.codec.Encode(m));
            }
            if (auto entry = ReadPracticeEntryRequest(message, s.codec.Keys().Seed())) Log(s, DescribePracticeEntryRequest(*entry));
            PlayerBattle(s, message);
            break;
        case 130: case 131:
            for (const std::string& m : AnswerMonsterContact(s.ownId, s.scene, message)) Send(s, s.codec.Encode(m));
            if (std::vector<std::string> start = AnswerWolfCatch(s.ownId, s.scene, message); !start.empty())
                SchedulePracticeBattle(s.battle, std::move(start), now_ + PracticeWolfCatchMs);
            break;
        case 11: case 13: case 21: case 22: case 96: case 152:
            // --- martial-arts record: the report of arts the character lacks ---
            if (const std::string report = ReadLackingArtsReport(message); !report.empty()) Log(s, report);
            for (const std::string& m : AnswerBagRequest(s.ownId, message)) Send(s, s.codec.Encode(m));
            for (const std::string& m : AnswerGiftOrChoice(message)) Send(s, s.codec.Encode(m));  // --- sky lanterns ---
            // --- sky lanterns relayed to everyone on the sender's map (practice_weather.h) ---
            if (const auto lantern = s.inWorld ? ReadPracticeLantern(message) : std::nullopt) {
                const uint16_t map = s.scene != 0 ? s.scene : ThePracticeWorld().scene;
                const std::string m = PracticeLanternMessage(*lantern, map, s.ownId, s.x, s.y,
                                                             platform::Utf8ToGbk(PracticeCharacterName(s.ownId)));
                for (auto& o : sessions_)
                    if (!o->closed && o->inWorld && (o->scene != 0 ? o->scene : ThePracticeWorld().scene) == map)
                        Send(*o, o->codec.Encode(m));
                Log(s, "sky lantern relayed: " + PracticeWeatherHex(m));
            }
            if (auto line = ReadTableLeave(message)) Log(s, *line);  // --- a table left by the hall's small games ---
            // --- the catch-the-falling games' count (practice_falling.h) ---
            if (auto line = ReadPracticeCatchCount(message, s.ownId, 0, TheWireTables().catchManMask)) Log(s, *line);
            // --- the practice rebirth pill ---
            if (PracticeRebirthAnswer r = AnswerRebirthRequest(message); !r.log.empty()) {
                Log(s, r.log);
                for (const std::string& m : r.replies) Send(s, s.codec.Encode(m));
            }
            break;
        case 141:  // --- the rebirth attribute setting ---
            if (PracticeRebirthAnswer r = AnswerRebirthRequest(message); !r.log.empty()) {
                Log(s, r.log);
                for (const std::string& m : r.replies) Send(s, s.codec.Encode(m));
            }
            break;
        // --- inner-force share ---
        case 83: Log(s, ReadInnerShareRequest(message)); break;
        case 15:
            if (s.inWorld) PickUp(s, message);
            break;
        case 193:
            for (const std::string& m : AnswerItemListRequest(message)) Send(s, s.codec.Encode(m));
            [[fallthrough]];
        case 120:  // --- top-up: the points query and the card top-ups (practice_topup.h) ---
            if (PracticeTopUpAnswer a = AnswerPracticeTopUp(message); !a.log.empty()) {
                Log(s, a.log);
                for (const std::string& m : a.replies) Send(s, s.codec.Encode(m));
            }
            break;
        // --- learning from a master: '^', [153][18] and [163][2] ---
        case 94: case 153: case 163:
            for (const std::string& m : AnswerLearnRequest(message)) Send(s, s.codec.Encode(m));
            for (const std::string& m : AnswerGiftOrChoice(message)) Send(s, s.codec.Encode(m));  // --- memory points ---
            break;
        case 49:
            if (s.inWorld)  // --- the guardian god's window (practice_guardian.h) ---
                if (PracticeGuardian::Answer g = guardian_.Request(s.ownId, message); !g.log.empty()) {
                    Log(s, g.log);
                    for (const std::string& reply : g.replies) Send(s, s.codec.Encode(reply));
                    break;
                }
            if (CrossRequest(s, message)) break;  // --- the cross-server lobby (practice_crossserver.h) ---
            // --- the prize machines and the poke board (practice_machines.h) ---
            if (s.inWorld)
                if (PracticeMachines::Answer m = machines_.Request(s.ownId, message); !m.log.empty()) {
                    Log(s, m.log);
                    for (const std::string& reply : m.replies) Send(s, s.codec.Encode(reply));
                    break;
                }
            if (s.inWorld) QuizAnswers(s, quiz_.Request(s.ownId, message));  // --- the quiz contest (practice_quiz.h) ---
            if (const std::string line = ReadTrainingReport(message); !line.empty()) Log(s, line);  // --- training games ---
            if (s.inWorld) Deliver(lobby_.Answer(s.ownId, message));  // --- challenge answers (practice_lobby.h) ---
            // --- the famous-sect event's requests (practice_famous.h) ---
            if (s.inWorld)
                if (PracticeFamous::Outcome f = famous_.Request(s.ownId, message, now_); !f.log.empty()) {
                    Log(s, f.log);
                    Deliver(f.relays);
                }
            for (const std::string& m : AnswerListRequest(message)) Send(s, s.codec.Encode(m));
            for (const std::string& m : AnswerElixirRequest(message)) Send(s, s.codec.Encode(m));
            for (const std::string& m : AnswerGiftOrChoice(message)) Send(s, s.codec.Encode(m));  // --- feature-list choices ---
            // --- the practice windows' caps and point distributions ---
            if (DrillAnswer d = AnswerDrillRequest(message); !d.log.empty()) {
                Log(s, d.log);
                for (const std::string& m : d.replies) Send(s, s.codec.Encode(m));
            }
            // --- offline practice: the chosen art ---
            if (const std::string line = DescribeOfflineStudyChoice(message); !line.empty()) Log(s, line);
            // --- the stunt points ---
            if (PracticeRebirthAnswer r = AnswerRebirthRequest(message); !r.log.empty()) {
                Log(s, r.log);
                for (const std::string& m : r.replies) Send(s, s.codec.Encode(m));
            }
            break;
        case 99:  // the practice request
            if (DrillAnswer d = AnswerDrillRequest(message); !d.log.empty()) Log(s, d.log);
            // --- practice progress: each step answered with a 112 ---
            if (const std::string step = AnswerPracticeStep(message); !step.empty()) Send(s, s.codec.Encode(step));
            break;
        // --- the number lottery's ticket counter: the purchases [162][21..25] ---
        case 162:
            if (s.inWorld) {
                PracticeLottoCounter& counter = PracticeLottoCounterOf(s.ownId);
                OpenLottoPeriod(counter, ThePracticeLotteryDraw().period);
                counter.name = PracticeCharacterName(s.ownId);
                if (LottoSalesAnswer a = AnswerLottoPurchase(counter, message); !a.log.empty()) {
                    Log(s, a.log);
                    for (const std::string& m : a.replies) Send(s, s.codec.Encode(m));
                }
            }
            break;
        // --- mini-games: the start and end requests, and the skill award answered with a notice ---
        case 138:
            if (auto line = ReadMiniGameRequest(message)) Log(s, *line);
            // --- family answers (practice_kin.h) ---
            if (const std::string note = ReadPracticeKinAnswer(message); !note.empty()) Log(s, note);
            // --- wedding invitations (practice_invitations.h) ---
            if (s.inWorld) {
                std::vector<PracticeInvitations::Player> online;
                for (const auto& o : sessions_)
                    if (!o->closed && o->inWorld) online.push_back({o->ownId, PracticeCharacterName(o->ownId)});
                if (const auto sent = invitations_.Invite({s.ownId, PracticeCharacterName(s.ownId)}, message, online)) {
                    Log(s, sent->log);
                    for (const std::string& m : sent->toSender) Send(s, s.codec.Encode(m));
                    for (const auto& [id, m] : sent->toOthers) Deliver({PracticeRelay{m, false, {id}}});
                }
            }
            // --- proposals, wedding bookings and prizes (practice_wedding.h) ---
            if (s.inWorld) {
                const PracticeAccount* account = practice_.Find(s.account);
                const std::string name = account && account->character ? account->character->name : "Player" + std::to_string(s.ownId);
                const PracticeWedding::Outcome o =
                    ThePracticeWedding().Answer(s.ownId, name, message, ThePracticeWorld().gameClock, shop_.LedgerOf(s.ownId).money);
                if (!o.log.empty()) Log(s, o.log);
                Deliver(o.relays);
                if (o.booker == s.ownId) {
                    const std::string cards = invitations_.Give(s.ownId, PracticeWedding::BookingCards);
                    Log(s, "invitation cards given with the booking: " + bytes::Hex(cards));
                    Send(s, s.codec.Encode(cards));
                }
            }
            break;
        case 110:
            if (auto award = ReadSkillAward(message, s.codec.Keys().Seed())) {
                Log(s, DescribeSkillAward(*award, message));
                Send(s, s.codec.Encode(SkillAwardNotice(*award)));
            } else {
                Log(s, "skill award refused");
            }
            break;
        // --- [151]: the pet status window (feeding, growth points, scolding, renaming) and the practice
        // mercenaries (sub-types 1, 3..6, 26) ---
        case 151:
            Log(s, DescribePetRequest(message));
            if (s.inWorld)
                for (const std::string& m : AnswerPetRequest(s.ownId, message)) Send(s, s.codec.Encode(m));
            for (const std::string& m : AnswerMercenaryRequest(message)) Send(s, s.codec.Encode(m));
            if (s.inWorld)  // --- the pet's life-skill choice and money transfers ---
                for (const std::string& m : AnswerPetSkillRequest(s.ownId, message)) Send(s, s.codec.Encode(m));
            if (s.inWorld)  // --- the pet pack and pet errands ---
                for (const std::string& m : AnswerPetPackRequest(s.ownId, message)) Send(s, s.codec.Encode(m));
            if (s.inWorld) Deliver(ThePracticePetTrade().Relay(s.ownId, message));  // --- pet trade and pet shop ---
            if (s.inWorld)  // --- the little devil ---
                if (PracticeDevil::Answer a = devil_.Request(s.ownId, message); !a.log.empty()) {
                    Log(s, a.log);
                    for (const std::string& m : a.replies) Send(s, s.codec.Encode(m));
                }
            if (s.inWorld) {  // --- errand news for the other players ---
                std::vector<int32_t> others;
                for (const auto& other : sessions_)
                    if (other.get() != &s && !other->closed && other->inWorld) others.push_back(other->ownId);
                Deliver(RelayPetErrand(s.ownId, message, std::move(others)));
            }
            break;
        case 97:  // the martial-arts panel's choice
            if (s.inWorld)
                for (const std::string& m : AnswerArtChoice(message)) Send(s, s.codec.Encode(m));
            break;
        case 164:  // --- children: the child commands, and the answer to a supply used ---
            if (const auto c = ReadPracticeChildCommand(message)) {
                Log(s, DescribePracticeChildCommand(*c));
                if (const auto answer = PracticeChildItemAnswer(*c)) Send(s, s.codec.Encode(*answer));
                // --- the child's items, name and skills (practice_child_items.h) ---
                auto& book = ChildBookOf(s.ownId);
                for (const std::string& m : book.Answer(*c, shop_.LedgerOf(s.ownId).bag)) Send(s, s.codec.Encode(m));
            }
            // --- the nursery's visit list (practice_invitations.h) ---
            if (const auto visit = AnswerPracticeVisitRequest(message); visit && s.inWorld) {
                Log(s, visit->log);
                for (const std::string& m : visit->toSender) Send(s, s.codec.Encode(m));
            }
            break;
        // --- gathering work and farm plots (practice_gathering.h) ---
        case 0x5A: case 0x5B: case 0x5C:
            if (s.inWorld)
                if (PracticeGatheringAnswer a = AnswerGatheringRequest(s.ownId, message); !a.log.empty()) {
                    Log(s, a.log);
                    for (const std::string& m : a.replies) Send(s, s.codec.Encode(m));
                }
            break;
        // --- carrying jobs (practice_work.h) ---
        case 60: case 64: case 65: case 67:
            if (s.inWorld)
                if (PracticeWorkAnswer a = AnswerWorkRequest(s.ownId, message); !a.log.empty()) {
                    Log(s, a.log);
                    for (const std::string& m : a.replies) Send(s, s.codec.Encode(m));
                }
            break;
        default: break;
    }
}

bool DevServer::Catalogue(Session& s, const std::string& message) {
    const auto& granted = options_.gmToolIds;
    const bool gm = s.loggedIn && std::find(granted.begin(), granted.end(), s.ownId) != granted.end();
    const CatalogueVerdict v = catalogue_.Decode(message, gm);
    Log(s, "request " + v.Describe());
    return v.kind == CatalogueVerdict::Kind::Taken;
}

void DevServer::Login(Session& s, const std::string& message) {
    TNetCommon_Read r;
    r.SetBuffer(message, 3);  // after the type and sub-type bytes
    std::string account = r.ReadString();
    std::string password = r.ReadString();
    auto refuse = [&](uint8_t code, const char* why) {
        Log(s, std::string("login refused: ") + why);
        // Six bytes framed: read as a normal frame, and the client stays in first-reply mode.
        Send(s, s.codec.EncodeFirstReply(std::string{char(1), char(0), static_cast<char>(code)}, false));
    };
    if (s.loggedIn) {
        Log(s, "second login on one link ignored");
        return;
    }
    // A hand-over login: the character id and the ticket issued for it, once.
    for (auto it = tickets_.begin(); it != tickets_.end(); ++it) {
        if (PracticeLogin::HandOverId(account) == it->first && password == std::to_string(it->second)) {
            s.ownId = it->first;
            tickets_.erase(it);
            s.handedOver = true;
            s.account = practice_.AccountOf(s.ownId);
            // Nothing follows the answer: the client reads what comes next under the answer's new seed,
            // which it takes only when it handles the answer. Its slot request leads into the game.
            SendLoginAnswer(s, LoginRoute::Game);
            Log(s, "hand-over login accepted");
            return;
        }
    }
    if (s.onSecondPort) return refuse(1, "only hand-over logins are taken here");
    if (account.size() < 4 || password.size() < 5) return refuse(3, "account or password too short");
    // Kept for what may follow on this link: the registration after result 7, the password change.
    s.account = account;
    s.password = password;
    uint8_t code = 0;
    const LoginRoute route = practice_.RouteOf(account, code);
    if (route == LoginRoute::Refused) return refuse(code, ("result " + std::to_string(code)).c_str());
    s.ownId = practice_.Account(account).id;
    SendLoginAnswer(s, route);
    // The account stays out of the log like the rest of the body; the character id names the link.
    Log(s, "login accepted");
    if (options_.handOverAfterMs >= 0) s.handOverAt = now_ + options_.handOverAfterMs;
}

void DevServer::SendLoginAnswer(Session& s, LoginRoute route) {
    uint32_t seed = random_();
    if (seed == 0) seed = 1;
    Send(s, s.codec.EncodeFirstReply(practice_.Accepted(seed, s.account, route), false));
    s.codec.Rekey(seed);
    s.loggedIn = true;
}

// ---- the login road (practice_login.h) ----

void DevServer::Register(Session& s, const std::string& message) {
    if (s.loggedIn || s.account.empty()) return Log(s, "registration outside the login ignored");
    const uint8_t verdict = PracticeLogin::Registration(message);
    Log(s, "real-name registration answered " + std::to_string(verdict));
    Send(s, s.codec.EncodeFirstReply(PracticeLogin::Refusal(verdict), false));
    if (verdict != 50) return;
    practice_.Account(s.account).registered = true;
    uint8_t code = 0;
    const LoginRoute route = practice_.RouteOf(s.account, code);
    if (route == LoginRoute::Refused) return Send(s, s.codec.EncodeFirstReply(PracticeLogin::Refusal(code), false));
    SendLoginAnswer(s, route);
}

void DevServer::SecondPasswords(Session& s) {
    if (!s.loggedIn) return Log(s, "second passwords before login ignored");
    practice_.Account(s.account).passwordsSet = true;
    Send(s, s.codec.Encode(PracticeLogin::PasswordResult(1)));
    Log(s, "second passwords set");
}

void DevServer::ChangePassword(Session& s, const std::string& message) {
    if (!s.loggedIn) return Log(s, "password change before login ignored");
    TNetCommon_Read r;
    r.SetBuffer(message, 2);
    r.ReadString();  // the account
    const std::string old = r.ReadString();
    const std::string fresh = r.ReadString();
    const bool ok = old == s.password && fresh.size() >= 5;
    if (ok) s.password = fresh;
    Send(s, s.codec.Encode(PracticeLogin::PasswordResult(ok ? 1 : 0)));
    Log(s, ok ? "password changed" : "password change refused");
}

void DevServer::NameCheck(Session& s, const std::string& message) {
    if (!s.loggedIn) return Log(s, "name check before login ignored");
    const std::string name = message.size() > 2 ? message.substr(2) : std::string();
    s.nameFree = !name.empty() && !practice_.NameTaken(name);
    Send(s, s.codec.Encode(practice_.NameCheck(name)));
    Log(s, s.nameFree ? "name free" : "name taken");
}

void DevServer::Reroll(Session& s, const std::string& message) {
    if (!s.loggedIn || bytes::At(message, 1) != 3) return Log(s, "role option request ignored");
    Send(s, s.codec.Encode(PracticeLogin::RerollAnswer(random_)));
}

void DevServer::CreateCharacter(Session& s, const std::string& message) {
    s.nameFree = false;
    auto character = PracticeLogin::ParseCreation(message.size() > 2 ? message.substr(2) : std::string());
    if (!character || practice_.NameTaken(character->name)) {
        Send(s, s.codec.Encode(practice_.NameCheck(character ? character->name : std::string())));
        return Log(s, "creation request refused");
    }
    practice_.Account(s.account).character = *character;
    NamePracticeCharacter(s.ownId, character->name);
    Log(s, "character created");
    SelectRole(s);
}

void DevServer::Chat(Session& s, const std::string& message) {
    if (!s.loggedIn) return Log(s, "chat before login ignored");
    const auto& masters = options_.gameMasterIds;
    const bool gameMaster = std::find(masters.begin(), masters.end(), s.ownId) != masters.end();
    // --- the contest scripts: a line ending in their command pulls them ---
    if (const int contest = PracticeContestRequest(message); contest != 0 && s.inWorld) {
        if (contest == 2) {
            for (const std::string& m : StartPracticeContest(s.contest, s.ownId, s.scene ? s.scene : ThePracticeWorld().scene, now_)) {
                NoteBattle(s, m);
                Send(s, s.codec.Encode(m));
            }
        } else {
            for (const std::string& m : PracticeContestMessages(s.ownId)) Send(s, s.codec.Encode(m));
        }
        return Log(s, contest == 2 ? "contest event battle started" : "contest messages sent");
    }
    // --- end of the contest scripts ---
    // --- number-lottery draw on the chat command (practice_lottery_draw.h) ---
    if (IsPracticeLottoDrawCommand(message) && s.inWorld) { for (const std::string& m : PracticeLottoDraw(ThePracticeLotteryDraw())) for (auto& o : sessions_) if (!o->closed && o->inWorld) Send(*o, o->codec.Encode(m)); return Log(s, "lottery drawn"); }
    if (s.inWorld)  // --- advanced skills granted by chat (practice_advanced_skill.h) ---
        if (auto a = AdvancedSkillChat(s.ownId, message)) {
            for (const std::string& m : a->replies) Send(s, s.codec.Encode(m));
            return Log(s, a->log);
        }
    if (EventNpcCommand(s, message)) return;  // --- event NPCs and battle mines ---
    // --- headquarters bids, stock, war news and materials (practice_hq_deposit.h) ---
    if (s.inWorld)
        if (PracticeHqAnswer a = hqDeposit_.Chat(shop_.LedgerOf(s.ownId), message); !a.log.empty()) {
            for (const std::string& m : a.replies) Send(s, s.codec.Encode(m));
            return Log(s, a.log);
        }
    if (s.inWorld)  // --- a sect of the speaker's own and its status on "/practicesect" (practice_sect_rules.h) ---
        if (const auto relays = sectRules_.Chat(s.ownId, PracticeCharacterName(s.ownId), message); !relays.empty()) {
            Deliver(relays);
            return Log(s, "practice sect " + std::to_string(sectRules_.SectOf(s.ownId)->id) + " status sent");
        }
    if (s.inWorld)  // --- the horse stable's list on "/stable" (practice_stable.h) ---
        if (PracticeStableAnswer a = stable_.Chat(s.ownId, message); !a.log.empty()) {
            for (const std::string& m : a.replies) Send(s, s.codec.Encode(m));
            return Log(s, a.log);
        }
    if (s.inWorld)  // --- the practice spouse's hearts: "/hearts", "/hearts end" (practice_hearts.h) ---
        if (PracticeHeartsAnswer a = hearts_.Chat(s.ownId, s.scene != 0 ? s.scene : ThePracticeWorld().scene, s.x, s.y, message); !a.log.empty()) {
            for (const std::string& m : a.replies) Send(s, s.codec.Encode(m));
            return Log(s, a.log);
        }
    if (CrossChat(s, message)) return;  // --- the cross-server lobby's ranking and records ---
    if (FamousChat(s, message)) return;  // --- the famous-sect event (practice_famous.h) ---
    if (s.inWorld && trade_.Script(message)) return Log(s, "trade script: the next trade answer is scripted");  // --- secure trade ---
    // --- sea-battle effects: a shot lands on the sailor's own ship (practice_sea_fx.h) ---
    if (const auto hit = ReadPracticeSeaHit(message); hit && s.inWorld) {
        const auto [shipX, shipY] = s.sea.own.At(now_);
        const std::string m = PracticeSeaHitMessage(++s.seaShot, shipX, shipY, s.ownId, hit->shipType, hit->hitKind);
        Send(s, s.codec.Encode(m));
        return Log(s, "sea hit sent: " + PracticeSeaHex(m));
    }
    if (s.inWorld)  // --- the shipyard's supply list: "/supplylist" (practice_ship_supply.h) ---
        if (PracticeShipSupply::Answer a = shipSupply_.Chat(s.ownId, message); !a.log.empty()) {
            for (const std::string& m : a.replies) Send(s, s.codec.Encode(m));
            for (const std::string& line : a.log) Log(s, line);
            return;
        }
    if (s.inWorld)  // --- the shipyard's practice path: "/shipyard", "/shipyard make N", "/shipyard done W" ---
        if (PracticeShipyard::Answer a = shipyard_.Chat(s.ownId, message); !a.log.empty()) {
            for (const std::string& line : a.log) Log(s, line);
            return Deliver(a.relays);
        }
    if (s.inWorld)  // --- the sea base: "/seabase", "/seasiege" (practice_sea_base.h) ---
        if (PracticeSeaBase::Answer a = seaBase_.Chat(s.ownId, message); !a.log.empty()) {
            for (const std::string& line : a.log) Log(s, line);
            for (const std::string& m : a.replies) Send(s, s.codec.Encode(m));
            return;
        }
    if (s.inWorld) {  // --- the crew windows' practice path: "/shipinvite", "/shipjob N", "/shipout" ---
        std::vector<int32_t> others;
        for (const auto& o : sessions_)
            if (!o->closed && o->inWorld && o->ownId != s.ownId) others.push_back(o->ownId);
        if (PracticeShipCrew::Answer a = shipCrew_.Chat(s.ownId, message, others); !a.log.empty()) {
            for (const std::string& line : a.log) Log(s, line);
            return Deliver(a.relays);
        }
    }
    if (ReadPracticeSetSail(message) && s.inWorld) {
        const std::string m = PracticeSetSailMessage(1);
        Send(s, s.codec.Encode(m));
        return Log(s, "sea: the ship sets out; sent " + PracticeSeaHex(m));
    }
    // --- weather announced on a chat command (practice_weather.h) ---
    if (const auto w = ReadPracticeWeatherCommand(message); w && s.inWorld) {
        const std::string m = w->switchOn ? PracticeWeatherSwitchMessage() : PracticeWeatherMessage(w->code, w->strength);
        for (auto& o : sessions_)
            if (!o->closed && o->inWorld) Send(*o, o->codec.Encode(m));
        return Log(s, "weather sent: " + PracticeWeatherHex(m));
    }
    // --- the colour-ball card exchange asked by chat (practice_colourball.h) ---
    if (s.inWorld) {
        const auto online = [this](int32_t id) {
            return std::any_of(sessions_.begin(), sessions_.end(), [id](const auto& o) { return !o->closed && o->inWorld && o->ownId == id; });
        };
        if (PracticeColourBall::Outcome a = colourBall_.Chat(s.ownId, message, online); !a.log.empty()) {
            Deliver(a.relays);
            return Log(s, a.log);
        }
        // --- "/topup", "/reelprize N" and "/zodiacdraw N" (practice_colour_ball_cards.h, practice_reels.h) ---
        if (PracticeColourBallCards::Outcome a = colourCards_.Chat(s.ownId, message); !a.log.empty()) {
            Deliver(a.relays);
            return Log(s, a.log);
        }
        if (PracticeReels::Outcome a = reels_.Chat(s.ownId, message); !a.log.empty()) {
            Deliver(a.relays);
            return Log(s, a.log);
        }
    }
    // --- action codes and the portable stall stock on chat commands (practice_looks.h) ---
    if (s.inWorld)
        if (const auto looks = AnswerPracticeLooks(s.ownId, message)) {
            for (const std::string& m : looks->toEveryone)
                for (auto& o : sessions_)
                    if (!o->closed && o->inWorld) Send(*o, o->codec.Encode(m));
            for (const std::string& m : looks->toSpeaker) Send(s, s.codec.Encode(m));
            return Log(s, looks->log);
        }
    // --- money showers and riddle lanterns (practice_fireworks.h) ---
    if (s.inWorld)
        if (const PracticeFireworkAnswer a = AnswerPracticeFireworkChat(message, s.ownId, s.x, s.y); !a.log.empty())
            return FireworkAnswer(s, a);
    // --- scene shows: a chest thrown open, fireworks, a marriage notice (practice_shows.h) ---
    if (s.inWorld) {
        int32_t partner = s.ownId;
        for (const auto& o : sessions_)
            if (o.get() != &s && !o->closed && o->inWorld) partner = o->ownId;
        if (const PracticeShowAnswer show = AnswerShowCommand(message, s.ownId, partner, s.x, s.y); !show.messages.empty()) {
            for (const std::string& m : show.messages) Send(s, s.codec.Encode(m));
            return Log(s, show.log);
        }
    }
    // --- siege windows, NPC dialogues and stall scripts (practice_siege.h, practice_stalls.h) ---
    if (s.inWorld) {
        PracticeHqSiegeAnswer siege = hqSiege_.Chat(message);
        const PracticeStallAnswer stall = stalls_.Chat(s.ownId, message, {s.x, s.y});
        for (const std::string& m : stall.messages) siege.replies.push_back(m);
        if (!stall.log.empty()) siege.log = stall.log;
        if (!siege.log.empty()) {
            for (const std::string& m : siege.replies) Send(s, s.codec.Encode(m));
            // The stall as the map shows it goes out after the owner's own stall state.
            for (const std::string& m : stall.toEveryone)
                for (auto& o : sessions_)
                    if (!o->closed && o->inWorld) Send(*o, o->codec.Encode(m));
            return Log(s, siege.log);
        }
    }
    // --- "/auction settle N", "/auction refuse", "/auction drop", "/cards" (practice_auction.h) ---
    if (s.inWorld) {
        if (const auto w = PracticeCommandWords(message, "auction"); w && !w->empty()) {
            PracticeAuctionAnswer a{"auction script " + (*w)[0], {}};
            if ((*w)[0] == "settle" && w->size() > 1) a = auction_.Settle(std::atoi((*w)[1].c_str()), shop_);
            else if ((*w)[0] == "refuse") ++auction_.script.refuseLots;
            else if ((*w)[0] == "drop") ++auction_.script.dropAnswers;
            Deliver(a.relays);
            return Log(s, a.log);
        }
        if (PracticeCommandWords(message, "cards")) {
            const PracticeAuctionAnswer a = auction_.CardOffers(s.ownId);
            Deliver(a.relays);
            return Log(s, a.log);
        }
    }
    // --- the prize machines' chat commands (practice_machines.h) ---
    if (s.inWorld)
        if (PracticeMachines::Answer m = machines_.Chat(s.ownId, message); !m.log.empty()) {
            for (const std::string& reply : m.replies) Send(s, s.codec.Encode(reply));
            return Log(s, m.log);
        }
    // --- the board-game hall and its chess relay (practice_hall.h, practice_chess.h) ---
    if (s.inWorld) {
        PracticeHall::Answer a = hall_.Chat(s.ownId, message);
        if (a.log.empty()) a = chess_.Chat(s.ownId, message, hall_);
        if (a.log.empty()) a = go_.Chat(s.ownId, message, hall_);  // --- "/go bot" (practice_go.h) ---
        chess_.Sync(hall_, a);
        if (!a.log.empty()) {
            Deliver(a.relays);
            return Log(s, a.log);
        }
    }
    // --- the mahjong tables (practice_mahjong.h) ---
    if (s.inWorld)
        if (PracticeMahjong::Answer a = mahjong_.Chat(s.ownId, message); !a.log.empty()) {
            for (const std::string& m : a.replies) Send(s, s.codec.Encode(m));
            return Log(s, a.log);
        }
    // --- "/cardkit" and "/dailygift [N]" (practice_cards_collection.h) ---
    if (s.inWorld)
        if (PracticeCollectionAnswer a = cardCollection_.Chat(s.ownId, message, PracticeCardCollection::Today()); !a.log.empty()) {
            for (const std::string& m : a.replies) Send(s, s.codec.Encode(m));
            return Log(s, a.log);
        }
    // --- the conference menu and the famous-sect slots (practice_conference.h) ---
    if (s.inWorld) {
        std::vector<int32_t> others;
        for (const auto& other : sessions_)
            if (other.get() != &s && !other->closed && other->inWorld) others.push_back(other->ownId);
        if (const auto relays = conference_.Chat(s.ownId, message, others); !relays.empty()) {
            Deliver(relays);
            return Log(s, "conference command");
        }
    }
    // --- radar, zone workers and furnace; "/repair" opens a repair of one's own item ---
    if (s.inWorld) {
        PracticeLifeToolsAnswer a = lifeTools_.Chat(message);
        if (a.openOwnRepair) {
            repairs_.open[s.ownId] = PracticeRepair::Repair{s.ownId, s.ownId};
            std::string offer{char(189), char(11)};
            bytes::PutI32(offer, s.ownId);
            bytes::PutI32(offer, 0);
            a.replies.push_back(offer);
        }
        if (!a.log.empty()) {
            for (const std::string& m : a.replies) Send(s, s.codec.Encode(m));
            return Log(s, a.log);
        }
    }
    // --- item wear, escort cargo and the race (practice_items_wear.h) ---
    if (s.inWorld)
        if (PracticeItemWear::Answer a = items_.Chat(s.ownId, message); !a.log.empty()) {
            for (const std::string& m : a.replies) Send(s, s.codec.Encode(m));
            return Log(s, a.log);
        }
    // --- the guardian god's item and records (practice_guardian.h) ---
    if (s.inWorld)
        if (PracticeGuardian::Answer a = guardian_.Chat(s.ownId, message); !a.log.empty()) {
            for (const std::string& m : a.replies) Send(s, s.codec.Encode(m));
            return Log(s, a.log);
        }
    // --- the little devil's item and foods (practice_devil.h) ---
    if (s.inWorld)
        if (PracticeDevil::Answer a = devil_.Chat(s.ownId, message); !a.log.empty()) {
            for (const std::string& m : a.replies) Send(s, s.codec.Encode(m));
            return Log(s, a.log);
        }
    // --- camp fires, roasting, the jail and lamps (practice_campfire.h, practice_jail.h) ---
    if (s.inWorld)
        if (PracticeCampfireAnswer a = campfires_.Chat(s.ownId, s.x, s.y, message); !a.log.empty()) {
            Deliver(a.relays);
            return Log(s, a.log);
        }
    if (s.inWorld)
        if (PracticeWorldObjects::Answer a = worldObjects_.Chat(s.ownId, s.x, s.y, s.scene != 0 ? s.scene : ThePracticeWorld().scene, message);
            !a.log.empty()) {
            Deliver(a.relays);
            return Log(s, a.log);
        }
    if (s.inWorld)
        if (PracticeJailAnswer a = jail_.Chat(s.ownId, message); !a.log.empty()) {
            Deliver(a.relays);
            return Log(s, a.log);
        }
    // --- proposals, wedding bookings and prizes (practice_wedding.h) ---
    if (s.inWorld) {
        std::vector<int32_t> others;
        for (const auto& other : sessions_)
            if (other.get() != &s && !other->closed && other->inWorld) others.push_back(other->ownId);
        if (const PracticeWedding::Outcome o = ThePracticeWedding().Chat(s.ownId, message, others, ThePracticeWorld().gameClock);
            !o.log.empty()) {
            Deliver(o.relays);
            return Log(s, o.log);
        }
    }
    // --- the timed quiz and the quiz contest (practice_quiz.h) ---
    if (s.inWorld)
        if (const PracticeQuiz::Answer a = quiz_.Chat(s.ownId, message); !a.log.empty()) return QuizAnswers(s, a);
    // --- challenges, the lobby game and its table chat (practice_lobby.h) ---
    if (s.inWorld) {
        std::vector<int32_t> others;
        for (const auto& other : sessions_)
            if (other.get() != &s && !other->closed && other->inWorld) others.push_back(other->ownId);
        if (const auto relays = lobby_.Chat(s.ownId, message, others); !relays.empty()) {
            Deliver(relays);
            return Log(s, "event lobby command");
        }
    }
    // --- wedding invitation cards (practice_invitations.h) ---
    if (s.inWorld)
        if (const auto cards = invitations_.Chat(s.ownId, message)) {
            for (const std::string& m : cards->toSender) Send(s, s.codec.Encode(m));
            return Log(s, cards->log);
        }
    std::string why;
    const auto relay = RelayChatRequest(s.ownId, gameMaster, message, why);
    if (!relay) return Log(s, "chat not relayed: " + why);
    if (relay->message.size() > WireServerCodec::MaxMessage) return Log(s, "chat line too long to relay");
    for (auto& other : sessions_) {
        // A player not yet in the world still hears his own lines.
        if (other->closed || !(other->inWorld || other.get() == &s)) continue;
        const bool listed = std::find(relay->ids.begin(), relay->ids.end(), other->ownId) != relay->ids.end();
        if (relay->toEveryone || listed) Send(*other, other->codec.Encode(relay->message));
    }
}

void DevServer::PickUp(Session& s, const std::string& message) {
    const PracticePickUpAnswer answer = ground_.PickUp(message);
    for (const std::string& m : answer.toTaker) Send(s, s.codec.Encode(m));
    if (answer.toOthers.empty()) return;
    for (auto& other : sessions_)
        if (other.get() != &s && !other->closed && other->inWorld) Send(*other, other->codec.Encode(answer.toOthers));
}

int DevServer::OpenSelfArtCreation() {
    Deliver({PracticeRelay{PracticeSelfArt::OpenCreation(0), true, {}}});
    return static_cast<int>(std::count_if(sessions_.begin(), sessions_.end(), [](const auto& s) { return !s->closed && s->inWorld; }));
}

void DevServer::FireworkAnswer(Session& s, const PracticeFireworkAnswer& a) {
    if (a.log.empty()) return;
    Log(s, a.log);
    for (const std::string& m : a.toSpeaker) Send(s, s.codec.Encode(m));
    for (auto& other : sessions_)
        if (other.get() != &s && !other->closed && other->inWorld)
            for (const std::string& m : a.toOthers) Send(*other, other->codec.Encode(m));
}

void DevServer::Deliver(const std::vector<PracticeRelay>& relays) {
    for (const PracticeRelay& r : relays)
        for (auto& other : sessions_) {
            if (other->closed || !other->inWorld) continue;
            if (r.toEveryone || std::find(r.ids.begin(), r.ids.end(), other->ownId) != r.ids.end())
                Send(*other, other->codec.Encode(r.message));
        }
}

// --- battles between players ---
void DevServer::PlayerBattle(Session& s, const std::string& message) {
    const std::optional<PracticePlayerRequest> r = s.inWorld ? ReadPlayerBattleRequest(message) : std::nullopt;
    if (!r || r->target == s.ownId || s.battle.endsAt >= 0) return;
    Session* t = nullptr;
    for (auto& o : sessions_)
        if (!o->closed && o->inWorld && o->ownId == r->target) t = o.get();
    if (!t || t->scene != s.scene) return Log(s, "battle request: player " + std::to_string(r->target) + " not here");
    const uint16_t scene = s.scene != 0 ? s.scene : ThePracticeWorld().scene;
    const auto start = [&](Session& to, const std::vector<std::string>& messages, int32_t asker, int32_t other) {
        for (const std::string& m : messages) {
            NoteBattle(to, m);
            Send(to, to.codec.Encode(m));
        }
        to.battle.duelAsker = asker;
        to.battle.duelOther = other;
    };
    if (r->option == 1 || r->option == 2) {
        // The attack and the challenge: the two fight at once; a player already fighting is not taken.
        if (t->battle.endsAt >= 0) return Log(s, "battle request: player " + std::to_string(r->target) + " is fighting");
        start(s, PracticePlayerDuelStart(s.ownId, s.ownId, t->ownId, scene), s.ownId, t->ownId);
        start(*t, PracticePlayerDuelStart(t->ownId, s.ownId, t->ownId, scene), s.ownId, t->ownId);
        Log(s, "players' duel against " + std::to_string(t->ownId));
    } else if (r->option == 6 && t->battle.endsAt >= 0 && t->battle.duelAsker != 0) {
        // The watch: the asker looks on at the duel the target fights.
        const int32_t asker = t->battle.duelAsker, other = t->battle.duelOther;
        start(s, PracticePlayerWatchStart(s.ownId, asker, other, scene), 0, 0);
        Log(s, "watching the duel of " + std::to_string(asker) + " and " + std::to_string(other));
    }
}
// --- end of battles between players ---

void DevServer::NoteBattle(Session& s, const std::string& sent) {
    // A battle start spends the seed of the request, as the client does; one nobody asked for gets 0.
    if (!sent.empty() && static_cast<uint8_t>(sent[0]) == 209) s.battle.randomOffset = std::exchange(s.requestSeed, 0);
    NotePracticeBattle(s.battle, sent, now_, s.scene != 0 ? s.scene : ThePracticeWorld().scene, s.x, s.y);
}

int DevServer::AnnounceScript() {
    int told = 0;
    for (auto& s : sessions_) {
        if (s->closed || !s->inWorld) continue;
        for (const std::string& m : PracticeNoticeScript(s->ownId)) {
            NoteBattle(*s, m);
            Send(*s, s->codec.Encode(m));
        }
        ++told;
    }
    return told;
}

int DevServer::StartPracticeBattle(PracticeBattleKind kind) {
    int started = 0;
    for (auto& s : sessions_) {
        if (s->closed || !s->inWorld) continue;
        for (const std::string& m : PracticeBattleStart(kind, s->ownId, s->scene != 0 ? s->scene : ThePracticeWorld().scene)) {
            NoteBattle(*s, m);
            Send(*s, s->codec.Encode(m));
        }
        ++started;
    }
    return started;
}

std::map<int32_t, std::vector<uint8_t>> DevServer::BattleOpenings() const {
    std::map<int32_t, std::vector<uint8_t>> out;
    for (const auto& s : sessions_)
        if (!s->closed && s->inWorld && s->battle.endsAt >= 0) out[s->ownId] = s->battle.openings;
    return out;
}

int DevServer::AskPassCode(uint8_t row, uint8_t column) {
    int asked = 0;
    for (auto& s : sessions_) {
        if (s->closed || !s->inWorld) continue;
        Send(*s, s->codec.Encode(PracticePassCodeAsk(s->ownId, row, column)));
        ++asked;
    }
    return asked;
}

int DevServer::SendRestScript() {
    int sent = 0;
    for (auto& s : sessions_) {
        if (s->closed || !s->inWorld) continue;
        for (const std::string& m : PracticeRestScript(s->ownId)) Send(*s, s->codec.Encode(m));
        ++sent;
    }
    return sent;
}

// --- the practice quizzes (practice_quiz.h) ---
void DevServer::QuizAnswers(Session& s, const PracticeQuiz::Answer& a) {
    if (a.log.empty()) return;
    for (const std::string& m : a.replies) Send(s, s.codec.Encode(m));
    Log(s, a.log);
}

int DevServer::AskQuestion(uint16_t number) {
    int asked = 0;
    const std::string question = PracticeQuestionMessage(number, false, platform::Utf8ToGbk("练习场问答：一加一等于几？"));
    for (auto& s : sessions_) {
        if (s->closed || !s->inWorld) continue;
        Send(*s, s->codec.Encode(question));
        ++asked;
    }
    return asked;
}

void DevServer::IntroducePlayers(Session& s) {
    for (auto& other : sessions_) {
        if (other->closed || !other->inWorld) continue;
        Send(s, s.codec.Encode(PlayerRecordMessage(other->ownId)));
        if (other.get() != &s) Send(*other, other->codec.Encode(PlayerRecordMessage(s.ownId)));
    }
    ShowPlayersOfTheMap(s);
}

uint16_t DevServer::MapOf(const Session& s) { return s.scene != 0 ? s.scene : ThePracticeWorld().scene; }

void DevServer::ShowPlayersOfTheMap(Session& s) {
    const uint16_t map = MapOf(s);
    for (auto& other : sessions_) {
        if (other.get() == &s || other->closed || !other->inWorld || MapOf(*other) != map) continue;
        Send(s, s.codec.Encode(PracticePlayerInView(other->ownId, map, other->x, other->y)));
        Send(*other, other->codec.Encode(PracticePlayerInView(s.ownId, map, s.x, s.y)));
    }
}

void DevServer::MovePlayerBetweenScenes(Session& s, uint16_t from) {
    if (from != MapOf(s)) {
        std::string gone(1, char(98));
        bytes::PutI32(gone, s.ownId);
        for (auto& other : sessions_)
            if (other.get() != &s && !other->closed && other->inWorld && MapOf(*other) == from)
                Send(*other, other->codec.Encode(gone));
    }
    ShowPlayersOfTheMap(s);
}

void DevServer::AnnounceHandOver(Session& s) {
    std::uniform_int_distribution<int32_t> pick(1, INT32_MAX);
    int32_t ticket = pick(random_);
    while (ticket == HandOverNoTicket) ticket = pick(random_);
    tickets_[s.ownId] = ticket;
    std::string m{char(50), char(67)};
    m += PackDWord(static_cast<uint32_t>(ticket));
    m += options_.handOverAddress.substr(0, 15);
    Send(s, s.codec.Encode(m));
    s.handOverAt = -1;
    Log(s, "hand-over announced");
}

int DevServer::HandOverAll() {
    int count = 0;
    for (auto& s : sessions_) {
        if (s->closed || !s->loggedIn || s->handedOver || s->onSecondPort) continue;
        AnnounceHandOver(*s);
        ++count;
    }
    return count;
}

void DevServer::Tick(int64_t nowMs) {
    now_ = nowMs;
    StepWalkers();
    for (auto& s : sessions_)
        if (!s->closed && s->handOverAt >= 0 && nowMs >= s->handOverAt) AnnounceHandOver(*s);
    for (auto& s : sessions_)
        if (!s->closed)
            if (const std::vector<std::string> end = EndPracticeBattle(s->battle, nowMs); !end.empty()) {
                for (const std::string& m : end) Send(*s, s->codec.Encode(m));
                // --- the contest scripts: the duel event's fighter is paid once its battle is over ---
                if (std::exchange(s->duelRewardDue, false)) {
                    Send(*s, s->codec.Encode(PracticeContestReward()));
                    Log(*s, "duel event reward sent");
                }
            }
    for (auto& s : sessions_)
        if (!s->closed)
            for (const std::string& m : DuePracticeBattle(s->battle, nowMs)) {
                NoteBattle(*s, m);
                Send(*s, s->codec.Encode(m));
            }
    // --- the contest scripts: the event battle's frames ---
    for (auto& s : sessions_)
        if (!s->closed)
            for (const std::string& m : PracticeContestDue(s->contest, nowMs)) Send(*s, s->codec.Encode(m));
    // --- end of the contest scripts ---
    // --- the lantern hall's festival: the shower and the chest when their time comes (practice_festival.h) ---
    for (auto& s : sessions_)
        if (!s->closed && s->inWorld)
            for (const std::string& m : s->festival.Due(nowMs)) {
                Send(*s, s->codec.Encode(m));
                Log(*s, "festival sent: " + bytes::Hex(m));
            }
    // --- ships at sea: ships that reach their destination stop there (practice_sea.h) ---
    for (auto& s : sessions_)
        if (!s->closed && s->inWorld)
            if (PracticeSeaAnswer a = s->sea.Due(s->ownId, nowMs); !a.log.empty()) {
                Log(*s, a.log);
                for (const std::string& m : a.toSender) Send(*s, s->codec.Encode(m));
            }
    // --- the mahjong tables: the pass request of a claim left waiting (practice_mahjong.h) ---
    for (const auto& [id, m] : mahjong_.Due(nowMs))
        for (auto& o : sessions_)
            if (!o->closed && o->ownId == id) Send(*o, o->codec.Encode(m));
    // --- the carriage of line 1: arrivals and departures by the game clock (practice_carts.h) ---
    for (auto& s : sessions_)
        if (!s->closed && s->inWorld && (s->scene == 0 || s->scene == practicecarts::Map || carts_.OnFerryRoad(s->ownId))) {
            const PracticeCarts::Answer a = carts_.Due(s->ownId, nowMs);
            for (const std::string& line : a.log) Log(*s, line);
            for (const std::string& m : a.replies) Send(*s, s->codec.Encode(m));
            if (a.moved && a.map != 0) s->scene = a.map, s->x = a.x, s->y = a.y;  // the ferry carried its rider on
        }
    // --- item wear on its timer (practice_items_wear.h) ---
    for (auto& s : sessions_)
        if (!s->closed && s->inWorld)
            for (const std::string& m : items_.Due(s->ownId, nowMs)) Send(*s, s->codec.Encode(m));
    // --- number-lottery draw on its timer (practice_lottery_draw.h) ---
    for (const std::string& m : PracticeLottoDue(ThePracticeLotteryDraw(), nowMs)) for (auto& o : sessions_) if (!o->closed && o->inWorld) Send(*o, o->codec.Encode(m));
    Deliver(sharks_.Due(nowMs));  // --- shark races: positions, bites and results on their timer ---
    // Closed sessions are freed here, outside their own events.
    sessions_.erase(std::remove_if(sessions_.begin(), sessions_.end(), [](const auto& s) { return s->closed; }),
                    sessions_.end());
}

void DevServer::SelectRole(Session& s) {
    if (!s.loggedIn) return Log(s, "slot request before login ignored");
    PracticeWorld world = ThePracticeWorld();
    if (const PracticeAccount* a = practice_.Find(s.account); a && a->character)
        world.characterName = platform::GbkToUtf8(a->character->name);
    // --- ships at sea: a sailor enters the sea map aboard its ship ---
    const bool sailor = PracticeSea::IsSailor(s.account);
    if (sailor) {
        world.scene = PracticeSea::SeaMap;
        world.x = PracticeSea::StartX;
        world.y = PracticeSea::StartY;
        s.scene = PracticeSea::SeaMap;
    }
    // --- the ferry of line 5: its rider enters the sea map by 扬州港 (practice_carts.h) ---
    const bool ferryRider = PracticeCarts::IsFerryRider(s.account);
    if (ferryRider) {
        world.scene = practicecarts::FerrySea;
        world.x = practicecarts::FerryStartX;
        world.y = practicecarts::FerryStartY;
        s.scene = practicecarts::FerrySea;
    }
    // --- the shipyard and harbour: a shipwright enters the port map ---
    if (PracticeHarbour::IsShipwright(s.account)) {
        world.scene = PracticeHarbour::PortMap;
        world.x = PracticeHarbour::StartX;
        world.y = PracticeHarbour::StartY;
        s.scene = PracticeHarbour::PortMap;
    }
    // --- a farmer: the farm map, beside its first plot (practice_gathering.h) ---
    if (IsPracticeFarmer(s.account)) {
        world.scene = PracticeFarmMap;
        world.x = PracticeFarmStartX;
        world.y = PracticeFarmStartY;
        s.scene = PracticeFarmMap;
    }
    if (!s.inWorld) {
        s.x = world.x;
        s.y = world.y;
        // On the start map each character already standing on the entry point moves the newcomer 64
        // pixels east, so two figures and their names are not drawn on top of each other (a crew at sea
        // keeps its ship's point). The hall's door is passed over: standing on it would walk the
        // newcomer into the hall as it comes in.
        for (bool taken = s.scene == 0; taken && s.x <= 0xFFFF - 64;) {
            taken = (s.x / 48 == PracticeHallDoorCellX && s.y / 48 == PracticeHallDoorCellY) ||
                    std::any_of(sessions_.begin(), sessions_.end(), [&](const auto& o) {
                        return o.get() != &s && !o->closed && o->inWorld && MapOf(*o) == MapOf(s) && o->x == s.x && o->y == s.y;
                    });
            if (taken) s.x = static_cast<uint16_t>(s.x + 64);
        }
    }
    s.inWorld = true;
    // A character named by --game-master enters with the role's game-master flag set.
    const auto& masters = options_.gameMasterIds;
    const bool gameMaster = std::find(masters.begin(), masters.end(), s.ownId) != masters.end();
    Send(s, s.codec.Encode(EnterWorldMessage(s.ownId, world, s.x, s.y, gameMaster)));
    IntroducePlayers(s);
    // The scene is ready; on a second link this also completes the hand-over.
    Send(s, s.codec.Encode(std::string(1, char(49))));
    for (const std::string& m : SceneItemMessages(s.ownId, s.x, s.y)) Send(s, s.codec.Encode(m));
    for (const std::string& m : PracticeStallKeeperGreeting(s.account)) Send(s, s.codec.Encode(m));  // --- a stall keeper ---
    // --- a craftsman: the prospecting, repair and furnace tools, their skills and the furnace's state ---
    for (const PracticeShopItem& t : PracticeLifeTools::CraftsmanTools(s.account)) shop_.LedgerOf(s.ownId).bag.push_back(t);
    for (const std::string& m : lifeTools_.CraftsmanGreeting(s.account)) Send(s, s.codec.Encode(m));
    for (const std::string& m : PracticeLifeTools::CraftsmanWorkArea(s.account, s.ownId, s.x, s.y)) Send(s, s.codec.Encode(m));
    for (const std::string& m : PracticeCraftsmanSkills(s.ownId, s.account)) Send(s, s.codec.Encode(m));
    ShowWalkers(s);
    for (const std::string& m : PracticePetGreeting(s.ownId, s.account)) Send(s, s.codec.Encode(m));  // --- the own pet ---
    for (const std::string& m : PracticePetPackGreeting(s.ownId, s.account)) Send(s, s.codec.Encode(m));  // --- the pet's items ---
    for (const std::string& m : PracticeHorseGreeting(s.ownId, s.account)) Send(s, s.codec.Encode(m));  // --- the pet keeper's horse ---
    for (const std::string& m : ReferrerQuestionFor(s.account)) Send(s, s.codec.Encode(m));
    for (const std::string& m : PracticeKinScriptFor(s.account)) Send(s, s.codec.Encode(m));  // --- family scripts ---
    for (const std::string& m : orgs_.Greeting(s.ownId, s.account)) Send(s, s.codec.Encode(m));  // --- an organisation leader ---
    for (const std::string& m : PracticeMercenaryGreeting()) Send(s, s.codec.Encode(m));  // --- the practice mercenaries ---
    for (const std::string& m : PracticeChildrenGreeting(s.ownId, ThePracticeWorld().scene, s.x, s.y, walkers_, now_, ChildBookOf(s.ownId))) Send(s, s.codec.Encode(m));  // --- children ---
    if (s.handedOver) DeliverCross(cross_.Arrive(s.ownId));  // --- the cross-server lobby's games ---
    // --- the carriage of line 1 on the open country (practice_carts.h) ---
    if (world.scene == practicecarts::Map && PracticeCarts::IsRider(s.account)) {
        const PracticeCarts::Answer a = carts_.Enter(s.ownId, now_);
        for (const std::string& line : a.log) Log(s, line);
        for (const std::string& m : a.replies) Send(s, s.codec.Encode(m));
    }
    if (ferryRider && world.scene == practicecarts::FerrySea) {
        const PracticeCarts::Answer a = carts_.EnterFerry(s.ownId, now_);
        for (const std::string& line : a.log) Log(s, line);
        for (const std::string& m : a.replies) Send(s, s.codec.Encode(m));
    }
    for (const std::string& m : wishes_.Greeting()) Send(s, s.codec.Encode(m));  // --- wish lanterns ---
    for (const std::string& m : cardCollection_.Greeting(s.ownId, s.account, PracticeCardCollection::Today())) Send(s, s.codec.Encode(m));  // --- the daily gift ---
    // --- ships at sea: the own ship boards, the others and an NPC ship come into view ---
    if (sailor)
        for (const std::string& m : PracticeSea::Greeting(s.ownId, s.x, s.y)) {
            Send(s, s.codec.Encode(m));
            Log(s, "sea: sent " + PracticeSeaHex(m));
        }
    Log(s, "entered the practice scene");
}

void DevServer::Walk(Session& s, const std::string& message) {
    if (!s.inWorld) return Log(s, "walk outside the world ignored");
    // 7/1: x, y, direction, check byte. 7/2 (group walks) takes the same point for the leader.
    bytes::Cursor c(message, 1);
    const uint8_t kind = c.U8();
    const uint16_t x = c.U16();
    const uint16_t y = c.U16();
    const uint8_t direction = c.U8();
    if (c.Overrun() || (kind != 1 && kind != 2)) return Log(s, "walk request unreadable");
    s.x = x;
    s.y = y;
    Send(s, s.codec.Encode(PlaceCharacterMessage(s.ownId, x, y, direction)));
}

void DevServer::Leap(Session& s, const std::string& message) {
    PracticeLeap leap;
    if (!s.inWorld || !ReadPracticeLeap(message, leap)) return Log(s, "leap refused");
    // Scene 0 is the start scene, where every player enters.
    const auto sceneOf = [](const Session& p) { return p.scene != 0 ? p.scene : ThePracticeWorld().scene; };
    std::vector<int32_t> scene;
    for (const auto& other : sessions_)
        if (other.get() != &s && !other->closed && other->inWorld && sceneOf(*other) == sceneOf(s)) scene.push_back(other->ownId);
    s.x = leap.toX;
    s.y = leap.toY;
    Deliver(RelayPracticeLeap(s.ownId, leap, std::move(scene)));
}

void DevServer::Move(Session& s, const std::string& message) {
    if (!s.inWorld) return Log(s, "move outside the world ignored");
    // From x, from y, to x, to y, distance, check byte.
    bytes::Cursor c(message, 1);
    c.Skip(4);
    const uint16_t x = c.U16();
    const uint16_t y = c.U16();
    if (c.Overrun()) return Log(s, "move request unreadable");
    // Everyone in view is told of the move, the mover too (its client skips its own id).
    std::string move(1, char(6));
    bytes::PutI32(move, s.ownId);
    bytes::PutU16(move, s.x);
    bytes::PutU16(move, s.y);
    bytes::PutU16(move, x);
    bytes::PutU16(move, y);
    s.x = x;
    s.y = y;
    Send(s, s.codec.Encode(move));
}

// --- event NPCs and battle mines (practice_event_npcs.h) ---

int DevServer::ShowEventNpc(int32_t number, int32_t point, bool shown) {
    // The points are read once, when first asked for, from the data folder the client shares.
    if (eventPoints_.empty())
        if (const auto file = ResolveDataPath("dat\\EventNpcPoints.dat")) {
            std::ifstream in(*file, std::ios::binary);
            eventPoints_ = ReadPracticeEventPoints(std::string(std::istreambuf_iterator<char>(in), {}));
        }
    if (point < 0 || static_cast<size_t>(point) >= eventPoints_.size()) return 0;
    const PracticeEventPoint& at = eventPoints_[static_cast<size_t>(point)];
    std::vector<PracticeRelay> relays{{PracticeEventNpcMessage(number, at, shown ? 1 : 2), true, {}}};
    if (shown && number >= 0 && number <= UINT16_MAX)
        relays.push_back({PracticeEventNpcNotice(static_cast<uint16_t>(number), at), true, {}});
    Deliver(relays);
    return static_cast<int>(std::count_if(sessions_.begin(), sessions_.end(), [](const auto& s) { return !s->closed && s->inWorld; }));
}

int DevServer::SendToBattles(const std::string& message) {
    int told = 0;
    for (auto& s : sessions_) {
        if (s->closed || !s->inWorld || s->battle.endsAt < 0) continue;
        Send(*s, s->codec.Encode(message));
        ++told;
    }
    return told;
}

int DevServer::LayPracticeMines(uint16_t value, const std::vector<std::pair<uint8_t, uint8_t>>& cells) {
    return SendToBattles(PracticeMinesPlaced(value, cells));
}

int DevServer::ClearPracticeMines(const std::vector<std::pair<uint8_t, uint8_t>>& cells) {
    return SendToBattles(PracticeMinesRemoved(cells));
}

int DevServer::MarkPracticeStatus(int32_t owner, uint8_t kind, bool set) {
    return SendToBattles(set ? PracticeStatusMark(owner, kind, 1, 0, 0) : PracticeStatusMarkCleared(owner, kind, 1));
}

bool DevServer::EventNpcCommand(Session& s, const std::string& message) {
    if (!s.inWorld) return false;
    const std::optional<PracticeEventCommand> c = ReadPracticeEventCommand(message);
    if (!c) return false;
    int told = 0;
    switch (c->kind) {
        case PracticeEventCommand::ShowNpc:
        case PracticeEventCommand::HideNpc:
            told = ShowEventNpc(c->number, c->point, c->kind == PracticeEventCommand::ShowNpc);
            break;
        case PracticeEventCommand::LayMines: told = LayPracticeMines(c->value, PracticeMineCells()); break;
        case PracticeEventCommand::ClearMines: told = ClearPracticeMines(PracticeMineCells()); break;
        case PracticeEventCommand::Mark:
        case PracticeEventCommand::Unmark:
            told = MarkPracticeStatus(s.ownId, c->markKind, c->kind == PracticeEventCommand::Mark);
            break;
    }
    Log(s, "event command: " + std::to_string(told) + " told");
    return true;
}
// --- end of event NPCs and battle mines ---

// --- the famous-sect event (practice_famous.h) ---
bool DevServer::FamousChat(Session& s, const std::string& message) {
    if (!s.inWorld) return false;
    std::vector<int32_t> others;
    for (const auto& other : sessions_)
        if (other.get() != &s && !other->closed && other->inWorld) others.push_back(other->ownId);
    PracticeFamous::Outcome f = famous_.Chat(s.ownId, message, others, now_);
    if (f.log.empty()) return false;
    Deliver(f.relays);
    Log(s, f.log);
    return true;
}
// --- end of the famous-sect event ---
