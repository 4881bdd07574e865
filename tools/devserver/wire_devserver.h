#pragma once
// The practice server's wire behaviour, on 127.0.0.1 only. It accepts a login (any account of 4 or more
// bytes, any password of 5 or more) with the accepted login answer in first-reply framing and a fresh
// seed, then rekeys and says nothing more until the client speaks under the new keys (the client takes
// the new seed only when it handles the answer). It takes the checksum report (116) and the client proof
// (24) quietly and answers the slot request (25) with the enter-world message (30: the practice
// character in the practice scene), the directory entries of the players in the world (64) and the
// scene-ready message (49); relays chat (types 2, 3 and 4, practice_chat.h) between the players in the
// world as incoming chat (type 4); answers a walk (7/1) or move (6) request with the character's
// new place (type 7); takes keep-alives quietly; and hands a client over on request: 50/67 with a fresh
// single-use ticket, after which the client's second link logs in with its character id and that ticket
// (accepted once) and goes the same way into the game.
// It listens on a second port too, where only such hand-over logins are accepted. Every request is
// logged by type and length; no body, password or ticket is ever logged.
//
// A hostile or stuck client costs it a bounded amount: a client that does not read what it is sent is
// dropped once more than sendQueueCap bytes wait for it, a request it cannot serve loses only itself, and
// when it runs out of descriptors it waits before accepting again (platform::ListenSocket).
#include "devserver/practice_carts.h"
#include "devserver/practice_self_art.h"
#include "devserver/practice_battle.h"
#include "devserver/practice_contest_script.h"
#include "devserver/practice_festival.h"  // --- the lantern hall's festival ---
#include "devserver/practice_events.h"
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "devserver/practice_party.h"
#include "devserver/practice_fireworks.h"
#include "devserver/practice_teleport.h"  // --- teleports ---
#include "devserver/practice_duel_invite.h"
#include "devserver/practice_lobby.h"
#include "devserver/practice_quiz.h"  // --- the practice quizzes ---
#include "devserver/practice_crossserver.h"  // --- the cross-server lobby ---
#include "devserver/practice_famous.h"  // --- the famous-sect event ---
#include "devserver/practice_event_npcs.h"  // --- event NPCs and battle mines ---
#include "devserver/practice_conference.h"  // --- the conference menu and the famous-sect slots ---
#include "devserver/practice_cards_collection.h"  // --- card hand-ins, the daily gift, exchanges ---
#include "devserver/practice_siege.h"
#include "devserver/practice_stalls.h"
#include "devserver/practice_house_editor.h"
#include "devserver/practice_housing.h"
#include "devserver/practice_house_stalls.h"
#include "devserver/practice_colourball.h"
#include "devserver/practice_colour_ball_cards.h"
#include "devserver/practice_reels.h"
#include "devserver/practice_consign.h"
#include "devserver/practice_campfire.h"  // --- camp fires and roasting ---
#include "devserver/practice_world_objects.h"  // --- grills, sand castles, the wish tree, work areas ---
#include "devserver/practice_items_wear.h"  // --- item wear, escort cargo and the race ---
#include "devserver/practice_devil.h"  // --- the little devil ---
#include "devserver/practice_guardian.h"  // --- the guardian god ---
#include "devserver/practice_sea_shots.h"  // --- thrown snowballs ---
#include "devserver/practice_ship_crew.h"  // --- one ship for two sailors ---
#include "devserver/practice_ship_supply.h"  // --- ship supplies ---
#include "devserver/practice_shipyard.h"  // --- the shipyard ---
#include "devserver/practice_sea_base.h"  // --- the sea base ---
#include "devserver/practice_sea.h"  // --- ships at sea ---
#include "devserver/practice_harbour.h"  // --- the shipyard and harbour ---
#include "devserver/practice_jail.h"  // --- the jail and lamp effects ---
#include "devserver/practice_mahjong.h"  // --- the mahjong tables ---
#include "devserver/practice_chess.h"  // --- the board-game hall and its chess relay ---
#include "devserver/practice_go.h"  // --- the Go and five-in-a-row tables ---
#include "devserver/practice_cards.h"
#include "devserver/practice_hall.h"
#include "devserver/practice_machines.h"
#include "devserver/practice_dice.h"  // --- the dice tables ---
#include "devserver/practice_repair.h"  // --- repair between players ---
#include "devserver/practice_sharks.h"
#include "devserver/practice_wishes.h"
#include "devserver/practice_weapon.h"
#include "devserver/practice_invitations.h"  // --- wedding invitations and child visits ---
#include "devserver/practice_ground.h"
#include "devserver/practice_trade.h"

