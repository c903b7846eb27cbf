/*
 * Keeps the scene's objects and takes them through the frame: starts, fixed steps, services,
 * updates, then a safe point where posted work, destruction and scene changes happen before
 * drawing. Destruction has two halves: Destroy only sets flags, which the update loops skip, and
 * ProcessDestroys later runs the hooks and frees the memory. Building has two halves as well:
 * while buildDepth is above zero, added components are only recorded, and RunAwakeAndEnable wakes
 * the finished tree. liveComponents and pendingStart hold raw pointers, so code that frees a
 * component must clear it from both first.
 */
#include "engine/scene/World.h"

#include "engine/log/Log.h"
#include "engine/resources/ResourceCaches.h"
#include "engine/resources/Resources.h"
#include "engine/scene/FramePhases.h"
#include "engine/scene/FrameService.h"
#include "engine/scene/Template.h"
#include "engine/scene/TemplateError.h"
#include "engine/scene/TemplateInstantiator.h"
#include "engine/time/TimeSource.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

// Live worlds, the current one last: destroying the current world falls back to the one
// made current before it, never to a destroyed one.
std::vector<World*>& LiveWorlds() {
    static std::vector<World*> live;
    return live;
}

// Holds lifecycle calls back while a template or scene is being built.
struct BuildScope {
    // A counter rather than a flag, because a scene's builder may call Instantiate: the depth goes
    // 1, 2, 1, and the inner build's end does not release the calls the outer one holds back.
    explicit BuildScope(int& depth_) : depth(depth_) { ++depth; }
    ~BuildScope() { --depth; }
    int& depth;
};

}  // namespace

// Reading the source here makes the first frame measure from construction, not from the clock's
// arbitrary start.
World::World(TimeSource& source) : timeSource(source), lastSourceSeconds(source.Seconds()), tasks(clock) {
    clock.SetSource(&timeSource);
    LiveWorlds().push_back(this);
}

World::~World() {
    // Closed before the hooks run, so work posted by an OnDestroy is refused rather than queued
    // for a drain that will not come.
    posted->Close();
    // Tear down like a final unload: every object gets OnDisable and OnDestroy.
    for (auto& o : objects) o->keepOnLoad = false;
    // Flagging the roots is enough: the walk in ProcessDestroys stops at a flagged object and
    // DestroyNow goes down through its children.
    for (Transform* root : roots) root->GetGameObject().destroyRequested = true;
    destroysPending = true;
    ProcessDestroys();
    tasks.Sweep();
    // Done after the teardown, so hooks that ask for World::Current() can still get this world.
    std::erase(LiveWorlds(), this);
}

World* World::Current() { return LiveWorlds().empty() ? nullptr : LiveWorlds().back(); }

void World::MakeCurrent() {
    std::erase(LiveWorlds(), this);
    LiveWorlds().push_back(this);
}

GameObject& World::CreateGameObject(std::string name, Transform* parent) {
    objects.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& object = *objects.back();
    roots.push_back(&object.GetTransform());
    NoteStructureChanged();
    // Keeps the local values, so the new object is placed relative to its parent.
    if (parent) object.GetTransform().SetParent(parent, false);
    return object;
}

GameObject& World::Instantiate(const Template& source, const Vector3& position, const Quaternion& rotation,
                               Transform* parent) {
    GameObject* root = nullptr;
    {
        BuildScope scope(buildDepth);
        TemplateInstantiator builder(*this);
        // New objects are appended, so those from this index on belong to this build; the failure
        // path relies on that.
        const std::size_t firstNew = objects.size();
        try {
            root = &builder.Build(source.Root(), source.Source(), "", nullptr);
        } catch (...) {
            // Nothing of a broken template stays in the world.
            std::vector<GameObject*> partial;
            // Roots are gathered first because DiscardTree shrinks the list being walked. Children
            // need no entry, as they go with their root.
            for (std::size_t i = firstNew; i < objects.size(); ++i)
                if (!objects[i]->GetTransform().Parent()) partial.push_back(objects[i].get());
            for (GameObject* o : partial) DiscardTree(*o);
            throw;
        }
        Transform& t = root->GetTransform();
        // The root has no parent yet, so local and world pose are the same here. SetParent then
        // keeps the world pose, which makes position and rotation world values even when a parent
        // is given.
        t.SetLocalPosition(position);
        t.SetLocalRotation(rotation);
        if (parent) t.SetParent(parent, true);
    }
    // The scope above has closed, so the depth is 0 for a call from running game code. Inside a
    // scene's builder it is still 1, and waking is left to the outer build.
    if (buildDepth == 0) RunAwakeAndEnable(*root);
    return *root;
}

