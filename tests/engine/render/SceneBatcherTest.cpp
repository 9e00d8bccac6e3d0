// Static batching: resting renderers merge by their material's look (colours ride on the
// vertices); movers, faders and deformed meshes are drawn on their own; a batch follows its
// members joining and leaving, and a member whose colour changes.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/SceneBatcher.h"
#include "engine/render/SkinnedMeshRenderer.h"

using namespace engine;

namespace {

// Exercises SceneBatcher without a window: Add() puts renderers into a World, Frames() passes
// SceneBatcher::Collect() to Update() once per simulated frame, and the tests read back where the
// renderers went. A rested renderer belongs in batches(), one that changes beside others of its
// look in dynamicBatches(), and one drawn alone in singles(). The world is not stepped here, so
// rest is measured in Update() calls. A new renderer needs one call to be noticed and kRestFrames
// more to rest, hence the kRestFrames + 1 in the tests.
class SceneBatcherTest : public ::testing::Test {
protected:
    // Renderers added here share one box mesh, so they differ only by material, position and
    // whatever the test changes afterwards.
    MeshRenderer* Add(const std::shared_ptr<Material>& m, glm::vec3 pos) {
        GameObject* go = world.CreateObject("R");
        go->transform()->SetLocalPosition(pos);
        return go->AddComponent<MeshRenderer>(box, m);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) batcher.Update(SceneBatcher::Collect());
    }
    // Counts members of static batches only; renderers merged in dynamicBatches() do not add to
    // it.
    int Batched() const {
        int n = 0;
        for (const auto& b : batcher.batches()) n += static_cast<int>(b->members.size());
        return n;
    }
    World world;
    SceneBatcher batcher;
    std::shared_ptr<Mesh> box = Primitives::Box();
    std::shared_ptr<Material> wood = std::make_shared<Material>(glm::vec4(0.6f, 0.4f, 0.2f, 1));
    std::shared_ptr<Material> stone = std::make_shared<Material>(glm::vec4(0.5f, 0.5f, 0.5f, 1));
    // Glossiness, unlike colour, cannot ride on the vertices, so this material must end up in a
    // batch of its own.
    std::shared_ptr<Material> tile = [] {
        auto m = std::make_shared<Material>(glm::vec4(0.9f, 0.9f, 0.9f, 1));
        m->SetFloat("Glossiness", 0.8f);
        return m;
    }();
};

// The colours a batch's vertices carry, one per member (each box has 24 vertices).
std::vector<glm::vec4> MemberColours(const StaticBatch& b) {
    std::vector<glm::vec4> out;
    // Reads the first vertex of each box: 15 merged boxes give 360 colours, sampled at 0, 24, up
    // to 336. This holds only while members are appended whole and are all 24-vertex boxes.
    for (std::size_t i = 0; i < b.mesh.colors.size(); i += 24) out.push_back(b.mesh.colors[i]);
    return out;
}

}  // namespace

TEST_F(SceneBatcherTest, RestingRenderersMergeByLookWithTheirColoursOnTheVertices) {
    for (int i = 0; i < 10; ++i) Add(wood, {i * 2.0f, 0, 0});
    for (int i = 0; i < 5; ++i) Add(stone, {i * 2.0f, 3, 0});
    for (int i = 0; i < 3; ++i) Add(tile, {i * 2.0f, 6, 0});
    Frames(1);
    EXPECT_TRUE(batcher.batches().empty()) << "no static batch before they have rested";
    EXPECT_EQ(batcher.dynamicBatches().size(), 2u) << "meanwhile merged frame by frame, by look";
    Frames(SceneBatcher::kRestFrames);
    EXPECT_TRUE(batcher.singles().empty());
    ASSERT_EQ(batcher.batches().size(), 2u) << "wood and stone differ only in colour; the glossy tile looks different";
    for (const auto& b : batcher.batches()) {
        const bool glossy = b->material->GetFloat("Glossiness") > 0.5f;
        // The 10 wood and 5 stone boxes share one look and give 15; the 3 glossy tiles stay apart.
        const int n = glossy ? 3 : 15;
        EXPECT_EQ(b->mesh.vertexCount(), n * 24);
        EXPECT_EQ(b->mesh.triangleCount(), n * 12);
        // The tint already sits on the vertices, so the material has to be neutral or the colour
        // would count twice.
        EXPECT_EQ(b->material->color(), glm::vec4(1.0f)) << "the batch draws in white";
        const auto colours = MemberColours(*b);
        ASSERT_EQ(colours.size(), static_cast<std::size_t>(n));
        const int woods = static_cast<int>(std::count(colours.begin(), colours.end(), wood->color()));
        const int stones = static_cast<int>(std::count(colours.begin(), colours.end(), stone->color()));
        EXPECT_EQ(woods, glossy ? 0 : 10);
        EXPECT_EQ(stones, glossy ? 0 : 5);
    }
    // Picks the wood and stone batch without relying on batch order: it has 15 * 24 = 360
    // vertices, the tile batch only 72.
    const Bounds& wb =
        (batcher.batches()[0]->mesh.vertexCount() > 100 ? batcher.batches()[0] : batcher.batches()[1])->mesh.bounds();
    // The last wood box is centred at x = 18 and reaches half a unit further, which gives 18.5.
    // Vertices left in local space would end at 0.5.
    EXPECT_NEAR(wb.max.x, 18.5f, 1e-4f) << "merged in world space";
}

