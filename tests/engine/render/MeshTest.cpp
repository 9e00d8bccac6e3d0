// Procedural meshes: sizes, unit outward normals, winding that agrees with the normals, closed
// surfaces; blend shapes and the deformation a SkinnedMeshRenderer draws.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Primitives.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {

// One row of the table that the well-formedness test walks. The mesh is built by a function, so it
// is made inside the loop, under the trace that carries its name. The closed flag decides whether
// the outward normals and the absence of a border are checked.
struct Shape {
    const char* name;
    std::function<std::shared_ptr<Mesh>()> make;
    glm::vec3 size;  // expected bounds size
    bool closed;
    int vertices;   // -1: not checked
    int triangles;  // -1: not checked
};

// The counts follow from how the shapes are split. A cylinder of 24 segments has 25 columns, since
// the seam is doubled for its texture coordinates. That gives 25 * 2 vertices for the side and 26
// for each cap, a centre and 25 on the rim, together 102.
std::vector<Shape> Shapes() {
    // The sphere's grid of 24 by 16 cells has 25 * 17 vertices. A cell gives two triangles, but at
    // the poles one of them collapses, so 768 - 48 = 720 remain. A capsule lower than its own
    // width still keeps both half spheres, which is why a height of 0.4 is expected to measure 1.
    return {
        {"Box",
         [] {
             // A box has 6 faces with 4 corners each, 24 vertices in place of 8, because the faces
             // meeting at a corner need different normals there.
             return Primitives::Box({2, 1, 0.5f});
         },
         {2, 1, 0.5f},
         true,
         24,
         12},
        {"RoundedBox",
         [] {
             return Primitives::RoundedBox({1, 2, 1}, 0.2f, 3);
         },
         {1, 2, 1},
         true,
         -1,
         -1},
        {"RoundedBoxFullyRound",
         [] {
             // The radius is half the side, the limit at which no flat part is left between the
             // rounded corners.
             return Primitives::RoundedBox({1, 1, 1}, 0.5f, 4);
         },
         {1, 1, 1},
         true,
         -1,
         -1},
        {"Cylinder", [] { return Primitives::Cylinder(0.5f, 2, 24); }, {1, 2, 1}, true, 25 * 2 + 2 * 26, 48 + 48},
        {"Sphere", [] { return Primitives::Sphere(0.5f, 24, 16); }, {1, 1, 1}, true, 25 * 17, 24 * 16 * 2 - 2 * 24},
        {"Capsule", [] { return Primitives::Capsule(0.5f, 2, 24, 8); }, {1, 2, 1}, true, -1, -1},
        {"CapsuleShorterThanItsWidth", [] { return Primitives::Capsule(0.5f, 0.4f, 16, 4); }, {1, 1, 1}, true, -1, -1},
        {"Cone", [] { return Primitives::Cone(0.5f, 1, 24); }, {1, 1, 1}, true, 25 * 2 + 26, 24 + 24},
        {"Plane",
         [] {
             // Four cells along each side make 5 * 5 = 25 vertices and 4 * 4 * 2 = 32 triangles.
             // The height is 0, so the plane is an open surface.
             return Primitives::Plane({3, 2}, 4);
         },
         {3, 0, 2},
         false,
         25,
         32},
    };
}

// Vertices that share a position (seams, split edges) are the same point of the surface.
using Key = std::tuple<long, long, long>;
// Positions are rounded to steps of 0.0001 and kept as integers, so 0.5 becomes 5000 and tiny
// float differences vanish. Integers also compare exactly, which the map of edges needs.
Key Weld(const glm::vec3& p) { return {std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4)}; }

}  // namespace

