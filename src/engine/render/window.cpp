/*
 * Opens an SDL window with an OpenGL context and turns SDL's events into input for the engine.
 * Create builds both handles and passes them to a Window, whose destructor frees them. PollEvents
 * drains SDL's queue through HandleEvent, which offers each event to the gamepads first and then
 * pushes keys, text, mouse and touch into the engine's Input. Positions leave here in drawable
 * pixels with y pointing up, while SDL reports y pointing down.
 */
#include "engine/render/window.h"

#include <SDL.h>

#include "engine/input/input.h"
#include "engine/platform/log.h"
#include "engine/scene/engine.h"

namespace Vantoro::Engine {
namespace {

Key KeyFromSdl(SDL_Keycode code) {
    // Letters, digits and F1 to F12 are mapped by offset, so Key must list each of these runs
    // without gaps and in SDL's order: SDLK_c is SDLK_a + 2 and becomes Key::A + 2.
    if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (code - SDLK_0));
    if (code >= SDLK_F1 && code <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
    switch (code) {
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN: case SDLK_KP_ENTER: return Key::Enter;
        // SDLK_AC_BACK is the back button on Android, so it acts as Escape there.
        case SDLK_ESCAPE: case SDLK_AC_BACK: return Key::Escape;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_TAB: return Key::Tab;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_INSERT: return Key::Insert;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        case SDLK_PAGEUP: return Key::PageUp;
        case SDLK_PAGEDOWN: return Key::PageDown;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_LSHIFT: return Key::LeftShift;
        case SDLK_RSHIFT: return Key::RightShift;
        case SDLK_LCTRL: return Key::LeftCtrl;
        case SDLK_RCTRL: return Key::RightCtrl;
        case SDLK_LALT: return Key::LeftAlt;
        case SDLK_RALT: return Key::RightAlt;
        case SDLK_MINUS: return Key::Minus;
        case SDLK_EQUALS: return Key::Equals;
        case SDLK_COMMA: return Key::Comma;
        case SDLK_PERIOD: return Key::Period;
        case SDLK_SLASH: return Key::Slash;
        default: return Key::Unknown;
    }
}

// The side buttons have no meaning in the game: -1, which input ignores.
int PointerButton(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

}  // namespace

std::unique_ptr<Window> Window::Create(Engine& engine, const WindowSettings& settings) {
    // Video may already be running, for instance from an earlier window, and is then left as it
    // is.
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error("Window::Create", "no video: {}", SDL_GetError());
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both calls.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (settings.hidden) flags |= SDL_WINDOW_HIDDEN;
    SDL_Window* window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          settings.width, settings.height, flags);
    if (!window) {
        Log::Error("Window::Create", "no window on video driver {}: {}", SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "none", SDL_GetError());
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        Log::Error("Window::Create", "no OpenGL 3.3 core context: {}", SDL_GetError());
        // No Window owns the handle yet, so this path has to destroy it itself.
        SDL_DestroyWindow(window);
        return nullptr;
    }
    // The constructor is private, which rules out make_unique. From here on the Window's
    // destructor frees both handles.
    std::unique_ptr<Window> result(new Window(engine, window, context));
    // The window was created in this mode without SetFullscreen, so the flag is set by hand;
    // otherwise the first F11 would ask for the mode already in use.
    result->fullscreen_ = settings.fullscreen;
    // The swap interval belongs to the current context, which SDL_GL_CreateContext has just made
    // current.
    result->SetVsync(settings.vsync);
    return result;
}

Window::Window(Engine& engine, SDL_Window* window, void* context) : engine_(engine), window_(window), context_(context) {
    gamepads_.Start();
}

Window::~Window() {
    *contextAlive_ = false;
    // The shared flag turns false before this, so holders of contextAlive() see the context as
    // gone. The context goes before the window it was made for.
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    SDL_DestroyWindow(window_);
}

Vec2 Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

float Window::pixelScale() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    // A 1280 point window with 2560 drawable pixels gives 2. A zero width gives 1 instead of
    // dividing by zero.
    return w > 0 ? drawableSize().x / static_cast<float>(w) : 1.0f;
}

