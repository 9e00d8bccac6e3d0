// The bedrooms' furniture models: the parents' double bed, sofa, round table and vanity, and the
// son's bed.
#include "game/scenes/house/FurnitureModelKit.h"

namespace game::house {
namespace {
using namespace model_kit;

// The parts every bed shares: mattress, duvet with its fold, pillows at the head (-z).
void Bedding(ModelParts& m, vec3 size, float top, const vec4& duvet, int pillows) {
    // `top` is the height of the mattress's upper face, from which everything here is measured:
    // 0.53 gives a mattress from 0.31 to 0.53. Only size.x and size.z are read, so callers leave
    // size.y at 0.
    m.Box("Mattress", {size.x - 0.1f, 0.22f, size.z - 0.12f}, {0, top - 0.11f, 0.02f}, p::White, 0.06f);
    m.Box("Duvet", {size.x - 0.06f, 0.08f, size.z * 0.62f}, {0, top + 0.01f, size.z * 0.17f}, duvet, 0.04f);
    // The z is the duvet's centre less half its length, which sets the fold astride the duvet's
    // head edge; a change to 0.62 or 0.17 must be made here too. The pillows end 0.49 from the
    // head, so on a bed shorter than about 1.58 they would run into the fold.
    m.Box("DuvetFold", {size.x - 0.04f, 0.1f, 0.16f}, {0, top + 0.03f, size.z * 0.17f - size.z * 0.31f},
          Lighter(duvet, 1.12f), 0.05f);
    for (int i = 0; i < pillows; ++i) {
        // A single pillow lies in the middle; two lie a quarter of the width out, at -0.45 and
        // 0.45 on a 1.8 bed. Only index 0 goes left, so a third would land on the second.
        const float x = pillows == 1 ? 0.0f : (i == 0 ? -1 : 1) * size.x / 4;
        m.Box("Pillow" + N(i + 1), {pillows == 1 ? size.x * 0.6f : size.x * 0.4f, 0.12f, 0.34f},
              {x, top + 0.06f, -size.z / 2 + 0.32f}, p::Linen, 0.06f);
    }
}

void ClassicBed(ModelParts& m, vec3 size, const vec4& frame, const vec4& duvet, int pillows) {
    m.Box("Frame", {size.x, 0.3f, size.z}, {0, 0.17f, 0}, frame, 0.03f);
    // Height grows by 0.1 per pillow and the centre by 0.05, so the lower edge stays at 0.1 while
    // the top rises: 1.1 with one pillow, 1.2 with two.
    m.Box("Headboard", {size.x, 0.9f + 0.1f * pillows, 0.1f}, {0, 0.55f + 0.05f * pillows, -size.z / 2 + 0.05f}, frame,
          0.04f);
    // Mattress underside at 0.31, a centimetre inside the frame that ends at 0.32, so no gap
    // shows.
    Bedding(m, size, 0.53f, duvet, pillows);
}

// --- the double bed (1.8 x 1.1 x 2.2) ---

void CanopyBed(ModelParts& m) {
    const vec3 size{1.8f, 0, 2.2f};
    m.Box("Frame", {1.8f, 0.26f, 2.2f}, {0, 0.2f, 0}, p::White, 0.03f);
    Bedding(m, size, 0.55f, p::Sage, 2);
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f}) {
            // Post centres stand one radius inside the footprint: 0.86 + 0.04 = 0.9 and 1.06 +
            // 0.04 = 1.1. The four share one name, so a name does not single out a part.
            m.Cylinder("Post", 0.04f, 2.0f, {sx * 0.86f, 1.0f, sz * 1.06f}, p::White);
            m.Sphere("Finial", 0.06f, {sx * 0.86f, 2.04f, sz * 1.06f}, kGold);
        }
    // Both pairs of rails run 0.02 past the post centres, so their ends stay hidden inside the
    // posts.
    for (float sx : {-1.0f, 1.0f}) m.Box("RailSide", {0.05f, 0.05f, 2.16f}, {sx * 0.86f, 1.96f, 0}, p::White);
    for (float sz : {-1.0f, 1.0f}) m.Box("RailEnd", {1.76f, 0.05f, 0.05f}, {0, 1.96f, sz * 1.06f}, p::White);
    m.Box("Canopy", {1.74f, 0.02f, 2.1f}, {0, 1.99f, 0}, vec4(0.97f, 0.93f, 0.88f, 0.75f));
    for (float sx : {-1.0f, 1.0f})
        m.Box("Curtain", {0.05f, 1.3f, 0.4f}, {sx * 0.88f, 1.32f, -0.9f}, vec4(0.97f, 0.93f, 0.88f, 0.85f), 0.02f);
}

