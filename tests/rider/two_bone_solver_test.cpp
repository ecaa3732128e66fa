#include <gtest/gtest.h>
#include "bike/rider/two_bone_solver.h"
