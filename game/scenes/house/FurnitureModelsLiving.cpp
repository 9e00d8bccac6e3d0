// The living room's furniture models: the lounge sofa and coffee table, the TV cabinet, the
// bookshelf, the hall console and the pair of corner tables by the sofa.
#include "game/scenes/house/FurnitureModelKit.h"

namespace game::house {
namespace {
using namespace model_kit;

// --- sofas (2.0 x 0.85 x 0.9) ---

void ClassicSofa(ModelParts& m, const vec4& fabric, const vec4& wood) {
    // The same shapes and numbers as BedroomSofa among the bedroom models, with the leg colour as
    // a parameter. They are separate copies, so a change here does not reach that one. The back
    // cushions overlap the back by 0.06, so no gap shows between them.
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
    // The leg height of 0.08 is the base's underside, 0.22 - 0.14; raise one and the other must
    // follow.
    Legs(m, width / 2 - 0.1f, 0.35f, 0.08f, wood, 0.03f);
}

void Chesterfield(ModelParts& m, const vec4& leather) {
    m.Box("Base", {1.9f, 0.3f, 0.86f}, {0, 0.24f, 0.02f}, leather, 0.04f);
    // The arms begin at 0.84 - 0.11 = 0.73 and the seat ends at 0.75, so it is wedged 0.02 into
    // each.
    m.Box("Seat", {1.5f, 0.12f, 0.66f}, {0, 0.44f, 0.08f}, Lighter(leather, 1.1f), 0.05f);
    m.Box("Back", {1.9f, 0.46f, 0.2f}, {0, 0.6f, -0.34f}, leather, 0.05f);
    for (float sx : {-1.0f, 1.0f}) {
        m.Box(sx < 0 ? "ArmLeft" : "ArmRight", {0.22f, 0.38f, 0.86f}, {sx * 0.84f, 0.5f, 0.02f}, leather, 0.04f);
        // Turned about x the roll lies front to back. It is 0.04 longer than the arm is deep, so
        // 0.02 shows at each end; the back's roll is turned about z to lie along x instead.
        m.Cylinder(sx < 0 ? "RollLeft" : "RollRight", 0.14f, 0.9f, {sx * 0.86f, 0.7f, 0.02f}, Lighter(leather, 1.05f),
                   {90, 0, 0});
    }
    m.Cylinder("BackRoll", 0.12f, 1.9f, {0, 0.84f, -0.34f}, Lighter(leather, 1.05f), {0, 0, 90});
    // The upper row is shifted by 0.12, about half the 0.25 spacing, for the staggered pattern of
    // buttoned leather. The centres lie 0.01 in front of the back's face at -0.24, so a little
    // over half of each button stands out.
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 6; ++i)
            m.Sphere("Button" + N(row) + "_" + N(i), 0.025f,
                     {-0.62f + 0.25f * i + 0.12f * row, 0.56f + 0.14f * row, -0.23f}, Lighter(leather, 0.7f));
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f}) m.Sphere("Foot", 0.05f, {sx * 0.85f, 0.05f, sz * 0.36f}, p::Walnut);
}

void LowLounger(ModelParts& m, const vec4& fabric) {
    m.Box("Plinth", {1.96f, 0.12f, 0.88f}, {0, 0.08f, 0}, p::Charcoal, 0.02f);
    for (int i = 0; i < 3; ++i) {
        // Seats at -0.64, 0 and 0.64, each 0.62 wide, leave seams of 0.02.
        const float x = -0.64f + 0.64f * i;
        m.Box("Cushion" + N(i + 1), {0.62f, 0.2f, 0.84f}, {x, 0.25f, 0.02f}, fabric, 0.08f);
        m.TiltedBox("BackCushion" + N(i + 1), {0.6f, 0.5f, 0.2f}, {x, 0.52f, -0.3f}, {-12, 0, 0},
                    Lighter(fabric, 1.1f));
    }
    // The bolsters serve as arms: their undersides at 0.46 - 0.12 = 0.34 press a centimetre into
    // the cushions, whose tops are at 0.35.
    for (float sx : {-1.0f, 1.0f})
        m.Cylinder(sx < 0 ? "BolsterLeft" : "BolsterRight", 0.12f, 0.7f, {sx * 0.86f, 0.46f, 0.0f}, p::Linen,
                   {90, 0, 0});
}

