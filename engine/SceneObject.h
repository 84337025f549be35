#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "platform/Vectors.h"

namespace crayvelle {

// A node of a screen: named, with a place in the hierarchy, a transform and components.
// An object is live only when it and all its parents are active.
class SceneObject {
public:
    explicit SceneObject(std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    std::string name;
    int layer = 0;
    Vector3 localPosition;
    Vector3 localScale{1, 1, 1};
    // Kept when another screen is loaded.
    bool survivesLoad = false;
    // Destroyed at the end of the frame; no longer live from now on.
    bool markedForDestroy = false;

    bool Shown() const { return shown; }
    void SetShown(bool active) { shown = active; }
    bool IsLive() const;

    SceneObject* Parent() const { return parent; }
    int ChildCount() const { return static_cast<int>(children.size()); }
    SceneObject* GetChild(int index) const { return children.at(index).get(); }
    SceneObject& AddChild(std::unique_ptr<SceneObject> child);
    std::unique_ptr<SceneObject> DetachChild(SceneObject& child);
    // Path of names from the root, joined by '/'.
    std::string Path() const;
    // Descendant by a '/'-separated path of names below this object.
    SceneObject* FindPath(const std::string& path);

    // World position: the sum of local positions scaled by the parents' scales.
    Vector3 WorldPosition() const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        ref.owner = this;
        components.push_back(std::move(component));
        return ref;
    }
    Component& AddComponent(std::unique_ptr<Component> component);

    template <class T>
    T* Find() const {
        for (const auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    // Calls fn on this object and every descendant, parents first, children in order.
    template <class Fn>
    void VisitDepthFirst(Fn&& fn) {
        fn(*this);
        for (std::size_t i = 0; i < children.size(); ++i) children[i]->VisitDepthFirst(fn);
    }

private:
    bool shown = true;
    SceneObject* parent = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children;
    std::vector<std::unique_ptr<Component>> components;
};

}  // namespace crayvelle
