// Writes the valley into the folder that its one argument names: the scene, its terrain of eight layers (meadow,
// path, dry grass, moss, sand, rock, forest floor and heath) with the maps that its shader of layer arrays reads, the
// grass that grows on it, a pond, a house with the home grid's corner before it, trees, and their meshes and
// textures. The materials stand beside it in content/valley. The same run always writes the same bytes.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "base/io/file.h"
#include "base/io/path.h"
#include "base/json/json.h"
#include "base/math/vector.h"
#include "base/random.h"
#include "base/text/format.h"
#include "engine/core/zoe_layer_def.h"
#include "logic/valley.h"
#include "render/environment/weather_mask/weather_mask_renderer.h"
#include "runtime/graphics/resources/bitmap.h"
#include "runtime/graphics/resources/mesh_text.h"

namespace {

using namespace velk;
using Members = Json::Object;
using Array = Json::Array;
using sample::ValleyContent;

// The terrain: 128 m square about the origin, its floor flat at height 0 and hills rising towards the edges.
constexpr float SIDE = 128;
constexpr int RESOLUTION = 129;
constexpr int SPLAT_RESOLUTION = 128;
/// How far the terrain reaches below the floor, for the pond, and above it, for the hills.
constexpr float BELOW = 2, HEIGHT = 22;
constexpr float FLOOR_RADIUS = 30, HILLS_RADIUS = 62;

/// The pond lies along the house's east wall, which it reflects to one who looks across it from the east.
constexpr Vector3 POND{-6, 0, 18.6f};
constexpr float POND_RADIUS = 4.6f, POND_DEPTH = 1.4f;
constexpr float WATER_LEVEL = -0.3f;
/// A glade at the path's end, kept clear.
constexpr Vector3 GLADE{16, 0, 14};
constexpr float GLADE_RADIUS = 9;

constexpr Vector3 HOUSE{-16, 0, 15};
constexpr Vector3 HOUSE_SIZE{7, 3, 5};
/// The home grid's corner, before the house's door, which faces -z.
constexpr Vector3 GRID{-20, 0, 3};
/// The lamp beside the door, a little out from the front wall, and how far its light reaches.
constexpr Vector3 LAMP{-18.3f, 2.3f, 12.2f};
constexpr float LAMP_RANGE = 4;

/// Layers of the scene objects.
constexpr int WATER = ZoEngine::ZoELayerDef::Water, COLLIDER = ZoEngine::ZoELayerDef::Collider;
/// Rendering layers: what is drawn, and what the weather mask sees as a roof.
constexpr std::uint32_t DRAWN = Quarv::Rendering::RenderingLayerMaskDef::Default,
                        WEATHER_MASK = Quarv::Rendering::RenderingLayerMaskDef::WeatherMask;

float Smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

float Flat(Vector3 a, Vector3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

/// The world height of the ground.
float GroundAt(float x, float z) {
    const float r = std::hypot(x, z);
    const float hills = Smooth(FLOOR_RADIUS, HILLS_RADIUS, r) *
                        (11 + 4 * std::sin(x * 0.09f) * std::cos(z * 0.07f) + 2.5f * std::sin(0.21f * x + 0.13f * z));
    const float d = Flat({x, 0, z}, POND) / POND_RADIUS;
    const float pond = d < 1 ? POND_DEPTH * (1 - d * d) : 0;
    return hills - pond;
}

/// The walked ways: from where the hero starts to the house, and on to the glade.
constexpr Vector3 PATH[] = {ValleyContent::HERO_SPAWN, {-6, 0, -4}, {-14, 0, 6}, {-6, 0, 10}, {8, 0, 12}, GLADE};
constexpr float PATH_WIDTH = 1.4f;

float DistanceToSegment(Vector3 p, Vector3 a, Vector3 b) {
    const float dx = b.x - a.x, dz = b.z - a.z;
    const float t = std::clamp(((p.x - a.x) * dx + (p.z - a.z) * dz) / (dx * dx + dz * dz), 0.0f, 1.0f);
    return std::hypot(p.x - a.x - t * dx, p.z - a.z - t * dz);
}

/// How much the path or the pond's shore covers a point, from 0 to 1: where grass and trees keep clear.
float PathAt(float x, float z) {
    const Vector3 p{x, 0, z};
    float nearest = 1e9f;
    for (std::size_t i = 0; i + 1 < std::size(PATH); ++i)
        nearest = std::min(nearest, DistanceToSegment(p, PATH[i], PATH[i + 1]));
    const float path = 1 - Smooth(PATH_WIDTH * 0.5f, PATH_WIDTH, nearest);
    const float shore = 1 - Smooth(POND_RADIUS + 0.5f, POND_RADIUS + 2.5f, Flat(p, POND));
    return std::max(path, shore);
}

Json Vec(Vector3 v) {
    return Array{v.x, v.y, v.z};
}

Json Node(std::string name, Vector3 position, Array components, Array children = {}, int layer = 0) {
    Members node{{"name", std::move(name)}, {"position", Vec(position)}};
    if (layer != 0)
        node.push_back({"layer", layer});
    if (!components.empty())
        node.push_back({"components", std::move(components)});
    if (!children.empty())
        node.push_back({"children", std::move(children)});
    return node;
}

Json Drawn(const std::string& mesh, const std::string& material, std::uint32_t renderingLayers = DRAWN) {
    return Members{{"$type", "MeshRenderer"},
                   {"mesh", mesh},
                   {"materials", Array{material}},
                   {"renderingLayerMask", std::uint64_t{renderingLayers}}};
}

Json Box(Vector3 size, Vector3 center = {}, bool trigger = false) {
    return Members{{"$type", "BoxCollider"}, {"size", Vec(size)}, {"center", Vec(center)}, {"isTrigger", trigger}};
}

// Meshes.

struct MeshBuilder {
    MeshData data;

    void Vertex(Vector3 position, Vector3 normal, Vector2 uv) {
        data.vertices.push_back({.position = position, .uv = uv, .normal = normal});
    }

    /// A quad of four corners in order about its face, seen from its front.
    void Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
        const Vector3 normal = Vector3::Cross(b - a, c - a).Normalized();
        const auto first = static_cast<std::uint32_t>(data.vertices.size());
        Vertex(a, normal, {0, 0});
        Vertex(b, normal, {0, 1});
        Vertex(c, normal, {1, 1});
        Vertex(d, normal, {1, 0});
        data.AddTriangle(first, first + 1, first + 2);
        data.AddTriangle(first, first + 2, first + 3);
    }

    void Triangle(Vector3 a, Vector3 b, Vector3 c) {
        const Vector3 normal = Vector3::Cross(b - a, c - a).Normalized();
        const auto first = static_cast<std::uint32_t>(data.vertices.size());
        Vertex(a, normal, {0, 0});
        Vertex(b, normal, {0.5f, 1});
        Vertex(c, normal, {1, 0});
        data.AddTriangle(first, first + 1, first + 2);
    }

    /// A box from `low` to `high`, its faces outwards.
    void Cuboid(Vector3 low, Vector3 high) {
        const auto at = [&](int x, int y, int z) {
            return Vector3{x ? high.x : low.x, y ? high.y : low.y, z ? high.z : low.z};
        };
        Quad(at(0, 0, 0), at(0, 1, 0), at(1, 1, 0), at(1, 0, 0));  // -z
        Quad(at(1, 0, 1), at(1, 1, 1), at(0, 1, 1), at(0, 0, 1));  // +z
        Quad(at(0, 0, 1), at(0, 1, 1), at(0, 1, 0), at(0, 0, 0));  // -x
        Quad(at(1, 0, 0), at(1, 1, 0), at(1, 1, 1), at(1, 0, 1));  // +x
        Quad(at(0, 1, 0), at(0, 1, 1), at(1, 1, 1), at(1, 1, 0));  // +y
        Quad(at(0, 0, 1), at(0, 0, 0), at(1, 0, 0), at(1, 0, 1));  // -y
    }

    /// Rings of `segments` points from bottom to top, each (height, radius): a trunk, a crown, a disc.
    void Lathe(const std::vector<Vector2>& rings, int segments) {
        for (std::size_t ring = 0; ring + 1 < rings.size(); ++ring)
            for (int s = 0; s < segments; ++s) {
                const auto point = [&](std::size_t r, int k) {
                    const float angle = 2 * 3.14159265f * static_cast<float>(k) / static_cast<float>(segments);
                    return Vector3{rings[r].y * std::cos(angle), rings[r].x, rings[r].y * std::sin(angle)};
                };
                const Vector3 a = point(ring, s), b = point(ring + 1, s), c = point(ring + 1, s + 1),
                              d = point(ring, s + 1);
                if (rings[ring + 1].y == 0)
                    Triangle(a, b, d);
                else if (rings[ring].y == 0)
                    Triangle(a, b, c);
                else
                    Quad(a, b, c, d);
            }
    }

    std::string Text() const { return MeshText::Write(data); }
};

std::string HouseWalls() {
    MeshBuilder mesh;
    const Vector3 half = HOUSE_SIZE * 0.5f;
    mesh.Cuboid({-half.x, 0, -half.z}, {half.x, HOUSE_SIZE.y, half.z});
    // The door, a little proud of the front wall.
    mesh.Cuboid({-0.6f, 0, -half.z - 0.05f}, {0.6f, 2.1f, -half.z});
    return mesh.Text();
}

std::string HouseRoof() {
    MeshBuilder mesh;
    const Vector3 half = HOUSE_SIZE * 0.5f + Vector3{0.5f, 0, 0.6f};
    const float eaves = HOUSE_SIZE.y, ridge = HOUSE_SIZE.y + 2.2f;
    // Two slopes that meet along x, and the gables at either end.
    mesh.Quad({-half.x, eaves, -half.z}, {-half.x, ridge, 0}, {half.x, ridge, 0}, {half.x, eaves, -half.z});
    mesh.Quad({half.x, eaves, half.z}, {half.x, ridge, 0}, {-half.x, ridge, 0}, {-half.x, eaves, half.z});
    mesh.Triangle({-half.x, eaves, half.z}, {-half.x, ridge, 0}, {-half.x, eaves, -half.z});
    mesh.Triangle({half.x, eaves, -half.z}, {half.x, ridge, 0}, {half.x, eaves, half.z});
    return mesh.Text();
}

/// The lamp's lantern, a small box about its light.
std::string Lantern() {
    MeshBuilder mesh;
    mesh.Cuboid({-0.12f, -0.18f, -0.12f}, {0.12f, 0.18f, 0.12f});
    return mesh.Text();
}

/// The paved terrace that the home grid lies on, from its corner: stone that the rain wets.
std::string Terrace() {
    MeshBuilder mesh;
    const float length = ValleyContent::HOME_GRID_LENGTH * ValleyContent::HOME_GRID_CELL;
    const float width = ValleyContent::HOME_GRID_WIDTH * ValleyContent::HOME_GRID_CELL;
    mesh.Quad({0, 0.02f, 0}, {0, 0.02f, width}, {length, 0.02f, width}, {length, 0.02f, 0});
    return mesh.Text();
}

std::string Trunk() {
    MeshBuilder mesh;
    mesh.Lathe({{0, 0.3f}, {2.6f, 0.2f}, {2.6f, 0}}, 8);
    return mesh.Text();
}

std::string Crown() {
    MeshBuilder mesh;
    mesh.Lathe({{1.6f, 0}, {1.7f, 1.7f}, {3.2f, 1.3f}, {4.6f, 0.7f}, {5.4f, 0}}, 10);
    return mesh.Text();
}

std::string WaterDisc() {
    MeshBuilder mesh;
    mesh.Lathe({{0, POND_RADIUS + 0.6f}, {0, 0}}, 24);
    return mesh.Text();
}

/// A clump of blades about its foot, both sides of each drawn.
std::string GrassClump() {
    MeshBuilder mesh;
    Random random(7);
    for (int blade = 0; blade < 7; ++blade) {
        const float angle = random.Range(0.0f, 6.2832f), lean = random.Range(0.05f, 0.15f);
        const float height = random.Range(0.3f, 0.55f), width = 0.05f;
        const Vector3 foot{random.Range(-0.2f, 0.2f), 0, random.Range(-0.2f, 0.2f)};
        const Vector3 across{std::cos(angle) * width, 0, std::sin(angle) * width};
        const Vector3 tip = foot + Vector3{-std::sin(angle) * lean, height, std::cos(angle) * lean};
        mesh.Triangle(foot - across, tip, foot + across);
        mesh.Triangle(foot + across, tip, foot - across);
    }
    return mesh.Text();
}

// Textures.

/// A tileable `size` x `size` picture of `base` with speckles of up to `spread` either way.
Bitmap Speckled(int size, Color base, float spread, std::uint32_t seed) {
    Random random(seed);
    Bitmap picture{size, size, true, {}};
    for (int i = 0; i < size * size; ++i) {
        const float shade = random.Range(-spread, spread);
        picture.pixels.push_back(Color32::From({base.r + shade, base.g + shade * 1.1f, base.b + shade * 0.6f, 1}));
    }
    return picture;
}

/// The sky all round, as a panorama: from the horizon's haze up to a deep blue.
Bitmap SkyPanorama() {
    constexpr int WIDTH = 256, HEIGHT_PX = 128;
    Bitmap picture{WIDTH, HEIGHT_PX, true, {}};
    for (int y = 0; y < HEIGHT_PX; ++y)
        for (int x = 0; x < WIDTH; ++x) {
            // Row 0 is the bottom of the panorama.
            const float up = static_cast<float>(y) / (HEIGHT_PX - 1) * 2 - 1;
            const float t = Smooth(0, 0.6f, up);
            const Color32 horizon{199, 217, 235, 255}, zenith{64, 120, 217, 255}, ground{102, 107, 102, 255};
            picture.pixels.push_back(up < 0 ? Color32::Lerp(horizon, ground, Smooth(0, 0.2f, -up))
                                            : Color32::Lerp(horizon, zenith, t));
        }
    return picture;
}

/// Soft clouds in a band above the horizon, in alpha.
Bitmap Clouds() {
    constexpr int WIDTH = 256, HEIGHT_PX = 128;
    Bitmap picture{WIDTH, HEIGHT_PX, true, {}};
    for (int y = 0; y < HEIGHT_PX; ++y)
        for (int x = 0; x < WIDTH; ++x) {
            const float u = static_cast<float>(x) / WIDTH * 6.2832f, v = static_cast<float>(y) / HEIGHT_PX;
            const float band = Smooth(0.52f, 0.6f, v) * (1 - Smooth(0.75f, 0.9f, v));
            const float puffs = 0.5f + 0.25f * std::sin(3 * u + 7 * v) + 0.25f * std::sin(7 * u - 11 * v + 1.3f);
            const float cover = std::clamp((puffs - 0.45f) * 2.5f, 0.0f, 1.0f) * band;
            picture.pixels.push_back(Color32::From({1, 1, 1, cover}));
        }
    return picture;
}

/// A snow flake: a soft white disc in a clear square.
Bitmap Flake() {
    constexpr int SIDE_PX = 16;
    Bitmap picture{SIDE_PX, SIDE_PX, true, {}};
    for (int y = 0; y < SIDE_PX; ++y)
        for (int x = 0; x < SIDE_PX; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / SIDE_PX * 2 - 1;
            const float dy = (static_cast<float>(y) + 0.5f) / SIDE_PX * 2 - 1;
            const float out = std::sqrt(dx * dx + dy * dy);
            picture.pixels.push_back(Color32::From({1, 1, 1, std::clamp((1 - out) * 2, 0.0f, 1.0f)}));
        }
    return picture;
}

/// A rain drop's streak down the middle of a clear square, fading out towards its ends.
Bitmap Drop() {
    constexpr int SIDE_PX = 32;
    Bitmap picture{SIDE_PX, SIDE_PX, true, {}};
    for (int y = 0; y < SIDE_PX; ++y)
        for (int x = 0; x < SIDE_PX; ++x) {
            const float across = std::abs(static_cast<float>(x) + 0.5f - SIDE_PX / 2.0f);
            const float along = std::abs((static_cast<float>(y) + 0.5f) / SIDE_PX * 2 - 1);
            const float line = std::clamp(2.5f - across, 0.0f, 1.0f);
            picture.pixels.push_back(Color32::From({1, 1, 1, line * (1 - along * along)}));
        }
    return picture;
}

// The terrain and its grass.

/// The ground's eight layers, each a tileable speckled colour repeated every `tile` metres.
struct GroundLayer {
    const char* name;
    Color colour;
    float speckles;
    float tile;
    float smoothness;
    /// The channel of a block's control texel that the layer takes when it is free, so that neighbouring blocks
    /// with the same layers weight them alike.
    int channel;
};
enum LayerIndex { MEADOW, PATH_LAYER, DRY_GRASS, MOSS, SAND, ROCK, FOREST_FLOOR, HEATH, LAYER_COUNT };
constexpr GroundLayer LAYERS[LAYER_COUNT] = {
    {"Meadow", {0.32f, 0.52f, 0.2f, 1}, 0.06f, 6, 0.1f, 0},
    {"Path", {0.62f, 0.52f, 0.36f, 1}, 0.08f, 4, 0.15f, 1},
    {"Dry grass", {0.6f, 0.57f, 0.27f, 1}, 0.07f, 5, 0.1f, 2},
    {"Moss", {0.2f, 0.38f, 0.16f, 1}, 0.05f, 3, 0.2f, 3},
    {"Sand", {0.8f, 0.73f, 0.52f, 1}, 0.05f, 3, 0.25f, 2},
    {"Rock", {0.5f, 0.49f, 0.47f, 1}, 0.1f, 7, 0.3f, 3},
    {"Forest floor", {0.38f, 0.29f, 0.18f, 1}, 0.08f, 4, 0.05f, 1},
    {"Heath", {0.5f, 0.38f, 0.48f, 1}, 0.07f, 6, 0.1f, 2},
};
/// The layers' pictures, each a square of this many pixels, one above the other in one picture.
constexpr int LAYER_PIXELS = 32;
/// The terrain's blocks of 8 m, 16 to a side, each painted with four of the layers; the control map has 8 texels a
/// block.
constexpr int UNIT_SIZE = RESOLUTION - 1;
constexpr int BLOCKS = UNIT_SIZE / 8;
constexpr int BLOCK_LAYERS = 4;
constexpr int CONTROL_RESOLUTION = 128;
constexpr int NORMAL_RESOLUTION = 128;

/// How steep the ground is: the length of its gradient.
float SlopeAt(float x, float z) {
    constexpr float D = 0.5f;
    return std::hypot(GroundAt(x + D, z) - GroundAt(x - D, z), GroundAt(x, z + D) - GroundAt(x, z - D)) / (2 * D);
}

/// The weight of each layer at a point, summing to 1: the meadow, painted over with dry grass and moss in patches,
/// the forest floor at the hills' feet, heath on their tops, rock where they are steep, sand on the pond's shore and
/// the path along the walked ways.
std::array<float, LAYER_COUNT> LayerWeights(float x, float z) {
    std::array<float, LAYER_COUNT> weights{};
    weights[MEADOW] = 1;
    const auto paint = [&](int layer, float amount) {
        amount = std::clamp(amount, 0.0f, 1.0f);
        for (float& weight : weights)
            weight *= 1 - amount;
        weights[static_cast<std::size_t>(layer)] += amount;
    };
    const Vector3 p{x, 0, z};
    const float r = std::hypot(x, z), height = GroundAt(x, z), slope = SlopeAt(x, z);
    const float patches =
        std::sin(x * 0.21f + 1.3f) * std::cos(z * 0.17f - 0.4f) + 0.5f * std::sin(0.37f * x - 0.29f * z);
    paint(DRY_GRASS, Smooth(0.6f, 0.95f, patches) * 0.8f);
    paint(MOSS,
          (1 - Smooth(GLADE_RADIUS * 0.5f, GLADE_RADIUS, Flat(p, GLADE))) * 0.8f + Smooth(0.7f, 1.0f, -patches) * 0.6f);
    paint(FOREST_FLOOR, Smooth(FLOOR_RADIUS - 6, FLOOR_RADIUS + 4, r) * (1 - Smooth(8, 12, height)));
    paint(HEATH, Smooth(10, 14, height));
    paint(ROCK, Smooth(0.45f, 0.8f, slope));
    paint(SAND, 1 - Smooth(POND_RADIUS + 0.5f, POND_RADIUS + 2.5f, Flat(p, POND)));
    float nearest = 1e9f;
    for (std::size_t i = 0; i + 1 < std::size(PATH); ++i)
        nearest = std::min(nearest, DistanceToSegment(p, PATH[i], PATH[i + 1]));
    paint(PATH_LAYER, 1 - Smooth(PATH_WIDTH * 0.5f, PATH_WIDTH, nearest));
    return weights;
}

/// The terrain's control map reads texel t at (t - 0.5) / (N - 2) of the terrain, a texel in from each edge.
float ControlTexelAt(int t) {
    return (static_cast<float>(t) - 0.5f) / (CONTROL_RESOLUTION - 2);
}

/// A share of the terrain's side, 0 to 1, as a world coordinate.
float WorldAt(float share) {
    return -SIDE / 2 + std::clamp(share, 0.0f, 1.0f) * SIDE;
}

int BlockOf(float share) {
    return std::clamp(static_cast<int>(std::floor(share * BLOCKS)), 0, BLOCKS - 1);
}

/// The painted ground: the four layers of each block, by the channel that each takes, and the control map of their
/// weights.
struct Painting {
    std::array<std::array<int, BLOCK_LAYERS>, BLOCKS * BLOCKS> blockLayers{};
    Bitmap control;
    Bitmap index;
};

Painting Paint() {
    std::vector<std::array<float, LAYER_COUNT>> texels;
    std::vector<std::array<float, LAYER_COUNT>> sums(BLOCKS * BLOCKS);
    for (int z = 0; z < CONTROL_RESOLUTION; ++z)
        for (int x = 0; x < CONTROL_RESOLUTION; ++x) {
            const float u = ControlTexelAt(x), v = ControlTexelAt(z);
            texels.push_back(LayerWeights(WorldAt(u), WorldAt(v)));
            auto& sum = sums[static_cast<std::size_t>(BlockOf(v) * BLOCKS + BlockOf(u))];
            for (int layer = 0; layer < LAYER_COUNT; ++layer)
                sum[static_cast<std::size_t>(layer)] += texels.back()[static_cast<std::size_t>(layer)];
        }
    Painting painting;
    painting.index = Bitmap::OfSize(BLOCKS, BLOCKS);
    for (int block = 0; block < BLOCKS * BLOCKS; ++block) {
        const auto& sum = sums[static_cast<std::size_t>(block)];
        std::array<int, LAYER_COUNT> order{};
        for (int layer = 0; layer < LAYER_COUNT; ++layer)
            order[static_cast<std::size_t>(layer)] = layer;
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return sum[static_cast<std::size_t>(a)] > sum[static_cast<std::size_t>(b)];
        });
        // The four heaviest, each in its own channel where that is free, else in the first that is.
        std::array<int, BLOCK_LAYERS> channels{-1, -1, -1, -1};
        for (int k = 0; k < BLOCK_LAYERS; ++k) {
            const int layer = order[static_cast<std::size_t>(k)];
            int channel = LAYERS[layer].channel;
            if (channels[static_cast<std::size_t>(channel)] >= 0)
                channel = static_cast<int>(std::ranges::find(channels, -1) - channels.begin());
            channels[static_cast<std::size_t>(channel)] = layer;
        }
        painting.blockLayers[static_cast<std::size_t>(block)] = channels;
        const auto channel = [&](int k) { return static_cast<std::uint8_t>(channels[static_cast<std::size_t>(k)]); };
        painting.index.PixelAt(block % BLOCKS, block / BLOCKS) = {channel(0), channel(1), channel(2), channel(3)};
    }
    painting.control = Bitmap::OfSize(CONTROL_RESOLUTION, CONTROL_RESOLUTION);
    for (int z = 0; z < CONTROL_RESOLUTION; ++z)
        for (int x = 0; x < CONTROL_RESOLUTION; ++x) {
            const auto& weights = texels[static_cast<std::size_t>(z * CONTROL_RESOLUTION + x)];
            const auto& four = painting.blockLayers[static_cast<std::size_t>(BlockOf(ControlTexelAt(z)) * BLOCKS +
                                                                             BlockOf(ControlTexelAt(x)))];
            float kept[BLOCK_LAYERS], total = 0;
            for (int k = 0; k < BLOCK_LAYERS; ++k)
                total += kept[k] = weights[static_cast<std::size_t>(four[static_cast<std::size_t>(k)])];
            // A texel whose layers all lie outside its block's four takes the first.
            if (total <= 0)
                kept[0] = total = 1;
            const auto share = [&](int k) { return kept[k] / total; };
            painting.control.PixelAt(x, z) = Color32::From({share(0), share(1), share(2), share(3)});
        }
    return painting;
}

