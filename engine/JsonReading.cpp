/*
 * Loads JSON from a file or stream and narrows single JSON values to int, float or message text.
 * ReadJsonFile opens the file and hands its stream to ParseJson; failures of both end as a
 * SceneError that begins with the file name. The number readers return an empty optional instead
 * of throwing, so the caller can word the message.
 */
#include "engine/JsonReading.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/SceneError.h"

namespace crayvelle {

namespace {
// Deeper files are refused before anything recurses over them; real screens nest a handful of levels.
constexpr int kMaxJsonDepth = 200;
}  // namespace

nlohmann::json ReadJsonFile(const std::string& file, const std::string& what) {
    std::error_code error;
    // Some platforms open a folder as a stream and fail only on reading, hence the early test.
    // With the error_code a missing path gives false and reaches the open below.
    if (std::filesystem::is_directory(file, error)) throw SceneError(file + ": is a folder, not a " + what);
    std::ifstream in(file);
    if (!in) throw SceneError(file + ": cannot open the " + what);
    return ParseJson(file, in);
}

nlohmann::json ParseJson(const std::string& file, std::istream& in) {
    using nlohmann::json;
    auto limitDepth = [&](int depth, json::parse_event_t event, json&) {
        bool opens = event == json::parse_event_t::object_start || event == json::parse_event_t::array_start;
        if (opens && depth > kMaxJsonDepth)
            throw SceneError(file + ": nested more than " + std::to_string(kMaxJsonDepth) + " levels deep");
        // True keeps the parsed value; false would drop it from the document.
        return true;
    };
    // The depth SceneError is not a json::exception, so it passes this handler with its own
    // message.
    try {
        return json::parse(in, limitDepth);
    } catch (const json::exception& e) {
        throw SceneError(file + ": not valid JSON: " + e.what());
    }
}

std::optional<int> JsonInt(const nlohmann::json& value) {
    // Unsigned comes first because is_number_integer also accepts unsigned values:
    // 18446744073709551615 read as int64 would turn into -1 and pass.
    if (value.is_number_unsigned()) {
        auto v = value.get<std::uint64_t>();
        if (v <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(v);
        return std::nullopt;
    }
    if (!value.is_number_integer()) return std::nullopt;
    auto v = value.get<std::int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(v);
}

std::optional<float> JsonFloat(const nlohmann::json& value) {
    if (!value.is_number()) return std::nullopt;
    double v = value.get<double>();
    // The range is tested as a double, since casting 1e39 to float would be undefined.
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(v);
}

std::string JsonShown(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace crayvelle
