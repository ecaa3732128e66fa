#pragma once
// The frame, written once. Engine::Tick runs these phases in this order for the game's window
// loop, its headless and screenshot runs, every test harness and every benchmark:
//   PollEvents      window events, input replay (Subsystem::PollEvents)
//   ReadInput       this frame's input state and the frame clock
//   AfterInput      the interface takes its pointers, so updates know what a press belongs to
//   Starts          Start of components added since the last frame
//   FixedSteps      per fixed step: Start, FixedUpdate, step routines, physics and its callbacks
//   Updates         Start of components added by the steps, then Update
//   FrameRoutines   routines waiting for the next frame
//   LateUpdates     LateUpdate
//   LateSubsystems  tweens, then the interface, then audio (Subsystem::LateFrame)
//   Render          the renderer (Subsystem::Render)
//   EndOfFrame      routines waiting for the end of the frame
//   Destroys        deferred destruction, then scene loads and what they destroy
// Inside a phase the subsystems run in the order of their SubsystemSlot, whatever order they were
// added in, so a harness that adds only some of them runs those in the game's order.
#include <array>

namespace Vantoro::Engine {

enum class FramePhase {
    PollEvents,
    ReadInput,
    AfterInput,
    Starts,
    FixedSteps,
    Updates,
    FrameRoutines,
    LateUpdates,
    LateSubsystems,
    Render,
    EndOfFrame,
    Destroys,
};

inline constexpr std::array FRAME_ORDER = {
    FramePhase::PollEvents,    FramePhase::ReadInput,   FramePhase::AfterInput,     FramePhase::Starts,
    FramePhase::FixedSteps,    FramePhase::Updates,     FramePhase::FrameRoutines,  FramePhase::LateUpdates,
    FramePhase::LateSubsystems, FramePhase::Render,     FramePhase::EndOfFrame,     FramePhase::Destroys,
};

// Where a subsystem runs among the others in every phase it takes part in.
enum class SubsystemSlot {
    Window,       // its events first
    InputReplay,  // replaces or records the input the window produced
    Assets,       // completes asynchronous loads before anything asks for them
    Physics,
    Tweens,       // moves widgets before the interface lays them out and paints them
    Interface,
    Audio,        // hears the listener where the frame left it
    Renderer,
    Game,         // subsystems of the game, after the engine's own
};

}  // namespace Vantoro::Engine