/// The layers' colours, one square above the other, the first on top.
Bitmap LayerPictures() {
    Bitmap picture = Bitmap::OfSize(LAYER_PIXELS, LAYER_PIXELS * LAYER_COUNT);
    for (int layer = 0; layer < LAYER_COUNT; ++layer) {
        const Bitmap square =
            Speckled(LAYER_PIXELS, LAYERS[layer].colour, LAYERS[layer].speckles, static_cast<std::uint32_t>(layer + 1));
        const int bottom = (LAYER_COUNT - 1 - layer) * LAYER_PIXELS;
        for (int y = 0; y < LAYER_PIXELS; ++y)
            for (int x = 0; x < LAYER_PIXELS; ++x)
                picture.PixelAt(x, bottom + y) = square.PixelAt(x, y);
    }
    return picture;
}

/// The layers' flat normals, with each layer's smoothness in alpha, one small square above the other.
Bitmap LayerNormals() {
    constexpr int SIDE_PX = 4;
    Bitmap picture = Bitmap::OfSize(SIDE_PX, SIDE_PX * LAYER_COUNT);
    for (int y = 0; y < SIDE_PX * LAYER_COUNT; ++y)
        for (int x = 0; x < SIDE_PX; ++x)
            picture.PixelAt(x, y) = Color32::From({0.5f, 0.5f, 1, LAYERS[LAYER_COUNT - 1 - y / SIDE_PX].smoothness});
    return picture;
}

