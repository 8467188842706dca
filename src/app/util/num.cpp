/*
 * Does arithmetic on numbers kept as `front` times ten to the power `back`. Operands are lined up
 * by the gap between their exponents, and one that lies more than `c` below the other is left out.
 * Sums, differences and products are then brought back to one digit before the point.
 */
#include "app/util/num.h"

#include <fmt/core.h>

#include <cmath>

#include "base/text/parse.h"

namespace velk::ZoEGame {
namespace {

/// How many powers of ten `a` is above `b`.
double Gap(const Num& a, const Num& b) {
    return static_cast<double>(a.back) - b.back;
}

Num ScaledUp(Num num) {
    // Zero would never reach 1, and the loop would not end.
    if (num.front == 0)
        return {};
    for (; std::abs(num.front) < 1; --num.back)
        num.front *= 10;
    return num;
}

}  // namespace

Num::Num(std::int64_t longlongNum) {
    // Keeps seven digits: 1234567890 becomes 1.234568e+09, so `front` is 1.234568 and `back` is 9.
    const std::string text = fmt::format("{:.6e}", static_cast<double>(longlongNum));
    const std::size_t mark = text.find('e');
    front = Parse<double>(text.substr(0, mark));
    back = Parse<int>(text.substr(mark + 1));
}

double Num::ToDouble() const {
    return front * std::pow(10.0, back);
}

bool Num::isBig(const Num& a, const Num& b) {
    // Exponents decide first, which holds only for positive fronts from 1 up to 10.
    return a.back > b.back || (a.back == b.back && a.front > b.front);
}

Num Num::sum(const Num& a, const Num& b) {
    const auto [large, small] = isBig(a, b) ? std::pair(a, b) : std::pair(b, a);
    if (Gap(large, small) > c)
        return large;
    const double mantissa = small.front / std::pow(10.0, Gap(large, small)) + large.front;
    // Two fronts below 10 add up to less than 20, so one step is enough: 9e2 and 3e2 give 12, then
    // 1.2e3.
    return mantissa >= 10 ? Num(mantissa / 10, large.back + 1) : Num(mantissa, large.back);
}

Num Num::sub(const Num& a, const Num& b) {
    const auto [large, small] = isBig(a, b) ? std::pair(a, b) : std::pair(b, a);
    if (Gap(large, small) > c)
        return large;
    // The larger comes first whatever the order of the arguments; 1.2e3 and 9e2 leave 0.3, scaled
    // up to 3e2.
    return ScaledUp({large.front - small.front / std::pow(10.0, Gap(large, small)), large.back});
}

Num& Num::mul(Num& a, double b) {
    a = ScaledUp({a.front * b, a.back});
    // Infinity stays infinite when divided, so the loop must not start on it.
    for (; std::isfinite(a.front) && std::abs(a.front) >= 10; ++a.back)
        a.front /= 10;
    return a;
}

double Num::chu(const Num& little, const Num& big) {
    if (!isBig(big, {}) || Gap(big, little) > c)
        return 0;
    return little.front / (std::pow(10.0, Gap(big, little)) * big.front);
}

}  // namespace velk::ZoEGame