#include "platform/socket.h"
#include "devserver/practice_catalogue.h"
#include "devserver/practice_login.h"
#include "devserver/practice_walkers.h"
#include "devserver/wire_server.h"
#include "devserver/practice_sects.h"
#include "devserver/practice_sect_rules.h"  // --- sect rules, duties, features and notes ---
#include "devserver/practice_shop.h"  // --- the NPC shop and the bank ---
#include "devserver/practice_auction.h"  // --- the auction house, the item mall, the card market, bounties ---
#include "devserver/practice_compose.h"  // --- compositions ---
#include "devserver/practice_life_tools.h"  // --- radar, zone workers, furnace and crystal refining ---
#include "devserver/practice_hq_deposit.h"  // --- headquarters bids, stock, war news and donations ---
#include "devserver/practice_stable.h"  // --- the horse stable ---
#include "devserver/practice_hearts.h"  // --- the hearts with the practice spouse ---
#include "devserver/practice_child_items.h"  // --- the own child's items ---
#include "devserver/practice_hq_menu.h"  // --- the headquarters menu and the holy beast ---
#include "devserver/practice_hq_editor.h"  // --- the headquarters layout editor and cabinets ---

struct DevServerOptions {
    uint16_t port = 6666;          // 0: any free port
    int32_t secondPort = -1;       // -1: port + 1 (any free port when port is 0)
    std::string handOverAddress = "127.0.0.1";
    int64_t handOverAfterMs = -1;  // hand every client over this long after its login; -1: never
    size_t sendQueueCap = 1u << 20; // bytes that may wait for one client before it is dropped
    uint8_t loginRefusal = 0;       // every login refused with this result code (0: none)
    std::vector<int32_t> gameMasterIds{};  // game masters: the game-master chat channel and the role's flag
    std::vector<int32_t> gmToolIds{};      // characters granted the game-master tools (115, 149, 150/0..3)
};

class DevServer {
public:
    explicit DevServer(DevServerOptions options);
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    // Listens on both ports; false when either cannot be bound.
    bool Start();
    uint16_t Port() const { return first_.Port(); }
    uint16_t SecondPort() const { return second_.Port(); }
    // Time-driven work (scheduled hand-overs) and the freeing of closed sessions.
    void Tick(int64_t nowMs);
    // Announces a hand-over to every client logged in with an account (not already handed over).
    int HandOverAll();
    // Sends the scripted bulletins, notices and battle start to every player in the world; how many got them.
    int AnnounceScript();
    // Starts the practice battle of that kind for every player in the world at once (a person meets it
    // by a monster's catch); how many.
    int StartPracticeBattle(PracticeBattleKind kind);
    // The types of the battle opening messages the server read from each player's client in the battle
    // that runs now, by character id.
    std::map<int32_t, std::vector<uint8_t>> BattleOpenings() const;
    // Asks every player in the world the multi-purpose window's question of that number; how many.
    int AskQuestion(uint16_t number);
    // Asks every player in the world for the pass code at row and column (1..100); how many.
    int AskPassCode(uint8_t row, uint8_t column);
    // Opens the self-created-art window (182/18, set 0) for every player in the world; how many.
    int OpenSelfArtCreation();
    // --- rest and rename (practice_rest.h) ---
    // Sends the scripted guest chat, booking, search, rest check and rename prompt to every player in the
    // world; how many.
    int SendRestScript();
    // Links not yet freed (a closed one is freed by the next Tick).
    size_t SessionCount() const { return sessions_.size(); }
    // The most bytes that ever waited for one client right after a send (at most sendQueueCap plus one
    // message: the send that passes the cap drops the client).
    size_t PeakUnsent() const { return peakUnsent_; }

