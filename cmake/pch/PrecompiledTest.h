// Precompiled for the test programs: the common headers and the test framework.
#pragma once

#include "Precompiled.h"

#include <gtest/gtest.h>
