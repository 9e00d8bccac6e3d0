// Helpers shared by the renderer's tests: a windowed world on SDL's offscreen driver and the
// brightness of a pixel.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace render_test {

// A world with a real OpenGL renderer on the offscreen video driver (no display needed).
class GlWorld : public ::testing::Test {
protected:
    // A failed ASSERT returns from this function only, so the calling test goes on unless it
    // checks for a fatal failure itself.
    void OpenWindow(int width = 320, int height = 240, int msaa = 4) {
        // The final 0 keeps a driver already set in the environment, so a run can choose another
        // one.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        engine::Application::SetHeadless(false);
        engine::Screen::SetSize(width, height);
        world_ = std::make_unique<engine::World>();
        engine::GraphicsOptions o;
        o.window.width = width;
        o.window.height = height;
        o.window.vsync = false;
        o.render.msaaSamples = msaa;
        render_ = &engine::RenderSystem::Install(*world_, o);
        ASSERT_FALSE(render_->isNull()) << "no OpenGL 3.3 window on the offscreen driver";
    }
    void TearDown() override { world_.reset(); }
    // Advances the world by one 60 Hz step, then reads the picture. A failed capture marks the
    // test as failed and yields an empty bitmap, so the caller can carry on.
    engine::Bitmap Frame() {
        world_->Step(1.0f / 60.0f);
        auto b = render_->Capture();
        EXPECT_TRUE(b.has_value());
        return b ? *b : engine::Bitmap();
    }
    std::unique_ptr<engine::World> world_;
    engine::RenderSystem* render_ = nullptr;
};

// The weights add up to 1, so the result stays within 0 to 255; alpha is ignored.
inline float Luma(glm::u8vec4 c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

}  // namespace render_test