    // Whether a login has named this account (as the client sent it).
    bool KnowsAccount(const std::string& account) const { return practice_.Find(account) != nullptr; }
    // The checksum reports (116) that matched the sums of the data folder's files, and those that did not.
    int ChecksumReportsMatched() const { return checksumsMatched_; }
    int ChecksumReportsDiffering() const { return checksumsDiffering_; }

    // Where the request log goes (one line each); empty: nowhere.
    std::function<void(const std::string&)> log;

private:
    struct Session {
        std::unique_ptr<platform::ServerConnection> connection;
        WireServerCodec codec;
        bool onSecondPort = false;
        bool loggedIn = false;
        bool handedOver = false;  // logged in with a ticket
        bool closed = false;
        int32_t ownId = 0;
        int64_t handOverAt = -1;
        bool inWorld = false;  // type 30 sent
        uint16_t x = 0, y = 0;
        std::string account;   // as logged in (never logged)
        bool nameFree = false;  // a free name check: the next slot request (25) creates the character
        std::string password;  // the login password, for message 20's check (never logged)
        uint16_t scene = 0;  // 0: still in the practice start scene
        PracticeSea sea;  // --- ships at sea: the sailor's own ship ---
        uint16_t seaShot = 0;  // --- sea-battle effects: the last practice shot id ---
        PracticeEventState events;
        PracticeBattle battle;  // the battle this server started and will end
        // The seed of the link's last battle request (48): the random offset of the battle it starts.
        int32_t requestSeed = 0;
        // --- the contest scripts (practice_contest_script.h) ---
        PracticeContestRun contest;
        bool duelRewardDue = false;  // the duel event's battle pays its fighter when it ends
        PracticeFestival festival;  // --- the lantern hall's festival on its schedule (practice_festival.h) ---
        // --- end of the contest scripts ---
    };

    void Accept(std::unique_ptr<platform::ServerConnection> connection, bool secondPort);
    void Read(Session& s);
    void Handle(Session& s, const std::string& message);
    void Login(Session& s, const std::string& message);
    void Chat(Session& s, const std::string& message);
    // Party and trade requests relayed between players.
    void Deliver(const std::vector<PracticeRelay>& relays);
    void FireworkAnswer(Session& s, const PracticeFireworkAnswer& a);  // --- fireworks (practice_fireworks.h) ---
    // A pick-up request: the answer to the taker, the item gone to everyone else.
    void PickUp(Session& s, const std::string& message);
    // Makes the players of the world known to each other (type 64) as one enters it.
    void IntroducePlayers(Session& s);
    // A character has gone through a door from `from`: the players left there lose it from their view
    // (98), and it and the players of its new scene see each other.
    void MovePlayerBetweenScenes(Session& s, uint16_t from);
    // The character and the other players of its map see each other (48 both ways).
    void ShowPlayersOfTheMap(Session& s);
    // The map a session stands on: scene 0 is the start map by another number, which one who came back
    // through a door holds.
    static uint16_t MapOf(const Session& s);
    void SelectRole(Session& s);
    // The login road of practice_login.h: real-name registration (1/1), the second passwords (88), the
    // password change (20), the name check (32), the re-roll (118/3) and the creation request (25).
    void Register(Session& s, const std::string& message);
    void SecondPasswords(Session& s);
    void ChangePassword(Session& s, const std::string& message);
    void NameCheck(Session& s, const std::string& message);
    void Reroll(Session& s, const std::string& message);
    void CreateCharacter(Session& s, const std::string& message);
    void SendLoginAnswer(Session& s, LoginRoute route);
    void Walk(Session& s, const std::string& message);
    // The start scene's walkers (practice_walkers.h): shown on entry, stepped by Tick.
    void ShowWalkers(Session& s);
    void StepWalkers();
    // 159 sub-code 7: the light-foot leap, told to the leaper and its scene (practice_leap.h).
    void Leap(Session& s, const std::string& message);
    void Move(Session& s, const std::string& message);
    // Types 8 and 93: a door request (practice_scene.cpp).
    void SceneChange(Session& s, const std::string& message);
    // A battle start among the messages sent: the practice server ends that battle after a while.
    void NoteBattle(Session& s, const std::string& sent);
    void SendLoginAnswer(Session& s);
    void AnnounceHandOver(Session& s);
    // Every send goes through here: a client with too much waiting is dropped.
    void Send(Session& s, const std::string& bytes);
    void Log(const Session& s, const std::string& text);
    // A request of the catalogue: logged by type, sub-code and length; false when it is dropped or refused.
    bool Catalogue(Session& s, const std::string& message);