GameObject* World::Instantiate(std::string_view templatePath, const Vector3& position, const Quaternion& rotation,
                               Transform* parent) {
    // A missing resource is logged and gives nullptr, while a malformed one throws TemplateError,
    // so callers have two kinds of failure to handle.
    const auto source = Template::Load(templatePath);
    if (!source) {
        Log::Error("engine", "template \"" + std::string(templatePath) + "\" is missing");
        return nullptr;
    }
    return &Instantiate(*source, position, rotation, parent);
}

// Frees a tree at once without OnDisable or OnDestroy, so it suits only trees whose components
// have not woken.
void World::DiscardTree(GameObject& root) {
    std::vector<GameObject*> tree;
    struct Walk {
        static void Collect(GameObject& o, std::vector<GameObject*>& out) {
            out.push_back(&o);
            for (Transform* child : o.GetTransform().Children()) Collect(child->GetGameObject(), out);
        }
    };
    Walk::Collect(root, tree);
    root.GetTransform().DetachFromParent();
    auto inTree = [&tree](const GameObject* o) { return std::find(tree.begin(), tree.end(), o) != tree.end(); };
    // These filters read c->gameObject, so they must run before the objects, and the components
    // they own, are freed below.
    std::erase_if(liveComponents, [&](const Component* c) { return inTree(c->gameObject); });
    std::erase_if(pendingStart, [&](const Component* c) { return inTree(c->gameObject); });
    std::erase_if(objects, [&](const std::unique_ptr<GameObject>& o) { return inTree(o.get()); });
    NoteStructureChanged();
}

void World::BuildSceneFile(const std::string& resourcePath) {
    const auto text = Resources::LoadText(resourcePath);
    if (!text) throw TemplateError(resourcePath, "", "", "", "scene file is missing");
    // Exceptions are turned off for the parse, so bad text comes back as a discarded value and can
    // be reported with the file's path.
    const nlohmann::json root = nlohmann::json::parse(*text, nullptr, false);
    if (root.is_discarded()) throw TemplateError(resourcePath, "", "", "", "not valid JSON");
    const auto objectsIt = root.is_object() ? root.find("objects") : root.end();
    if (objectsIt == root.end() || !objectsIt->is_array())
        throw TemplateError(resourcePath, "", "", "objects", "a scene file is {\"objects\": [...]}");
    TemplateInstantiator builder(*this);
    for (const auto& node : *objectsIt) builder.Build(node, resourcePath, "", nullptr);
}

void World::Destroy(GameObject& object, float delaySeconds) {
    if (delaySeconds > 0.0f) {
        // The object is not flagged yet and keeps updating until it is due: 2 s asked for at game
        // time 10 falls due at the first ProcessDestroys at 12 or later. The handle lets the
        // object die earlier without harm to this entry.
        delayedDestroys.push_back({Handle<GameObject>(&object), clock.GameTime() + delaySeconds});
        return;
    }
    // The whole tree stops updating from now on; it is torn down at the safe point.
    struct Marker {
        static void Mark(GameObject& o) {
            // Descendants are flagged too, because the update loops test only a component's own
            // object and not its ancestors.
            o.destroyRequested = true;
            for (Transform* child : o.GetTransform().Children()) Mark(child->GetGameObject());
        }
    };
    Marker::Mark(object);
    destroysPending = true;
}

void World::Destroy(Component& component) {
    // Asking twice queues two handles; the second finds the component already destroyed, or gone,
    // and does nothing.
    component.destroyRequested = true;
    componentDestroys.push_back(Handle<Component>(&component));
    destroysPending = true;
}

// The flag goes on the root because unloading tests only roots.
void World::DontDestroyOnLoad(GameObject& object) { object.GetTransform().Root()->GetGameObject().keepOnLoad = true; }

GameObject* World::Find(std::string_view name, bool includeInactive) const {
    // "Canvas/Panel/Close" looks for an object named "Canvas", at any level, and then for
    // "Panel/Close" below it. If that fails, the search goes on with the next "Canvas". Without a
    // slash, first is the whole name.
    const auto slash = name.find('/');
    const std::string_view first = name.substr(0, slash);
    auto shown = [includeInactive](const GameObject& o) { return includeInactive || o.ActiveInHierarchy(); };
    for (const auto& o : objects) {
        if (o->destroyRequested || !shown(*o) || o->Name() != first) continue;
        if (slash == std::string_view::npos) return o.get();
        Transform* t = o->GetTransform().Find(name.substr(slash + 1));
        if (t && !t->GetGameObject().destroyRequested && shown(t->GetGameObject())) return &t->GetGameObject();
    }
    return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    for (const auto& o : objects)
        if (!o->destroyRequested && o->ActiveInHierarchy() && o->CompareTag(tag)) return o.get();
    return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects)
        if (!o->destroyRequested && o->ActiveInHierarchy() && o->CompareTag(tag)) out.push_back(o.get());
    return out;
}

