/*
 * Feeds broken screen files and screen lists to the engine and checks the exact error text, along
 * with what stays loaded after a failure. Small helpers wrap JSON fragments into whole screens, so
 * a table row shows little more than its mistake. One parameterised test runs the table, each row
 * on a new engine. The tests after it cover what a table row cannot: renamed fields, paths that
 * must be accepted, a failed load over a good screen, and the list file with its numbered and
 * named screens. Loading is requested first and carried out later, so the point where an error
 * appears matters too.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "engine/RenamedFields.h"
#include "tests/engine/EngineTestSupport.h"

namespace crayvelle::test {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

// The name that the given one replaced, from the engine's table of renamed names; a name the
// table lacks comes back as a field no loader knows, which fails its case.
std::string OldName(const std::map<std::string, std::string>& renamedTable, const std::string& now) {
    // The map is keyed by the old name, so finding it from the new one takes a search through the
    // values. If several old names lead to the same new one, the first in key order is returned.
    for (const auto& [old, renamed] : renamedTable)
        if (renamed == now) return old;
    return "no old name for " + now;
}

// Takes the inside of the list: objects separated by commas, or an empty string for a screen
// without objects.
std::string Objects(const std::string& list) { return R"({"objects": [)" + list + "]}"; }

// With a controller whose handlers are T.Tap (no argument), T.Pick (integer), T.Toggle (flag).
std::string WithHandlers(const std::string& list) {
    // The comma after M is already written here, so the list must hold at least one object. M
    // comes first, and its label T is the prefix of the handler names.
    return Objects(R"({"name": "M", "controllers": [{"type": "Hook", "label": "T"}]}, )" + list);
}

// The argument is the inside of the onClick list and may hold several bindings; their positions
// give the index in messages such as button.onClick[1].
std::string Button(const std::string& onClick) {
    return WithHandlers(R"({"name": "A", "button": {"onClick": [)" + onClick + "]}}");
}

// A controller configured with the given fields, next to an object without components.
std::string Probe(const std::string& fields) {
    // The fields follow a comma, so there must be at least one. Plain has no components, which
    // makes it the target for references that need a button or an image.
    return Objects(R"({"name": "Plain"}, {"name": "M", "controllers": [{"type": "Probe", )" + fields + "}]}");
}

// Objects nested depth levels deep, each named A; the innermost one last.
std::string Nested(int depth) {
    // Two objects deep gives {"name": "A", "children": [{"name": "A"}]}. Depth must be at least 1.
    // With 65 objects the brackets of the whole file nest 2 + 2 * 65 - 1 = 131 deep, below the
    // JSON limit of 200, so the limit of 64 objects is the one that reports. With 10000 the JSON
    // limit comes first.
    std::string text;
    for (int i = 0; i < depth; ++i) text += R"({"name": "A", "children": [)";
    // The loop opened a children list in the innermost object as well. Cutting it off again leaves
    // that object with just its name, and the line below closes it.
    text.erase(text.size() - std::string(R"(, "children": [)").size());
    text += "}";
    // Starts at 1 because the innermost object is closed already; each remaining level needs its
    // list and its object closed.
    for (int i = 1; i < depth; ++i) text += "]}";
    return Objects(text);
}

// A depth of 3 gives "A/A/A", the form in which messages name nested objects.
std::string PathOf(int depth) {
    std::string path = "A";
    for (int i = 1; i < depth; ++i) path += "/A";
    return path;
}

// A fragment without a trailing comma: the rows that use it add the comma and a second object. It
// is defined above the table because globals of one source file are initialised from top to
// bottom, and the table copies its text.
const std::string kKept =
    R"({"name": "K", "controllers": [{"type": "Hook", "survive": true}], "children": [{"name": "C"}]})";

// The range of a signed 32-bit integer, shared by the messages for layers, handler arguments and
// controller fields. Like kKept, it has to come before the table that uses it.
const std::string kIntRange = "expected an integer from -2147483648 to 2147483647";

struct BrokenCase {
    const char* name;
    std::string text;
    std::string message;     // after "<file>: "
    // Set where the rest of the text comes from a library or holds a path; the test then compares
    // just the beginning.
    bool continues = false;  // the message goes on with the reason of a library
};

// GoogleTest finds this by its name and argument type and prints the row's name in place of the
// raw bytes of the struct.
void PrintTo(const BrokenCase& c, std::ostream* out) { *out << c.name; }

// Adds nothing to its base and serves to tie the table to the test. The plain tests below use the
// same suite name without this fixture; the table's cases are registered as
// Cases/BrokenScreenFile, so the two stay apart.
class BrokenScreenFile : public testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenScreenFile, IsRejectedWithAMessageNamingFileObjectAndField) {
    const BrokenCase& c = GetParam();
    Events events;
    TestEngine run(TestControllers(events), {{"Broken", c.text}});
    // Messages begin with the full path of the file, which differs from engine to engine and so
    // cannot stand in the table.
    std::string file = (run.assets / "scenes/Broken.json").string();
    try {
        run.Load("Broken");
        // FAIL returns from the test, so the check of the active screen below is reached just when
        // the load threw.
        FAIL() << "loaded";
    } catch (const SceneError& e) {
        std::string expected = file + ": " + c.message;
        if (c.continues)
            EXPECT_THAT(e.what(), StartsWith(expected));
        else
            EXPECT_EQ(e.what(), expected);
    }
    // An index of -1 means that no numbered screen is active. The engine had none before, so the
    // failed load must not have put a half-built one in place.
    EXPECT_EQ(run.engine->ActiveSceneIndex(), -1) << "a broken screen is not shown";
}

// Messages go from the outside in: object path, component or list entry, field, reason. The form
// with "under" is for an object without a usable name and gives its parent's path with a slash, or
// nothing for a root. Values just past a limit guard against silent conversion: 4294967296 is 2 to
// the power 32 and would become 0 when cut to 32 bits, a valid layer. The rows with K cover paths
// that cross the border of a kept object, inwards and outwards.
const BrokenCase kBrokenFiles[] = {
    // The file as a whole.
    {"NotJson", R"({"objects": [)", "not valid JSON: ", true},
    {"NotAnObject", "[1, 2]", "expected a JSON object"},
    {"MissingObjects", "{}", R"(field "objects": missing)"},
    {"ObjectsNotAList", R"({"objects": {"name": "A"}})", R"(field "objects": expected a list of objects)"},
    {"UnknownTopLevelField", R"({"objects": [], "object": []})", R"(unknown field "object")"},
    {"NumberBeyondDouble", Objects(R"({"name": "A", "position": [1e999, 0]})"), "not valid JSON: ", true},
    {"DeeplyNestedJson", R"({"objects": )" + std::string(10000, '[') + std::string(10000, ']') + "}",
     "nested more than 200 levels deep"},
    {"MaterialsNotAnObject", R"({"materials": [], "objects": []})",
     R"(field "materials": expected an object of named materials)"},
    {"UnknownShader", R"({"materials": {"m": {"shader": "Standard"}}, "objects": []})",
     R"(material "m": field "shader": unknown shader "Standard")"},
    {"MaterialWithoutShader", R"({"materials": {"m": {}}, "objects": []})", R"(material "m": field "shader": missing)"},
    {"UnknownMaterialField", R"({"materials": {"m": {"shader": "Plain/Texture", "texture": "a.png"}}, "objects": []})",
     R"(material "m": unknown field "texture")"},
    // Objects and their names.
    {"EntryNotAnObject", Objects(R"("A")"), R"(under "": expected an object)"},
    {"ObjectWithoutName", Objects(R"({"layer": 1})"), R"(under "": object without a name)"},
    {"ChildWithoutName", Objects(R"({"name": "A", "children": [{"name": "B", "children": [{"layer": 1}]}]})"),
     R"(under "A/B/": object without a name)"},
    {"EmptyName", Objects(R"({"name": ""})"), R"(under "": object without a name)"},
    {"NameNotAString", Objects(R"({"name": 3})"), R"(under "": object without a name)"},
    {"NameWithSlash", Objects(R"({"name": "A/B"})"), R"(object "A/B": a name must not contain '/')"},
    {"DuplicateSiblingName", Objects(R"({"name": "A", "children": [{"name": "B"}, {"name": "C"}, {"name": "B"}]})"),
     R"(object "A/B": duplicate name among its siblings)"},
    {"DuplicateRootName", Objects(R"({"name": "A"}, {"name": "A"})"),
     R"(object "A": duplicate name among the screen's objects)"},
    {"UnknownObjectField", Objects(R"({"name": "A", "children": [{"name": "B", "colour": "#ffffff"}]})"),
     R"(object "A/B": unknown field "colour")"},
    {"ChildrenNotAList", Objects(R"({"name": "A", "children": {}})"),
     R"(object "A": field "children": expected a list of objects)"},
    {"ActiveNotAFlag", Objects(R"({"name": "A", "active": "yes"})"),
     R"(object "A": field "active": expected true or false)"},
    {"LayerOutOfRange", Objects(R"({"name": "A", "layer": 32})"), R"(object "A": field "layer": must be 0 to 31)"},
    {"NegativeLayer", Objects(R"({"name": "A", "layer": -1})"), R"(object "A": field "layer": must be 0 to 31)"},
    {"LayerWrapsToZero", Objects(R"({"name": "A", "layer": 4294967296})"),
     R"(object "A": field "layer": )" + kIntRange + ", got 4294967296"},
    {"ObjectsNestedTooDeep", Nested(65), R"(under ")" + PathOf(64) + R"(/": objects nested more than 64 levels deep)"},
    {"ObjectsNestedTenThousandDeep", Nested(10000), "nested more than 200 levels deep"},
    {"PositionBeyondFloat", Objects(R"({"name": "A", "position": [1e39, 0]})"),
     R"(object "A": field "position": expected two or three numbers [x, y, z])"},
    {"LayerNotAnInteger", Objects(R"({"name": "A", "layer": 1.5})"),
     R"(object "A": field "layer": expected an integer)"},
    {"ShortPosition", Objects(R"({"name": "A", "position": [1]})"),
     R"(object "A": field "position": expected two or three numbers [x, y, z])"},
    {"ScaleWithText", Objects(R"({"name": "A", "scale": [1, "2"]})"),
     R"(object "A": field "scale": expected two or three numbers [x, y, z])"},
    // Components.
    {"ComponentNotAnObject", Objects(R"({"name": "A", "image": "#ffffff"})"),
     R"(object "A": image: expected a JSON object)"},
    {"UnknownComponentField", Objects(R"({"name": "A", "image": {"tint": "#ffffff"}})"),
     R"(object "A": image: unknown field "tint")"},
    {"RectSizeNotTwoNumbers", Objects(R"({"name": "A", "rect": {"size": [1, "2"]}})"),
     R"(object "A": rect: field "size": expected two numbers [x, y])"},
    {"RectSizeWithAnchors", Objects(R"({"name": "A", "rect": {"size": [1, 2], "anchorMin": [0, 0]}})"),
     R"(object "A": rect: unknown field "anchorMin")"},
    {"ColourTooShort", Objects(R"({"name": "A", "image": {"color": "#fff"}})"),
     R"(object "A": image: field "color": bad colour "#fff" (expected "#rrggbb" or "#rrggbbaa"))"},
    {"ColourNotHex", Objects(R"({"name": "A", "image": {"color": "#gg0000"}})"),
     R"(object "A": image: field "color": bad colour "#gg0000" (expected "#rrggbb" or "#rrggbbaa"))"},
    {"ColourWithoutHash", Objects(R"({"name": "A", "image": {"color": "ff0000"}})"),
     R"(object "A": image: field "color": bad colour "ff0000" (expected "#rrggbb" or "#rrggbbaa"))"},
    {"ColourByName", Objects(R"({"name": "A", "camera": {"backgroundColor": "red"}})"),
     R"(object "A": camera: field "backgroundColor": bad colour "red" (expected "#rrggbb" or "#rrggbbaa"))"},
    {"ColourAsNumber", Objects(R"({"name": "A", "image": {"color": 16777215}})"),
     R"(object "A": image: field "color": bad colour 16777215 (expected "#rrggbb" or "#rrggbbaa"))"},
    {"MissingImage", Objects(R"({"name": "A", "children": [{"name": "B", "image": {"sprite": "sprites/none.png"}}]})"),
     R"(object "A/B": image: field "sprite": missing or broken asset: )", true},
    {"BrokenImage", Objects(R"({"name": "A", "image": {"sprite": "sprites/broken.png"}})"),
     R"(object "A": image: field "sprite": missing or broken asset: )", true},
    {"MissingSound", Objects(R"({"name": "A", "audioSource": {"clip": "sounds/none.wav"}})"),
     R"(object "A": audioSource: field "clip": missing or broken asset: cannot read sound file )", true},
    {"UnknownMaterial", Objects(R"({"name": "A", "meshView": {"material": "nope"}})"),
     R"(object "A": meshView: field "material": unknown material "nope")"},
    {"RendererWithoutMaterial", Objects(R"({"name": "A", "meshView": {}})"),
     R"(object "A": meshView: field "material": missing)"},
    {"NegativeGridConstraint", Objects(R"({"name": "A", "grid": {"constraintCount": -1}})"),
     R"(object "A": grid: field "constraintCount": must not be negative)"},
    {"NegativeGridPadding", Objects(R"({"name": "A", "grid": {"padding": -1}})"),
     R"(object "A": grid: field "padding": must not be negative)"},
    {"FlatCamera", Objects(R"({"name": "A", "camera": {"viewHalfHeight": 0}})"),
     R"(object "A": camera: field "viewHalfHeight": must be above 0)"},
    {"RayTargetField", Objects(R"({"name": "A", "rayTarget": {"mesh": "quad"}})"),
     R"(object "A": rayTarget: unknown field "mesh")"},
    {"BadPathReference", Objects(R"({"name": "A", "scrollView": {"content": "A/Nope"}})"),
     R"(object "A": scrollView: field "content": no object at path "A/Nope")"},
    {"ScrollViewWithoutContent", Objects(R"({"name": "A", "scrollView": {}})"),
     R"(object "A": scrollView: field "content": missing)"},
    {"StiffScrollView", Objects(R"({"name": "A", "scrollView": {"content": "A", "elasticity": 0}})"),
     R"(object "A": scrollView: field "elasticity": must be above 0)"},
    {"ScrollViewSpeedsUp", Objects(R"({"name": "A", "scrollView": {"content": "A", "velocityKeptPerSecond": 1.5}})"),
     R"(object "A": scrollView: field "velocityKeptPerSecond": must be 0 to 1)"},
    // Button bindings.
    {"OnClickNotAList", WithHandlers(R"({"name": "A", "button": {"onClick": {}}})"),
     R"(object "A": button: field "onClick": expected a list of bindings)"},
    {"BindingWithoutHandler", Button(R"({"arg": 1})"),
     R"(object "A": button.onClick[0]: field "handler": missing handler name)"},
    {"UnknownBindingField", Button(R"({"handler": "T.Tap", "argument": 1})"),
     R"(object "A": button.onClick[0]: unknown field "argument")"},
    {"UnknownHandler", Button(R"({"handler": "T.Nope"})"),
     R"(object "A": button.onClick[0]: unknown handler "T.Nope")"},
    {"IntegerToNoArgumentHandler", Button(R"({"handler": "T.Tap", "arg": 1})"),
     R"(object "A": button.onClick[0]: handler "T.Tap" takes no argument, got an integer)"},
    {"FlagToIntegerHandler", Button(R"({"handler": "T.Pick", "arg": true})"),
     R"(object "A": button.onClick[0]: handler "T.Pick" takes an integer, got a flag)"},
    {"NoArgumentToFlagHandler", Button(R"({"handler": "T.Toggle"})"),
     R"(object "A": button.onClick[0]: handler "T.Toggle" takes a flag, got no argument)"},
    {"FractionalArgument", Button(R"({"handler": "T.Pick", "arg": 1.5})"),
     R"(object "A": button.onClick[0]: field "arg": )" + kIntRange + " or true/false, got 1.5"},
    {"TextArgument", Button(R"({"handler": "T.Pick", "arg": "3"})"),
     R"(object "A": button.onClick[0]: field "arg": )" + kIntRange + R"( or true/false, got "3")"},
    {"ArgumentWrapsNegative", Button(R"({"handler": "T.Pick", "arg": 2147483648})"),
     R"(object "A": button.onClick[0]: field "arg": )" + kIntRange + " or true/false, got 2147483648"},
    {"ArgumentWrapsToZero", Button(R"({"handler": "T.Pick", "arg": 4294967296})"),
     R"(object "A": button.onClick[0]: field "arg": )" + kIntRange + " or true/false, got 4294967296"},
    {"ArgumentBelowRange", Button(R"({"handler": "T.Pick", "arg": -2147483649})"),
     R"(object "A": button.onClick[0]: field "arg": )" + kIntRange + " or true/false, got -2147483649"},
    {"SecondBindingBroken", Button(R"({"handler": "T.Tap"}, {"handler": "T.Nope"})"),
     R"(object "A": button.onClick[1]: unknown handler "T.Nope")"},
    {"InteractableNotAFlag", WithHandlers(R"({"name": "A", "button": {"interactable": 1}})"),
     R"(object "A": button: field "interactable": expected true or false)"},
    // Controllers and their configuration.
    {"ControllersNotAList", Objects(R"({"name": "M", "controllers": {"type": "Hook"}})"),
     R"(object "M": field "controllers": expected a list of controllers)"},
    {"UnknownControllerType", Objects(R"({"name": "M", "controllers": [{"type": "Nope"}]})"),
     R"(object "M": controllers[0]: field "type": unknown controller type "Nope")"},
    {"ControllerWithoutType", Objects(R"({"name": "M", "controllers": [{"label": "T"}]})"),
     R"(object "M": controllers[0]: field "type": missing)"},
    {"SecondControllerUnknownField",
     Objects(R"({"name": "M", "controllers": [{"type": "Hook"}, {"type": "Hook", "lable": "T"}]})"),
     R"(object "M": controllers[1]: unknown field "lable")"},
    {"ControllerPathReference", Probe(R"("target": "Nowhere/X")"),
     R"(object "M": controllers[0]: field "target": no object at path "Nowhere/X")"},
    {"ControllerPathAmongOthers", Probe(R"("targets": ["M", "Z"])"),
     R"(object "M": controllers[0]: field "targets": no object at path "Z")"},
    // A root kept across screens, K with its child C: its twin on the screen's next opening is
    // destroyed, so paths between it and the screen's other objects would dangle.
    {"PathIntoAKeptObject", Objects(kKept + R"(, {"name": "M", "controllers": [{"type": "Probe", "target": "K/C"}]})"),
     R"(object "M": controllers[0]: field "target": object "K/C" is kept from screen to screen, so no other )"
     R"(object of the screen may point at it)"},
    {"PathsIntoAKeptObject",
     Objects(kKept + R"(, {"name": "M", "controllers": [{"type": "Probe", "targets": ["M", "K"]}]})"),
     R"(object "M": controllers[0]: field "targets": object "K" is kept from screen to screen, so no other )"
     R"(object of the screen may point at it)"},
    {"ScrollContentInAKeptObject", Objects(kKept + R"(, {"name": "S", "scrollView": {"content": "K/C"}})"),
     R"(object "S": scrollView: field "content": object "K/C" is kept from screen to screen, so no other )"
     R"(object of the screen may point at it)"},
    {"PathOutOfAKeptObject",
     Objects(R"({"name": "P"}, {"name": "K", "controllers": [{"type": "Hook", "survive": true, "target": "P"}]})"),
     R"(object "K": controllers[0]: field "target": object "K" is kept from screen to screen, so it may not )"
     R"(point at "P", which ends with the screen)"},
    {"ReferencedObjectLacksComponent", Probe(R"("button": "Plain")"),
     R"(object "M": controllers[0]: field "button": object "Plain" has no button)"},
    {"ReferencedObjectsLackComponent", Probe(R"("images": ["Plain"])"),
     R"(object "M": controllers[0]: field "images": object "Plain" has no image)"},
    {"IntegerAsText", Probe(R"("count": "3")"), R"(object "M": controllers[0]: field "count": expected an integer)"},
    {"NumberAsText", Probe(R"("speed": "fast")"), R"(object "M": controllers[0]: field "speed": expected a number)"},
    {"IntegerBeyondRange", Probe(R"("count": 2147483648)"),
     R"(object "M": controllers[0]: field "count": )" + kIntRange + ", got 2147483648"},
    {"IntegerInListBeyondRange", Probe(R"("sizes": [4, -2147483649])"),
     R"(object "M": controllers[0]: field "sizes": )" + kIntRange + ", got -2147483649"},
    {"NumberBeyondFloat", Probe(R"("speed": 1e300)"),
     R"(object "M": controllers[0]: field "speed": expected a number within the range of a 32-bit float, got 1e+300)"},
    {"NumberInListBeyondFloat", Probe(R"("weights": [1, -4e38])"),
     R"(object "M": controllers[0]: field "weights": expected a number within the range of a 32-bit float, )"
     "got -4e+38"},
    {"FlagAsNumber", Probe(R"("flag": 1)"), R"(object "M": controllers[0]: field "flag": expected true or false)"},
    {"TextAsNumber", Probe(R"("title": 3)"), R"(object "M": controllers[0]: field "title": expected a string)"},
    {"VectorTooLong", Probe(R"("offset": [1, 2, 3])"),
     R"(object "M": controllers[0]: field "offset": expected two numbers [x, y])"},
    {"BadControllerColour", Probe(R"("tint": "blue")"),
     R"(object "M": controllers[0]: field "tint": bad colour "blue" (expected "#rrggbb" or "#rrggbbaa"))"},
    {"IntegersWithText", Probe(R"("sizes": [1, "2"])"),
     R"(object "M": controllers[0]: field "sizes": expected a list of integers)"},
    {"NumbersNotAList", Probe(R"("weights": 1)"),
     R"(object "M": controllers[0]: field "weights": expected a list of numbers)"},
    {"StringsWithNumber", Probe(R"("names": ["a", 1])"),
     R"(object "M": controllers[0]: field "names": expected a list of strings)"},
    {"PaletteWithBadColour", Probe(R"("palette": ["#000000", "#fff"])"),
     R"(object "M": controllers[0]: field "palette": bad colour "#fff" (expected "#rrggbb" or "#rrggbbaa"))"},
    {"PaletteNotAList", Probe(R"("palette32": "#ffffff")"),
     R"(object "M": controllers[0]: field "palette32": expected a list of colours)"},
    {"PathNotText", Probe(R"("target": 3)"), R"(object "M": controllers[0]: field "target": expected an object path)"},
    {"PathsNotAList", Probe(R"("targets": "M")"),
     R"(object "M": controllers[0]: field "targets": expected a list of object paths)"},
    {"PicturePathNotText", Probe(R"("picture": 3)"),
     R"(object "M": controllers[0]: field "picture": expected an image path)"},
    {"MissingPictureInList", Probe(R"("pictures": ["sprites/quarters.png", "sprites/none.png"])"),
     R"(object "M": controllers[0]: field "pictures": missing or broken asset: )", true},
    {"MissingControllerSound", Probe(R"("sound": "sounds/none.wav")"),
     R"(object "M": controllers[0]: field "sound": missing or broken asset: cannot read sound file )", true},
    {"UnknownControllerMaterial", Probe(R"("material": "nope")"),
     R"(object "M": controllers[0]: field "material": unknown material "nope")"},
    // Screen files in their first form name the key that replaced the old one.
    {"OldMeshKey", Objects(R"({"name": "A", ")" + OldName(RenamedFields(), "meshView") + R"(": {}})"),
     R"(object "A": field ")" + OldName(RenamedFields(), "meshView") + R"(" is now called "meshView")"},
    {"OldCameraKey", Objects(R"({"name": "A", "camera": {")" + OldName(RenamedFields(), "viewHalfHeight") + R"(": 5}})"),
     R"(object "A": camera: field ")" + OldName(RenamedFields(), "viewHalfHeight") + R"(" is now called "viewHalfHeight")"},
    {"OldSoundKey", Objects(R"({"name": "A", "audioSource": {"clip": "sounds/click.wav", ")" +
                            OldName(RenamedFields(), "playOnCreate") + R"(": true}})"),
     R"(object "A": audioSource: field ")" + OldName(RenamedFields(), "playOnCreate") + R"(" is now called "playOnCreate")"},
    {"OldShaderName", R"({"materials": {"m": {"shader": ")" + OldName(RenamedShaders(), "Plain/Texture") + R"("}}, "objects": []})",
     R"(material "m": field "shader": ")" + OldName(RenamedShaders(), "Plain/Texture") + R"(" is now called "Plain/Texture")"},
};

// The row's name becomes part of the test's name, so it has to be unique in the table and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenScreenFile, testing::ValuesIn(kBrokenFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// The table above samples a few renamed fields; this goes through the engine's whole list, so a
// new entry there is tested without a new row here.
TEST(BrokenScreenFile, EveryRenamedFieldNamesItsNewName) {
    for (const auto& [old, renamed] : RenamedFields()) {
        Events events;
        // The old key is put on the object itself with an empty object as its value, even if the
        // field belongs inside a component. The hint about the new name is expected there all the
        // same.
        TestEngine run(TestControllers(events), {{"Old", Objects(R"({"name": "A", ")" + old + R"(": {}})")}});
        try {
            run.Load("Old");
            // Unlike FAIL this does not leave the test, so the remaining names are still tried.
            ADD_FAILURE() << old << ": loaded";
        } catch (const SceneError& e) {
            // The closing quote belongs to the expected text; without it a longer name with the
            // same beginning would match too.
            EXPECT_THAT(e.what(), HasSubstr(R"(object "A": field ")" + old + R"(" is now called ")" + renamed + "\""));
        }
    }
}

// The table row for a missing image stops at "missing or broken asset: ". This looks into the rest
// of the message for the full path of the picture, so that a reader can tell which file to supply.
TEST(BrokenScreenFile, MissingAssetMessageNamesTheFile) {
    Events events;
    TestEngine run(TestControllers(events),
                   {{"Broken", Objects(R"({"name": "A", "image": {"sprite": "sprites/none.png"}})")}});
    try {
        run.Load("Broken");
        FAIL() << "loaded";
    } catch (const SceneError& e) {
        EXPECT_THAT(e.what(), HasSubstr((run.assets / "sprites/none.png").string()));
    }
}

// Paths that stay within the kept root, or within the screen's own objects, share one lifetime.
TEST(BrokenScreenFile, PathsThatShareALifetimeAreAccepted) {
    // The counterpart to the rows with K in the table. K points at its own child, and both are
    // kept; M points at P, and both end with the screen. Neither path can be left dangling by a
    // change of screen.
    Events events;
    TestEngine run(TestControllers(events),
                   {{"Fine", Objects(R"({"name": "K", "controllers": [{"type": "Hook", "survive": true, "target": "K/C"}],)"
                                     R"( "children": [{"name": "C"}]}, {"name": "P"},)"
                                     R"( {"name": "M", "controllers": [{"type": "Probe", "target": "P"}]})")}});
    // There is no try block here: a SceneError would leave the test and fail it.
    run.Load("Fine");
    // Being accepted is not enough, the path must also lead to the live child. The controller in
    // this file has no label and is looked up as "Hook".
    EXPECT_EQ(run.Hook("Hook").target, run.engine->FindLiveObject("C"));
}

TEST(BrokenScreenFile, EarlierScreenStaysWhenALoadFails) {
    Events events;
    TestEngine run(TestControllers(events),
                   {{"Good", WithHandlers(R"({"name": "Other"})")}, {"Broken", Button(R"({"handler": "T.Nope"})")}});
    run.Load("Good");
    // This merely asks for the screen, which is why it stands outside the expectation: the file is
    // read, and the error thrown, during the next frame.
    run.engine->LoadScene("Broken");
    EXPECT_THROW(run.Frame(), SceneError);
    // The new screen has to be built completely before the old one is given up; otherwise the
    // failure would leave nothing to show.
    EXPECT_EQ(run.engine->ActiveSceneName(), "Good");
    // M comes from WithHandlers and belongs to the good screen. Finding it shows that the objects
    // are still there and not just the name.
    EXPECT_NE(run.engine->FindLiveObject("M"), nullptr);
}

TEST(ScreenList, CheckAllScenesBuildsEveryListedScreen) {
    Events events;
    // Given no screens of its own, this engine checks those of the test assets, which must be free
    // of errors.
    TestEngine good(TestControllers(events));
    EXPECT_NO_THROW(good.engine->CheckAllScenes());
    // The check builds the screens without making one active, so the index is still that of an
    // engine that has loaded nothing.
    EXPECT_EQ(good.engine->ActiveSceneIndex(), -1) << "checking shows nothing";

    // One good and one broken screen. The mistake is a flag given to a handler without an
    // argument, which can be found only by comparing the binding with the handler, not by reading
    // the JSON alone.
    TestEngine broken(TestControllers(events), {{"Good", WithHandlers(R"({"name": "Other"})")},
                                                {"Broken", Button(R"({"handler": "T.Tap", "arg": true})")}});
    try {
        broken.engine->CheckAllScenes();
        FAIL() << "passed";
    } catch (const SceneError& e) {
        // Names the file as well: with several screens checked in one call, the object path alone
        // would not tell which of them is broken.
        EXPECT_THAT(e.what(),
                    HasSubstr("Broken.json: object \"A\": button.onClick[0]: handler \"T.Tap\" takes no argument"));
    }
}

TEST(ScreenList, BrokenListIsRejectedWithItsMessage) {
    // The raw string keeps the backslash as it is. The message quotes the rejected name in front
    // of this text.
    const std::string kUnusable = R"( is not a usable screen name (empty, or with '/', '\' or a control character))";
    struct Case {
        const char* name;
        const char* text;     // nullptr: no list at all
        std::string message;  // after "<folder>/scenes.json: "
        bool continues = false;
    };
    const Case cases[] = {
        {"no list", nullptr, "cannot open the screen list"},
        {"not JSON", R"({"scenes": [)", "not valid JSON: ", true},
        {"no scenes field", "{}", R"(field "scenes": expected a non-empty list of screen names)"},
        {"empty list", R"({"scenes": []})", R"(field "scenes": expected a non-empty list of screen names)"},
        {"not a list", R"({"scenes": "MainScene"})", R"(field "scenes": expected a non-empty list of screen names)"},
        {"not names", R"({"scenes": ["MainScene", 2]})", R"(field "scenes": expected screen names)"},
        {"NUL in a name", R"({"scenes": ["Main\u0000Scene"]})",
         R"(field "scenes": "Main\u0000Scene")" + kUnusable},
        {"path in a name", R"({"scenes": ["../MainScene"]})",
         R"(field "scenes": "../MainScene")" + kUnusable},
        {"empty name", R"({"scenes": [""]})",
         R"(field "scenes": "")" + kUnusable},
        {"number beyond double", R"({"scenes": ["A"], "x": 1e999})", "not valid JSON: ", true},
        {"misspelt field", R"({"scenes": ["A"], "screensByname": ["B"]})", R"(unknown field "screensByname")"},
        {"by name not a list", R"({"scenes": ["A"], "screensByName": "B"})",
         R"(field "screensByName": expected a list of screen names)"},
        {"path among by name", R"({"scenes": ["A"], "screensByName": ["B", "../C"]})",
         R"(field "screensByName": "../C")" + kUnusable},
    };
    for (const Case& c : cases) {
        // A new folder for each row, so the row without a list cannot find the file that an
        // earlier row wrote.
        TempFolder folder;
        if (c.text) WriteText(folder / "scenes.json", c.text);
        try {
            // The list is read in the constructor, so a broken one leaves no engine behind. The
            // registry can be empty, as no row gets as far as building a screen.
            Engine engine(EngineSettings{folder.Path().string(), folder.Path().string(), 64, 36}, Services{},
                          ControllerRegistry{});
            // Records the failure and goes on with the next row.
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const SceneError& e) {
            std::string expected = (folder / "scenes.json").string() + ": " + c.message;
            if (c.continues)
                EXPECT_THAT(e.what(), StartsWith(expected)) << c.name;
            else
                EXPECT_EQ(e.what(), expected) << c.name;
        }
    }
}

// A screen reached by name is built and checked with the others, but has no index: a step to
// the next screen past the last numbered one finds none.
TEST(ScreenList, AScreenReachedByNameHasNoIndex) {
    TempFolder folder;
    WriteText(folder / "scenes.json", R"({"scenes": ["A", "B"], "screensByName": ["C"]})");
    // Screens named in either list need a file, since the check below builds them all. An empty
    // object list is a valid screen.
    for (const char* name : {"A", "B", "C"}) WriteText(folder / (std::string(name) + ".json"), R"({"objects": []})");
    Engine engine(EngineSettings{folder.Path().string(), folder.Path().string(), 64, 36}, Services{},
                  ControllerRegistry{});
    engine.CheckAllScenes();
    EXPECT_TRUE(engine.HasScene("C"));
    // D is in neither list, so asking for it gives a plain no and not an exception.
    EXPECT_FALSE(engine.HasScene("D"));
    engine.LoadScene("C");
    // LoadScene notes the request and this call carries it out. In the tests that run frames, the
    // frame does this.
    engine.ApplyPendingLoad();
    EXPECT_EQ(engine.ActiveSceneName(), "C");
    // C is active and still has no number, so -1 does not by itself mean that nothing is shown;
    // the name tells the two apart.
    EXPECT_EQ(engine.ActiveSceneIndex(), -1);
    // A is 0 and B is 1, so 2 is the first index past the numbered screens. C must not slip in as
    // the third. The error comes from the request itself, before a load is pending.
    EXPECT_THROW(engine.LoadScene(2), std::invalid_argument);
    // The refused request has not spoilt the engine: a valid one afterwards still works, and B
    // reports its index 1.
    engine.LoadScene(1);
    engine.ApplyPendingLoad();
    EXPECT_EQ(engine.ActiveSceneIndex(), 1);
}

// The list by itself is well formed, so the engine can be constructed, and the request by name is
// accepted too. The absent file is noticed when the load is carried out.
TEST(ScreenList, ListedScreenWithoutAFileFailsWhenLoaded) {
    TempFolder folder;
    WriteText(folder / "scenes.json", R"({"scenes": ["Missing"]})");
    Engine engine(EngineSettings{folder.Path().string(), folder.Path().string(), 64, 36}, Services{},
                  ControllerRegistry{});
    // Kept outside the try block, so an error thrown already at this point would fail the test.
    engine.LoadScene("Missing");
    try {
        engine.ApplyPendingLoad();
        FAIL() << "loaded";
    } catch (const SceneError& e) {
        EXPECT_EQ(e.what(), (folder / "Missing.json").string() + ": cannot open the screen file");
    }
}

// A folder can exist under the name of a screen file, so a test for existence is not enough. Some
// platforms even open a folder like a file and fail at the first read, which would give a
// misleading message.
TEST(ScreenList, FolderInPlaceOfAScreenFileIsNamed) {
    TempFolder folder;
    WriteText(folder / "scenes.json", R"({"scenes": ["Main"]})");
    std::filesystem::create_directory(folder / "Main.json");
    Engine engine(EngineSettings{folder.Path().string(), folder.Path().string(), 64, 36}, Services{},
                  ControllerRegistry{});
    try {
        engine.CheckAllScenes();
        FAIL() << "passed";
    } catch (const SceneError& e) {
        // Compared as a whole, so the message must consist of the path and this reason, with
        // nothing about invalid JSON.
        EXPECT_EQ(e.what(), (folder / "Main.json").string() + ": is a folder, not a screen file");
    }
}

}  // namespace
}  // namespace crayvelle::test
