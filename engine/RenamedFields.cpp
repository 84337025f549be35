/*
 * Holds two tables from a former name to its present one, each built on the first call and shared
 * afterwards, so a returned reference stays valid until the program's static objects are
 * destroyed.
 */
#include "engine/RenamedFields.h"

namespace crayvelle {

const std::map<std::string, std::string>& RenamedFields() {
    static const std::map<std::string, std::string> renamed{
        {"meshRenderer", "meshView"},           {"meshCollider", "rayTarget"},
        {"boxCollider2D", "hitBox"},            {"playOnAwake", "playOnCreate"},
        {"orthographicSize", "viewHalfHeight"}, {"nearClipPlane", "nearPlane"},
        {"sortingOrder", "drawOrder"},          {"decelerationRate", "velocityKeptPerSecond"}};
    return renamed;
}

const std::map<std::string, std::string>& RenamedShaders() {
    static const std::map<std::string, std::string> renamed{{"Unlit/Texture", "Plain/Texture"}};
    return renamed;
}

}  // namespace crayvelle