// ---- lifecycle

void World::OnComponentAdded(Component& c) {
    liveComponents.push_back(&c);
    NoteStructureChanged();
    // During a build the component's siblings and child objects may not exist yet, so Awake has to
    // wait for the complete tree.
    if (buildDepth == 0 && c.gameObject->ActiveInHierarchy()) ActivateComponent(c);
}

void World::ActivateComponent(Component& c) {
    if (c.destroyed) return;
    if (!c.awoken) {
        // Set before the call, so an Awake that leads back here does not run a second time.
        c.awoken = true;
        c.Awake();
    }
    // Tested after Awake, which may itself have disabled the component or deactivated its object.
    if (c.enabled && !c.enableCalled && c.gameObject->ActiveInHierarchy() && !c.destroyed) {
        c.enableCalled = true;
        NoteStructureChanged();
        c.OnEnable();
        // Switching a component off and on before its Start must not queue it twice.
        if (!c.started && !c.startQueued) {
            c.startQueued = true;
            pendingStart.push_back(&c);
        }
    }
}

void World::DeactivateComponent(Component& c) {
    // OnDisable runs only to match an earlier OnEnable, so a component that was not enabled gets
    // neither.
    if (!c.enableCalled) return;
    c.enableCalled = false;
    NoteStructureChanged();
    c.OnDisable();
}

void World::RunAwakeAndEnable(GameObject& root) {
    if (!root.ActiveInHierarchy()) return;
    // The size is read again at each turn because an Awake may add components. Those were already
    // activated on being added, and the flags make the repeated call do nothing.
    for (std::size_t i = 0; i < root.components.size(); ++i) ActivateComponent(*root.components[i]);
    // A copy, since hooks may change the child list during the walk.
    const auto children = root.GetTransform().Children();
    for (Transform* child : children) RunAwakeAndEnable(child->GetGameObject());
}

void World::RunStarts() {
    // Components created by a Start are queued again and start on the next pass.
    std::vector<Component*> batch;
    batch.swap(pendingStart);
    for (Component* c : batch) {
        // Cleared even if Start is skipped below; otherwise a later OnEnable could not queue the
        // component again.
        c->startQueued = false;
        if (c->destroyed || c->started || c->destroyRequested || c->gameObject->destroyRequested) continue;
        if (!c->IsActiveAndEnabled()) continue;  // queued again when it is enabled
        c->started = true;
        c->Start();
    }
}

// ---- destruction

void World::DestroyComponentNow(Component& c) {
    if (c.destroyed) return;
    NoteStructureChanged();
    DeactivateComponent(c);
    tasks.StopAll(c);
    // A component that was never awake, such as one on an object that stayed inactive, is removed
    // without OnDestroy.
    if (c.awoken) c.OnDestroy();
    c.destroyed = true;
}

// Children go first, so their hooks still find the parent's components intact. Nothing is freed
// here; ProcessDestroys does that once the hooks are done.
void World::DestroyNow(GameObject& object) {
    const auto children = object.GetTransform().Children();
    for (Transform* child : children) DestroyNow(child->GetGameObject());
    for (std::size_t i = 0; i < object.components.size(); ++i) DestroyComponentNow(*object.components[i]);
    // Needed for descendants when ~World has flagged only the roots: ProcessDestroys reads this
    // flag to leave a doomed object's components to be freed with it.
    object.destroyRequested = true;
    object.destroyed = true;
    object.activeInHierarchy = false;
    NoteStructureChanged();
}

