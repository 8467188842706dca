/*
 * Checks the reflection layer: Value, which holds one object of any type, and Type, which creates
 * objects and reaches their members by name. Monk, with two polymorphic bases and private fields,
 * is the main subject, because names and pointers must be resolved through either base. A counting
 * type follows copies and moves, so that a leaked or doubly destroyed value shows as a wrong
 * number.
 */
#include <gmock/gmock.h>

#include <array>
#include <map>

#include "base/reflection/describe.h"

namespace velk {
namespace {

enum class Mood : std::uint8_t { Calm, Angry = 7 };

struct Named {
    virtual ~Named() = default;
    std::string name = "nobody";
};

struct Fighter {
    virtual ~Fighter() = default;
    int Hit(int damage) { return health -= damage; }
    int health = 10;
};

// Two bases with data cannot share one address, so a pointer to the whole object must be adjusted
// to reach at least one of them.
class Monk : public Named, public Fighter {
public:
    // As a member it can name the private fields, which a registration outside the class could
    // not.
    static void Describe(TypeBuilder<Monk>& type) {
        type.Base<Named>().Base<Fighter>().Field("scores", &Monk::m_scores).Field("friend", &Monk::m_friend);
        type.Property("mood", &Monk::GetMood, &Monk::SetMood).Method("Greet", &Monk::Greet);
    }

    static std::string Greet(std::string_view whom) { return "hello " + std::string(whom); }
    Mood GetMood() const { return m_mood; }
    void SetMood(Mood mood) { m_mood = mood; }

private:
    std::map<std::string, std::vector<bool>> m_scores;
    std::shared_ptr<Monk> m_friend;
    Mood m_mood = Mood::Calm;
};

VELK_REGISTER_ENUM(Mood, "Test.Mood", {{"Calm", Mood::Calm}, {"Angry", Mood::Angry}});
// Adds no fields here, since Describe supplies them. It also comes before the registrations of
// both bases, yet their members are found below.
VELK_REGISTER_TYPE(Monk, "Test.Monk");
VELK_REGISTER_TYPE(Named, "Test.Named").Field("name", &Named::name);
VELK_REGISTER_TYPE(Fighter, "Test.Fighter").Field("health", &Fighter::health).Method("Hit", &Fighter::Hit);

TEST(Value, IsReadOnlyAsItsExactType) {
    EXPECT_EQ(Value(5).As<int>(), 5);
    // No numeric conversion takes place, not even a widening one; the stored type must match.
    EXPECT_THROW(Value(5).As<std::int64_t>(), InvalidCastException);
    EXPECT_THROW(Value().As<int>(), NullReferenceException);
    EXPECT_TRUE(Value("text").Is<std::string>());
    // An empty optional leaves nothing in the value, while an optional may be read from a value
    // holding its plain type.
    EXPECT_TRUE(Value(std::optional<int>()).IsEmpty());
    EXPECT_EQ(Value(5).As<std::optional<int>>(), 5);
    EXPECT_EQ(Value().As<std::shared_ptr<Monk>>(), nullptr);
    EXPECT_TRUE(Value(5) == Value(5));
    EXPECT_FALSE(Value(5) == Value(5.0));
    EXPECT_TRUE(Value(std::vector<Value>{1, "a"}) == Value(std::vector<Value>{1, "a"}));
}

/// Counts its live copies; `SIZE` decides whether a value keeps it in place or on the heap.
template <std::size_t SIZE>
struct Counted {
    explicit Counted(int& live) : live(&live) { ++live; }
    Counted(const Counted& other) : live(other.live) { ++*live; }
    // A move adds one as well, because the source still lives until its own destructor runs.
    Counted(Counted&& other) noexcept : live(other.live) { ++*live; }
    // Assigning a Value must therefore destroy the old content and construct the new one.
    Counted& operator=(const Counted&) = delete;
    ~Counted() { --*live; }
    bool operator==(const Counted& other) const { return live == other.live; }

