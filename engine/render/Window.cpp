#include "engine/render/Window.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace engine {

namespace {

// Several SDL keys fold into one engine key, such as both Shift keys into Key::Shift. An unlisted
// key becomes Key::Unknown, which PumpEvents drops.
Key KeyFromSdl(SDL_Keycode k) {
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Escape;
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_F11: return Key::F11;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_TAB: return Key::Tab;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT: return Key::Shift;
        case SDLK_LCTRL:
        case SDLK_RCTRL: return Key::Ctrl;
        default: return Key::Unknown;
    }
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& o) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(Log::Cat("No window: SDL video cannot start (", SDL_GetError(), ")"));
        return nullptr;
    }
    // Fingers are read as fingers; the mouse events SDL would make up from them would double them.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* w = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     std::max(o.width, 1), std::max(o.height, 1), flags);
    if (!w) {
        Log::Error(Log::Cat("No window: ", SDL_GetError()));
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext ctx = SDL_GL_CreateContext(w);
    if (!ctx) {
        Log::Error(Log::Cat("No OpenGL 3.3 core context: ", SDL_GetError()));
        SDL_DestroyWindow(w);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    std::unique_ptr<Window> win(new Window());
    win->window_ = w;
    win->context_ = ctx;
    win->fullscreen_ = o.fullscreen;
    SDL_GL_MakeCurrent(w, ctx);
    win->vsyncAccepted_ = o.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!o.vsync) SDL_GL_SetSwapInterval(0);
    win->windowedSize_ = {std::max(o.width, 1), std::max(o.height, 1)};
    if (o.iconSize > 0 && o.iconPixels.size() == static_cast<std::size_t>(o.iconSize) * o.iconSize * 4) {
        // SDL copies the pixels; the surface only borrows them for the call.
        SDL_Surface* icon =
            SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(o.iconPixels.data()), o.iconSize, o.iconSize,
                                               32, o.iconSize * 4, SDL_PIXELFORMAT_RGBA32);
        if (icon) {
            SDL_SetWindowIcon(w, icon);
            SDL_FreeSurface(icon);
        }
    }
    const char* drv = SDL_GetCurrentVideoDriver();
    win->driver_ = drv ? drv : "?";
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    win->glRenderer_ = renderer ? renderer : "?";
    Log::Info(Log::Cat("Window ", o.width, "x", o.height, " (", win->driver_, "), OpenGL ", version ? version : "?",
                       " on ", win->glRenderer_));
    const glm::ivec2 size = win->drawableSize();
    Screen::SetSize(size.x, size.y);
    return win;
}

// The context goes before the window it was made for, and the subsystem last. The quit call
// balances the one successful SDL_InitSubSystem in Open, as SDL counts these.
Window::~Window() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::MakeCurrent() {
    SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window_), static_cast<SDL_GLContext>(context_));
}

// The result is at least 1 in each direction, so callers can divide by it or size a render target
// with it even when SDL reports 0.
glm::ivec2 Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &w, &h);
    return {std::max(w, 1), std::max(h, 1)};
}

int Window::refreshRate() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(static_cast<SDL_Window*>(window_));
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate > 0 ? mode.refresh_rate : 0;
}

bool Window::TakeExposed() {
    const bool e = exposed_;
    exposed_ = false;
    return e;
}

void Window::WaitEvent(int timeoutMs) { SDL_WaitEventTimeout(nullptr, std::max(timeoutMs, 0)); }

void Window::Swap() { SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_)); }

// fullscreen_ changes only after SDL has accepted the switch, so a failed F11 leaves the flag
// matching the window and the next press tries the same change again.
void Window::SetFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(static_cast<SDL_Window*>(window_), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(Log::Cat("Full screen cannot be switched: ", SDL_GetError()));
        return;
    }
    fullscreen_ = on;
}

void Window::SetSize(int width, int height) {
    SDL_SetWindowSize(static_cast<SDL_Window*>(window_), std::max(width, 1), std::max(height, 1));
}