void World::ProcessDestroys() {
    for (auto& d : delayedDestroys)
        if (d.object && clock.GameTime() >= d.atGameTime) {
            Destroy(*d.object);
            // An emptied handle is what the erase below looks for, so served entries and those
            // whose object died earlier leave together.
            d.object.Reset();
        }
    std::erase_if(delayedDestroys, [](const DelayedDestroy& d) { return !d.object; });

    // OnDestroy may ask for more destruction; keep going until the frame is clean.
    for (int pass = 0; destroysPending && pass < 16; ++pass) {
        // Lowered before the hooks, so a Destroy made in an OnDestroy raises it again and brings
        // another pass. What is left after 16 passes stays pending for the next call.
        destroysPending = false;
        std::vector<Handle<Component>> comps;
        comps.swap(componentDestroys);
        for (auto& h : comps)
            if (h) DestroyComponentNow(*h);

        std::vector<GameObject*> doomed;
        for (Transform* root : roots) {
            struct Collect {
                static void Walk(GameObject& o, std::vector<GameObject*>& out) {
                    // Only the topmost flagged object is listed. Listing its children as well
                    // would tear them down twice.
                    if (o.destroyRequested) {
                        out.push_back(&o);
                        return;
                    }
                    for (Transform* child : o.GetTransform().Children()) Walk(child->GetGameObject(), out);
                }
            };
            Collect::Walk(root->GetGameObject(), doomed);
        }
        for (GameObject* o : doomed) DestroyNow(*o);
        // Coroutines are freed while their components still exist.
        tasks.Sweep();
        // Detached after the hooks, which can still see the object's place in the tree, but before
        // the memory goes, so no parent keeps a pointer to a freed child.
        for (GameObject* o : doomed) o->GetTransform().DetachFromParent();

        auto isDead = [](const Component* c) { return c->destroyed; };
        // The predicate reads the components, so both lists are cleaned while these still exist.
        std::erase_if(liveComponents, isDead);
        std::erase_if(pendingStart, isDead);
        // Components removed on their own (object kept).
        for (auto& o : objects)
            if (!o->destroyRequested)
                std::erase_if(o->components, [](const std::unique_ptr<Component>& c) { return c->destroyed; });
        std::erase_if(objects, [](const std::unique_ptr<GameObject>& o) { return o->destroyed; });
    }
}

// ---- scenes

void World::LoadScene(std::string_view name) {
    // Checked now, so an unknown name fails at the caller and not at the frame's end. A second
    // request in the same frame replaces the first.
    if (!scenes.Contains(name)) throw std::invalid_argument("Unknown scene \"" + std::string(name) + "\"");
    requestedScene = std::string(name);
}

void World::LoadSceneNow(std::string_view name) {
    if (!scenes.Contains(name)) throw std::invalid_argument("Unknown scene \"" + std::string(name) + "\"");
    // Objects that do not survive the unload are freed before this returns, so it must not be
    // called from code running on one of them.
    UnloadAndBuild(std::string(name));
}

void World::UnloadAndBuild(const std::string& name) {
    for (Transform* root : roots)
        if (!root->GetGameObject().keepOnLoad) Destroy(root->GetGameObject());
    ProcessDestroys();
    // A scene's physics starts on a whole step: game time the old scene left unstepped would
    // put the new one's fixed steps at whatever phase the menu's frames happened to leave, and
    // the same race with the same frames would come out a frame apart.
    fixedAccumulator = 0.0;
    // A copy, so a builder that registers its own name again does not replace the function it is
    // running in.
    const SceneRegistry::Entry entry = *scenes.Get(name);
    activeScene = name;
    // Counted after the unload: with 3 surviving objects, the new scene's begin at index 3 and the
    // survivors are left alone on failure.
    const std::size_t firstNew = objects.size();
    auto builtRoots = [&] {
        std::vector<GameObject*> out;
        for (std::size_t i = firstNew; i < objects.size(); ++i)
            if (!objects[i]->GetTransform().Parent()) out.push_back(objects[i].get());
        return out;
    };
    try {
        BuildScope scope(buildDepth);
        if (!entry.resourcePath.empty()) BuildSceneFile(entry.resourcePath);
        if (entry.build) entry.build(*this);
    } catch (...) {
        // A broken scene leaves only the survivors, never a half-built scene.
        for (GameObject* o : builtRoots()) DiscardTree(*o);
        throw;
    }
    // The build scope has ended, so components added by an Awake are activated at once. Roots
    // created by hooks are not in this list.
    const std::vector<GameObject*> built = builtRoots();
    for (GameObject* root : built) RunAwakeAndEnable(*root);
    // The new scene holds what it shows; what only the old one used is let go now.
    ResourceCaches::ReleaseUnused();
}

// ---- frame loop

void World::AddFrameService(FrameService& service) {
    if (std::find(frameServices.begin(), frameServices.end(), &service) == frameServices.end())
        frameServices.push_back(&service);
}

// The null test matters during a pump, when a removed service leaves an empty slot.
bool World::WaitsOnOutside() const {
    for (const FrameService* service : frameServices)
        if (service && service->WaitsOnOutside()) return true;
    return false;
}

