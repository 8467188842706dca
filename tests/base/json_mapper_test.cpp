/*
 * Checks how JsonMapper turns registered types into JSON and back. One wide struct covers numbers,
 * enums, vectors, colours, optionals, maps, polymorphic pointers and loose values, and its
 * registered names and field order decide the expected text. The remaining tests cover matrices,
 * the path given in error messages, custom converters and cycles.
 */
#include "base/serialization/json_mapper.h"

#include <gmock/gmock.h>

#include <map>

#include "base/math/color.h"
#include "base/math/matrix4.h"
#include "base/math/vector.h"
#include "base/reflection/describe.h"

namespace velk {
namespace {

enum class Mood { Calm, Wild };

// Being polymorphic lets a pointer to this type hold a Sword, whose class must then be named in
// the JSON.
struct Gear {
    virtual ~Gear() = default;
    std::shared_ptr<Gear> spare;
};

struct Sword : Gear {
    int edge = 0;
};

// The initial values matter: a field missing from the JSON keeps them.
struct Knight {
    std::string name = "unnamed";
    std::uint8_t level = 0;
    std::uint64_t id = 0;
    Mood mood = Mood::Calm;
    Vector3 home;
    Color32 crest;
    Color glow;
    std::optional<bool> sworn;
    std::map<int, std::vector<float>> scores;
    std::shared_ptr<Gear> gear;
    std::vector<Value> extras;
};

VELK_REGISTER_ENUM(Mood, "Mapped.Mood", {{"Calm", Mood::Calm}, {"Wild", Mood::Wild}});
VELK_REGISTER_TYPE(Gear, "Mapped.Gear").Field("spare", &Gear::spare);
VELK_REGISTER_TYPE(Sword, "Mapped.Sword").Base<Gear>().Field("edge", &Sword::edge);
VELK_REGISTER_TYPE(Knight, "Mapped.Knight")
    .Field("name", &Knight::name)
    .Field("level", &Knight::level)
    .Field("id", &Knight::id)
    .Field("mood", &Knight::mood)
    .Field("home", &Knight::home)
    .Field("crest", &Knight::crest)
    .Field("glow", &Knight::glow)
    .Field("sworn", &Knight::sworn)
    .Field("scores", &Knight::scores)
    .Field("gear", &Knight::gear)
    .Field("extras", &Knight::extras);

TEST(JsonMapper, ReadsAndWritesEveryKindOfField) {
    // Written in the form the mapper itself produces, fields in registration order and inherited
    // ones first, because the result is compared with this text at the end. "$type" appears only
    // where the declared type does not tell: on the Sword, but not on the plain Gear inside it. In
    // a loose list a float needs it too, while 4 and "x" do not.
    const std::string text =
        R"({"name":"Ada","level":200,"id":18446744073709551615,"mood":"Wild","home":[1,0.1,-3],"crest":"#FF800040",)"
        R"("glow":[2,0,0,1],"sworn":false,"scores":{"7":[1.5,"Infinity"]},)"
        R"("gear":{"$type":"Mapped.Sword","spare":{"spare":null},"edge":9},)"
        R"("extras":[null,4,"x",{"$type":"Single","$value":2},{"$type":"Mapped.Gear","spare":null}]})";
    const auto knight = JsonMapper().Read<Knight>(Json::Parse(text));

    // The largest 64-bit number must not pass through a double, which would round it.
    EXPECT_EQ(knight.id, UINT64_MAX);
    EXPECT_EQ(knight.mood, Mood::Wild);
    EXPECT_EQ(knight.home, Vector3(1, 0.1f, -3));
    // The last pair of digits is alpha: 0x80 is 128 and 0x40 is 64.
    EXPECT_EQ(knight.crest, (Color32{255, 128, 0, 64}));
    EXPECT_THAT(knight.scores.at(7), testing::ElementsAre(1.5f, INFINITY));
    EXPECT_EQ(dynamic_cast<Sword&>(*knight.gear).edge, 9);
    EXPECT_EQ(knight.extras.at(3).As<float>(), 2);
    EXPECT_EQ(JsonMapper().Write(knight).ToJson(), text);

    // A colour without alpha digits is opaque, and a vector given by its elements leaves the
    // others at zero.
    const auto sparse = JsonMapper().Read<Knight>(Json::Parse(R"({"glow":"#00ff00","home":{"y":2}})"));
    EXPECT_EQ(sparse.name, "unnamed");
    EXPECT_EQ(sparse.glow, (Color{0, 1, 0, 1}));
    EXPECT_EQ(sparse.home, Vector3(0, 2, 0));
}

TEST(JsonMapper, AMatrixIsReadRowByRowAsSixteenNumbersOrByItsElements) {
    const std::string rows = "[1,0,0,5,0,2,0,6,0,0,3,7,0,0,0,1]";
    const auto matrix = JsonMapper().Read<Matrix4>(Json::Parse(rows));
    // The translation stands in the last column, so in the row by row list 5, 6 and 7 are the
    // fourth, eighth and twelfth numbers.
    EXPECT_EQ(matrix, Matrix4::TRS({5, 6, 7}, {}, {1, 2, 3}));
    EXPECT_EQ(JsonMapper().Write(matrix).ToJson(), rows);
    EXPECT_EQ(matrix(0, 3), 5);
    // Elements left out keep the identity's.
    const auto moved = JsonMapper().Read<Matrix4>(Json::Parse(R"({"m13":4,"m20":-1})"));
    // The digits in a name are row, then column: m13 lands in column 3 as y, and m20 in column 0
    // as z.
    EXPECT_EQ(moved.columns[3], Vector4(0, 4, 0, 1));
    EXPECT_EQ(moved.columns[0], Vector4(1, 0, -1, 0));
    const auto short_ = [] { JsonMapper().Read<Matrix4>(Json::Parse("[1,2,3]")); };
    EXPECT_THAT(short_, testing::ThrowsMessage<FormatException>(testing::StartsWith("Expected 16 numbers.")));
}

TEST(JsonMapper, NamesThePlaceOfAFault) {
    // Each message begins with the path to the faulty value: a dot before a field or map key,
    // brackets around a list index. So "scores.1[1]" is the second item under key 1. Without
    // "$type" the object is made as the declared Gear, which has no edge.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"gear":{"spare":{"edge":1}}})", "gear.spare.edge: Mapped.Gear has no such field."},
        {R"({"gear":{"$type":"Axe"}})", "gear: Unknown type 'Axe'."},
        {R"({"gear":{"$type":"Mapped.Knight"}})", "gear: Mapped.Knight cannot be made as a Mapped.Gear."},
        {R"({"level":256})", "level: 256 does not fit Byte."},
        {R"({"id":-1})", "id: "},
        {R"({"mood":"Sad"})", "mood: Mapped.Mood has no value 'Sad'."},
        {R"({"home":[1,2]})", "home: Expected 3 numbers."},
        {R"({"crest":"#12345G"})", "crest: Expected a colour"},
        {R"({"scores":{"1":[0,{}]}})", "scores.1[1]: "},
    };
    for (const auto& [text, message] : cases) {
        // The text is parsed before the checked call, so a syntax error cannot pass for a mapping
        // error.
        const auto read = [json = Json::Parse(text)] { JsonMapper().Read<Knight>(json); };
        EXPECT_THAT(read, testing::ThrowsMessage<FormatException>(testing::StartsWith(message))) << text;
    }
}

TEST(JsonMapper, AConverterReplacesTheFormOfItsTypeAtAnyDepth) {
    JsonMapper mapper;
    // Lets "horse" through; with the default setting an unknown field is an error.
    mapper.skipUnknownFields = true;
    // The pair is writer, then reader. Only y survives in this form, so 5 becomes (0, 5, 0) and is
    // written as 5 again, although the vector sits inside a Knight.
    mapper.SetConverter(TypeOf<Vector3>(), {[](const Value& value) { return Json(value.As<Vector3>().y); },
                                            [](const Json& json) { return Value(Vector3(0, json.As<float>(), 0)); }});
    const auto knight = mapper.Read<Knight>(Json::Parse(R"({"home":5,"horse":1})"));
    EXPECT_EQ(knight.home, Vector3(0, 5, 0));
    EXPECT_EQ(mapper.Write(knight)["home"].ToJson(), "5");
}

TEST(JsonMapper, RefusesToWriteACycle) {
    const auto gear = std::make_shared<Gear>();
    gear->spare = gear;
    EXPECT_THROW(JsonMapper().Write(gear), NotSupportedException);
    // The object owns itself, so the link is cut to let it be freed.
    gear->spare.reset();
}

}  // namespace
}  // namespace velk
