// The kitchen's dining table and the set of chairs around it (two on each long side, facing the
// table).
#include "game/scenes/house/FurnitureModelKit.h"

namespace game::house {
namespace {
using namespace model_kit;

// --- the dining table (1.6 x 0.8 x 0.9) ---

void FarmhouseTable(ModelParts& m) {
    const vec4 wood = p::Oak;
    m.Box("Top", {1.6f, 0.06f, 0.9f}, {0, 0.75f, 0}, wood, 0.02f);
    // The 0.72 passed here equals the underside of the top, 0.75 - 0.03; keep both in step.
    Legs(m, 0.7f, 0.36f, 0.72f, Lighter(wood, 0.85f), 0.04f);
    m.Box("Runner", {1.3f, 0.01f, 0.3f}, {0, 0.785f, 0}, p::Linen);
    m.Cylinder("FruitBowl", 0.18f, 0.08f, {0, 0.82f, 0}, p::White);
    // The bowl is a solid cylinder up to 0.86, so only the part of the fruit above that shows,
    // about 0.08 of each.
    m.Sphere("Apple", 0.06f, {0.05f, 0.88f, 0.03f}, p::FlowerRed);
    m.Sphere("Orange", 0.065f, {-0.07f, 0.88f, -0.02f}, p::Mustard);
}

void OvalBistroTable(ModelParts& m) {
    m.Oval("Top", {1.56f, 0.05f, 0.9f}, {0, 0.75f, 0}, p::White);
    // A centimetre wider than the top all round and set just under it, so it shows as a dark band
    // along the edge.
    m.Oval("Edge", {1.58f, 0.02f, 0.92f}, {0, 0.72f, 0}, p::Walnut);
    for (float sx : {-1.0f, 1.0f}) {
        m.Cylinder("Column", 0.06f, 0.7f, {sx * 0.42f, 0.36f, 0}, p::Walnut);
        m.Oval("Foot", {0.44f, 0.04f, 0.5f}, {sx * 0.42f, 0.02f, 0}, p::Walnut);
    }
    m.Cylinder("Jug", 0.07f, 0.22f, {-0.2f, 0.89f, 0}, p::Teal);
    m.Sphere("Bouquet", 0.12f, {-0.2f, 1.06f, 0}, p::FlowerViolet);
    m.Cylinder("Plate", 0.12f, 0.015f, {0.35f, 0.785f, 0.2f}, p::White);
}

void TrestleTable(ModelParts& m) {
    const vec4 wood = p::Walnut;
    m.Box("Top", {1.64f, 0.09f, 0.92f}, {0, 0.74f, 0}, wood, 0.02f);
    for (float sx : {-1.0f, 1.0f}) {
        // The two beams lean 28 degrees either way about the same centre and so form an X. Their
        // upper ends reach about 0.75, inside the top that spans 0.695 to 0.785. The stretcher
        // below runs from one crossing to the other.
        m.TiltedBox("CrossA", {0.07f, 0.9f, 0.07f}, {sx * 0.6f, 0.35f, 0}, {28, 0, 0}, Lighter(wood, 0.85f));
        m.TiltedBox("CrossB", {0.07f, 0.9f, 0.07f}, {sx * 0.6f, 0.35f, 0}, {-28, 0, 0}, Lighter(wood, 0.85f));
        m.Box("Shoe", {0.1f, 0.05f, 0.8f}, {sx * 0.6f, 0.025f, 0}, Lighter(wood, 0.8f));
    }
    m.Box("Stretcher", {1.2f, 0.06f, 0.06f}, {0, 0.36f, 0}, Lighter(wood, 0.85f));
    // The centre rises by half of what the height gains, so all three candles start at 0.79: 0.87
    // - 0.08, 0.89 - 0.1 and 0.91 - 0.12.
    for (int i = 0; i < 3; ++i)
        m.Cylinder("Candle" + N(i), 0.03f, 0.16f + 0.04f * i, {-0.1f + 0.1f * i, 0.87f + 0.02f * i, 0}, p::Linen);
    m.Box("Board", {0.4f, 0.03f, 0.24f}, {0.45f, 0.8f, 0.1f}, p::PaleWood, 0.02f);
}

void GlassDiningTable(ModelParts& m) {
    // An alpha of 0.45 lets the metal frame show through, so the bars under the top are part of
    // the look.
    m.Box("Glass", {1.6f, 0.03f, 0.9f}, {0, 0.76f, 0}, vec4(0.75f, 0.9f, 0.95f, 0.45f));
    for (float sx : {-1.0f, 1.0f}) {
        m.Box("Runner", {0.05f, 0.05f, 0.8f}, {sx * 0.7f, 0.025f, 0}, kChrome);
        m.Box("Upright", {0.05f, 0.74f, 0.05f}, {sx * 0.7f, 0.39f, 0.37f}, kChrome);
        m.Box("Upright2", {0.05f, 0.74f, 0.05f}, {sx * 0.7f, 0.39f, -0.37f}, kChrome);
        m.Box("Bar", {0.05f, 0.05f, 0.8f}, {sx * 0.7f, 0.74f, 0}, kChrome);
    }
    m.Cylinder("Bowl", 0.16f, 0.1f, {0, 0.83f, 0}, p::Navy);
    m.Sphere("Lemon", 0.06f, {0.04f, 0.9f, 0.02f}, p::FlowerYellow);
    m.Sphere("Lime", 0.055f, {-0.06f, 0.9f, -0.03f}, p::Leaf);
}

// --- the chairs (two each side, backs away from the table) ---

void ChairSet(ModelParts& m, const std::function<void(ModelParts&)>& chair) {
    // A chair is modelled facing +z with its back at -z. Behind the table (sz < 0) that already
    // faces it; in front it needs the half turn. A seat 0.42 deep then ends at 0.72 - 0.21 = 0.51,
    // 0.06 clear of the table's edge at 0.45.
    for (float sz : {-1.0f, 1.0f})
        for (float sx : {-1.0f, 1.0f}) m.Group({sx * 0.42f, 0, sz * 0.72f}, sz < 0 ? 0.0f : 180.0f, [&] { chair(m); });
}

// Drawn once, at its own origin; ChairSet runs it four times. It must not place itself relative to
// the table.
void LadderBackChair(ModelParts& m) {
    m.Box("Seat", {0.44f, 0.06f, 0.42f}, {0, 0.46f, 0}, p::Terracotta, 0.02f);
    m.Box("Back", {0.44f, 0.46f, 0.05f}, {0, 0.72f, -0.2f}, p::Walnut, 0.02f);
    Legs(m, 0.18f, 0.17f, 0.44f, p::Walnut, 0.02f);
}

void WindsorChair(ModelParts& m) {
    m.Cylinder("Seat", 0.23f, 0.05f, {0, 0.46f, 0}, p::Oak);
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f})
            m.Cylinder("Leg", 0.018f, 0.46f, {sx * 0.15f, 0.22f, sz * 0.15f}, p::Oak, {sz * -6, 0, sx * 6});
    for (int i = 0; i < 5; ++i) m.Cylinder("Spindle" + N(i), 0.012f, 0.44f, {-0.16f + 0.08f * i, 0.7f, -0.18f}, p::Oak);
    // Laid along x at 0.93 with a radius of 0.025, so the spindles, which end at 0.92, finish
    // inside it.
    m.Cylinder("Bow", 0.025f, 0.44f, {0, 0.93f, -0.18f}, p::Walnut, {0, 0, 90});
    m.Cylinder("Pad", 0.19f, 0.03f, {0, 0.5f, 0.01f}, p::Sage);
}