/// The ground's normal over the whole terrain: its x and z in red and green, 0.5 for 0.
Bitmap GroundNormals() {
    Bitmap picture = Bitmap::OfSize(NORMAL_RESOLUTION, NORMAL_RESOLUTION);
    constexpr float D = 0.5f;
    for (int z = 0; z < NORMAL_RESOLUTION; ++z)
        for (int x = 0; x < NORMAL_RESOLUTION; ++x) {
            const float wx = WorldAt((x + 0.5f) / NORMAL_RESOLUTION), wz = WorldAt((z + 0.5f) / NORMAL_RESOLUTION);
            const Vector3 normal = Vector3(-(GroundAt(wx + D, wz) - GroundAt(wx - D, wz)) / (2 * D), 1,
                                           -(GroundAt(wx, wz + D) - GroundAt(wx, wz - D)) / (2 * D))
                                       .Normalized();
            picture.PixelAt(x, z) = Color32::From({normal.x * 0.5f + 0.5f, normal.z * 0.5f + 0.5f, 0.5f, 1});
        }
    return picture;
}

/// The ground's colour from afar: each layer's colour by its weight.
Bitmap FarMap() {
    constexpr int SIDE_PX = 64;
    Bitmap picture = Bitmap::OfSize(SIDE_PX, SIDE_PX);
    for (int z = 0; z < SIDE_PX; ++z)
        for (int x = 0; x < SIDE_PX; ++x) {
            const auto weights = LayerWeights(WorldAt((x + 0.5f) / SIDE_PX), WorldAt((z + 0.5f) / SIDE_PX));
            Color colour{0, 0, 0, 1};
            for (int layer = 0; layer < LAYER_COUNT; ++layer) {
                const float w = weights[static_cast<std::size_t>(layer)];
                colour.r += LAYERS[layer].colour.r * w;
                colour.g += LAYERS[layer].colour.g * w;
                colour.b += LAYERS[layer].colour.b * w;
            }
            picture.PixelAt(x, z) = Color32::From(colour);
        }
    return picture;
}

