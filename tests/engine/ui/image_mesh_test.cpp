/*
 * Checks the triangles built for filled, sliced and aspect-fitted images. Most checks ask whether
 * a point is covered by the mesh, so they hold however the shape is cut into triangles. Others
 * read vertices by index, and those depend on the order in which the mesh code emits them.
 * Coordinates have y pointing up, so a vertical fill from origin 0 rises from the bottom.
 */
#include "engine/ui/image_mesh.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace brindle {
namespace {

// Twice the signed area of the triangle a, b, p. The sign tells on which side of the line from a
// to b the point lies, and zero means it is on the line.
float cross(Vector2 a, Vector2 b, Vector2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// A point is inside a triangle when it is on the same side of all three edges. Both signs are
// accepted, so the winding doesn't matter, and a point exactly on an edge counts as covered. The
// tests therefore probe a little to either side of a boundary.
bool covers(const UiMesh& mesh, Vector2 p) {
    // Written as i + 2 < size because size() - 2 would wrap around for an empty mesh; an empty
    // mesh covers nothing.
    for (size_t i = 0; i + 2 < mesh.Indices.size(); i += 3) {
        const Vector2 a = mesh.Vertices[mesh.Indices[i]].Position;
        const Vector2 b = mesh.Vertices[mesh.Indices[i + 1]].Position;
        const Vector2 c = mesh.Vertices[mesh.Indices[i + 2]].Position;
        const float d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
        const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
        const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
        if (!(negative && positive)) return true;
    }
    return false;
}

// A point at the given angle (degrees from the top, clockwise) and distance from the centre of the rect.
Vector2 polar(const Rect& rect, float degrees, float radius) {
    const float a = degrees * 3.14159265f / 180.0f;
    // Sine goes to x and cosine to y, the reverse of the usual order, because the angle starts at
    // the top and runs clockwise: 90 degrees gives (radius, 0) from the centre.
    return {rect.x + rect.width / 2 + std::sin(a) * radius, rect.y + rect.height / 2 + std::cos(a) * radius};
}

TEST(ImageMeshTest, RadialFillSweepsClockwiseFromTheTop) {
    const Rect rect{-50, -50, 100, 100};
    UiMesh mesh;
    ImageMesh::Filled(rect, FillMethod::Radial360, 0, true, 0.3f, mesh);
    // 0.3 of a turn is 108 degrees.
    for (float degrees : {2.0f, 45.0f, 90.0f, 105.0f}) EXPECT_TRUE(covers(mesh, polar(rect, degrees, 40))) << degrees;
    for (float degrees : {111.0f, 180.0f, 270.0f, 358.0f})
        EXPECT_FALSE(covers(mesh, polar(rect, degrees, 40))) << degrees;
    // The sweep ends on the right edge, 0.5 x tan(18 degrees) of the side below the middle, and passes the
    // upper-right corner.
    const UiVertex& end = mesh.Vertices.back();
    EXPECT_NEAR(end.Position.x, 50, 1e-3);
    EXPECT_NEAR(end.Position.y, -50 * std::tan(18 * 3.14159265f / 180), 1e-3);
    EXPECT_NEAR(end.Uv.y, 0.5f - 0.5f * std::tan(18 * 3.14159265f / 180), 1e-4);
    // The corner lies at 45 degrees, inside the sweep. Without a vertex there, a straight edge
    // would cut it off.
    bool corner = false;
    for (const UiVertex& v : mesh.Vertices) corner |= v.Position == Vector2{50, 50};
    EXPECT_TRUE(corner);

    UiMesh counter;
    ImageMesh::Filled(rect, FillMethod::Radial360, 0, false, 0.3f, counter);
    // Counter-clockwise, the point at 300 degrees is 60 into the sweep and inside its 108, while
    // the one at 60 is 300 into it and outside.
    EXPECT_TRUE(covers(counter, polar(rect, 300, 40)));
    EXPECT_FALSE(covers(counter, polar(rect, 60, 40)));
}

TEST(ImageMeshTest, FillAmountsAtTheEnds) {
    const Rect rect{0, 0, 100, 40};
    struct Case {
        FillMethod method;
        int origin;
        float amount;
        Vector2 inside, outside;
    };
    // Origin 1 fills from the right or the top: a quarter of 100 from the right covers 75 to 100,
    // so 80 is in and 70 is out. An amount of 7 is held to a full image and must not spill past x
    // = 100.
    const Case cases[] = {
        {FillMethod::Horizontal, 0, 0.25f, {20, 20}, {30, 20}}, {FillMethod::Horizontal, 1, 0.25f, {80, 20}, {70, 20}},
        {FillMethod::Vertical, 0, 0.5f, {50, 15}, {50, 25}},    {FillMethod::Vertical, 1, 0.5f, {50, 25}, {50, 15}},
        {FillMethod::Radial360, 0, 1.0f, {1, 1}, {-1, -1}},     {FillMethod::Horizontal, 0, 7.0f, {99, 20}, {101, 20}},
    };
    for (const Case& c : cases) {
        UiMesh mesh;
        ImageMesh::Filled(rect, c.method, c.origin, true, c.amount, mesh);
        EXPECT_TRUE(covers(mesh, c.inside)) << static_cast<int>(c.method) << " " << c.amount;
        EXPECT_FALSE(covers(mesh, c.outside)) << static_cast<int>(c.method) << " " << c.amount;
    }
    for (FillMethod method : {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial360}) {
        UiMesh empty;
        ImageMesh::Filled(rect, method, 0, true, 0, empty);
        EXPECT_TRUE(empty.Vertices.empty());
    }
}

TEST(ImageMeshTest, SlicedKeepsCornersAndShrinksBordersThatDoNotFit) {
    UiMesh mesh;
    const SpriteBorder border{10, 10, 10, 10};
    ImageMesh::Sliced({0, 0, 200, 100}, {40, 40}, border, 1, true, mesh);
    // Nine quads of two triangles each.
    ASSERT_EQ(mesh.Indices.size(), 9u * 6u);
    // The lower-left corner quad spans 10 x 10 units and a quarter of the sprite.
    EXPECT_EQ(mesh.Vertices[2].Position, (Vector2{10, 10}));
    // The border takes 10 of the sprite's 40 pixels, hence 0.25.
    EXPECT_EQ(mesh.Vertices[2].Uv, (Vector2{0.25f, 0.25f}));

    UiMesh hollow;
    ImageMesh::Sliced({0, 0, 200, 100}, {40, 40}, border, 1, false, hollow);
    EXPECT_EQ(hollow.Indices.size(), 8u * 6u);
    // With the centre off, the middle quad is left out and the border quads remain.
    EXPECT_FALSE(covers(hollow, {100, 50}));
    EXPECT_TRUE(covers(hollow, {5, 50}));

    UiMesh narrow;
    ImageMesh::Sliced({0, 0, 10, 100}, {40, 40}, border, 1, true, narrow);
    // Two 10-unit borders don't fit in a width of 10, so both shrink to 5. The height has room, so
    // the borders there keep their 10: the axes shrink separately.
    EXPECT_EQ(narrow.Vertices[2].Position, (Vector2{5, 10}));
}

TEST(ImageMeshTest, FilledSlicedKeepsTheCapsOverTheUncoveredPart) {
    // A 700 x 24 bar with a 24-pixel sprite whose caps are 8 pixels: a quarter filled reaches to 175 units and its
    // left cap still starts at the bar's left end with its own size.
    const Rect bar{0, 0, 700, 24};
    const SpriteBorder border{8, 8, 8, 8};
    UiMesh mesh;
    ImageMesh::FilledSliced(bar, FillMethod::Horizontal, 0, 0.25f, {24, 24}, border, 1, true, mesh);
    // The filled part is sliced as a whole image of its own, so all nine quads are present, not a
    // cropped piece of the full bar.
    ASSERT_EQ(mesh.Indices.size(), 9u * 6u);
    EXPECT_EQ(mesh.Vertices[0].Position, (Vector2{0, 0}));
    EXPECT_EQ(mesh.Vertices[2].Position, (Vector2{8, 8}));
    EXPECT_TRUE(covers(mesh, {1, 12}));
    EXPECT_TRUE(covers(mesh, {174, 12}));
    EXPECT_FALSE(covers(mesh, {176, 12}));

    UiMesh fromTop;
    // Filling half from the top covers y from 50 to 100, so the edge is probed at 51 and 49.
    ImageMesh::FilledSliced({0, 0, 24, 100}, FillMethod::Vertical, 1, 0.5f, {24, 24}, border, 1, true, fromTop);
    EXPECT_TRUE(covers(fromTop, {12, 51}));
    EXPECT_FALSE(covers(fromTop, {12, 49}));

    UiMesh empty;
    // A negative amount counts as nothing filled and adds no vertices.
    ImageMesh::FilledSliced(bar, FillMethod::Horizontal, 0, -1, {24, 24}, border, 1, true, empty);
    EXPECT_TRUE(empty.Vertices.empty());
}

TEST(ImageMeshTest, PreserveAspectFitsInsideThePivot) {
    const Rect wide = ImageMesh::PreserveAspect({0, 0, 200, 100}, {50, 50}, {0.5f, 0.5f});
    EXPECT_FLOAT_EQ(wide.x, 50);
    EXPECT_FLOAT_EQ(wide.width, 100);
    // The 2:1 sprite becomes 100 x 50 and leaves 150 units of height spare. A pivot y of 1 puts
    // all of it below the image, so y is 150.
    const Rect tall = ImageMesh::PreserveAspect({0, 0, 100, 200}, {50, 25}, {0, 1});
    EXPECT_FLOAT_EQ(tall.height, 50);
    EXPECT_FLOAT_EQ(tall.y, 150);
}

}  // namespace
}  // namespace brindle
