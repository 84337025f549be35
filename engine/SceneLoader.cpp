/*
 * Turns a screen's JSON document into a tree of objects with components and controllers, or throws
 * a SceneError naming the place at fault. LoadSceneDocument works in passes: materials, then all
 * objects with their self-contained parts, then scroll views, then controllers, then a check of
 * references between objects. Parts that point at other objects wait in a pending list until the
 * whole tree stands. Each reader ends by rejecting fields that were not read, so a new field must
 * be read before that call.
 */
#include "engine/SceneLoader.h"

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Controller.h"
#include "engine/GridLayout.h"
#include "engine/MeshView.h"
#include "engine/RenamedFields.h"
#include "engine/UiRect.h"
#include "engine/ScrollView.h"
#include "engine/JsonReading.h"
#include "engine/UiImage.h"

namespace crayvelle {

namespace {

using nlohmann::json;

// Bounds the recursion of BuildObject. A root has depth 1, so 64 levels pass and the 65th is
// refused.
constexpr int kMaxObjectDepth = 64;

// An object whose scroll view or controllers are read in a later pass. Neither pointer owns: the
// node belongs to the document and the object to the scene, and both must outlast the passes.
struct Pending {
    const json* node;
    SceneObject* object;
};

// Builds the start of a message, such as: menu.json: object "Panel/Save": button. An empty part
// leaves off the last piece.
std::string Where(const std::string& file, const SceneObject& object, const std::string& part) {
    return file + ": object \"" + object.Path() + "\"" + (part.empty() ? "" : ": " + part);
}

// A rect has two forms. With "size" it is a fixed size around one anchor; otherwise it stretches
// between two anchors and fills its parent by default. Only the chosen form's fields are read, so
// mixing in "offsetMin" beside "size" is refused as unknown.
void ReadRect(ConfigReader& r, SceneObject& object) {
    auto& rect = object.AddComponent<UiRect>();
    if (r.Has("size")) {
        rect.SetFixedSize(r.Vec2("anchor", {0.5f, 0.5f}), r.Vec2("size", {}), r.Vec2("pivot", {0.5f, 0.5f}));
    } else {
        rect.anchorMin = r.Vec2("anchorMin", {0, 0});
        rect.anchorMax = r.Vec2("anchorMax", {1, 1});
        rect.offsetMin = r.Vec2("offsetMin", {0, 0});
        rect.offsetMax = r.Vec2("offsetMax", {0, 0});
    }
    r.RejectUnknownFields();
}

void ReadImage(ConfigReader& r, SceneObject& object) {
    auto& image = object.AddComponent<UiImage>();
    if (r.Has("sprite")) image.sprite = r.Texture("sprite");
    image.color = r.ColorValue("color", {1, 1, 1, 1});
    image.raycastTarget = r.Bool("raycastTarget", true);
    image.preserveAspect = r.Bool("preserveAspect", false);
    image.coverAspect = r.Bool("coverAspect", false);
    image.backgroundTint = r.Bool("backgroundTint", false);
    r.RejectUnknownFields();
}

// A missing "arg" gives the default argument. Fractions, text and integers beyond 32 bits end in
// Fail, which does not return, so no value is needed after it.
HandlerArgument ReadArgument(ConfigReader& r) {
    if (!r.Has("arg")) return {};
    const json& v = r.Raw("arg");
    if (v.is_boolean()) return v.get<bool>();
    if (std::optional<int> value = JsonInt(v)) return *value;
    r.Fail("arg", "expected an integer from -2147483648 to 2147483647 or true/false, got " + JsonShown(v));
}

void ReadButton(ConfigReader& r, SceneObject& object, const std::string& file, std::vector<BindingSite>& sites) {
    auto& button = object.AddComponent<Button>();
    button.interactable = r.Bool("interactable", true);
    if (r.Has("onClick")) {
        const json& list = r.Raw("onClick");
        if (!list.is_array()) r.Fail("onClick", "expected a list of bindings");
        for (std::size_t i = 0; i < list.size(); ++i) {
            // Each binding has a reader of its own, so a misspelt field is reported with its
            // index, as in button.onClick[1].
            ConfigReader b(list[i], Where(file, object, "button.onClick[" + std::to_string(i) + "]"), r.Build());
            std::string handler = b.String("handler", "");
            if (handler.empty()) b.Fail("handler", "missing handler name");
            button.onClick.push_back({handler, ReadArgument(b)});
            b.RejectUnknownFields();
        }
        // One site stands for the button's whole list, and it is added even when the list is
        // empty.
        sites.push_back({&button, Where(file, object, "button.onClick")});
    }
    r.RejectUnknownFields();
}

void ReadGrid(ConfigReader& r, SceneObject& object) {
    auto& grid = object.AddComponent<GridLayout>();
    grid.cellSize = r.Vec2("cellSize", {100, 100});
    grid.spacing = r.Vec2("spacing", {0, 0});
    grid.constraintCount = r.Int("constraintCount", 0);
    if (grid.constraintCount < 0) r.Fail("constraintCount", "must not be negative");
    grid.wrap = r.Bool("wrap", false);
    grid.align = r.Vec2("align", {0.5f, 0.5f});
    grid.padding = r.Float("padding", 0);
    if (grid.padding < 0) r.Fail("padding", "must not be negative");
    r.RejectUnknownFields();
}

void ReadCamera(ConfigReader& r, SceneObject& object) {
    auto& camera = object.AddComponent<Camera>();
    camera.viewHalfHeight = r.Float("viewHalfHeight", 5);
    camera.nearPlane = r.Float("nearPlane", 0.3f);
    camera.backgroundColor = r.ColorValue("backgroundColor", {1, 1, 1, 1});
    // Zero is refused along with negative heights, while the near plane has no limit here.
    if (camera.viewHalfHeight <= 0) r.Fail("viewHalfHeight", "must be above 0");
    r.RejectUnknownFields();
}

void ReadMeshRenderer(ConfigReader& r, SceneObject& object) {
    auto& renderer = object.AddComponent<MeshView>();
    renderer.material = r.Material("material");
    renderer.drawOrder = r.Int("drawOrder", 0);
    r.RejectUnknownFields();
}

void ReadAudioSource(ConfigReader& r, SceneObject& object, AudioService* audio) {
    auto& source = object.AddComponent<AudioSource>();
    source.audio = audio;
    if (r.Has("clip")) source.clip = r.Clip("clip");
    source.loop = r.Bool("loop", false);
    source.playOnCreate = r.Bool("playOnCreate", false);
    r.RejectUnknownFields();
}

// Callers build both strings even when the check holds, so this suits checks made a few times per
// object, not inner loops.
void Expect(bool ok, const std::string& where, const std::string& problem) {
    if (!ok) throw SceneError(where + ": " + problem);
}

// Builds one object and, by recursion, its children. A child is handed to its parent at once and
// the call returns null; only a root comes back to the caller as an owning pointer. Components are
// added in the fixed order of the part calls, whatever the order in the file.
std::unique_ptr<SceneObject> BuildObject(const json& node, SceneObject* parent, int depth, SceneBuild& build,
                                         std::vector<Pending>& pending, LoadedScene& scene, AudioService* audio) {
    std::string parentPath = parent ? parent->Path() + "/" : "";
    if (depth > kMaxObjectDepth)
        throw SceneError(build.file + ": under \"" + parentPath + "\": objects nested more than " +
                         std::to_string(kMaxObjectDepth) + " levels deep");
    Expect(node.is_object(), build.file + ": under \"" + parentPath + "\"", "expected an object");
    // The order of these tests matters: indexing a const JSON object by an absent key is
    // undefined, so contains must come first.
    Expect(node.contains("name") && node["name"].is_string() && !node["name"].get<std::string>().empty(),
           build.file + ": under \"" + parentPath + "\"", "object without a name");
    std::string name = node["name"].get<std::string>();
    // Paths join names with '/', so a name containing one could not be told from a parent and
    // child.
    Expect(name.find('/') == std::string::npos, build.file + ": object \"" + parentPath + name + "\"",
           "a name must not contain '/'");
    auto object = std::make_unique<SceneObject>(name);
    SceneObject* raw = object.get();
    // Attached before its fields are read, so messages show the full path. From here on the local
    // pointer is empty and only raw may be used.
    if (parent) parent->AddChild(std::move(object));
    ConfigReader r(node, Where(build.file, *raw, ""), build);
    r.String("name", "");
    raw->SetShown(r.Bool("active", true));
    raw->layer = r.Int("layer", 0);
    if (raw->layer < 0 || raw->layer > 31) r.Fail("layer", "must be 0 to 31");
    raw->localPosition = r.Vec3("position", {});
    raw->localScale = r.Vec3("scale", {1, 1, 1});
    // A scale of two numbers leaves depth alone: [2, 3] ends as (2, 3, 1).
    if (r.Has("scale") && r.Raw("scale").size() == 2) raw->localScale.z = 1;
    // Runs a reader only if the key is present, with a nested ConfigReader that tracks its own
    // fields and names the key in its messages.
    auto part = [&](const char* key, auto read) {
        if (!r.Has(key)) return;
        ConfigReader sub(r.Raw(key), Where(build.file, *raw, key), build);
        read(sub);
    };
    part("rect", [&](ConfigReader& s) { ReadRect(s, *raw); });
    part("image", [&](ConfigReader& s) { ReadImage(s, *raw); });
    part("button", [&](ConfigReader& s) { ReadButton(s, *raw, build.file, scene.bindings); });
    part("grid", [&](ConfigReader& s) { ReadGrid(s, *raw); });
    part("camera", [&](ConfigReader& s) { ReadCamera(s, *raw); });
    part("meshView", [&](ConfigReader& s) { ReadMeshRenderer(s, *raw); });
    part("audioSource", [&](ConfigReader& s) { ReadAudioSource(s, *raw, audio); });
    part("rayTarget", [&](ConfigReader& s) {
        raw->AddComponent<RayTarget>();
        s.RejectUnknownFields();
    });
    part("hitBox", [&](ConfigReader& s) {
        raw->AddComponent<HitBox>().size = s.Vec2("size", {1, 1});
        s.RejectUnknownFields();
    });
    // These reads discard their results; they mark the fields as known so that RejectUnknownFields
    // accepts them. Has does not mark anything, and the later passes use new readers.
    r.Raw("name");
    for (const char* later : {"scrollView", "controllers"})
        if (r.Has(later)) r.Raw(later);
    // Added before the children are visited, so parents come before their descendants in the later
    // passes.
    if (r.Has("scrollView") || r.Has("controllers")) pending.push_back({&node, raw});
    if (r.Has("children")) {
        const json& children = r.Raw("children");
        if (!children.is_array()) r.Fail("children", "expected a list of objects");
        std::set<std::string> names;
        for (const json& child : children) {
            auto built = BuildObject(child, raw, depth + 1, build, pending, scene, audio);
            (void)built;  // owned by raw already
            // The call above returned null, so the new child is fetched as the parent's last one.
            const std::string& childName = raw->GetChild(raw->ChildCount() - 1)->name;
            // Siblings with the same name would share one path, and a reference could not tell
            // them apart.
            if (!names.insert(childName).second)
                throw SceneError(Where(build.file, *raw->GetChild(raw->ChildCount() - 1), "") +
                                 ": duplicate name among its siblings");
        }
    }
    r.RejectUnknownFields();
    return parent ? nullptr : std::move(object);
}

// Runs in a later pass because "content" may name an object that stands further down in the file.
void ReadScrollView(ConfigReader& r, SceneObject& object) {
    auto& scroll = object.AddComponent<ScrollView>();
    scroll.content = r.Object("content");
    scroll.horizontal = r.Bool("horizontal", true);
    scroll.vertical = r.Bool("vertical", true);
    scroll.inertia = r.Bool("inertia", true);
    scroll.velocityKeptPerSecond = r.Float("velocityKeptPerSecond", 0.135f);
    scroll.elasticity = r.Float("elasticity", 0.1f);
    // Zero elasticity is refused, while the kept velocity may be exactly 0 or 1.
    if (scroll.elasticity <= 0) r.Fail("elasticity", "must be above 0");
    if (scroll.velocityKeptPerSecond < 0 || scroll.velocityKeptPerSecond > 1) r.Fail("velocityKeptPerSecond", "must be 0 to 1");
    r.RejectUnknownFields();
}

// Creates the controllers in list order through the factory registered for each type, and records
// them in the scene in that same order.
void AddControllers(ConfigReader& r, SceneObject& object, const std::string& file, const ControllerRegistry& registry,
                    LoadedScene& scene) {
    const json& list = r.Raw("controllers");
    if (!list.is_array()) r.Fail("controllers", "expected a list of controllers");
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::string where = Where(file, object, "controllers[" + std::to_string(i) + "]");
        ConfigReader c(list[i], where, r.Build());
        if (!c.Has("type")) c.Fail("type", "missing");
        std::string type = c.String("type", "");
        const ControllerFactory* factory = registry.Find(type);
        if (!factory) c.Fail("type", "unknown controller type \"" + type + "\"");
        // The factory reads the type's own fields from c, so unknown ones can be rejected only
        // after it returns.
        std::unique_ptr<Controller> controller = (*factory)(c);
        c.RejectUnknownFields();
        // The scene keeps a plain pointer, taken before ownership moves to the object on the next
        // line.
        scene.controllers.push_back(controller.get());
        object.AddComponent(std::move(controller));
    }
}

// An object without a parent is its own root.
const SceneObject& RootOf(const SceneObject& object) {
    const SceneObject* root = &object;
    while (root->Parent()) root = root->Parent();
    return *root;
}

// A path from a screen's object into a root kept across screens would, on the screen's next
// opening, name that root's twin, which its controller destroys; a path out of a kept root
// would outlive the screen it points into. Either way the pointer dangles.
void CheckLifetimes(const LoadedScene& scene, const std::vector<ObjectReference>& references) {
    std::set<const SceneObject*> kept;
    // One such controller marks its whole root: if it sits on "Music/Player", everything under
    // "Music" counts as kept.
    for (const Controller* c : scene.controllers)
        if (c->OutlivesScreen()) kept.insert(&RootOf(*c->owner));
    for (const ObjectReference& r : references) {
        const SceneObject &from = RootOf(*r.from), &to = RootOf(*r.to);
        // Objects under one root end together, so references among them are fine even when that
        // root is kept.
        if (&from == &to) continue;
        // Tested before the other direction, so a reference between two different kept roots is
        // refused here too.
        if (kept.contains(&to))
            throw SceneError(r.place + ": object \"" + r.to->Path() + "\" is kept from screen to screen, so no " +
                             "other object of the screen may point at it");
        if (kept.contains(&from))
            throw SceneError(r.place + ": object \"" + from.Path() + "\" is kept from screen to screen, so it may " +
                             "not point at \"" + r.to->Path() + "\", which ends with the screen");
    }
}

}  // namespace