/// The terrain's heights, and its eight layers with their weights at each point of its splat map.
Json TerrainText() {
    Array heights, weights, layers;
    const float step = SIDE / (RESOLUTION - 1);
    for (int z = 0; z < RESOLUTION; ++z)
        for (int x = 0; x < RESOLUTION; ++x)
            heights.push_back((GroundAt(-SIDE / 2 + x * step, -SIDE / 2 + z * step) + BELOW) / HEIGHT);
    const float splatStep = SIDE / (SPLAT_RESOLUTION - 1);
    for (int z = 0; z < SPLAT_RESOLUTION; ++z)
        for (int x = 0; x < SPLAT_RESOLUTION; ++x)
            for (const float weight : LayerWeights(-SIDE / 2 + x * splatStep, -SIDE / 2 + z * splatStep))
                weights.push_back(weight);
    for (const GroundLayer& layer : LAYERS)
        layers.push_back(Members{{"tileSize", Array{layer.tile, layer.tile}}});
    return Members{
        {"heightmapResolution", RESOLUTION},      {"size", Vec({SIDE, HEIGHT, SIDE})},
        {"heights", std::move(heights)},          {"layers", std::move(layers)},
        {"alphamapResolution", SPLAT_RESOLUTION}, {"alphamaps", std::move(weights)},
    };
}