// The bedding gets a size 0.2 smaller than the platform each way, which leaves a ledge around it.
// The layers stack without gaps: platform to 0.14, base to 0.26, mattress to 0.48.
void PlatformBed(ModelParts& m) {
    const vec3 size{1.6f, 0, 2.0f};
    m.Box("Platform", {1.8f, 0.14f, 2.2f}, {0, 0.07f, 0}, p::Walnut, 0.02f);
    m.Box("Base", {1.6f, 0.12f, 2.0f}, {0, 0.2f, 0.05f}, Lighter(p::Walnut, 0.8f));
    Bedding(m, size, 0.48f, p::Terracotta, 2);
    m.Box("Headboard", {1.8f, 0.5f, 0.14f}, {0, 0.5f, -1.03f}, p::Linen, 0.06f);
    for (float sx : {-1.0f, 1.0f}) {
        m.Box("NightShelf", {0.3f, 0.04f, 0.3f}, {sx * 1.05f, 0.36f, -0.86f}, p::Walnut);
        m.Cylinder("Lamp", 0.06f, 0.14f, {sx * 1.05f, 0.45f, -0.86f}, vec4(1.0f, 0.92f, 0.7f, 1));
    }
    // The duvet's top is at 0.48 + 0.05 = 0.53, so this sheet lies half sunk in it and half above,
    // and its faces never coincide with the duvet's.
    m.Box("Throw", {1.64f, 0.02f, 0.4f}, {0, 0.53f, 0.6f}, p::Mustard);
}

void SleighBed(ModelParts& m) {
    const vec3 size{1.8f, 0, 2.2f};
    const vec4 wood = vec4(0.42f, 0.26f, 0.18f, 1);
    m.Box("Frame", {1.7f, 0.32f, 2.1f}, {0, 0.2f, 0}, wood, 0.06f);
    Bedding(m, size, 0.56f, p::Navy, 2);
    m.Box("Headboard", {1.8f, 1.0f, 0.12f}, {0, 0.62f, -1.06f}, wood, 0.05f);
    // A cylinder stands upright until turned; 90 degrees about z lays it along x, across the bed.
    // Its centre is 0.02 above the headboard's top edge, so it caps the board, and it overhangs
    // 0.02 at each side.
    m.Cylinder("HeadRoll", 0.12f, 1.84f, {0, 1.14f, -1.0f}, Lighter(wood, 1.1f), {0, 0, 90});
    m.Box("Footboard", {1.8f, 0.6f, 0.12f}, {0, 0.42f, 1.06f}, wood, 0.05f);
    m.Cylinder("FootRoll", 0.1f, 1.84f, {0, 0.74f, 1.1f}, Lighter(wood, 1.1f), {0, 0, 90});
}

// --- the son's bed (1.0 x 1.0 x 2.0) ---

