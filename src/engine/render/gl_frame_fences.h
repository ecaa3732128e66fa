#pragma once
// Bounds how many frames the CPU may run ahead of the GPU. A driver with nowhere to show frames
// (an offscreen surface) never makes the CPU wait, so without this every frame's commands and
// buffers pile up in the driver's queue; with it, the frame after the limit waits for the oldest.
#include <deque>

namespace Vantoro::Engine {

class GlFrameFences {
public:
    explicit GlFrameFences(int maxFramesInFlight) : maxFramesInFlight_(maxFramesInFlight) {}
    GlFrameFences(const GlFrameFences&) = delete;
    GlFrameFences& operator=(const GlFrameFences&) = delete;

    // After a frame's last command: fences it, and waits while too many frames are unfinished.
    void FrameSubmitted();
    // Drops the fences (with the context still current).
    void Delete();

private:
    int maxFramesInFlight_;
    std::deque<void*> fences_;
};

}  // namespace Vantoro::Engine
