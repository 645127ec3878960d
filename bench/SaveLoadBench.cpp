// Save-file benchmarks: a full player record of a well-advanced game (100 owned items, 20 friends,
// 10 place states), enciphered with the authored settings, written and read through the store.
#include "bench/BenchSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/WallClock.h"
#include "game/core/data/serializables/PlayerData.h"
#include "game/core/services/SaveLoadSystem.h"
#include "game/core/utilities/TimeUtils.h"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;
using Tessarin::Corvantine::Core::Data::Attribute;
using Tessarin::Corvantine::Core::Data::Serializables::PlayerData;
using Tessarin::Corvantine::Core::Services::SaveLoadSystem;
using Tessarin::Corvantine::Core::Utilities::TimeUtils;

PlayerData BigRecord() {
    PlayerData d;
    d.DisplayName = "Ava Marquez";
    for (int i = 0; i < 9; ++i) d.Stats.emplace_back(static_cast<Attribute>(i), 1000 * (i + 1));
    for (int i = 0; i < 100; ++i)
        d.OwnedItems.push_back({"item_" + std::to_string(i) + "_cotton_blend", i % 3 == 0, 1});
    for (int i = 0; i < 8; ++i) d.Outfit.push_back("item_" + std::to_string(i * 7) + "_cotton_blend");
    d.HairColor = {0.3529412f, 0.21960784f, 0.14509805f, 1};
    d.Skin = "skin_tan";
    const std::string now = TimeUtils::ToSerializableString(engine::WallClock::Now());
    d.CurrentTask = {"cafe_latte_art", now};
    for (int i = 0; i < 20; ++i) d.Friends.push_back({"character_" + std::to_string(i), i % 6, i * 3});
    for (int i = 0; i < 3; ++i) d.Rivals.push_back({"rival_" + std::to_string(i), i == 0});
    d.GameState = 21;
    for (int i = 0; i < 10; ++i) d.LocationStates.push_back({"place_" + std::to_string(i), i});
    d.LastScene = "HarlemApartment";
    for (int i = 0; i < 20; ++i)
        d.DailyChatStates.push_back({"character_" + std::to_string(i), now, i % 3, i % 2 == 0});
    for (int i = 0; i < 6; ++i) d.CompletedShortTasks.push_back({"short_task_" + std::to_string(i), now});
    for (int i = 0; i < 8; ++i) d.ClaimedLiveRewards.push_back({i % 4, 1500 * i, {"character_1", "character_2"}});
    return d;
}

// An engine on a scratch data folder with one save store, removed afterwards.
class BenchStore {
public:
    BenchStore() : folder("saves") {
        engine::Log::SetEcho(false);
        engine::EngineConfig config;
        config.fixedDelta = 1.0f / 60;
        config.dataDir = folder.Path();
        eng = std::make_unique<engine::Engine>(config);
        store = &eng->Scenes().PersistentScene().CreateObject("Saves").AddComponent<SaveLoadSystem>();
    }
    ~BenchStore() {
        eng.reset();
        engine::Log::SetEcho(true);
    }
    SaveLoadSystem& Store() { return *store; }

private:
    bench::ScratchFolder folder;
    std::unique_ptr<engine::Engine> eng;
    SaveLoadSystem* store = nullptr;
};

void BM_SavePlayerRecordEncrypted(benchmark::State& state) {
    BenchStore bench;
    const PlayerData record = BigRecord();
    bench.Store().Save("player", record);  // from here on each save also refreshes the backup
    for (auto _ : state) bench.Store().Save("player", record);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(record.ToJson().size()));
}
BENCHMARK(BM_SavePlayerRecordEncrypted)->Unit(benchmark::kMicrosecond);

void BM_LoadPlayerRecordEncrypted(benchmark::State& state) {
    BenchStore bench;
    const PlayerData record = BigRecord();
    bench.Store().Save("player", record);
    for (auto _ : state) benchmark::DoNotOptimize(bench.Store().Load<PlayerData>("player"));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(record.ToJson().size()));
}
BENCHMARK(BM_LoadPlayerRecordEncrypted)->Unit(benchmark::kMicrosecond);

// The same work without the disk: JSON, cipher and parse only.
void BM_EncodeAndDecodePlayerRecord(benchmark::State& state) {
    BenchStore bench;
    const PlayerData record = BigRecord();
    for (auto _ : state) {
        const std::string sealed = bench.Store().EncryptData(record.ToJson());
        benchmark::DoNotOptimize(PlayerData::FromJsonText(bench.Store().DecryptData(sealed), "player.json"));
    }
}
BENCHMARK(BM_EncodeAndDecodePlayerRecord)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The floor of one save and one load of the record: the library's plain JSON type writing and
// reading the same document, and AES-CBC of the same bytes with no text encoding around it.
// BM_EncodeAndDecodePlayerRecord above is our figure for the same work; the goal is 1.3x this.
void AesCbc(bool encrypt, const std::string& key, const std::string& in, std::string& out) {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    const unsigned char iv[16] = {};
    const auto* k = reinterpret_cast<const unsigned char*>(key.data());
    EVP_CipherInit_ex(ctx, EVP_aes_256_cbc(), nullptr, k, iv, encrypt ? 1 : 0);
    out.resize(in.size() + 16);
    int written = 0, last = 0;
    EVP_CipherUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &written,
                     reinterpret_cast<const unsigned char*>(in.data()), static_cast<int>(in.size()));
    EVP_CipherFinal_ex(ctx, reinterpret_cast<unsigned char*>(out.data()) + written, &last);
    out.resize(static_cast<size_t>(written + last));
    EVP_CIPHER_CTX_free(ctx);
}

void BM_SaveAndLoadFloor(benchmark::State& state) {
    const PlayerData record = BigRecord();
    const nlohmann::json tree = nlohmann::json::parse(record.ToJson());
    const std::string key(32, 'k');
    std::string sealed, opened;
    for (auto _ : state) {
        const std::string text = tree.dump();
        AesCbc(true, key, text, sealed);
        AesCbc(false, key, sealed, opened);
        benchmark::DoNotOptimize(nlohmann::json::parse(opened));
    }
}
BENCHMARK(BM_SaveAndLoadFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
