#include "engine/render/UiBatcher.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Svg.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

glm::u8vec4 ToBytes(const Color& c) {
    // Adding 0.5 makes the cast round to nearest: 0.5 becomes 128, and 1.0 becomes 255.
    const glm::vec4 k = glm::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f;
    return {static_cast<std::uint8_t>(k.r), static_cast<std::uint8_t>(k.g), static_cast<std::uint8_t>(k.b),
            static_cast<std::uint8_t>(k.a)};
}

UiVertex Lerp(const UiVertex& a, const UiVertex& b, float t) {
    return {a.position + (b.position - a.position) * t, a.uv + (b.uv - a.uv) * t, a.color + (b.color - a.color) * t};
}

// Decides whether a cached layout can be reused, so a new layout setting must be compared here too
// or changing it would show old text.
bool SameSettings(const TextLayoutSettings& a, const TextLayoutSettings& b) {
    return a.box == b.box && a.alignment == b.alignment && a.wrap == b.wrap && a.truncate == b.truncate &&
           a.lineSpacing == b.lineSpacing && a.scale == b.scale;
}

}  // namespace

std::vector<UiVertex> ClipPolygon(const std::vector<UiVertex>& polygon, const Rect& clip) {
    std::vector<UiVertex> poly = polygon, next;
    // Each edge of the rect as (axis, bound, keep-below).
    const struct {
        int axis;
        float bound;
        bool below;
    } edges[4] = {{0, clip.xMin(), false}, {0, clip.xMax(), true}, {1, clip.yMin(), false}, {1, clip.yMax(), true}};
    // Each pass feeds its result to the next edge. A triangle can gain one corner per edge, so up
    // to seven come out.
    for (const auto& e : edges) {
        next.clear();
        auto inside = [&](const UiVertex& v) {
            return e.below ? v.position[e.axis] <= e.bound : v.position[e.axis] >= e.bound;
        };
        for (std::size_t i = 0; i < poly.size(); ++i) {
            const UiVertex& cur = poly[i];
            const UiVertex& prev = poly[(i + poly.size() - 1) % poly.size()];
            const bool ci = inside(cur), pi = inside(prev);
            // Only a side that crosses the bound gets here, so the divisor is not zero. From x 0
            // to x 10 with a bound of 4, t is 0.4. The crossing goes in before the current corner
            // to keep the winding.
            if (ci != pi) {
                const float t = (e.bound - prev.position[e.axis]) / (cur.position[e.axis] - prev.position[e.axis]);
                next.push_back(Lerp(prev, cur, t));
            }
            if (ci) next.push_back(cur);
        }
        poly.swap(next);
        if (poly.empty()) break;
    }
    return poly;
}

void UiBatcher::Clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    graphics_ = 0;
}

void UiBatcher::Build(const World& world) {
    ++frame_;
    // A full atlas starts over while glyphs are added; the places taken before then are stale,
    // so build once more (the atlas has room now).
    for (int attempt = 0; attempt < 2; ++attempt) {
        const auto generation = atlas_.generation();
        Clear();
        for (Canvas* canvas : Canvas::DrawLayers(world))
            for (Graphic* g : canvas->GraphicsInDrawOrder()) AddGraphic(*g);
        if (atlas_.generation() == generation) break;
    }
    // A layout last used in build 10 is dropped in build 131. This also clears out entries of
    // texts that are no longer drawn.
    for (auto it = layouts_.begin(); it != layouts_.end();)
        it = it->second.frame + 120 < frame_ ? layouts_.erase(it) : std::next(it);
}

