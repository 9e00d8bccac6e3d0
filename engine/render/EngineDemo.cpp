/*
 * Fills a world with a demo: a room of lit shapes, tinted spheres, a morphing blob, sparkles, and
 * a canvas with a panel and a ribbon. BuildWorld3D has to run before BuildUi, because it returns
 * the DemoMotion that BuildUi then gives the energy ring to animate. Once built, the scene is
 * driven by two components: DemoMotion changes rotation, blend weight and ring fill in Update, and
 * DemoSparkles refills the billboard batch in LateUpdate. Small helpers create the objects,
 * materials, UI rectangles and labels.
 */
#include "engine/render/EngineDemo.h"

#include <cmath>

#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/BillboardBatch.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Svg.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// Splits 0xRRGGBB into channels of 0..1: 0xD9774B gives 217, 119 and 75 over 255, about (0.85,
// 0.47, 0.29). Bits above the red byte are ignored; alpha comes from the second argument.
glm::vec4 Hex(unsigned rgb, float a = 1.0f) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
}

// Pictures of the demo, drawn from SVG like the game's icons.
const char* const kPanelSvg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96">
  <defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#fffaf2"/><stop offset="1" stop-color="#f3e3cf"/></linearGradient></defs>
  <rect x="3" y="3" width="90" height="90" rx="22" fill="url(#g)" stroke="#c98b5a" stroke-width="3"/>
</svg>)svg";

// The 48-unit view box is drawn at 96 pixels, so one path unit is two pixels.
const char* const kHeartSvg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96" viewBox="0 0 48 48">
  <defs><radialGradient id="h" cx="0.35" cy="0.3" r="0.8">
    <stop offset="0" stop-color="#ff9a8b"/><stop offset="1" stop-color="#d8434e"/></radialGradient></defs>
  <path d="M24 42 C10 32 4 25 4 16 C4 9 9.5 5 15 5 C19 5 22 7.5 24 11 C26 7.5 29 5 33 5
           C38.5 5 44 9 44 16 C44 25 38 32 24 42 Z" fill="url(#h)" stroke="#8e2a36" stroke-width="1.5"/>
  <ellipse cx="15" cy="14" rx="5" ry="3" fill="#ffffff" opacity="0.45" transform="rotate(-30 15 14)"/>
</svg>)svg";

const char* const kHouseSvg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96" viewBox="0 0 48 48">
  <path d="M6 22 L24 7 L42 22" fill="none" stroke="#8b4a2b" stroke-width="4" stroke-linecap="round" stroke-linejoin="round"/>
  <rect x="11" y="21" width="26" height="20" rx="2" fill="#f2c48d" stroke="#8b4a2b" stroke-width="2"/>
  <rect x="20" y="28" width="8" height="13" rx="1.5" fill="#b5643c"/>
  <rect x="13.5" y="25" width="5" height="5" rx="1" fill="#8fd0e6"/>
  <rect x="29.5" y="25" width="5" height="5" rx="1" fill="#8fd0e6"/>
</svg>)svg";

// White, because BuildUi shows this ring twice under different image colours. The stroke reaches
// from radius 46 to 62, just inside the picture's 64.
const char* const kRingSvg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128">
  <circle cx="64" cy="64" r="54" fill="none" stroke="#ffffff" stroke-width="16"/>
</svg>)svg";

// Returns the sprite registered under this path, or makes and registers it. On a hit, svg and
// border are ignored, so different pictures need different paths. The result is null when the SVG
// can't be rasterised or the sprite can't be made.
std::shared_ptr<Sprite> DemoSprite(const std::string& path, const char* svg, SpriteBorder border = {}) {
    if (auto s = Resources::LoadAsset<Sprite>(path)) return s;
    auto bitmap = Svg::Rasterize(svg, 0, 0, 1.0f, path);
    if (!bitmap) return nullptr;
    auto sprite = Sprite::FromPixels(path, bitmap->width, bitmap->height, std::move(bitmap->pixels));
    if (!sprite) return nullptr;
    sprite->path = path;
    sprite->border = border;
    Svg::RememberSource(sprite, svg);
    // Registered last, once path and border are set, so a later lookup finds a finished sprite;
    // failures above register nothing.
    Resources::RegisterAsset<Sprite>(path, sprite);
    return sprite;
}

