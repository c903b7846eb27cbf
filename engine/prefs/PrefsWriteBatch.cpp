/*
 * Ties one store batch to the lifetime of a stack object, with the open flag ensuring that each
 * BeginBatch gets exactly one EndBatch.
 */
#include "engine/prefs/PrefsWriteBatch.h"

namespace engine {

PrefsWriteBatch::PrefsWriteBatch(PrefsStore& s) : store(&s) { store->BeginBatch(); }

PrefsWriteBatch::~PrefsWriteBatch() {
    if (open) (void)store->EndBatch(false);
}

Status PrefsWriteBatch::Commit() {
    if (!open) return Status::Ok();
    open = false;
    return store->EndBatch(true);
}

void PrefsWriteBatch::Rollback() {
    if (!open) return;
    open = false;
    (void)store->EndBatch(false);
}

}  // namespace engine
