#pragma once
// Gives a test its own empty save store: a fresh store file in a temporary folder that
// EncryptedPrefs uses until the object goes away, so tests never touch the player's save
// and never see each other's entries. Reopen() closes and opens the same file again, as a
// restart of the game would.

#include "core/EncryptedPrefs.h"
#include "support/TempDir.h"

#include <memory>
#include <optional>

namespace testing_support {

class ScopedSaveStore {
public:
    ScopedSaveStore() { Reopen(); }
    ScopedSaveStore(const ScopedSaveStore&) = delete;
    ScopedSaveStore& operator=(const ScopedSaveStore&) = delete;

    void Reopen() {
        choice.reset();
        store.reset();
        store = engine::PrefsStore::Open(File());
        choice.emplace(store);
    }

    // The raw store, with encrypted keys and values, for tests that look beneath the facade.
    engine::PrefsStore& Raw() { return *store; }
    std::filesystem::path File() const { return dir / "prefs.sqlite"; }
    const TempDir& Dir() const { return dir; }

private:
    TempDir dir{"save"};
    std::shared_ptr<engine::PrefsStore> store;
    std::optional<EncryptedPrefs::StoreChoice> choice;
};

}  // namespace testing_support
