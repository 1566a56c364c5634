// Precompiled for the test programs of windows: the window headers and the test frameworks.
#pragma once

#include "PrecompiledWidgets.h"

#include <QTest>
#include <gtest/gtest.h>
