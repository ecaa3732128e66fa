#pragma once
// The game window and its OpenGL 3.3 core context (SDL2 + libepoxy). High-DPI aware: sizes the
// renderer and the interface use are drawable pixels. Its PollEvents feeds the engine's Input
// (pointer positions in drawable pixels from the bottom-left) and asks the engine to quit when the
// window is closed. F11 toggles fullscreen. Gamepads are opened and closed as they are plugged in
// and out.
//
// With SDL_VIDEODRIVER=offscreen the same code renders into an EGL pbuffer on a machine with no
// display, which is how screenshots and pixel tests run headless.
#include <memory>
#include <string>

#include "engine/input/sdl_gamepads.h"
#include "engine/math/math_types.h"
#include "engine/scene/subsystem.h"

struct SDL_Window;
union SDL_Event;

namespace Vantoro::Engine {

class Engine;

struct WindowSettings {
    std::string title = "Vantoro Trials";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool resizable = true;
    bool vsync = true;
    bool hidden = false;
};

class Window : public Subsystem {
public:
    SubsystemSlot slot() const override { return SubsystemSlot::Window; }
    // Null (logged, with SDL's reason) when no window or context can be made.
    static std::unique_ptr<Window> Create(Engine& engine, const WindowSettings& settings = {});
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void PollEvents() override;

    Vec2 drawableSize() const;
    // Drawable pixels per window point (2 on a high-DPI screen).
    float pixelScale() const;
    void SwapBuffers();
    void SetFullscreen(bool fullscreen);
    bool fullscreen() const { return fullscreen_; }
    void SetVsync(bool vsync);
    const char* videoDriver() const;
    // False once the window and its GL context are gone; GPU caches that outlive the window check it.
    std::shared_ptr<const bool> contextAlive() const { return contextAlive_; }

    // Turns one SDL event into input for the engine; public so tests can feed events.
    void HandleEvent(const SDL_Event& event);

private:
    Window(Engine& engine, SDL_Window* window, void* context);
    Vec2 ToPixels(int x, int y) const;

    Engine& engine_;
    SDL_Window* window_;
    void* context_;
    bool fullscreen_ = false;
    SdlGamepads gamepads_;
    std::shared_ptr<bool> contextAlive_ = std::make_shared<bool>(true);
};

}  // namespace Vantoro::Engine