TEST(PrimitivesTest, EveryShapeIsWellFormed) {
    for (const Shape& s : Shapes()) {
        SCOPED_TRACE(s.name);
        auto m = s.make();
        std::string why;
        // This check comes first because the loops below use the indices and the normals without
        // testing their ranges.
        ASSERT_TRUE(m->IsValid(&why)) << why;
        if (s.vertices >= 0) {
            EXPECT_EQ(m->vertexCount(), s.vertices);
        }
        if (s.triangles >= 0) {
            EXPECT_EQ(m->triangleCount(), s.triangles);
        }
        const glm::vec3 size = m->bounds().max - m->bounds().min;
        EXPECT_NEAR(size.x, s.size.x, 1e-4f);
        EXPECT_NEAR(size.y, s.size.y, 1e-4f);
        EXPECT_NEAR(size.z, s.size.z, 1e-4f);
        EXPECT_LT(glm::length(m->bounds().center()), 1e-4f) << "centred on the origin";
        EXPECT_EQ(m->uv.size(), m->vertices.size());

        // The faults are counted and checked once per shape, so a broken shape gives one number
        // rather than a message for each vertex.
        int badNormal = 0, inward = 0, badWinding = 0;
        for (std::size_t i = 0; i < m->vertices.size(); ++i) {
            if (std::abs(glm::length(m->normals[i]) - 1.0f) > 1e-4f) ++badNormal;
            // Every shape is convex around its centre, so outward normals point away from it.
            if (s.closed && glm::dot(m->normals[i], m->vertices[i]) <= 0) ++inward;
        }
        for (int t = 0; t < m->triangleCount(); ++t) {
            const auto a = m->triangles[3 * t], b = m->triangles[3 * t + 1], c = m->triangles[3 * t + 2];
            // The cross product of two edges points to the side the winding faces, and it has to
            // agree with the summed vertex normals. A triangle without area gives 0 and is counted
            // as bad too.
            const glm::vec3 g = glm::cross(m->vertices[b] - m->vertices[a], m->vertices[c] - m->vertices[a]);
            if (glm::dot(g, m->normals[a] + m->normals[b] + m->normals[c]) <= 0) ++badWinding;
        }
        EXPECT_EQ(badNormal, 0);
        EXPECT_EQ(inward, 0);
        EXPECT_EQ(badWinding, 0);

        // Closed: after welding, every directed edge appears once and its reverse once.
        std::map<std::pair<Key, Key>, int> edges;
        for (int t = 0; t < m->triangleCount(); ++t)
            for (int e = 0; e < 3; ++e) {
                const Key a = Weld(m->vertices[m->triangles[3 * t + e]]);
                // The remainder closes the triangle: after the edges 0 to 1 and 1 to 2, the last
                // one runs from 2 back to 0.
                const Key b = Weld(m->vertices[m->triangles[3 * t + (e + 1) % 3]]);
                ++edges[{a, b}];
            }
        int unmatched = 0, doubled = 0;
        // Neighbours with the same winding run along their common edge in opposite directions. An
        // edge met twice in one direction means a flipped or repeated triangle, and one without
        // its reverse lies on a hole or a border.
        for (const auto& [e, n] : edges) {
            if (n > 1) ++doubled;
            if (!edges.count({e.second, e.first})) ++unmatched;
        }
        EXPECT_EQ(doubled, 0);
        if (s.closed) {
            EXPECT_EQ(unmatched, 0);
        } else {
            EXPECT_GT(unmatched, 0) << "a plane has a border";
        }
    }
}

TEST(PrimitivesTest, PlaneFacesUpAndNoArgumentsGiveUnitShapes) {
    auto p = Primitives::Plane();
    for (const auto& n : p->normals) EXPECT_EQ(n, glm::vec3(0, 1, 0));
    for (auto m : {Primitives::Box(), Primitives::Sphere(), Primitives::Cylinder(), Primitives::Cone()}) {
        const glm::vec3 size = m->bounds().max - m->bounds().min;
        EXPECT_NEAR(size.x, 1.0f, 1e-4f);
        EXPECT_NEAR(size.y, 1.0f, 1e-4f);
    }
}

// A mirror turns each triangle's winding round, so Append has to swap corners or the faces would
// point inward. The moved copy reaches x 5 + 0.5 = 5.5. The second copy's indices also have to be
// shifted past the 24 vertices of the first.
TEST(MeshTest, AppendMovesVerticesAndKeepsWindingUnderAMirror) {
    auto box = Primitives::Box();
    Mesh merged;
    merged.Append(*box, glm::translate(glm::mat4(1.0f), glm::vec3(5, 0, 0)));
    merged.Append(*box, glm::scale(glm::mat4(1.0f), glm::vec3(-1, 1, 1)));
    ASSERT_EQ(merged.vertexCount(), 48);
    EXPECT_NEAR(merged.bounds().max.x, 5.5f, 1e-5f);
    for (int t = 0; t < merged.triangleCount(); ++t) {
        const auto a = merged.triangles[3 * t], b = merged.triangles[3 * t + 1], c = merged.triangles[3 * t + 2];
        const glm::vec3 g =
            glm::cross(merged.vertices[b] - merged.vertices[a], merged.vertices[c] - merged.vertices[a]);
        // The corners of a box face share one normal, so a single corner is enough for the
        // comparison here.
        EXPECT_GT(glm::dot(g, merged.normals[a]), 0) << "triangle " << t;
    }
}

