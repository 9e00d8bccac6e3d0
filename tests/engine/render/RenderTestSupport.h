// Helpers shared by the renderer's tests: a temporary folder, a console capture that keeps the
// provoked errors off the terminal, and a windowed world on SDL's offscreen driver.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace render_test {

// Owns a folder for the lifetime of the object: made in the constructor, deleted with all its
// contents in the destructor.
class TempDir {
public:
    TempDir() {
        std::random_device rd;
        // Two random numbers in the name keep test processes that run at the same time out of each
        // other's folders.
        path_ = std::filesystem::temp_directory_path() / ("hw-render-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        // With an error code, remove_all reports a failed deletion without throwing; an exception
        // leaving a destructor would end the test program.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

class LogCapture {
public:
    // The mark is the log's length at this moment, so Errors() skips whatever was logged earlier.
    // Create the capture before the calls it should observe.
    LogCapture() : mark_(engine::Log::Count()) { engine::Log::SetEcho(false); }
    // Echo is switched on whatever it was before, so the end of an inner capture would also end
    // the silence of an outer one.
    ~LogCapture() { engine::Log::SetEcho(true); }
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const auto& l : engine::Log::Since(mark_))
            if (l.level == engine::LogLevel::Error) out.push_back(l.text);
        return out;
    }

private:
    std::size_t mark_;
};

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