    DevServerOptions options_;
    platform::ListenSocket first_;
    platform::ListenSocket second_;
    std::vector<std::unique_ptr<Session>> sessions_;
    PracticeLogin practice_;                // accounts, their characters and their login road
    std::map<int32_t, int32_t> tickets_;    // character id -> outstanding hand-over ticket
    int64_t now_ = 0;
    PracticeWalkers walkers_;
    size_t peakUnsent_ = 0;
    int checksumsMatched_ = 0, checksumsDiffering_ = 0;
    PracticeParties parties_;
    PracticeTrade trade_;
    PracticeGround ground_;
    std::mt19937 random_;
    PracticeCatalogue catalogue_ = MakePracticeCatalogue();

    // --- duel invitations (practice_duel_invite.h) ---
public:
    const PracticeDuelInvites& DuelInvites() const { return duels_; }
    const PracticeSharks& Sharks() const { return sharks_; }  // --- pet sharks and shark races ---
    const PracticeWishes& Wishes() const { return wishes_; }  // --- wish lanterns ---
    PracticeWeapons& Weapons() { return weapons_; }  // --- weapon upgrade, bullets, bonus window ---
    PracticeSelfArt& SelfArt() { return selfArt_; }  // --- self-created arts and teaching ---
private:
    PracticeDuelInvites duels_;

    // --- challenges, the lobby game and its table chat (practice_lobby.h) ---
public:
    const PracticeLobby& Lobby() const { return lobby_; }
private:
    PracticeLobby lobby_;
    // --- the timed quiz and the quiz contest (practice_quiz.h) ---
    PracticeQuiz quiz_;
    void QuizAnswers(Session& s, const PracticeQuiz::Answer& a);
    // --- repair between players (practice_repair.h) ---
public:
    const PracticeRepair& Repairs() const { return repairs_; }
private:
    PracticeRepair repairs_;

    // --- sect founding (practice_sects.h) ---
public:
    const PracticeSects& Sects() const { return sects_; }
    const PracticeOrgs& Orgs() const { return orgs_; }
private:
    PracticeSects sects_;
    // --- organisations (practice_sects.h) ---
    PracticeOrgs orgs_;
    PracticeSharks sharks_;  // --- pet sharks and shark races ---
    PracticeTeleports teleports_;  // --- teleports ---
    PracticeWishes wishes_;  // --- wish lanterns ---
    PracticeWeapons weapons_;  // --- weapon upgrade, bullets, bonus window, recycling, marquee ---
    PracticeCarts carts_;  // --- the carriage of line 1 (practice_carts.h) ---