TEST(MeshTest, TransformedBoundsEncloseTheMovedBox) {
    Bounds b{{-1, -1, -1}, {1, 1, 1}};
    // The rotation is applied first and the shift after it. Turned by 45 degrees about y, the
    // corners reach sqrt(2) from the axis, so x runs from about 0.59 to 3.41, while the height
    // stays the same.
    const glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(2, 0, 0)) *
                        glm::mat4_cast(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)));
    const Bounds t = b.Transformed(m);
    EXPECT_NEAR(t.max.x, 2 + std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(t.min.x, 2 - std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(t.max.y, 1, 1e-5f);
}

// The mesh has three vertices but first two normals, and then an index of 3 where 2 is the
// highest. IsValid reports through its text and logs nothing, so the single error belongs to the
// refused blend shape.
TEST(MeshTest, InvalidMeshesAndBlendShapesAreRefused) {
    hwtest::LogCapture log;
    Mesh m;
    m.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    m.normals = {{0, 0, 1}, {0, 0, 1}};
    m.triangles = {0, 1, 2};
    std::string why;
    EXPECT_FALSE(m.IsValid(&why));
    m.normals.push_back({0, 0, 1});
    m.triangles = {0, 1, 3};
    EXPECT_FALSE(m.IsValid(&why));
    EXPECT_EQ(why, "an index is out of range");
    m.triangles = {0, 1, 2};
    EXPECT_TRUE(m.IsValid());
    // A shape needs one offset per vertex. With one offset for three vertices it is turned down
    // with -1, and the count stays 0.
    EXPECT_EQ(m.AddBlendShape("Short", {{0, 0, 1}}), -1);
    EXPECT_EQ(m.blendShapeCount(), 0);
    EXPECT_EQ(log.Errors().size(), 1u);
}

// Each shape moves all vertices by the same offset, so one sum gives the expected place of any
// vertex. Up becomes index 0 and Right index 1, in the order they are added.
class BlendShapeTest : public ::testing::Test {
protected:
    void SetUp() override {
        mesh = Primitives::Box();
        std::vector<glm::vec3> up(mesh->vertices.size(), glm::vec3(0, 1, 0));
        std::vector<glm::vec3> right(mesh->vertices.size(), glm::vec3(2, 0, 0));
        mesh->AddBlendShape("Up", up);
        mesh->AddBlendShape("Right", right);
        renderer = world.CreateObject("Face")->AddComponent<SkinnedMeshRenderer>(mesh, std::make_shared<Material>());
    }
    World world;
    std::shared_ptr<Mesh> mesh;
    // The object lives in world, and this plain pointer is good for as long as world is.
    SkinnedMeshRenderer* renderer = nullptr;
};

// Weights are percentages, and the shapes add up. 50 percent of the 1 upward gives 0.5 in y, and
// 25 percent of the 2 to the right gives 0.5 in x. The source mesh stays as it was, since the
// result goes into a copy.
TEST_F(BlendShapeTest, WeightsAddTheirShareOfEachShape) {
    EXPECT_EQ(renderer->DrawMesh(), mesh.get()) << "no weight: the mesh itself";
    renderer->SetBlendShapeWeight(0, 50);
    renderer->SetBlendShapeWeight(1, 25);
    const Mesh* d = renderer->DrawMesh();
    ASSERT_NE(d, mesh.get());
    for (std::size_t i = 0; i < mesh->vertices.size(); ++i) {
        EXPECT_NEAR(d->vertices[i].y, mesh->vertices[i].y + 0.5f, 1e-5f);
        EXPECT_NEAR(d->vertices[i].x, mesh->vertices[i].x + 0.5f, 1e-5f);
    }
    EXPECT_EQ(mesh->GetBlendShapeIndex("Right"), 1);
    EXPECT_EQ(mesh->GetBlendShapeIndex("Smile"), -1);
}

// A weight is not cut off at 100, so 105 moves the vertices by 1.05. The version tells whether the
// copy was built anew, and it stays the same while no weight changes. Back at 0, the renderer
// draws the plain mesh again.
TEST_F(BlendShapeTest, WeightsAreKeptAsSetAndTheCopyFollowsChanges) {
    renderer->SetBlendShapeWeight(0, 105);  // a lip-sync peak overshoots for a frame
    EXPECT_FLOAT_EQ(renderer->GetBlendShapeWeight(0), 105);
    const Mesh* d = renderer->DrawMesh();
    const auto version = d->version();
    EXPECT_NEAR(d->vertices[0].y, mesh->vertices[0].y + 1.05f, 1e-5f);
    EXPECT_EQ(renderer->DrawMesh()->version(), version) << "unchanged weights reuse the copy";
    renderer->SetBlendShapeWeight(0, 0);
    EXPECT_EQ(renderer->DrawMesh(), mesh.get());
}

// The second call for index 38 adds no error, which keeps a wrong index set in each frame from
// flooding the log. Index 38, index -1 and the bad value make three errors, and the weight of
// shape 0 stays at 0.
TEST_F(BlendShapeTest, AnUnknownShapeIsReportedOncePerIndex) {
    hwtest::LogCapture log;
    renderer->SetBlendShapeWeight(38, 50);
    renderer->SetBlendShapeWeight(38, 60);
    renderer->SetBlendShapeWeight(-1, 10);
    renderer->SetBlendShapeWeight(0, std::nanf(""));
    EXPECT_EQ(log.Errors().size(), 3u);
    EXPECT_FLOAT_EQ(renderer->GetBlendShapeWeight(38), 0);
    EXPECT_FLOAT_EQ(renderer->GetBlendShapeWeight(0), 0);
}