/// What the terrain's shader of layer arrays draws it from: its size in metre units, the pictures of its layers and
/// their placing, and its painted maps.
Json TerrainLayout() {
    Array names, placing, colours, scales;
    for (const GroundLayer& layer : LAYERS) {
        names.push_back(layer.name);
        placing.push_back(Array{1 / layer.tile, 1 / layer.tile, 0, 0});
        colours.push_back(Array{1, 1, 1, 1});
        scales.push_back(Array{1, 1, 0, 0});
    }
    return Members{{"$type", "TerrainOpt"},
                   {"m_TerrainUnit", Array{1, 1}},
                   {"m_TerrainUnitSize", UNIT_SIZE},
                   {"m_TerrainHeight", HEIGHT},
                   {"m_ImprovedTerrainData", Members{{"m_NormalHeightMap", "ValleyGroundNormals.png"},
                                                     {"m_Control", "ValleyControl.png"},
                                                     {"m_SplatIndex", "ValleySplatIndex.png"},
                                                     {"m_BaseMap", "ValleyFarMap.png"}}},
                   {"improvedTerrainLayerData", Members{{"terrainLayerNames", std::move(names)},
                                                        {"m_BaseMaps", "ValleyLayers.png"},
                                                        {"m_BaseMaps_str", "ValleyLayers"},
                                                        {"m_NormalMaps", "ValleyLayerNormals.png"},
                                                        {"m_NormalMaps_str", "ValleyLayerNormals"},
                                                        {"m_SplatInfosArray", std::move(placing)},
                                                        {"m_BaseColors", std::move(colours)},
                                                        {"m_BumpSmoothScales", std::move(scales)}}}};
}

