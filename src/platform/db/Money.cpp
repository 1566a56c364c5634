#include "platform/db/Money.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace db::money {

double Round(double amount)
{
    if (!std::isfinite(amount))
        return amount;
    const double scaled = amount * 10000.0;
    if (std::fabs(scaled) >= 9.0e15)  // beyond exact integers: nothing to round
        return amount;
    // Most amounts come to a whole number of ten-thousandths: the nudge below cannot move
    // that, so it is the rounded product (without the call of round).
    if (const double whole = static_cast<double>(static_cast<long long>(scaled)); whole == scaled) {
        const double result = whole / 10000.0;
        return result == 0.0 ? 0.0 : result;
    }
    // The product can land a hair below a half that the decimal amount reaches exactly
    // (1.00005 * 10000 = 10000.499999999998); nudge by a few ulps before rounding. Beyond
    // about 2.8e10 a few ulps of the product exceed 0.2: capped there, so that a whole or
    // quarter amount is not carried up to the next 0.0001.
    const double nudge = std::min(std::fabs(scaled) * 4.0 * DBL_EPSILON, 0.2);
    const double r = std::round(scaled + std::copysign(nudge, scaled));
    // An integer divided by 10000 is the double nearest to the 4-decimal amount.
    const double result = r / 10000.0;
    return result == 0.0 ? 0.0 : result;  // no negative zero
}

int Compare(double a, double b)
{
    const double ra = Round(a);
    const double rb = Round(b);
    const double d = Round(ra - rb);
    return d < 0 ? -1 : (d > 0 ? 1 : 0);
}

bool Holds(double a) { return std::isfinite(a) && std::fabs(a) < kLargest; }

bool IsAmount(double a)
{
    if (!Holds(a))
        return false;
    // A product that is a whole number of ten-thousandths lies within an ulp or so of the
    // amount Round gives: well within the bound below, without working Round out.
    const double scaled = a * 10000.0;
    if (static_cast<double>(static_cast<long long>(scaled)) == scaled)
        return true;
    // A few ulps: what one or two binary operations leave on a decimal amount.
    return std::fabs(a - Round(a)) <= std::fabs(a) * 8.0 * DBL_EPSILON;
}

double Add(double a, double b)
{
    const double r = a + b;
    return IsAmount(a) && IsAmount(b) ? Round(r) : r;
}

double Subtract(double a, double b)
{
    const double r = a - b;
    return IsAmount(a) && IsAmount(b) ? Round(r) : r;
}

void Sum::add(double x)
{
    // Neumaier's compensated summation.
    const double t = sum_ + x;
    if (std::fabs(sum_) >= std::fabs(x))
        compensation_ += (sum_ - t) + x;
    else
        compensation_ += (x - t) + sum_;
    sum_ = t;
    ++n_;
}

double Sum::value() const { return Round(sum_ + compensation_); }

} // namespace db::money
