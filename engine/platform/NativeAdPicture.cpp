/*
 * Paints a square advertisement picture in code: sky, sun, ground, a house, then a title and a
 * button-like call to action. Positions are given on a 100-unit grid and scaled by the size, while
 * text can only grow in whole steps of its pixel font. Later shapes cover earlier ones, so the
 * order of the calls is the depth order.
 */
#include <algorithm>
#include <string>

#include "engine/platform/LocalAdMediation.h"

namespace engine {

RgbaImage MakeNativeAdPicture(int size, int id) {
    // Smaller, zero or negative sizes become 32, so the result can be larger than asked for.
    size = std::max(32, size);
    const float u = size / 100.0f;  // drawn on a 100 x 100 grid
    RgbaImage img(size, size);
    // A few skies so that successive ads look different.
    static const Rgba kSkyTop[] = {{92, 160, 230}, {250, 170, 110}, {70, 80, 150}};
    static const Rgba kSkyBottom[] = {{200, 230, 250}, {255, 225, 180}, {160, 130, 200}};
    // The second step keeps the index in 0 to 2 for negative ids: -1 % 3 is -1, which becomes 2.
    const int v = ((id % 3) + 3) % 3;
    img.VerticalGradient(kSkyTop[v], kSkyBottom[v]);
    img.FillDisc(80 * u, 24 * u, 9 * u, {255, 235, 140});
    img.FillRect(0, static_cast<int>(72 * u), size, size, {110, 180, 90});
    // The house: walls, roof, door, a lit window, a chimney.
    img.FillRect(static_cast<int>(68 * u), static_cast<int>(30 * u), static_cast<int>(6 * u), static_cast<int>(14 * u),
                 {150, 70, 60});
    img.FillRect(static_cast<int>(28 * u), static_cast<int>(46 * u), static_cast<int>(44 * u), static_cast<int>(30 * u),
                 {245, 225, 190});
    // Drawn after the chimney and the walls, so the roof covers the chimney's foot and the walls'
    // top edge.
    img.FillTriangle(22 * u, 48 * u, 50 * u, 24 * u, 78 * u, 48 * u, {200, 80, 70});
    img.FillRoundedRect(static_cast<int>(44 * u), static_cast<int>(58 * u), static_cast<int>(12 * u),
                        static_cast<int>(18 * u), 2 * u, {130, 85, 55});
    img.FillRect(static_cast<int>(32 * u), static_cast<int>(52 * u), static_cast<int>(9 * u), static_cast<int>(9 * u),
                 {255, 210, 90});
    img.FillRect(static_cast<int>(59 * u), static_cast<int>(52 * u), static_cast<int>(9 * u), static_cast<int>(9 * u),
                 {255, 210, 90});
    // Title at the top, the call to action at the bottom.
    const std::string title = "HEARTHWICK";
    // At scale 1 the ten letters are 59 pixels wide. For size 480 the room is 403 pixels, which
    // gives scale 6; for size 32 it is 26, so the scale is held at 1 and the overhang is clipped.
    const int titleScale = std::max(1, static_cast<int>(84 * u) / RgbaImage::TextWidth(title, 1));
    const int tw = RgbaImage::TextWidth(title, titleScale);
    img.FillRoundedRect((size - tw) / 2 - static_cast<int>(3 * u), static_cast<int>(3 * u),
                        tw + static_cast<int>(6 * u), 7 * titleScale + static_cast<int>(5 * u), 3 * u,
                        {255, 255, 255, 200});
    img.DrawText(title, (size - tw) / 2, static_cast<int>(3 * u) + static_cast<int>(2.5f * u), titleScale,
                 {120, 50, 40});
    const std::string cta = "PLAY NOW";
    const int ctaScale = std::max(1, static_cast<int>(44 * u) / RgbaImage::TextWidth(cta, 1));
    const int cw = RgbaImage::TextWidth(cta, ctaScale);
    const int ch = 7 * ctaScale + static_cast<int>(6 * u);
    img.FillRoundedRect((size - cw) / 2 - static_cast<int>(5 * u), size - ch - static_cast<int>(4 * u),
                        cw + static_cast<int>(10 * u), ch, ch / 2.0f, {60, 170, 80});
    img.DrawText(cta, (size - cw) / 2, size - ch - static_cast<int>(4 * u) + static_cast<int>(3 * u), ctaScale,
                 {255, 255, 255});
    return img;
}

}  // namespace engine
