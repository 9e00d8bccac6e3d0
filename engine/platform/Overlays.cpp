/*
 * Builds the ad screen and the toast layer as trees of UI objects and keeps them current by
 * polling. Each builder makes a root canvas and its parts, then adds a view component to the root
 * and gives it the callbacks to ask and references to the parts it changes. One refresh before
 * returning sets the first state; after that the component's Update repeats it. A part whose
 * reference has become null is skipped, and a missing callback has a neutral answer.
 */
#include "engine/platform/Overlays.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/RgbaImage.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

GameObject* RootCanvas(World& world, const std::string& name, int order) {
    GameObject* root = CreateUiObject(world, name);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = order;
    root->AddComponent<CanvasScaler>();
    world.DontDestroyOnLoad(root);
    return root;
}

// Anchor and pivot are the same point, so pos is the distance between that point of the parent and
// the same point of the new object, and size is its full size. The close button, with anchor {1,
// 0} and pos {-20, 16}, therefore sits in a corner with its right edge 20 units inside the
// backdrop's.
RectTransform* Place(World& world, const std::string& name, Transform* parent, glm::vec2 anchor, glm::vec2 pos,
                     glm::vec2 size) {
    auto* rt = RectTransform::Of(CreateUiObject(world, name, parent));
    rt->anchorMin = rt->anchorMax = anchor;
    rt->pivot = anchor;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
}

Text* Label(GameObject* go, const std::string& s, int size, Color color, TextAnchor align) {
    auto* t = go->AddComponent<Text>();
    t->text = s;
    t->fontSize = size;
    t->color = color;
    t->alignment = align;
    // Labels take no pointer hits, so the "X" lying over the close button leaves the press to the
    // button.
    t->raycastTarget = false;
    return t;
}

}  // namespace

void AdOverlay::Update() { Refresh(); }

void AdOverlay::Refresh() {
    // Without a callback the ad counts as closable at once.
    const float left = secondsUntilClosable ? secondsUntilClosable() : 0.0f;
    if (GameObject* b = closeButton.Get(); b && b->activeSelf() != (left <= 0)) b->SetActive(left <= 0);
    // Rounded up so that the text never reads 0 while waiting: 4.2 seconds left gives "Close in
    // 5", 0.1 gives "Close in 1".
    if (Text* t = countdown.Get())
        t->text = left > 0 ? "Close in " + std::to_string(static_cast<int>(std::ceil(left))) : "";
}

GameObject* BuildAdOverlay(World& world, const AdOverlaySpec& spec) {
    BuildScope scope(world);
    GameObject* root = RootCanvas(world, "AdOverlay", kAdOverlayOrder);

    // A full-screen backdrop that takes every press, so nothing of the game is touched.
    auto* backdrop = RectTransform::Of(CreateUiObject(world, "Backdrop", root->transform()));
    backdrop->Stretch();
    backdrop->gameObject()->AddComponent<Image>()->color = {0.05f, 0.05f, 0.08f, 0.96f};

    auto* creative = Place(world, "Creative", backdrop, {0.5f, 0.5f}, {0, 0}, {480, 480});
    auto* picture = creative->gameObject()->AddComponent<Image>();
    if (spec.picture)
        picture->sprite =
            Sprite::FromPixels("AdCreative", spec.picture->width(), spec.picture->height(), spec.picture->pixels());
    // A picture that is not square is fitted into the 480 x 480 area without being distorted.
    picture->preserveAspect = true;
    auto* tap = creative->gameObject()->AddComponent<Button>();
    // The creative is one large button; without a transition a press does not change how the
    // picture looks.
    tap->transition = Selectable::Transition::None;
    // An empty handler is left out, since calling an empty std::function throws.
    if (spec.onClick) tap->onClick.Subscribe(spec.onClick);

    Label(Place(world, "Label", backdrop, {0, 0}, {24, 20}, {700, 40})->gameObject(), spec.label, 22,
          {0.8f, 0.8f, 0.85f, 1}, TextAnchor::MiddleLeft);
    // Shares its corner with the close button. They do not show together: the text is empty once
    // the wait is over, and the button is inactive until then.
    Text* countdown = Label(Place(world, "Countdown", backdrop, {1, 0}, {-24, 20}, {300, 40})->gameObject(), "", 24,
                            {1, 1, 1, 1}, TextAnchor::MiddleRight);

    auto* close = Place(world, "CloseButton", backdrop, {1, 0}, {-20, 16}, {72, 72});
    close->gameObject()->AddComponent<Image>()->color = {0.25f, 0.25f, 0.28f, 0.95f};
    auto* button = close->gameObject()->AddComponent<Button>();
    if (spec.onClose) button->onClick.Subscribe(spec.onClose);
    auto* x = RectTransform::Of(CreateUiObject(world, "Text", close));
    x->Stretch();
    Label(x->gameObject(), "X", 36, {1, 1, 1, 1}, TextAnchor::MiddleCenter);

    auto* view = root->AddComponent<AdOverlay>();
    view->secondsUntilClosable = spec.secondsUntilClosable;
    view->countdown = countdown;
    view->closeButton = close->gameObject();
    // Sets the button and the countdown before the caller gets the root, not only on the first
    // Update.
    view->Refresh();
    return root;
}

