// An SDL2 program that draws its own scene with SDL_Renderer and hosts Kiv in a panel beside it:
// the program keeps its window, its loop and its input; tk::host::SdlHost hands Kiv the input
// that falls on the panel and draws Kiv's windows (the panel's and any message box) from
// textures. The scene and the panel follow the window's size.
// The program starts at its own main on every system, Windows included (without this SDL
// renames it and starts it from a WinMain of its own).
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <cstdio>
#include <string>

#include "kiv_panel.h"
#include "layout.h"
#include "scene.h"
#include "toolkit/app.h"
#include "toolkit/events.h"
#include "toolkit/host.h"
#include "toolkit/sdl_host.h"

namespace {

constexpr int WindowWidth = 960;
constexpr int WindowHeight = 540;

struct Program {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    sdl_host::Layout layout = sdl_host::LayOut(WindowWidth, WindowHeight);
};

void DrawFrame(const Program& program, const tk::host::SdlHost& host) {
    SDL_SetRenderDrawColor(program.renderer, 12, 20, 36, 255);
    SDL_RenderClear(program.renderer);
    sdl_host::DrawScene(program.renderer, program.layout.scene, SDL_GetTicks64());
    host.draw();
    SDL_RenderPresent(program.renderer);
}

// The program's own events: Kiv's share never comes here. Closing the window (SDL_QUIT) has
// SdlHost ask Kiv's windows to close; the program ends when the panel's window hears it.
void Handle(Program& program, tk::host::SdlHost& host, const SDL_Event& event) {
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        int width = 0, height = 0;
        SDL_GetRendererOutputSize(program.renderer, &width, &height);
        program.layout = sdl_host::LayOut(width, height);
        host.setArea(program.layout.panel);
    }
}

bool OpenWindow(Program& program) {
    program.window =
        SDL_CreateWindow("Kiv in an SDL host", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         WindowWidth, WindowHeight, SDL_WINDOW_RESIZABLE);
    if (!program.window) return false;
    // SDL's choice: accelerated where it can (SDL_RENDER_DRIVER chooses another).
    program.renderer = SDL_CreateRenderer(program.window, -1, 0);
    return program.renderer != nullptr;
}

int Run(Program& program) {
    tk::host::SdlHost host(program.renderer, program.layout.panel);
    host.onEvent([&](const SDL_Event& event) { Handle(program, host, event); });
    host.onDrawFrame([&] { DrawFrame(program, host); });
    std::string error;
    if (!tk::Init(tk::BackendKind::Host, host, &error)) {
        std::fprintf(stderr, "sdl_host: %s\n", error.c_str());
        return 1;
    }
    sdl_host::KivPanel panel;
    const bool opened = panel.open(program.layout.panel.width, program.layout.panel.height);
    bool closed = false;
    // The host's loop: its own input and drawing, and one step of Kiv per round.
    while (opened && !closed) {
        host.pumpEvents(4);
        tk::host::Step([&](intptr_t event) {
            if (event == tk::EventCloseWindow) closed = true;
            if (event == tk::EventSizeWindow) panel.fit();
        });
        host.drawFrameIfDue();
    }
    panel.close();
    tk::Shutdown();
    return opened ? 0 : 1;
}

}  // namespace

int main() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "sdl_host: no display: %s\n", SDL_GetError());
        return 1;
    }
    Program program;
    int status = 1;
    if (OpenWindow(program)) {
        status = Run(program);
    } else {
        std::fprintf(stderr, "sdl_host: %s\n", SDL_GetError());
    }
    if (program.renderer) SDL_DestroyRenderer(program.renderer);
    if (program.window) SDL_DestroyWindow(program.window);
    SDL_Quit();
    return status;
}
