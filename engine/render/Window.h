// The desktop window: SDL2 with an OpenGL 3.3 core context (libepoxy loads the functions).
// Pumping its events feeds engine::Input (mouse as pointer 0, fingers as further pointers, keys,
// wheel; Escape is the device back key), keeps Screen's size in step with the drawable size,
// toggles full screen on F11 and turns a close request into Application::Quit(). It also follows
// whether anyone can see it (minimised, hidden, focus lost) and whether its picture was spoilt
// (exposed, resized), so the frame loop can stop drawing and redraw only when needed. Works under
// X11, Wayland and SDL's offscreen driver (no display server) alike.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct WindowOptions {
    std::string title = "Hearthwick";
    int width = 1280;
    int height = 720;
    bool resizable = true;
    bool fullscreen = false;
    bool vsync = true;
    // RGBA pixels (top row first) shown by the desktop for the window; none when empty.
    int iconSize = 0;
    std::vector<std::uint8_t> iconPixels;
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

    // Whether the swap interval asked for was accepted. Even then a driver may not wait (SDL's
    // offscreen driver never does), so the frame loop paces itself in any case.
    bool vsyncAccepted() const { return vsyncAccepted_; }
    // The display's refresh rate in Hz, 0 when the display does not say.
    int refreshRate() const;
    // The window's size in window coordinates when not full screen (what is worth remembering).
    glm::ivec2 windowedSize() const { return windowedSize_; }
    // Nobody can see or use the window: minimised, hidden or without the keyboard focus. The
    // window starts active; it changes only when the desktop says so.
    bool minimised() const { return minimised_; }
    bool hidden() const { return hidden_; }
    bool focused() const { return focused_; }
    bool inactive() const { return minimised_ || hidden_ || !focused_; }
    // Set when the desktop spoilt or resized the picture since the last call; cleared by reading.
    bool TakeExposed();
    // Waits up to `timeoutMs` for the next event without taking it (the next pump reads it).
    void WaitEvent(int timeoutMs);

private:
    Window() = default;
    int FingerPointer(long long fingerId, bool create);
    void* window_ = nullptr;   // SDL_Window*
    void* context_ = nullptr;  // SDL_GLContext
    bool fullscreen_ = false;
    bool closed_ = false;
    bool vsyncAccepted_ = false;
    bool minimised_ = false, hidden_ = false, focused_ = true;
    bool exposed_ = true;
    glm::ivec2 windowedSize_{0};
    std::string driver_, glRenderer_;
    std::map<long long, int> fingers_;
};

}  // namespace engine
