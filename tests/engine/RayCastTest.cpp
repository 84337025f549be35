/*
 * Casts rays through screen points and checks which target they meet, at what texture coordinates
 * and distance, and looks up 2D boxes by point. The ray tests share one arrangement: a camera and
 * a quad built to fill its view exactly, so the expected texture coordinates are the screen point
 * divided by the output size. The camera's position and pixel size must be set before the quad is
 * built, since the vertices come from the camera's own conversion. Later tests vary layers,
 * visibility, parenting and depth around that arrangement.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/Camera.h"
#include "engine/MeshView.h"
#include "engine/RayCast.h"
#include "engine/SceneObject.h"

namespace crayvelle {
namespace {

// The quad as the canvas builds it: the world points under the screen's corners, just in
// front of the camera, u from left to right and v from bottom to top.
MeshPtr FullScreenQuad(const Camera& camera, float extraDepth = 0) {
    auto mesh = std::make_shared<Mesh>();
    // The tests expect a hit on this quad at distance 0.1, so distances count from the near plane
    // and not from the camera's position. An extraDepth of 0.5 makes the expected distance 0.6.
    float d = camera.nearPlane + 0.1f + extraDepth;
    auto w = static_cast<float>(camera.pixelWidth), h = static_cast<float>(camera.pixelHeight);
    // The order is bottom left, top left, top right, bottom right, and the uv and triangle lists
    // below depend on it. Both triangles use vertices 0 and 2, so the seam runs from the bottom
    // left corner to the top right.
    mesh->vertices = {camera.ScreenToWorld({0, 0, d}), camera.ScreenToWorld({0, h, d}),
                      camera.ScreenToWorld({w, h, d}), camera.ScreenToWorld({w, 0, d})};
    mesh->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    mesh->triangles = {0, 1, 2, 0, 2, 3};
    mesh->RecalculateNormals();
    mesh->tangents.assign(4, Vector4{1, 0, 0, -1});
    return mesh;
}

// Owns the objects and keeps plain pointers to the two components the tests need. The pointers
// stay good when the unique_ptrs move into the vector or under a parent, because the objects
// themselves do not move.
struct QuadScene {
    QuadScene(int width, int height, Vector3 cameraPosition, float viewHalfHeight) {
        auto cameraObject = std::make_unique<SceneObject>("Main Camera");
        cameraObject->localPosition = cameraPosition;
        camera = &cameraObject->AddComponent<Camera>();
        camera->pixelWidth = width;
        camera->pixelHeight = height;
        camera->viewHalfHeight = viewHalfHeight;
        auto boardObject = std::make_unique<SceneObject>("PaintingBoard");
        board = &boardObject->AddComponent<RayTarget>();
        // Has to come after the camera's position, pixel size and half height are set: the quad is
        // computed once from them and does not follow later changes.
        board->sharedMesh = FullScreenQuad(*camera);
        owned.push_back(std::move(cameraObject));
        owned.push_back(std::move(boardObject));
    }
    std::vector<SceneObject*> Roots() const {
        std::vector<SceneObject*> roots;
        for (const auto& o : owned) roots.push_back(o.get());
        return roots;
    }
    std::optional<RayHit> Cast(Vector2 screen, unsigned mask = ~0u) const {
        return Raycast(Roots(), camera->RayThrough(screen), mask);
    }
    // Gives whatever sits in slot 1, which is the board only until a test puts another object
    // there.
    SceneObject& Board() const { return *owned[1]; }

    std::vector<std::unique_ptr<SceneObject>> owned;
    Camera* camera = nullptr;
    RayTarget* board = nullptr;
};

struct QuadCase {
    int width;
    int height;
    Vector3 cameraPosition;
    float viewHalfHeight;
};

class FullScreenQuadRayCast : public testing::TestWithParam<QuadCase> {};

// The corners are on the quad's outermost edges, so this also requires that a ray meeting an edge
// counts as a hit.
TEST_P(FullScreenQuadRayCast, ScreenCornersGiveTheTextureCorners) {
    const QuadCase& c = GetParam();
    QuadScene scene(c.width, c.height, c.cameraPosition, c.viewHalfHeight);
    auto w = static_cast<float>(c.width), h = static_cast<float>(c.height);
    struct Corner {
        Vector2 screen;
        Vector2 uv;
    };
    for (const Corner& corner :
         {Corner{{0, 0}, {0, 0}}, Corner{{w, h}, {1, 1}}, Corner{{0, h}, {0, 1}}, Corner{{w, 0}, {1, 0}}}) {
        auto hit = scene.Cast(corner.screen);
        ASSERT_TRUE(hit) << "screen (" << corner.screen.x << ", " << corner.screen.y << ")";
        EXPECT_EQ(hit->collider, scene.board);
        EXPECT_NEAR(hit->uv.x, corner.uv.x, 1e-5)
            << "screen (" << corner.screen.x << ", " << corner.screen.y << ")";
        EXPECT_NEAR(hit->uv.y, corner.uv.y, 1e-5)
            << "screen (" << corner.screen.x << ", " << corner.screen.y << ")";
        EXPECT_NEAR(hit->distance, 0.1f, 1e-4);
    }
}

// A canvas finds the painted pixel by scaling uv and cutting off the fraction. Through the centre
// of column 3 at width 1024, u is 3.5 / 1024, which scales back to 3.5 and truncates to 3. The
// half pixel on either side absorbs rounding errors.
TEST_P(FullScreenQuadRayCast, PixelCentresTruncateToTheirOwnCanvasPixel) {
    const QuadCase& c = GetParam();
    QuadScene scene(c.width, c.height, c.cameraPosition, c.viewHalfHeight);
    // Every column is tried at five rows and every row at five columns, which covers the borders
    // and the middle without casting a ray for each pixel.
    std::vector<std::pair<int, int>> pixels;
    for (int x = 0; x < c.width; ++x)
        for (int y : {0, 1, c.height / 2, c.height - 2, c.height - 1}) pixels.emplace_back(x, y);
    for (int y = 0; y < c.height; ++y)
        for (int x : {0, 1, c.width / 2, c.width - 2, c.width - 1}) pixels.emplace_back(x, y);
    // The pixels nearest the seam between the two triangles.
    for (int x = 0; x < c.width; ++x)
        pixels.emplace_back(x, static_cast<int>(std::floor((x + 0.5) * c.height / c.width)));
    int wrong = 0;
    for (auto [x, y] : pixels) {
        auto hit = scene.Cast({x + 0.5f, y + 0.5f});
        ASSERT_TRUE(hit) << "no hit at pixel (" << x << ", " << y << ")";
        int canvasX = static_cast<int>(hit->uv.x * static_cast<float>(c.width));
        int canvasY = static_cast<int>(hit->uv.y * static_cast<float>(c.height));
        // The count goes up only on a mismatch, and only the first five are described, so a
        // systematic error does not flood the output while the final check still sees the full
        // number.
        if ((canvasX != x || canvasY != y) && ++wrong <= 5)
            ADD_FAILURE() << "pixel (" << x << ", " << y << ") maps to canvas pixel (" << canvasX << ", " << canvasY
                          << ")";
    }
    EXPECT_EQ(wrong, 0);
}

// The z of a screen point is a depth, which has to survive the round trip too. It is held to a
// tighter tolerance than x and y, whose values run into the hundreds.
TEST_P(FullScreenQuadRayCast, WorldAndScreenPointsConvertBothWays) {
    const QuadCase& c = GetParam();
    QuadScene scene(c.width, c.height, c.cameraPosition, c.viewHalfHeight);
    for (Vector3 screen : {Vector3{0, 0, 1}, Vector3{17.5f, 300.25f, 0.4f},
                           Vector3{static_cast<float>(c.width), static_cast<float>(c.height), 2}}) {
        Vector3 back = scene.camera->WorldToScreen(scene.camera->ScreenToWorld(screen));
        EXPECT_NEAR(back.x, screen.x, 1e-3);
        EXPECT_NEAR(back.y, screen.y, 1e-3);
        EXPECT_NEAR(back.z, screen.z, 1e-5);
    }
}

INSTANTIATE_TEST_SUITE_P(OutputSizes, FullScreenQuadRayCast,
                         testing::Values(QuadCase{1024, 576, {0, 0, -10}, 5}, QuadCase{1280, 720, {0, 0, -10}, 5},
                                         QuadCase{1280, 720, {3.5f, -2, -10}, 3.6f}),
                         [](const auto& info) {
                             // Test names within a suite must be unique, and the second and third
                             // cases have the same size. The suffix turns the third into
                             // 1280x720MovedCamera.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) +
                                    (info.index == 2 ? "MovedCamera" : "");
                         });

// A layer is hit when the mask has the bit of that number set, so layer 5 needs 1u << 5. The
// shifts are unsigned because layer 31 uses the top bit.
TEST(RayCast, HitsOnlyLiveRayTargetsOnTheMaskedLayers) {
    struct Case {
        const char* name;
        int layer;
        unsigned mask;
        bool active;
        bool parentActive;
        bool destroyed;
        bool hit;
    };
    const Case cases[] = {
        {"layer 0 in mask", 0, 1u << 0, true, true, false, true},
        {"every layer", 0, ~0u, true, true, false, true},
        {"layer 5 outside mask", 5, 1u << 0, true, true, false, false},
        {"layer 5 in mask", 5, 1u << 5, true, true, false, true},
        {"layer 31 in mask", 31, 1u << 31, true, true, false, true},
        {"empty mask", 0, 0, true, true, false, false},
        {"inactive object", 0, ~0u, false, true, false, false},
        {"inactive parent", 0, ~0u, true, false, false, false},
        {"marked for destroy", 0, ~0u, true, true, true, false},
    };
    for (const Case& c : cases) {
        QuadScene scene(1024, 576, {0, 0, -10}, 5);
        auto parent = std::make_unique<SceneObject>("Parent");
        parent->SetShown(c.parentActive);
        // Moving the board out leaves slot 1 null until the parent takes its place on the next
        // line. From then on the board is reached through this reference, and the cast has to find
        // it as a child of a root.
        SceneObject& board = parent->AddChild(std::move(scene.owned[1]));
        scene.owned[1] = std::move(parent);
        board.layer = c.layer;
        board.SetShown(c.active);
        board.markedForDestroy = c.destroyed;
        auto hit = scene.Cast({512, 288}, c.mask);
        EXPECT_EQ(hit.has_value(), c.hit) << c.name;
        if (hit) {
            EXPECT_EQ(hit->collider, scene.board) << c.name;
        }
    }
}

// The second quad's depth is added to the first one's 0.1, so -0.05 puts it at 0.05 and in front,
// while -0.2 puts it at -0.1, where it must not be hit at all.
TEST(RayCast, NearestHitInFrontOfTheRayWins) {
    enum class Expect { First, Second, None };
    struct Case {
        const char* name;
        int firstLayer;
        float secondDepth;  // relative to the first quad; below -0.1 puts it behind the ray's origin
        int secondLayer;
        unsigned mask;
        Expect expect;
    };
    const Case cases[] = {
        {"second quad farther", 0, 0.5f, 0, ~0u, Expect::First},
        {"second quad nearer", 0, -0.05f, 0, ~0u, Expect::Second},
        {"nearer quad on an excluded layer", 0, -0.05f, 3, 1u << 0, Expect::First},
        {"farther quad when the nearer one is excluded", 3, 0.5f, 0, 1u << 0, Expect::Second},
        {"only quad in the mask lies behind the ray", 3, -0.2f, 0, 1u << 0, Expect::None},
    };
    for (const Case& c : cases) {
        QuadScene scene(1280, 720, {0, 0, -10}, 5);
        scene.Board().layer = c.firstLayer;
        auto second = std::make_unique<SceneObject>("Second");
        second->layer = c.secondLayer;
        auto& collider = second->AddComponent<RayTarget>();
        collider.sharedMesh = FullScreenQuad(*scene.camera, c.secondDepth);
        // Added after the first board, so the cases where it wins show that distance decides and
        // not the order of the roots.
        scene.owned.push_back(std::move(second));
        auto hit = scene.Cast({640, 360}, c.mask);
        ASSERT_EQ(hit.has_value(), c.expect != Expect::None) << c.name;
        if (!hit) continue;
        bool secondWins = c.expect == Expect::Second;
        EXPECT_EQ(hit->collider, secondWins ? &collider : scene.board) << c.name;
        EXPECT_NEAR(hit->distance, 0.1f + (secondWins ? c.secondDepth : 0), 1e-4) << c.name;
    }
}

// The parent's (1, 1) and the child's (1, 2) add up to a centre of (2, 3). With a size of 2 by 1
// the box spans x from 1 to 3 and y from 2.5 to 3.5, edges included. The child's z of 5 plays no
// part.
TEST(HitBoxAt, FindsTheLiveBoxHoldingThePoint) {
    struct Case {
        const char* name;
        Vector2 point;
        bool active;
        bool found;
    };
    const Case cases[] = {
        {"centre", {2, 3}, true, true},      {"inside near a corner", {2.9f, 3.4f}, true, true},
        {"on the edge", {3, 3}, true, true}, {"beside", {3.1f, 3}, true, false},
        {"above", {2, 3.6f}, true, false},   {"inactive", {2, 3}, false, false},
    };
    for (const Case& c : cases) {
        auto root = std::make_unique<SceneObject>("Root");
        root->localPosition = {1, 1, 0};
        auto child = std::make_unique<SceneObject>("Box");
        child->localPosition = {1, 2, 5};
        auto& box = child->AddComponent<HitBox>();
        box.size = {2, 1};
        SceneObject& placed = root->AddChild(std::move(child));
        placed.SetShown(c.active);
        HitBox* found = HitBoxAt({root.get()}, c.point);
        EXPECT_EQ(found == &box, c.found) << c.name;
        // Where no box is expected, the check above would also accept a wrong pointer; this one
        // insists on null.
        EXPECT_EQ(found != nullptr, c.found) << c.name;
    }
}

}  // namespace
}  // namespace crayvelle