TEST_F(SceneBatcherTest, AMemberRecolouredLeavesAndRejoinsWithItsNewColour) {
    // Same colour as wood but a separate material, so recolouring it later touches one member and
    // not the three that share wood.
    auto own = std::make_shared<Material>(wood->color());
    for (int i = 0; i < 3; ++i) Add(wood, {i * 2.0f, 0, 0});
    Add(own, {8, 0, 0});
    Frames(SceneBatcher::kRestFrames + 1);
    ASSERT_EQ(batcher.batches().size(), 1u);
    ASSERT_EQ(Batched(), 4);
    own->SetColor(glm::vec4(0.1f, 0.8f, 0.1f, 1));
    Frames(1);
    EXPECT_EQ(Batched(), 3) << "a changed colour is a change like a move";
    // The frame that saw the new colour does not count as rest, so a full kRestFrames must follow
    // before the member is back.
    Frames(SceneBatcher::kRestFrames);
    ASSERT_EQ(Batched(), 4);
    const auto colours = MemberColours(*batcher.batches()[0]);
    EXPECT_EQ(std::count(colours.begin(), colours.end(), glm::vec4(0.1f, 0.8f, 0.1f, 1)), 1);
}

TEST_F(SceneBatcherTest, AMoverLeavesItsBatchAndRejoinsOnceAtRest) {
    MeshRenderer* mover = nullptr;
    for (int i = 0; i < 4; ++i) mover = Add(wood, {i * 2.0f, 0, 0});
    Frames(SceneBatcher::kRestFrames + 1);
    ASSERT_EQ(Batched(), 4);
    const auto changes = batcher.changeCount();
    Frames(5);
    EXPECT_EQ(batcher.changeCount(), changes) << "nothing changes while all rest";
    // Each step is a fresh move, so the rest count keeps starting over and the mover stays out for
    // all five frames.
    for (int i = 0; i < 5; ++i) {
        mover->transform()->SetLocalPosition(mover->transform()->localPosition() + glm::vec3(0, 0.1f, 0));
        Frames(1);
        EXPECT_EQ(Batched(), 3);
        // The mover is the only moving renderer of its look, so there is nothing to merge it with
        // and it is drawn alone.
        ASSERT_EQ(batcher.singles().size(), 1u);
    }
    EXPECT_EQ(batcher.batches()[0]->mesh.vertexCount(), 3 * 24);
    Frames(SceneBatcher::kRestFrames);
    EXPECT_EQ(Batched(), 4);
}

TEST_F(SceneBatcherTest, FadersDeformedMeshesAndRemovedRenderersAreNotMerged) {
    auto glass = std::make_shared<Material>(glm::vec4(1, 1, 1, 0.4f));
    Add(glass, {0, 0, 0});
    // It shares mesh and material with the wood boxes, so only its being a skinned renderer can
    // keep it out of their batch.
    auto* face = world.CreateObject("Face")->AddComponent<SkinnedMeshRenderer>(box, wood);
    MeshRenderer* gone = Add(wood, {5, 0, 0});
    MeshRenderer* hidden = Add(wood, {7, 0, 0});
    Frames(SceneBatcher::kRestFrames + 1);
    // The two plain wood boxes are merged; the glass and the face are the two singles.
    EXPECT_EQ(Batched(), 2);
    EXPECT_EQ(batcher.singles().size(), 2u);
    (void)face;
    // One member is destroyed and the other deactivated while both sit in the batch. A single
    // Update() must let go of both.
    world.DestroyImmediate(gone->gameObject());
    hidden->gameObject()->SetActive(false);
    Frames(1);
    EXPECT_EQ(Batched(), 0);
    EXPECT_TRUE(batcher.batches().empty()) << "an empty batch is dropped";
    hidden->gameObject()->SetActive(true);
    // Only alpha changes, from 1 to 0.5. The reactivated box would otherwise have rested long
    // enough to merge again.
    wood->SetColor({0.6f, 0.4f, 0.2f, 0.5f});  // fading the shared material takes all out
    Frames(SceneBatcher::kRestFrames + 1);
    EXPECT_EQ(Batched(), 0);
}