void Window::SwapBuffers() { SDL_GL_SwapWindow(window_); }

void Window::SetFullscreen(bool fullscreen) {
    // Desktop fullscreen keeps the desktop's display mode. On failure the flag keeps its old
    // value, so the next toggle asks for the same change again.
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Error("Window::SetFullscreen", "{}", SDL_GetError());
        return;
    }
    fullscreen_ = fullscreen;
}

void Window::SetVsync(bool vsync) {
    // Adaptive sync first; not every driver has it.
    if (vsync && SDL_GL_SetSwapInterval(-1) == 0) return;
    // Reached when vsync is off (0, swap at once) or when the driver refused adaptive sync (1,
    // wait for each refresh).
    if (SDL_GL_SetSwapInterval(vsync ? 1 : 0) != 0) Log::Warning("Window::SetVsync", "{}", SDL_GetError());
}

const char* Window::videoDriver() const { return SDL_GetCurrentVideoDriver(); }

Vec2 Window::ToPixels(int x, int y) const {
    const float scale = pixelScale();
    // Scales first, then flips y: at scale 2 and 1440 pixels of height, point (100, 50) becomes
    // (200, 1340).
    return {static_cast<float>(x) * scale, drawableSize().y - static_cast<float>(y) * scale};
}

void Window::PollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
}

void Window::HandleEvent(const SDL_Event& event) {
    Input& input = engine_.input();
    // An event the gamepads claim goes no further.
    if (gamepads_.Handle(event, input)) return;
    switch (event.type) {
        case SDL_QUIT:
            engine_.RequestQuit();
            break;
        case SDL_WINDOWEVENT:
            // Keys let go while another window has the focus send no key-up here, so they would
            // stay held.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.ReleaseAll();
            break;
        case SDL_KEYDOWN:
            // Holding F11 sends repeats, which would flip the mode over and over. The press still
            // reaches input as a key below.
            if (event.key.keysym.sym == SDLK_F11 && !event.key.repeat) SetFullscreen(!fullscreen_);
            if (!event.key.repeat) input.Push({InputEventType::KeyDown, KeyFromSdl(event.key.keysym.sym), 0, Vec2(0.0f), 0.0f, {}});
            break;
        case SDL_KEYUP:
            input.Push({InputEventType::KeyUp, KeyFromSdl(event.key.keysym.sym), 0, Vec2(0.0f), 0.0f, {}});
            break;
        case SDL_TEXTINPUT:
            // Typed characters come from this event, not from KeyDown, so one key press can
            // produce both.
            input.Push({InputEventType::Text, Key::Unknown, 0, Vec2(0.0f), 0.0f, event.text.text});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID) break;  // the touch events carry it
            input.Push({event.type == SDL_MOUSEBUTTONDOWN ? InputEventType::PointerDown : InputEventType::PointerUp,
                        Key::Unknown, PointerButton(event.button.button), ToPixels(event.button.x, event.button.y), 0.0f, {}});
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            input.Push({InputEventType::PointerMove, Key::Unknown, 0, ToPixels(event.motion.x, event.motion.y), 0.0f, {}});
            break;
        case SDL_MOUSEWHEEL:
            input.Push({InputEventType::Scroll, Key::Unknown, 0, Vec2(0.0f), static_cast<float>(event.wheel.y), {}});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            const Vec2 size = drawableSize();
            // SDL gives finger positions as fractions of the window from the top left: (0.25,
            // 0.25) on 2560 by 1440 becomes (640, 1080).
            const Vec2 at(event.tfinger.x * size.x, (1.0f - event.tfinger.y) * size.y);
            const InputEventType type = event.type == SDL_FINGERDOWN ? InputEventType::TouchDown
                                        : event.type == SDL_FINGERUP ? InputEventType::TouchUp
                                                                     : InputEventType::TouchMove;
            // The finger id takes the field that holds the button for mouse events.
            input.Push({type, Key::Unknown, static_cast<int>(event.tfinger.fingerId), at, 0.0f, {}});
            break;
        }
        default:
            break;
    }
}

}  // namespace Vantoro::Engine