void ToastOverlay::Update() { Refresh(); }

void ToastOverlay::Refresh() {
    // A null callback reads as no toast, which is the state LocalToast leaves behind when it is
    // destroyed before the overlay.
    const std::string s = currentText ? currentText() : std::string();
    if (GameObject* p = panel.Get()) {
        if (p->activeSelf() != !s.empty()) p->SetActive(!s.empty());
        if (!s.empty()) {
            // The renderer shapes the glyphs; a width from the letter count is near enough here.
            auto* rt = RectTransform::Of(p);
            // 10 bytes of text give 48 + 130 = 178 units; 8 bytes would give 152 and are raised to
            // 160, and from 81 bytes on the width stays at 1100. Bytes are counted, so multi-byte
            // letters widen the panel more.
            rt->sizeDelta.x = std::clamp(48.0f + 13.0f * static_cast<float>(s.size()), 160.0f, 1100.0f);
        }
    }
    if (Text* t = text.Get()) t->text = s;
    const bool showBusy = busy && busy();
    if (Image* sp = spinner.Get()) {
        if (sp->gameObject()->activeSelf() != showBusy) sp->gameObject()->SetActive(showBusy);
        // A sweeping arc, one turn a second; it runs on real time, so it moves during a pause.
        const double turn = Time::unscaledTime() - std::floor(Time::unscaledTime());
        sp->fillAmount = static_cast<float>(turn);
        // The direction flips with each whole second: at 12.25 s a quarter is filled clockwise, at
        // 13.25 s a quarter the other way.
        sp->fillClockwise = static_cast<long long>(std::floor(Time::unscaledTime())) % 2 == 0;
    }
}

GameObject* BuildToastOverlay(World& world, std::function<std::string()> currentText, std::function<bool()> busy) {
    BuildScope scope(world);
    GameObject* root = RootCanvas(world, "ToastOverlay", kToastOverlayOrder);

    // The width of 400 is only a start value, replaced by Refresh whenever there is text; the
    // height of 64 stays.
    auto* panel = Place(world, "Panel", root->transform(), {0.5f, 1}, {0, -90}, {400, 64});
    auto* bg = panel->gameObject()->AddComponent<Image>();
    bg->color = {0.1f, 0.1f, 0.1f, 0.85f};
    bg->raycastTarget = false;  // a toast never takes a tap
    auto* textRt = RectTransform::Of(CreateUiObject(world, "Text", panel));
    // The text follows the panel's size, so Refresh has to change only the panel.
    textRt->Stretch({16, 16, 6, 6});
    Text* text = Label(textRt->gameObject(), "", 24, {1, 1, 1, 1}, TextAnchor::MiddleCenter);

    // A child of the root and not of the panel, so it can show while the panel is inactive for
    // lack of a toast.
    auto* spin = Place(world, "BusyIndicator", root->transform(), {0.5f, 0.5f}, {0, 0}, {72, 72});
    auto* spinner = spin->gameObject()->AddComponent<Image>();
    // Refresh animates the fill amount and direction, which have a meaning only for a filled
    // image.
    spinner->type = Image::Type::Filled;
    spinner->fillMethod = Image::FillMethod::Radial360;
    spinner->color = {1, 1, 1, 0.9f};
    spinner->raycastTarget = false;

    auto* view = root->AddComponent<ToastOverlay>();
    // The callbacks may capture their owner, as LocalToast's do; such an owner must null them here
    // before it goes away.
    view->currentText = std::move(currentText);
    view->busy = std::move(busy);
    view->panel = panel->gameObject();
    view->text = text;
    view->spinner = spinner;
    view->Refresh();
    return root;
}

}  // namespace engine
