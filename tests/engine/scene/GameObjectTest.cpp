/*
 * Checks how game objects live in a world: the order of component callbacks, activation, deferred
 * destruction, lookups, sibling order and transforms. Most lifecycle tests attach a Recorder, step
 * the world with Frame or RunFor, and compare the shared log with the expected calls. Destroy
 * marks its target at once but frees it at a later frame's safe point, so tests read handles, and
 * not the old references, once that frame has run.
 */
#include "engine/scene/World.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Component;
using engine::GameObject;
using engine::Handle;
using engine::Quaternion;
using engine::Vector3;

// Writes every lifecycle call it receives into a shared log.
class Recorder : public Component {
public:
    // The log is held by reference and must outlive the component. The id tells several recorders
    // on one object apart.
    Recorder(std::vector<std::string>& log_, std::string id_ = "") : log(log_), id(std::move(id_)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    // With id "a" an entry reads "a:Update"; with no id it is the bare "Update".
    void Note(const char* what) { log.push_back(id.empty() ? what : id + ":" + what); }
    std::vector<std::string>& log;
    std::string id;
};

// The log outlives the world, which still reports OnDestroy when it is torn down.
struct LogHolder {
    std::vector<std::string> log;
};
// Bases are destroyed in reverse order, so LogHolder has to come first in this list to be still
// there when the world goes down.
class GameObjectTest : protected LogHolder, public testing_support::WorldFixture {};

TEST_F(GameObjectTest, LifecycleRunsInOrderAcrossAFramesLife) {
    GameObject& object = world.CreateGameObject("Thing");
    object.AddComponent<Recorder>(log);
    // Both calls happen inside AddComponent because the object is active; Start is held back until
    // the next frame.
    EXPECT_EQ(log, (std::vector<std::string>{"Awake", "OnEnable"}));

    log.clear();
    Frame(0.02f);  // exactly one fixed step
    EXPECT_EQ(log, (std::vector<std::string>{"Start", "FixedUpdate", "Update", "LateUpdate"}));

    log.clear();
    object.SetActive(false);
    Frame();
    object.SetActive(true);
    // The frame run while inactive adds nothing, and waking up again repeats neither Awake nor, at
    // this point, Start.
    EXPECT_EQ(log, (std::vector<std::string>{"OnDisable", "OnEnable"}));

    log.clear();
    world.Destroy(object);
    EXPECT_TRUE(log.empty()) << "destruction waits for the safe point";
    Frame(0.01f);
    // An object marked for destruction gets no Update in its last frame, just the two closing
    // calls.
    EXPECT_EQ(log, (std::vector<std::string>{"OnDisable", "OnDestroy"}));
}

TEST_F(GameObjectTest, InactiveObjectsWakeOnlyWhenActivated) {
    GameObject& parent = world.CreateGameObject("Parent");
    parent.SetActive(false);
    GameObject& child = world.CreateGameObject("Child", &parent.GetTransform());
    child.AddComponent<Recorder>(log);
    Frame();
    // The child's own flag is on, but an inactive parent is enough to hold back even Awake.
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());

    parent.SetActive(true);
    // Activating the parent wakes the child within the call, before any frame runs. That leaves
    // two entries, so Start lands at index 2 after the next frame.
    EXPECT_EQ(log, (std::vector<std::string>{"Awake", "OnEnable"}));
    Frame();
    EXPECT_EQ(log.at(2), "Start");
}

TEST_F(GameObjectTest, SceneObjectsAwakeAfterTheWholeSceneIsBuilt) {
    // An Awake that looks up an object created after it in the same scene must find it.
    struct FindsLater : Component {
        GameObject* found = nullptr;
        // Runs once the builder below has returned. Were it run inside AddComponent, "Later" would
        // not exist yet and found would stay null.
        void Awake() override { found = GetWorld().Find("Later"); }
    };
    FindsLater* finder = nullptr;
    world.Scenes().Register("Test", [&](engine::World& w) {
        finder = &w.CreateGameObject("First").AddComponent<FindsLater>();
        w.CreateGameObject("Later");
    });
    world.LoadSceneNow("Test");
    ASSERT_NE(finder, nullptr);
    EXPECT_NE(finder->found, nullptr);
}

