#pragma once
// A world on the manual clock (WorldFixture's) with a scratch save store of its own, made
// before the world and gone after it: everything the world's objects save, up to their last
// OnDestroy, lands in the test's own save and never in the player's.

#include "support/ScopedSaveStore.h"
#include "support/WorldFixture.h"

namespace testing_support {

class SavedWorldFixture : public WorldFixtureWith<ScopedSaveStore> {
protected:
    ScopedSaveStore& store = first;
};

}  // namespace testing_support
