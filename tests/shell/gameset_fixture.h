#pragma once
// The options object with what it talks to: a transport over fake sockets (to see the option messages),
// the message builder, and data and working folders of its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/global.h"
#include "media/zor_file.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "shell/zor_gameset.h"
#include "support/tempdir.h"
#include "support/wire_fake_socket.h"

class GameSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir / "data");
        std::filesystem::create_directories(dir / "work");
        SetRoots(dir / "data", dir / "data");
        set->workFolder = dir / "work";
    }
    void TearDown() override { SetRoots("", ""); }

    // The option messages queued so far (type 42 channel switches, type 36 special options).
    std::vector<std::string> Sent() const {
        Tzor_CommuteTestView link(*commute);
        return std::vector<std::string>(link.normalList.begin(), link.normalList.end());
    }
    void ClearSent() { Tzor_CommuteTestView(*commute).normalList.clear(); }
    void MakePrlFolder() { std::filesystem::create_directories(dir / "data" / "prlfile"); }
    std::filesystem::path Prl(const std::string& name) const { return dir / "data" / "prlfile" / name; }

    TempDir dir;
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Made<Tzor_MsgSender> sender;
    Made<Tzor_GameSet> set;
};