/// Whether a point is kept clear: the path, the pond and its shore, the glade, the house, the home grid, and room
/// round the hero's start.
bool Clear(float x, float z) {
    const Vector3 p{x, 0, z};
    const bool house = std::abs(x - HOUSE.x) < HOUSE_SIZE.x / 2 + 1 && std::abs(z - HOUSE.z) < HOUSE_SIZE.z / 2 + 1;
    const bool grid = x > GRID.x - 0.5f && x < GRID.x + ValleyContent::HOME_GRID_LENGTH + 0.5f && z > GRID.z - 0.5f &&
                      z < GRID.z + ValleyContent::HOME_GRID_WIDTH + 0.5f;
    return PathAt(x, z) > 0.2f || house || grid || Flat(p, POND) < POND_RADIUS + 2 || Flat(p, GLADE) < GLADE_RADIUS;
}

/// The meadows: where grass grows, round the start and in two fields beyond it.
bool Meadow(float x, float z) {
    const Vector3 p{x, 0, z};
    return Flat(p, {2, 0, -10}) < 9 || Flat(p, {12, 0, -2}) < 8 || Flat(p, {-22, 0, -6}) < 9;
}

/// Each detail type draws up to 1,024 clumps a frame, so the clumps alternate between two of them.
constexpr int GRASS_TYPES = 2;

Array GrassDetails() {
    std::vector<Array> positions(GRASS_TYPES);
    Random random(11);
    constexpr float SPACING = 0.6f;
    int count = 0;
    for (float z = -SIDE / 2; z < SIDE / 2; z += SPACING)
        for (float x = -SIDE / 2; x < SIDE / 2; x += SPACING) {
            const float px = x + random.Range(-0.3f, 0.3f), pz = z + random.Range(-0.3f, 0.3f);
            if (!Meadow(px, pz) || Clear(px, pz))
                continue;
            positions[static_cast<std::size_t>(count++ % GRASS_TYPES)].push_back(Vec({px, GroundAt(px, pz), pz}));
        }
    Array details;
    for (int type = 0; type < GRASS_TYPES; ++type)
        details.push_back(Members{{"id", type},
                                  {"positions", std::move(positions[static_cast<std::size_t>(type)])},
                                  {"lodData", Format("ValleyGrass{0}.asset", type)}});
    return details;
}

Json GrassLod(int type) {
    return Members{{"$type", "DetailLodData"},
                   {"grass", false},
                   {"lods", Array{Members{{"distance", 45},
                                          {"mesh", "ValleyGrassClump.mesh"},
                                          {"material", Format("ValleyGrass{0}.mat", type)}}}}};
}

Json Bounds(Vector3 low, Vector3 high) {
    return Members{{"center", Vec((low + high) * 0.5f)}, {"extents", Vec((high - low) * 0.5f)}};
}

Json GrassCulling() {
    const Vector3 low{-SIDE / 2, -BELOW, -SIDE / 2}, high{SIDE / 2, HEIGHT - BELOW, SIDE / 2};
    return Members{{"$type", "TerrainCullingData"},
                   {"bounds", Bounds(low, high)},
                   {"cellSize", 256},
                   {"row", 1},
                   {"col", 1},
                   {"cellInfos", Array{Members{{"x", 0}, {"y", 0}, {"bounds", Bounds(low, high)}}}}};
}

Json GrassCell() {
    return Members{{"$type", "TerrainCellData"}, {"x", 0}, {"y", 0}, {"details", GrassDetails()}};
}

// The scene.

struct Tree {
    Vector3 at;
    float scale;
};

std::vector<Tree> Trees() {
    std::vector<Tree> trees;
    Random random(5);
    while (trees.size() < 18) {
        const float angle = random.Range(0.0f, 6.2832f), distance = random.Range(14.0f, 44.0f);
        const float x = std::cos(angle) * distance, z = std::sin(angle) * distance;
        const bool crowded = std::ranges::any_of(trees, [&](const Tree& tree) { return Flat(tree.at, {x, 0, z}) < 6; });
        if (Clear(x, z) || Meadow(x, z) || crowded || Flat({x, 0, z}, ValleyContent::HERO_SPAWN) < 8)
            continue;
        trees.push_back({{x, GroundAt(x, z), z}, random.Range(0.8f, 1.25f)});
    }
    return trees;
}

Json TreeNode(int index, const Tree& tree) {
    Members node =
        Node(Format("Tree{0}", index), tree.at,
             {Members{{"$type", "CapsuleCollider"}, {"radius", 0.3f}, {"height", 2.6f}, {"center", Vec({0, 1.3f, 0})}}},
             {Node("Trunk", {}, {Drawn("ValleyTrunk.mesh", "ValleyBark.mat")}, {}, COLLIDER),
              Node("Crown", {}, {Drawn("ValleyCrown.mesh", "ValleyLeaves.mat", DRAWN | WEATHER_MASK)}, {}, COLLIDER)},
             COLLIDER)
            .Members();
    node.push_back({"scale", Vec({tree.scale, tree.scale, tree.scale})});
    return node;
}