// Slowly turns its object and breathes its blend shape, so the demo is alive in a window.
class DemoMotion : public Component {
public:
    float spinDegreesPerSecond = 20.0f;
    // Neither this pointer nor ring is owned. Null skips that animation, and a target that is set
    // must live as long as this component updates.
    SkinnedMeshRenderer* blob = nullptr;
    Image* ring = nullptr;
    void Update() override {
        // Scaling by the frame time makes the speed independent of the frame rate: 25 degrees per
        // second over 0.02 s turns 0.5 degrees.
        transform()->Rotate({0.0f, spinDegreesPerSecond * Time::deltaTime(), 0.0f});
        const float t = static_cast<float>(Time::time());
        // Swings between 0 and 100, one full breath taking 2 pi / 1.7, about 3.7 seconds.
        if (blob) blob->SetBlendShapeWeight(0, 50.0f + 50.0f * std::sin(t * 1.7f));
        // Swings between 0.52 and 0.92, around the 0.72 that BuildUi starts with.
        if (ring) ring->fillAmount = 0.72f + 0.2f * std::sin(t * 0.6f);
    }
};

// Warm sparkles drifting over the shapes, drawn as billboards.
class DemoSparkles : public Component {
public:
    // The batch is emptied at the end of the frame, so the sparkles are added anew each time.
    // Their places follow from index and time alone, so no particle state is kept.
    void LateUpdate() override {
        World* w = World::Current();
        if (!w) return;
        BillboardBatch& batch = BillboardBatch::Of(*w);
        const float t = static_cast<float>(Time::time());
        for (int i = 0; i < 24; ++i) {
            // Successive sparkles stand 2.3999 radians apart, which spreads them around the
            // circle, while the time term turns the whole swarm slowly.
            const float a = i * 2.3999f + t * 0.3f;
            // The fractional part scatters the radius between 1.2 and 3.8 without random numbers:
            // index 1 gives about 2.81, index 2 about 1.81.
            const float r = 1.2f + 2.6f * std::fmod(i * 0.618f, 1.0f);
            Billboard b;
            b.position =
                glm::vec3(std::cos(a) * r, 1.6f + 0.9f * std::sin(i * 1.7f + t), std::sin(a) * r * 0.6f + 0.5f);
            // The same trick with another factor varies the size between 0.18 and 0.30, so size
            // does not follow radius.
            const float s = 0.18f + 0.12f * std::fmod(i * 0.37f, 1.0f);
            b.size = glm::vec2(s);
            b.color = glm::vec4(1.0f, 0.78f, 0.45f, 0.85f);
            batch.Add(b, nullptr, BlendMode::Additive);
        }
    }
};

// Warm wooden planks, made in code: a texture with rows of boards and a soft grain.
std::shared_ptr<Texture> PlankTexture() {
    const int n = 256;
    Bitmap b(n, n);
    for (int y = 0; y < n; ++y) {
        // Boards are 32 pixels high, which makes 8 in the 256-pixel picture, and each takes one
        // tone between 0.8 and 1.
        const int plank = y / 32;
        const float tone = 0.9f + 0.1f * std::sin(plank * 2.7f);
        for (int x = 0; x < n; ++x) {
            // Slides each board by another 97 pixels, wrapping at the edge, so the end gaps don't
            // line up: board 0 has them at x = 0 and 128, board 1 at 31 and 159.
            const int shifted = (x + plank * 97) % n;
            // The inner sine bends the grain along y, so it wavers instead of forming straight
            // stripes. The factor stays between 0.88 and 1.
            const float grain = 0.94f + 0.06f * std::sin(shifted * 0.09f + std::sin(y * 0.35f) * 2.0f);
            float k = tone * grain;
            if (y % 32 == 0 || (shifted % 128) == 0) k *= 0.8f;  // the gaps between boards
            // Tone and grain are at most 1, so the channels stay below 1 and the byte conversion
            // below can't overflow.
            const glm::vec3 c = glm::vec3(0.87f, 0.68f, 0.50f) * k;
            b.Set(x, y,
                  {static_cast<std::uint8_t>(c.r * 255), static_cast<std::uint8_t>(c.g * 255),
                   static_cast<std::uint8_t>(c.b * 255), 255});
        }
    }
    auto t = std::make_shared<Texture>(std::move(b), "Planks");
    // The floor's texture scale goes above 1, so the picture has to tile.
    t->repeat = true;
    return t;
}

// The position is relative to the parent; a null parent leaves the object at the top level. The
// object is returned so that callers can rotate it.
GameObject* Shape(World& w, const std::string& name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat,
                  glm::vec3 pos, Transform* parent) {
    GameObject* go = w.CreateObject(name, parent);
    go->transform()->SetLocalPosition(pos);
    go->AddComponent<MeshRenderer>(std::move(mesh), std::move(mat));
    return go;
}