void RetroLoveseat(ModelParts& m, const vec4& fabric) {
    m.Box("Seat", {1.7f, 0.2f, 0.7f}, {0, 0.42f, 0.06f}, fabric, 0.08f);
    m.Oval("BackShell", {1.8f, 0.5f, 0.22f}, {0, 0.7f, -0.26f}, fabric);
    for (float sx : {-1.0f, 1.0f})
        m.Oval(sx < 0 ? "ArmLeft" : "ArmRight", {0.16f, 0.2f, 0.62f}, {sx * 0.86f, 0.56f, 0.04f},
               Lighter(fabric, 0.9f));
    m.Box("Rail", {1.7f, 0.06f, 0.66f}, {0, 0.3f, 0.04f}, p::Walnut, 0.02f);
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f})
            m.Cylinder("Leg", 0.025f, 0.32f, {sx * 0.74f, 0.15f, sz * 0.26f}, p::Walnut, {sz * 14, 0, -sx * 14});
}

// --- the lounge coffee table (1.1 x 0.5 x 0.6) ---

void ShelfTable(ModelParts& m) {
    m.Box("Top", {1.1f, 0.06f, 0.6f}, {0, 0.42f, 0}, p::Oak, 0.02f);
    m.Box("Shelf", {0.95f, 0.03f, 0.48f}, {0, 0.15f, 0}, Lighter(p::Oak, 0.9f));
    Legs(m, 0.48f, 0.24f, 0.4f, p::Walnut, 0.03f);
    m.Box("Magazine", {0.3f, 0.02f, 0.22f}, {0.25f, 0.46f, 0.05f}, p::Rose);
    m.Cylinder("Bowl", 0.12f, 0.06f, {-0.25f, 0.48f, 0}, p::Teal);
}

void PedestalTable(ModelParts& m) {
    m.Oval("Top", {0.98f, 0.05f, 0.62f}, {0, 0.44f, 0}, p::PaleWood);
    m.Cylinder("Column", 0.07f, 0.36f, {0, 0.24f, 0}, p::Walnut);
    m.Oval("Foot", {0.5f, 0.05f, 0.36f}, {0, 0.03f, 0}, p::Walnut);
    m.Cylinder("Vase", 0.06f, 0.2f, {0.18f, 0.56f, 0}, p::Teal);
    m.Sphere("Flowers", 0.1f, {0.18f, 0.7f, 0}, p::FlowerYellow);
    m.Box("Book", {0.22f, 0.04f, 0.16f}, {-0.2f, 0.49f, 0.04f}, p::Navy);
}

void GlassTable(ModelParts& m) {
    m.Box("Glass", {1.1f, 0.03f, 0.6f}, {0, 0.43f, 0}, vec4(0.75f, 0.9f, 0.95f, 0.45f));
    for (float sz : {-1.0f, 1.0f}) {
        // The upper rails end at 0.415, exactly where the glass begins, so it rests on them.
        m.Box("RailTop", {1.04f, 0.03f, 0.03f}, {0, 0.4f, sz * 0.27f}, kGold);
        m.Box("RailLow", {1.04f, 0.03f, 0.03f}, {0, 0.04f, sz * 0.27f}, kGold);
    }
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f}) m.Box("Post", {0.03f, 0.4f, 0.03f}, {sx * 0.52f, 0.22f, sz * 0.27f}, kGold);
    m.Sphere("Orb1", 0.07f, {-0.2f, 0.51f, 0.05f}, p::Rose);
    m.Sphere("Orb2", 0.05f, {-0.08f, 0.49f, -0.06f}, kGold);
    m.Cylinder("Candle", 0.05f, 0.14f, {0.3f, 0.52f, 0}, p::White);
}

void TrunkTable(ModelParts& m) {
    m.Box("Chest", {1.04f, 0.34f, 0.56f}, {0, 0.2f, 0}, p::Terracotta, 0.02f);
    m.Box("Lid", {1.08f, 0.1f, 0.6f}, {0, 0.42f, 0}, Lighter(p::Terracotta, 0.85f), 0.03f);
    for (float sx : {-1.0f, 1.0f}) {
        // Taller and deeper than chest and lid together: the straps stand 0.02 above the lid and
        // 0.01 out at front and back. Any thinner and they would vanish inside the lid.
        m.Box("Strap", {0.08f, 0.46f, 0.62f}, {sx * 0.3f, 0.26f, 0}, p::Walnut);
        m.Cylinder("Handle", 0.05f, 0.04f, {sx * 0.55f, 0.3f, 0}, kGold, {0, 0, 90});
    }
    // Spans 0.28 to 0.4 and so bridges the seam at 0.37 between chest and lid.
    m.Box("Lock", {0.1f, 0.12f, 0.03f}, {0, 0.34f, 0.3f}, kGold);
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f}) m.Box("Corner", {0.06f, 0.06f, 0.06f}, {sx * 0.52f, 0.45f, sz * 0.28f}, kGold);
}

