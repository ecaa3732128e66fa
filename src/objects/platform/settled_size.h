#pragma once
// A size read back from a handle: rounded to a tenth of a millimetre, so that the float noise of
// turning the handle into world space and back (a level saved and loaded again, a part placed
// at a slope) gives the very same size, and with it the very same mesh, every time.
#include <cmath>

namespace Vantoro::Objects {

inline float SettledSize(float size) { return static_cast<float>(std::nearbyint(static_cast<double>(size) * 1.0e4) / 1.0e4); }

}  // namespace Vantoro::Objects
