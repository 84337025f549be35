/*
 * Runs the app's screens: builds them from files, drives their controllers frame by frame, turns
 * pointer input into taps and scroll drags, and draws the result. LoadScene only records a name,
 * which RunFrame turns into a new screen at the start of a frame. The active screen's objects live
 * in roots and those kept across loads in survivors; Roots joins both lists for the passes over
 * all objects. Destroy only marks an object; FinishDestroys frees it later and rebuilds the
 * handlers, so pointers held during a frame's callbacks stay valid.
 */
#include "engine/Engine.h"
#include "engine/JsonReading.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Controller.h"
#include "engine/GridLayout.h"
#include "platform/Log.h"
#include "platform/PreferencesStore.h"
#include "platform/MainThreadQueue.h"
#include "engine/UiRect.h"
#include "engine/ScrollView.h"
#include "engine/SoftwareRenderer.h"
#include "engine/UiImage.h"

namespace crayvelle {

namespace {
constexpr float kReferenceWidth = 1280;
constexpr float kReferenceHeight = 720;
constexpr float kPortraitReferenceWidth = 1000;
// Pointer travel in screen pixels after which a press on a scroll view becomes a drag.
constexpr float kDragThreshold = 10;

// Finds the nearest component of the type, starting with the object itself. A null object gives
// null, so a missed hit test can be passed straight in.
template <class T>
T* InSelfOrParents(SceneObject* object) {
    for (SceneObject* o = object; o; o = o->Parent())
        if (T* c = o->Find<T>()) return c;
    return nullptr;
}
}  // namespace

Engine::Engine(EngineSettings settings_, Services services_, ControllerRegistry controllers_)
    : settings(std::move(settings_)), services(services_), controllerFactories(std::move(controllers_)),
      assets(settings.assetsDir, services.textures, services.audio), width(settings.width), height(settings.height),
      frame(std::make_unique<Texture>(settings.width, settings.height)) {
    renderer.fullRedraw = settings.fullRedraw;
    ReadSceneList();
}

Engine::~Engine() {
    // Routines point to their owners, so they go before the objects.
    routines.clear();
    roots.clear();
    survivors.clear();
}

// Standing upright, the screen counts as kPortraitReferenceWidth wide, so buttons stay finger
// sized and a picker sheet still fits across it.
float Engine::UiScale() const {
    // A screen 720 wide and 1280 high gives 720 / 1000 = 0.72.
    if (height > width) return static_cast<float>(width) / kPortraitReferenceWidth;
    // The smaller ratio lets the reference area fit both ways: 1920 by 720 gives min(1.5, 1) = 1.
    return std::min(static_cast<float>(width) / kReferenceWidth, static_cast<float>(height) / kReferenceHeight);
}

void Engine::SetScreenSize(int w, int h) {
    // An empty size would leave no frame to draw into, and an unchanged one need not disturb the
    // controllers.
    if (w < 1 || h < 1 || (w == width && h == height)) return;
    width = w;
    height = h;
    frame = std::make_unique<Texture>(w, h);
    // Before the next frame handles the pointer, so taps and strokes land on what it shows.
    ArrangeLayouts(Roots());
    SyncCamera(MainCamera());
    for (Controller* c : Controllers())
        if (c->owner->IsLive()) c->OnScreenSizeChanged();
}

namespace {

std::vector<std::string> ScreenNames(const nlohmann::json& list, const std::string& file, const std::string& field) {
    if (!list.is_array()) throw SceneError(file + ": field \"" + field + "\": expected a list of screen names");
    std::vector<std::string> names;
    for (const auto& name : list) {
        if (!name.is_string()) throw SceneError(file + ": field \"" + field + "\": expected screen names");
        std::string text = name.get<std::string>();
        // A name becomes part of a file path.
        bool usable = !text.empty() && std::none_of(text.begin(), text.end(), [](char c) {
            // Without the cast, the bytes of a non-ASCII UTF-8 letter could be negative where char
            // is signed, and would count as control characters.
            return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
        });
        if (!usable)
            throw SceneError(file + ": field \"" + field + "\": " + JsonShown(name) +
                             " is not a usable screen name (empty, or with '/', '\\' or a control character)");
        names.push_back(text);
    }
    return names;
}

}  // namespace

void Engine::ReadSceneList() {
    std::string file = settings.scenesDir + "/scenes.json";
    nlohmann::json document = ReadJsonFile(file, "screen list");
    // contains comes first because operator[] on a non-const JSON object adds a missing field.
    if (!document.is_object() || !document.contains("scenes") || !document["scenes"].is_array() ||
        document["scenes"].empty())
        throw SceneError(file + ": field \"scenes\": expected a non-empty list of screen names");
    for (const auto& [field, value] : document.items())
        if (field != "scenes" && field != "screensByName") throw SceneError(file + ": unknown field \"" + field + "\"");
    // The order matters here, as LoadScene(int) indexes this list. Names under "screensByName"
    // have no index and can be loaded only by name.
    sceneNames = ScreenNames(document["scenes"], file, "scenes");
    if (document.contains("screensByName"))
        screensByName = ScreenNames(document["screensByName"], file, "screensByName");
}

bool Engine::HasScene(const std::string& name) const {
    return std::find(sceneNames.begin(), sceneNames.end(), name) != sceneNames.end() ||
           std::find(screensByName.begin(), screensByName.end(), name) != screensByName.end();
}

LoadedScene Engine::BuildScene(const std::string& name) {
    LoadedScene scene =
        LoadSceneFile(settings.scenesDir + "/" + name + ".json", assets, controllerFactories, services.audio);
    // Set before the checks, so that a controller's CheckObjects can already reach its host.
    for (Controller* c : scene.controllers) c->host = this;
    for (Controller* c : scene.controllers) c->CheckObjects();
    CheckBindings(scene);
    return scene;
}

void Engine::CheckBindings(const LoadedScene& scene) const {
    // A separate registry, so that checking a screen leaves the running screen's handlers alone.
    HandlerRegistry registry;
    for (Controller* c : scene.controllers) c->RegisterHandlers(registry);
    // The survivors' handlers count too, since a screen's buttons may name them.
    for (const auto& s : survivors)
        s->VisitDepthFirst([&](SceneObject& o) {
            for (const auto& c : o.Components())
                if (auto* controller = dynamic_cast<Controller*>(c.get())) controller->RegisterHandlers(registry);
        });
    for (const BindingSite& site : scene.bindings)
        for (std::size_t i = 0; i < site.button->onClick.size(); ++i) {
            const ButtonBinding& b = site.button->onClick[i];
            std::string problem = registry.CheckArgument(b.handler, b.argument);
            // The index counts from 0: a problem with a button's second binding is reported at
            // [1].
            if (!problem.empty()) throw SceneError(site.where + "[" + std::to_string(i) + "]: " + problem);
        }
}

void Engine::CheckAllScenes() {
    std::vector<std::string> order = sceneNames;
    order.insert(order.end(), screensByName.begin(), screensByName.end());
    // Moves the pending screen to the front, so that its pictures are passed on for decoding
    // before the other screens are built; the others keep their order.
    if (pendingLoad) std::stable_partition(order.begin(), order.end(), [&](const auto& n) { return n == *pendingLoad; });
    for (const std::string& name : order) {
        // Each screen lasts only for its turn of the loop, and the first one that cannot be built
        // ends the check with its exception.
        const LoadedScene scene = BuildScene(name);
        // An empty optional equals no name, so without a pending load nothing is decoded ahead.
        if (name == pendingLoad) DecodeAhead(scene);
    }
}

// Repeats the layout steps of ActivateScene on a screen that is not active, with LayOutAsOpened in
// place of OnCreate, so that the renderer can tell which pictures the first frame needs. The order
// is the same: controllers may move things before the list of pictures is made.
void Engine::DecodeAhead(const LoadedScene& scene) {
    for (Controller* c : scene.controllers) c->LayOutAsOpened();
    std::vector<SceneObject*> built;
    for (const auto& root : scene.roots) built.push_back(root.get());
    ArrangeLayouts(built);
    Camera* camera = FindComponentIn<Camera>(built);
    SyncCamera(camera);
    decodingAhead.emplace(renderer.PicturesToDecode(*frame, built, camera, UiScale()));
}

void Engine::LoadScene(const std::string& name) {
    if (!HasScene(name))
        throw std::invalid_argument("no screen named \"" + name + "\" in the screen list");
    // A second request before the next frame replaces the first.
    pendingLoad = name;
}

void Engine::LoadScene(int index) {
    if (index < 0 || index >= static_cast<int>(sceneNames.size()))
        throw std::invalid_argument("no screen at index " + std::to_string(index) + " of the screen list");
    pendingLoad = sceneNames[index];
}

void Engine::ApplyPendingLoad() {
    if (!pendingLoad) return;
    std::string name = *pendingLoad;
    // Cleared before the build, so a screen that fails to build is not tried again each frame, and
    // a load requested by the new screen's OnCreate stays pending. If the build throws, the
    // current screen remains, as ActivateScene is not reached.
    pendingLoad.reset();
    ActivateScene(BuildScene(name), name);
}

void Engine::ActivateScene(LoadedScene scene, const std::string& name) {
    for (auto& root : roots)
        if (root->survivesLoad) survivors.push_back(std::move(root));
    // The moves above leave null entries, which must go before the roots are dereferenced below.
    std::erase_if(roots, [](const auto& r) { return !r; });
    // Done while the objects still exist, as DropRoutinesOf climbs from each routine's owner
    // through its parents.
    for (const auto& root : roots) DropRoutinesOf(*root);
    roots.clear();
    roots = std::move(scene.roots);
    activeName = name;
    const auto numbered = std::find(sceneNames.begin(), sceneNames.end(), name);
    // -1 marks a screen that can be loaded only by name.
    activeIndex = numbered == sceneNames.end() ? -1 : static_cast<int>(numbered - sceneNames.begin());
    // These may point to widgets of the screen just freed.
    pressedButton = nullptr;
    pressedScroll = nullptr;
    dragging = false;
    // Before OnCreate, so set-up code finds grids arranged and the camera at the right size.
    ArrangeLayouts(Roots());
    SyncCamera(MainCamera());
    // Only the new screen's controllers: survivors had their OnCreate before. An earlier OnCreate
    // may have destroyed a later controller's object, hence the check.
    for (Controller* c : scene.controllers)
        if (!c->owner->markedForDestroy) c->OnCreate();
    // Follows OnCreate, so a source whose object was taken out of play there stays silent.
    // Survivors are left out, so their sounds do not start again.
    for (const auto& root : roots)
        root->VisitDepthFirst([](SceneObject& o) {
            auto* source = o.Find<AudioSource>();
            if (source && source->playOnCreate && o.IsLive()) source->Play();
        });
    FinishDestroys();
    // FinishDestroys returns early when nothing was marked, so the new screen's handlers are
    // registered here in that case.
    RebuildHandlers();
}

// Before drawing, as set-up code, handlers and shown or hidden children may have changed a grid.
void Engine::ArrangeLayouts(const std::vector<SceneObject*>& roots) const {
    const float scale = UiScale();
    for (SceneObject* root : roots)
        root->VisitDepthFirst([&](SceneObject& o) {
            auto* grid = o.Find<GridLayout>();
            if (!grid) return;
            const UiRect* parent = nullptr;
            // The nearest ancestor with a rectangle sets the width, even when plain objects lie
            // between; without one the grid gets the whole screen.
            for (SceneObject* p = o.Parent(); p && !parent; p = p->Parent()) parent = p->Find<UiRect>();
            const float width = parent ? parent->ScreenRect(ScreenSize(), scale).width : ScreenSize().x;
            // Turns pixels into reference units: 640 pixels at a scale of 0.5 are 1280 units.
            grid->Arrange(width / scale);
        });
}

// A screen may have no camera, so null is accepted. Without this step the camera would convert
// points with an outdated pixel size.
void Engine::SyncCamera(Camera* camera) const {
    if (camera) {
        camera->pixelWidth = width;
        camera->pixelHeight = height;
    }
}

void Engine::RebuildHandlers() {
    handlers.Clear();
    for (Controller* c : Controllers()) c->RegisterHandlers(handlers);
}

// Survivors come first, which decides ties: FindLiveObject takes the first match, so a survivor
// wins, while UiHitTest takes the last, so the active screen wins.
std::vector<SceneObject*> Engine::Roots() const {
    std::vector<SceneObject*> result;
    for (const auto& s : survivors) result.push_back(s.get());
    for (const auto& r : roots) result.push_back(r.get());
    return result;
}

// Returns a snapshot, so callbacks may create or mark objects while a caller walks it. One
// callback can also take a later controller's object out of play, which is why callers test IsLive
// at each step.
std::vector<Controller*> Engine::Controllers() const {
    std::vector<Controller*> result;
    for (SceneObject* root : Roots())
        root->VisitDepthFirst([&](SceneObject& o) {
            if (o.markedForDestroy) return;
            for (const auto& c : o.Components())
                if (auto* controller = dynamic_cast<Controller*>(c.get())) result.push_back(controller);
        });
    return result;
}

SceneObject* Engine::FindLiveObject(const std::string& name) const {
    SceneObject* found = nullptr;
    for (SceneObject* root : Roots())
        root->VisitDepthFirst([&](SceneObject& o) {
            if (!found && o.name == name && o.IsLive()) found = &o;
        });
    return found;
}

Camera* Engine::MainCamera() const { return FindComponent<Camera>(); }

void Engine::Destroy(SceneObject& object) { object.markedForDestroy = true; }

// Climbs from each owner to its root, so routines of objects below the given one are dropped too.
// It has to run before those objects are freed.
void Engine::DropRoutinesOf(const SceneObject& object) {
    std::erase_if(routines, [&](const RunningRoutine& r) {
        for (const SceneObject* o = r.owner; o; o = o->Parent())
            if (o == &object) return true;
        return false;
    });
}

namespace {
// Looks only above the object; callers test its own mark separately.
bool AncestorMarkedForDestroy(const SceneObject& object) {
    for (const SceneObject* p = object.Parent(); p; p = p->Parent())
        if (p->markedForDestroy) return true;
    return false;
}
}  // namespace

void Engine::FinishDestroys() {
    // Only the topmost doomed objects: freeing one frees everything below it.
    std::vector<SceneObject*> doomed;
    // Collected first and freed afterwards, since freeing during the walk would change the tree
    // being visited.
    for (SceneObject* root : Roots())
        root->VisitDepthFirst([&](SceneObject& o) {
            if (o.markedForDestroy && !AncestorMarkedForDestroy(o)) doomed.push_back(&o);
        });
    if (doomed.empty()) return;
    for (SceneObject* o : doomed) {
        DropRoutinesOf(*o);
        if (SceneObject* parent = o->Parent()) {
            parent->DetachChild(*o);
            continue;
        }
        for (auto* list : {&roots, &survivors})
            std::erase_if(*list, [&](const auto& r) { return r.get() == o; });
    }
    // Handlers of the freed controllers must not be reachable from buttons or scripts.
    RebuildHandlers();
}

void Engine::LetGoOfDeadPointerTargets() {
    if (pressedButton && !pressedButton->owner->IsLive()) pressedButton = nullptr;
    if (pressedScroll && !pressedScroll->owner->IsLive()) {
        // The view still exists here, so its drag can be ended before the pointer to it is
        // dropped.
        if (dragging) pressedScroll->EndDrag();
        pressedScroll = nullptr;
        dragging = false;
    }
}

std::optional<Rect> Engine::ScreenRectOf(const SceneObject& object) const {
    if (const auto* rect = object.Find<UiRect>()) return rect->DrawnRect(ScreenSize(), UiScale());
    const auto* renderer = object.Find<MeshView>();
    const Camera* camera = MainCamera();
    if (!renderer || !camera) return std::nullopt;
    Bounds b = renderer->WorldBounds();
    // Two opposite corners are enough, because the camera does not rotate or apply perspective:
    // the smallest world corner stays the lower left on screen.
    Vector3 lo = camera->WorldToScreen(b.min), hi = camera->WorldToScreen(b.max);
    return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

SceneObject* Engine::UiHitTest(Vector2 screen) const {
    SceneObject* top = nullptr;
    // The walk does not stop at a match: a later one replaces it, so the last in visiting order
    // counts as topmost.
    for (SceneObject* root : Roots())
        root->VisitDepthFirst([&](SceneObject& o) {
            if (!o.IsLive()) return;
            const auto* image = o.Find<UiImage>();
            const auto* rect = o.Find<UiRect>();
            if (image && rect && image->raycastTarget && rect->DrawnRect(ScreenSize(), UiScale()).Contains(screen))
                top = &o;
        });
    return top;
}

std::optional<RayHit> Engine::RaycastFromScreen(Vector2 screen, unsigned layerMask) const {
    const Camera* camera = MainCamera();
    if (!camera) return std::nullopt;
    return Raycast(Roots(), camera->RayThrough(screen), layerMask);
}

HitBox* Engine::HitBoxAtScreen(Vector2 screen) const {
    const Camera* camera = MainCamera();
    if (!camera) return nullptr;
    Vector3 world = camera->ScreenToWorld({screen.x, screen.y, 0});
    return HitBoxAt(Roots(), {world.x, world.y});
}

void Engine::StartRoutine(SceneObject& owner, Routine routine) {
    // Run to the first wait before listing it: that part may start further routines.
    routine.Resume();
    // A routine that ends without waiting is not listed at all.
    if (routine.Done()) return;
    routines.push_back({&owner, std::move(routine)});
    Schedule(routines.back());
}

// Called after each wait begins, so startedFrame is the frame of the latest wait, not of the
// routine's start. A wait of 0.5 seconds begun at time 2 is due at 2.5.
void Engine::Schedule(RunningRoutine& running) {
    running.startedFrame = clock.FrameCount();
    running.resumeAt = clock.Time() + running.routine.WaitSeconds();
}

void Engine::ResumeRoutines(bool endOfFrame) {
    // Routines started or rescheduled while this pass runs wait for the next one.
    std::size_t count = routines.size();
    std::vector<Routine*> due;
    for (std::size_t i = 0; i < count; ++i) {
        RunningRoutine& r = routines[i];
        WaitKind wait = r.routine.Waiting();
        // The two passes of a frame take different waits. A routine that starts waiting for the
        // end of the frame during the first pass resumes in the second, while the frame comparison
        // holds the other waits, even one of 0 seconds, until a later frame.
        bool ready = endOfFrame ? wait == WaitKind::EndOfFrame
                                : (wait == WaitKind::NextFrame && r.startedFrame < clock.FrameCount()) ||
                                      (wait == WaitKind::Seconds && clock.Time() >= r.resumeAt &&
                                       r.startedFrame < clock.FrameCount());
        if (ready) due.push_back(&r.routine);
    }
    // Resuming may start new routines, which can move the list; track by identity.
    std::vector<Routine> taken;
    std::vector<SceneObject*> owners;
    // All due routines are moved out before the first is resumed, while the addresses in due still
    // hold.
    for (Routine* d : due) {
        auto it = std::find_if(routines.begin(), routines.end(), [&](const RunningRoutine& r) { return &r.routine == d; });
        owners.push_back(it->owner);
        taken.push_back(std::move(it->routine));
    }
    // Removes the entries emptied by the moves, which relies on a moved-from Routine reporting
    // Done.
    std::erase_if(routines, [](const RunningRoutine& r) { return r.routine.Done(); });
    for (std::size_t i = 0; i < taken.size(); ++i) {
        // A routine resumed earlier in this loop may have destroyed this one's owner; it is then
        // dropped without running again.
        if (owners[i]->markedForDestroy || AncestorMarkedForDestroy(*owners[i])) continue;
        taken[i].Resume();
        if (taken[i].Done()) continue;
        routines.push_back({owners[i], std::move(taken[i])});
        Schedule(routines.back());
    }
}

// Bindings run in their listed order. An std::invalid_argument from one is logged and the next
// still runs; other exceptions leave the loop.
void Engine::Click(Button& button) {
    for (const ButtonBinding& b : button.onClick) {
        try {
            handlers.Invoke(b.handler, b.argument);
        } catch (const std::invalid_argument& e) {
            if (services.log) services.log->Write(std::string("Button \"") + button.owner->Path() + "\": " + e.what());
        }
    }
}

void Engine::PlatformClosing() {
    // Controllers go first, so that the preferences they set are part of the save.
    for (Controller* c : Controllers())
        if (c->owner->IsLive()) c->OnPlatformClosing();
    FlushPreferences();
}

void Engine::FlushPreferences() {
    if (services.preferences) services.preferences->Save();
}

// Unlike Click, this lets the handler's errors reach the caller.
void Engine::CallHandler(const std::string& name, const HandlerArgument& argument) { handlers.Invoke(name, argument); }

void Engine::ProcessPointer() {
    float scale = UiScale();
    // Hit tests use pixels, but scroll views are given reference units.
    Vector2 reference{pointer.position.x / scale, pointer.position.y / scale};
    if (pointer.pressed) {
        SceneObject* hit = UiHitTest(pointer.position);
        // Both can be set, as for a button inside a scroll view; the distance travelled then
        // decides between tap and drag.
        pressedButton = InSelfOrParents<Button>(hit);
        pressedScroll = InSelfOrParents<ScrollView>(hit);
        pressPosition = pointer.position;
        dragging = false;
    }
    // The limit itself is still a tap: a move of 6 and 8 pixels is exactly 10 and starts no drag.
    if (pointer.down && pressedScroll && !dragging &&
        std::hypot(pointer.position.x - pressPosition.x, pointer.position.y - pressPosition.y) > kDragThreshold) {
        dragging = true;
        pressedButton = nullptr;
        // Begins at the press position, so the Drag call that follows covers the travel made
        // before the threshold.
        pressedScroll->BeginDrag({pressPosition.x / scale, pressPosition.y / scale});
    }
    // dragging is set only with a pressedScroll and cleared along with it, so the pointer is not
    // null here.
    if (dragging && pointer.down) pressedScroll->Drag(reference, lastDelta);
    if (!pointer.released) return;
    if (dragging) {
        pressedScroll->EndDrag();
    } else if (pressedButton) {
        Button* releasedOn = InSelfOrParents<Button>(UiHitTest(pointer.position));
        // Sliding off the button before release cancels the tap, and so does the button going out
        // of play in between.
        if (releasedOn == pressedButton && pressedButton->owner->IsLive()) {
            if (pressedButton->interactable)
                Click(*pressedButton);
            else
                for (Controller* c : Controllers()) c->OnTapRefused();
        }
    }
    pressedButton = nullptr;
    pressedScroll = nullptr;
    dragging = false;
}

void Engine::StartControllers() {
    for (Controller* c : Controllers())
        if (!c->started && c->owner->IsLive()) {
            // Marked first, so an OnStart that throws is not run again. Controllers not yet live
            // are tried again in later frames.
            c->started = true;
            c->OnStart();
        }
}

void Engine::StepScrollViews(float deltaTime) {
    for (SceneObject* root : Roots())
        root->VisitDepthFirst([&](SceneObject& o) {
            auto* scroll = o.Find<ScrollView>();
            auto* rect = o.Find<UiRect>();
            if (!scroll || !rect || !o.IsLive()) return;
            Rect viewport = rect->ScreenRect(ScreenSize(), UiScale());
            scroll->Step(deltaTime, {viewport.width / UiScale(), viewport.height / UiScale()});
        });
}

void Engine::RunFrame(const PointerState& pointerState, float deltaTime) {
    // First, so that a new screen is started, handles the pointer and is drawn within this same
    // frame.
    ApplyPendingLoad();
    if (services.mainThread) services.mainThread->RunPending();
    pointer = pointerState;
    lastDelta = deltaTime;
    // Before the pointer, so a tap finds the live controllers already started.
    StartControllers();
    ProcessPointer();
    // A controller whose object became live during this frame waits for its Start in the next.
    for (Controller* c : Controllers())
        if (c->started && c->owner->IsLive()) c->OnFrame();
    ResumeRoutines(false);
    StepScrollViews(deltaTime);
    for (Controller* c : Controllers())
        if (c->started && c->owner->IsLive()) c->AfterFrame();
    ArrangeLayouts(Roots());
    SyncCamera(MainCamera());
    renderer.Render(*frame, Roots(), MainCamera(), UiScale());
    // After drawing, so routines waiting for the end of the frame find the picture complete.
    ResumeRoutines(true);
    // Before the destroys free what the pointer still holds.
    LetGoOfDeadPointerTargets();
    FinishDestroys();
    // Last, so that the whole frame sees one time and one frame count, which ResumeRoutines
    // compares to tell this frame's waits from older ones.
    clock.Advance(deltaTime);
}

}  // namespace crayvelle
