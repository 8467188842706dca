/*
 * Checks the layers that stored data passes through: binary reading and writing, paths, files,
 * hashing and encoding, and the object serializer. Exact bytes are compared where the format
 * matters, and damaged or hostile-looking input must fail with a particular exception type. The
 * two registered save classes at the end give the serializer inheritance, optional values and a
 * cycle to restore.
 */
#include <gmock/gmock.h>

#include <map>

#include "base/crypto/aes.h"
#include "base/crypto/base64.h"
#include "base/crypto/md5.h"
#include "base/io/binary.h"
#include "base/io/file.h"
#include "base/io/path.h"
#include "base/reflection/describe.h"
#include "base/serialization/object_serializer.h"
#include "base/text/strings.h"
#include "tests/support/temp_folder.h"

namespace velk {
namespace {

using testing::ElementsAre;

TEST(Binary, WritesTheBytesItReadsAndChecksEveryCount) {
    BinaryWriter writer;
    writer.Write<std::int16_t>(-2);
    writer.WriteBigEndian<std::uint16_t>(0x0102);
    writer.Write7BitEncoded(300);
    writer.WriteString("hi");
    // Plain numbers are little-endian, so -2 is fe ff. 300 is split into groups of seven bits, low
    // group first: 44 with the continuation bit is ac, then 02. The text is preceded by its
    // length.
    EXPECT_EQ(ToHex(writer.Written()), "feff0102ac02026869");

    BinaryReader reader(writer.Written());
    EXPECT_EQ(reader.Read<std::int16_t>(), -2);
    EXPECT_EQ(reader.ReadBigEndian<std::uint16_t>(), 0x0102);
    EXPECT_EQ(reader.Read7BitEncoded(), 300u);
    // Three bytes are left here, and two items of two bytes need four. The check does not move the
    // reader, so the string can still be read after it.
    EXPECT_THROW(reader.CheckCount(2, 2), EndOfStreamException);
    EXPECT_THROW(reader.CheckCount(-1), FormatException);
    EXPECT_EQ(reader.ReadString(), "hi");
    EXPECT_THROW(reader.Read<bool>(), EndOfStreamException);
    // The fifth byte carries seven bits where a 32-bit length has room for only four.
    EXPECT_THROW(BinaryReader(AsBytes("\xFF\xFF\xFF\xFF\x7F")).ReadString(), FormatException);
}

TEST(Path, JoinsOnlyNamesThatStayInTheFolder) {
    EXPECT_EQ(Path::JoinSafely("/data", "ui/a..b"), "/data/ui/a..b");
    // Backslashes count as separators too, and ".." is refused as a part even where the result
    // would stay inside, as in the case with backslashes. The explicit length 4 keeps the zero
    // byte within the last name.
    for (const std::string& name :
         std::vector<std::string>{"", "..", "../a", "/etc/a", "\\a", "a/../../b", "a\\..\\b", {"..\0a", 4}})
        EXPECT_THROW(Path::JoinSafely("/data", name), ArgumentException) << name;
}

TEST(File, ReplacesWholeAndReportsFailuresByKind) {
    const test::TempFolder folder;
    const std::string path = folder.Write("a.txt", "old and long");
    folder.Write("sub/plain", "");

    // The new content is shorter than the old, so leftover text would show. The byte order mark is
    // dropped on reading as text.
    File::Replace(path, AsBytes("\xEF\xBB\xBFnew"));
    File::Append(path, AsBytes("er"));
    File::Delete(folder.PathOf("missing"));
    EXPECT_EQ(File::ReadText(path), "newer");
    EXPECT_THROW(File::ReadBytes(folder.PathOf("missing")), FileNotFoundException);
    EXPECT_THROW(File::Replace(folder.PathOf("sub"), AsBytes("x")), IOException);
    // On Linux writing to this device fails for lack of space, which must surface as an error.
    EXPECT_THROW(File::Append("/dev/full", AsBytes("x")), IOException);
    // The pattern also matches a name without a dot, and the list would reveal a stray file left
    // by the failed replacement.
    EXPECT_THAT(Directory::Files(folder.Path(), "*.*", Directory::Depth::Recursive),
                ElementsAre(path, folder.PathOf("sub/plain")));
}

TEST(Crypto, GivesThePublishedTestVectors) {
    EXPECT_EQ(Md5::HexOf(AsBytes("abc")), "900150983cd24fb0d6963f7d28e17f72");

    Bytes key, block;
    for (std::uint8_t i = 0; i < 16; ++i) {
        key.push_back(i);
        // Gives 00, 11, 22 up to ff; 15 * 0x11 is 255, so it still fits a byte.
        block.push_back(i * 0x11);
    }
    const Bytes secret = AesEcb::Encrypt(key, block);
    EXPECT_EQ(ToHex(secret), "691f40f880bf48bf793a4bd923d220f5");
    EXPECT_EQ(AesEcb::Decrypt(key, secret), block);
    // Five bytes are not a whole number of 16-byte blocks.
    EXPECT_THROW(AesEcb::Decrypt(key, AsBytes("short")), ArgumentException);

    EXPECT_EQ(Base64::Encode(AsBytes("foob")), "Zm9vYg==");
    EXPECT_EQ(Base64::Decode("Zm9v\r\nYmE="), ToBytes("fooba"));
    // Covers missing padding, padding in the wrong place or followed by more data, and characters
    // outside the alphabet. Line breaks, as above, are allowed.
    for (const char* bad : {"Zm9", "Zm=v", "Z===", "Zg==Zg==", "Zm9*", "Zm9v----"})
        EXPECT_THROW(Base64::Decode(bad), FormatException) << bad;
}

// The virtual destructor makes the class polymorphic, which the cast back to the derived class
// needs.
struct Save {
    virtual ~Save() = default;
    std::map<std::string, std::vector<std::int16_t>> bags;
    std::optional<std::string> title;
    std::shared_ptr<Save> partner;
    Value extra;
};

struct HeroSave : Save {
    double gold = 0;
};

VELK_REGISTER_TYPE(Save, "Test.Save")
    .Field("bags", &Save::bags)
    .Field("title", &Save::title)
    .Field("partner", &Save::partner)
    .Field("extra", &Save::extra);
VELK_REGISTER_TYPE(HeroSave, "Test.HeroSave").Base<Save>().Field("gold", &HeroSave::gold);

TEST(ObjectSerializer, RestoresAGraphWithItsClassesAndCycles) {
    const auto hero = std::make_shared<HeroSave>();
    const auto pet = std::make_shared<Save>();
    hero->bags = {{"left", {1, -2}}};
    hero->gold = 2.5;
    hero->extra = std::int64_t{7};
    hero->partner = pet;
    pet->partner = hero;
    pet->title = "";
    const Bytes bytes = ObjectSerializer::Serialize(pet);
    // The two objects own each other, so one link is cut to let them be freed. The exchange on the
    // restored pair does the same.
    pet->partner = nullptr;

    const auto newPet = ObjectSerializer::Deserialize(bytes).As<std::shared_ptr<Save>>();
    const auto newHero = std::dynamic_pointer_cast<HeroSave>(std::exchange(newPet->partner, {}));
    ASSERT_TRUE(newHero);
    // The hero must point back to the very object that was returned, not to a copy of it.
    EXPECT_EQ(newHero->partner, newPet);
    EXPECT_EQ(newHero->bags, hero->bags);
    EXPECT_EQ(newHero->gold, 2.5);
    EXPECT_EQ(newHero->extra.As<std::int64_t>(), 7);
    EXPECT_EQ(newHero->title, std::nullopt);
    // An empty title and an absent one stay distinct.
    EXPECT_EQ(newPet->title, "");
}

TEST(ObjectSerializer, RefusesUnregisteredTypesAndCutBytes) {
    struct Unknown {};
    EXPECT_THROW(ObjectSerializer::Serialize(Unknown()), NotSupportedException);

    const Bytes bytes = ObjectSerializer::Serialize(std::make_shared<HeroSave>());
    // Tries each shorter prefix, from no bytes to one byte missing; none may yield a partly built
    // object.
    for (std::size_t size = 0; size < bytes.size(); ++size)
        EXPECT_THROW(ObjectSerializer::Deserialize({bytes.data(), size}), EndOfStreamException) << size;
}

}  // namespace
}  // namespace velk