void PoufTable(ModelParts& m) {
    m.Oval("Pouf", {1.0f, 0.34f, 0.6f}, {0, 0.2f, 0}, p::Sage);
    m.Oval("Seam", {1.02f, 0.04f, 0.62f}, {0, 0.3f, 0}, Lighter(p::Sage, 0.85f));
    for (int i = 0; i < 5; ++i)
        m.Sphere("Tuft" + N(i + 1), 0.025f, {-0.3f + 0.15f * i, 0.37f, (i % 2 ? 0.08f : -0.08f)},
                 Lighter(p::Sage, 0.7f));
    m.Oval("Tray", {0.44f, 0.03f, 0.3f}, {0.18f, 0.39f, 0.02f}, p::Walnut);
    m.Cylinder("Cup", 0.04f, 0.08f, {0.12f, 0.44f, 0.04f}, p::White);
    m.Cylinder("Teapot", 0.07f, 0.1f, {0.26f, 0.45f, 0.0f}, p::Teal);
}

// --- the TV cabinet (1.8 x 1.4 x 0.45) ---

void Television(ModelParts& m, float y, float z) {
    // `y` and `z` are the centre of the casing, not its foot: the lower edge is at y - 0.38, so
    // 1.0 puts it at 0.62. A caller that changes its cabinet's height must work this out again.
    m.Box("TV", {1.3f, 0.76f, 0.06f}, {0, y, z}, p::Charcoal, 0.02f);
    // The casing's front is at z + 0.03 and the screen fills z + 0.03 to z + 0.04, just proud of
    // it.
    m.Box("Screen", {1.22f, 0.68f, 0.01f}, {0, y, z + 0.035f}, vec4(0.22f, 0.32f, 0.44f, 1));
}

void DrawerCabinet(ModelParts& m) {
    const vec4 wood = p::Walnut;
    m.Box("Cabinet", {1.8f, 0.5f, 0.45f}, {0, 0.29f, 0}, wood, 0.03f);
    // Centres 0.6 apart with a width of 0.54 leave 0.06 between the fronts, which stand 0.015 out
    // from the cabinet.
    for (int i = 0; i < 3; ++i)
        m.Box("Drawer" + N(i + 1), {0.54f, 0.36f, 0.02f}, {-0.6f + 0.6f * i, 0.29f, 0.23f}, Lighter(wood, 1.12f));
    Legs(m, 0.8f, 0.16f, 0.04f, p::Charcoal, 0.02f);
    m.Box("Stand", {0.3f, 0.05f, 0.2f}, {0, 0.565f, -0.05f}, p::Charcoal);
    Television(m, 1.0f, -0.08f);
    m.Box("GameConsole", {0.3f, 0.06f, 0.22f}, {0.6f, 0.57f, 0.02f}, p::White, 0.02f);
}

void FloatingShelf(ModelParts& m) {
    m.Box("Shelf", {1.7f, 0.18f, 0.34f}, {0, 0.55f, -0.04f}, p::White, 0.02f);
    m.Box("Groove", {1.6f, 0.02f, 0.01f}, {0, 0.55f, 0.135f}, p::Charcoal);
    Television(m, 1.15f, -0.18f);
    m.Box("Soundbar", {0.9f, 0.07f, 0.1f}, {0, 0.68f, 0.02f}, p::Charcoal, 0.02f);
    m.Cylinder("PlantPot", 0.08f, 0.14f, {0.68f, 0.71f, 0.0f}, p::Terracotta);
    m.Sphere("Plant", 0.12f, {0.68f, 0.86f, 0.0f}, p::Leaf);
    // Stands on the floor in the space under the shelf, whose underside is at 0.46.
    m.Box("Basket", {0.36f, 0.22f, 0.3f}, {-0.5f, 0.11f, 0.0f}, p::Mustard, 0.04f);
}