/// A reflection probe, baked when the valley is first drawn, whose box is `size` about `at`.
Json Probe(std::string name, Vector3 at, Vector3 size) {
    return Node(std::move(name), at, {Members{{"$type", "ReflectionProbe"}, {"size", Vec(size)}}});
}

/// The sky's part of a day or night set: the panorama and its clouds, tinted.
Json SkySet(Color tint) {
    return Members{{"m_SkyBox", Members{{"m_SkyTex", "ValleySky.png"},
                                        {"m_CloudTex", "ValleyClouds.png"},
                                        {"m_SkyColor", Array{tint.r, tint.g, tint.b, tint.a}}}}};
}

Json ValleyScene() {
    Array roots;
    // Light and sky.
    Members sun = Node("Sun", {0, 30, 0},
                       {Members{{"$type", "Light"},
                                {"type", "Directional"},
                                {"color", "#FFF4E0"},
                                {"intensity", 1.15f},
                                {"shadows", "Soft"}},
                        Members{{"$type", "Ovel.OvelMainLight"}}, Members{{"$type", "LensFlare"}}})
                      .Members();
    sun.push_back({"rotation", Array{42, -35, 0}});
    roots.push_back(std::move(sun));
    Members fill =
        Node("Fill light", {0, 30, 0}, {Members{{"$type", "Light"}, {"type", "Directional"}, {"intensity", 0.25f}}})
            .Members();
    fill.push_back({"rotation", Array{30, 150, 0}});
    roots.push_back(std::move(fill));
    roots.push_back(Node("Sky", {}, {Members{{"$type", "Skybox"}, {"material", "ValleySky.mat"}}}));

    // The camera, looking along the valley from behind the hero, with the rain that falls round it. Its flag makes
    // it the game scene's main camera, which the hero's rig drives.
    Members camera =
        Node("Main Camera", ValleyContent::HERO_SPAWN + Vector3{0, 3.5f, -7},
             {Members{{"$type", "MainCameraFlag"}},
              Members{{"$type", "Camera"},
                      {"isMain", true},
                      {"clearMode", "Skybox"},
                      {"fieldOfView", 55},
                      {"nearClip", 0.2f},
                      {"farClip", 400}},
              Members{{"$type", "FlareLayer"}}},
             {Json(Members{{"name", "Rain"},
                           {"active", false},
                           {"position", Vec({0, 7, 10})},
                           {"rotation", Array{90, 0, 0}},
                           {"components",
                            // Streaks from a box above the ground ahead, each a square of the streak's texture that
                            // the rain's weight scales.
                            Array{Members{{"$type", "ParticleSystem"},
                                          {"maxParticles", 600},
                                          {"emissionRate", 900},
                                          {"lifetime", 1.3f},
                                          {"startSpeed", 9},
                                          {"startSize", 0.6f},
                                          {"shape", Members{{"shape", "Box"}, {"scale", Array{18, 12, 0.5f}}}}},
                                  Members{{"$type", "ParticleRenderer"}, {"materials", Array{"ValleyRain.mat"}}}}}}),
              // Flakes that drift down slowly round the camera, turning as they fall, each pushed about by the noise.
              Json(Members{
                  {"name", "Snow"},
                  {"active", false},
                  {"position", Vec({0, 6, 8})},
                  {"rotation", Array{90, 0, 0}},
                  {"components",
                   Array{Members{{"$type", "ParticleSystem"},
                                 {"maxParticles", 700},
                                 {"emissionRate", 160},
                                 {"lifetime", 4.5f},
                                 {"startSpeed", Array{1, 1.6f}},
                                 {"startSize", Array{0.08f, 0.16f}},
                                 {"startRotation", Array{0, 360}},
                                 {"rotationOverLifetimeEnabled", true},
                                 {"rotationOverLifetime", Array{-60, 60}},
                                 {"shape", Members{{"shape", "Box"}, {"scale", Array{22, 16, 0.5f}}}},
                                 {"noise", Members{{"enabled", true}, {"strength", 0.6f}, {"frequency", 0.4f}}}},
                         Members{{"$type", "ParticleRenderer"}, {"materials", Array{"ValleySnow.mat"}}}}}})})
            .Members();
    camera.push_back({"rotation", Array{14, 0, 0}});
    roots.push_back(std::move(camera));

    // The environment: day and night, rain and lightning, snow, the sun's flare, with its lights and sky.
    roots.push_back(Json(Members{
        {"name", "Environment"},
        {"components", Array{Members{{"$type", "ES.EnvironmentDriver"},
                                     {"m_LightData", Members{{"m_MainLight", "#Sun"}, {"m_FillLight", "#Fill light"}}},
                                     {"m_SkyBoxData", Members{{"m_Skybox", "#Sky"}}}}}},
        {"children",
         Array{Members{
             {"name", "Region"},
             {"components",
              Array{Members{{"$type", "ES.DayAndNightDriver"},
                            {"m_DayBaseEnvir", SkySet({1, 1, 1, 1})},
                            {"m_NightBaseEnvir", SkySet({0.1f, 0.12f, 0.24f, 1})}},
                    Members{{"$type", "ES.RainDriver"}, {"m_RainCameraPS", Array{"#Main Camera/Rain"}}},
                    Members{{"$type", "ES.SnowDriver"}, {"m_SnowCameraPS", Array{"#Main Camera/Snow"}}},
                    Members{{"$type", "ES.FlashDriver"}},
                    // The sun's flare, by clear day only.
                    Members{{"$type", "ES.LensFlareDriver"}, {"m_LensFlare", "#Sun"}, {"m_DayDefaultEnabled", true}},
                    Members{{"$type", "ES.EnvironmentRegion"}}}}}}}}));

    // The ground, its grass, and the pond with the water that it holds.
    // It is drawn from its eight layers by the shader of layer arrays, which the set-up gives its painted maps.
    Members terrain = Node(ValleyContent::GROUND, {-SIDE / 2, -BELOW, -SIDE / 2},
                           {Members{{"$type", "Terrain"},
                                    {"terrainData", "Valley.terrain"},
                                    {"materialTemplate", "ValleyTerrain.mat"},
                                    {"basemapDistance", 300}},
                            Members{{"$type", "HeightFieldCollider"}},
                            Members{{"$type", "ImprovedBuiltinTerrain"},
                                    {"terrainOpt", "ValleyTerrain.asset"},
                                    {"terrain", "#" + std::string(ValleyContent::GROUND)}}},
                           {}, ValleyContent::GROUND_LAYER)
                          .Members();
    roots.push_back(std::move(terrain));
    roots.push_back(Node("Grass", {},
                         {Members{{"$type", "TerrainGrassRuntime"},
                                  {"cullingData", "Valley_TerrainCullingData.asset"},
                                  {"globalGrassSetting", "ValleyGrassLook.asset"},
                                  {"DetectDistByCam", true}}}));
    // The pond's mirror shows the house, the trees and the ground in it, at a quarter of the texels of the default
    // since the pond is small; the sky comes from the reflection probes, one round the pond and one over the meadow,
    // between which the water fades as the camera goes.
    roots.push_back(Node(
        "Pond", {POND.x, WATER_LEVEL, POND.z},
        {Drawn("ValleyWater.mesh", "ValleyWater.mat"), Box({POND_RADIUS * 2, 2, POND_RADIUS * 2}, {0, -0.7f, 0}, true),
         Members{{"$type", "NavMeshArea"}, {"area", 1}},
         Members{{"$type", "CustomMirror"},
                 {"m_ReflectLayers", std::uint64_t{(1u << COLLIDER) | (1u << ValleyContent::GROUND_LAYER)}},
                 {"m_TargetCam", "#Main Camera"},
                 {"m_TextureSize", 256}}},
        {}, WATER));
    roots.push_back(Probe("Pond probe", {-2, 2, 18.6f}, {24, 12, 14}));
    roots.push_back(Probe("Meadow probe", {0, 2, -6}, {36, 12, 30}));

    // The house, whose roof keeps the rain off the ground under it, and the home grid's corner before its door.
    roots.push_back(
        Node("House", HOUSE, {Drawn("ValleyHouse.mesh", "ValleyWalls.mat"), Box(HOUSE_SIZE, {0, HOUSE_SIZE.y / 2, 0})},
             {Node("Roof", {}, {Drawn("ValleyRoof.mesh", "ValleyRoof.mat", DRAWN | WEATHER_MASK)}, {}, COLLIDER)},
             COLLIDER));
    // The lamp by the door, whose extra light warms the front wall at night; the manager gives it to the shaders.
    roots.push_back(Node("Extra lights", {}, {Members{{"$type", "LightXManager"}}}));
    roots.push_back(
        Node(ValleyContent::LAMP, LAMP,
             {Drawn("ValleyLantern.mesh", "ValleyLantern.mat"),
              Members{{"$type", "LightX"}, {"color", "#FFB866"}, {"range", LAMP_RANGE}, {"intensity", 2.5f}}}));
    roots.push_back(Node(ValleyContent::HOME_GRID, GRID, {},
                         {Node("Terrace", {}, {Drawn("ValleyTerrace.mesh", "ValleyStone.mat")})}));

    int index = 0;
    for (const Tree& tree : Trees())
        roots.push_back(TreeNode(index++, tree));
    return Members{{"children", std::move(roots)}};
}

