#pragma once

#include <cstdint>

namespace velk::ZoEGame {

/// A very large number: `front` times ten to the power `back`, with `front` normally from 1 up to 10.
struct Num {
    /// An operand that is more than so many powers of ten below the other counts as nothing.
    static constexpr int c = 7;

    double front = 0;
    int back = 0;

    Num() = default;
    Num(double front, int back) : front(front), back(back) {}
    /// To seven significant digits.
    explicit Num(std::int64_t longlongNum);

    double ToDouble() const;

    /// By exponent, and then by mantissa.
    static bool isBig(const Num& a, const Num& b);
    static Num sum(const Num& a, const Num& b);
    /// The larger minus the smaller, in whichever order they come.
    static Num sub(const Num& a, const Num& b);
    /// Changes `a`, and gives it. So does the operator.
    static Num& mul(Num& a, double b);
    /// `little` over `big`; 0 unless `big` is above zero.
    static double chu(const Num& little, const Num& big);

    friend Num operator+(const Num& a, const Num& b) { return sum(a, b); }
    friend Num& operator*(Num& a, double b) { return mul(a, b); }
    friend Num operator*(Num&& a, double b) { return mul(a, b); }
};

}  // namespace velk::ZoEGame