void RacingCarBed(ModelParts& m) {
    // Smaller than the 1.0 x 2.0 body, so the bedding sits inside the car. With its top at 0.5 the
    // mattress reaches down to 0.28, and only the 0.06 above the body's top at 0.44 shows.
    const vec3 size{0.9f, 0, 1.8f};
    m.Box("Body", {1.0f, 0.36f, 2.0f}, {0, 0.26f, 0}, p::FlowerRed, 0.12f);
    m.Box("Bonnet", {0.96f, 0.2f, 0.4f}, {0, 0.5f, 0.8f}, p::FlowerRed, 0.1f);
    Bedding(m, size, 0.5f, p::White, 1);
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-0.65f, 0.65f}) {
            // Height equals radius, so the wheels touch the floor. The hub reaches x 0.585 and the
            // wheel 0.57, which keeps the hub visible.
            m.Cylinder("Wheel", 0.17f, 0.1f, {sx * 0.52f, 0.17f, sz}, p::Charcoal, {0, 0, 90});
            m.Cylinder("Hub", 0.07f, 0.11f, {sx * 0.53f, 0.17f, sz}, kChrome, {0, 0, 90});
        }
    m.Box("Spoiler", {1.04f, 0.06f, 0.22f}, {0, 0.78f, -0.95f}, p::Charcoal, 0.02f);
    for (float sx : {-1.0f, 1.0f}) m.Box("Strut", {0.06f, 0.3f, 0.06f}, {sx * 0.4f, 0.6f, -0.95f}, p::Charcoal);
    // The bonnet's top is at 0.6 and the stripe fills 0.6 to 0.61; set any lower it would sink
    // into the red.
    m.Box("Stripe", {0.16f, 0.01f, 0.42f}, {0, 0.605f, 0.8f}, p::White);
    for (float sx : {-1.0f, 1.0f}) m.Sphere("Headlight", 0.06f, {sx * 0.32f, 0.45f, 1.0f}, p::FlowerYellow);
}

void BunkBed(ModelParts& m) {
    const vec3 size{0.9f, 0, 1.9f};
    const vec4 wood = p::PaleWood;
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f}) m.Box("Post", {0.07f, 1.7f, 0.07f}, {sx * 0.47f, 0.85f, sz * 0.97f}, wood);
    m.Box("LowFrame", {0.98f, 0.14f, 1.98f}, {0, 0.18f, 0}, wood);
    Bedding(m, size, 0.36f, p::Teal, 1);
    // Heights inside the body count from 0.95, so the whole upper bunk moves with this one number.
    // The body takes no argument and adds its parts through the captured `m`. Bedding is not used
    // here; the upper bunk has thinner layers and no pillow.
    m.Group({0, 0.95f, 0}, 0, [&] {
        m.Box("TopFrame", {0.98f, 0.14f, 1.98f}, {0, 0, 0}, wood);
        m.Box("TopMattress", {0.88f, 0.16f, 1.86f}, {0, 0.14f, 0}, p::White, 0.05f);
        m.Box("TopDuvet", {0.9f, 0.07f, 1.2f}, {0, 0.24f, 0.3f}, p::Mustard, 0.04f);
        // Only the ladder side has a rail, and it ends at z 0.5, just short of the ladder at 0.54
        // to 0.9, so the way in stays open.
        m.Box("GuardRail", {0.04f, 0.2f, 1.4f}, {0.47f, 0.32f, -0.2f}, wood);
    });
    // Rungs at 0.3, 0.6, 0.9 and 1.2; each spans z 0.54 to 0.9, from the centre of one ladder rail
    // to that of the other.
    for (int r = 0; r < 4; ++r) m.Box("Rung" + N(r), {0.04f, 0.04f, 0.36f}, {0.52f, 0.3f + 0.3f * r, 0.72f}, wood);
    m.Box("LadderRail", {0.04f, 1.3f, 0.04f}, {0.52f, 0.65f, 0.54f}, wood);
    m.Box("LadderRail2", {0.04f, 1.3f, 0.04f}, {0.52f, 0.65f, 0.9f}, wood);
}

