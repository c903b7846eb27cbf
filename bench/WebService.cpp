// The web service on loopback under a bounded load: several keep-alive HTTPS clients send a
// fixed number of requests each; the rate is requests answered per second of wall time.
// Mode 10 is the cheapest answer (one row, one small encrypted record); mode 4 stores a 40 KB
// backup text, the heaviest write the game makes.
#include "core/BuildConfig.h"
#include "support/LocalWebService.h"

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

using testing_support::LocalWebService;
using testing_support::TestCertificates;

constexpr int CLIENTS = 4;
constexpr int REQUESTS_PER_CLIENT = 100;

template <typename MakeBody>
void Load(benchmark::State& state, MakeBody makeBody) {
    LocalWebService service{std::string(GetBuildConfig().requestSignature)};
    service.store.SetVersion({100, 100});
    std::atomic<int> answered{0}, failed{0};
    std::atomic<long long> nextId{0};
    for (auto _ : state) {
        std::vector<std::thread> clients;
        for (int c = 0; c < CLIENTS; ++c) {
            clients.emplace_back([&] {
                httplib::SSLClient client("127.0.0.1", service.port);
                client.set_ca_cert_path(TestCertificates::Get().caFile.c_str());
                client.set_keep_alive(true);
                client.set_tcp_nodelay(true);
                for (int i = 0; i < REQUESTS_PER_CLIENT; ++i) {
                    auto result = client.Post("/api/krato/api.php", makeBody(nextId++), "application/x-www-form-urlencoded");
                    (result && result->status == 200 && result->body != "-1" ? answered : failed)++;
                }
            });
        }
        for (auto& client : clients) client.join();
    }
    state.counters["requests/s"] = benchmark::Counter(answered.load(), benchmark::Counter::kIsRate);
    state.counters["failed"] = failed.load();
}

void BM_VersionCheck(benchmark::State& state) {
    const std::string body = "mode=10&sig=" + std::string(GetBuildConfig().requestSignature);
    Load(state, [&](long long) { return body; });
}
BENCHMARK(BM_VersionCheck)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_StoreBackup40KB(benchmark::State& state) {
    const std::string data(40 * 1024, 'Q');  // Base64-like text of a large save
    const std::string prefix = "mode=4&sig=" + std::string(GetBuildConfig().requestSignature) + "&p=12345&uid=111&data=" + data;
    Load(state, [&](long long id) {
        char rid[16];
        std::snprintf(rid, sizeof rid, "%010lld", id);
        return prefix + "&rid=" + rid;
    });
}
BENCHMARK(BM_StoreBackup40KB)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
