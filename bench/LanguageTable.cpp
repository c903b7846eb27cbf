// The language table at boot and on screen set-up: reading one shipped language file into the
// table, and looking a text up by key (every caption of a dialog goes through Get).

#include "core/TextManager.h"

#include <benchmark/benchmark.h>

namespace {

void BM_InitJapanese(benchmark::State& state) {
    for (auto _ : state) TextManager::Init(TextManager::LANGUAGE::JAPANESE);
}
BENCHMARK(BM_InitJapanese);

void BM_GetByKey(benchmark::State& state) {
    TextManager::Init(TextManager::LANGUAGE::JAPANESE);
    for (auto _ : state) benchmark::DoNotOptimize(TextManager::Get(TextManager::KEY::MSG_TEMPLATE_CLOUD_BACKUP_CONFIRM_RESTORE));
}
BENCHMARK(BM_GetByKey);

}  // namespace