void RetroConsole(ModelParts& m) {
    m.Box("Body", {1.6f, 0.46f, 0.42f}, {0, 0.5f, 0}, p::Oak, 0.04f);
    for (float sx : {-1.0f, 1.0f}) {
        m.Box("Door", {0.5f, 0.36f, 0.02f}, {sx * 0.48f, 0.5f, 0.21f}, Lighter(p::Oak, 1.1f));
        // For a cylinder turned to face the front, the height of 0.02 becomes the thickness of the
        // disc.
        m.Cylinder("Speaker", 0.12f, 0.02f, {sx * 0.48f, 0.5f, 0.225f}, p::Charcoal, {90, 0, 0});
    }
    m.Box("Grille", {0.4f, 0.3f, 0.02f}, {0, 0.5f, 0.21f}, p::Linen);
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f})
            m.Cylinder("Leg", 0.025f, 0.3f, {sx * 0.7f, 0.14f, sz * 0.15f}, p::Walnut, {sz * 12, 0, -sx * 12});
    Television(m, 1.15f, -0.06f);
    // Shares the set's z and thickness; it starts inside the body, whose top is at 0.73, and ends
    // behind the screen's lower part.
    m.Box("Stand", {0.06f, 0.3f, 0.06f}, {0, 0.86f, -0.06f}, p::Charcoal);
    m.Sphere("Radio", 0.08f, {-0.6f, 0.8f, 0.05f}, p::FlowerRed);
}

void MediaWall(ModelParts& m) {
    for (float sx : {-1.0f, 1.0f}) {
        m.Box(sx < 0 ? "TowerLeft" : "TowerRight", {0.32f, 1.7f, 0.38f}, {sx * 0.74f, 0.85f, 0}, p::Charcoal, 0.02f);
        for (int s = 0; s < 3; ++s)
            m.Box("Niche" + N(s), {0.26f, 0.02f, 0.32f}, {sx * 0.74f, 0.5f + 0.42f * s, 0.03f}, p::Oak);
        m.Box("Books", {0.16f, 0.22f, 0.2f}, {sx * 0.74f, 0.62f, 0.04f}, sx < 0 ? p::Teal : p::Terracotta);
        m.Sphere("Ornament", 0.07f, {sx * 0.74f, 1.0f, 0.04f}, kGold);
    }
    m.Box("Bridge", {1.2f, 0.1f, 0.38f}, {0, 1.66f, 0}, p::Charcoal, 0.02f);
    m.Box("Low", {1.2f, 0.34f, 0.4f}, {0, 0.17f, 0.02f}, p::Oak, 0.02f);
    // At 1.3 the set is wider than the 1.16 between the towers, so the casing's ends disappear
    // 0.07 into each.
    Television(m, 0.95f, -0.12f);
}

// --- the bookshelf (1.2 x 2.0 x 0.35) ---

const vec4 kBookColours[] = {p::Terracotta, p::Teal, p::Mustard, p::Navy, p::Rose, p::Sage};

void BookRow(ModelParts& m, const std::string& name, float y, float from, float to, int seed, float depth = 0.22f) {
    // Books are placed left to right from `from` until one would start at or past `to`. Only the
    // start is tested, so the last may overrun by less than its thickness: from -0.5 to 0.2 with
    // seed 1 it starts at 0.13 and ends at 0.23. When `from` is not below `to` the row is empty.
    float x = from;
    for (int b = 0; x < to; ++b) {
        // Sizes and colours come from index and seed, not from chance, so a model looks the same
        // each time it is built. Thickness cycles through 0.06, 0.08 and 0.1, and height takes
        // 0.24 to 0.36 in steps of 0.04. The seed must not be negative, or the remainder could
        // index before the colour table.
        const float thick = 0.06f + 0.02f * ((b + seed) % 3);
        const float tall = 0.24f + 0.04f * ((b * 7 + seed) % 4);
        // `y` is the board's surface: half the height is added so that books of different height
        // share one base line.
        m.Box(name + N(b), {thick, tall, depth}, {x + thick / 2, y + tall / 2, 0.02f},
              kBookColours[(b + seed * 2) % 6]);
        x += thick + 0.01f;
    }
}

