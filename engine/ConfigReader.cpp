/*
 * Turns the fields of one JSON object into typed values, scene objects and assets, or throws a
 * SceneError that names the place and the field. Getters with a fallback return it when the field
 * is absent; the others go through Need, which throws. Both kinds note the field's name in read,
 * so RejectUnknownFields has to run after them, when a field left unnoted counts as unknown.
 * Object paths are resolved against the roots in the shared SceneBuild, which also collects the
 * references they make.
 */
#include "engine/ConfigReader.h"

#include <charconv>

#include "engine/JsonReading.h"
#include "engine/RenamedFields.h"
#include "engine/SceneError.h"

namespace crayvelle {

namespace {
const std::string kIntRange = "expected an integer from -2147483648 to 2147483647, got ";
const std::string kFloatRange = "expected a number within the range of a 32-bit float, got ";
}  // namespace

// The JSON node and the build are kept by reference, so both must outlive the reader.
ConfigReader::ConfigReader(const nlohmann::json& node_, std::string where_, SceneBuild& build_)
    : node(node_), where(std::move(where_)), build(build_) {
    if (!node.is_object()) throw SceneError(where + ": expected a JSON object");
}

void ConfigReader::Fail(const std::string& field, const std::string& problem) const {
    throw SceneError(where + ": field \"" + field + "\": " + problem);
}

const nlohmann::json& ConfigReader::Raw(const std::string& field) const { return Need(field); }

// The result points into the JSON node rather than being a copy. Has does not note a field, so one
// that is only tested with Has is still rejected as unknown.
const nlohmann::json& ConfigReader::Need(const std::string& field) const {
    read.insert(field);
    if (!node.contains(field)) Fail(field, "missing");
    return node.at(field);
}

int ConfigReader::Int(const std::string& field, int fallback) const {
    return Has(field) ? RequiredInt(field) : (read.insert(field), fallback);
}

int ConfigReader::RequiredInt(const std::string& field) const {
    const auto& v = Need(field);
    // The JSON library takes 3.0 for a float, so it is refused here although it is whole.
    if (!v.is_number_integer()) Fail(field, "expected an integer");
    std::optional<int> value = JsonInt(v);
    if (!value) Fail(field, kIntRange + JsonShown(v));
    return *value;
}

float ConfigReader::Float(const std::string& field, float fallback) const {
    read.insert(field);
    // A field set to null counts as present: it fails the type check below instead of giving the
    // fallback.
    if (!Has(field)) return fallback;
    const auto& v = Need(field);
    // Integers pass too, so 2 serves as well as 2.0.
    if (!v.is_number()) Fail(field, "expected a number");
    std::optional<float> value = JsonFloat(v);
    if (!value) Fail(field, kFloatRange + JsonShown(v));
    return *value;
}

bool ConfigReader::Bool(const std::string& field, bool fallback) const {
    read.insert(field);
    if (!Has(field)) return fallback;
    const auto& v = Need(field);
    if (!v.is_boolean()) Fail(field, "expected true or false");
    return v.get<bool>();
}

std::string ConfigReader::String(const std::string& field, const std::string& fallback) const {
    read.insert(field);
    if (!Has(field)) return fallback;
    const auto& v = Need(field);
    if (!v.is_string()) Fail(field, "expected a string");
    return v.get<std::string>();
}

namespace {
// The length must match exactly and each element must pass JsonFloat, so Vec2 and Vec3 convert
// with get<float> only after this check.
bool NumberArray(const nlohmann::json& v, std::size_t size) {
    if (!v.is_array() || v.size() != size) return false;
    for (const auto& e : v)
        if (!JsonFloat(e)) return false;
    return true;
}

// Gives 0 to 15, or -1 for a character that is no hex digit.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

Vector2 ConfigReader::Vec2(const std::string& field, Vector2 fallback) const {
    read.insert(field);
    if (!Has(field)) return fallback;
    const auto& v = Need(field);
    if (!NumberArray(v, 2)) Fail(field, "expected two numbers [x, y]");
    return {v[0].get<float>(), v[1].get<float>()};
}

Vector3 ConfigReader::Vec3(const std::string& field, Vector3 fallback) const {
    read.insert(field);
    if (!Has(field)) return fallback;
    const auto& v = Need(field);
    // The short form lies in the plane z = 0: [3, 4] becomes (3, 4, 0).
    if (NumberArray(v, 2)) return {v[0].get<float>(), v[1].get<float>(), 0};
    if (!NumberArray(v, 3)) Fail(field, "expected two or three numbers [x, y, z]");
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

// "#rrggbb" or "#rrggbbaa".
PixelColor ConfigReader::ParsePixelColor(const nlohmann::json& value, bool& ok) {
    // Starts false so that each early return below reports failure; the colour returned with it
    // means nothing then.
    ok = false;
    if (!value.is_string()) return {};
    std::string text = value.get<std::string>();
    // Seven characters are '#' and three pairs, nine add a fourth pair. The odd length also keeps
    // text[i + 1] below inside the string.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return {};
    // Alpha starts at 255, so the six-digit form is opaque.
    std::uint8_t channels[4] = {0, 0, 0, 255};
    for (std::size_t i = 1, k = 0; i < text.size(); i += 2, ++k) {
        int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return {};
        // The pair "1a" gives 1 * 16 + 10 = 26.
        channels[k] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    ok = true;
    return {channels[0], channels[1], channels[2], channels[3]};
}

PixelColor ConfigReader::PixelColorValue(const std::string& field, PixelColor fallback) const {
    read.insert(field);
    if (!Has(field)) return fallback;
    bool ok;
    PixelColor c = ParsePixelColor(Need(field), ok);
    if (!ok) Fail(field, "bad colour " + JsonShown(Need(field)) + " (expected \"#rrggbb\" or \"#rrggbbaa\")");
    return c;
}

Color ConfigReader::ColorValue(const std::string& field, Color fallback) const {
    read.insert(field);
    if (!Has(field)) return fallback;
    // The field is present here, so the empty fallback is not returned: a bad colour throws
    // instead.
    return Color::FromPixel(PixelColorValue(field, {}));
}

// The list getters need the field to be there, but an empty list is accepted and gives an empty
// result.
std::vector<int> ConfigReader::Ints(const std::string& field) const {
    const auto& v = Need(field);
    if (!v.is_array()) Fail(field, "expected a list of integers");
    std::vector<int> result;
    for (const auto& e : v) {
        if (!e.is_number_integer()) Fail(field, "expected a list of integers");
        std::optional<int> value = JsonInt(e);
        if (!value) Fail(field, kIntRange + JsonShown(e));
        result.push_back(*value);
    }
    return result;
}

std::vector<float> ConfigReader::Floats(const std::string& field) const {
    const auto& v = Need(field);
    if (!v.is_array()) Fail(field, "expected a list of numbers");
    std::vector<float> result;
    for (const auto& e : v) {
        if (!e.is_number()) Fail(field, "expected a list of numbers");
        std::optional<float> value = JsonFloat(e);
        if (!value) Fail(field, kFloatRange + JsonShown(e));
        result.push_back(*value);
    }
    return result;
}

std::vector<std::string> ConfigReader::Strings(const std::string& field) const {
    const auto& v = Need(field);
    if (!v.is_array()) Fail(field, "expected a list of strings");
    std::vector<std::string> result;
    for (const auto& e : v) {
        if (!e.is_string()) Fail(field, "expected a list of strings");
        result.push_back(e.get<std::string>());
    }
    return result;
}

std::vector<PixelColor> ConfigReader::PixelColors(const std::string& field) const {
    const auto& v = Need(field);
    if (!v.is_array()) Fail(field, "expected a list of colours");
    std::vector<PixelColor> result;
    for (const auto& e : v) {
        bool ok;
        // Stored before ok is checked; on failure the throw below discards the whole list.
        result.push_back(ParsePixelColor(e, ok));
        if (!ok) Fail(field, "bad colour " + JsonShown(e) + " (expected \"#rrggbb\" or \"#rrggbbaa\")");
    }
    return result;
}

std::vector<Color> ConfigReader::Colors(const std::string& field) const {
    std::vector<Color> result;
    for (PixelColor c : PixelColors(field)) result.push_back(Color::FromPixel(c));
    return result;
}

// The first segment picks a root by name and FindPath follows the rest below it: for
// "Panel/List/Row" it gets "List/Row". A root of the right name that lacks the rest is passed
// over, so another root of the same name can still match.
SceneObject* ConfigReader::ResolvePath(const std::string& field, const std::string& path) const {
    // Without a slash, find gives npos and first is the whole path; the equal sizes below then
    // select the root itself.
    std::string first = path.substr(0, path.find('/'));
    for (SceneObject* root : build.roots) {
        if (root->name != first) continue;
        SceneObject* found = first.size() == path.size() ? root : root->FindPath(path.substr(first.size() + 1));
        if (!found) continue;
        // Noted only while an object's parts are being read; the place text lets a later lifetime
        // check say where the path stands.
        if (build.reading) build.references.push_back({build.reading, found, where + ": field \"" + field + "\""});
        return found;
    }
    Fail(field, "no object at path \"" + path + "\"");
}

SceneObject* ConfigReader::Object(const std::string& field) const {
    const auto& v = Need(field);
    if (!v.is_string()) Fail(field, "expected an object path");
    return ResolvePath(field, v.get<std::string>());
}

std::vector<SceneObject*> ConfigReader::Objects(const std::string& field) const {
    const auto& v = Need(field);
    if (!v.is_array()) Fail(field, "expected a list of object paths");
    std::vector<SceneObject*> result;
    for (const auto& e : v) {
        if (!e.is_string()) Fail(field, "expected a list of object paths");
        result.push_back(ResolvePath(field, e.get<std::string>()));
    }
    return result;
}

TexturePtr ConfigReader::Texture(const std::string& field) const {
    const auto& v = Need(field);
    if (!v.is_string()) Fail(field, "expected an image path");
    try {
        return build.assets->Texture(v.get<std::string>());
    } catch (const std::exception& e) {
        // Rethrown as a SceneError, so a loading failure names the screen's field as well as its
        // cause.
        Fail(field, std::string("missing or broken asset: ") + e.what());
    }
}

std::vector<TexturePtr> ConfigReader::Textures(const std::string& field) const {
    const auto& v = Need(field);
    if (!v.is_array()) Fail(field, "expected a list of image paths");
    std::vector<TexturePtr> result;
    for (const auto& e : v) {
        if (!e.is_string()) Fail(field, "expected a list of image paths");
        try {
            result.push_back(build.assets->Texture(e.get<std::string>()));
        } catch (const std::exception& ex) {
            Fail(field, std::string("missing or broken asset: ") + ex.what());
        }
    }
    return result;
}

AudioClipPtr ConfigReader::Clip(const std::string& field) const {
    const auto& v = Need(field);
    if (!v.is_string()) Fail(field, "expected a sound path");
    return ClipFor(field, v.get<std::string>());
}

std::vector<AudioClipPtr> ConfigReader::Clips(const std::string& field) const {
    std::vector<AudioClipPtr> result;
    // Strings checks the whole list first, so a wrong element is reported before a sound is
    // loaded.
    for (const std::string& path : Strings(field)) result.push_back(ClipFor(field, path));
    return result;
}

// Uses field only for the message and does not note it as read, so a caller that finds the path in
// another way has to read the field itself, or RejectUnknownFields will refuse it.
AudioClipPtr ConfigReader::ClipFor(const std::string& field, const std::string& path) const {
    try {
        return build.assets->Clip(path);
    } catch (const std::exception& e) {
        Fail(field, std::string("missing or broken asset: ") + e.what());
    }
}

MaterialPtr ConfigReader::Material(const std::string& field) const {
    const auto& v = Need(field);
    if (!v.is_string()) Fail(field, "expected a material name");
    // Looks only among the materials already in the build, so they have to be entered before a
    // part that names them is read.
    auto it = build.materials.find(v.get<std::string>());
    if (it == build.materials.end()) Fail(field, "unknown material \"" + v.get<std::string>() + "\"");
    return it->second;
}

// Stops at the first field that no getter has noted, so it belongs after the last read.
void ConfigReader::RejectUnknownFields() const {
    for (auto it = node.begin(); it != node.end(); ++it) {
        if (read.contains(it.key())) continue;
        // The lookup changes only the message: a field under its former name is refused as well,
        // but the error gives the new name.
        auto renamed = RenamedFields().find(it.key());
        if (renamed != RenamedFields().end())
            throw SceneError(where + ": field \"" + it.key() + "\" is now called \"" + renamed->second + "\"");
        throw SceneError(where + ": unknown field \"" + it.key() + "\"");
    }
}

}  // namespace crayvelle
