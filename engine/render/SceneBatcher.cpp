/*
 * Builds the frame's list of draw items and keeps merged meshes for renderers that can share a
 * draw. Update compares each item from Collect with what tracked_ remembers of the previous frame,
 * moves renderers in and out of static batches through Leave and BatchFor, rebuilds the dirty
 * ones, and hands the leftover singles to MergeMovers. Membership is recorded twice, in
 * Tracked::batch and StaticBatch::members, and both sides must change together. Tracked::batch is
 * a raw pointer into batches_; it holds because each batch sits in its own unique_ptr and Update
 * erases a batch only once it has no members.
 */
#include "engine/render/SceneBatcher.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

namespace {
// A white copy of a material: what a merged batch of its look is drawn with.
std::shared_ptr<Material> LookOf(const Material& m) {
    // The white goes on a clone, so the renderers' own material keeps its colour. That colour
    // reaches the merged mesh separately, through Append.
    auto look = m.Clone();
    look->SetColor(glm::vec4(1.0f));
    return look;
}

// Stands in for a missing material, so a DrawItem from Collect has one to read. It is a single
// shared object: Update compares material pointers between frames, and a fresh one per frame would
// never count as at rest.
const std::shared_ptr<Material>& DefaultMaterial() {
    static std::shared_ptr<Material> m = [] {
        auto mat = std::make_shared<Material>(glm::vec4(0.8f, 0.8f, 0.8f, 1.0f));
        mat->name = "Default";
        return mat;
    }();
    return m;
}
}  // namespace

std::vector<DrawItem> SceneBatcher::Collect() {
    std::vector<DrawItem> items;
    items.reserve(MeshRenderer::Enabled().size());
    const float far = MeshRenderer::farDetailDistance();
    // The camera is looked up only when a far distance is set. With no camera the origin used for
    // eye is never read, because the swap to the lighter mesh requires cam.
    const Camera* cam = far > 0 ? Camera::main() : nullptr;
    const glm::vec3 eye = cam ? cam->transform()->position() : glm::vec3(0.0f);
    for (MeshRenderer* r : MeshRenderer::Enabled()) {
        if (!r->isActiveAndEnabled()) continue;
        const Mesh* mesh = r->DrawMesh();
        if (!mesh || mesh->triangles.empty()) continue;
        DrawItem it;
        it.renderer = r;
        it.model = r->transform()->localToWorldMatrix();
        // Taken from the full mesh before the swap below, so the distance test and the item's
        // bounds do not depend on which copy is drawn.
        it.bounds = mesh->bounds().Transformed(it.model);
        // The lighter copy where the camera is far (only for the mesh as it is, not a deformed one).
        if (cam && mesh == r->mesh.get() && mesh->farDetail && !mesh->farDetail->triangles.empty() &&
            glm::distance(eye, it.bounds.center()) > far)
            mesh = mesh->farDetail.get();
        it.mesh = mesh;
        it.material = r->sharedMaterial ? r->sharedMaterial : DefaultMaterial();
        it.layer = r->gameObject()->layer;
        it.castShadows = r->castShadows && it.material->castShadows;
        it.receiveShadows = r->receiveShadows;
        items.push_back(std::move(it));
    }
    return items;
}

// tracked_ and dynamicThisFrame_ point into batches_ and dynamic_, so they are emptied together.
// Every renderer then has to rest again before it joins a batch.
void SceneBatcher::Clear() {
    tracked_.clear();
    batches_.clear();
    singles_.clear();
    dynamic_.clear();
    dynamicThisFrame_.clear();
    ++changes_;
}

// Takes r out of its batch, or does nothing when it has none. r is only compared, never
// dereferenced, so this also works for a renderer that is no longer in the items. The merged mesh
// still contains the old geometry until Rebuild runs later in the same Update.
void SceneBatcher::Leave(Tracked& t, MeshRenderer* r) {
    if (!t.batch) return;
    auto& m = t.batch->members;
    m.erase(std::remove(m.begin(), m.end(), r), m.end());
    t.batch->dirty = true;
    t.batch->memberVertices -= t.mergedVertices;
    t.batch = nullptr;
    t.keepMesh.reset();
    ++changes_;
}

