/*
 * Supplies the wardrobe menu with a fixed table of tabs and their options, and with a small SVG
 * drawing for each option. The table is built on the first call and shared after that; its unlock
 * rules are written by position and paired with the names the wardrobe functions return. For a
 * picture, the type and index choose a drawing function, whose finished SVG text goes to
 * ui::DrawnPicture under a name made from the same two values. Table and drawings are linked by
 * that index alone, so an option that moves in one has to move in the other.
 */
#include "game/scenes/customisation/WardrobeOptions.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "game/scenes/people/Wardrobe.h"
#include "game/ui/DrawnPicture.h"

namespace game {
namespace {
constexpr UnlockType Free = UnlockType::Free, Coins = UnlockType::Coins, Gems = UnlockType::Gems,
                     Video = UnlockType::Video;
using T = PlayerCustomizationType;

// The names from the wardrobe, with how each option unlocks (in the wardrobe's order).
std::vector<WardrobeOption> Named(const std::vector<std::string>& names, std::vector<WardrobeOption> how) {
    // Stops at the shorter list: names beyond the rules are dropped, and a rule without a name
    // stays in the result with its empty name. Five names and four rules give four options.
    for (std::size_t i = 0; i < how.size() && i < names.size(); ++i) how[i].name = names[i];
    return how;
}
// An option that costs nothing and is owned from the start. The Free type alone does not mean
// owned: the last hair style is Free with the flag false, so it starts locked.
WardrobeOption Open() { return {"", Free, 0, true}; }

// Gives the #RRGGBB form that SVG fills take from channels in 0..1; alpha is dropped.
std::string Hex(glm::vec4 c) {
    // Room for exactly the hash, six digits and the closing zero.
    char buf[8];
    // The clamp keeps each channel within 0..255, so it prints as two digits and fits the buffer.
    // 0.5 becomes 127.5, rounds to 128 and prints as 80; 1.2 is cut to 1 and prints as FF.
    auto ch = [](float v) { return static_cast<int>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255)); };
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", ch(c.r), ch(c.g), ch(c.b));
    return buf;
}

// The coordinates in the drawing functions below count on this 128 by 128 canvas, which is also
// the size WardrobePicture asks for.
std::string Svg(const std::string& body) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"128\" height=\"128\" viewBox=\"0 0 128 128\">" + body +
           "</svg>";
}

// Fixed colours for the style drawings: the hair and dress pictures do not follow the colours the
// player has picked.
const char* kHair = "#8C3D21";
const char* kSkin = "#F5CCAD";
const char* kDress = "#DB5C6B";

// SVG paints in the order written, so this stacks from back to front: hair behind the head, the
// head, hair over the forehead, then eyes and mouth. The features come last so that no fringe can
// cover them. Either hair string may be empty.
std::string Face(const std::string& hairBehind, const std::string& hairFront) {
    std::ostringstream o;
    o << hairBehind << "<ellipse cx=\"64\" cy=\"70\" rx=\"28\" ry=\"31\" fill=\"" << kSkin << "\"/>" << hairFront
      << "<circle cx=\"54\" cy=\"72\" r=\"3.2\" fill=\"#2E1E16\"/><circle cx=\"74\" cy=\"72\" r=\"3.2\" "
         "fill=\"#2E1E16\"/>"
      << "<path d=\"M55 85 Q64 92 73 85\" fill=\"none\" stroke=\"#B8454F\" stroke-width=\"3\" "
         "stroke-linecap=\"round\"/>";
    return o.str();
}