void UiBatcher::AddGraphic(const Graphic& g) {
    if (!g.isActiveAndEnabled()) return;
    ++graphics_;
    if (const auto* text = dynamic_cast<const Text*>(&g)) {
        AddText(*text);
        return;
    }
    scratch_.Clear();
    g.PopulateMesh(scratch_);
    if (scratch_.indices.empty()) return;
    std::shared_ptr<Sprite> sprite;
    if (const auto* img = dynamic_cast<const Image*>(&g)) {
        if (img->sprite && img->sprite->pixels && img->sprite->width > 0 && img->sprite->height > 0) {
            sprite = img->sprite;
            // A picture shown larger than its pixels is drawn again from its SVG at that size.
            const RectTransform* rt = g.rectTransform();
            const float k = rt ? rt->scaleFactor() : 1.0f;
            const glm::vec2 shown =
                img->type == Image::Type::Sliced ? glm::vec2(k) : img->DrawingRect().size() * k / sprite->size();
            sprite = Svg::Sharper(sprite, shown);
        }
    }
    const AtlasGlyph* place = nullptr;
    if (sprite) {
        // Drawn at well under its size, a picture needs its mipmaps: keep its own texture.
        const RectTransform* rt = g.rectTransform();
        const Rect r = rt ? rt->ScreenRect() : Rect{};
        if (r.width >= sprite->width * 0.6f && r.height >= sprite->height * 0.6f) place = atlas_.Get(sprite);
    }
    if (place) AddTriangles(scratch_, nullptr, g.ClipRect(), place, false);
    else AddTriangles(scratch_, sprite, g.ClipRect(), nullptr, sprite == nullptr);
}

void UiBatcher::UseTexture(const std::shared_ptr<Sprite>& sprite) {
    // Only the last batch is checked, because joining an earlier one would change the draw order:
    // textures A, B, A make three batches.
    if (batches_.empty() || batches_.back().sprite != sprite) {
        batches_.push_back({sprite, static_cast<std::uint32_t>(indices_.size()), 0});
    }
}

// Adds three unshared vertices to the current batch, so UseTexture must have run before.
void UiBatcher::EmitTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c) {
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    for (const UiVertex* v : {&a, &b, &c}) vertices_.push_back({v->position, v->uv, ToBytes(v->color)});
    indices_.insert(indices_.end(), {base, base + 1, base + 2});
    batches_.back().indexCount += 3;
}

void UiBatcher::AddTriangles(const UiMesh& mesh, const std::shared_ptr<Sprite>& sprite, const std::optional<Rect>& clip,
                             const AtlasGlyph* uvRect, bool whiteUv) {
    bool visible = false;
    for (const auto& v : mesh.vertices) visible |= v.color.a > 0.0f;
    if (!visible) return;
    UseTexture(sprite);
    const glm::vec2 white = atlas_.whiteUv();
    auto fix = [&](UiVertex v) {
        if (whiteUv) v.uv = white;
        else if (uvRect) v.uv = uvRect->uvMin + v.uv * (uvRect->uvMax - uvRect->uvMin);
        return v;
    };
    if (!clip) {
        // Shared vertices stay shared: copy the mesh's vertices once and offset its indices.
        const auto base = static_cast<std::uint32_t>(vertices_.size());
        for (const auto& v : mesh.vertices) {
            const UiVertex f = fix(v);
            vertices_.push_back({f.position, f.uv, ToBytes(f.color)});
        }
        for (auto i : mesh.indices) indices_.push_back(base + i);
        batches_.back().indexCount += static_cast<std::uint32_t>(mesh.indices.size());
        return;
    }
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const std::vector<UiVertex> tri{fix(mesh.vertices[mesh.indices[t]]), fix(mesh.vertices[mesh.indices[t + 1]]),
                                        fix(mesh.vertices[mesh.indices[t + 2]])};
        const auto poly = ClipPolygon(tri, *clip);
        for (std::size_t k = 1; k + 1 < poly.size(); ++k) EmitTriangle(poly[0], poly[k], poly[k + 1]);
    }
}

