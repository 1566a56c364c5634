#pragma once
// Money without binary residue. Amounts are kept to 4 decimals (Jet's Currency): the layer
// rounds every fractional number it writes into a table to 4 decimals, the SQL Sum is a
// compensated sum rounded to 4 decimals, and C++ code compares amounts only through
// money::Compare / IsZero / Equal, so a document paid in 0.10 + 0.20 + 0.30 against 0.60
// leaves a balance of exactly 0.

namespace db::money {

constexpr int kDecimals = 4;

// Rounds half away from zero to 4 decimals; the result is the double nearest to that
// decimal (1.00005 -> 1.0001, 0.1 + 0.2 -> 0.3). Non-finite values come back unchanged.
double Round(double amount);

// Compares two amounts after rounding each to 4 decimals: -1, 0 or 1.
int Compare(double a, double b);
inline bool Equal(double a, double b) { return Compare(a, b) == 0; }
inline bool IsZero(double a) { return Compare(a, 0.0) == 0; }
inline bool IsPositive(double a) { return Compare(a, 0.0) > 0; }
inline bool IsNegative(double a) { return Compare(a, 0.0) < 0; }

// The money type holds amounts to their 4 decimals exactly below kLargest (beyond it a double
// keeps no 4 decimals). Holds: a finite amount below kLargest in size.
inline constexpr double kLargest = 9.0e11;
bool Holds(double a);

// Whether a is a 4-decimal amount, up to the residue binary arithmetic leaves on one
// (0.1 * 3 is the amount 0.3; 1.0 / 3 is not an amount).
bool IsAmount(double a);

// a + b and a - b: of two amounts, the amount the decimal arithmetic gives (0.3 - 0.1 - 0.2
// is exactly 0); of any other numbers, the plain double result.
double Add(double a, double b);
double Subtract(double a, double b);

// Exact (compensated) sum of amounts, rounded to 4 decimals at the end. The SQL Sum of
// the layer uses the same arithmetic.
class Sum {
public:
    void add(double x);
    double value() const;  // rounded to 4 decimals
    bool empty() const { return n_ == 0; }

private:
    double sum_ = 0.0;
    double compensation_ = 0.0;
    long long n_ = 0;
};

} // namespace db::money