void Write(const std::string& folder, const std::string& name, const std::string& text) {
    File::Replace(Path::Combine(folder, name), ToBytes(text));
}

void Write(const std::string& folder, const std::string& name, const Json& json) {
    Write(folder, name, json.ToJson());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: sample_valley FOLDER\n", stderr);
        return 2;
    }
    const std::string folder = argv[1];
    Write(folder, ValleyContent::SCENE, ValleyScene());
    Write(folder, "Valley.terrain", TerrainText());
    Write(folder, "Valley_TerrainCullingData.asset", GrassCulling());
    Write(folder, "Valley_TerrainCellData0_0.asset", GrassCell());
    for (int type = 0; type < GRASS_TYPES; ++type)
        Write(folder, Format("ValleyGrass{0}.asset", type), GrassLod(type));
    Write(folder, "ValleyGrassLook.asset", Json(Members{{"$type", "GlobalGrassSettingScriptable"}}));
    Write(folder, "ValleyHouse.mesh", HouseWalls());
    Write(folder, "ValleyRoof.mesh", HouseRoof());
    Write(folder, "ValleyTerrace.mesh", Terrace());
    Write(folder, "ValleyLantern.mesh", Lantern());
    Write(folder, "ValleyTrunk.mesh", Trunk());
    Write(folder, "ValleyCrown.mesh", Crown());
    Write(folder, "ValleyWater.mesh", WaterDisc());
    Write(folder, "ValleyGrassClump.mesh", GrassClump());
    Write(folder, "ValleyTerrain.asset", TerrainLayout());
    const Painting painting = Paint();
    File::Replace(Path::Combine(folder, "ValleyControl.png"), painting.control.EncodePng());
    File::Replace(Path::Combine(folder, "ValleySplatIndex.png"), painting.index.EncodePng());
    File::Replace(Path::Combine(folder, "ValleyLayers.png"), LayerPictures().EncodePng());
    File::Replace(Path::Combine(folder, "ValleyLayerNormals.png"), LayerNormals().EncodePng());
    File::Replace(Path::Combine(folder, "ValleyGroundNormals.png"), GroundNormals().EncodePng());
    File::Replace(Path::Combine(folder, "ValleyFarMap.png"), FarMap().EncodePng());
    File::Replace(Path::Combine(folder, "ValleySky.png"), SkyPanorama().EncodePng());
    File::Replace(Path::Combine(folder, "ValleyClouds.png"), Clouds().EncodePng());
    File::Replace(Path::Combine(folder, "ValleyDrop.png"), Drop().EncodePng());
    File::Replace(Path::Combine(folder, "ValleyFlake.png"), Flake().EncodePng());
}