TEST_F(SceneBatcherTest, ChangingTheMeshOrLayerRebuilds) {
    MeshRenderer* r = Add(wood, {0, 0, 0});
    Add(wood, {2, 0, 0});
    Frames(SceneBatcher::kRestFrames + 1);
    ASSERT_EQ(Batched(), 2);
    r->gameObject()->layer = 4;
    Frames(1);
    // The renderer left behind stays in its batch, so a static batch may hold a single member.
    EXPECT_EQ(Batched(), 1);
    Frames(SceneBatcher::kRestFrames);
    EXPECT_EQ(batcher.batches().size(), 2u) << "one batch per layer, so cameras can leave layers out";
    // The look and layer are unchanged, so the mesh swap alone must send the renderer back to
    // waiting for rest.
    r->mesh = Primitives::Sphere();
    Frames(1);
    EXPECT_EQ(Batched(), 1);
}

TEST_F(SceneBatcherTest, MovingSmallMeshesMergePerLookEveryFrameTheyChange) {
    std::vector<MeshRenderer*> parts;
    // Indices 0 to 3 alternate stone and wood, 4 and 5 are tile. That makes one look of four boxes
    // (96 vertices) and one of two (48).
    for (int i = 0; i < 6; ++i) parts.push_back(Add(i < 4 ? (i % 2 ? wood : stone) : tile, {i * 2.0f, 0, 0}));
    auto lone = std::make_shared<Material>(glm::vec4(1));
    lone->doubleSided = true;
    Add(lone, {0, 5, 0});  // alone with its look
    auto move = [&] {
        for (auto* p : parts) p->transform()->SetLocalPosition(p->transform()->localPosition() + glm::vec3(0, 0.1f, 0));
        Frames(1);
    };
    move();
    ASSERT_EQ(batcher.dynamicBatches().size(), 2u);
    EXPECT_EQ(batcher.singles().size(), 1u) << "a lone look needs no merging";
    // Order among dynamic batches is not assumed, so the vertex count tells them apart. The
    // pointer is read again after later updates, which requires the batch object to outlive them
    // while its parts stay dynamic.
    const StaticBatch* woodParts = batcher.dynamicBatches()[0]->mesh.vertexCount() == 4 * 24
                                       ? batcher.dynamicBatches()[0]
                                       : batcher.dynamicBatches()[1];
    EXPECT_EQ(woodParts->mesh.vertexCount(), 4 * 24);
    // One step of 0.1 plus the box's half height of 0.5 gives 0.6; the second move below brings it
    // to 0.7.
    EXPECT_NEAR(woodParts->mesh.bounds().max.y, 0.6f, 1e-4f) << "merged where the parts are now";
    const auto version = woodParts->mesh.version();
    const auto id = woodParts->mesh.id();
    move();
    EXPECT_EQ(batcher.dynamicBatches()[0]->mesh.id() == id || batcher.dynamicBatches()[1]->mesh.id() == id, true)
        << "the same merged mesh is refilled, so its GPU buffer is reused";
    EXPECT_GT(woodParts->mesh.version(), version);
    EXPECT_NEAR(woodParts->mesh.bounds().max.y, 0.7f, 1e-4f);
    Frames(1);  // nothing moved: nothing rebuilt
    // The version is taken after one still frame, so the comparison is between two frames in which
    // nothing moved.
    const auto still = woodParts->mesh.version();
    Frames(1);
    EXPECT_EQ(woodParts->mesh.version(), still);
    Frames(SceneBatcher::kRestFrames);
    EXPECT_TRUE(batcher.dynamicBatches().empty()) << "at rest they join the static batches";
    // Four wood and stone boxes, two tiles and the lone double-sided one: at rest even a look with
    // one member gets a static batch.
    EXPECT_EQ(Batched(), 7);
}
