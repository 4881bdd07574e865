/*
 * Gives each test a fresh set of global objects and takes them down again afterwards. SetUp writes
 * the data files, points the roots at them and installs the hooks before it creates the manager
 * and the cache. The hooks read and write members of the fixture, so a test steers the manager by
 * changing those members and reads back what it reported.
 */
#pragma once
// A data root with the standard martial-arts data, the own character, the manager and the picture
// cache on the manual clock; hooks and settings back to their defaults at the end.
#include <gtest/gtest.h>

#include <memory>

#include "base/client_options.h"
#include "base/global.h"
#include "base/settings.h"
#include "martial/kf_effect_cache.h"
#include "martial/kf_script.h"
#include "martial/kf_sprites.h"
#include "martial/quen_kf_unit.h"
#include "media/zor_file.h"
#include "media/zor_graph.h"
#include "platform/clock.h"
#include "player/zor_role.h"
#include "support/kf_writer.h"
#include "support/tempdir.h"

class KfTest : public ::testing::Test {
protected:
    void SetUp() override {
        fixtures::WriteKfData(dir.path());
        SetRoots(dir.path(), dir.path());
        TestKongFuFSPLV = 0;
        make<Tzor_Role>();
        // A reference is needed, since the hooks are shared state and a copy would leave the
        // manager's untouched.
        auto& h = TQuen_KFManager::Hooks();
        h.selfCreatedCount = [this] { return selfCount; };
        h.setSelfCreatedCount = [this](int32_t n) { selfCount = n; };
        // Hands out the member's address, so tables a test fills after SetUp are seen too.
        h.playerSelfCreated = [this] { return &players; };
        TheClientOptions().values[LightEffectsOption] = 1;
        h.playSound = [this](const std::string& name) { sounds.push_back(name); };
        h.scenePicture = [this] { return &scene; };
        // The size has to be set before the fill, which writes 480,000 pixels.
        scene.SetSize(800, 600);
        std::fill_n(scene.Pixels, 800 * 600, uint16_t{0});
        // The tables are loaded when the manager is made, so files and roots must be ready by now.
        make<TQuen_KFManager>();
        make<Tzor_CachePictures>().SetBudget(Tzor_CachePictures::BudgetForTier(3));
    }
    void TearDown() override {
        destroy<TRALD_CooperateLight>();
        destroy<TQuen_KFManager>();
        destroy<Tzor_CachePictures>();
        destroy<Tzor_Role>();
        // The lambdas capture this fixture, which GoogleTest destroys after the test; left in
        // place they would point at a dead object.
        TQuen_KFManager::Hooks() = {};
        TheClientOptions() = {};
        TestKongFuFSPLV = 0;
        SetRoots({}, {});
    }
    TQuen_KFManager& kf() { return the<TQuen_KFManager>(); }
    Tzor_Role& role() { return the<Tzor_Role>(); }
    // Overwrites the art and level in the given slot, so a repeated call with the same slot
    // changes the level.
    void Learn(int32_t slot, uint16_t art, uint16_t level) {
        role().skills[static_cast<size_t>(slot)].skill = art;
        role().skills[static_cast<size_t>(slot)].level = level;
    }
    void AddOwnSelfCreated(uint16_t number, uint8_t base, std::array<uint8_t, 4> layers, std::string name) {
        SelfCreatedArt a;
        a.Number = number;
        a.BaseIndex = base;
        a.Layers = layers;
        a.Sound = 3;
        a.Name = std::move(name);
        kf().OwnSelfCreated.push_back(a);
        // Lookups trust this count rather than the list size, so both must grow together.
        selfCount = static_cast<int32_t>(kf().OwnSelfCreated.size());
    }

    platform::ManualClock clock;
    TempDir dir;
    int32_t selfCount = 0;
    PlayerSelfCreatedTables players;
    std::vector<std::string> sounds;
    Tzor_PlainPic scene;
};
