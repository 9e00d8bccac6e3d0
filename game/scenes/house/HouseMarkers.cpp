// The poses and places the activities act out at, the props the hands copy, the effect objects
// and the two scene sets (the son in bed for the bedtime story; the party with the husband
// clapping), all registered in Reference.
#include "engine/anim/Animator.h"
#include "engine/anim/HumanoidRig.h"
#include "engine/core/Transform.h"
#include "engine/render/Primitives.h"
#include "game/core/Reference.h"
#include "game/scenes/house/HouseEffects.h"
#include "game/scenes/house/HouseKit.h"
#include "game/scenes/house/HouseParts.h"
#include "game/scenes/people/HumanoidFigure.h"
#include "game/scenes/people/PeopleAnimators.h"

namespace game::house {
namespace {
using glm::vec3;
using glm::vec4;
namespace p = palette;

// A still figure of a family member for a scene set, with its own animator.
engine::GameObject* SetFigure(engine::World& w, engine::Transform* parent, const std::string& name,
                              const FigureLook& look, HouseSpot at, engine::ControllerPtr controller) {
    // The pose is set through SetPosition and SetRotation, so `at` is a world pose and not an
    // offset from the set the figure hangs under. The name doubles as a prefix for BuildFigure
    // ("PartyHusband_", "BedtimeSon_"), so the two sets pass different ones.
    engine::GameObject* go = w.CreateObject(name, parent);
    go->transform()->SetPosition(at.position);
    go->transform()->SetRotation(engine::Transform::Euler({0, at.yaw, 0}));
    const FigureParts figure = BuildFigure(w, go->transform(), "Mesh", name + "_", look);
    auto* rig = go->AddComponent<engine::HumanoidRig>();
    rig->height = look.height;
    // Rig and animator share the one avatar that BuildFigure returns. It is dereferenced here, so
    // BuildFigure has to return one for whatever look it is given.
    rig->Bind(*figure.avatar);
    auto* animator = go->AddComponent<engine::Animator>();
    animator->controller = std::move(controller);
    animator->avatar = figure.avatar;
    animator->cullingMode = engine::AnimatorCullingMode::CullUpdateTransforms;
    return go;
}

// The family's own looks (as the people's builder dresses them), for the sets' stand-ins.
FigureLook SetHusbandLook() {
    // These are literal values, so a change to the husband's clothes or size elsewhere does not
    // reach the party figure; change both together. Fields not set here keep FigureLook's
    // defaults.
    FigureLook look;
    look.height = 1.86f;
    look.width = 1.18f;
    look.skin = {0.86f, 0.66f, 0.5f, 1};
    look.hair = {0.16f, 0.12f, 0.1f, 1};
    look.hairStyle = HairStyle::Short;
    look.beard = true;
    look.top = {0.3f, 0.52f, 0.45f, 1};
    look.longSleeves = true;
    look.bottom = {0.45f, 0.36f, 0.28f, 1};
    look.shoes = {0.2f, 0.16f, 0.13f, 1};
    return look;
}

FigureLook SetSonLook() {
    FigureLook look;
    look.height = 1.2f;
    look.width = 0.95f;
    look.skin = {0.97f, 0.82f, 0.7f, 1};
    look.hair = {0.93f, 0.76f, 0.38f, 1};
    look.hairStyle = HairStyle::Spiky;
    look.top = {0.55f, 0.7f, 0.92f, 1};  // pyjamas
    look.longSleeves = true;
    look.bottom = {0.55f, 0.7f, 0.92f, 1};
    // Feet in the skin's colour make him barefoot in bed. This has to stay below the assignment of
    // the skin, because it copies the value as it is at that moment.
    look.shoes = look.skin;
    return look;
}

// Sits up in bed for the story; "Sleep" lays him down.
engine::ControllerPtr BedtimeSonController() {
    // Built on the first call and kept for the rest of the program; later calls return the same
    // controller, so editing it would change it for every holder.
    static const engine::ControllerPtr controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->name = "BedtimeSon";
        c->AddBool("Sleep");
        engine::AnimatorLayer& base = c->AddLayer("Base");
        base.AddState("Listening", "Sit");
        base.AddState("Sleep", "SleepBreathing");
        // The two transitions test opposite values of one bool, so the pose follows the flag for
        // as long as it is held: true blends to lying down over 0.8 s, false back to sitting over
        // 0.5 s. "Sleep" names both the bool and a state.
        base.AddTransition("Listening", "Sleep").When("Sleep", true).Duration(0.8f);
        base.AddTransition("Sleep", "Listening").When("Sleep", false).Duration(0.5f);
        return engine::ControllerPtr(c);
    }();
    return controller;
}

void Balloon(engine::World& w, engine::Transform* parent, const std::string& name, vec3 at, const vec4& color) {
    engine::GameObject* b = w.CreateObject(name, parent);
    b->transform()->SetPosition(at);
    Part(w, b->transform(), "Balloon", engine::Primitives::Sphere(0.2f, 14, 10), Mat(color, 0.5f), {0, 0, 0});
    // The string is centred 0.65 below the balloon and is 0.9 long, so it runs from -0.2, the
    // underside of the 0.2 sphere, down to -1.1. A new radius needs a new offset here.
    CylinderPart(w, b->transform(), "String", 0.005f, 0.9f, {0, -0.65f, 0}, p::White);
}

void PartySet(engine::World& w, engine::Transform* parent, Reference* ref) {
    engine::GameObject* set = w.CreateObject("ArrangeCelebrations", parent);
    engine::Transform* s = set->transform();
    // The cake on the dining table, balloons around it and a banner across the kitchen.
    engine::GameObject* cake = w.CreateObject("Cake", s);
    // Same x and z as the "DiningTable" placement in HouseRooms.cpp, raised to stand on its top.
    // If the table moves, the cake, balloons, husband and birthday markers have to move with it.
    cake->transform()->SetPosition({-3.0f, 0.78f, 8.6f});
    CylinderPart(w, cake->transform(), "Plate", 0.26f, 0.02f, {0, 0.01f, 0}, p::White);
    CylinderPart(w, cake->transform(), "Sponge", 0.2f, 0.16f, {0, 0.1f, 0}, vec4(0.98f, 0.86f, 0.9f, 1));
    // The layers stack by their centres: plate 0 to 0.02, sponge 0.02 to 0.18, icing 0.175 to
    // 0.205. The icing is 5 mm wider than the sponge and sinks 5 mm into it, so its rim shows and
    // no gap opens.
    CylinderPart(w, cake->transform(), "Icing", 0.205f, 0.03f, {0, 0.19f, 0}, p::Rose);
    for (int i = 0; i < 5; ++i) {
        // 1.2566 is a fifth of a full turn in radians, which spreads five candles evenly on a ring
        // of radius 0.12. Another number of candles needs another step.
        const float a = 1.2566f * static_cast<float>(i);
        CylinderPart(w, cake->transform(), "Candle" + std::to_string(i + 1), 0.012f, 0.1f,
                     {0.12f * std::cos(a), 0.25f, 0.12f * std::sin(a)}, p::White);
        SpherePart(w, cake->transform(), "Flame" + std::to_string(i + 1), 0.018f,
                   {0.12f * std::cos(a), 0.31f, 0.12f * std::sin(a)}, p::FlowerYellow);
    }
    const vec4 colors[] = {p::FlowerRed, p::Teal, p::FlowerYellow, p::FlowerViolet, p::Rose};
    const vec3 spots[] = {
        {-4.2f, 1.7f, 8.0f}, {-1.8f, 1.8f, 8.1f}, {-4.0f, 1.9f, 9.6f}, {-1.9f, 1.7f, 9.5f}, {-3.0f, 2.0f, 10.2f}};
    // Spots and colours are paired by index, so both arrays need at least as many entries as this
    // loop counts.
    for (int i = 0; i < 5; ++i) Balloon(w, s, "Balloon" + std::to_string(i + 1), spots[i], colors[i]);
    for (int i = 0; i < 9; ++i) {
        const float x = -6.5f + 0.6f * static_cast<float>(i);
        // The half turn about x points the three-sided cones downwards as pennants. They run from
        // x -6.5 to -1.7, and the sine lets the row sag: 2.25 high at the first flag, about 2.17
        // at the fifth, 2.22 at the last. These positions are local to the set, while the balloons
        // use world ones; they line up because the set is given no offset of its own.
        Part(w, s, "Flag" + std::to_string(i + 1), engine::Primitives::Cone(0.14f, 0.3f, 3), Mat(colors[i % 5]),
             {x, 2.25f - 0.08f * std::sin(0.35f * static_cast<float>(i)), 10.85f}, {180, 0, 0});
    }
    engine::GameObject* husband =
        SetFigure(w, s, "PartyHusband", SetHusbandLook(), {{-3.0f, 0, 9.95f}, 180}, FamilyAnimatorController());
    // Switching off the parent hides everything built under it, and it happens whether or not
    // there is a Reference to hand the set to.
    set->SetActive(false);
    if (ref) {
        ref->ArrangeCelebrations = set;
        // Despite the field's name this is the figure's object; the Animator is a component on it.
        ref->ArrangeCelebrationsHusbandAnimator = husband;
    }
}

void BedtimeSet(engine::World& w, engine::Transform* parent, Reference* ref) {
    engine::GameObject* set = w.CreateObject("PutKidToSleep", parent);
    engine::GameObject* son =
        SetFigure(w, set->transform(), "BedtimeSon", SetSonLook(), {{8.0f, 0.5f, 4.38f}, -90}, BedtimeSonController());
    // The covers span x 6.75 to 7.85, in front of the son, who sits at x 8.0 facing -x, so they
    // lie over his legs. Both follow the "KidsBed" placement at z 4.38.
    BoxPart(w, set->transform(), "Covers", {1.1f, 0.14f, 0.96f}, {7.3f, 0.6f, 4.38f}, p::Navy, 0.05f);
    set->SetActive(false);
    if (ref) {
        ref->PutKidToSleep = set;
        ref->PutKidToSleepSonAnimator = son;
    }
}

// An inactive object standing for an effect: its copies come from the template of its name.
engine::GameObject* EffectHolder(engine::World& w, engine::Transform* parent, const std::string& name, vec3 at) {
    // The name is the key by which the effect's template is found, so it must match the one
    // registered under "Effects/". The object itself stays inactive.
    engine::GameObject* go = w.CreateObject(name, parent);
    go->transform()->SetPosition(at);
    go->SetActive(false);
    return go;
}
}  // namespace

