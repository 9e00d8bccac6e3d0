// The roulette spinner panel and its physics table. The table is a root of its own on the 2D
// physics world, far from anything else, laid out in the wheel picture's pixels (100 of them to a
// simulation metre): a static rim round the bowl, the wheel (a kinematic body whose solid disc is
// the cone the ball rests on, with a silver fret between every two pockets and one pocket trigger
// per number, off until the ball stops), the ball, and the pull to the middle. The panel shows the
// wheel picture turned as the body turns and the ball where it is, the stake and then the payout,
// and the spin / back / done buttons.
#include <cmath>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/physics/2d/Collider2D.h"
#include "engine/physics/2d/Physics2D.h"
#include "engine/physics/2d/Rigidbody2D.h"
#include "game/minigames/casino/CasinoScreens.h"
#include "game/minigames/casino/CasinoUi.h"
#include "game/minigames/casino/RouletteBall.h"
#include "game/minigames/casino/RouletteCenter.h"
#include "game/minigames/casino/RouletteRules.h"
#include "game/minigames/casino/RouletteSpinnerPanel.h"
#include "game/minigames/casino/RouletteWheel.h"

namespace game::casino {
using namespace game::ui;
namespace {
constexpr float kLengthScale = 100;                   // picture pixels per simulation metre
const glm::vec3 kTableOrigin{0.0f, -20000.0f, 0.0f};  // out of the way of any other 2D body
constexpr float kRimRadius = 292, kFretRadius = 124, kBallRadius = 8, kBallStart = 268;
constexpr float kPocketInner = 100, kPocketOuter = 300, kPocketMiddle = 128;
// A pocket's trigger is a narrow slice along the pocket's middle: a ball resting in a pocket meets
// its own trigger only, one resting on a fret meets both neighbours (the first one counts).
constexpr float kPocketHalfAngle = 2.5f;
constexpr float kPicture = 600;  // the wheel picture's size in its own pixels

glm::vec2 Polar(float r, float degrees) {
    const float a = degrees * std::numbers::pi_v<float> / 180.0f;
    return {r * std::cos(a), r * std::sin(a)};
}

// Up to speed in the first 40 % of the spin, then slowing for the rest (a factor per step).
float WheelCurve(float t) { return t < 0.4f ? 1.1f : 0.955f; }

engine::GameObject* Child(engine::World& w, engine::Transform* parent, const std::string& name, glm::vec2 at) {
    engine::GameObject* go = w.CreateObject(name);
    go->transform()->SetParent(parent, false);
    go->transform()->SetLocalPosition({at, 0});
    return go;
}

struct Rig {
    engine::GameObject* root = nullptr;
    wheel* spinning = nullptr;
    ball* rolling = nullptr;
};

Rig BuildTable(engine::World& w) {
    if (engine::Physics2D::lengthScale() != kLengthScale && !engine::Physics2D::SetLengthScale(kLengthScale))
        engine::Log::Warning("The roulette table runs at the 2D world's length scale as it is");
    Rig rig;
    rig.root = w.CreateObject("RouletteTable");
    rig.root->transform()->SetLocalPosition(kTableOrigin);
    engine::Transform* table = rig.root->transform();

    auto rimMaterial = std::make_shared<engine::PhysicsMaterial2D>();
    rimMaterial->name = "Rim";
    rimMaterial->friction = 0.2f;
    engine::GameObject* rim = Child(w, table, "Rim", {0, 0});
    auto* edge = rim->AddComponent<engine::EdgeCollider2D>();
    for (int i = 0; i < 72; ++i) edge->points.push_back(Polar(kRimRadius, 5.0f * static_cast<float>(i)));
    edge->loop = true;
    edge->sharedMaterial = rimMaterial;

    engine::GameObject* wheelGo = Child(w, table, "Wheel", {0, 0});
    auto* body = wheelGo->AddComponent<engine::Rigidbody2D>();
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    body->useFullKinematicContacts = true;
    auto* disc = wheelGo->AddComponent<engine::CircleCollider2D>();
    rig.spinning = wheelGo->AddComponent<wheel>();
    rig.spinning->circleCollider = disc;
    rig.spinning->curve = WheelCurve;
    disc->radius = rig.spinning->initradius;

    const auto& order = roulette::WheelOrder();
    const float step = 360.0f / static_cast<float>(roulette::kPocketCount);
    std::vector<engine::Ref<engine::GameObject>> pockets;
    for (int i = 0; i < roulette::kPocketCount; ++i) {
        const float centre = 90.0f - static_cast<float>(i) * step;
        engine::GameObject* fret = Child(w, wheelGo->transform(), "Fret", Polar(kFretRadius, centre - step / 2));
        fret->AddComponent<engine::CircleCollider2D>()->radius = 2;
        const glm::vec2 middle = Polar(kPocketMiddle, centre);
        engine::GameObject* pocket =
            Child(w, wheelGo->transform(), roulette::CellName(order[static_cast<std::size_t>(i)]), middle);
        pocket->tag = "numbers";
        auto* wedge = pocket->AddComponent<engine::PolygonCollider2D>();
        wedge->isTrigger = true;
        const float a = kPocketHalfAngle;
        wedge->points = {Polar(kPocketInner, centre + a) - middle, Polar(kPocketOuter, centre + a) - middle,
                         Polar(kPocketOuter, centre - a) - middle, Polar(kPocketInner, centre - a) - middle};
        pocket->SetActive(false);
        pockets.push_back(pocket);
    }

    auto ballMaterial = std::make_shared<engine::PhysicsMaterial2D>();
    ballMaterial->name = "Ball";
    ballMaterial->friction = 0.3f;
    ballMaterial->bounciness = 0.3f;
    engine::GameObject* ballGo = Child(w, table, "Ball", {0, kBallStart});
    ballGo->AddComponent<engine::CircleCollider2D>()->radius = kBallRadius;
    rig.rolling = ballGo->AddComponent<ball>();
    rig.rolling->material = ballMaterial;
    rig.rolling->colliders = pockets;

    engine::GameObject* middle = Child(w, table, "Center", {0, 0});
    auto* pull = middle->AddComponent<center>();
    pull->objects = {ballGo};
    rig.rolling->centre = middle->transform();
    return rig;
}
}  // namespace

engine::GameObject* BuildRouletteSpinner(engine::World& w, engine::Transform* parent) {
    engine::GameObject* root = Node(w, "RouletteSpinner", parent);
    Fill(root);
    auto* panel = root->AddComponent<RouletteSpinnerPanel>();
    engine::Ref<RouletteSpinnerPanel> ref(panel);
    Solid(root, look::FeltDark, true);

    const Rig rig = BuildTable(w);
    panel->table = rig.root;
    panel->wheelBody = rig.spinning;
    panel->ballBody = rig.rolling;
    rig.rolling->spinnerPanel = panel;

    engine::GameObject* area =
        Box(w, root->transform(), "WheelArea", {0.5f, 0.5f}, {0.5f, 0.5f}, {-190, 0}, {kPicture, kPicture});
    engine::GameObject* shadow =
        Box(w, area->transform(), "Shadow", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 10}, {kPicture + 10, kPicture + 10});
    Panel(shadow, engine::Color(0, 0, 0, 0.35f), "ui/circle")->raycastTarget = false;
    engine::GameObject* wheelPicture = Node(w, "Wheel", area->transform());
    Fill(wheelPicture);
    PictureOf(wheelPicture, "wheel");
    panel->wheelPicture = Rect(wheelPicture);
    engine::GameObject* ballPicture = Box(w, area->transform(), "Ball", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                          {2 * kBallRadius + 2, 2 * kBallRadius + 2});
    PictureOf(ballPicture, "ball");
    panel->ballPicture = Rect(ballPicture);
    panel->pictureScale = 1;

