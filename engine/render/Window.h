// The desktop window: SDL2 with an OpenGL 3.3 core context (libepoxy loads the functions).
// Pumping its events feeds engine::Input (mouse as pointer 0, fingers as further pointers, keys,
// wheel; Escape is the device back key), keeps Screen's size in step with the drawable size,
// toggles full screen on F11 and turns a close request into Application::Quit(). Works under
// X11, Wayland and SDL's offscreen driver (no display server) alike.
#pragma once
#include <map>
#include <memory>
#include <string>

#include <glm/glm.hpp>

namespace engine {

struct WindowOptions {
    std::string title = "Hearthwick";
    int width = 1280;
    int height = 720;
    bool resizable = true;
    bool fullscreen = false;
    bool vsync = true;
};

class Window {
public:
    // Null (with an error line) when SDL video or the GL 3.3 context is not available.
    static std::unique_ptr<Window> Open(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    glm::ivec2 drawableSize() const;
    const std::string& driver() const { return driver_; }
    const std::string& glRenderer() const { return glRenderer_; }
    void PumpEvents();
    void Swap();
    void SetFullscreen(bool on);
    // Asks for a new size; Screen follows once the window reports it (at the next event pump).
    void SetSize(int width, int height);
    bool fullscreen() const { return fullscreen_; }
    bool closed() const { return closed_; }
    void MakeCurrent();

private:
    Window() = default;
    int FingerPointer(long long fingerId, bool create);
    void* window_ = nullptr;   // SDL_Window*
    void* context_ = nullptr;  // SDL_GLContext
    bool fullscreen_ = false;
    bool closed_ = false;
    std::string driver_, glRenderer_;
    std::map<long long, int> fingers_;
};

}  // namespace engine
