#include "engine/render/SceneBatcher.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

namespace {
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
    for (MeshRenderer* r : MeshRenderer::Enabled()) {
        if (!r->isActiveAndEnabled()) continue;
        const Mesh* mesh = r->DrawMesh();
        if (!mesh || mesh->triangles.empty()) continue;
        DrawItem it;
        it.renderer = r;
        it.mesh = mesh;
        it.material = r->sharedMaterial ? r->sharedMaterial : DefaultMaterial();
        it.model = r->transform()->localToWorldMatrix();
        it.bounds = mesh->bounds().Transformed(it.model);
        it.layer = r->gameObject()->layer;
        it.castShadows = r->castShadows && it.material->castShadows;
        it.receiveShadows = r->receiveShadows;
        items.push_back(std::move(it));
    }
    return items;
}

void SceneBatcher::Clear() {
    tracked_.clear();
    batches_.clear();
    singles_.clear();
    dynamic_.clear();
    dynamicThisFrame_.clear();
    ++changes_;
}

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
    for (auto& b : batches_) {
        if (b->material == item.material && b->layer == item.layer && b->castShadows == item.castShadows &&
            b->receiveShadows == item.receiveShadows && b->memberVertices + vertices <= kMaxBatchVertices)
            return b.get();
    }
    auto b = std::make_unique<StaticBatch>();
    b->material = item.material;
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
    for (MeshRenderer* r : b.members) {
        const Tracked& t = tracked_[r];
        if (t.keepMesh) b.mesh.Append(*t.keepMesh, t.model);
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
        const bool same = t.seen != 0 && t.model == it.model && t.meshId == it.mesh->id() &&
                          t.meshVersion == it.mesh->version() && t.material == it.material.get() &&
                          t.layer == it.layer && t.cast == it.castShadows && t.receive == it.receiveShadows;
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
        t.layer = it.layer;
        t.cast = it.castShadows;
        t.receive = it.receiveShadows;
        t.seen = frame_;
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

void SceneBatcher::MergeMovers(const std::vector<DrawItem>& items) {
    dynamicThisFrame_.clear();
    auto sameKey = [](const StaticBatch& b, const DrawItem& it) {
        return b.material == it.material && b.layer == it.layer && b.castShadows == it.castShadows &&
               b.receiveShadows == it.receiveShadows;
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
        while (g < keys.size() &&
               !(keys[g]->material == it.material && keys[g]->layer == it.layer &&
                 keys[g]->castShadows == it.castShadows && keys[g]->receiveShadows == it.receiveShadows))
            ++g;
        if (g == keys.size()) {
            keys.push_back(&it);
            groups.emplace_back();
        }
        groups[g].push_back(i);
    }
    for (std::size_t g = 0; g < groups.size(); ++g) {
        if (groups[g].size() < 2) {
            rest.push_back(groups[g][0]);
            continue;
        }
        const DrawItem& key = *keys[g];
        Dynamic* d = nullptr;
        for (auto& cand : dynamic_)
            if (cand.seen != frame_ && sameKey(*cand.batch, key)) d = &cand;
        if (!d) {
            dynamic_.push_back({std::make_unique<StaticBatch>(), 0, 0});
            d = &dynamic_.back();
            d->batch->material = key.material;
            d->batch->layer = key.layer;
            d->batch->castShadows = key.castShadows;
            d->batch->receiveShadows = key.receiveShadows;
            d->batch->mesh.name = "Moving " + key.material->name;
        }
        d->seen = frame_;
        std::uint64_t h = 1469598103934665603ull;
        auto mix = [&h](const void* p, std::size_t n) {
            for (std::size_t k = 0; k < n; ++k) h = (h ^ static_cast<const unsigned char*>(p)[k]) * 1099511628211ull;
        };
        for (std::size_t i : groups[g]) {
            const DrawItem& it = items[i];
            const auto id = it.mesh->id();
            const auto ver = it.mesh->version();
            mix(&it.model, sizeof it.model);
            mix(&id, sizeof id);
            mix(&ver, sizeof ver);
        }
        StaticBatch& b = *d->batch;
        if (h != d->hash || b.mesh.triangles.empty()) {
            d->hash = h;
            b.mesh.vertices.clear();
            b.mesh.normals.clear();
            b.mesh.uv.clear();
            b.mesh.triangles.clear();
            b.members.clear();
            for (std::size_t i : groups[g]) {
                b.mesh.Append(*items[i].mesh, items[i].model);
                b.members.push_back(items[i].renderer);
            }
        }
        dynamicThisFrame_.push_back(&b);
    }
    dynamic_.erase(std::remove_if(dynamic_.begin(), dynamic_.end(), [&](const Dynamic& d) { return d.seen != frame_; }),
                   dynamic_.end());
    // dynamic_ may have moved its elements; the batches themselves stay put (unique_ptr).
    std::sort(rest.begin(), rest.end());
    singles_ = std::move(rest);
}

}  // namespace engine
