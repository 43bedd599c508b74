#pragma once
// Numbers that carry their derivatives along: the equation block evaluated on them
// gives the sweep's values and its derivatives with respect to a few chosen inputs
// in one pass (forward-mode automatic differentiation).
//
// Dual: a value with N partial derivatives. Every operation works out the value
// exactly as the plain double operation would, so the values of a sweep on duals
// are bit for bit those of the plain sweep.
//
// Reach: a value with the set of inputs (up to 64, as bits) it depends on. A sweep
// on them tells which of its inputs a sweep reads at all.

#include <array>
#include <cmath>
#include <cstdint>

namespace vemla {

template <int N>
struct Dual {
    double v = 0.0;
    std::array<double, N> d{};

    Dual() = default;
    Dual(double value) : v(value) {} // NOLINT: a constant is a dual without derivatives
};

template <int N>
inline Dual<N> operator+(const Dual<N>& a, const Dual<N>& b)
{
    Dual<N> r(a.v + b.v);
    for (int k = 0; k < N; ++k)
        r.d[k] = a.d[k] + b.d[k];
    return r;
}
template <int N>
inline Dual<N> operator-(const Dual<N>& a, const Dual<N>& b)
{
    Dual<N> r(a.v - b.v);
    for (int k = 0; k < N; ++k)
        r.d[k] = a.d[k] - b.d[k];
    return r;
}
template <int N>
inline Dual<N> operator*(const Dual<N>& a, const Dual<N>& b)
{
    Dual<N> r(a.v * b.v);
    for (int k = 0; k < N; ++k)
        r.d[k] = a.d[k] * b.v + a.v * b.d[k];
    return r;
}
template <int N>
inline Dual<N> operator/(const Dual<N>& a, const Dual<N>& b)
{
    Dual<N> r(a.v / b.v);
    const double inv = 1.0 / b.v;
    for (int k = 0; k < N; ++k)
        r.d[k] = (a.d[k] - r.v * b.d[k]) * inv;
    return r;
}
template <int N>
inline Dual<N> operator-(const Dual<N>& a)
{
    Dual<N> r(-a.v);
    for (int k = 0; k < N; ++k)
        r.d[k] = -a.d[k];
    return r;
}
// With a plain number on one side.
template <int N>
inline Dual<N> operator+(const Dual<N>& a, double b)
{
    Dual<N> r = a;
    r.v = a.v + b;
    return r;
}
template <int N>
inline Dual<N> operator+(double a, const Dual<N>& b)
{
    Dual<N> r = b;
    r.v = a + b.v;
    return r;
}
template <int N>
inline Dual<N> operator-(const Dual<N>& a, double b)
{
    Dual<N> r = a;
    r.v = a.v - b;
    return r;
}
template <int N>
inline Dual<N> operator-(double a, const Dual<N>& b)
{
    Dual<N> r(a - b.v);
    for (int k = 0; k < N; ++k)
        r.d[k] = -b.d[k];
    return r;
}
template <int N>
inline Dual<N> operator*(const Dual<N>& a, double b)
{
    Dual<N> r(a.v * b);
    for (int k = 0; k < N; ++k)
        r.d[k] = a.d[k] * b;
    return r;
}
template <int N>
inline Dual<N> operator*(double a, const Dual<N>& b)
{
    Dual<N> r(a * b.v);
    for (int k = 0; k < N; ++k)
        r.d[k] = a * b.d[k];
    return r;
}
template <int N>
inline Dual<N> operator/(const Dual<N>& a, double b)
{
    Dual<N> r(a.v / b);
    for (int k = 0; k < N; ++k)
        r.d[k] = a.d[k] / b;
    return r;
}
template <int N>
inline Dual<N> operator/(double a, const Dual<N>& b)
{
    Dual<N> r(a / b.v);
    const double f = -r.v / b.v;
    for (int k = 0; k < N; ++k)
        r.d[k] = f * b.d[k];
    return r;
}
template <int N, typename U>
inline Dual<N>& operator*=(Dual<N>& a, const U& b)
{
    a = a * b;
    return a;
}
template <int N>
inline Dual<N> exp(const Dual<N>& a)
{
    Dual<N> r(std::exp(a.v));
    for (int k = 0; k < N; ++k)
        r.d[k] = r.v * a.d[k];
    return r;
}
template <int N>
inline Dual<N> log(const Dual<N>& a)
{
    Dual<N> r(std::log(a.v));
    for (int k = 0; k < N; ++k)
        r.d[k] = a.d[k] / a.v;
    return r;
}
template <int N>
inline bool isfinite(const Dual<N>& a)
{
    return std::isfinite(a.v);
}
template <int N>
inline double valueOf(const Dual<N>& a)
{
    return a.v;
}

struct Reach {
    double v = 0.0;
    std::uint64_t on = 0; // bit k: depends on input k

    Reach() = default;
    Reach(double value) : v(value) {} // NOLINT: a constant depends on nothing
    Reach(double value, std::uint64_t inputs) : v(value), on(inputs) {}
};

inline Reach operator+(const Reach& a, const Reach& b) { return {a.v + b.v, a.on | b.on}; }
inline Reach operator-(const Reach& a, const Reach& b) { return {a.v - b.v, a.on | b.on}; }
inline Reach operator*(const Reach& a, const Reach& b) { return {a.v * b.v, a.on | b.on}; }
inline Reach operator/(const Reach& a, const Reach& b) { return {a.v / b.v, a.on | b.on}; }
inline Reach operator-(const Reach& a) { return {-a.v, a.on}; }
inline Reach& operator*=(Reach& a, const Reach& b)
{
    a = a * b;
    return a;
}
inline Reach exp(const Reach& a) { return {std::exp(a.v), a.on}; }
inline Reach log(const Reach& a) { return {std::log(a.v), a.on}; }
inline bool isfinite(const Reach& a) { return std::isfinite(a.v); }
inline double valueOf(const Reach& a) { return a.v; }
inline double valueOf(double a) { return a; }

} // namespace vemla
