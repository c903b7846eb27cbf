/*
 * Runs a world frame by frame to check two things: a singleton component keeps one instance per
 * world across scene loads, and a fade changes the scene at its darkest point. The registered
 * scenes each build their own copy of the singleton, so loading one while an instance lives brings
 * about the duplicate case. FadeTest takes over the same setup and scene names with a FadeManager
 * in each scene. It keeps a pointer to the first fader, which stays valid only because that fader
 * outlives the scene it came from.
 */
#include "core/ComponentWithInit.h"
#include "core/FadeManager.h"
#include "core/SingletonComponent.h"
#include "engine/scene/World.h"
#include "engine/time/ManualClock.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;

class SoundManager : public SingletonComponent<SoundManager> {
public:
    // Shared by the whole process and so outliving a test's world; SetUp zeroes it, or the counts
    // of 1 expected below would depend on the tests that ran before.
    static inline int initCount = 0;

protected:
    void Init() override { ++initCount; }
};

class SingletonTest : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        SoundManager::initCount = 0;
        world.Scenes().Register("TopScene", [](engine::World& w) {
            w.CreateGameObject("SoundManager").AddComponent<SoundManager>();
            w.CreateGameObject("Canvas");
        });
        world.Scenes().Register("RaceScene", [](engine::World& w) {
            w.CreateGameObject("SoundManager").AddComponent<SoundManager>();
        });
    }
};

TEST_F(SingletonTest, InstanceIsEmptyUntilAnObjectExistsThenInitsOnce) {
    EXPECT_EQ(SoundManager::In(world), nullptr);
    GameObject& object = world.CreateGameObject("SoundManager");
    SoundManager& manager = object.AddComponent<SoundManager>();
    EXPECT_EQ(SoundManager::In(world), &manager);
    // Asked a second time on purpose: a repeated lookup must not run Init again, which the count
    // below would show.
    EXPECT_EQ(SoundManager::In(world), &manager);
    EXPECT_TRUE(manager.IsInitialized());
    EXPECT_EQ(SoundManager::initCount, 1);
}

TEST_F(SingletonTest, TheFirstSurvivesSceneLoadsAndLaterCopiesDestroyThemselves) {
    world.LoadSceneNow("TopScene");
    SoundManager* first = SoundManager::In(world);
    ASSERT_NE(first, nullptr);
    // Ends on RaceScene so that the Canvas check after the loop means something: TopScene was
    // loaded in between, and its plain object must be gone.
    for (const char* scene : {"RaceScene", "TopScene", "RaceScene"}) {
        world.LoadScene(scene);
        Frame();
        Frame();
        EXPECT_EQ(SoundManager::In(world), first) << scene;
        EXPECT_EQ(world.FindObjectsOfType<SoundManager>().size(), 1u) << scene;
    }
    // Four loads built four SoundManagers, one at the start and three in the loop, yet only the
    // first may reach Init.
    EXPECT_EQ(SoundManager::initCount, 1);
    EXPECT_EQ(world.Find("Canvas"), nullptr);
}

TEST_F(SingletonTest, EachWorldFindsItsOwnInstance) {
    SoundManager& mine = world.CreateGameObject("SoundManager").AddComponent<SoundManager>();
    ASSERT_EQ(SoundManager::In(world), &mine);
    ASSERT_EQ(SoundManager::Instance(), &mine);
    {
        engine::ManualClock otherClock;
        engine::World other(otherClock);  // current while it lives
        EXPECT_EQ(SoundManager::In(other), nullptr) << "the first world's instance is not the other's";
        EXPECT_EQ(SoundManager::Instance(), nullptr) << "the current world is the other";
        SoundManager& theirs = other.CreateGameObject("SoundManager").AddComponent<SoundManager>();
        EXPECT_EQ(SoundManager::In(other), &theirs);
        EXPECT_EQ(SoundManager::In(world), &mine);
        EXPECT_EQ(SoundManager::Instance(), &theirs);
        world.MakeCurrent();
        EXPECT_EQ(SoundManager::Instance(), &mine);
        // Current again before it is destroyed, so the check after the block shows Instance()
        // returning to the first world when the current one goes.
        other.MakeCurrent();
    }
    EXPECT_EQ(SoundManager::Instance(), &mine);
}