StaticBatch* SceneBatcher::BatchFor(const DrawItem& item, int vertices) {
    // First fit: a full batch is skipped and a second one of the same look is opened. With 65000
    // vertices counted, a mesh of 500 still fits (65500) but one of 600 does not (65600 > 65536).
    // memberVertices already includes members added this frame, whose geometry is not merged yet.
    for (auto& b : batches_) {
        if (b->layer == item.layer && b->castShadows == item.castShadows && b->receiveShadows == item.receiveShadows &&
            b->memberVertices + vertices <= kMaxBatchVertices && b->material->SameLookApartFromColor(*item.material))
            return b.get();
    }
    auto b = std::make_unique<StaticBatch>();
    b->material = LookOf(*item.material);
    b->layer = item.layer;
    b->castShadows = item.castShadows;
    b->receiveShadows = item.receiveShadows;
    b->mesh.name = "Batch " + item.material->name;
    batches_.push_back(std::move(b));
    return batches_.back().get();
}

void SceneBatcher::Rebuild(StaticBatch& b) {
    b.mesh.vertices.clear();
    b.mesh.normals.clear();
    b.mesh.uv.clear();
    b.mesh.triangles.clear();
    b.mesh.colors.clear();
    // Uses the model and colour stored in Tracked, not the renderer, so Update must have refreshed
    // those before this runs.
    for (MeshRenderer* r : b.members) {
        const Tracked& t = tracked_[r];
        if (t.keepMesh) b.mesh.Append(*t.keepMesh, t.model, t.color);
    }
    b.mesh.MarkModified();
    b.dirty = false;
}

void SceneBatcher::Update(const std::vector<DrawItem>& items) {
    ++frame_;
    singles_.clear();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const DrawItem& it = items[i];
        MeshRenderer* r = it.renderer;
        Tracked& t = tracked_[r];
        // seen is 0 only for an entry just created, since frame_ is at least 1 here. The stored
        // material pointer serves only for comparison.
        const bool same = t.seen != 0 && t.model == it.model && t.meshId == it.mesh->id() &&
                          t.meshVersion == it.mesh->version() && t.material == it.material.get() &&
                          t.materialVersion == it.material->version() && t.layer == it.layer &&
                          t.cast == it.castShadows && t.receive == it.receiveShadows;
        // The last test keeps out deformed meshes and the lighter far copies, whose mesh is not
        // the renderer's own. It also makes r->mesh, kept below, the very mesh that was checked.
        const bool eligible = r->CanBatch() && !it.material->IsTransparent() &&
                              it.mesh->vertexCount() <= kMaxMergedVertices && it.mesh == r->mesh.get();
        if (!same || !eligible) {
            Leave(t, r);
            t.restFrames = 0;
        } else {
            ++t.restFrames;
        }
        t.model = it.model;
        t.meshId = it.mesh->id();
        t.meshVersion = it.mesh->version();
        t.material = it.material.get();
        t.materialVersion = it.material->version();
        t.color = it.material->color();
        t.layer = it.layer;
        t.cast = it.castShadows;
        t.receive = it.receiveShadows;
        t.seen = frame_;
        // A renderer first seen in frame 1 has restFrames 0, then 1, 2 and 3 in frames 2 to 4, so
        // it joins in frame 4. Until then it stays among the singles.
        if (!t.batch && eligible && t.restFrames >= kRestFrames && it.mesh->IsValid()) {
            StaticBatch* b = BatchFor(it, it.mesh->vertexCount());
            t.keepMesh = r->mesh;
            t.batch = b;
            b->members.push_back(r);
            t.mergedVertices = it.mesh->vertexCount();
            b->memberVertices += t.mergedVertices;
            b->dirty = true;
            ++changes_;
        }
        if (!t.batch) singles_.push_back(i);
    }
    // Renderers absent from this frame's items leave here. This comes before the rebuild so that
    // their geometry is dropped in the same frame, and before empty batches are erased so that a
    // batch losing its last member goes too.
    for (auto it = tracked_.begin(); it != tracked_.end();) {
        if (it->second.seen != frame_) {
            Leave(it->second, it->first);
            it = tracked_.erase(it);
        } else {
            ++it;
        }
    }
    batches_.erase(std::remove_if(batches_.begin(), batches_.end(), [](const auto& b) { return b->members.empty(); }),
                   batches_.end());
    for (auto& b : batches_)
        if (b->dirty) Rebuild(*b);
    MergeMovers(items);
}