void CastleBed(ModelParts& m) {
    const vec3 size{1.0f, 0, 2.0f};
    const vec4 stone = vec4(0.78f, 0.74f, 0.86f, 1);
    m.Box("Frame", {1.0f, 0.32f, 2.0f}, {0, 0.17f, 0}, stone, 0.03f);
    Bedding(m, size, 0.53f, p::FlowerViolet, 1);
    m.Box("Wall", {1.0f, 1.0f, 0.12f}, {0, 0.6f, -0.96f}, stone, 0.02f);
    // Centres at -0.33, -0.11, 0.11 and 0.33 leave gaps of 0.08 between the 0.14 wide blocks,
    // which start at the wall's top, 1.1.
    for (int i = 0; i < 4; ++i)
        m.Box("Merlon" + N(i), {0.14f, 0.14f, 0.12f}, {-0.33f + 0.22f * i, 1.17f, -0.96f}, stone);
    for (float sx : {-1.0f, 1.0f}) {
        m.Cylinder("Tower", 0.14f, 1.5f, {sx * 0.5f, 0.75f, -0.96f}, Lighter(stone, 0.92f));
        // The cone's base is half its height below the centre, 1.7 - 0.2 = 1.5, exactly on the
        // tower's top.
        m.Cone("Roof", 0.19f, 0.4f, {sx * 0.5f, 1.7f, -0.96f}, p::Navy);
        // The 0.08 is not multiplied by sx, so both flags fly towards +x instead of mirroring each
        // other.
        m.Box("Flag", {0.16f, 0.1f, 0.01f}, {sx * 0.5f + 0.08f, 2.0f, -0.96f}, p::FlowerYellow);
    }
    m.Box("Door", {0.3f, 0.36f, 0.02f}, {0, 0.52f, -0.895f}, p::Walnut, 0.05f);
}

// --- the parents' sofa (2.0 x 0.85 x 0.9) ---

void BedroomSofa(ModelParts& m, const vec4& fabric) {
    // Cushions and arms are derived from the width: cushion centres at 0.5 - 0.05 = 0.45 with a
    // width of 0.8 end at 0.85, a centimetre under the arms that begin at 0.84. The depths and
    // heights are fixed.
    const float width = 2.0f;
    m.Box("Base", {width, 0.28f, 0.9f}, {0, 0.22f, 0}, fabric, 0.06f);
    for (int i = 0; i < 2; ++i) {
        const float x = (i == 0 ? -1 : 1) * (width / 4 - 0.05f);
        m.Box("Cushion" + N(i + 1), {width / 2 - 0.2f, 0.14f, 0.66f}, {x, 0.42f, 0.08f}, Lighter(fabric, 1.08f), 0.06f);
        m.Box("BackCushion" + N(i + 1), {width / 2 - 0.2f, 0.42f, 0.16f}, {x, 0.62f, -0.28f}, Lighter(fabric, 1.05f),
              0.07f);
    }
    m.Box("Back", {width, 0.62f, 0.16f}, {0, 0.55f, -0.38f}, fabric, 0.06f);
    for (float sx : {-1.0f, 1.0f})
        m.Box(sx < 0 ? "ArmLeft" : "ArmRight", {0.16f, 0.5f, 0.9f}, {sx * (width / 2 - 0.08f), 0.4f, 0},
              Lighter(fabric, 0.92f), 0.07f);
    m.Box("Pillow", {0.36f, 0.3f, 0.1f}, {-width / 2 + 0.4f, 0.62f, -0.16f}, p::Mustard, 0.06f);
    Legs(m, width / 2 - 0.1f, 0.35f, 0.08f, p::Oak, 0.03f);
}