void Bookcase(ModelParts& m) {
    const vec4 wood = p::Oak;
    m.Box("Back", {1.2f, 2.0f, 0.04f}, {0, 1.0f, -0.15f}, Lighter(wood, 0.85f));
    for (float sx : {-1.0f, 1.0f}) m.Box(sx < 0 ? "SideL" : "SideR", {0.04f, 2.0f, 0.34f}, {sx * 0.58f, 1.0f, 0}, wood);
    // Five boards bound four compartments, so the topmost gets no books. The boards are 0.48 apart
    // and 0.04 thick, leaving 0.44 for books of at most 0.36. The compartment's number is the
    // seed, so the rows differ.
    for (int s = 0; s < 5; ++s) {
        const float y = 0.02f + 0.48f * s;
        m.Box("Shelf" + N(s + 1), {1.14f, 0.04f, 0.32f}, {0, y, 0}, wood);
        if (s < 4) BookRow(m, "Book" + N(s) + "_", y + 0.02f, -0.5f, 0.3f - 0.1f * (s % 2), s);
    }
}

void LadderShelf(ModelParts& m) {
    for (float sx : {-1.0f, 1.0f})
        m.TiltedBox(sx < 0 ? "RailLeft" : "RailRight", {0.05f, 2.04f, 0.05f}, {sx * 0.56f, 1.0f, -0.02f}, {-7, 0, 0},
                    p::Walnut);
    for (int s = 0; s < 4; ++s) {
        const float y = 0.3f + 0.5f * s;
        // Each board is 0.06 shallower and 0.06 further back than the one below. Over a rise of
        // 0.5 that follows the rails, which lean back 7 degrees, or about 0.061.
        const float depth = 0.34f - 0.06f * s;
        m.Box("Shelf" + N(s + 1), {1.08f, 0.04f, depth}, {0, y, 0.1f - 0.06f * s}, p::PaleWood);
        if (s % 2 == 0) BookRow(m, "Book" + N(s) + "_", y + 0.02f, -0.45f, 0.1f, s + 1, depth * 0.7f);
        else m.Cylinder("Pot" + N(s), 0.08f, 0.14f, {0.25f, y + 0.09f, 0.1f - 0.06f * s}, p::Terracotta);
    }
    // The two plants belong to the pots on the second and fourth boards and repeat their x and z
    // by hand: 0.1 - 0.06 = 0.04 and 0.1 - 0.18 = -0.08. They move only if changed here too.
    m.Sphere("Plant", 0.12f, {0.25f, 1.05f, 0.04f}, p::Leaf);
    m.Sphere("Plant2", 0.1f, {0.25f, 2.05f, -0.08f}, p::Leaf);
}

void CubeGrid(ModelParts& m) {
    const vec4 frame = p::White;
    // Both loops include their upper bound: four posts make three columns, five boards make four
    // rows.
    for (int c = 0; c <= 3; ++c) m.Box("Post" + N(c), {0.04f, 1.6f, 0.34f}, {-0.57f + 0.38f * c, 0.8f, 0}, frame);
    for (int r = 0; r <= 4; ++r) m.Box("Board" + N(r), {1.18f, 0.04f, 0.34f}, {0, 0.02f + 0.395f * r, 0}, frame);
    const vec4 fills[] = {p::Mustard, p::Teal, p::Rose, p::Sage};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) {
            const vec3 at{-0.38f + 0.38f * c, 0.22f + 0.395f * r, 0.02f};
            // Four kinds of filling over three columns shift by one each row, so they run in
            // diagonals. Row 0 holds basket, books, globe; row 1 starts with an empty cell. Each
            // kind, the empty one included, comes up three times in the twelve cells.
            switch ((r * 3 + c) % 4) {
                case 0: m.Box("Basket" + N(r) + N(c), {0.32f, 0.3f, 0.3f}, at, fills[(r + c) % 4], 0.04f); break;
                case 1:
                    // 0.18 below the cell's centre is the top of its board: 0.22 - 0.18 = 0.04 in
                    // the lowest row. The row stops at 0.1 right of the centre to leave the last
                    // book room before the post.
                    BookRow(m, "Book" + N(r) + N(c) + "_", at.y - 0.18f, at.x - 0.16f, at.x + 0.1f, r + c, 0.2f);
                    break;
                case 2: m.Sphere("Globe" + N(r) + N(c), 0.11f, at - vec3(0, 0.06f, 0), p::Navy); break;
                default: break;
            }
        }
}

