#pragma once
// The practice server's scripted battle stream on the road: the server's side that streams it, and a
// replay road that plays the committed replay of it through the real client.
#include <gtest/gtest.h>

#include "replay_road.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "devserver/practice_battle.h"
#include "devserver/practice_battle_script.h"
#include "player/zor_role.h"
#include "support/battle_replay.h"

inline constexpr uint16_t StreamHall = 103, StreamX = 150, StreamY = 300;

inline std::string StreamDataPath(const std::string& name) {
    const char* root = std::getenv("QL_SOURCE_DIR");
    return std::string(root ? root : ".") + "/tests/app/data/" + name;
}

inline std::string StreamReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline bool StreamRewrite() {
    const char* v = std::getenv("QL_WRITE_TRANSCRIPT");
    return v && std::string(v) == "1";
}

// The server's side as its Tick runs it, on a clock of 20 ms steps: the scripted battle's start goes out,
// then every due frame; each message sent is noted as the server notes it. What the server sent, by frame.
struct StreamedBattle {
    PracticeStream sent;
    std::string file;  // the replay file the server saved
    int64_t endsAt = 0;
};
inline StreamedBattle StreamOnServer(int32_t ownId, const std::string& replayPath) {
    PracticeBattle battle;
    battle.replayPath = replayPath;
    int64_t now = 1000;
    StreamedBattle out;
    const auto send = [&](const std::vector<std::string>& messages) {
        for (const std::string& m : messages) {
            NotePracticeBattle(battle, m, now, StreamHall, StreamX, StreamY);
            const auto frame = static_cast<uint32_t>((now - 1000) / PracticeFrameMs);
            if (out.sent.empty() || out.sent.back().frame != frame) out.sent.push_back({frame, {}});
            out.sent.back().messages.push_back(m);
        }
    };
    send(PracticeBattleStart(PracticeBattleKind::Scripted, ownId, StreamHall));
    for (int i = 0; i < 400 && battle.streamAt >= 0; ++i) {
        now += PracticeFrameMs;
        EXPECT_TRUE(EndPracticeBattle(battle, now).empty()) << "the stream ends its own battles";
        send(DuePracticeBattle(battle, now));
    }
    out.file = StreamReadFile(replayPath);
    out.endsAt = battle.endsAt;
    return out;
}

struct StreamRoad : ReplayRoad {
    // The supply field the stream's later battles are fought in, beside the hall.
    StreamRoad() { otherScenes = {"1751"}; }
    void EnterHall() { ReplayRoad::EnterHall(StreamHall, StreamX, StreamY); }
    // The committed replay of the stream for this client's character (rewritten on request from what the
    // server streams), played: its frames and a few quiet ones after them, or only its frames up to
    // `lastFrame` (the battle then still stands).
    std::vector<replay::Record> PlayCommitted(size_t lastFrame = std::numeric_limits<size_t>::max()) {
        const std::string path = StreamDataPath("practice_battle_stream.qlr");
        if (StreamRewrite()) {
            const StreamedBattle streamed = StreamOnServer(Stage().ownCharacterId, (dir / "stream.qlr").string());
            std::ofstream(path, std::ios::binary) << streamed.file;
        }
        std::optional<std::vector<replay::Frame>> frames = replay::ReadReplayFile(StreamReadFile(path));
        EXPECT_TRUE(frames.has_value()) << path;
        if (!frames) return {};
        frames->resize(frames->size() + 10);
        for (const auto& [frame, message] : alsoFromServer)
            if (frame < frames->size()) (*frames)[frame].messages.push_back(message);
        if (lastFrame < frames->size()) frames->resize(lastFrame + 1);
        // The stream's life values, statuses and money change the role, which the next battle starts from:
        // each play starts from the role as the first found it.
        Tzor_Role& role = the<Tzor_Role>();
        if (!roleBefore) roleBefore = RoleState{role.statuses, role.Attr(RoleLife), role.Attr(RoleMoney)};
        role.statuses = roleBefore->statuses;
        role.StoreAttr(RoleLife, roleBefore->life);
        role.StoreAttr(RoleMoney, roleBefore->money);
        replay::BattleReplay r(
            [this] {
                clock.Advance(20);
                form->DXTimer1Timer();
            },
            [this](const platform::InputEvent& e) { form->HandleInput(e); }, tap);
        return r.Play(20261215, *frames);
    }
    // What the server tells this client beside the stream, by frame: the other players of the scene it
    // stands in, say, which a server tells every client there (the replay holds only the battle's own
    // messages).
    std::vector<std::pair<size_t, std::string>> alsoFromServer;
    static constexpr int32_t RoleLife = 24, RoleMoney = 60;
    struct RoleState {
        decltype(Tzor_Role::statuses) statuses;
        int64_t life, money;
    };
    std::optional<RoleState> roleBefore;
};