TEST_F(GameObjectTest, DestroyingItselfMidFrameIsSafeAndHandlesReadAsGone) {
    // A button that closes its own dialog: destroyed from its own Update, it finishes the
    // frame intact and is gone afterwards, together with its children.
    struct SelfDestruct : Recorder {
        using Recorder::Recorder;
        // Logs first, then asks for destruction of the object it is running on. Destroy must only
        // mark it, since this function still uses the object afterwards.
        void Update() override {
            Recorder::Update();
            GetWorld().Destroy(GetGameObject());
            EXPECT_EQ(GetGameObject().Name(), "Dialog");  // still intact this frame
        }
    };
    GameObject& dialog = world.CreateGameObject("Dialog");
    GameObject& button = world.CreateGameObject("Button", &dialog.GetTransform());
    dialog.AddComponent<SelfDestruct>(log);
    // Handles turn false when their target is destroyed. The references dialog and button dangle
    // after the frame, so the checks below do not touch them.
    Handle<GameObject> dialogHandle(&dialog);
    Handle<GameObject> buttonHandle(&button);
    Handle<SelfDestruct> componentHandle(dialog.GetComponent<SelfDestruct>());

    Frame();
    EXPECT_FALSE(dialogHandle);
    EXPECT_FALSE(buttonHandle);
    EXPECT_FALSE(componentHandle);
    EXPECT_EQ(world.ObjectCount(), 0u);
    EXPECT_EQ(log, (std::vector<std::string>{"Awake", "OnEnable", "Start", "Update", "OnDisable", "OnDestroy"}))
        << "no LateUpdate once destruction was asked for";
}

TEST_F(GameObjectTest, DelayedDestroyWaitsForGameTime) {
    GameObject& object = world.CreateGameObject("Bullet");
    Handle<GameObject> handle(&object);
    world.Destroy(object, 0.5f);
    // The timer counts scaled time: 0.45 s leaves 0.05 s to go, the paused second adds nothing,
    // and the final 0.1 s takes it to 0.55 s, past the 0.5 s limit.
    RunFor(0.45f);
    EXPECT_TRUE(handle);
    world.GetClock().SetTimeScale(0.0f);
    RunFor(1.0f);
    EXPECT_TRUE(handle) << "a paused game holds delayed destruction";
    world.GetClock().SetTimeScale(1.0f);
    RunFor(0.1f);
    EXPECT_FALSE(handle);
}

TEST_F(GameObjectTest, DestroyingOneComponentKeepsTheObject) {
    GameObject& object = world.CreateGameObject("Thing");
    Recorder& a = object.AddComponent<Recorder>(log, "a");
    object.AddComponent<Recorder>(log, "b");
    Handle<Recorder> handle(&a);
    world.Destroy(a);
    Frame();
    EXPECT_FALSE(handle);
    ASSERT_EQ(object.Components().size(), 1u);
    // Component a was marked before its first frame, so it never updates, yet it was awake and
    // still gets its OnDestroy.
    EXPECT_EQ(std::count(log.begin(), log.end(), "a:Update"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "b:Update"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "a:OnDestroy"), 1);
}

TEST_F(GameObjectTest, LookUpsByNamePathTagAndType) {
    GameObject& bg = world.CreateGameObject("ImageBG");
    GameObject& dialog = world.CreateGameObject("ImageDialog", &bg.GetTransform());
    GameObject& close = world.CreateGameObject("ButtonClose", &dialog.GetTransform());
    GameObject& hidden = world.CreateGameObject("Hidden");
    hidden.SetActive(false);
    GameObject& zombieA = world.CreateGameObject("ZombieA");
    GameObject& zombieB = world.CreateGameObject("ZombieB");
    zombieA.SetTag("Zombie");
    zombieB.SetTag("Zombie");
    hidden.SetTag("Zombie");
    hidden.AddComponent<Recorder>(log);
    zombieB.AddComponent<Recorder>(log);

    EXPECT_EQ(bg.GetTransform().Find("ImageDialog/ButtonClose"), &close.GetTransform());
    EXPECT_EQ(bg.GetTransform().Find("ImageDialog/Missing"), nullptr);
    // A world path starts at a root object, while the transform search above starts below the
    // transform it is called on. A bare name, as in the next line, matches at any depth.
    EXPECT_EQ(world.Find("ImageBG/ImageDialog/ButtonClose"), &close);
    EXPECT_EQ(world.Find("ButtonClose"), &close);
    EXPECT_EQ(world.Find("Hidden"), nullptr) << "inactive objects are not found by name";
    EXPECT_EQ(hidden.GetTransform().Find(""), &hidden.GetTransform());
    EXPECT_EQ(world.FindWithTag("Zombie"), &zombieA);
    // The hidden object carries the same tag but is left out, and the matches come in creation
    // order.
    EXPECT_EQ(world.FindGameObjectsWithTag("Zombie"), (std::vector<GameObject*>{&zombieA, &zombieB}));
    EXPECT_EQ(world.FindObjectOfType<Recorder>(), zombieB.GetComponent<Recorder>());
    // Passing true includes inactive objects. hidden was created before zombieB, so it is now the
    // first match.
    EXPECT_EQ(world.FindObjectOfType<Recorder>(true), hidden.GetComponent<Recorder>());
    EXPECT_EQ(bg.GetComponentInChildren<Recorder>(), nullptr);
}

