/*
 * Keeps one list of plain function pointers, which Register fills and ReleaseUnused walks.
 */
#include "engine/resources/ResourceCaches.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
// Built on first call, so a static initialiser elsewhere can register before this file's own
// statics exist.
std::vector<void (*)()>& Releasers() {
    static std::vector<void (*)()> releasers;
    return releasers;
}
}  // namespace

void ResourceCaches::Register(void (*releaseUnused)()) {
    auto& all = Releasers();
    if (releaseUnused && std::find(all.begin(), all.end(), releaseUnused) == all.end()) all.push_back(releaseUnused);
}

void ResourceCaches::ReleaseUnused() {
    // A release function must not register a new one: push_back could reallocate the vector under
    // this loop.
    for (auto* release : Releasers()) release();
}

}  // namespace engine
