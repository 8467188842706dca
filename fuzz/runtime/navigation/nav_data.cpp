#include <bit>
#include <cstring>

#include "fuzz/support/target.h"
#include "runtime/navigation/library/path_finding.h"
#include "runtime/navigation/nav_data_format.h"
#include "runtime/navigation/nav_mesh_area.h"
#include "runtime/navigation/nav_mesh_builder.h"
#include "runtime/physics/box_collider.h"
#include "runtime/scene/scene_object.h"

namespace velk {
namespace {

/// A small real file: a floor, a box on it and a pool of water.
const Bytes& RealFile() {
    static const Bytes file = [] {
        const auto box = [](Vector3 at, Vector3 size) {
            const Ref<SceneObject> object = SceneObject::Create("Box");
            object->GetTransform()->SetPosition(at);
            const Ref<BoxCollider> collider = object->AddComponent<BoxCollider>();
            collider->SetSize(size);
            return collider;
        };
        box({0, -0.5f, 0}, {8, 1, 8});
        box({1, 0.5f, 1}, {2, 1, 2});
        const Ref<BoxCollider> pool = box({-2, 0.2f, -2}, {2, 0.4f, 2});
        pool->SetIsTrigger(true);
        pool->GetSceneObject()->AddComponent<NavMeshArea>();
        NavMeshSettings settings;
        settings.cellSize = 0.3f;
        settings.tileSize = 16;
        return BuildNavMesh(settings);
    }();
    return file;
}

/// The real file with the input's changes: a cut, then bytes overwritten at offsets.
Bytes Damage(ByteView changes) {
    Bytes file = RealFile();
    if (changes.size() >= 2) {
        const std::size_t cut = (changes[0] | changes[1] << 8) % (file.size() + 1);
        if (changes[0] & 1)
            file.resize(cut);
        changes = changes.subspan(2);
    }
    for (; changes.size() >= 3 && !file.empty(); changes = changes.subspan(3))
        file[(changes[0] | changes[1] << 8) % file.size()] = changes[2];
    return file;
}

/// A text asset's bytes end in a zero. A length in the header beyond the bytes is a promise that the caller broke,
/// which no loader without a length can see: it is made true.
void AsAnAssetHoldsIt(Bytes& file) {
    const std::size_t size = file.size();
    file.push_back(0);
    if (size < NavDataFormat::PREFIX_SIZE)
        return;
    unsigned long long stated = 0;
    for (std::size_t i = 8; i < 16; ++i) {
        const std::uint8_t c = file[i];
        const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (digit < 0)
            return;
        stated = stated << 4 | static_cast<unsigned>(digit);
    }
    if (stated > size)
        for (int i = 0; i < 8; ++i)
            file[8 + static_cast<std::size_t>(i)] =
                static_cast<std::uint8_t>("0123456789ABCDEF"[(size >> (28 - 4 * i)) & 15]);
}

/// Points and numbers from the input, NaN and huge ones included.
class Numbers {
public:
    explicit Numbers(ByteView bytes) : m_bytes(bytes) {}

    float Next() {
        float value = 0;
        if (m_bytes.size() >= 4) {
            std::memcpy(&value, m_bytes.data() + m_at % (m_bytes.size() - 3), sizeof value);
            m_at += 4;
        }
        return value;
    }

    void Point(float* p) {
        for (int i = 0; i < 3; ++i)
            p[i] = Next();
    }

private:
    ByteView m_bytes;
    std::size_t m_at = 0;
};

void Query(ByteView input) {
    Numbers numbers(input);
    float a[3], b[3];
    for (int round = 0; round < 4; ++round) {
        numbers.Point(a);
        numbers.Point(b);
        const int flags = static_cast<int>(std::bit_cast<std::uint32_t>(numbers.Next()) & 0xffff);
        float *path = nullptr, *hit = nullptr, *normal = nullptr;
        int length = 0;
        if (FindNavPath(a, b, flags | 1, &path, &length, round & 1))
            fuzz::Expect(path && length % 3 == 0 && length >= 3);
        ClearIntPtr(path);
        if (Raycast(a, b, flags | 1, &hit, &normal))
            fuzz::Expect(hit && normal);
        ClearIntPtr(hit);
        ClearIntPtr(normal);
        GetPolyHeight(a, flags);
        IsWalkable(a, flags, round & 1);
        const int obstacle = AddCylinderObstacle(a, numbers.Next(), numbers.Next());
        const float half[3] = {numbers.Next(), numbers.Next(), numbers.Next()};
        AddBoxObstacle(b, half, numbers.Next());
        UpdateObstacle();
        IsPosInBlock(b);
        RemoveObstacle(obstacle);
    }
    UpdateObstacle();
}

}  // namespace

VELK_FUZZ_TARGET(input) {
    if (input.empty())
        return;
    // Even: the input is a file. Odd: it damages a real one.
    Bytes file = input[0] % 2 == 0 ? Bytes(input.begin() + 1, input.end()) : Damage(input.subspan(1));
    AsAnAssetHoldsIt(file);
    if (LoadNavData(file.data()))
        Query(input);
    UnLoadNavData();
}

}  // namespace velk