class FadeTest : public SingletonTest {
protected:
    void SetUp() override {
        // Must come first: the registrations below reuse its scene names, and in the other order
        // the scenes would end up without a FadeManager.
        SingletonTest::SetUp();
        world.Scenes().Register("TopScene", [](engine::World& w) {
            w.CreateGameObject("FadeManager").AddComponent<FadeManager>();
            w.CreateGameObject("TopCanvas");
        });
        world.Scenes().Register("RaceScene", [](engine::World& w) {
            w.CreateGameObject("FadeManager").AddComponent<FadeManager>();  // the scene's own copy
            w.CreateGameObject("RaceCanvas");
        });
        world.LoadSceneNow("TopScene");
        Frame();
        fader = FadeManager::In(world);
        ASSERT_NE(fader, nullptr);
    }
    FadeManager* fader = nullptr;
};

TEST_F(FadeTest, OneSecondOutLoadOneSecondIn) {
    // The checks fall at about 0.5, 0.95, 1.05, 1.85 and 2.1 s: half dark, nearly dark in the old
    // scene, just loaded, nearly clear, done.
    fader->LoadScene("RaceScene", 1.0f);
    EXPECT_TRUE(fader->isFading);
    RunFor(0.5f);
    EXPECT_NEAR(fader->fadeAlpha, 0.5f, 0.03f);
    RunFor(0.45f);
    EXPECT_EQ(world.ActiveSceneName(), "TopScene");
    EXPECT_GT(fader->fadeAlpha, 0.9f);
    RunFor(0.1f);
    EXPECT_EQ(world.ActiveSceneName(), "RaceScene") << "loaded after about 1 s, under the rectangle";
    EXPECT_NE(world.Find("RaceCanvas"), nullptr);
    EXPECT_GT(fader->fadeAlpha, 0.9f);
    EXPECT_EQ(FadeManager::In(world), fader) << "the fader survived and its copy went";
    EXPECT_EQ(world.FindObjectsOfType<FadeManager>().size(), 1u);
    RunFor(0.8f);
    EXPECT_TRUE(fader->isFading);
    EXPECT_LT(fader->fadeAlpha, 0.25f);
    RunFor(0.25f);
    EXPECT_FALSE(fader->isFading);
    EXPECT_LT(fader->fadeAlpha, 0.05f);
}

TEST_F(FadeTest, TimeScaleZeroHoldsTheFadeAndBadInputsDoNotStick) {
    fader->LoadScene("RaceScene", 1.0f);
    RunFor(0.5f);
    world.GetClock().SetTimeScale(0.0f);
    Frame();  // the step taken before the pause still shows
    const float held = fader->fadeAlpha;
    // Longer than the whole 2 s fade, so a fade running on unscaled time would finish here and
    // change the scene.
    RunFor(3.0f);
    EXPECT_EQ(fader->fadeAlpha, held);
    EXPECT_EQ(world.ActiveSceneName(), "TopScene");
    world.GetClock().SetTimeScale(1.0f);
    RunFor(2.5f);
    EXPECT_FALSE(fader->isFading);

    // A zero interval changes scene at once; an unknown scene fades back into this one.
    fader->LoadScene("TopScene", 0.0f);
    RunFor(0.1f);
    EXPECT_FALSE(fader->isFading);
    // A step divided by a zero interval can give NaN, which an ordinary comparison would not name
    // clearly.
    EXPECT_FALSE(std::isnan(fader->fadeAlpha));
    EXPECT_EQ(world.ActiveSceneName(), "TopScene");
    fader->LoadScene("NoSuchScene", 0.2f);
    // 0.2 s out and 0.2 s back in make 0.4 s; the rest is slack for whole frames.
    RunFor(0.6f);
    EXPECT_FALSE(fader->isFading);
    EXPECT_EQ(world.ActiveSceneName(), "TopScene");
}

}  // namespace