void ArchedCabinet(ModelParts& m) {
    const vec4 wood = p::Sage;
    m.Box("Cabinet", {1.2f, 0.8f, 0.36f}, {0, 0.4f, 0}, wood, 0.02f);
    for (float sx : {-1.0f, 1.0f}) {
        m.Box("Door", {0.55f, 0.7f, 0.02f}, {sx * 0.29f, 0.4f, 0.18f}, Lighter(wood, 1.1f));
        m.Sphere("Knob", 0.025f, {sx * 0.06f, 0.45f, 0.2f}, kGold);
    }
    m.Box("Upper", {1.1f, 1.0f, 0.3f}, {0, 1.3f, -0.02f}, Lighter(wood, 0.9f));
    // Turned to face the front, with a radius of half the upper part's width and its centre on
    // that part's top edge at 1.8. The lower half is hidden in the box and the upper half forms
    // the arch, up to 2.35.
    m.Cylinder("Arch", 0.55f, 0.3f, {0, 1.8f, -0.02f}, Lighter(wood, 0.9f), {90, 0, 0});
    for (int s = 0; s < 2; ++s) {
        m.Box("Shelf" + N(s), {1.04f, 0.03f, 0.26f}, {0, 1.0f + 0.45f * s, 0.02f}, p::PaleWood);
        BookRow(m, "Book" + N(s) + "_", 1.02f + 0.45f * s, -0.45f, 0.35f, s + 3, 0.2f);
    }
}

// --- the hall console (1.1 x 0.85 x 0.35) ---

void LampConsole(ModelParts& m) {
    const vec4 wood = p::PaleWood;
    m.Box("Top", {1.1f, 0.05f, 0.35f}, {0, 0.8f, 0}, wood, 0.02f);
    m.Box("Drawer", {1.0f, 0.12f, 0.3f}, {0, 0.7f, 0}, Lighter(wood, 0.9f));
    Legs(m, 0.5f, 0.14f, 0.78f, Lighter(wood, 0.8f), 0.025f);
    // Things on the console stand at 0.825, the top's upper face: 0.975 - 0.15 for the lamp and
    // 0.965 - 0.14 for the vase.
    m.Cylinder("LampBase", 0.08f, 0.3f, {-0.35f, 0.975f, 0}, p::Teal);
    m.Cone("LampShade", 0.18f, 0.24f, {-0.35f, 1.22f, 0}, p::Linen);
    m.Cylinder("Vase", 0.07f, 0.28f, {0.3f, 0.965f, 0}, p::Terracotta);
    m.Sphere("Greens", 0.14f, {0.3f, 1.18f, 0}, p::Leaf);
}

void HallBench(ModelParts& m) {
    m.Box("Seat", {1.1f, 0.08f, 0.36f}, {0, 0.46f, 0}, p::Oak, 0.02f);
    m.Box("Cushion", {1.0f, 0.08f, 0.32f}, {0, 0.53f, 0}, p::Navy, 0.04f);
    m.Box("Rack", {1.04f, 0.03f, 0.32f}, {0, 0.18f, 0}, p::Oak);
    for (float sx : {-1.0f, 1.0f}) m.Box("Side", {0.05f, 0.46f, 0.34f}, {sx * 0.53f, 0.23f, 0}, p::Oak);
    for (int i = 0; i < 3; ++i) {
        // The middle pair is red, the outer two charcoal.
        const vec4 c = i == 1 ? p::FlowerRed : p::Charcoal;
        m.Box("Shoe" + N(i), {0.12f, 0.08f, 0.26f}, {-0.3f + 0.3f * i, 0.24f, 0.02f}, c, 0.03f);
    }
    m.Box("HookRail", {0.9f, 0.08f, 0.03f}, {0, 1.5f, -0.16f}, p::Oak);
    // The hooks point forward from the rail at x -0.3, 0 and 0.3. Coat and scarf below use the
    // outer two positions, and the middle hook stays free.
    for (int i = 0; i < 3; ++i)
        m.Cylinder("Hook" + N(i), 0.015f, 0.08f, {-0.3f + 0.3f * i, 1.48f, -0.12f}, kGold, {90, 0, 0});
    m.Box("Coat", {0.26f, 0.5f, 0.08f}, {-0.3f, 1.22f, -0.1f}, p::Mustard, 0.05f);
    m.Box("Scarf", {0.1f, 0.42f, 0.05f}, {0.3f, 1.25f, -0.1f}, p::Rose, 0.02f);
}