void ChaiseLongue(ModelParts& m) {
    const vec4 velvet = vec4(0.42f, 0.3f, 0.55f, 1);
    m.Box("Seat", {1.9f, 0.2f, 0.7f}, {0.05f, 0.36f, 0.05f}, velvet, 0.08f);
    // A negative turn about x tips the upper edge towards -z, away from the sitter; the other
    // sloping backs use the same sign.
    m.TiltedBox("Back", {0.7f, 0.6f, 0.16f}, {-0.6f, 0.68f, -0.3f}, {-10, 0, 0}, velvet);
    m.Cylinder("HeadRoll", 0.16f, 0.72f, {-0.9f, 0.6f, 0.05f}, Lighter(velvet, 1.1f), {90, 0, 0});
    m.Cylinder("Bolster", 0.09f, 0.5f, {-0.7f, 0.54f, 0.05f}, kGold, {90, 0, 0});
    // Here sx is the x position itself, since the seat is not centred on the origin, while sz is
    // only a sign. Turning the cone by 180 degrees puts its tip on the floor and its base at 0.26,
    // the seat's underside.
    for (float sx : {-0.85f, 0.9f})
        for (float sz : {-1.0f, 1.0f}) m.Cone("Leg", 0.04f, 0.26f, {sx, 0.13f, sz * 0.28f}, kGold, {180, 0, 0});
}

void SlatBench(ModelParts& m) {
    for (int i = 0; i < 5; ++i) m.Box("Slat" + N(i), {1.9f, 0.04f, 0.14f}, {0, 0.4f, -0.32f + 0.16f * i}, p::Oak);
    for (float sx : {-1.0f, 1.0f}) {
        m.Box("Side", {0.08f, 0.7f, 0.84f}, {sx * 0.92f, 0.35f, 0}, Lighter(p::Oak, 0.85f));
        m.Box("Arm", {0.12f, 0.05f, 0.86f}, {sx * 0.92f, 0.72f, 0}, p::Oak);
    }
    m.TiltedBox("BackBoard", {1.8f, 0.36f, 0.05f}, {0, 0.7f, -0.4f}, {-8, 0, 0}, p::Oak);
    // Read by the loop below with the cushion's index, so the loop must not run past the three
    // entries.
    const vec4 cushions[] = {p::Teal, p::Mustard, p::Rose};
    for (int i = 0; i < 3; ++i) {
        m.Box("Cushion" + N(i), {0.56f, 0.1f, 0.6f}, {-0.6f + 0.6f * i, 0.47f, 0.04f}, p::Linen, 0.05f);
        m.TiltedBox("Pillow" + N(i), {0.4f, 0.36f, 0.1f}, {-0.6f + 0.6f * i, 0.7f, -0.26f}, {-14, 0, 0}, cushions[i]);
    }
}

void CloudSofa(ModelParts& m) {
    const vec4 c = vec4(0.96f, 0.93f, 0.88f, 1);
    m.Ellipsoid("Seat", {1.9f, 0.42f, 0.86f}, {0, 0.26f, 0.04f}, c);
    // Puffs 0.56 wide at steps of 0.44 overlap by 0.12 and merge into one billowy back.
    for (int i = 0; i < 4; ++i)
        m.Ellipsoid("Puff" + N(i), {0.56f, 0.6f, 0.42f}, {-0.66f + 0.44f * i, 0.62f, -0.26f}, Lighter(c, 0.97f));
    for (float sx : {-1.0f, 1.0f})
        m.Ellipsoid("Arm", {0.4f, 0.5f, 0.84f}, {sx * 0.86f, 0.46f, 0.04f}, Lighter(c, 0.94f));
    // The seat is curved: here its surface is at about 0.45, below its peak of 0.47, so the ball's
    // lowest point at 0.42 sinks in slightly.
    m.Sphere("Ball", 0.14f, {0.3f, 0.56f, 0.18f}, p::Rose);
}

// --- the bedroom's round table (0.84 x 0.5 x 0.84) ---

void RoundTable(ModelParts& m) {
    m.Cylinder("Top", 0.42f, 0.05f, {0, 0.42f, 0}, p::PaleWood);
    m.Cylinder("Stem", 0.05f, 0.38f, {0, 0.2f, 0}, p::Walnut);
    m.Cylinder("Foot", 0.22f, 0.03f, {0, 0.015f, 0}, p::Walnut);
    m.Cylinder("Vase", 0.06f, 0.2f, {0.1f, 0.55f, 0}, p::Teal);
    m.Sphere("Flowers", 0.1f, {0.1f, 0.7f, 0}, p::FlowerYellow);
}

