#pragma once
// The running game world: it owns every game object (and through them every component), the
// frame clock, the waiting tasks, the registry of scenes and the systems it runs (the physics,
// the tweens: see WorldSystem), and it runs the frame loop. One World exists per game process (tests make their own); the most
// recently constructed (or MakeCurrent) live one is World::Current(), which is what the
// static look-ups (GameObject::Find, singletons) use.
//
// One frame (RunFrame):
//   clock advance; Input hook; fixed steps (FixedUpdate, then the systems' fixed step: physics,
//   trigger contacts) as often as game time requires, at most MaxFixedStepsPerFrame; frame
//   services pumped (the web client's callbacks); pending Start calls; Update; waiting tasks;
//   the systems' after-update (tweens); LateUpdate; the
//   safe point (work posted from other threads, in order; destructions that are due; then a
//   requested scene load); Draw hook.
// Destroying objects and loading scenes only take effect at the safe point, so any code in
// the frame may ask for them, including code running on the object being destroyed. Post is
// the one way into the world from another thread: everything else is game thread only.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/EnabledList.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/PostQueue.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/WorldSystem.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/time/Clock.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class FramePhases;
class FrameService;
class PhysicsWorld;
class Template;
class TimeSource;
class TweenManager;

class World {
public:
    explicit World(TimeSource& timeSource);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world the static look-ups (GameObject::Find, singletons) use: the most recently
    // constructed or MakeCurrent live one. Everything else a world holds is its own.
    static World* Current();
    void MakeCurrent();

    // ---- per-world registries
    // One T for this world, made on first use and destroyed with the world after its objects
    // (the UI's draw list, a singleton's cached instance): nothing a component registers is
    // shared with another world in the same process. Systems are reached through System<T>().
    template <typename T>
    T& Local() {
        auto& slot = locals[std::type_index(typeid(T))];
        if (!slot) slot = std::make_unique<LocalValue<T>>();
        return static_cast<LocalValue<T>&>(*slot).value;
    }
    // The enabled components of kind T that registered themselves (see EnabledList).
    template <typename T>
    EnabledList<T>& Enabled() { return Local<EnabledList<T>>(); }

    // Frames run so far; the current frame's number while one runs.
    std::uint64_t FrameCount() const { return frameCount; }
    // Changes whenever the object tree changes shape: an object made, destroyed, moved to
    // another parent or sibling place, or a component added, destroyed, enabled or disabled. Caches of the
    // tree (the UI's draw list) are rebuilt when it moves.
    std::uint64_t StructureVersion() const { return structureVersion; }
    void NoteStructureChanged() { ++structureVersion; }

    Clock& GetClock() { return clock; }
    const Clock& GetClock() const { return clock; }
    // Game time (s) between the physics' present state and the end of this frame's game time:
    // what the fixed steps have not simulated yet, in [0, fixed step). Inside a fixed step it
    // counts that step as done. A position read with it can be put on the frame's clock.
    double PhysicsLagSeconds() const {
        return clock.InFixedStep() ? fixedAccumulator - clock.FixedDeltaTime() : fixedAccumulator;
    }
    // The world's wall clock (WallClock reads the current world's): its frame clock's source
    // unless another was set. SetWallClock(nullptr) goes back to the frame clock's source;
    // the source set must outlive its use here.
    const TimeSource& WallTime() const { return *(wallTime ? wallTime : &timeSource); }
    void SetWallClock(const TimeSource* source) { wallTime = source; }
    TaskScheduler& Tasks() { return tasks; }
    SceneRegistry& Scenes() { return scenes; }

    // ---- systems
    // The system of kind T (a default-constructible WorldSystem) this world runs, made the
    // first time it is asked for and run every frame from then on.
    template <typename T>
    T& System() {
        auto& slot = locals[std::type_index(typeid(T))];
        if (!slot) {
            auto made = std::make_unique<LocalValue<T>>();
            systems.push_back(&made->value);
            slot = std::move(made);
        }
        return static_cast<LocalValue<T>&>(*slot).value;
    }
    // The two every game world uses; the caller includes the system's header.
    template <typename T = TweenManager>
    T& Tweens() { return System<T>(); }
    template <typename T = PhysicsWorld>
    T& Physics() { return System<T>(); }

