// An SDL2 program that draws its own scene with SDL_Renderer and hosts Kiv in a panel beside it:
// the program keeps its window, its loop and its input, hands Kiv the input that falls on the
// panel, and draws Kiv's windows from streaming textures.
// The program starts at its own main on every system, Windows included (without this SDL
// renames it and starts it from a WinMain of its own).
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <cstdio>
#include <string>

#include "kiv_panel.h"
#include "panel_input.h"
#include "scene.h"
#include "sdl_kiv_host.h"
#include "toolkit/app.h"
#include "toolkit/events.h"
#include "toolkit/host.h"

namespace {

constexpr int WindowWidth = 960;
constexpr int WindowHeight = 540;
constexpr SDL_Rect SceneArea{20, 20, 420, 500};
constexpr SDL_Rect Panel{460, 20, 480, 500};

struct Program {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool quit = false;
};

void DrawFrame(const Program& program, const sdl_host::SdlKivHost& host) {
    SDL_SetRenderDrawColor(program.renderer, 12, 20, 36, 255);
    SDL_RenderClear(program.renderer);
    sdl_host::DrawScene(program.renderer, SceneArea, SDL_GetTicks64());
    host.drawKiv();
    SDL_RenderPresent(program.renderer);
}

// The program's own events, and Kiv's share of the input.
void Handle(Program& program, sdl_host::PanelInput& input, sdl_host::SdlKivHost& host,
            const SDL_Event& event) {
    if (host.isWake(event)) return;  // Step dispatches what woke the loop
    if (event.type == SDL_QUIT) {
        program.quit = true;
        // A message box that is open closes without an answer.
        for (HWND window : host.shownWindows()) {
            tk::host::Event close;
            close.kind = tk::host::Event::Kind::CloseRequest;
            close.window = window;
            tk::host::Feed(close);
        }
        return;
    }
    input.route(event);
}

bool OpenWindow(Program& program) {
    program.window = SDL_CreateWindow("Kiv in an SDL host", SDL_WINDOWPOS_CENTERED,
                                      SDL_WINDOWPOS_CENTERED, WindowWidth, WindowHeight, 0);
    if (!program.window) return false;
    // SDL's choice: accelerated where it can (SDL_RENDER_DRIVER chooses another).
    program.renderer = SDL_CreateRenderer(program.window, -1, 0);
    return program.renderer != nullptr;
}

int Run(Program& program) {
    sdl_host::PanelInput input(Panel);
    sdl_host::SdlKivHost* hostRef = nullptr;
    sdl_host::SdlKivHost host(
        program.renderer, Panel,
        [&](const SDL_Event& event) { Handle(program, input, *hostRef, event); },
        [&] { DrawFrame(program, *hostRef); });
    hostRef = &host;
    std::string error;
    if (!tk::Init(tk::BackendKind::Host, host, &error)) {
        std::fprintf(stderr, "sdl_host: %s\n", error.c_str());
        return 1;
    }
    sdl_host::KivPanel panel;
    const bool opened = panel.open(Panel.w, Panel.h);
    // The host's loop: its own input and drawing, and one step of Kiv per round.
    while (opened && !program.quit) {
        host.pumpEvents(4);
        tk::host::Step([&program](intptr_t event) {
            if (event == tk::EventCloseWindow) program.quit = true;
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