// The discs overlap in plan, their centres being 0.38 apart with radii of 0.3 and 0.24, so the low
// one slides under the tall one: its top is at 0.36, the other's underside at 0.5.
void NestTables(ModelParts& m) {
    m.Group({-0.12f, 0, -0.1f}, 0, [&] {
        m.Cylinder("TallTop", 0.3f, 0.04f, {0, 0.52f, 0}, p::Walnut);
        for (int i = 0; i < 3; ++i) {
            const float a = glm::radians(120.0f * i + 30);
            m.Cylinder("TallLeg" + N(i), 0.018f, 0.5f, {0.22f * std::cos(a), 0.25f, 0.22f * std::sin(a)}, kGold);
        }
    });
    m.Group({0.16f, 0, 0.16f}, 0, [&] {
        m.Cylinder("LowTop", 0.24f, 0.04f, {0, 0.34f, 0}, p::Terracotta);
        for (int i = 0; i < 3; ++i) {
            const float a = glm::radians(120.0f * i);
            m.Cylinder("LowLeg" + N(i), 0.016f, 0.32f, {0.17f * std::cos(a), 0.16f, 0.17f * std::sin(a)}, kGold);
        }
    });
    // Candle and book are added outside the groups and repeat their offsets, so moving a table
    // means moving what stands on it as well.
    m.Cylinder("Candle", 0.05f, 0.12f, {-0.12f, 0.6f, -0.1f}, p::White);
    m.Box("Book", {0.2f, 0.05f, 0.14f}, {0.16f, 0.385f, 0.16f}, p::Navy);
}

void MarbleCube(ModelParts& m) {
    m.Box("Base", {0.5f, 0.38f, 0.5f}, {0, 0.19f, 0}, p::Charcoal, 0.02f);
    m.Box("Top", {0.74f, 0.06f, 0.74f}, {0, 0.41f, 0}, kMarble, 0.02f);
    m.Box("Vein", {0.6f, 0.005f, 0.04f}, {0.02f, 0.442f, 0.1f}, vec4(0.7f, 0.7f, 0.72f, 1));
    // Everything on the top stands at 0.44, so each centre is 0.44 plus half the height. Ellipsoid
    // takes full extents where Sphere takes a radius.
    m.Ellipsoid("Fruit", {0.1f, 0.1f, 0.1f}, {-0.18f, 0.49f, 0.12f}, p::FlowerRed);
    m.Ellipsoid("Fruit2", {0.09f, 0.09f, 0.09f}, {-0.1f, 0.485f, 0.18f}, p::Mustard);
    m.Cylinder("Glass", 0.04f, 0.14f, {0.18f, 0.51f, -0.1f}, vec4(0.75f, 0.9f, 0.95f, 0.6f));
}

void TrayStool(ModelParts& m) {
    for (int i = 0; i < 3; ++i) {
        const float a = glm::radians(120.0f * i + 90);
        m.Cylinder("Leg" + N(i), 0.025f, 0.44f, {0.24f * std::cos(a), 0.22f, 0.24f * std::sin(a)}, p::Oak);
    }
    m.Cylinder("Tray", 0.38f, 0.03f, {0, 0.45f, 0}, p::Sage);
    // There is no hollow shape, so the raised edge is two solid discs: the lighter inner one is
    // 0.04 narrower in radius and 0.0075 higher, leaving the rim visible as a ring.
    m.Cylinder("Rim", 0.4f, 0.06f, {0, 0.47f, 0}, Lighter(p::Sage, 0.85f));
    m.Cylinder("Inner", 0.36f, 0.065f, {0, 0.475f, 0}, Lighter(p::Sage, 1.1f));
    m.Cylinder("Cup", 0.045f, 0.08f, {0.12f, 0.54f, 0.05f}, p::White);
    m.Cylinder("Saucer", 0.07f, 0.01f, {0.12f, 0.51f, 0.05f}, p::White);
}