// Makes a new material on each call, so parameters set on one don't reach the others.
std::shared_ptr<Material> Mat(const std::string& name, glm::vec4 color, float gloss = 0.2f) {
    auto m = std::make_shared<Material>(color);
    m->name = name;
    m->SetFloat("Glossiness", gloss);
    return m;
}

// Gives both anchors the same point, so size is the rectangle's real size and does not stretch
// with the parent. The pivot is the point of the rectangle that pos places, measured from the
// anchor.
RectTransform* Ui(World& w, const std::string& name, Transform* parent, glm::vec2 anchor, glm::vec2 pivot,
                  glm::vec2 pos, glm::vec2 size) {
    GameObject* go = CreateUiObject(w, name, parent);
    auto* rt = RectTransform::Of(go);
    rt->anchorMin = rt->anchorMax = anchor;
    rt->pivot = pivot;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
}

// Anchor and pivot are both the top-left corner, so pos is the label's offset from its parent's
// corner.
Text* Label(World& w, const std::string& name, Transform* parent, glm::vec2 pos, glm::vec2 size,
            const std::string& text, int fontSize, glm::vec4 color, TextAnchor align = TextAnchor::UpperLeft) {
    auto* rt = Ui(w, name, parent, {0, 0}, {0, 0}, pos, size);
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = align;
    return t;
}

