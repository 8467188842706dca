/*
 * Compares the hand-written records byte for byte with messages from protobuf's generated classes,
 * then feeds the reader unknown, repeated and broken input. Encode and Decode carry the round
 * trips, and ExpectSameBytes joins them into one check for a filled record and an empty one. The
 * last tests cover the size a record keeps and the text MessagePrinter makes of nested records.
 */
#include <gmock/gmock.h>

#include "net/protocol/hero_records.h"
#include "net/protocol/key_value_records.h"
#include "net/protocol/message_printer.h"
#include "net/protocol/vector_records.h"
#include "records.pb.h"

namespace velk::ZoEGame::Message {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using testing::Optional;

// Minus 2 to the 40th does not fit in 32 bits, so a value cut down to an int on the way would
// change the bytes.
constexpr std::int64_t LARGE = -(std::int64_t{1} << 40);

// The buffer has exactly the announced size. A size too small makes WriteTo throw, and one too
// large leaves the position short of the end.
template <class R>
std::string Encode(const R& record) {
    Bytes buffer(record.SerializedSize());
    CodedOutputStream output(buffer);
    record.WriteTo(output);
    EXPECT_EQ(output.Position(), buffer.size());
    return std::string(AsText(buffer));
}

template <class R>
R Decode(std::string_view bytes) {
    R record;
    CodedInputStream input(AsBytes(bytes));
    record.MergeFrom(input);
    return record;
}

// Checks three things: both sides write the same bytes, reading those bytes and writing them again
// loses nothing, and a record with no field set writes nothing at all.
template <class R>
void ExpectSameBytes(const R& ours, const google::protobuf::MessageLite& theirs) {
    SCOPED_TRACE(theirs.GetTypeName());
    const std::string bytes = theirs.SerializeAsString();
    EXPECT_EQ(Encode(ours), bytes);
    EXPECT_EQ(Encode(Decode<R>(bytes)), bytes);
    EXPECT_EQ(Encode(R()), "");
}

// Ours and Theirs appear in no parameter, so the caller has to name them, while the types of key
// and value are deduced.
template <class Ours, class Theirs>
void ExpectSamePair(auto key, auto value) {
    Ours ours;
    Theirs theirs;
    ours.SetKey(key), theirs.set_key(key);
    ours.SetValue(value), theirs.set_value(value);
    ExpectSameBytes(ours, theirs);
}

std::shared_ptr<DExteriorColor> Color(int pos, std::vector<int> sns) {
    const auto color = std::make_shared<DExteriorColor>();
    color->SetPos(pos);
    color->SetColorSnsList(std::move(sns));
    return color;
}

TEST(Records, PairsEncodeAsGeneratedCodeDoes) {
    ExpectSamePair<DIntKeyIntValue, generated::IntInt>(0, -1);
    ExpectSamePair<DIntKeyLongValue, generated::IntLong>(-7, LARGE);
    // 128 is the smallest value whose varint takes two bytes, and 16384 below the smallest that
    // takes three.
    ExpectSamePair<DLongKeyIntValue, generated::LongInt>(-LARGE, 128);
    ExpectSamePair<DLongKeyLongValue, generated::LongLong>(LARGE, -LARGE);
    ExpectSamePair<DIntKeyFloatValue, generated::IntFloat>(16384, -0.5f);
    // The sign takes three bytes in UTF-8, so the text has 203 bytes and its length no longer fits
    // in a one-byte varint.
    ExpectSamePair<DIntKeyStringValue, generated::IntString>(1, "剑" + std::string(200, 'a'));
}

TEST(Records, VectorsAndCardsEncodeAsGeneratedCodeDoes) {
    DVector2 flat;
    generated::Vector2 theirFlat;
    flat.SetX(1), theirFlat.set_x(1);
    flat.SetY(2), theirFlat.set_y(2);
    ExpectSameBytes(flat, theirFlat);

    DVector3 point;
    generated::Vector3 theirPoint;
    point.SetZ(3), theirPoint.set_z(3);
    // Encoding asks for the size, which a record may keep from then on. Encoding a copy leaves
    // point itself untouched, ready for x and y.
    ExpectSameBytes(DVector3(point), theirPoint);
    point.SetX(0), theirPoint.set_x(0);
    point.SetY(-2), theirPoint.set_y(-2);
    ExpectSameBytes(point, theirPoint);

    DWearShowPriority wear;
    generated::WearShowPriority theirWear;
    EXPECT_EQ(wear.Clothes(), EWearShowPriority::WEAR_FASHION);
    wear.SetWeapon(EWearShowPriority::WEAR_GOD_WEAPON), theirWear.set_weapon(generated::GOD_WEAPON);
    wear.SetClothes(EWearShowPriority::WEAR_EQUIP), theirWear.set_clothes(generated::EQUIP);
    ExpectSameBytes(wear, theirWear);

    DMonthCard card;
    generated::MonthCard theirCard;
    card.SetSn(4), theirCard.set_sn(4);
    card.SetEndTime(LARGE), theirCard.set_end_time(LARGE);
    card.SetLastRewardTime(-LARGE), theirCard.set_last_reward_time(-LARGE);
    ExpectSameBytes(card, theirCard);
}

TEST(Records, ACostumeEncodesAsGeneratedCodeDoes) {
    DExterior ours;
    generated::Exterior theirs;
    ours.SetSn(9), theirs.set_sn(9);
    ours.SetWear(true), theirs.set_wear(true);
    ours.SetExpiredTime(LARGE), theirs.set_expired_time(LARGE);
    ours.SetAwardLevel(3), theirs.set_award_level(3);
    ours.SetRedPoint(false), theirs.set_red_point(false);
    // The list is optional and starts out absent, so it has to exist before the loop can add to
    // it.
    ours.ColorDataList().emplace();
    // The cases are values of one and two bytes, no values, and twenty times -1. Each -1 takes a
    // tag and ten bytes, 220 in all, so the length of that colour needs two bytes.
    for (const std::vector<int>& sns : {std::vector{1, 300}, std::vector<int>(), std::vector(20, -1)}) {
        // The reference points into the vector and is good only until the next emplace_back, so
        // the colour is finished within the same round.
        const auto& color = ours.ColorDataList()->emplace_back(Color(2, sns));
        generated::ExteriorColor& theirColor = *theirs.add_color_data();
        theirColor.set_pos(2);
        theirColor.mutable_color_sns()->Add(sns.begin(), sns.end());
        color->SetColorUse(5), theirColor.set_color_use(5);
    }
    ExpectSameBytes(ours, theirs);
}

// Field 2 may come as single values (tag 0x10) or packed (0x12). Neighbouring single values form
// one run, but a 7 followed by another field, or a packed 7 followed by a second packed list,
// gives way to the later 1 and 2. Generated code would append them instead.
TEST(Records, EachRunOfColoursReplacesTheLast) {
    for (const char* bytes :
         {"\x10\x01\x10\x02", "\x12\x02\x01\x02", "\x10\x07\x18\x01\x10\x01\x10\x02", "\x12\x01\x07\x12\x02\x01\x02"})
        EXPECT_THAT(Decode<DExteriorColor>(bytes).ColorSnsList(), Optional(ElementsAre(1, 2)));
    // Without any entry the list stays absent, which is not the same as empty.
    EXPECT_EQ(Decode<DExteriorColor>("\x08\x01").ColorSnsList(), std::nullopt);
}

TEST(Records, SkipWhatTheyDoNotKnowAndStopAtTagZero) {
    // The s suffix matters: a plain C string would end at the zero byte. Tag 0x0D is field 1 with
    // four fixed bytes, which does not fit an int key and is skipped. The 0x08 0x05 after the zero
    // tag would set the key to 5 if it were read.
    const auto pair = Decode<DIntKeyIntValue>(
        "\x48\x81\x01"  // unknown varint
        "\x0Dzzzz"      // the key as a float
        "\x51zzzzzzzz"
        "\x5A\x02zz"
        "\x10\x01\x10\x02\x00\x08\x05"s);
    EXPECT_FALSE(pair.HasKey());
    EXPECT_EQ(pair.Value(), 2);
    // 0x63 is 99: an enum value without a name is kept as its number.
    EXPECT_EQ(static_cast<int>(Decode<DWearShowPriority>("\x08\x63").Weapon()), 99);
}

TEST(Records, ReadTextsAsValidUtf8) {
    // The length is written as a single byte, so a text here may have at most 127 bytes. The
    // fourth case puts the bad byte right after eight plain ones.
    for (const auto& [text, read] : std::vector<std::pair<std::string, std::string>>{
             {"", ""},
             {"a plain text of more than eight bytes", "a plain text of more than eight bytes"},
             {"\xC3\xA9t\xC3\xA9 au bord", "\xC3\xA9t\xC3\xA9 au bord"},
             {"abcdefgh\xFFz", "abcdefgh\uFFFDz"},
             {"\x80", "\uFFFD"}})
        EXPECT_EQ(Decode<DIntKeyStringValue>("\x12"s + static_cast<char>(text.size()) + text).Value(), read) << text;
}

TEST(Records, BrokenInputAndAFullBufferThrow) {
    // Among these are a tag without its value, a nested length of 1 that cuts a field in two, the
    // nonexistent wire type 7, a length that is -1 as a 32-bit int, and a packed list ending
    // inside a varint. The strings are read up to their first zero byte, so none may contain one.
    for (const char* bytes : {"\x80", "\x08", "\x08\x80", "\x22\x03\x08\x01", "\x22\x01\x08\x01", "\x5A\x05z", "\x0Dzz",
                              "\x0F", "\x22\xFF\xFF\xFF\xFF\x0F", "\x22\x03\x12\x01\x80\x01"})
        EXPECT_THROW(Decode<DExterior>(bytes), FormatException) << testing::PrintToString(bytes);
    // The length says 268435455 bytes and one follows.
    EXPECT_THROW(Decode<DIntKeyStringValue>("\x12\xFF\xFF\xFF\x7Fz"), FormatException);

    DIntKeyStringValue pair;
    pair.SetKey(-1);
    pair.SetValue("abc");
    // Every size short of the full one has to fail, wherever in the tag, key, length or text the
    // buffer ends.
    for (int size = 0; size < pair.SerializedSize(); ++size) {
        Bytes buffer(size);
        CodedOutputStream output(buffer);
        EXPECT_THROW(pair.WriteTo(output), EndOfStreamException);
    }
}

// Fields must be set before the size is first asked for, since a later change does not alter it.
// Position and the single colour take two bytes each, hence 4; the colour use set afterwards is
// not counted until Reset.
TEST(Records, TheSizeIsKeptUntilResetWhichKeepsTheValues) {
    const auto color = Color(5, {1});
    EXPECT_EQ(color->SerializedSize(), 4);
    color->SetColorUse(1);
    EXPECT_EQ(color->SerializedSize(), 4);
    color->Reset();
    EXPECT_EQ(color->SerializedSize(), 0);
    EXPECT_FALSE(color->HasPos() || color->ColorSnsList());
    // Reset only marks the field as absent; the old value can still be read.
    EXPECT_EQ(color->Pos(), 5);
    color->SetPos(5);
    // The 0 asked for after Reset is kept as well, so the position set since then does not count.
    EXPECT_EQ(color->SerializedSize(), 0);

    DVector3 point;
    EXPECT_EQ(point.SerializedSize(), 0);
    point.SetX(1);
    // Here the earlier 0 was not kept: the 5 is one tag byte and the four bytes of a float.
    EXPECT_EQ(point.SerializedSize(), 5);
}

TEST(MessagePrinter, IndentsNestedRecordsAndLists) {
    DExterior costume;
    costume.SetWear(true);
    costume.SetColorDataList({{nullptr, Color(2, {7})}});

    MessagePrinter printer;
    // The null entry counts towards the 2 in the heading but prints no line, and the colour after
    // it keeps its index 1. Fields that were never set print as 0 or False.
    const std::string expected =
        "<---ZoEGame.Message.DExterior(\nsn_=0, \nwear_=True, \nexpiredTime_=0, \n"
        "colorData_<ZoEGame.Message.DExteriorColor>2=(\n"
        "      [1]=>(\n"
        "            pos_=2, \n"
        "            colorSns_<Int32>1=(\n"
        "                  [0]=>(7), ), \n"
        "            colorUse_=0), ), \n"
        "awardLevel_=0, \nredPoint_=False)";
    EXPECT_EQ(printer.CallBackPrint(&costume), expected);
    // The second print must match the first, so neither text nor indentation may be left over in
    // the printer.
    EXPECT_EQ(printer.CallBackPrint(&costume), expected);
    EXPECT_EQ(printer.PrintKeyValue(nullptr), "NULL");
}

}  // namespace
}  // namespace velk::ZoEGame::Message
