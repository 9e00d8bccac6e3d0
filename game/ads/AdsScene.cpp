#include "game/ads/AdsScene.h"

#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "game/ads/AdsManager.h"
#include "game/ads/TapdaqManager.h"
#include "game/ads/TapdaqUIManager.h"
#include "game/ui/UiKit.h"

namespace game {
namespace {
using namespace game::ui;

constexpr glm::vec2 kCardSize{260, 340};
constexpr float kMargin = 16;

struct Card {
    engine::GameObject* panel = nullptr;
    engine::Image* picture = nullptr;
    engine::Button* getItNow = nullptr;
};

// A cream card: a caption, the promoted game's picture and a "Get it now" button. Both cards sit
// at the middle of the right edge: right of the centred popups (at most 660 wide, so 310..970 of
// the 1280-unit-wide canvas), below the HUD's top bar and above its bottom buttons, the side
// free of the stat panel and the event cards. They take turns, so one place serves both.
Card BuildCard(engine::World& w, engine::Transform* parent, const char* name) {
    Card card;
    card.panel = Node(w, name, parent);
    Place(card.panel, {1, 0.5f}, {1, 0.5f}, {-kMargin, 0}, kCardSize);
    Panel(card.panel, palette::Cream, "ui/panel_framed");

    engine::GameObject* caption = Node(w, "Caption", card.panel->transform());
    Place(caption, {0.5f, 0}, {0.5f, 0}, {0, 14}, {kCardSize.x - 80, 30});
    Label(caption, "You may also like", 18, palette::DarkBrown, engine::TextAnchor::MiddleCenter, true);

    engine::GameObject* picture = Node(w, "Picture", card.panel->transform());
    Place(picture, {0.5f, 0}, {0.5f, 0}, {0, 50}, {204, 204});
    card.picture = picture->AddComponent<engine::Image>();
    card.picture->preserveAspect = true;
    card.picture->raycastTarget = false;

    ButtonParts get = MakeButton(w, card.panel->transform(), "GetItNow", "Get it now", palette::Green);
    Place(get.go, {0.5f, 1}, {0.5f, 1}, {0, -14}, {204, 56});
    card.getItNow = get.button;
    card.panel->SetActive(false);
    return card;
}

}  // namespace

void BuildAds(engine::World& w) {
    engine::GameObject* managers = w.CreateObject("AdsManager");
    managers->AddComponent<AdsManager>();
    auto* tapdaq = managers->AddComponent<TapdaqManager>();
    tapdaq->DefaultCPImageLarge = Picture("ui/ads/default_cross_promotion", 0, 512);
    tapdaq->DefaultCPURL = "market://details?id=" + engine::Application::identifier();

    engine::GameObject* canvas = MakeCanvas(w, "CrossPromotion", kCrossPromotionCanvasOrder);
    auto* ui = canvas->AddComponent<TapdaqUIManager>();

    Card overall = BuildCard(w, canvas->transform(), "OverallPanel");
    ui->overallPanel = overall.panel;
    ui->overallImage = overall.picture;
    engine::Ref<TapdaqUIManager> self(ui);
    overall.getItNow->onClick.Subscribe([self] {
        if (TapdaqUIManager* m = self.Get()) m->GetitNowOverall();
    });

    Card category = BuildCard(w, canvas->transform(), "CategoryPanel");
    ui->categoryPanel = category.panel;
    ui->categoryImage = category.picture;
    category.getItNow->onClick.Subscribe([self] {
        if (TapdaqUIManager* m = self.Get()) m->GetitNowCategory();
    });
    ButtonParts close = MakeIconButton(w, category.panel->transform(), "Close", "ui/close", palette::Red);
    Place(close.go, {1, 0}, {0.5f, 0.5f}, {-8, 8}, {44, 44});  // a badge on the corner, clear of the caption
    close.button->onClick.Subscribe([self] {
        if (TapdaqUIManager* m = self.Get()) m->CancelCategory();
    });
}

}  // namespace game