void RoundHallTable(ModelParts& m) {
    m.Oval("Top", {0.9f, 0.05f, 0.34f}, {0, 0.78f, 0}, p::Walnut);
    for (int i = 0; i < 3; ++i) {
        const float x = -0.3f + 0.3f * i;
        // The outer legs stand at z 0.06 with their feet leaning forward, the middle one at -0.08
        // with its foot leaning back, so the three spread in depth. The middle x comes out as
        // exactly 0 and gets no sideways lean; any other spacing or start would have to keep that.
        m.Cylinder("Leg" + N(i), 0.025f, 0.76f, {x, 0.38f, i == 1 ? -0.08f : 0.06f}, p::Charcoal,
                   {i == 1 ? 6.0f : -6.0f, 0,
                    (x < 0   ? 8.0f
                     : x > 0 ? -8.0f
                             : 0.0f)});
    }
    m.Oval("LowShelf", {0.7f, 0.03f, 0.24f}, {0, 0.3f, 0}, p::Walnut);
    m.Cylinder("Pot", 0.1f, 0.18f, {0.22f, 0.9f, 0}, p::White);
    // The cone's base is at 1.2 - 0.21 = 0.99, the rim of the pot.
    m.Cone("Plant", 0.16f, 0.42f, {0.22f, 1.2f, 0}, p::Leaf);
    m.Box("Books", {0.24f, 0.08f, 0.18f}, {-0.22f, 0.85f, 0}, p::Teal);
    m.Sphere("Bowl", 0.08f, {-0.22f, 0.94f, 0}, p::Mustard);
}

void DrawerChest(ModelParts& m) {
    m.Box("Body", {1.0f, 0.8f, 0.34f}, {0, 0.44f, 0}, p::Rose, 0.03f);
    for (int i = 0; i < 3; ++i) {
        // Drawers 0.22 high at steps of 0.25 leave 0.03 between them. The knobs repeat the same
        // height formula, so the two must change together.
        m.Box("Drawer" + N(i), {0.92f, 0.22f, 0.02f}, {0, 0.2f + 0.25f * i, 0.17f}, Lighter(p::Rose, 1.08f));
        for (float sx : {-1.0f, 1.0f}) m.Sphere("Knob" + N(i), 0.025f, {sx * 0.25f, 0.2f + 0.25f * i, 0.19f}, kGold);
    }
    m.Box("Top", {1.04f, 0.04f, 0.36f}, {0, 0.86f, 0}, p::White, 0.02f);
    for (float sx : {-1.0f, 1.0f}) m.Sphere("Foot", 0.04f, {sx * 0.44f, 0.03f, 0}, p::Walnut);
    m.Oval("Bowl", {0.26f, 0.08f, 0.2f}, {0.25f, 0.92f, 0}, p::Teal);
    m.Box("Frame", {0.28f, 0.34f, 0.03f}, {-0.24f, 1.05f, -0.08f}, kGold, 0.02f);
    m.Box("Photo", {0.22f, 0.28f, 0.01f}, {-0.24f, 1.05f, -0.065f}, p::Sage);
}

// --- the corner tables (two, 1.32 m either side of the centre) ---

void CornerPair(ModelParts& m, const std::function<void(ModelParts&, float side)>& one) {
    // Both tables are built by the same function with no turn, so they are not mirrored; `side`
    // (-1 left, 1 right) is the only thing by which they can differ. `one` receives the same
    // collector, already placed by Group.
    for (float sx : {-1.0f, 1.0f}) m.Group({sx * 1.32f, 0, 0.05f}, 0, [&] { one(m, sx); });
}

void LampTables(ModelParts& m) {
    CornerPair(m, [](ModelParts& t, float side) {
        t.Cylinder("Top", 0.26f, 0.04f, {0, 0.56f, 0}, p::Oak);
        t.Cylinder("Stem", 0.04f, 0.54f, {0, 0.27f, 0}, p::Walnut);
        t.Cylinder("Foot", 0.16f, 0.03f, {0, 0.015f, 0}, p::Walnut);
        // The two lamps differ only in the colour of this base.
        t.Cylinder("LampBase", 0.07f, 0.22f, {0, 0.69f, 0}, side < 0 ? p::Mustard : p::Rose);
        t.Cone("LampShade", 0.16f, 0.2f, {0, 0.9f, 0}, p::Linen);
    });
}