DemoMotion* BuildWorld3D(World& w) {
    GameObject* camGo = w.CreateObject("Main Camera");
    camGo->tag = "MainCamera";
    auto* cam = camGo->AddComponent<Camera>();
    cam->fieldOfView = 42.0f;
    cam->backgroundColor = Hex(0xF3E2CC);
    camGo->transform()->SetLocalPosition({0.6f, 4.6f, -9.5f});
    // Comes after the position is set, because the aim is taken from where the camera stands.
    camGo->transform()->LookAt({0.6f, 0.7f, 0.6f});

    GameObject* sunGo = w.CreateObject("Sun");
    sunGo->transform()->SetLocalRotation(Transform::Euler({48.0f, -35.0f, 0.0f}));
    auto* sun = sunGo->AddComponent<Light>();
    sun->color = Hex(0xFFEBCF);
    sun->intensity = 1.15f;
    sun->ambientSkyColor = Hex(0xB4BED0);
    sun->ambientGroundColor = Hex(0x8A6F5A);
    sun->ambientIntensity = 0.75f;

    auto floor = Mat("Floor", Hex(0xFFFFFF), 0.08f);
    floor->SetMainTexture(PlankTexture());
    // Matches the 16 x 12 floor: 16 / 5 and 12 / 3.75 are both 3.2, so the planks keep their
    // proportions.
    floor->mainTextureScale = {5.0f, 3.75f};
    Shape(w, "Floor", Primitives::Plane({16.0f, 12.0f}, 4), floor, {0, 0, 1.5f}, nullptr);
    Shape(w, "Back Wall", Primitives::Box({16.0f, 5.0f, 0.3f}), Mat("Wall", Hex(0xE9CFB2), 0.02f), {0, 2.5f, 6.5f},
          nullptr);
    // Its front face, at z = 6.27, stands 0.08 before the wall's at 6.35, and its back is sunk
    // into the wall, so no two faces coincide and flicker.
    Shape(w, "Skirting", Primitives::Box({16.0f, 0.25f, 0.1f}), Mat("Skirting", Hex(0xB07A52), 0.2f),
          {0, 0.125f, 6.32f}, nullptr);

    GameObject* row = w.CreateObject("Shapes");
    auto terracotta = Mat("Terracotta", Hex(0xD9774B), 0.25f);
    auto sage = Mat("Sage", Hex(0x8FB08A), 0.2f);
    auto honey = Mat("Honey", Hex(0xE9B44C), 0.45f);
    auto plum = Mat("Plum", Hex(0x9C5B7A), 0.3f);
    auto sky = Mat("Sky", Hex(0x6FA8C9), 0.35f);
    auto cream = Mat("Cream", Hex(0xF4E9D8), 0.15f);
    Transform* rt = row->transform();
    // Height of the floor. The shapes are centred on their origin, so each is lifted by half its
    // height: 0.5 for the box, 0.65 for the 1.3-high cylinder.
    const float y = 0.0f;
    Shape(w, "Box", Primitives::Box({1.0f, 1.0f, 1.0f}), terracotta, {-4.2f, y + 0.5f, 0}, rt)
        ->transform()
        ->SetLocalRotation(Transform::Euler({0, 25, 0}));
    Shape(w, "RoundedBox", Primitives::RoundedBox({1.1f, 1.1f, 1.1f}, 0.22f, 4), sage, {-2.6f, y + 0.55f, 0}, rt)
        ->transform()
        ->SetLocalRotation(Transform::Euler({0, -20, 0}));
    Shape(w, "Cylinder", Primitives::Cylinder(0.5f, 1.3f, 32), honey, {-1.0f, y + 0.65f, 0}, rt);
    Shape(w, "Sphere", Primitives::Sphere(0.65f, 40, 28), cream, {0.6f, y + 0.65f, 0}, rt);
    Shape(w, "Capsule", Primitives::Capsule(0.42f, 1.6f, 32, 10), plum, {2.2f, y + 0.8f, 0}, rt);
    Shape(w, "Cone", Primitives::Cone(0.6f, 1.4f, 36), sky, {3.8f, y + 0.7f, 0}, rt);

    // One base colour, turned around the hue circle and desaturated by material parameters.
    GameObject* tints = w.CreateObject("Tinted");
    const float hues[] = {0, 45, 100, 160, 220, 290};
    for (int i = 0; i < 6; ++i) {
        // A separate material per sphere, as the hue differs for each. The last one is also much
        // greyer, at 0.3 saturation.
        auto m = Mat("Tint " + std::to_string(i), Hex(0xD98A66), 0.5f);
        m->SetFloat("Hue", hues[i]);
        m->SetFloat("Saturation", i == 5 ? 0.3f : 0.8f);
        m->SetFloat("Brightness", 0.95f);
        m->SetFloat("Contrast", 1.05f);
        // Spaced 1.3 apart from x = -3.3 to 3.2, in front of the main row, and lifted by the
        // radius to rest on the floor.
        Shape(w, "Tint " + std::to_string(i), Primitives::Sphere(0.32f, 28, 18), m, {-3.3f + i * 1.3f, 0.32f, -1.7f},
              tints->transform());
    }

    // A blob that morphs between a sphere and a squashed, bulging shape.
    auto blobMesh = Primitives::Sphere(0.55f, 36, 24);
    std::vector<glm::vec3> deltas;
    // One offset per vertex, in vertex order. Applied in full, it widens x and z to 1.35 times,
    // flattens y to 0.7 times and adds a ripple along x.
    for (const auto& v : blobMesh->vertices)
        deltas.push_back(glm::vec3(v.x * 0.35f, -v.y * 0.3f + 0.15f * std::sin(v.x * 9.0f), v.z * 0.35f));
    // The first shape added, hence index 0 in the weight calls here and in DemoMotion.
    blobMesh->AddBlendShape("Squash", deltas);
    GameObject* blobGo = w.CreateObject("Blob");
    blobGo->transform()->SetLocalPosition({5.2f, 0.6f, 1.8f});
    auto* blob = blobGo->AddComponent<SkinnedMeshRenderer>(blobMesh, Mat("Blob", Hex(0xF08A8A), 0.6f));
    // Holds until DemoMotion's first update overwrites it.
    blob->SetBlendShapeWeight(0, 60.0f);

    auto* motion = row->AddComponent<DemoMotion>();
    // No spin, so the row stands still; this component is there for the blob and, later, the ring.
    // The turntable's own DemoMotion leaves both pointers null and just turns.
    motion->spinDegreesPerSecond = 0.0f;
    motion->blob = blob;
    auto* spin = w.CreateObject("Turntable")->AddComponent<DemoMotion>();
    spin->spinDegreesPerSecond = 25.0f;
    // Plate and box are children of the turntable, so they turn with it and follow when it is
    // moved below.
    Shape(w, "Plate", Primitives::Cylinder(0.9f, 0.12f, 40), Mat("Plate", Hex(0xC98B5A), 0.3f), {0, 0.06f, 0},
          spin->transform());
    spin->transform()->SetLocalPosition({-4.6f, 0.0f, 2.6f});
    Shape(w, "Teapot-ish", Primitives::RoundedBox({0.9f, 0.7f, 0.7f}, 0.3f, 4), Mat("Teal", Hex(0x4E9C97), 0.5f),
          {0, 0.5f, 0}, spin->transform());

    w.CreateObject("Sparkles")->AddComponent<DemoSparkles>();
    return motion;
}

