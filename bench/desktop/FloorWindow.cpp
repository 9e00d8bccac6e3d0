// The floor the game's desktop figures are divided by: the least a program can do with an SDL2
// window and an OpenGL 3.3 core context at the game's size — clear and present. It prints one
// line "presented" on standard output right after its first present (start-up), then, with
// --frames N, times N more cleared and presented frames (glFinish before each clock reading)
// and prints "frame_ms <median> <min> <max>"; with --seconds S it keeps presenting at 60 Hz for
// S seconds (peak memory, idle CPU), then exits.
#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

int main(int argc, char** argv) {
    int frames = 0, width = 1280, height = 720;
    double seconds = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--frames")) frames = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--seconds")) seconds = std::atof(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--width")) width = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--height")) height = std::atoi(argv[i + 1]);
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* w = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                     SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
    SDL_GLContext ctx = w ? SDL_GL_CreateContext(w) : nullptr;
    if (!ctx) {
        std::fprintf(stderr, "GL: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetSwapInterval(0);
    auto frame = [&] {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {}
        glViewport(0, 0, width, height);
        glClearColor(0.12f, 0.10f, 0.09f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SDL_GL_SwapWindow(w);
    };
    frame();
    std::printf("presented\n");
    std::fflush(stdout);
    using clock = std::chrono::steady_clock;
    if (frames > 0) {
        std::vector<double> ms;
        for (int i = 0; i < frames; ++i) {
            const auto t0 = clock::now();
            frame();
            glFinish();
            ms.push_back(std::chrono::duration<double, std::milli>(clock::now() - t0).count());
        }
        std::sort(ms.begin(), ms.end());
        std::printf("frame_ms %.4f %.4f %.4f\n", ms[ms.size() / 2], ms.front(), ms.back());
    }
    if (seconds > 0) {
        const auto end =
            clock::now() + std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(seconds));
        auto next = clock::now();
        while (clock::now() < end) {
            frame();
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        }
    }
    SDL_GL_DeleteContext(ctx);
    SDL_DestroyWindow(w);
    SDL_Quit();
    return 0;
}