// The document stays in the assets' cache, so opening the same screen again builds new objects
// without parsing again.
LoadedScene LoadSceneFile(const std::string& file, SceneAssets& assets, const ControllerRegistry& controllers,
                          AudioService* audio) {
    return LoadSceneDocument(file, assets.ScreenDocument(file), assets, controllers, audio);
}

// The parsed document is a temporary that lives until the inner call returns, which covers the
// node pointers held in the pending list. Nothing is cached, and the file name serves only for
// messages.
LoadedScene LoadSceneText(const std::string& file, std::istream& in, SceneAssets& assets,
                          const ControllerRegistry& controllers, AudioService* audio) {
    return LoadSceneDocument(file, ParseJson(file, in), assets, controllers, audio);
}

// The scene is a local that owns its roots, so an error in a later pass destroys what was built
// and the caller never sees half a screen.
LoadedScene LoadSceneDocument(const std::string& file, const nlohmann::json& document, SceneAssets& assets,
                              const ControllerRegistry& controllers, AudioService* audio) {
    SceneBuild build;
    build.file = file;
    build.assets = &assets;
    LoadedScene scene;
    ConfigReader top(document, file, build);
    if (top.Has("materials")) {
        const json& materials = top.Raw("materials");
        if (!materials.is_object()) top.Fail("materials", "expected an object of named materials");
        for (auto it = materials.begin(); it != materials.end(); ++it) {
            ConfigReader m(it.value(), file + ": material \"" + it.key() + "\"", build);
            if (!m.Has("shader")) m.Fail("shader", "missing");
            std::string shader = m.String("shader", "");
            // Old names are looked up first; otherwise they would be reported merely as unknown,
            // without the name to use instead.
            if (auto renamed = RenamedShaders().find(shader); renamed != RenamedShaders().end())
                m.Fail("shader", "\"" + shader + "\" is now called \"" + renamed->second + "\"");
            if (!Material::IsKnownShader(shader)) m.Fail("shader", "unknown shader \"" + shader + "\"");
            // Filled before any object is built, because mesh views look up their material while
            // the tree is being read.
            build.materials[it.key()] = std::make_shared<Material>(shader);
            m.RejectUnknownFields();
        }
    }
    const json& objects = top.Raw("objects");
    if (!objects.is_array()) top.Fail("objects", "expected a list of objects");
    // Both top-level fields have been read by now, so anything else in the document is refused
    // before objects are built.
    top.RejectUnknownFields();
    std::vector<Pending> pending;
    std::set<std::string> rootNames;
    for (const json& node : objects) {
        // The scene owns the root while the build keeps a plain pointer for lookups. Growing the
        // vector moves the owners, not the objects, so earlier pointers stay good.
        scene.roots.push_back(BuildObject(node, nullptr, 1, build, pending, scene, audio));
        build.roots.push_back(scene.roots.back().get());
        if (!rootNames.insert(scene.roots.back()->name).second)
            throw SceneError(Where(file, *scene.roots.back(), "") + ": duplicate name among the screen's objects");
    }
    // References between objects resolve once every object exists.
    for (const Pending& p : pending) {
        // This reader skips RejectUnknownFields: BuildObject has already checked the object's
        // fields, and here only one of them is read.
        ConfigReader r(*p.node, Where(file, *p.object, ""), build);
        build.reading = p.object;
        if (r.Has("scrollView")) {
            ConfigReader s(r.Raw("scrollView"), Where(file, *p.object, "scrollView"), build);
            ReadScrollView(s, *p.object);
        }
    }
    // A separate loop, because a controller may ask for the scroll view of any object, including
    // one later in the file. Merging the two loops would make that depend on file order.
    for (const Pending& p : pending) {
        ConfigReader r(*p.node, Where(file, *p.object, ""), build);
        build.reading = p.object;
        if (r.Has("controllers")) AddControllers(r, *p.object, file, controllers, scene);
    }
    // Comes last, since the kept roots are known only when every controller exists.
    CheckLifetimes(scene, build.references);
    return scene;
}

}  // namespace crayvelle
