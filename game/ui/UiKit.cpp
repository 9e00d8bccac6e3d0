#include "game/ui/UiKit.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"

namespace game::ui {

std::shared_ptr<engine::Sprite> Picture(const std::string& path, float border, int size) {
    std::shared_ptr<engine::Sprite> sprite = engine::Resources::LoadAsset<engine::Sprite>(path);
    if (!sprite) {
        sprite = engine::Sprite::Named(path, size, size);
        sprite->path = path;  // a renderer may still load it by path
    }
    // A sprite that already has a border keeps it, so a sprite met again is not given a second
    // one.
    if (border > 0 && sprite->border.IsZero()) {
        // The border is given for the picture's authored size; a picture rasterised larger keeps
        // the same share.
        const float scale =
            sprite->width > 0 && size > 0 ? static_cast<float>(sprite->width) / static_cast<float>(size) : 1.0f;
        // Panel asks for a border of 20 on a button authored at 64; if the picture was rasterised
        // 128 wide, the scale is 2 and the border becomes 40.
        sprite->border = {border * scale, border * scale, border * scale, border * scale};
    }
    return sprite;
}

engine::GameObject* Node(engine::World& w, const std::string& name, engine::Transform* parent) {
    return engine::CreateUiObject(w, name, parent);
}

engine::RectTransform* Rect(engine::GameObject* go) { return engine::RectTransform::Of(go); }

// Both anchors are the same point, so sizeDelta is the element's actual size. `pos` runs from that
// point to the pivot: anchor and pivot {1, 0.5} with pos {-14, 0} leave the right edge 14 inside
// the parent's.
void Place(engine::GameObject* go, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 pos, glm::vec2 size) {
    engine::RectTransform* rt = Rect(go);
    rt->anchorMin = rt->anchorMax = anchor;
    rt->pivot = pivot;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
}

void Fill(engine::GameObject* go, const engine::Padding& inset) { Rect(go)->Stretch(inset); }

namespace {
// `border` is measured on the picture at `size`, so the two must be changed together.
struct Shape {
    const char* path;
    float border;
    int size;
};
// A path not listed gets border 0, and Panel then draws it unsliced.
Shape ShapeOf(const std::string& path) {
    if (path == "ui/pill") return {"ui/pill", 12, 48};
    if (path == "ui/bar") return {"ui/bar", 6, 24};
    if (path == "ui/circle") return {"ui/circle", 0, 48};
    if (path == "ui/button" || path == "ui/button_pressed") return {nullptr, 20, 64};
    if (path == "ui/panel" || path == "ui/panel_framed") return {nullptr, 30, 96};
    return {nullptr, 0, 64};
}
}  // namespace

// Slicing keeps the corners unstretched at any panel size; a shape with border 0, such as
// "ui/circle", is scaled whole. The image can catch the pointer unless the caller switches
// raycastTarget off on the result.
engine::Image* Panel(engine::GameObject* go, engine::Color color, const std::string& shape) {
    auto* image = go->AddComponent<engine::Image>();
    const Shape s = ShapeOf(shape);
    image->sprite = Picture(shape, s.border, s.size);
    image->type = s.border > 0 ? engine::Image::Type::Sliced : engine::Image::Type::Simple;
    image->color = color;
    return image;
}

engine::Image* Icon(engine::GameObject* go, const std::string& path, engine::Color tint) {
    auto* image = go->AddComponent<engine::Image>();
    image->sprite = Picture(path);
    image->preserveAspect = true;
    image->color = tint;
    // Keeps an icon from taking the press meant for the button it sits on; Label does the same.
    image->raycastTarget = false;
    return image;
}

// Puts the text on `go` itself, whereas AddLabel creates a child for it, as is needed over an
// object that already has a panel. Long text wraps at the width and may run past the bottom rather
// than being cut.
engine::Text* Label(engine::GameObject* go, const std::string& text, int size, engine::Color color,
                    engine::TextAnchor align, bool bold) {
    auto* label = go->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = size;
    label->color = color;
    label->alignment = align;
    label->fontStyle = bold ? engine::FontStyle::Bold : engine::FontStyle::Normal;
    label->raycastTarget = false;
    label->horizontalOverflow = engine::HorizontalWrapMode::Wrap;
    label->verticalOverflow = engine::VerticalWrapMode::Overflow;
    return label;
}

engine::Text* AddLabel(engine::World& w, engine::GameObject* parent, const std::string& name, const std::string& text,
                       int size, engine::Color color, engine::TextAnchor align, bool bold,
                       const engine::Padding& inset) {
    engine::GameObject* go = Node(w, name, parent->transform());
    Fill(go, inset);
    return Label(go, text, size, color, align, bold);
}

// Background and button are made in each case; the icon is built only for a non-empty iconPath and
// the caption only for non-empty text.
ButtonParts MakeButton(engine::World& w, engine::Transform* parent, const std::string& name, const std::string& caption,
                       engine::Color color, const std::string& iconPath, int fontSize) {
    ButtonParts parts;
    parts.go = Node(w, name, parent);
    parts.background = Panel(parts.go, color, "ui/button");
    parts.button = parts.go->AddComponent<engine::Button>();
    // The button needs its graphic named here to show its states on the background.
    parts.button->targetGraphic = parts.background;
    float left = 12;
    if (!iconPath.empty()) {
        engine::GameObject* icon = Node(w, "Icon", parts.go->transform());
        engine::RectTransform* rt = Rect(icon);
        rt->SetAnchors({0, 0}, {0, 1});
        rt->pivot = {0, 0.5f};
        rt->anchoredPosition = {10, -2};
        // The anchors span the button's full height, so -16 means that much less than it: a button
        // 56 high gets an icon 40 by 40, raised 2 from the middle.
        rt->sizeDelta = {caption.empty() ? 0.0f : 40.0f, -16};
        parts.icon = Icon(icon, iconPath);
        // The icon covers x 10 to 50, and the caption starts 4 after it.
        left = 54;
        if (caption.empty()) {
            // With no caption the icon leaves its strip at the left and stretches over the button,
            // replacing the layout set above.
            Fill(icon, {10, 10, 8, 12});
            parts.icon->rectTransform()->pivot = {0.5f, 0.5f};
        }
    }
    if (!caption.empty())
        parts.caption = AddLabel(w, parts.go, "Caption", caption, fontSize, palette::White,
                                 engine::TextAnchor::MiddleCenter, true, {left, 10, 4, 10});
    return parts;
}

// The empty caption selects MakeButton's stretched-icon layout.
ButtonParts MakeIconButton(engine::World& w, engine::Transform* parent, const std::string& name,
                           const std::string& iconPath, engine::Color color) {
    return MakeButton(w, parent, name, "", color, iconPath);
}

// Returns the inner fill, not the track. The fill is inset by 4 at the sides and 3 above and
// below, so the track shows as a rim, and it grows from the left.
engine::Image* MakeBar(engine::World& w, engine::GameObject* parent, const std::string& name, engine::Color color,
                       engine::Color track) {
    engine::GameObject* bar = Node(w, name, parent->transform());
    Panel(bar, track, "ui/bar")->raycastTarget = false;
    engine::GameObject* fill = Node(w, "Fill", bar->transform());
    Fill(fill, {4, 4, 3, 3});
    // A plain fill: a stretched rounded picture would taper at a short fill.
    auto* filler = fill->AddComponent<engine::Image>();
    filler->color = color;
    filler->type = engine::Image::Type::Filled;
    filler->fillMethod = engine::Image::FillMethod::Horizontal;
    filler->fillOrigin = engine::Image::Left;
    filler->raycastTarget = false;
    return filler;
}

// Scales by height (1) on screens at least as wide in shape as the reference and by width (0) on
// narrower ones, so the reference area fits whole. At 1024 x 768 the aspect 1.33 is below 1.78:
// width decides, the scale is 0.8 and the canvas measures 1280 x 960.
void CanvasFit::Apply() {
    auto* scaler = GetComponent<engine::CanvasScaler>();
    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    // A missing scaler or a zero size, which would divide by zero below, leaves the present match
    // value in place.
    if (!scaler || width <= 0 || height <= 0 || scaler->referenceResolution.y <= 0) return;
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    const float reference = scaler->referenceResolution.x / scaler->referenceResolution.y;
    scaler->matchWidthOrHeight = aspect >= reference ? 1.0f : 0.0f;
}

engine::GameObject* MakeCanvas(engine::World& w, const std::string& name, int sortingOrder, engine::Transform* parent) {
    engine::GameObject* go = Node(w, name, parent);
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    auto* scaler = go->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1280, 720};
    // Apply looks for the scaler on its own object, so CanvasFit has to sit beside it.
    go->AddComponent<CanvasFit>();
    return go;
}

}  // namespace game::ui
