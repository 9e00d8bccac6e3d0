/*
 * Draws the intro splash as a function of the frame number alone. MakeSplashClip settles size,
 * rate and frame count, then stores a lambda that hands each request to DrawSplash. That paints
 * back to front, so later shapes cover earlier ones, and takes its timings from one progress value
 * that runs from 0 to 1.
 */
#include <algorithm>
#include <cmath>

#include "engine/platform/VideoClip.h"

namespace engine {

namespace {

float Smooth(float t) {
    // Clamping lets callers pass scaled times: t * 2 reaches 1 half way through the clip and stays
    // there.
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

void DrawSplash(long frame, long frames, RgbaImage& img) {
    const int w = img.width(), h = img.height();
    // Dividing by frames - 1 puts the last frame at exactly 1; a one-frame clip shows the finished
    // picture instead of dividing by zero.
    const float t = frames > 1 ? static_cast<float>(frame) / (frames - 1) : 1.0f;
    // One hundredth of the height, so the layout scales with the picture: 2.7 pixels at height
    // 270.
    const float u = h / 100.0f;
    // Dusk turning to a warm evening glow.
    const float glow = Smooth(t * 1.5f);
    auto mix = [](int a, int b, float k) { return static_cast<std::uint8_t>(std::lround(a + (b - a) * k)); };
    img.VerticalGradient({mix(30, 70, glow), mix(30, 50, glow), mix(70, 110, glow)},
                         {mix(60, 250, glow), mix(50, 170, glow), mix(80, 110, glow)});

    // The house rises into place over the first half.
    const float rise = Smooth(t * 2.0f);
    const float cx = w / 2.0f;
    // The base moves from 110 u, below the picture, up to 70 u, where the hill's top edge lies.
    const float base = 70 * u + (1 - rise) * 40 * u;
    img.FillRect(static_cast<int>(cx - 16 * u), static_cast<int>(base - 26 * u), static_cast<int>(32 * u),
                 static_cast<int>(26 * u), {235, 215, 180});
    img.FillTriangle(cx - 22 * u, base - 24 * u, cx, base - 44 * u, cx + 22 * u, base - 24 * u, {190, 75, 65});
    img.FillRect(static_cast<int>(cx - 4 * u), static_cast<int>(base - 14 * u), static_cast<int>(8 * u),
                 static_cast<int>(14 * u), {120, 80, 50});
    // The hearth: windows light up, with a soft halo.
    const float lit = Smooth((t - 0.35f) * 4.0f);
    const Rgba window{mix(60, 255, lit), mix(60, 205, lit), mix(80, 90, lit)};
    for (float wx : {cx - 12 * u, cx + 6 * u}) {
        img.FillDisc(wx + 3 * u, base - 17 * u, 7 * u * lit, {255, 200, 90, static_cast<std::uint8_t>(70 * lit)});
        img.FillRect(static_cast<int>(wx), static_cast<int>(base - 20 * u), static_cast<int>(6 * u),
                     static_cast<int>(6 * u), window);
    }
    // The hill in front, so the house comes up from behind it.
    img.FillRect(0, static_cast<int>(70 * u), w, h, {mix(20, 60, glow), mix(40, 110, glow), mix(30, 60, glow)});
    // The name, one letter at a time over the second half.
    const std::string name = "HEARTHWICK";
    // Integer division rounds the dot size down, keeping the name within about 70% of the width.
    const int scale = std::max(1, static_cast<int>(0.7f * w) / RgbaImage::TextWidth(name, 1));
    const float spell = std::clamp((t - 0.45f) / 0.4f, 0.0f, 1.0f);
    // Spelling runs from t = 0.45 to 0.85; at 0.65 five of the ten letters show.
    const std::size_t letters = static_cast<std::size_t>(std::lround(spell * name.size()));
    // Centred by the full name's width, so letters already shown stay put as more appear.
    const int tx = (w - RgbaImage::TextWidth(name, scale)) / 2;
    const int ty = static_cast<int>(78 * u);
    img.DrawText(name, tx + scale / 2 + 1, ty + scale / 2 + 1, scale, {40, 20, 10, 160}, letters);
    img.DrawText(name, tx, ty, scale, {255, 240, 210}, letters);
}

}  // namespace

std::shared_ptr<VideoClip> MakeSplashClip(int width, int height, float seconds, float frameRate) {
    auto clip = std::make_shared<VideoClip>();
    clip->name = "Splash";
    clip->width = std::max(16, width);
    clip->height = std::max(16, height);
    clip->frameRate = frameRate > 0 ? frameRate : 30;
    clip->frameCount = std::max(1L, std::lround(seconds * clip->frameRate));
    const long frames = clip->frameCount;
    // Captures the count, not the clip: a shared pointer to the clip inside its own function would
    // keep it alive forever.
    clip->draw = [frames](long frame, RgbaImage& out) { DrawSplash(frame, frames, out); };
    return clip;
}

}  // namespace engine
