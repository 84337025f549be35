/*
 * Keeps a tree of named objects in which a parent owns its children and each child points back up
 * with a raw pointer. AddChild sets that pointer and DetachChild clears it. Liveness, path and
 * world position climb it on every call, so nothing cached needs refreshing after a move.
 */
#include "engine/SceneObject.h"

#include <algorithm>

namespace crayvelle {

SceneObject::SceneObject(std::string name_) : name(std::move(name_)) {}

// Children go before components so a component never outlives what it points into below it.
SceneObject::~SceneObject() {
    children.clear();
    components.clear();
}

bool SceneObject::IsLive() const {
    for (const SceneObject* o = this; o; o = o->parent)
        if (!o->shown || o->markedForDestroy) return false;
    return true;
}

SceneObject& SceneObject::AddChild(std::unique_ptr<SceneObject> child) {
    child->parent = this;
    children.push_back(std::move(child));
    return *children.back();
}

// Searches direct children only and gives null if the object is not among them. The caller owns
// the result, and dropping it destroys the subtree.
std::unique_ptr<SceneObject> SceneObject::DetachChild(SceneObject& child) {
    auto it = std::find_if(children.begin(), children.end(), [&](const auto& c) { return c.get() == &child; });
    if (it == children.end()) return nullptr;
    // Ownership moves out first, since erasing a filled slot would destroy the child.
    std::unique_ptr<SceneObject> owned = std::move(*it);
    children.erase(it);
    owned->parent = nullptr;
    return owned;
}

std::string SceneObject::Path() const { return parent ? parent->Path() + "/" + name : name; }

SceneObject* SceneObject::FindPath(const std::string& path) {
    SceneObject* node = this;
    std::size_t start = 0;
    while (node && start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        SceneObject* next = nullptr;
        // The first child of that name wins; a later namesake is not tried.
        for (const auto& c : node->children)
            if (c->name == part) {
                next = c.get();
                break;
            }
        node = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return node;
}

Vector3 SceneObject::WorldPosition() const {
    if (!parent) return localPosition;
    Vector3 p = parent->WorldPosition();
    Vector3 s{1, 1, 1};
    for (const SceneObject* o = parent; o; o = o->parent) {
        s.x *= o->localScale.x;
        s.y *= o->localScale.y;
        s.z *= o->localScale.z;
    }
    // Under a root at x 10 with scale 2, local x 3 lands at 10 + 3 × 2 = 16; the object's own
    // scale plays no part.
    return {p.x + localPosition.x * s.x, p.y + localPosition.y * s.y, p.z + localPosition.z * s.z};
}

Component& SceneObject::AddComponent(std::unique_ptr<Component> component) {
    component->owner = this;
    components.push_back(std::move(component));
    return *components.back();
}

}  // namespace crayvelle