// --- the vanity (1.0 x 1.6 x 0.45) ---

void Vanity(ModelParts& m) {
    const vec4 wood = p::White;
    m.Box("Top", {1.0f, 0.05f, 0.45f}, {0, 0.74f, 0}, wood, 0.02f);
    for (float sx : {-1.0f, 1.0f})
        m.Box(sx < 0 ? "DrawersL" : "DrawersR", {0.3f, 0.7f, 0.42f}, {sx * 0.34f, 0.36f, 0}, wood, 0.02f);
    m.Box("MirrorFrame", {0.66f, 0.82f, 0.04f}, {0, 1.2f, -0.18f}, p::Mustard, 0.03f);
    m.Box("Mirror", {0.56f, 0.72f, 0.01f}, {0, 1.2f, -0.155f}, vec4(0.82f, 0.9f, 0.96f, 1));
    m.Cylinder("Perfume", 0.04f, 0.12f, {0.3f, 0.83f, 0.05f}, p::Rose);
    // The stool's back edge is at z 0.25, clear of the table top, which ends at 0.225.
    m.Cylinder("Stool", 0.2f, 0.42f, {0, 0.21f, 0.45f}, p::Rose);
}

void RoundMirrorDesk(ModelParts& m) {
    m.Box("Desk", {0.96f, 0.05f, 0.42f}, {0, 0.74f, 0}, p::Oak, 0.02f);
    m.Box("Drawer", {0.5f, 0.1f, 0.38f}, {0, 0.66f, 0.01f}, Lighter(p::Oak, 0.9f));
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f})
            m.Cylinder("Leg", 0.02f, 0.72f, {sx * 0.44f, 0.36f, sz * 0.18f}, kGold, {sz * 4, 0, -sx * 4});
    m.Cylinder("MirrorRing", 0.36f, 0.04f, {0, 1.25f, -0.16f}, kGold, {90, 0, 0});
    // Slightly longer than the ring along z, so the glass comes out 0.0075 in front of it and
    // hides all but a 0.04 wide golden edge.
    m.Cylinder("Mirror", 0.32f, 0.045f, {0, 1.25f, -0.155f}, vec4(0.82f, 0.9f, 0.96f, 1), {90, 0, 0});
    m.Box("MirrorStand", {0.05f, 0.2f, 0.05f}, {0, 0.86f, -0.16f}, kGold);
    m.Ellipsoid("Pouf", {0.42f, 0.4f, 0.42f}, {0, 0.22f, 0.46f}, p::Sage);
    m.Sphere("Brush", 0.04f, {-0.3f, 0.8f, 0.06f}, p::Walnut);
}

void HollywoodVanity(ModelParts& m) {
    m.Box("Table", {1.0f, 0.72f, 0.44f}, {0, 0.37f, 0}, p::Charcoal, 0.02f);
    m.Box("Top", {1.04f, 0.04f, 0.46f}, {0, 0.75f, 0}, kMarble, 0.02f);
    m.Box("MirrorFrame", {0.9f, 0.74f, 0.05f}, {0, 1.17f, -0.18f}, p::White, 0.03f);
    m.Box("Mirror", {0.76f, 0.6f, 0.01f}, {0, 1.17f, -0.15f}, vec4(0.82f, 0.9f, 0.96f, 1));
    const vec4 bulb{1.0f, 0.96f, 0.78f, 1};
    // The bulbs sit in the frame's border outside the glass: the top row at 1.5 between 1.47 and
    // 1.54, the side ones at 0.41 between 0.38 and 0.45. The lower edge has none.
    for (int i = 0; i < 5; ++i) m.Sphere("BulbTop" + N(i), 0.035f, {-0.36f + 0.18f * i, 1.5f, -0.15f}, bulb);
    for (float sx : {-1.0f, 1.0f})
        for (int i = 0; i < 3; ++i) m.Sphere("BulbSide" + N(i), 0.035f, {sx * 0.41f, 0.95f + 0.18f * i, -0.15f}, bulb);
    m.Cylinder("Stool", 0.18f, 0.08f, {0, 0.44f, 0.44f}, p::Rose);
    m.Cylinder("StoolStem", 0.03f, 0.4f, {0, 0.2f, 0.44f}, kChrome);
}

