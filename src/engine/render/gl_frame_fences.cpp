#include "engine/render/gl_frame_fences.h"

#include <epoxy/gl.h>

#include <cstdint>

namespace Vantoro::Engine {
namespace {

// A frame that has not finished in a second is not coming back soon; going on beats hanging.
constexpr std::uint64_t WAIT_LIMIT_NS = 1'000'000'000;

}  // namespace

void GlFrameFences::FrameSubmitted() {
    fences_.push_back(glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0));
    while (static_cast<int>(fences_.size()) > maxFramesInFlight_) {
        auto oldest = static_cast<GLsync>(fences_.front());
        fences_.pop_front();
        glClientWaitSync(oldest, GL_SYNC_FLUSH_COMMANDS_BIT, WAIT_LIMIT_NS);
        glDeleteSync(oldest);
    }
}

void GlFrameFences::Delete() {
    for (void* fence : fences_) glDeleteSync(static_cast<GLsync>(fence));
    fences_.clear();
}

}  // namespace Vantoro::Engine