    int* live;
    std::array<char, SIZE> padding{};
};

template <class T>
void ExpectEveryCopyAndMoveToKeepItAliveExactly() {
    int live = 0;
    {
        Value first = T(live);
        Value copy = first;
        Value moved = std::move(first);
        // The source is emptied by the move, so two objects are alive: the one in copy and the one
        // in moved.
        EXPECT_TRUE(first.IsEmpty());
        EXPECT_EQ(live, 2);
        EXPECT_TRUE(copy == moved);

        copy = moved;
        // Assigning a value to itself must not destroy the content before copying it.
        copy = static_cast<const Value&>(copy);
        moved = Value(7);
        EXPECT_EQ(live, 1);
        // Five copies and the original make six. Growing the vector relocates the elements, and
        // pushing the original moves it in, so the number stays at six.
        std::vector<Value> many(5, copy);
        many.reserve(100);
        many.push_back(std::move(copy));
        EXPECT_EQ(live, 6);
        EXPECT_EQ(many.back().Peek<T>()->live, &live);
        many.erase(many.begin(), many.begin() + 3);
        EXPECT_EQ(live, 3);
        // The target's old object is destroyed and the source left empty, which brings three down
        // to two.
        many[0] = std::move(many[1]);
        EXPECT_EQ(live, 2);
    }
    EXPECT_EQ(live, 0);
}

TEST(Value, HoldsWhatItHoldsForExactlyAsLongAsItHoldsIt) {
    ExpectEveryCopyAndMoveToKeepItAliveExactly<Counted<8>>();
    ExpectEveryCopyAndMoveToKeepItAliveExactly<Counted<64>>();

    const auto monk = std::make_shared<Monk>();
    Value text = std::string(100, 'x');
    Value pointer = monk;
    Value base = std::static_pointer_cast<Fighter>(monk);
    // Swaps a long string with a shared pointer, two contents of different kinds and sizes.
    std::swap(text, pointer);
    EXPECT_EQ(pointer.As<std::string>(), std::string(100, 'x'));
    EXPECT_EQ(text.As<std::shared_ptr<Named>>(), monk);
    // One value was stored as a Monk pointer and the other as a Fighter pointer; they are equal
    // because they refer to the same object. The target address is that of the whole object, not
    // of its Fighter part.
    EXPECT_TRUE(text == base);
    EXPECT_EQ(base.Target().address, monk.get());
    // The owners are the local pointer and the two values; the pointers read out above were
    // temporary.
    EXPECT_EQ(monk.use_count(), 3);
}

TEST(Value, GivesTheTextOfWhatItHolds) {
    // A number without a name in the enum is given as digits, and a pointer gives the registered
    // name of its object's type.
    for (const auto& [value, text] :
         std::vector<std::pair<Value, const char*>>{{true, "True"},
                                                    {0.1f, "0.1"},
                                                    {Mood::Angry, "Angry"},
                                                    {Mood{3}, "3"},
                                                    {nullptr, ""},
                                                    {std::make_shared<Monk>(), "Test.Monk"}})
        EXPECT_EQ(value.ToString(), text);
}

TEST(Type, AnObjectMadeByNameIsReachedThroughEveryBase) {
    const Type& type = *Type::Find("Test.Monk");
    const Value monk = type.Create();
    void* address = monk.Target().address;

    type.SetMember(address, "mood", Mood::Angry);
    // The address is the Monk's, but health lives in Fighter, so the type must adjust it. Hit then
    // takes 4 from 30.
    type.SetMember(address, "health", 30);
    EXPECT_EQ(type.FindMethod("Hit", 1)->Invoke(monk.Target(), std::vector<Value>{4}).As<int>(), 26);

    const auto fighter = monk.As<std::shared_ptr<Fighter>>();
    EXPECT_EQ(fighter->health, 26);
    // The pointer is typed as Fighter, yet the object's real type lets it be read as a Monk. A
    // plain Named below is refused.
    EXPECT_EQ(Value(fighter).As<std::shared_ptr<Monk>>()->GetMood(), Mood::Angry);
    EXPECT_EQ(type.GetMember(address, "name").As<std::string>(), "nobody");
    EXPECT_FALSE(Value(std::make_shared<Named>()).Is<std::shared_ptr<Monk>>());

    std::vector<std::string> fields;
    type.ForEachField(address, [&](const FieldInfo& field, void*) { fields.push_back(field.name); });
    // Base fields come first, in the order the bases were declared. The mood is a property and so
    // is not listed.
    EXPECT_THAT(fields, testing::ElementsAre("name", "health", "scores", "friend"));
}

TEST(Type, RefusesCallsAndWritesThatDoNotFit) {
    const Type& type = TypeOf<Monk>();
    const MethodInfo& greet = *type.FindMethod("Greet");
    Monk monk;

    // A static method needs no target, whereas Hit, a member function, is refused without one.
    EXPECT_EQ(greet.Invoke({}, std::vector<Value>{"you"}).As<std::string>(), "hello you");
    EXPECT_THROW(greet.Invoke({}), ArgumentException);
    EXPECT_THROW(greet.Invoke({}, std::vector<Value>{1}), InvalidCastException);
    EXPECT_THROW(type.FindMethod("Hit")->Invoke({}, std::vector<Value>{1}), ArgumentException);
    EXPECT_THROW(type.SetMember(&monk, "height", 1), ArgumentException);
    EXPECT_EQ(type.FindMethod("Hit", 2), nullptr);

    Mood mood{};
    // 256 does not fit the enum's single byte; cutting it down would give 0, which is Calm.
    EXPECT_FALSE(TypeOf<Mood>().GetShape().writeInteger(&mood, 256));
}

}  // namespace
}  // namespace velk
