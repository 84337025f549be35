#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ControllerHost.h"
#include "engine/FrameClock.h"
#include "engine/HandlerRegistry.h"
#include "platform/PointerState.h"
#include "engine/RayCast.h"
#include "engine/Routine.h"
#include "engine/ControllerRegistry.h"
#include "engine/SceneError.h"
#include "engine/SceneAssets.h"
#include "engine/SceneLoader.h"
#include "platform/ScreenService.h"
#include "platform/Services.h"
#include "engine/SoftwareRenderer.h"
#include "platform/Texture.h"

namespace crayvelle {

class Camera;
class Button;
class ScrollView;
class Controller;

struct EngineSettings {
    std::string scenesDir;  // holds scenes.json and one <Name>.json per screen
    std::string assetsDir;  // asset paths in screen files are relative to it
    int width = 1280;
    int height = 720;
    // Every frame drawn whole (SoftwareRenderer::fullRedraw).
    bool fullRedraw = false;
};

// Owns the screen's objects and runs the frame loop: UI events, Update, routines,
// AfterFrame, drawing, end-of-frame routines. Screen loads requested during a frame
// happen before the next one.
class Engine : public ControllerHost {
public:
    Engine(EngineSettings settings, Services services, ControllerRegistry controllers);
    ~Engine() override;

    Services& GetServices() override { return services; }
    const FrameClock& Clock() const override { return clock; }
    const PointerState& Pointer() const override { return pointer; }
    Vector2 ScreenSize() const { return {static_cast<float>(width), static_cast<float>(height)}; }
    // Screen pixels per reference pixel of the UI.
    float UiScale() const;
    // A new size lays the screen out again at once (OnScreenSizeChanged).
    void SetScreenSize(int width, int height);

    // Screen list from scenes.json; throws SceneError when it is missing or broken.
    const std::vector<std::string>& SceneNames() const { return sceneNames; }
    // A screen of the list, or one reached only by name ("screensByName": it has no index, so a
    // step to the next or previous screen never lands on it).
    bool HasScene(const std::string& name) const;
    // Builds every listed screen once, so a broken file is reported at start. The screen a
    // load waits for is built first and laid out as it will open (LayOutAsOpened); the
    // pictures it then shows are decoded beside the check of the others, so its first frame
    // need not wait for them.
    void CheckAllScenes();

    // One frame with this pointer state, advancing frame time by deltaTime afterwards.
    void RunFrame(const PointerState& pointer, float deltaTime);
    // Applies a pending screen load now (also the first one).
    void ApplyPendingLoad();
    const Texture& LastFrame() const override { return *frame; }

    // ScreenService.
    void LoadScene(const std::string& name) override;
    void LoadScene(int index) override;
    int ActiveSceneIndex() const override { return activeIndex; }
    const std::string& ActiveSceneName() const override { return activeName; }
    void Quit() override { quitRequested = true; }
    bool QuitRequested() const { return quitRequested; }
    // The one entry for every way the platform ends the app that no handler covers: each live
    // controller keeps what it must, then pending preference writes are flushed. The caller
    // ends its run afterwards.
    void PlatformClosing();
    // Flushes pending preference writes; called on every end of a run the app can see.
    void FlushPreferences();

    // Objects.
    std::vector<SceneObject*> Roots() const;
    SceneObject* FindLiveObject(const std::string& name) const override;
    template <class T>
    T* FindComponent() const {
        return FindComponentIn<T>(Roots());
    }
    std::vector<Controller*> Controllers() const;
    Camera* MainCamera() const override;
    void KeepAcrossScreens(SceneObject& object) override { object.survivesLoad = true; }
    void Destroy(SceneObject& object) override;
    // Screen rectangle of an object: its UI rectangle, or its renderer's bounds on screen.
    std::optional<Rect> ScreenRectOf(const SceneObject& object) const override;

    // Queries.
    // The topmost live UI image under the point that the hit test sees, if any.
    SceneObject* UiHitTest(Vector2 screen) const override;
    std::optional<RayHit> RaycastFromScreen(Vector2 screen, unsigned layerMask) const override;
    HitBox* HitBoxAtScreen(Vector2 screen) const override;

    // Routines.
    void StartRoutine(SceneObject& owner, Routine routine) override;

    // Handlers of the current screen's controllers.
    const HandlerRegistry& Handlers() const { return handlers; }
    void CallHandler(const std::string& name, const HandlerArgument& argument);

private:
    struct RunningRoutine {
        SceneObject* owner;
        Routine routine;
        float resumeAt = 0;
        std::int64_t startedFrame = 0;
    };
    template <class T>
    static T* FindComponentIn(const std::vector<SceneObject*>& roots) {
        T* found = nullptr;
        for (SceneObject* root : roots)
            root->VisitDepthFirst([&](SceneObject& o) {
                if (!found && !o.markedForDestroy) found = o.Find<T>();
            });
        return found;
    }
    void ReadSceneList();
    LoadedScene BuildScene(const std::string& name);
    void DecodeAhead(const LoadedScene& scene);
    void ActivateScene(LoadedScene scene, const std::string& name);
    void RebuildHandlers();
    void ArrangeLayouts(const std::vector<SceneObject*>& roots) const;
    void SyncCamera(Camera* camera) const;
    void CheckBindings(const LoadedScene& scene) const;
    void ProcessPointer();
    void Click(Button& button);
    void StartControllers();
    void ResumeRoutines(bool endOfFrame);
    void Schedule(RunningRoutine& running);
    void StepScrollViews(float deltaTime);
    void FinishDestroys();
    void LetGoOfDeadPointerTargets();
    void DropRoutinesOf(const SceneObject& object);

    EngineSettings settings;
    Services services;
    ControllerRegistry controllerFactories;
    SceneAssets assets;
    std::vector<std::string> sceneNames;
    std::vector<std::string> screensByName;
    int width;
    int height;

    std::vector<std::unique_ptr<SceneObject>> roots;
    std::vector<std::unique_ptr<SceneObject>> survivors;
    HandlerRegistry handlers;
    std::vector<RunningRoutine> routines;
    std::optional<std::string> pendingLoad;
    int activeIndex = -1;
    std::string activeName;
    bool quitRequested = false;

    FrameClock clock;
    PointerState pointer;
    Button* pressedButton = nullptr;
    ScrollView* pressedScroll = nullptr;
    Vector2 pressPosition;
    bool dragging = false;
    float lastDelta = 0;
    std::unique_ptr<Texture> frame;
    SoftwareRenderer renderer;
    std::optional<FillAhead> decodingAhead;
};

}  // namespace crayvelle
