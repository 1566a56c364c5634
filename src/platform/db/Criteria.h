#pragma once
// Find and Filter criteria over the rows in memory: comparisons "Field op value" joined by
// AND / OR with parentheses; values are '?' bound in order, or fixed numbers, quoted texts
// and #dates# of the criterion. Never SQL: the criterion is read here, not by SQLite.

#include "platform/db/Status.h"
#include "platform/db/Value.h"

#include <functional>
#include <vector>

namespace db {

struct Criterion {
    enum Kind { Compare, And, Or, Not };
    Kind kind = Compare;
    int field = -1;
    QString op;  // = <> < > <= >= LIKE "NOT LIKE" ALIKE "IS NULL" "IS NOT NULL"
    Value value;
    std::vector<Criterion> parts;

    bool matches(const std::function<Value(int field)>& cell) const;
};

// Reads a criterion; names are resolved to field indexes by fieldIndex (-1: no such field).
Status ParseCriterion(const QString& text, const std::vector<Value>& values,
                      const std::function<int(const QString&)>& fieldIndex, Criterion* out);

// One comparison of Find / Filter: Null never matches; a number field compares numbers (a
// value that is not a number matches nothing); like: '*' and '%' match any run, without
// regard to case; alike: the database's pattern match, '%' any run and '_' any one character,
// without regard to case (letters outside ASCII too).
bool CompareMatches(const Value& cell, const QString& op, const Value& value);
bool LikeMatches(const QString& text, const QString& pattern);
bool AnsiLikeMatches(const QString& text, const QString& pattern);

} // namespace db
