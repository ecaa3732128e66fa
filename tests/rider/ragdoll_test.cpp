#include <gtest/gtest.h>
#include "bike_fixture.h"