// Returns the pointer id held by a finger. An unknown finger gets a new id if create is set,
// otherwise -1.
int Window::FingerPointer(long long fingerId, bool create) {
    if (auto it = fingers_.find(fingerId); it != fingers_.end()) return it->second;
    if (!create) return -1;
    // The lowest pointer id no other finger holds, so the first finger is pointer 0 like the mouse.
    int id = 0;
    // Tries 0, 1, 2 and so on against the ids in use. With 0 and 2 held, 0 is taken and 1 is free,
    // so the new finger becomes 1. It ends because the map holds finitely many ids.
    for (;;) {
        bool taken = false;
        for (const auto& entry : fingers_) taken |= entry.second == id;
        if (!taken) break;
        ++id;
    }
    fingers_[fingerId] = id;
    return id;
}

void Window::PumpEvents() {
    SDL_Window* w = static_cast<SDL_Window*>(window_);
    int ww = 1, wh = 1;
    SDL_GetWindowSize(w, &ww, &wh);
    const glm::ivec2 ds = drawableSize();
    const glm::vec2 toPixels(static_cast<float>(ds.x) / std::max(ww, 1), static_cast<float>(ds.y) / std::max(wh, 1));
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                closed_ = true;
                Application::Quit();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                    closed_ = true;
                    Application::Quit();
                } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                           e.window.event == SDL_WINDOWEVENT_RESIZED) {
                    const glm::ivec2 s = drawableSize();
                    Screen::SetSize(s.x, s.y);
                    exposed_ = true;
                    const Uint32 flags = SDL_GetWindowFlags(w);
                    if (!(flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED |
                                   SDL_WINDOW_MINIMIZED)) &&
                        e.window.event == SDL_WINDOWEVENT_RESIZED)
                        windowedSize_ = {std::max(e.window.data1, 1), std::max(e.window.data2, 1)};
                } else {
                    switch (e.window.event) {
                        case SDL_WINDOWEVENT_MINIMIZED: minimised_ = true; break;
                        case SDL_WINDOWEVENT_RESTORED:
                        case SDL_WINDOWEVENT_MAXIMIZED:
                            minimised_ = false;
                            exposed_ = true;
                            break;
                        case SDL_WINDOWEVENT_HIDDEN: hidden_ = true; break;
                        case SDL_WINDOWEVENT_SHOWN:
                            hidden_ = false;
                            exposed_ = true;
                            break;
                        case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
                        case SDL_WINDOWEVENT_FOCUS_GAINED:
                            focused_ = true;
                            exposed_ = true;
                            break;
                        case SDL_WINDOWEVENT_EXPOSED: exposed_ = true; break;
                        default: break;
                    }
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                const Key k = KeyFromSdl(e.key.keysym.sym);
                if (k == Key::F11 && e.type == SDL_KEYDOWN && !e.key.repeat) SetFullscreen(!fullscreen_);
                if (k != Key::Unknown && !e.key.repeat) Input::InjectKey(k, e.type == SDL_KEYDOWN);
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                if (e.type == SDL_MOUSEBUTTONDOWN)
                    Input::InjectPointerDown(0, glm::vec2(e.button.x, e.button.y) * toPixels);
                else Input::InjectPointerUp(0, glm::vec2(e.button.x, e.button.y) * toPixels);
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                Input::InjectPointerMove(0, glm::vec2(e.motion.x, e.motion.y) * toPixels);
                break;
            case SDL_MOUSEWHEEL:
                if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
                Input::InjectWheel(
                    static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                const glm::vec2 p(e.tfinger.x * ds.x, e.tfinger.y * ds.y);
                const int id = FingerPointer(static_cast<long long>(e.tfinger.fingerId), e.type == SDL_FINGERDOWN);
                if (id < 0) break;
                if (e.type == SDL_FINGERDOWN) Input::InjectPointerDown(id, p);
                else if (e.type == SDL_FINGERMOTION) Input::InjectPointerMove(id, p);
                else {
                    Input::InjectPointerUp(id, p);
                    fingers_.erase(static_cast<long long>(e.tfinger.fingerId));
                }
                break;
            }
            default: break;
        }
    }
}

}  // namespace engine
