/*
 * Checks the engine's helper functions for geometry, scene trees, bounds, text, mask painting and
 * JSON. Most tests run a table of inputs against expected results, with borders, misses and
 * malformed text among them. Tests that need scene objects, textures, the error log or the data
 * folder run on the RuntimeTest fixture; the others call the helpers directly. Marker is a small
 * registered type that gives the JSON and reflection helpers fields and a computed property to
 * work on.
 */
#include "base/io/stream.h"
#include "base/reflection/describe.h"
#include "base/serialization/json_mapper.h"
#include "engine/core/geometry/round_conner_rectangle.h"
#include "engine/core/geometry/zoe_geometry_utility.h"
#include "engine/core/json/display_name_attribute.h"
#include "engine/core/json/json_util.h"
#include "engine/core/util/game_object_util.h"
#include "engine/core/util/math_util.h"
#include "engine/core/util/sys_util.h"
#include "runtime/animation/skinned_mesh_renderer.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/graphics/resources/texture.h"
#include "runtime/scene/scene_object.h"
#include "tests/support/runtime_test.h"
#include "tests/support/vector_matchers.h"

namespace velk::test {
namespace {

using namespace ZoEngine;
using namespace ZoEngine::Implement;
using testing::ElementsAre;
using Geometry = ZoEGeometryUtility;
using EngineUtilities = RuntimeTest;

TEST(Geometry, FindsIntersections) {
    // Direction vectors need not have length 1 and do not limit the reach: (0.5, 0) still hits at
    // x = 4, where the segment's end counts as a hit. Facing rays on one line give no point. A
    // true line flag confines that line to the stretch between its two points: (1, 0) lies within
    // 0 to 4 but outside 1 to 2. For circles the final flag adds hits behind the ray's start, such
    // as (-1, 0).
    const std::pair<Geometry::IntersectionResult, std::vector<Vector2>> cases[] = {
        {Geometry::RayToRayIntersection({0, 0}, {2, 0}, {3, -1}, {0, 5}), {{3, 0}}},
        {Geometry::RayToRayIntersection({0, 0}, {2, 0}, {3, 1}, {0, 5}), {}},
        {Geometry::RayToRayIntersection({0, 0}, {1, 0}, {3, 0}, {-1, 0}), {}},
        {Geometry::RayToLineSegmentIntersection({0, 0}, {0.5f, 0}, {4, -1}, {4, 0}), {{4, 0}}},
        {Geometry::RayToLineSegmentIntersection({0, 0}, {-1, 0}, {4, -1}, {4, 1}), {}},
        {Geometry::LineToLineIntersection({0, 0}, {4, 0}, false, {1, 1}, {1, 2}, true), {}},
        {Geometry::LineToLineIntersection({0, 0}, {4, 0}, true, {1, 1}, {1, 2}, false), {{1, 0}}},
        {Geometry::RayToCircleIntersection({0, 0}, {2, 0}, {1, 0}, 2, false), {{3, 0}}},
        {Geometry::RayToCircleIntersection({0, 0}, {2, 0}, {1, 0}, 2, true), {{-1, 0}, {3, 0}}},
        {Geometry::RayToCircleIntersection({0, 0}, {1, 0}, {5, 2}, 2, false), {{5, 0}}},
        {Geometry::RayToCircleIntersection({0, 0}, {1, 0}, {5, 3}, 2, true), {}},
    };
    for (const auto& item : cases)
        EXPECT_EQ(item.first.IntersectionPointList(), item.second) << "case " << &item - cases;
    // The distance is exactly 5 and the tolerance excludes its own limit. Inside, by contrast,
    // counts the borders: x = 1 lies on the upper corner and z = 0 on the lower.
    EXPECT_FALSE(Geometry::EqualsPos({}, {3, 4, 0}, 5));
    EXPECT_TRUE(Geometry::Inside({1, 2, 0}, {1, 3, 1}, {0, 0, 0}));
    EXPECT_FALSE(Geometry::Inside({1, 2, -0.1f}, {1, 3, 1}, {0, 0, 0}));
}

TEST(Geometry, KeepsPointsOnARoundedOutlineWhicheverWayItLies) {
    constexpr float DIAGONAL = std::numbers::sqrt2_v<float> / 2;
    for (const bool isTall : {false, true}) {
        SCOPED_TRACE(isTall);
        // Swaps the axes for the tall pass, so one set of expectations covers both orientations.
        const auto at = [isTall](float along, float across) {
            return isTall ? Vector2(across, along) : Vector2(along, across);
        };
        RoundConnerRectangle shape;
        // The two opposite corners span a 4 by 2 shape whose round ends have radius 1 and centres
        // (1, 1) and (3, 1).
        shape.UpdatePoint(at(0, 2));
        shape.UpdatePoint(at(4, 0));
        EXPECT_EQ(shape.ClosestPointOnRectangle(at(2, 5)), at(2, 2));
        EXPECT_EQ(shape.ClosestPointOnRectangle(at(2.5f, 0.4f)), at(2.5f, 0));
        // The point is first pulled to the corner (0, 2) and then onto the arc, which is why the
        // result lies at 45 degrees from (1, 1) and not in the direction of (-3, 9).
        EXPECT_EQ(shape.ClosestPointOnRectangle(at(-3, 9)), at(1 - DIAGONAL, 1 + DIAGONAL));
        EXPECT_EQ(shape.ClosestPointOnRectangle(at(9, -1)), at(3 + DIAGONAL, 1 - DIAGONAL));
        // This variant moves from the second point through the first until it meets the outline:
        // from (2, 1) up through (2, 1.5) gives (2, 2). With both points outside, as in the last
        // check, the first comes back unchanged.
        EXPECT_EQ(shape.ClosestPointOnRoundRectange(at(2, 1.5f), at(2, 1)), at(2, 2));
        EXPECT_EQ(shape.ClosestPointOnRoundRectange(at(1, 1), at(2.5f, 1)), at(0, 1));
        EXPECT_EQ(shape.ClosestPointOnRoundRectange(at(9, 1), at(0.5f, 1)), at(4, 1));
        EXPECT_EQ(shape.ClosestPointOnRoundRectange(at(9, 9), at(8, 8)), at(9, 9));
    }
}

TEST(Geometry, FindsWhereASegmentFirstCrossesABox) {
    const std::tuple<Vector2, Vector2, std::optional<Vector2>> cases[] = {
        {{-1, 1}, {5, 1}, Vector2(0, 1)}, {{5, 1}, {-1, 1}, Vector2(4, 1)}, {{1, 1}, {3, 3}, Vector2(2, 2)},
        {{1, 3}, {1, 1}, Vector2(1, 2)},  {{1, 1}, {3, 1}, std::nullopt},   {{-1, 1.5f}, {1, 9}, std::nullopt}};
    for (const auto& [from, to, expected] : cases) {
        // Starts at a value that no case expects, so a miss proves that the output is reset to
        // zero.
        Vector2 cross(9, 9);
        EXPECT_EQ(MathUtil::GetNearestCrossPoint(from, to, {0, 0}, {4, 2}, cross), expected.has_value());
        EXPECT_EQ(cross, expected.value_or(Vector2())) << from.ToString();
    }
}

TEST_F(EngineUtilities, SearchesAndRelayersTrees) {
    const auto root = SceneObject::Create("root");
    const auto arm = SceneObject::Create("arm", root->GetTransform());
    const auto deep = SceneObject::Create("hand", arm->GetTransform());
    const auto tip = SceneObject::Create("self", deep->GetTransform());
    const auto near = SceneObject::Create("hand", root->GetTransform());
    arm->SetActive(false);
    // Both objects named "hand" match. This search prefers the shallower one, while the Sub
    // variant goes down into arm first and finds the deeper. Inactive objects are searched too.
    EXPECT_EQ(GameObjectUtil::GetGameObjectByName(root, "hand"), near);
    EXPECT_EQ(GameObjectUtil::GetGameObjectByNameSub(root->GetTransform(), "hand"), deep);
    EXPECT_EQ(GameObjectUtil::GetGameObjectByName(root, "self"), tip);
    // The filter rejects arm together with what lies below it, so "self" is out of reach.
    EXPECT_FALSE(
        GameObjectUtil::GetGameObjectByName(root, "self", [](const std::string& name) { return name == "arm"; }));
    // The name "self" means the root itself here, even though a child bears that name.
    EXPECT_EQ(GameObjectUtil::GetBindPoint(root, "self"), root->GetTransform());

    arm->SetLayer(29);
    // With the last flag false the walk passes over arm, which is inactive and on layer 29, and
    // does not reach tip below it. With true it does.
    GameObjectUtil::SetLayer(root, 8, true, false);
    EXPECT_THAT((std::array{near->Layer(), arm->Layer(), tip->Layer()}), ElementsAre(8, 29, 0));
    GameObjectUtil::SetLayer(root, 9, true, true);
    EXPECT_EQ(tip->Layer(), 9);
}

TEST_F(EngineUtilities, MeasuresAndMovesBoxes) {
    const auto root = SceneObject::Create("root");
    root->GetTransform()->SetPosition({100, 0, 0});
    for (const float x : {4.0f, 8.0f}) {
        const auto part = SceneObject::Create("part", root->GetTransform());
        part->AddComponent<SkinnedMeshRenderer>()->localBounds = {{x, 0, 0}, Vector3::One()};
        part->SetActive(x == 4);
    }
    // The parts cover x from 3 to 5 and from 7 to 9, and the inactive one counts as well. The
    // result is relative to the root, so its position of 100 does not show.
    const Bounds box = GameObjectUtil::GetGameObjectBounds(root);
    EXPECT_EQ(box, Bounds::Between({3, -1, -1}, {9, 1, 1}));

    // A quarter turn about y sends local x to world -z, so the far end at x = 9 becomes z = -9,
    // and x runs around 100 from 99 to 101.
    root->GetTransform()->SetEulerAngles({0, 90, 0});
    const Bounds moved = MathUtil::TransformBounds(root->GetTransform(), box);
    EXPECT_THAT(moved.Min(), IsNear({99, -1, -9}));
    EXPECT_THAT(MathUtil::InverseTransformBounds(root->GetTransform(), moved).Max(), IsNear({9, 1, 1}));

    Bounds shared;
    const Bounds touching = Bounds::Between({9, 0, 0}, {10, 1, 1});
    // The boxes meet only in the plane x = 9. The plain overload counts that as an intersection;
    // the one that returns the shared box does not.
    EXPECT_TRUE(MathUtil::BoundIntersect(box, touching));
    EXPECT_FALSE(MathUtil::BoundIntersect(box, touching, shared));
    EXPECT_TRUE(MathUtil::BoundIntersect(box, MathUtil::DimensionToBound({4, 4, 4}, 2), shared));
    EXPECT_EQ(shared, Bounds::Between({3, 0, 0}, {4, 1, 1}));
}

TEST_F(EngineUtilities, ConvertsTexts) {
    MemoryStream stream(ToBytes("--abc"));
    // Hashing starts at the current position, so the two dashes are skipped and the digest is that
    // of "abc".
    stream.SetPosition(2);
    // A character outside ASCII hashes like "?". In LimitStringByByte a Chinese character counts
    // as 2, and one that begins below the limit is kept whole: with limit 5, two characters make
    // 4, so a third is still taken. LimitNumberString reads the leading digits, keeps their text
    // if the value is in range, and otherwise gives the nearer bound.
    const std::pair<std::string, std::string> cases[] = {
        {SysUtil::GetMD5Str(stream), "900150983cd24fb0d6963f7d28e17f72"},
        {SysUtil::GetMD5Str("剑"), SysUtil::GetMD5Str("?")},
        {SysUtil::GetPureStr(" Big\tRed-Fox 2\n"), "big_red_fox_2"},
        {SysUtil::RmEnterKeyInStr("\na\r\n\n"), "\na"},
        {SysUtil::RmEnterKeyInStr("\n"), ""},
        {MathUtil::LimitStringByByte("一二三四五", 5), "一二三"},
        {MathUtil::LimitStringByByte("a一bc", 4), "a一b"},
        {MathUtil::LimitNumberString("007x9", 1, 50), "007"},
        {MathUtil::LimitNumberString("x", 1, 50), "1"},
        {MathUtil::LimitNumberString("99999999999999999999", 1, 50), "50"},
        {MathUtil::QuatToString(MathUtil::ToQuaternion("0.1,0.2,0.3,-1")), "0.1,0.2,0.3,-1"},
        {MathUtil::ColorToString(MathUtil::StringToColor("[1, 0.5,0,0.25]")), "(1,0.5,0,0.25)"},
    };
    for (const auto& [actual, expected] : cases)
        EXPECT_EQ(actual, expected);
    EXPECT_THAT(SysUtil::CreateGUID(), testing::MatchesRegex("[0-9a-f]{32}"));
    // 30 days of 86,400,000 ms exceed the largest signed 32-bit number, so the result needs a
    // wider type.
    EXPECT_EQ(MathUtil::DateToMillisecond(30), 2'592'000'000);

    // A surplus part is logged but the first three are still used; a missing one is logged and
    // then throws.
    EXPECT_THAT(MathUtil::ToVector3("1;2;3;4", ';'), IsNear({1, 2, 3}));
    EXPECT_THROW(MathUtil::ToVector3("1,2"), IndexOutOfRangeException);
    EXPECT_THAT(log.errors, ElementsAre(testing::HasSubstr("bad format str \"1;2;3;4\" to vector3"), testing::_));
}

TEST_F(EngineUtilities, PaintsAPieClockwiseFromTheTop) {
    const auto texture = MakeRef<Texture2D>(4, 4);
    const auto paint = [&](float angle) {
        MathUtil::CalMaskTex(texture, Color::White(), Color::Black(), angle);
        std::string picture;
        for (int i = 0; i < 16; ++i)
            picture += texture->GetPixel(i % 4, 3 - i / 4) == Color::White() ? '#' : '.';
        return picture;
    };
    EXPECT_EQ(paint(-5), std::string(16, '.'));
    // Pixels are judged by their centres. The right one in the third row lies at about 108 degrees
    // and is painted; its left neighbour at 135 is not.
    EXPECT_EQ(paint(120), "..##..##...#....");
    EXPECT_EQ(paint(400), std::string(16, '#'));
}

struct Marker {
    Vector3 place;
    Quaternion turn;
    Color tint;

    float Height() const { return place.y; }
};

VELK_REGISTER_TYPE(Marker, "Marker")
    .Field("place", &Marker::place)
    .Field("turn", &Marker::turn)
    .Field("tint", &Marker::tint)
    .Property("Height", &Marker::Height);

TEST(JsonHelpers, GivesVectorsAndTheirKinCompactTexts) {
    // Must come before Mapper is used, since it sets up the compact text forms expected below.
    JsonUtil::InitJson();
    const JsonMapper& mapper = JsonUtil::Mapper();
    EXPECT_EQ(mapper.Write(Marker{.place = {1, 0.1f, -3}}).ToJson(),
              R"({"place":"1|0.1|-3","turn":"1|0|0|0","tint":"0|0|0|0"})");
    // Quaternion texts put w first, so "0|0|1|0" sets y. Too few numbers give a zero vector and an
    // empty colour gives black, but a part that is no number throws.
    const auto read = mapper.Read<Marker>(Json::Parse(R"({"place":"1|2","turn":"0|0|1|0","tint":""})"));
    EXPECT_EQ(read.place, Vector3());
    EXPECT_EQ(read.turn, (Quaternion{0, 1, 0, 0}));
    EXPECT_EQ(read.tint, Color::Black());
    EXPECT_THROW(mapper.Read<Vector2>(Json("1|x")), FormatException);
}

TEST(JsonHelpers, ConvertsTextByType) {
    // Empty text gives no value for a number. For bool, "no" is not recognised as false and so
    // gives true. Floats in a list keep two decimals, so 0.125 becomes 0.12, and a 64-bit integer
    // type gets the text back unconverted.
    const std::tuple<const char*, const Type&, Value> cases[] = {
        {"", TypeOf<std::string>(), ""},
        {"", TypeOf<int>(), {}},
        {"7", TypeOf<std::int16_t>(), std::int16_t{7}},
        {"0.1", TypeOf<double>(), 0.1},
        {"FALSE", TypeOf<bool>(), false},
        {"no", TypeOf<bool>(), true},
        {"a||b", TypeOf<std::vector<std::string>>(), std::vector<std::string>{"a", "", "b"}},
        {"0.125,2.5", TypeOf<std::vector<float>>(), std::vector{0.12f, 2.5f}},
        {"1,-2", TypeOf<std::vector<int>>(), std::vector{1, -2}},
        {"7", TypeOf<std::int64_t>(), "7"},
    };
    for (const auto& [text, type, expected] : cases)
        EXPECT_TRUE(JsonUtil::ConvertData(text, type) == expected) << text << " as " << type.Name();
    EXPECT_THROW(JsonUtil::ConvertData("1.5", TypeOf<int>()), FormatException);
}

TEST_F(EngineUtilities, LooksUpMembersAndReadsFiles) {
    // GetProperties lists the computed Height and none of the fields, while GetPropertyType finds
    // the field tint and gives null for Height.
    EXPECT_THAT(JsonUtil::GetProperties(Marker()), ElementsAre(JsonUtil::GetProperty(Marker(), "Height")));
    EXPECT_EQ(JsonUtil::GetPropertyType(Marker(), "tint"), &TypeOf<Color>());
    EXPECT_FALSE(JsonUtil::GetPropertyType(Marker(), "Height"));
    EXPECT_TRUE(DisplayNameAttribute("a").Equals(DisplayNameAttribute("a")));
    EXPECT_FALSE(DisplayNameAttribute().Equals({}));

    // The file does not exist yet, and reading it gives an empty object instead of failing.
    EXPECT_EQ(JsonUtil::ReadJsonObject(data.PathOf("a.json")).ToJson(), "{}");
    JsonUtil::SaveText("[" + JsonUtil::ArrayToString(std::vector{1, 2}) + "]", data.PathOf("a.json"));
    EXPECT_EQ(JsonUtil::ReadJsonObject(data.PathOf("a.json")).ToJson(), "[1,2]");
}

}  // namespace
}  // namespace velk::test