    // --- sect rules, duties, features and notes (practice_sect_rules.h) ---
public:
    const PracticeSectRules& SectRules() const { return sectRules_; }
    // A sect set up by the script: everyone in the world learns it and its members' standing.
    void ScriptSect(PracticeSectRules::Sect sect) { Deliver(sectRules_.Script(std::move(sect))); }
private:
    PracticeSectRules sectRules_;
    // --- the NPC shop and the bank (practice_shop.h) ---
public:
    PracticeShop& Shop() { return shop_; }
private:
    PracticeShop shop_;
    // --- the auction house, the item mall, the card market and bounties (practice_auction.h) ---
public:
    PracticeAuction& Auction() { return auction_; }
private:
    PracticeAuction auction_;
    PracticeSelfArt selfArt_;  // --- self-created arts and teaching ---
    // --- compositions (practice_compose.h): the bag is the shop's ledger ---
public:
    PracticeCompose& Compose() { return compose_; }
private:
    PracticeCompose compose_;
    // --- radar, zone workers, furnace and crystal refining (practice_life_tools.h) ---
public:
    PracticeLifeTools& LifeTools() { return lifeTools_; }
private:
    PracticeLifeTools lifeTools_;
    // --- wedding invitations and child visits (practice_invitations.h) ---
public:
    const PracticeInvitations& Invitations() const { return invitations_; }
private:
    PracticeInvitations invitations_;
    // --- headquarters bids, stock, war news and donations (practice_hq_deposit.h) ---
public:
    PracticeHqDeposit& HqDeposit() { return hqDeposit_; }
private:
    PracticeHqDeposit hqDeposit_;
    PracticeStable stable_;  // --- the horse stable ---
    PracticeHearts hearts_;  // --- the hearts with the practice spouse ---
    // --- the own child's items (practice_child_items.h) ---
public:
    PracticeChildBook& ChildBookOf(int32_t ownId) { return childBooks_.try_emplace(ownId, ownId).first->second; }
private:
    std::map<int32_t, PracticeChildBook> childBooks_;
    // --- the headquarters menu and the holy beast (practice_hq_menu.h) ---
    PracticeHqMenu hqMenu_;
    // --- the headquarters layout editor and cabinets (practice_hq_editor.h) ---
    PracticeHqEditor hqEditor_;
    // --- event NPCs and battle mines (practice_event_npcs.h) ---
public:
    // Shows (or hides) the event NPC `number` at the event point `point` (0..260 of the data folder's
    // dat\EventNpcPoints.dat) to every player in the world, with its appearance notice when shown; how
    // many were told (0 when the points file is missing or the point is out of range).
    int ShowEventNpc(int32_t number, int32_t point, bool shown = true);
    // Lays mines of `value` on the cells (row, column), or clears those cells, for every player in a
    // practice battle; how many were told.
    int LayPracticeMines(uint16_t value, const std::vector<std::pair<uint8_t, uint8_t>>& cells);
    int ClearPracticeMines(const std::vector<std::pair<uint8_t, uint8_t>>& cells);
    // Sets (or clears) a status mark of `kind` on `owner` for every player in a practice battle; how many.
    int MarkPracticeStatus(int32_t owner, uint8_t kind, bool set);
private:
    // The chat commands "/eventnpc N [point]", "/hideeventnpc N [point]", "/mines [value]", "/clearmines",
    // "/mark [kind]" and "/unmark [kind]"; false for any other line.
    bool EventNpcCommand(Session& s, const std::string& message);
    int SendToBattles(const std::string& message);
    // A battle request naming a player: the attack and the challenge start a duel of the two, the watch
    // puts the asker among the watchers of the duel its target fights (practice_battle.h).
    void PlayerBattle(Session& s, const std::string& message);
    std::vector<PracticeEventPoint> eventPoints_;
    // --- end of event NPCs and battle mines ---
    // --- the cross-server lobby of the second port (practice_crossserver.h) ---
public:
    const PracticeCrossServer& CrossServer() const { return cross_; }
private:
    // The players on the second port, in the world.
    std::vector<int32_t> CrossLobby() const;
    void DeliverCross(const std::vector<PracticeRelay>& relays);
    // A class-'1' request or a chat line of a player on the second port; false when it was none of the
    // lobby's.
    bool CrossRequest(Session& s, const std::string& message);
    bool CrossChat(Session& s, const std::string& message);
    PracticeCrossServer cross_;
    // --- end of the cross-server lobby ---
    // --- the famous-sect event: matches, camps and the war chest (practice_famous.h) ---
public:
    const PracticeFamous& Famous() const { return famous_; }
private:
    // The "/famousopen" chat command; false for any other line.
    bool FamousChat(Session& s, const std::string& message);
    PracticeFamous famous_;
    // --- end of the famous-sect event ---
    // --- the conference menu and the famous-sect slots (practice_conference.h) ---
public:
    PracticeConference& Conference() { return conference_; }
private:
    PracticeConference conference_;
    PracticeCardCollection cardCollection_;  // card hand-ins, the daily gift and exchanges (practice_cards_collection.h)
    // --- headquarters sieges, the NPC dialogue and the stall scripts (practice_siege.h, practice_stalls.h) ---
public:
    PracticeHqSiege& HqSiege() { return hqSiege_; }
    PracticeStalls& Stalls() { return stalls_; }
    PracticeHousing& Housing() { return housing_; }
private:
    PracticeHqSiege hqSiege_;
    PracticeStalls stalls_;
    PracticeHousing housing_;  // the village plots, deals and house stalls
    PracticeHouseStalls houseStalls_;  // the houses' purchase and sales stalls
    PracticeHouseEditor houseEditor_;  // the house layout editor on the houses' books
    // --- escort consignments between players (practice_consign.h) ---
public:
    PracticeConsignments& Consignments() { return consignments_; }
private:
    PracticeConsignments consignments_;
    PracticeColourBall colourBall_;  // --- the colour-ball card exchange between players ---
    PracticeColourBallCards colourCards_;  // --- the colour-ball cards, gifts and trades ---
    PracticeReels reels_;  // --- the reel machine, the zodiac draw and the 0-31 lottery ---
    PracticeCampfires campfires_;  // --- camp fires and roasting ---
    PracticeWorldObjects worldObjects_;  // --- grills, sand castles, the wish tree, work areas ---
    PracticeItemWear items_;  // --- item wear, escort cargo and the race ---
    PracticeDevil devil_;  // --- the little devil ---
    PracticeGuardian guardian_;  // --- the guardian god ---
    PracticeSnowballs snowballs_;  // --- thrown snowballs ---
    PracticeShipCrew shipCrew_;  // --- one ship for two sailors ---
    PracticeShipSupply shipSupply_{[this](int32_t id) -> uint32_t& { return shop_.LedgerOf(id).money; }};  // --- ship supplies ---
    PracticeShipyard shipyard_{[this](int32_t id) -> PracticeLedger& { return shop_.LedgerOf(id); }};  // --- the shipyard ---
    PracticeSeaBase seaBase_;  // --- the sea base ---
    PracticeJail jail_;  // --- the jail and lamp effects ---
    // --- the mahjong tables (practice_mahjong.h) ---
public:
    PracticeMahjong& Mahjong() { return mahjong_; }
private:
    PracticeMahjong mahjong_;
    // --- the board-game hall and its chess relay (practice_hall.h, practice_chess.h) ---
public:
    PracticeHall& Hall() { return hall_; }
    PracticeChess& ChessRelay() { return chess_; }
private:
    PracticeHall hall_;
    PracticeCards cards_;  // the hall's card table (practice_cards.h)
    PracticeChess chess_;
    // --- the Go and five-in-a-row tables (practice_go.h) ---
public:
    PracticeGo& GoTables() { return go_; }
private:
    PracticeGo go_;
    // --- the prize machines, the poke board and the leaderboard (practice_machines.h) ---
public:
    PracticeMachines& Machines() { return machines_; }
private:
    PracticeMachines machines_;
    // --- the NPC dice table and the team dice (practice_dice.h): money from the shop's ledger ---
public:
    PracticeDice& Dice() { return dice_; }
private:
    PracticeDice dice_{[this](int32_t id) -> uint32_t& { return shop_.LedgerOf(id).money; }};
    // --- the shipyard and harbour on 9853 (practice_harbour.h): money from the shop's ledger ---
public:
    PracticeHarbour& Harbour() { return harbour_; }
private:
    PracticeHarbour harbour_{[this](int32_t id) -> uint32_t& { return shop_.LedgerOf(id).money; }};
};