// Needs a non-null motion, whose ring pointer it sets.
void BuildUi(World& w, DemoMotion* motion) {
    GameObject* canvasGo = CreateUiObject(w, "Canvas");
    canvasGo->AddComponent<Canvas>();
    auto* scaler = canvasGo->AddComponent<CanvasScaler>();
    // The sizes and offsets below are in units of this reference resolution.
    scaler->referenceResolution = {1280, 720};
    scaler->matchWidthOrHeight = 0.5f;
    Transform* root = canvasGo->transform();
    RectTransform::Of(canvasGo)->Stretch();

    // The border must contain the rounded corners: the outline starts at 3 with radius 22, so they
    // end near 25, inside 30. The middle 36 pixels stretch.
    auto panelSprite = DemoSprite("EngineDemo/Panel", kPanelSvg, {30, 30, 30, 30});
    auto heart = DemoSprite("EngineDemo/Heart", kHeartSvg);
    auto house = DemoSprite("EngineDemo/House", kHouseSvg);
    auto ring = DemoSprite("EngineDemo/Ring", kRingSvg);

    auto* panel = Ui(w, "Panel", root, {0, 0}, {0, 0}, {24, 24}, {470, 238});
    auto* panelImg = panel->gameObject()->AddComponent<Image>();
    panelImg->sprite = panelSprite;
    panelImg->type = Image::Type::Sliced;
    panelImg->color = glm::vec4(1.0f, 1.0f, 1.0f, 0.94f);
    Transform* p = panel;

    auto* icon = Ui(w, "HouseIcon", p, {0, 0}, {0, 0}, {22, 20}, {64, 64});
    icon->gameObject()->AddComponent<Image>()->sprite = house;
    Label(w, "Title", p, {98, 22}, {360, 40}, "<b>Hearthwick</b> <color=#D9774B>engine</color>", 30, Hex(0x4A3426));
    Label(w, "Subtitle", p, {98, 60}, {360, 26}, "<color=#8C6A55>lit shapes, materials, text and pictures</color>", 16,
          Hex(0x4A3426));
    Label(w, "Body", p, {22, 100}, {300, 120},
          "Soft sun with <b>shadows</b>, <color=#4E9C97>hue</color> and <color=#9C5B7A>saturation</color> "
          "adjusted in the shader, <size=20>rich</size> <size=13>text</size> runs and SVG icons.",
          16, Hex(0x5A4536));

    // An energy ring: a faint track with a radial fill over it and a heart in the middle.
    auto* track = Ui(w, "RingTrack", p, {0, 0}, {0, 0}, {338, 100}, {110, 110});
    auto* trackImg = track->gameObject()->AddComponent<Image>();
    trackImg->sprite = ring;
    trackImg->color = Hex(0xE8D5BF);
    auto* fill = Ui(w, "RingFill", p, {0, 0}, {0, 0}, {338, 100}, {110, 110});
    auto* fillImg = fill->gameObject()->AddComponent<Image>();
    fillImg->sprite = ring;
    fillImg->color = Hex(0xE0704A);
    fillImg->type = Image::Type::Filled;
    fillImg->fillMethod = Image::FillMethod::Radial360;
    fillImg->fillOrigin = Image::Radial360Top;
    // Agrees with the fixed "energy 72%" in the ribbon; DemoMotion then varies the arc but not
    // that text.
    fillImg->fillAmount = 0.72f;
    // Shares the ring's centre: 338 + 55 and 365 + 28 are both 393, 100 + 55 and 127 + 28 both
    // 155.
    auto* heartRt = Ui(w, "Heart", p, {0, 0}, {0, 0}, {365, 127}, {56, 56});
    heartRt->gameObject()->AddComponent<Image>()->sprite = heart;

    motion->ring = fillImg;

    // A ribbon along the bottom with text in several sizes and colours.
    auto* bar = Ui(w, "Ribbon", root, {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -20}, {760, 54});
    auto* barImg = bar->gameObject()->AddComponent<Image>();
    barImg->color = glm::vec4(0.29f, 0.20f, 0.15f, 0.82f);
    // Covers the whole bar, so centring the text in the label centres it in the ribbon.
    auto* ribbon = Label(w, "RibbonText", bar, {0, 0}, {760, 54},
                         "<size=22><b>Tavi</b></size>  <color=#FFD28A>energy 72%</color>   "
                         "<color=#9FD8CF>health</color> <color=#F2A0A0>happiness</color> <size=13>family</size>",
                         18, Hex(0xFFF4E6), TextAnchor::MiddleCenter);
    // Keeps the text on one line even if it grows wider than the bar.
    ribbon->horizontalOverflow = HorizontalWrapMode::Overflow;
}

}  // namespace

void RunEngineDemoScene(World& world) {
    // Stays open until the function returns, so the 3D objects and the UI are built within one
    // scope.
    BuildScope scope(world);
    BuildUi(world, BuildWorld3D(world));
}

}  // namespace engine