    engine::GameObject* number =
        Box(w, root->transform(), "NumberPanel", {0.5f, 0.5f}, {0.5f, 0.5f}, {330, -250}, {340, 70});
    Panel(number, look::Gold, "ui/pill")->raycastTarget = false;
    panel->numberText = AddLabel(w, number, "Text", "", 32, look::Velvet, engine::TextAnchor::MiddleCenter, true);
    panel->numberPanel = number;

    engine::GameObject* side = FramedPanel(w, root->transform(), "SidePanel", {0.5f, 0.5f}, {0.5f, 0.5f}, {330, 40},
                                           {340, 410}, look::Velvet, 5);
    panel->sidePanel = side;
    engine::GameObject* betTitle = Box(w, side->transform(), "BetTitle", {0.5f, 0}, {0.5f, 0}, {0, 22}, {300, 40});
    Label(betTitle, "YOUR BET", 28, look::Gold, engine::TextAnchor::MiddleCenter, true);
    panel->betTitle = betTitle;
    engine::GameObject* winTitle = Box(w, side->transform(), "WinTitle", {0.5f, 0}, {0.5f, 0}, {0, 22}, {300, 40});
    Label(winTitle, "YOU WON", 28, look::Gold, engine::TextAnchor::MiddleCenter, true);
    panel->winTitle = winTitle;
    engine::GameObject* amount = Box(w, side->transform(), "Amount", {0.5f, 0}, {0.5f, 0}, {0, 72}, {260, 64});
    Panel(amount, engine::Color(0, 0, 0, 0.4f), "ui/pill")->raycastTarget = false;
    engine::GameObject* coin = Box(w, amount->transform(), "Icon", {0, 0.5f}, {0, 0.5f}, {10, 0}, {46, 46});
    Icon(coin, "ui/coin");
    panel->amountText =
        AddLabel(w, amount, "Value", "0", 32, palette::White, engine::TextAnchor::MiddleCenter, true, {50, 8, 0, 0});
    const auto onButton = [ref](const std::string& text) {
        if (RouletteSpinnerPanel* p = ref.Get()) p->OnButtonClicked(text);
    };
    ButtonParts spin = TextButton(w, side->transform(), "spin", "SPIN THE WHEEL", palette::Green, {0.5f, 0}, {0.5f, 0},
                                  {0, 160}, {280, 76}, nullptr, 26);
    spin.button->onClick.Subscribe([ref] {
        if (RouletteSpinnerPanel* p = ref.Get()) p->Spin();
    });
    panel->spinButton = spin.button;
    panel->backButton =
        TextButton(w, side->transform(), "back", "BACK", palette::Brown, {0, 1}, {0, 1}, {30, -30}, {130, 60}, onButton)
            .button;
    panel->doneButton = TextButton(w, side->transform(), "done", "DONE", palette::Orange, {1, 1}, {1, 1}, {-30, -30},
                                   {130, 60}, onButton)
                            .button;
    return root;
}

}  // namespace game::casino