    // ---- objects
    // A new, active, empty object (root, or child of parent).
    GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);

    // Builds a template's object tree at a world pose (under parent when given, keeping that
    // world pose); the tree's Awake/OnEnable run once all of it exists. A broken template
    // raises TemplateError and leaves nothing behind.
    GameObject& Instantiate(const Template& source, const Vector3& position = {},
                            const Quaternion& rotation = {}, Transform* parent = nullptr);
    // Loads the template by resource path first; nullptr (nothing built) when it is missing.
    GameObject* Instantiate(std::string_view templatePath, const Vector3& position = {},
                            const Quaternion& rotation = {}, Transform* parent = nullptr);

    // Destroys the object and its children at the safe point of this frame, or of the first
    // frame at least delaySeconds of game time later.
    void Destroy(GameObject& object, float delaySeconds = 0.0f);
    void Destroy(Component& component);
    // Keeps the object's whole tree (marks its root) across scene loads.
    void DontDestroyOnLoad(GameObject& object);

    // ---- look-ups (active objects only unless told otherwise, in creation order)
    // By name, or by path from a root object ("CanvasDialog/ImageBG/ButtonClose");
    // includeInactive also finds hidden objects (a dialog before it opens).
    GameObject* Find(std::string_view name, bool includeInactive = false) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& o : objects)
            if (!o->destroyRequested && (includeInactive || o->ActiveInHierarchy()))
                if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& o : objects)
            if (!o->destroyRequested && (includeInactive || o->ActiveInHierarchy()))
                for (auto* t : o->GetComponents<T>()) out.push_back(t);
        return out;
    }
    const std::vector<Transform*>& Roots() const { return roots; }
    std::size_t ObjectCount() const { return objects.size(); }

    // ---- scenes
    // Asks for the named scene; at the safe point every object not kept across loads is
    // destroyed and the scene is built. Throws std::invalid_argument for an unknown name.
    void LoadScene(std::string_view name);
    const std::string& ActiveSceneName() const { return activeScene; }
    // Builds a scene at once, outside the frame loop (start-up, tests).
    void LoadSceneNow(std::string_view name);

    // ---- frame loop
    void SetFramePhases(FramePhases* phases) { framePhases = phases; }
    // The longest step a frame takes (s; 0, the default, for no bound): a frame the device
    // took longer over (a hitch, a scene's build) counts only that long on every clock the
    // game reads from the frame (game time, real time, the physics), so the game runs slow for
    // a moment rather than leaping, and a race's frames stay within what a run may hold.
    void SetMaxFrameSeconds(double seconds) { maxFrameSeconds = seconds > 0.0 ? seconds : 0.0; }
    // Rounds every frame's elapsed time down to whole ticks of 1/ticksPerSecond s (0, the
    // default, for none), the rest carried into the next frame so no time is lost: a device's
    // jittering frames then take a few distinct steps, which a race's run keeps compactly. A
    // frame of at least one tick's worth more than the grid's multiple stays that multiple.
    // Applied before the bound, so a bound on the grid is never crossed.
    void SetFrameGrid(double ticksPerSecond) {
        frameGrid = ticksPerSecond > 0.0 ? ticksPerSecond : 0.0;
        frameGridCarry = 0.0;
    }
    // Pumped every frame before Update, in the order added; a service added twice is pumped
    // once. Adding or removing one while services are being pumped takes effect from the next
    // frame's pump (a removed one is not pumped again).
    void AddFrameService(FrameService& service);
    void RemoveFrameService(FrameService& service);
    // Whether any frame service waits on the outside world now (FrameService::WaitsOnOutside).
    bool WaitsOnOutside() const;

    // Runs the work on the game thread at this frame's safe point (the next one when called
    // during or after it), in the order posted, each item once. Safe from any thread.
    // Answers false once the world is being destroyed.
    bool Post(std::function<void()> work) { return posted->Post(std::move(work)); }
    // The queue behind Post, for a thread or SDK that may outlive the world: posting to it
    // after the world is gone answers false and drops the work.
    std::shared_ptr<PostQueue> PostTarget() const { return posted; }

    // Runs one frame, its length read from the time source since the previous frame.
    void RunFrame();

private:
    friend class GameObject;
    friend class Transform;
    friend class Component;
    friend class TemplateInstantiator;

    // Lifecycle plumbing used by GameObject and Component.
    void OnComponentAdded(Component& c);
    void ActivateComponent(Component& c);    // Awake if needed, then OnEnable if enabled
    void DeactivateComponent(Component& c);  // OnDisable if it had OnEnable
    void RunAwakeAndEnable(GameObject& root);

    void FixedStep();
    void PumpFrameServices();
    void RunStarts();
    void ProcessDestroys();
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& c);
    void UnloadAndBuild(const std::string& name);
    void BuildSceneFile(const std::string& resourcePath);
    void DiscardTree(GameObject& root);

    struct LocalSlot {
        virtual ~LocalSlot() = default;
    };
    template <typename T>
    struct LocalValue : LocalSlot {
        T value{};
    };
    // First member, so it is destroyed last: components leave their lists while objects die.
    std::unordered_map<std::type_index, std::unique_ptr<LocalSlot>> locals;
    std::vector<WorldSystem*> systems;  // in the order first reached; owned by locals
    std::uint64_t frameCount = 0;
    std::uint64_t structureVersion = 0;

    TimeSource& timeSource;
    const TimeSource* wallTime = nullptr;  // none: timeSource
    double lastSourceSeconds = 0.0;
    double maxFrameSeconds = 0.0;  // s, 0: frames as long as the source says
    double frameGrid = 0.0;        // ticks a second, 0: no rounding
    double frameGridCarry = 0.0;   // s the last frames' rounding left over
    Clock clock;
    TaskScheduler tasks;
    SceneRegistry scenes;
    FramePhases* framePhases = nullptr;
    std::vector<FrameService*> frameServices;  // a removed one is nulled, then swept after the pump
    bool pumpingServices = false;
    std::shared_ptr<PostQueue> posted = std::make_shared<PostQueue>();

    std::vector<std::unique_ptr<GameObject>> objects;  // creation order
    std::vector<Transform*> roots;                     // root sibling order
    std::vector<Component*> liveComponents;            // update order (addition order)
    std::vector<Component*> pendingStart;
    struct DelayedDestroy {
        Handle<GameObject> object;
        double atGameTime;
    };
    std::vector<DelayedDestroy> delayedDestroys;
    std::vector<Handle<Component>> componentDestroys;
    bool destroysPending = false;
    std::optional<std::string> requestedScene;
    std::string activeScene;
    int buildDepth = 0;  // > 0 while a template or scene is being built: lifecycle waits
    double fixedAccumulator = 0.0;  // s of game time not yet stepped
};

}  // namespace engine