void World::RemoveFrameService(FrameService& service) {
    const auto it = std::find(frameServices.begin(), frameServices.end(), &service);
    if (it == frameServices.end()) return;
    // Erasing during a pump would shift later services down a place, and the loop would skip one.
    if (pumpingServices) {
        *it = nullptr;
    } else {
        frameServices.erase(it);
    }
}

void World::PumpFrameServices() {
    struct PumpScope {
        explicit PumpScope(World& w) : world(w) { world.pumpingServices = true; }
        // Runs on an exception as well, so a throwing Pump does not leave the world in pumping
        // mode.
        ~PumpScope() {
            world.pumpingServices = false;
            std::erase(world.frameServices, nullptr);
        }
        World& world;
    } scope(*this);
    // Services added during the pump wait for the next frame.
    const std::size_t n = frameServices.size();
    for (std::size_t i = 0; i < n; ++i)
        if (FrameService* service = frameServices[i]) service->Pump(*this);
}

void World::FixedStep() {
    clock.SetInFixedStep(true);
    // Components added by a hook land beyond n and wait for the next step. Indexing is needed
    // because adding may move the vector's storage.
    const std::size_t n = liveComponents.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = liveComponents[i];
        if (c->started && !c->destroyRequested && !c->gameObject->destroyRequested && c->IsActiveAndEnabled())
            c->FixedUpdate();
    }
    // Index loop: a system's hook may reach a new system.
    for (std::size_t i = 0; i < systems.size(); ++i) systems[i]->FixedStep(*this, clock.FixedDeltaTime());
    clock.SetInFixedStep(false);
}

void World::RunFrame() {
    const double now = timeSource.Seconds();
    double elapsed = now - lastSourceSeconds;
    // Rounds the frame to whole ticks and carries the rest. With a grid of 60, 0.040 s is 2.4
    // ticks: the frame gets 2 and 0.4 is carried, so a following 0.0267 s (1.6 ticks) also gives
    // 2.
    if (frameGrid > 0.0) {
        // The tiny allowance keeps a frame that is a whole number of ticks but for the
        // device clock's rounding on that number rather than a tick short.
        const double ticks = (elapsed + frameGridCarry) * frameGrid;
        const double whole = std::max(0.0, std::floor(ticks + 1e-6));
        frameGridCarry = (ticks - whole) / frameGrid;
        elapsed = whole / frameGrid;
    }
    // Time above the cap is lost, since lastSourceSeconds still moves to now: with a cap of 0.1, a
    // 3 s stall advances the game by 0.1 s.
    if (maxFrameSeconds > 0.0 && elapsed > maxFrameSeconds) elapsed = maxFrameSeconds;
    ++frameCount;
    lastSourceSeconds = now;
    clock.BeginFrame(elapsed);
    if (framePhases) framePhases->Input(*this);

    RunStarts();
    const double step = clock.FixedDeltaTime();
    fixedAccumulator += clock.DeltaTime();
    int steps = 0;
    // With a step of 0.02, 0.01 left over and a delta of 0.05, three steps run. The 1e-9 stops
    // rounding from costing the third.
    while (fixedAccumulator + 1e-9 >= step && steps < clock.MaxFixedStepsPerFrame()) {
        FixedStep();
        fixedAccumulator -= step;
        ++steps;
    }
    // Past the cap the backlog is dropped: game time runs slow rather than spiralling.
    if (fixedAccumulator >= step) fixedAccumulator = std::fmod(fixedAccumulator, step);

    PumpFrameServices();
    // A second pass, so components created in the fixed steps or by a service are started before
    // this frame's Update.
    RunStarts();
    auto runPhase = [this](void (Component::*hook)()) {
        const std::size_t n = liveComponents.size();
        for (std::size_t i = 0; i < n; ++i) {
            Component* c = liveComponents[i];
            if (c->started && !c->destroyRequested && !c->gameObject->destroyRequested && c->IsActiveAndEnabled())
                (c->*hook)();
        }
    };
    runPhase(&Component::Update);
    tasks.Tick();
    for (std::size_t i = 0; i < systems.size(); ++i) systems[i]->AfterUpdate(*this);
    runPhase(&Component::LateUpdate);

    // Drained before the two steps below, so a destruction or scene change asked for by posted
    // work takes effect in this frame.
    posted->Drain();
    ProcessDestroys();
    if (requestedScene) {
        const std::string name = *requestedScene;
        // Cleared before loading, so a LoadScene made by the new scene's Awake is kept for the
        // next frame, and a load that throws is not repeated.
        requestedScene.reset();
        UnloadAndBuild(name);
    }
    // A scene loaded above is drawn in this same frame, although its Start calls come only in the
    // next.
    if (framePhases) framePhases->Draw(*this);
}

}  // namespace engine