// Merges the singles that share a look and replaces singles_ with what remains. It runs last in
// Update because it needs the final list of singles.
void SceneBatcher::MergeMovers(const std::vector<DrawItem>& items) {
    dynamicThisFrame_.clear();
    auto sameKey = [](const StaticBatch& b, const DrawItem& it) {
        return b.layer == it.layer && b.castShadows == it.castShadows && b.receiveShadows == it.receiveShadows &&
               b.material->SameLookApartFromColor(*it.material);
    };
    // Group the small opaque singles by what they are drawn with.
    std::vector<std::vector<std::size_t>> groups;
    std::vector<const DrawItem*> keys;
    std::vector<std::size_t> rest;
    for (std::size_t i : singles_) {
        const DrawItem& it = items[i];
        if (it.material->IsTransparent() || it.mesh->vertexCount() > kMaxDynamicVertices || !it.mesh->IsValid()) {
            rest.push_back(i);
            continue;
        }
        std::size_t g = 0;
        while (g < keys.size() && !(keys[g]->layer == it.layer && keys[g]->castShadows == it.castShadows &&
                                    keys[g]->receiveShadows == it.receiveShadows &&
                                    keys[g]->material->SameLookApartFromColor(*it.material)))
            ++g;
        if (g == keys.size()) {
            keys.push_back(&it);
            groups.emplace_back();
        }
        groups[g].push_back(i);
    }
    for (std::size_t g = 0; g < groups.size(); ++g) {
        // Merging one mesh saves no draw call, so it stays single. These indices are appended
        // after the earlier ones, which is why rest is sorted at the end.
        if (groups[g].size() < 2) {
            rest.push_back(groups[g][0]);
            continue;
        }
        const DrawItem& key = *keys[g];
        Dynamic* d = nullptr;
        // Skipping batches already seen this frame keeps two groups from sharing one. Matching by
        // look lets a batch be reused when its members change.
        for (auto& cand : dynamic_)
            if (cand.seen != frame_ && sameKey(*cand.batch, key)) d = &cand;
        if (!d) {
            dynamic_.push_back({std::make_unique<StaticBatch>(), 0, 0});
            d = &dynamic_.back();
            d->batch->material = LookOf(*key.material);
            d->batch->layer = key.layer;
            d->batch->castShadows = key.castShadows;
            d->batch->receiveShadows = key.receiveShadows;
            d->batch->mesh.name = "Moving " + key.material->name;
        }
        d->seen = frame_;
        // A running hash over the bytes of each member's transform, mesh and material identity and
        // versions. Order counts, so the same members in another order also cause a rebuild.
        std::uint64_t h = 1469598103934665603ull;
        auto mix = [&h](const void* p, std::size_t n) {
            for (std::size_t k = 0; k < n; ++k) h = (h ^ static_cast<const unsigned char*>(p)[k]) * 1099511628211ull;
        };
        for (std::size_t i : groups[g]) {
            const DrawItem& it = items[i];
            const auto id = it.mesh->id();
            const auto ver = it.mesh->version();
            const auto mat = it.material->id();
            const auto matVer = it.material->version();
            mix(&it.model, sizeof it.model);
            mix(&id, sizeof id);
            mix(&ver, sizeof ver);
            mix(&mat, sizeof mat);
            mix(&matVer, sizeof matVer);
        }
        StaticBatch& b = *d->batch;
        // An equal hash means the merged mesh from an earlier frame is reused as it is. The empty
        // check makes a new batch fill whatever its hash.
        if (h != d->hash || b.mesh.triangles.empty()) {
            d->hash = h;
            b.mesh.vertices.clear();
            b.mesh.normals.clear();
            b.mesh.uv.clear();
            b.mesh.triangles.clear();
            b.mesh.colors.clear();
            b.members.clear();
            for (std::size_t i : groups[g]) {
                b.mesh.Append(*items[i].mesh, items[i].model, items[i].material->color());
                b.members.push_back(items[i].renderer);
            }
        }
        dynamicThisFrame_.push_back(&b);
    }
    // A batch whose look had no group this frame is dropped with its mesh. The pointers in
    // dynamicThisFrame_ all belong to batches that were seen, so none is left dangling.
    dynamic_.erase(std::remove_if(dynamic_.begin(), dynamic_.end(), [&](const Dynamic& d) { return d.seen != frame_; }),
                   dynamic_.end());
    // dynamic_ may have moved its elements; the batches themselves stay put (unique_ptr).
    std::sort(rest.begin(), rest.end());
    singles_ = std::move(rest);
}

}  // namespace engine