void TriFoldMirror(ModelParts& m) {
    m.Box("Chest", {1.0f, 0.72f, 0.44f}, {0, 0.38f, 0}, p::Sage, 0.03f);
    for (int i = 0; i < 3; ++i) {
        m.Box("Drawer" + N(i), {0.9f, 0.18f, 0.02f}, {0, 0.17f + 0.22f * i, 0.22f}, Lighter(p::Sage, 1.1f));
        m.Box("Pull" + N(i), {0.2f, 0.03f, 0.03f}, {0, 0.2f + 0.22f * i, 0.24f}, kGold);
    }
    m.Box("Top", {1.02f, 0.04f, 0.46f}, {0, 0.76f, 0}, p::PaleWood, 0.02f);
    m.Box("Centre", {0.4f, 0.7f, 0.03f}, {0, 1.15f, -0.16f}, kGold, 0.02f);
    m.Box("CentreGlass", {0.34f, 0.64f, 0.01f}, {0, 1.15f, -0.14f}, vec4(0.82f, 0.9f, 0.96f, 1));
    for (float sx : {-1.0f, 1.0f}) {
        // The group's origin is the hinge, at the centre panel's outer edge of 0.2. The wing is
        // offset by half its own width, so its inner edge stays on the hinge while the yaw swings
        // the outer edge about 0.13 forward.
        m.Group({sx * 0.2f, 0, -0.16f}, sx * -30.0f, [&] {
            m.Box("Wing", {0.26f, 0.58f, 0.03f}, {sx * 0.13f, 1.12f, 0}, kGold, 0.02f);
            m.Box("WingGlass", {0.2f, 0.52f, 0.01f}, {sx * 0.13f, 1.12f, 0.02f}, vec4(0.82f, 0.9f, 0.96f, 1));
        });
    }
    m.Cylinder("Jar", 0.05f, 0.1f, {0.36f, 0.83f, 0.08f}, p::Rose);
}
}  // namespace

void AddBedroomModels(std::function<void(const std::string&, std::vector<FurnitureModel>)> add) {
    // A model's place in the list is its index, so reordering changes what an index means, and the
    // first entry is the default. Lambdas fill in the extra arguments of builders that take more
    // than the parts.
    add("DoubleBed", {[](ModelParts& m) {
                          ClassicBed(m, {1.8f, 0, 2.2f}, p::Walnut, p::Rose, 2);
                      },
                      CanopyBed, PlatformBed, SleighBed});
    add("KidsBed", {[](ModelParts& m) {
                        ClassicBed(m, {1.0f, 0, 2.0f}, p::PaleWood, p::Navy, 1);
                        // Stars at x -0.25, 0 and 0.25, the middle one 0.25 nearer the foot. Their
                        // undersides at 0.55 sink into the duvet, whose top is 0.53 + 0.05 = 0.58.
                        for (int i = 0; i < 3; ++i)
                            m.Sphere("Star" + N(i + 1), 0.05f, {-0.25f + 0.25f * i, 0.6f, 0.2f + 0.25f * (i % 2)},
                                     p::FlowerYellow);
                    },
                    RacingCarBed, BunkBed, CastleBed});
    add("SofaBedroom", {[](ModelParts& m) { BedroomSofa(m, p::Rose); }, ChaiseLongue, SlatBench, CloudSofa});
    add("CoffeeTableBedroom", {RoundTable, NestTables, MarbleCube, TrayStool});
    add("MirrorTable", {Vanity, RoundMirrorDesk, HollywoodVanity, TriFoldMirror});
}

}  // namespace game::house