const TextLayoutResult& UiBatcher::LayoutFor(const Text& text, glm::vec2 box, float scale) {
    TextLayoutSettings st;
    st.box = box;
    st.alignment = text.alignment;
    st.wrap = text.horizontalOverflow == HorizontalWrapMode::Wrap;
    st.truncate = text.verticalOverflow == VerticalWrapMode::Truncate;
    st.lineSpacing = text.lineSpacing;
    st.scale = scale;
    const auto& runs = text.Runs();
    CachedLayout& c = layouts_[&text];
    // The frame counter starts at 1, so 0 marks an entry just created by the lookup.
    const bool known = c.frame != 0;
    c.frame = frame_;
    if (known && c.runs == runs && SameSettings(c.settings, st) && c.bestFit == text.bestFit &&
        c.minSize == text.resizeTextMinSize && c.maxSize == text.resizeTextMaxSize)
        return c.result;
    c.runs = runs;
    // Stored before best fit changes st.scale, so the next call compares the requested scale with
    // the requested scale.
    c.settings = st;
    c.bestFit = text.bestFit;
    c.minSize = text.resizeTextMinSize;
    c.maxSize = text.resizeTextMaxSize;
    if (text.bestFit && text.fontSize > 0) {
        // The largest size in range whose layout fits the box; sizes set by tags scale along.
        auto fits = [&](int size) {
            TextLayoutSettings s = st;
            // With font size 20 and scale 2, trying size 30 gives scale 3, so a tagged size of 10
            // becomes 30 pixels.
            s.scale = scale * size / text.fontSize;
            // Truncation would hide the overflow that this test looks for.
            s.truncate = false;
            const auto r = LayoutText(runs, s);
            return r.size.y <= box.y + 0.5f && r.size.x <= box.x + 0.5f;
        };
        int lo = std::max(1, text.resizeTextMinSize), hi = std::max(lo, text.resizeTextMaxSize), best = lo;
        // Binary search, relying on larger sizes not fitting once one fails. For a range of 10 to
        // 40 where 22 is the largest fit, it tries 25, 17, 21, 23 and 22. If nothing fits, the
        // minimum size stays.
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            if (fits(mid)) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        st.scale = scale * best / text.fontSize;
    }
    c.result = LayoutText(runs, st);
    return c.result;
}

void UiBatcher::AddText(const Text& t) {
    const RectTransform* rt = t.rectTransform();
    if (!rt) return;
    const RectGeometry g = rt->Geometry();
    const glm::vec2 ax(g.toScreen[0][0], g.toScreen[0][1]);
    const glm::vec2 ay(g.toScreen[1][0], g.toScreen[1][1]);
    // Text is laid out in screen pixels, so glyphs are rasterised at the size shown. The next test
    // also rejects NaN.
    const float s = glm::length(ax);
    if (!(s > 1e-6f)) return;
    const TextLayoutResult& layout = LayoutFor(t, g.local.size() * s, s);
    if (layout.glyphs.empty()) return;

    const Color tint = t.tintColor;
    const float alpha = CanvasGroup::EffectiveAlpha(t.gameObject());
    const bool axisAligned = std::abs(ax.y) < 1e-4f && std::abs(ay.x) < 1e-4f && ax.x > 0 && ay.y > 0;
    const glm::vec3 o = g.toScreen * glm::vec3(g.local.x, g.local.y, 1.0f);
    // Unrotated text snaps its origin, and below its pens, to whole pixels so glyph pixels line up
    // with the screen.
    const glm::vec2 origin = axisAligned ? glm::round(glm::vec2(o)) : glm::vec2(o);
    auto toScreen = [&](glm::vec2 boxPixels) {
        if (axisAligned) return origin + boxPixels;
        // Rotated or mirrored text goes back to local units first: at s = 2, box pixel 10 is 5
        // units from the corner.
        const glm::vec2 local = g.local.min() + boxPixels / s;
        return glm::vec2(g.toScreen * glm::vec3(local, 1.0f));
    };

    scratch_.Clear();
    for (const LaidGlyph& lg : layout.glyphs) {
        // The place is used up within this iteration, because a later Get may restart the atlas
        // and clear it.
        const AtlasGlyph* ag = atlas_.Get(lg.codepoint, lg.pixelSize, lg.bold);
        if (!ag) continue;
        Color c = lg.color * tint;
        c.a *= alpha;
        const glm::vec2 pen = axisAligned ? glm::round(lg.pen) : lg.pen;
        // The top metric counts upwards from the baseline while y runs down: pen (10, 20) with
        // left 1 and top 12 puts the corner at (11, 8).
        const glm::vec2 p0 = pen + glm::vec2(ag->metrics.left, -ag->metrics.top);
        const glm::vec2 p1 = p0 + glm::vec2(ag->metrics.width, ag->metrics.height);
        scratch_.AddQuad({toScreen(p0), ag->uvMin, c}, {toScreen({p1.x, p0.y}), {ag->uvMax.x, ag->uvMin.y}, c},
                         {toScreen(p1), ag->uvMax, c}, {toScreen({p0.x, p1.y}), {ag->uvMin.x, ag->uvMax.y}, c});
    }
    if (!scratch_.indices.empty()) AddTriangles(scratch_, nullptr, t.ClipRect(), nullptr, false);
}

}  // namespace engine
