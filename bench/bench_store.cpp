// Preference store: a read against a write with its commit, side by side on the same file.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/core/TempDir.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/runtime/Engine.h"
#include "game/foundation/DataSaved.h"
#include "game/foundation/UtilGame.h"

namespace {

// A store on disk with a saved game's worth of entries, in a directory removed afterwards.
struct StoreOnDisk {
    engine::TempDir dir{"bench-store"};  // TMPDIR picks the disk to measure
    engine::Engine engine;
    engine::PreferenceStore* store = nullptr;

    StoreOnDisk() {
        store = &engine.add<engine::PreferenceStore>(dir.path());
        for (int w = 0; w < 4; ++w) DataSaved::Set_Current_Level(static_cast<Type_Map>(w), 3);
        DataSaved::Set_Sum_Money(Type_Money::Coin, 100);
        for (int s = 0; s < 3; ++s) (void)DataSaved::Get_Status_Setting(static_cast<Type_Setting>(s));
    }
};

void BM_Store_Read(benchmark::State& state) {
    StoreOnDisk s;
    const std::string key = UtilGame::Compose_Key_Data("KEY_Current_Level_2", "none");
    for (auto _ : state) benchmark::DoNotOptimize(s.store->get_int(key, -1));
}
BENCHMARK(BM_Store_Read);

void BM_UtilGame_Read(benchmark::State& state) {
    StoreOnDisk s;
    for (auto _ : state) benchmark::DoNotOptimize(DataSaved::Get_Current_Level(Type_Map::Map_3));
}
BENCHMARK(BM_UtilGame_Read);

void BM_Setting_Read(benchmark::State& state) {
    StoreOnDisk s;
    for (auto _ : state) benchmark::DoNotOptimize(DataSaved::Get_Status_Setting(Type_Setting::Sound));
}
BENCHMARK(BM_Setting_Read);

void BM_Store_Write_Commit(benchmark::State& state) {
    StoreOnDisk s;
    const std::string key = UtilGame::Compose_Key_Data("KEY_Total_Level_And_Die", "none");
    std::int32_t v = 0;
    for (auto _ : state) benchmark::DoNotOptimize(s.store->set_int(key, ++v));
}
BENCHMARK(BM_Store_Write_Commit)->UseRealTime();

// As the game writes: now and then, with the disk done with the last one (a checkpoint or a
// level change, never every frame).
void BM_Store_Write_Spaced(benchmark::State& state) {
    StoreOnDisk s;
    const std::string key = UtilGame::Compose_Key_Data("KEY_Total_Level_And_Die", "none");
    std::int32_t v = 0;
    for (auto _ : state) {
        state.PauseTiming();
        s.store->wait_until_on_disk();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        state.ResumeTiming();
        benchmark::DoNotOptimize(s.store->set_int(key, ++v));
    }
}
BENCHMARK(BM_Store_Write_Spaced)->UseRealTime()->Iterations(300);

void BM_Store_Write_Memory(benchmark::State& state) {
    engine::Engine engine;
    auto& store = engine.add<engine::PreferenceStore>();
    std::int32_t v = 0;
    for (auto _ : state) benchmark::DoNotOptimize(store.set_int("KEY_Total_Level_And_Die_none_x", ++v));
}
BENCHMARK(BM_Store_Write_Memory);

}  // namespace

BENCHMARK_MAIN();