TEST_F(GameObjectTest, AHiddenDialogIsFoundByPathWhenAskedFor) {
    GameObject& canvas = world.CreateGameObject("CanvasOptionDialog");
    GameObject& bg = world.CreateGameObject("ImageBG", &canvas.GetTransform());
    GameObject& close = world.CreateGameObject("ButtonClose", &bg.GetTransform());
    canvas.SetActive(false);  // dialogs start hidden

    // Only the canvas is switched off; the button's own flag is still on, but a plain search skips
    // it because of its ancestor.
    EXPECT_EQ(world.Find("CanvasOptionDialog/ImageBG/ButtonClose"), nullptr);
    EXPECT_EQ(world.Find("CanvasOptionDialog/ImageBG/ButtonClose", true), &close);
    EXPECT_EQ(GameObject::Find("CanvasOptionDialog", true), &canvas);
    world.Destroy(canvas);
    // No frame has run since Destroy, so lookups must skip marked objects even while these still
    // exist.
    EXPECT_EQ(world.Find("CanvasOptionDialog/ImageBG/ButtonClose", true), nullptr) << "a doomed dialog is gone already";
}

TEST_F(GameObjectTest, SiblingOrderCanBeChanged) {
    GameObject& canvas = world.CreateGameObject("Canvas");
    GameObject& a = world.CreateGameObject("A", &canvas.GetTransform());
    GameObject& b = world.CreateGameObject("B", &canvas.GetTransform());
    GameObject& c = world.CreateGameObject("C", &canvas.GetTransform());
    // The order goes from A, B, C to B, C, A here, then to C, B, A, and index 99 finally moves B
    // behind A for C, A, B.
    a.GetTransform().SetAsLastSibling();
    EXPECT_EQ(canvas.GetTransform().GetChild(2), &a.GetTransform());
    c.GetTransform().SetAsFirstSibling();
    EXPECT_EQ(c.GetTransform().GetSiblingIndex(), 0);
    b.GetTransform().SetSiblingIndex(99);  // clamped to the end
    std::vector<std::string> names;
    for (auto* t : canvas.GetTransform().Children()) names.push_back(t->GetGameObject().Name());
    EXPECT_EQ(names, (std::vector<std::string>{"C", "A", "B"}));
}

TEST_F(GameObjectTest, WorldPoseFollowsTheParentChain) {
    GameObject& car = world.CreateGameObject("Car");
    GameObject& gun = world.CreateGameObject("GunPoint", &car.GetTransform());
    car.GetTransform().SetLocalPosition({14.0f, 0.5f, 10.0f});
    car.GetTransform().SetLocalRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    car.GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
    gun.GetTransform().SetLocalPosition({0.0f, 1.0f, 1.0f});

    const Vector3 p = gun.GetTransform().Position();
    // The gun's offset (0, 1, 1) is scaled by 2 to (0, 2, 2), turned 90 degrees about y to (2, 2,
    // 0), and added to the car's (14, 0.5, 10), which gives (16, 2.5, 10).
    EXPECT_NEAR(p.x, 16.0f, 1e-4f);  // forward of a car turned right is +x
    EXPECT_NEAR(p.y, 2.5f, 1e-4f);
    EXPECT_NEAR(p.z, 10.0f, 1e-4f);

    // Setting a world position must undo the parent's pose: 2 units along world z from the car
    // become (-1, 0, 0) in its turned, doubled space. Reading it back checks both directions.
    gun.GetTransform().SetPosition({14.0f, 0.5f, 12.0f});
    const Vector3 back = gun.GetTransform().Position();
    EXPECT_NEAR(back.z, 12.0f, 1e-4f);
    EXPECT_NEAR(back.x, 14.0f, 1e-4f);

    // Re-parenting keeps the world pose; the parent cannot move under its own child.
    gun.GetTransform().SetParent(nullptr);
    // Without a parent, local and world position are the same, so the world z of 12 shows up here.
    EXPECT_NEAR(gun.GetTransform().LocalPosition().z, 12.0f, 1e-4f);
    gun.GetTransform().SetParent(&car.GetTransform());
    // The gun hangs under the car again, so this would close a loop in the hierarchy; the call is
    // ignored and the car stays a root.
    car.GetTransform().SetParent(&gun.GetTransform());
    EXPECT_EQ(car.GetTransform().Parent(), nullptr);
}

}  // namespace