// The case numbers are positions in the Hair tab's option list, so the two have to be reordered
// together.
std::string HairPicture(int style) {
    const std::string h = kHair;
    // Front hair shared by the long waves, the top bun and the ponytail; the pixie cut and the bob
    // bring their own.
    const std::string cap =
        "<path d=\"M34 68 C32 38 46 26 64 26 C82 26 96 38 94 68 C86 56 76 50 64 49 C52 50 42 56 34 68 Z\" fill=\"" + h +
        "\"/>";
    switch (style) {
        // Nothing shows behind the head here, so the first argument is empty and both paths go in
        // front.
        case 0:  // pixie cut
            return Svg(Face("",
                            "<path d=\"M35 64 C33 38 48 28 66 29 C84 30 95 42 93 62 C84 48 70 44 56 50 C48 54 40 58 35 "
                            "64 Z\" fill=\"" +
                                h + "\"/><path d=\"M56 50 C66 40 82 42 90 50 C80 48 70 50 62 58 Z\" fill=\"" + h +
                                "\"/>"));
        case 1:  // bob
            return Svg(
                Face("<path d=\"M30 92 C26 50 40 26 64 26 C88 26 102 50 98 92 L88 92 L88 64 L40 64 L40 92 Z\" fill=\"" +
                         h + "\"/>",
                     "<path d=\"M36 62 C36 40 48 32 64 32 C80 32 92 40 92 62 Z\" fill=\"" + h + "\"/>"));
        case 2:  // long waves
            return Svg(
                Face("<path d=\"M30 70 C26 36 44 24 64 24 C84 24 102 36 98 70 L102 110 C96 118 90 110 86 116 C80 106 "
                     "76 92 78 72 L50 72 C52 92 48 106 42 116 C38 110 32 118 26 110 Z\" fill=\"" +
                         h + "\"/>",
                     cap));
        case 3:  // top bun
            return Svg(Face("<circle cx=\"64\" cy=\"22\" r=\"15\" fill=\"" + h + "\"/>", cap));
        // Takes index 4 and also any index outside the list, which therefore still gets a picture.
        // The tail goes behind the face, while the hair tie follows the cap so that it is painted
        // over the hair.
        default:  // ponytail
            return Svg(Face("<path d=\"M86 44 C112 46 116 80 104 104 C100 88 96 72 84 60 Z\" fill=\"" + h + "\"/>",
                            cap + "<rect x=\"84\" y=\"44\" width=\"10\" height=\"10\" rx=\"3\" fill=\"#E64D66\"/>"));
    }
}

// Case numbers are positions in the Dress tab's option list. Trims come after the cloth they lie
// on, or they would be painted over.
std::string DressPicture(int style) {
    const std::string d = kDress;
    const std::string white = "#F7F2E6", denim = "#4D6B9E", gold = "#EDC25C";
    switch (style) {
        case 0:  // tea dress
            return Svg(
                "<path d=\"M46 18 L82 18 L96 34 L86 42 L82 38 L84 58 L104 112 L24 112 L44 58 L46 38 L42 42 L32 34 Z\" "
                "fill=\"" +
                d + "\"/><rect x=\"44\" y=\"56\" width=\"40\" height=\"7\" fill=\"" + white +
                "\"/><path d=\"M54 18 L64 30 L74 18\" fill=\"none\" stroke=\"" + white + "\" stroke-width=\"4\"/>");
        case 1:  // office suit
            return Svg(
                "<path d=\"M44 14 L84 14 L100 26 L106 66 L96 66 L92 34 L88 64 L90 118 L70 118 L64 78 L58 118 L38 118 "
                "L40 64 L36 34 L32 66 L22 66 L28 26 Z\" fill=\"" +
                d + "\"/><path d=\"M56 14 L64 40 L72 14 Z\" fill=\"" + white +
                "\"/><circle cx=\"64\" cy=\"50\" r=\"3\" fill=\"#333\"/>");
        case 2:  // weekend tee and shorts
            return Svg("<path d=\"M44 14 L84 14 L104 30 L94 44 L86 38 L86 70 L42 70 L42 38 L34 44 L24 30 Z\" fill=\"" +
                       d + "\"/><circle cx=\"64\" cy=\"40\" r=\"9\" fill=\"" + white +
                       "\"/><path d=\"M42 70 L86 70 L90 104 L68 104 L64 86 L60 104 L38 104 Z\" fill=\"" + denim +
                       "\"/>");
        case 3:  // evening gown
            return Svg(
                "<path d=\"M50 12 L52 24 L76 24 L78 12 L82 12 L82 52 L108 122 L20 122 L46 52 L46 12 Z\" fill=\"" + d +
                "\"/><rect x=\"46\" y=\"48\" width=\"36\" height=\"7\" fill=\"" + gold + "\"/>");
        // The white top goes down first, then the dungarees over it, then the straps and the
        // pocket. The pocket has to follow the dungarees or it would vanish under them. An index
        // outside the list also ends here.
        default:  // dungarees
            return Svg("<path d=\"M44 14 L84 14 L100 28 L92 40 L84 34 L84 60 L44 60 L44 34 L36 40 L28 28 Z\" fill=\"" +
                       white +
                       "\"/><path d=\"M48 34 L80 34 L80 62 L88 62 L90 120 L70 120 L64 84 L58 120 L38 120 L40 62 L48 62 "
                       "Z\" fill=\"" +
                       d + "\"/><rect x=\"50\" y=\"14\" width=\"6\" height=\"22\" fill=\"" + d +
                       "\"/><rect x=\"72\" y=\"14\" width=\"6\" height=\"22\" fill=\"" + d +
                       "\"/><rect x=\"56\" y=\"42\" width=\"16\" height=\"12\" rx=\"2\" fill=\"" + white + "\"/>");
    }
}