void BuildMarkers(engine::World& w, House& house, const HouseLayout& l) {
    Reference* ref = Reference::Instance.Get();
    // The instance may not be set yet, so the world is searched as well. If that finds nothing,
    // the markers, props and sets are still built and only the registration is skipped.
    if (!ref) ref = w.FindObjectOfType<Reference>(true);
    engine::Transform* root = house.root->transform();
    engine::Transform* m = w.CreateObject("Markers", root)->transform();
    house.markers = m;
    house.sleepingPosition = Spot(w, m, "SleepingPosition", {5.55f, 0, 9.9f}, 180);
    house.bookReadingPosition = Spot(w, m, "BookReadingPosition", {-4.95f, 0, 2.45f}, -90);
    // This is the centre of the shower tray, inside the box of the shower's obstacle. The door
    // spot on the next line lies 0.7 m south of the door, within its trigger volume (z 8.65 to
    // 9.45).
    house.showerPosition = Spot(w, m, "ShowerPosition", {1.25f, 0, 10.25f}, 180);
    house.showerDoorPosition = Spot(w, m, "ShowerDoorPosition", {1.25f, 0, 8.9f}, 180);
    house.kidBedChairPosition = Spot(w, m, "KidBedChairPosition", {7.6f, 0, 3.25f}, 0);
    house.husbandSofaPosition = Spot(w, m, "HusbandSofaPosition", {-5.75f, 0, 3.2f}, 66);
    house.birthdayCelebrationPosition = Spot(w, m, "BirthdayCelebrationPosition", {-3.0f, 0, 7.35f}, 0);
    house.tableCupPosition = Spot(w, m, "TableCupPosition", {-6.3f, 0.45f, 3.3f}, 0);
    const HouseSpot cleaning[] = {
        {{-3.6f, 0, 4.6f}, 180}, {{-6.0f, 0, 8.4f}, 0}, {{0.5f, 0, 5.2f}, 180}, {{4.8f, 0, 1.8f}, 90}};
    // The increment comes before the name is made, so the markers are numbered from 1: living
    // room, kitchen, hall, son's room. They are appended, so a second call on the same House would
    // add four more.
    int i = 0;
    for (const HouseSpot& c : cleaning)
        house.cleaningPositions.push_back(Spot(w, m, "CleaningPosition" + std::to_string(++i), c.position, c.yaw));

    // Effects: the copies come from the templates; the sleeping "z"s float over the bed.
    engine::Transform* fx = w.CreateObject("Effects", root)->transform();
    engine::GameObject* tap = EffectHolder(w, fx, "GroundTapEffect", vec3(0));
    engine::GameObject* dust = EffectHolder(w, fx, "DustEffect", vec3(0));
    engine::GameObject* blur = EffectHolder(w, fx, "MomBodyBlurEffect", vec3(0));
    // Unlike the three above, this holder has a place that matters: over the cake, at the height
    // of the candle flames (0.78 + 0.31).
    engine::GameObject* birthday = EffectHolder(w, fx, "BirthdayEffect", {-3.0f, 1.1f, 8.6f});
    // This one is built as a real effect and placed for good, at the same x as SleepingPosition,
    // so showing it only takes switching it on.
    engine::GameObject* sleeping = BuildEffect(w, fx, "SleepingEffect");
    sleeping->transform()->SetPosition({5.55f, 1.25f, 10.3f});
    sleeping->SetActive(false);

    // Props: still copies the hands take theirs from.
    house.props = w.CreateObject("Props", root)->transform();
    for (const char* name : {"Book", "CoffeeCup", "Mobile", "Brush", "VacuumCleaner", "WateringCane", "PlantCutterLeft",
                             "PlantCutterRight"}) {
        engine::GameObject* prop = BuildProp(w, house.props, name);
        prop->SetActive(false);
        // The name both selects what BuildProp makes and is the key for finding it later, so the
        // spelling in the list has to match on both sides.
        house.prop[name] = prop;
    }
    // The friend on the phone: a little framed portrait that pops up by the window.
    engine::GameObject* friendPicture = w.CreateObject("FriendOnCall", root);
    friendPicture->transform()->SetPosition({-7.9f, 2.3f, 1.4f});
    friendPicture->transform()->SetRotation(engine::Transform::Euler({-20, 200, 0}));
    BoxPart(w, friendPicture->transform(), "Bubble", {0.7f, 0.7f, 0.05f}, vec3(0), p::White, 0.12f);
    SpherePart(w, friendPicture->transform(), "Face", 0.16f, {0, 0.02f, -0.05f}, vec4(0.93f, 0.75f, 0.62f, 1));
    SpherePart(w, friendPicture->transform(), "Hair", 0.18f, {0, 0.1f, -0.01f}, p::Charcoal);
    BoxPart(w, friendPicture->transform(), "Shoulders", {0.36f, 0.14f, 0.06f}, {0, -0.22f, -0.04f}, p::Teal, 0.05f);
    friendPicture->SetActive(false);
    house.friendOnCallSprite = friendPicture;

    engine::Transform* sets = w.CreateObject("Sets", root)->transform();
    PartySet(w, sets, ref);
    BedtimeSet(w, sets, ref);

    if (ref) {
        ref->GroundTapEffect = tap;
        ref->DustEffect = dust;
        ref->MomBodyBlurEffect = blur;
        ref->BirthdayEffect = birthday;
        ref->SleepingEffect = sleeping;
        // A chatting position that is already set is kept; the layout's point is only the
        // fallback. Yaw 180 faces the street, where the neighbour stands.
        if (!ref->chattingPosition) ref->chattingPosition = Spot(w, m, "ChattingPosition", l.chattingPosition, 180);
    }
}

}  // namespace game::house
