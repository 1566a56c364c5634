// Precompiled for every library and program: the standard library and the Qt Core headers
// that nearly every file includes. Kept small on purpose: a large precompiled header costs
// more to load in every file than it saves in parsing.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