// Case numbers are positions in the Shoes tab's option list; the last case covers index 3 and any
// index outside the list.
std::string ShoesPicture(int style) {
    switch (style) {
        case 0:  // ballet flats
            return Svg(
                "<path d=\"M14 84 C14 70 30 68 46 70 C64 72 84 70 104 74 C116 76 118 90 108 94 L22 94 C16 94 14 90 14 "
                "84 Z\" fill=\"#F2DBB8\"/>"
                "<path d=\"M96 74 C100 66 112 66 112 74 C112 80 100 78 96 74 Z\" fill=\"#DB5C6B\"/><circle cx=\"96\" "
                "cy=\"75\" r=\"4\" fill=\"#C04050\"/>");
        case 1:  // trainers
            return Svg(
                "<path d=\"M12 84 C12 60 22 54 40 54 L58 56 C72 62 90 64 106 68 C118 72 118 86 112 88 L16 88 Z\" "
                "fill=\"#F7F7F7\" stroke=\"#D8D8D8\" stroke-width=\"2\"/>"
                "<rect x=\"10\" y=\"86\" width=\"106\" height=\"10\" rx=\"5\" fill=\"#339EA8\"/>"
                "<path d=\"M60 60 L80 66 M56 66 L76 72\" stroke=\"#9999A3\" stroke-width=\"4\" "
                "stroke-linecap=\"round\"/>");
        case 2:  // ankle boots
            return Svg(
                "<path d=\"M22 28 L56 28 L58 64 C74 68 96 68 108 74 C118 80 116 94 108 96 L20 96 Z\" fill=\"#73472E\"/>"
                "<rect x=\"18\" y=\"92\" width=\"96\" height=\"8\" rx=\"3\" fill=\"#4A2E1C\"/><rect x=\"22\" y=\"28\" "
                "width=\"34\" height=\"8\" fill=\"#8C5A3C\"/>");
        default:  // red heels
            return Svg(
                "<path d=\"M14 54 C20 50 26 52 30 58 C48 74 76 78 110 80 C118 82 118 92 110 92 L34 92 C30 80 24 72 18 "
                "72 Z\" fill=\"#D91F29\"/>"
                "<path d=\"M14 54 L18 72 L22 110 L28 110 L26 72 Z\" fill=\"#A8141C\"/>");
    }
}

// A disc of the colour with radius 46 on a white one with radius 54, which leaves a white rim 8
// units wide. Pattern 1 adds dots, 2 adds stripes, and other values leave it plain.
std::string Swatch(glm::vec4 colour, int pattern) {
    std::ostringstream o;
    o << "<circle cx=\"64\" cy=\"64\" r=\"54\" fill=\"#FFFFFF\"/><circle cx=\"64\" cy=\"64\" r=\"46\" fill=\""
      << Hex(colour) << "\"/>";
    // Dot centres fall at 38, 64 and 90 both ways. The corner dots sit about 37 from the middle
    // and reach about 44 with their radius of 7, still inside the 46 of the disc, so they need no
    // clip.
    if (pattern == 1)
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x)
                o << "<circle cx=\"" << 38 + 26 * x << "\" cy=\"" << 38 + 26 * y
                  << "\" r=\"7\" fill=\"#FFFFFF\" fill-opacity=\"0.75\"/>";
    if (pattern == 2) {
        // Stripes inside the swatch only.
        o << "<clipPath id=\"s\"><circle cx=\"64\" cy=\"64\" r=\"46\"/></clipPath><g clip-path=\"url(#s)\">";
        // The stripes start at x 24, 42, 60, 78 and 96 and run from y 18 to 110, so the outer ones
        // would stick out past the round edge without the clip.
        for (int x = 0; x < 5; ++x)
            o << "<rect x=\"" << 24 + 18 * x
              << "\" y=\"18\" width=\"8\" height=\"92\" fill=\"#000000\" fill-opacity=\"0.2\"/>";
        o << "</g>";
    }
    return Svg(o.str());
}
}  // namespace

