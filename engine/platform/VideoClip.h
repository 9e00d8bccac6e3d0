// A video made in code: its size, frame count and rate, and a function that draws any frame
// into an RGBA picture. Drawing a frame depends on nothing but its number, so a player can jump
// anywhere.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/RgbaImage.h"

namespace engine {

struct VideoClip {
    std::string name;
    int width = 0;
    int height = 0;
    long frameCount = 0;
    float frameRate = 30;
    std::function<void(long frame, RgbaImage& out)> draw;

    double length() const { return frameRate > 0 ? frameCount / static_cast<double>(frameRate) : 0; }
};

// The intro splash: a house rising in warm light as the game's name is spelt out below it.
std::shared_ptr<VideoClip> MakeSplashClip(int width = 480, int height = 270, float seconds = 3.0f,
                                          float frameRate = 30);

}  // namespace engine