void CubeTables(ModelParts& m) {
    CornerPair(m, [](ModelParts& t, float side) {
        t.Box("Cube", {0.48f, 0.5f, 0.48f}, {0, 0.25f, 0}, p::White, 0.03f);
        // The cube is solid; a thin darker panel, a centimetre proud of its front at 0.24, stands
        // for the opening.
        t.Box("Hole", {0.38f, 0.2f, 0.02f}, {0, 0.2f, 0.24f}, Lighter(p::White, 0.8f));
        t.Box("Books", {0.3f, 0.08f, 0.22f}, {0, 0.54f, 0}, side < 0 ? p::Navy : p::Terracotta);
        t.Cylinder("Mug", 0.045f, 0.1f, {0.12f, 0.63f, 0.05f}, p::Mustard);
    });
}

void PlantStands(ModelParts& m) {
    CornerPair(m, [](ModelParts& t, float side) {
        for (int i = 0; i < 3; ++i) {
            const float a = glm::radians(120.0f * i);
            t.Cylinder("Leg" + N(i), 0.02f, 0.72f, {0.12f * std::cos(a), 0.36f, 0.12f * std::sin(a)}, p::Walnut);
        }
        // Its radius of 0.16 encloses the legs, which stand 0.12 from the axis, and ties them
        // together below the pot. The legs run on to 0.72, inside the pot that starts at 0.64.
        t.Cylinder("Ring", 0.16f, 0.03f, {0, 0.6f, 0}, p::Walnut);
        t.Cylinder("Pot", 0.15f, 0.24f, {0, 0.76f, 0}, side < 0 ? p::Terracotta : p::Teal);
        t.Sphere("Leaves", 0.24f, {0, 1.02f, 0}, p::Leaf);
        t.Sphere("Leaves2", 0.16f, {0.1f, 1.2f, 0.05f}, p::Hedge);
    });
}

void TripodLamps(ModelParts& m) {
    CornerPair(m, [](ModelParts& t, float side) {
        for (int i = 0; i < 3; ++i) {
            const float yaw = 120.0f * i;
            // These legs lean, so their tilt has to turn with them; placing them by sine and
            // cosine as for the upright legs would tip all three the same way. This group lies
            // inside CornerPair's and counts on the two poses being combined.
            t.Group({0, 0, 0}, yaw, [&] {
                // At 9 degrees the half length of 0.65 shifts each end by about 0.1, the same as
                // the offset in z, so the tops meet on the axis and the feet stand about 0.2 out.
                t.TiltedBox("Leg" + N(i), {0.03f, 1.3f, 0.03f}, {0, 0.64f, 0.1f}, {-9, 0, 0}, p::Walnut);
            });
        }
        t.Cone("Shade", 0.28f, 0.34f, {0, 1.38f, 0}, side < 0 ? p::Mustard : p::Linen);
        // Hangs 0.03 below the shade's lower edge at 1.21, so a little of it shows.
        t.Sphere("Bulb", 0.06f, {0, 1.24f, 0}, vec4(1.0f, 0.95f, 0.7f, 1));
    });
}
}  // namespace

void AddLivingRoomModels(std::function<void(const std::string&, std::vector<FurnitureModel>)> add) {
    add("SofaLounge",
        {[](ModelParts& m) { ClassicSofa(m, p::Teal, p::Walnut); },
         [](ModelParts& m) { Chesterfield(m, vec4(0.45f, 0.25f, 0.16f, 1)); },
         [](ModelParts& m) { LowLounger(m, p::Navy); }, [](ModelParts& m) { RetroLoveseat(m, p::Mustard); }});
    // Five models here against four for the other types, so code that goes through the options
    // should use the list's size.
    add("CoffeeTableLounge", {ShelfTable, PedestalTable, GlassTable, TrunkTable, PoufTable});
    add("TVCabinet", {DrawerCabinet, FloatingShelf, RetroConsole, MediaWall});
    add("BookShelf", {Bookcase, LadderShelf, CubeGrid, ArchedCabinet});
    add("Console", {LampConsole, HallBench, RoundHallTable, DrawerChest});
    add("CornerTables", {LampTables, CubeTables, PlantStands, TripodLamps});
}

}  // namespace game::house
