/*
 * Computes repeatable two-dimensional gradient noise from a fixed permutation table. Noise finds
 * the lattice cell of a point, hashes its four corners through p, lets grad turn each hash into a
 * slope, and blends the four results with fade and lerp.
 */
#include "render/environment/terrain/terrain_algorithm.h"

#include <cmath>

#include "base/math/scalar.h"

namespace velk {
namespace {

constexpr std::array<int, 256> PERMUTATION = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

// Doubling the table spares Noise a wrap on each lookup: its largest index is 255 + 255 + 1 = 511.
constexpr std::array<int, 512> Twice() {
    std::array<int, 512> table{};
    for (std::size_t i = 0; i < 512; ++i)
        table[i] = PERMUTATION[i % 256];
    return table;
}

}  // namespace

const std::array<int, 512> TerrainAlgorithm::p = Twice();

// Row r starts at index 8 * r; the line breaks below do not follow the rows.
const std::array<float, 64> TerrainAlgorithm::kDitherTable = {
    1,  49, 13, 61, 4,  52, 16, 64, 33, 17, 45, 29, 36, 20, 48, 32, 9,  57, 5,  53, 12, 60,
    8,  56, 41, 25, 37, 21, 44, 28, 40, 24, 3,  51, 15, 63, 2,  50, 14, 62, 35, 19, 47, 31,
    34, 18, 46, 30, 11, 59, 7,  55, 10, 58, 6,  54, 43, 27, 39, 23, 42, 26, 38, 22};

// The low four bits of the hash choose two of the coordinates and their signs. With z = 0, hash 3
// gives -x - y, while hash 5 gives just -x.
float TerrainAlgorithm::grad(int hash, float x, float y, float z) {
    const int h = hash & 15;
    const float u = h < 8 ? x : y;
    const float v = h < 4 ? y : (h == 12 || h == 14) ? x : z;
    return ((h & 1) ? -u : u) + ((h & 2) ? -v : v);
}

float TerrainAlgorithm::Noise(float x, float y) {
    // Taking absolute values mirrors the noise and keeps the table indices from going negative.
    x = std::abs(x);
    y = std::abs(y);
    const int whole = Math::ToInt(x), wholeY = Math::ToInt(y);
    // The mask makes the pattern repeat every 256 units. For x = 300.25 the cell is 300 & 255 =
    // 44, and subtracting the unmasked 300 leaves the fraction 0.25.
    const int X = whole & 255, Y = wholeY & 255;
    x -= static_cast<float>(whole);
    y -= static_cast<float>(wholeY);
    const float u = fade(x), v = fade(y);
    const int A = p[static_cast<std::size_t>(X)] + Y, B = p[static_cast<std::size_t>(X + 1)] + Y;
    const auto at = [](int i) { return p[static_cast<std::size_t>(p[static_cast<std::size_t>(i)])]; };
    // The weight is lerp's first argument. Each corner gets the offset from itself, hence x - 1
    // and y - 1, so on a lattice point the only corner with weight contributes 0.
    return lerp(v, lerp(u, grad(at(A), x, y, 0), grad(at(B), x - 1, y, 0)),
                lerp(u, grad(at(A + 1), x, y - 1, 0), grad(at(B + 1), x - 1, y - 1, 0)));
}

}  // namespace velk
