/*
 * Converts named parameter texts to typed values and remembers each result under its name. Most
 * public readers pass one map of the shared `Caches` through `ReadNumber` or `ReadArray` to
 * `ConvertOnce`, which tries the map, then fetches the row and runs a converter. `GetString`
 * bypasses the maps and looks up the row on each call. Results outlive a change of database, so
 * `Clear` has to run after one.
 */
#include "config/param_utils.h"

#include "app/support/d.h"
#include "base/text/parse.h"
#include "base/text/strings.h"
#include "config/tables/conf_param.h"

namespace velk::ZoEGame {
namespace {

template <class T>
using Cache = OrderedMap<std::string, T>;

// One map for each reader, not for each parameter: a name read as int and as float is converted
// twice and held in both maps.
struct Caches {
    Cache<int> cacheInts;
    Cache<float> cacheFloats;
    Cache<std::int64_t> cacheLongs;
    Cache<ParamUtils::Array<int>> cacheIntArrays;
    Cache<ParamUtils::Array<int>> cacheIntLists;
    Cache<ParamUtils::Array<float>> cacheFloatArrays;
    Cache<ParamUtils::Array<std::string>> cacheStringArrays;
    Cache<Vector3> cacheVector3Map;
};

Caches& TheCaches() {
    static Caches caches;
    return caches;
}

ConfParam::Ptr FindParam(std::string_view name) {
    ConfParam::Ptr row;
    if (!ConfParam::GetConfig(name, row))
        D::error("can not find ConfParam, {0}", name);
    return row;
}

// The conversion finishes before `cache[name]` creates an entry, so after a throw the next read
// tries again.
template <class T>
T ConvertOnce(Cache<T>& cache, std::string_view name, T (*convert)(const ConfigText& value)) {
    // The pointer is tested, not the value, so a kept 0 or null array is a hit too, and a missing
    // name is logged once for each map until `Clear`.
    if (const T* kept = cache.TryGet(name))
        return *kept;
    const ConfParam::Ptr row = FindParam(name);
    const T result = row ? convert(row->value) : T();
    cache[name] = result;
    return result;
}

template <class T>
T ItemOf(const std::string& text) {
    if constexpr (std::is_same_v<T, std::string>)
        return text;
    else
        return text.empty() ? T() : Parse<T>(text);
}

std::vector<std::string> PiecesOf(const ConfigText& value) {
    return Split(Require(value, "A parameter's value"), ",");
}

template <class T>
T NumberOf(const ConfigText& value) {
    return value ? ItemOf<T>(*value) : T();
}

// Callers share the kept vector, hence the const items in `Array`. `Clear` drops just the map's
// reference; an array that a caller still holds lives on. "3,,5" gives {3, 0, 5} for numbers.
template <class Item>
ParamUtils::Array<Item> ArrayOf(const ConfigText& value) {
    auto items = std::make_shared<std::vector<Item>>();
    for (const std::string& piece : PiecesOf(value))
        items->push_back(ItemOf<Item>(piece));
    return items;
}

// "1.5,2" gives (1.5, 2, 0). Pieces after the third are ignored.
Vector3 VectorOf(const ConfigText& value) {
    const std::vector<std::string> pieces = PiecesOf(value);
    if (pieces.size() < 2)
        return {};
    return {Parse<float>(pieces[0]), Parse<float>(pieces[1]), pieces.size() > 2 ? Parse<float>(pieces[2]) : 0};
}

template <class T>
T ReadNumber(Cache<T>& cache, std::string_view name) {
    return name.empty() ? T() : ConvertOnce(cache, name, &NumberOf<T>);
}

template <class Item>
ParamUtils::Array<Item> ReadArray(Cache<ParamUtils::Array<Item>>& cache, std::string_view name) {
    return name.empty() ? nullptr : ConvertOnce(cache, name, &ArrayOf<Item>);
}

}  // namespace

std::optional<std::string> ParamUtils::GetString(std::string_view name) {
    const ConfParam::Ptr row = name.empty() ? nullptr : FindParam(name);
    return row ? row->value : "";
}

int ParamUtils::IntParse(std::string_view name) {
    return ReadNumber(TheCaches().cacheInts, name);
}

float ParamUtils::FloatParse(std::string_view name) {
    return ReadNumber(TheCaches().cacheFloats, name);
}

std::int64_t ParamUtils::LongParse(std::string_view name) {
    return ReadNumber(TheCaches().cacheLongs, name);
}

ParamUtils::Array<int> ParamUtils::IntArrayParse(std::string_view name) {
    return ReadArray(TheCaches().cacheIntArrays, name);
}

ParamUtils::Array<int> ParamUtils::IntListParse(std::string_view name) {
    return ReadArray(TheCaches().cacheIntLists, name);
}

ParamUtils::Array<float> ParamUtils::FloatArrayParse(std::string_view name) {
    return ReadArray(TheCaches().cacheFloatArrays, name);
}

ParamUtils::Array<std::string> ParamUtils::StringArrayParse(std::string_view name) {
    return ReadArray(TheCaches().cacheStringArrays, name);
}

Vector3 ParamUtils::Vector3Parse(std::string_view name) {
    return ConvertOnce(TheCaches().cacheVector3Map, name, &VectorOf);
}

void ParamUtils::Clear() {
    TheCaches() = {};
}

}  // namespace velk::ZoEGame