// Each rule list has to follow the order of its names function, since Named pairs them by
// position. The default index of each tab points at an option made by Open(): 2 for hair, whose
// first two styles start locked, and 0 for the others. Coin and gem entries carry a price, while
// video entries leave it at 0.
const std::vector<WardrobeTab>& WardrobeTabs() {
    // The two types in a row are the tab's own and the colour that goes with it: Hair is paired
    // with HairColor and Dress with DressColor, while the other tabs repeat their own type.
    static const std::vector<WardrobeTab> tabs = {
        {"Hair", "Hair", "ui/tab_hair", T::Hair, T::HairColor, 2,
         // The last style is the tutorial's gift: it starts locked and the tutorial unlocks it free.
         Named(HairStyleNames(), {{"", Coins, 1500}, {"", Video}, Open(), {"", Gems, 15}, {"", Free, 0, false}})},
        {"HairColor", "Hair colour", "ui/tab_colour", T::HairColor, T::HairColor, 0,
         Named(HairColourNames(),
               {Open(), Open(), {"", Coins, 800}, Open(), {"", Gems, 10}, {"", Video}, {"", Gems, 15}})},
        {"Skin", "Skin", "ui/tab_skin", T::Skin, T::Skin, 0,
         Named(SkinColourNames(), {Open(), Open(), Open(), Open(), Open(), Open()})},
        {"Dress", "Dress", "ui/dress", T::Dress, T::DressColor, 0,
         Named(DressNames(), {Open(), {"", Coins, 3000}, Open(), {"", Gems, 30}, {"", Video}})},
        {"DressColor", "Dress colour", "ui/tab_colour", T::DressColor, T::DressColor, 0,
         Named(DressColourNames(),
               {Open(), Open(), {"", Coins, 1000}, Open(), {"", Gems, 10}, Open(), {"", Video}, {"", Coins, 1500}})},
        {"Shoes", "Shoes", "ui/tab_shoes", T::Shoes, T::Shoes, 0,
         Named(ShoesNames(), {Open(), Open(), {"", Coins, 1200}, {"", Gems, 20}})},
    };
    return tabs;
}

std::shared_ptr<engine::Sprite> WardrobePicture(PlayerCustomizationType type, int index) {
    // Type and index together keep the names of different options apart.
    const std::string name = "wardrobe/" + PlayerCustomizationTypeName(type) + "/" + std::to_string(index);
    std::string svg;
    switch (type) {
        case T::Hair: svg = HairPicture(index); break;
        case T::Dress: svg = DressPicture(index); break;
        case T::Shoes: svg = ShoesPicture(index); break;
        case T::HairColor: svg = Swatch(WardrobeHairColour(index), 0); break;
        case T::Skin: svg = Swatch(WardrobeSkinColour(index), 0); break;
        // Colour 6 gets dots and colour 7 stripes. These are positions in the dress colour list,
        // so an entry inserted before them would put the patterns on the wrong colours unless
        // these numbers change too.
        case T::DressColor: svg = Swatch(WardrobeDressColour(index), index == 6 ? 1 : index == 7 ? 2 : 0); break;
        // A type that has no tab gets a plain white swatch, not an empty SVG string.
        default: svg = Swatch(glm::vec4(1), 0); break;
    }
    return ui::DrawnPicture(name, svg, 128, 128);
}

}  // namespace game
