// The resource check on a large broken template: where the error is written is looked up in
// the file's text, which must not cost more than reading the file does. The template is
// 320 KB, its node's name is written after its fields and the same word recurs thousands of
// times before it.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/ResourceCheck.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Template.h"

namespace {

std::string LargeTemplate(std::size_t bytes) {
    std::string text = "{\n  \"children\": [\n";
    while (text.size() < bytes) text += "    { \"tag\": \"Ball\" },\n";
    text += "    { \"tag\": \"Ball\" }\n  ],\n";
    text += "  \"components\": [ { \"type\": \"SphereCollider\", \"radius\": \"big\" } ],\n  \"name\": \"Ball\"\n}\n";
    return text;
}

void BM_CheckLargeBrokenTemplate(benchmark::State& state) {
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("deadshift-bench-check-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Prefabs");
    std::ofstream(root / "Prefabs/Large.json") << LargeTemplate(static_cast<std::size_t>(state.range(0)) * 1024);
    const std::filesystem::path previous = engine::Resources::Root();
    engine::Resources::SetRoot(root);
    for (auto _ : state) {
        engine::Template::ClearCache();
        ResourceCheck check;
        check.CheckTemplates();
        if (check.Errors().size() != 1) state.SkipWithError("the broken template was not reported once");
        benchmark::DoNotOptimize(check.Errors());
    }
    engine::Resources::SetRoot(previous);
    engine::Template::ClearCache();
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_CheckLargeBrokenTemplate)->Arg(320)->Unit(benchmark::kMillisecond);

}  // namespace
