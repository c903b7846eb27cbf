#pragma once
// A write batch of the preference store: every entry written while the scope is open commits
// together, in one durable commit, or not at all. Commit() ends it successfully; leaving the
// scope without Commit() (an early return, an exception) rolls every write of the batch back.
//
// Scopes nest: an inner batch joins the outer one, its Commit() only hands its writes to the
// outer scope, and an inner batch that is abandoned dooms the outer one too, whose Commit()
// then rolls everything back and reports the failure. So a whole backup restore wrapped in
// one batch leaves either the old save or the new one, never a mixture.
//
// Lives on the stack of the code that writes one record; the store must outlive it.

#include "engine/prefs/PrefsStore.h"

namespace engine {

class PrefsWriteBatch {
public:
    explicit PrefsWriteBatch(PrefsStore& store);
    ~PrefsWriteBatch();
    PrefsWriteBatch(const PrefsWriteBatch&) = delete;
    PrefsWriteBatch& operator=(const PrefsWriteBatch&) = delete;

    // Ends the scope. For the outermost scope this is the durable commit; it fails (and rolls
    // back) when a write inside failed or an inner scope was abandoned. Further calls do nothing.
    Status Commit();
    // Ends the scope and throws every write of the batch away.
    void Rollback();

private:
    PrefsStore* store;
    bool open = true;
};

}  // namespace engine