void UpholsteredChair(ModelParts& m) {
    m.Box("Seat", {0.48f, 0.12f, 0.46f}, {0, 0.47f, 0}, p::Navy, 0.05f);
    m.TiltedBox("Back", {0.46f, 0.52f, 0.1f}, {0, 0.8f, -0.2f}, {-6, 0, 0}, p::Navy);
    m.Box("Skirt", {0.5f, 0.16f, 0.48f}, {0, 0.36f, 0}, Lighter(p::Navy, 1.15f), 0.02f);
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f})
            m.Cone("Leg", 0.025f, 0.28f, {sx * 0.19f, 0.14f, sz * 0.18f}, p::Walnut, {180, 0, 0});
    m.Sphere("Button", 0.02f, {0, 0.85f, -0.14f}, kGold);
}

// Places both benches itself, so it is registered without ChairSet, which would repeat it four
// times.
void BenchPair(ModelParts& m) {
    for (float sz : {-1.0f, 1.0f})
        m.Group({0, 0, sz * 0.72f}, sz < 0 ? 0.0f : 180.0f, [&] {
            m.Box("Bench", {1.36f, 0.07f, 0.36f}, {0, 0.45f, 0}, p::PaleWood, 0.02f);
            for (float sx : {-1.0f, 1.0f}) {
                m.Box("End", {0.06f, 0.42f, 0.32f}, {sx * 0.6f, 0.21f, 0}, p::PaleWood);
                // The colour follows the bench's own left and right. The front bench is turned
                // round, so the mustard cushions end up diagonally opposite each other.
                m.Box("Cushion", {0.56f, 0.06f, 0.3f}, {sx * 0.32f, 0.51f, 0}, sx < 0 ? p::Mustard : p::Teal, 0.03f);
            }
            m.Box("Stretcher", {1.1f, 0.05f, 0.05f}, {0, 0.12f, 0}, p::PaleWood);
        });
}
}  // namespace

void AddDiningModels(std::function<void(const std::string&, std::vector<FurnitureModel>)> add) {
    add("DiningTable", {FarmhouseTable, OvalBistroTable, TrestleTable, GlassDiningTable});
    // Each entry is the whole set, not one chair; the lambdas bind the chair to ChairSet.
    add("Chairs",
        {[](ModelParts& m) { ChairSet(m, LadderBackChair); }, [](ModelParts& m) { ChairSet(m, WindsorChair); },
         [](ModelParts& m) { ChairSet(m, UpholsteredChair); }, BenchPair});
}

}  // namespace game::house
