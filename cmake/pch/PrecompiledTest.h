// Precompiled for the test programs: the common headers and the test frameworks.
#pragma once

#include "Precompiled.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QTemporaryDir>
#if __has_include(<QTest>)
#include <QTest>
#endif
