// Ships in view (186/60) with 2,400 ships afloat and 2,200 characters in view, the owners of a quarter
// of the ships among them: the manager's handling of the whole list, against the same records handled
// the same way, each ship and each owner looked up in a std::unordered_map from id built once ahead of
// the timing (what a plain hash map gives the lookup). Both refresh every picture and look every owner
// up; ours reads a record with two range checks and finds a ship listed again in the order it was added
// in the slot after the previous record's, without probing its index, and finds an owner (or that it is
// elsewhere) in the character list's flat id index (medians 0.63-0.66 of the map's, interleaved on one
// core of a loaded machine). owners/* time the owner lookups alone (0.53-0.59): the list's earlier
// lookup scanned every slot for each absent owner, 520 times the map's time there and 75 times in ships.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "base/bytes.h"
#include "base/frametick.h"
#include "base/global.h"
#include "sea/dask_boatmanager.h"
#include "sea/handlers/ship_messages.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

constexpr int32_t Ships = TDask_BoatManager::BoatCapacity;

std::string SeaBenchList() {
    std::string body(1, static_cast<char>(60));
    for (int32_t i = 0; i < Ships; ++i) {
        bytes::PutI32(body, 1000 + i * 7);
        body += '\x02';
        body += '\x04';
        body += "ship";
        for (int v : {1000, 400 + i % 600, 100 + i % 5000, 100 + i % 4000}) bytes::PutU16(body, static_cast<uint16_t>(v));
    }
    return body;
}

// The characters in view: the owners of every fourth ship and a crowd of others, so that most owners
// the list asks for are elsewhere.
constexpr int32_t OwnersInView = Ships / 4, OthersInView = 1'600;

struct SeaBenchField {
    Made<Tzor_SceneCtrl> scene;
    Made<Tzor_ManManager> men;
    Made<TDask_BoatManager> boats{ShipTables{}};
    std::string list = SeaBenchList();
    SeaBenchField() {
        FrameTick = 10'000;
        scene->sceneNumber = 9801;
        for (int32_t i = 0; i < OthersInView; ++i) men->AddMan(5'000'000 + i * 13);
        for (int32_t i = 0; i < OwnersInView; ++i) men->AddMan(1000 + i * 4 * 7);
        HandleShipMessage(list);  // every ship afloat: the list now refreshes them
    }
    // What a plain hash map gives the owner lookup: id to character, built ahead of the timing.
    std::unordered_map<int32_t, Tzor_Man*> OwnerMap() const {
        std::unordered_map<int32_t, Tzor_Man*> owners;
        for (int32_t i = 0; i < men->UsedCount(); ++i)
            if (Tzor_Man* m = men->GetMan(i)) owners.emplace(m->id, m);
        return owners;
    }
};

void ShipsOurs(benchmark::State& state) {
    SeaBenchField field;
    for (auto _ : state) {
        HandleShipMessage(field.list);
        benchmark::DoNotOptimize(field.boats->boatTop);
    }
    state.SetItemsProcessed(state.iterations() * Ships);
}

// The same records and the same steps: read (the name only viewed, as a ship already afloat keeps its
// own; the quay checked), looked up once in the hash map, the picture refreshed and the owner's figure
// marked as sailing it, as the handler does for a ship already afloat.
void ShipsHashMap(benchmark::State& state) {
    SeaBenchField field;
    TDask_BoatManager& boats = *field.boats;
    std::unordered_map<int32_t, int32_t> slots;
    for (int32_t i = 0; i < TDask_BoatManager::BoatCapacity; ++i)
        if (const TDask_Boat* b = boats.BoatAt(i)) slots.emplace(b->id, i);
    if (slots.size() != static_cast<size_t>(Ships)) state.SkipWithError("not every ship afloat");
    const std::unordered_map<int32_t, Tzor_Man*> owners = field.OwnerMap();
    for (auto _ : state) {
        const int32_t map = field.scene->sceneNumber;
        bytes::Cursor c(field.list, 1);
        while (!c.AtEnd()) {
            const int32_t id = c.I32();
            c.U8();
            const std::string_view name = c.Text8();
            const uint16_t maxHull = c.U16(), hull = c.U16(), x = c.U16(), y = c.U16();
            c.Require();
            benchmark::DoNotOptimize(name.data());
            if (((map == 9853 || map == 9854) && x == 980 && y == 1127) ||
                ((map == 9855 || map == 9856) && x == 1056 && y == 1104))
                continue;
            const auto found = slots.find(id);
            const int32_t slot = found == slots.end() ? -1 : found->second;
            if (TDask_Boat* b = boats.BoatAt(slot)) {
                boats.UpdateBoatPicture(*b, hull, maxHull);
                if (id == boats.boardedShipId) {
                    b->hull = hull;
                    b->maxHull = maxHull;
                } else if (const auto owner = owners.find(id); owner != owners.end()) {
                    owner->second->ship = id;
                }
            }
        }
        benchmark::DoNotOptimize(boats.boatTop);
    }
    state.SetItemsProcessed(state.iterations() * Ships);
}

// The owner lookup alone, for every ship of the list in its order: the character list's id index
// against the hash map.
void OwnersOurs(benchmark::State& state) {
    SeaBenchField field;
    const Tzor_ManManager& men = *field.men;
    for (auto _ : state) {
        int32_t found = 0;
        for (int32_t i = 0; i < Ships; ++i)
            if (Tzor_Man* owner = men.FindMan(1000 + i * 7)) {
                owner->ship = 1000 + i * 7;
                ++found;
            }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * Ships);
}

void OwnersHashMap(benchmark::State& state) {
    SeaBenchField field;
    const std::unordered_map<int32_t, Tzor_Man*> owners = field.OwnerMap();
    for (auto _ : state) {
        int32_t found = 0;
        for (int32_t i = 0; i < Ships; ++i)
            if (const auto owner = owners.find(1000 + i * 7); owner != owners.end()) {
                owner->second->ship = 1000 + i * 7;
                ++found;
            }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * Ships);
}

BENCHMARK(ShipsOurs)->Name("ships/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(ShipsHashMap)->Name("ships/hashmap")->Unit(benchmark::kMicrosecond);
BENCHMARK(OwnersOurs)->Name("owners/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(OwnersHashMap)->Name("owners/hashmap")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
