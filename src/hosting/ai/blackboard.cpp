#include "hosting/ai/blackboard.h"

#include <cmath>
#include <limits>

#include "base/text/parse.h"

namespace velk::AIBT {
namespace {

template <class To, class From>
To ConvertNumber(From number) {
    if constexpr (std::is_integral_v<To> && std::is_integral_v<From>) {
        if (!std::in_range<To>(number))
            throw OverflowException("The blackboard's value does not fit.");
    } else if constexpr (std::is_integral_v<To>) {
        constexpr auto LOWEST = static_cast<From>(std::numeric_limits<To>::min());
        number = std::nearbyint(number);
        if (!(number >= LOWEST && number < -LOWEST))
            throw OverflowException("The blackboard's value does not fit.");
    }
    return static_cast<To>(number);
}

template <class To, class From, class... Others>
To ConvertAnyOf(const Value& value) {
    if (const From* number = value.Peek<From>())
        return ConvertNumber<To>(*number);
    if constexpr (sizeof...(Others) > 0)
        return ConvertAnyOf<To, Others...>(value);
    else
        throw InvalidCastException("The blackboard's " + value.TypeName() + " is no number.");
}

template <class Number>
Number NumberOf(const std::shared_ptr<BlackboardParam>& entry, Number defaultValue) {
    if (!entry)
        return defaultValue;
    if (entry->Value.IsEmpty())
        return 0;
    if (const auto* text = entry->Value.Peek<std::string>())
        return Parse<Number>(*text);
    return ConvertAnyOf<Number, int, float, long, double, long long, short, signed char, unsigned, unsigned long,
                        unsigned long long, unsigned short, unsigned char>(entry->Value);
}

}  // namespace

void Blackboard::Set(std::string key, Value value) {
    WriteTarget().insert_or_assign(std::move(key), std::make_shared<SnapBoardParam>(std::move(value)));
}

void Blackboard::Set(std::string key, Value value, int millis) {
    WriteTarget().insert_or_assign(std::move(key), std::make_shared<TimeBlackBoardParam>(std::move(value), millis));
}

void Blackboard::SetApplyIfAbsent(std::string key, Action<> value, int millis) {
    if (!WriteTarget().contains(key))
        WriteTarget().Add(std::move(key), std::make_shared<FunctionalParam>(std::move(value), millis));
}

Value Blackboard::GetValue(std::string_view key) const {
    const auto entry = GetParam(key);
    return entry ? entry->Value : Value();
}

std::int32_t Blackboard::GetIntValue(std::string_view key, std::int32_t defaultValue) const {
    return NumberOf(GetParam(key), defaultValue);
}

std::int64_t Blackboard::GetLongValue(std::string_view key, std::int64_t defaultValue) const {
    return NumberOf(GetParam(key), defaultValue);
}

float Blackboard::GetFloatValue(std::string_view key, float defaultValue) const {
    return NumberOf(GetParam(key), defaultValue);
}

void Blackboard::ComputeIfPresent(const std::string& key, FunctionRef<Value(const std::string&, const Value&)> action) {
    if (const auto entry = GetParam(key))
        entry->Value = action(key, entry->Value);
}

bool Blackboard::Remove(const std::string& key) {
    return m_isUpdating ? m_paramMap.contains(key) && m_removeParams.insert(key) : m_paramMap.erase(key);
}

void Blackboard::Clear() {
    ++m_generation;
    m_paramMap.clear();
}

void Blackboard::Update() {
    m_isUpdating = true;
    TickEntries();
    m_isUpdating = false;
    ApplyPending();
}

void Blackboard::TickEntries() {
    const unsigned generation = m_generation;
    // Copied, since an expiry action may clear the map.
    for (auto [key, entry] : m_paramMap) {
        const std::int64_t now = HostingServer::Time::Now();
        entry->Update(now);
        if (entry->IsExpired(now))
            m_removeParams.insert(key);
        if (m_generation != generation)
            return;
    }
}

void Blackboard::ApplyPending() {
    ++m_generation;
    for (auto& [key, entry] : std::exchange(m_addParams, {}))
        m_paramMap.insert_or_assign(key, std::move(entry));
    for (const std::string& key : std::exchange(m_removeParams, {}))
        m_paramMap.erase(key);
}

}  // namespace velk::AIBT
