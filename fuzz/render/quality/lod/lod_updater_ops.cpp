/*
 * Applies random operations to an updater and to a plain list of groups, then compares the two
 * after each operation. A pass hands results to the callbacks, which update the group, file it
 * again and sometimes remove one, so the comparison waits until the pass has returned. The main
 * loop and the callbacks read from the same Reader, which makes the bytes a callback takes shift
 * the operations that follow.
 */
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "fuzz/support/target.h"
#include "render/quality/lod/lod_dis_updater.h"

namespace velk {
namespace {

using Quarv::LodDisUpdater;

constexpr Vector4 EDGES{10, 20, 40, 80};
constexpr Vector3 BUFFERS{5, 5, 15};

/// The bytes, read one at a time, 0 past the end.
struct Reader {
    ByteView bytes;
    std::size_t at = 0;
    bool More() const { return at < bytes.size(); }
    int Next() { return More() ? bytes[at++] : 0; }
};

struct Group {
    Vector3 pos;
    int lod = 4;
    bool next = false;
    std::uint32_t handle = 0;
    // Cleared on removal, but the group stays in the list, so later operations can try its stale
    // handle.
    bool live = true;
};

/// Random adds, re-files, removals and passes against a model of which groups are filed; callbacks re-file their own
/// record and remove others while results are being delivered.
struct Model {
    LodDisUpdater updater;
    // Callbacks hold raw Group pointers. Growing the vector moves the unique_ptrs, not the groups,
    // so those pointers stay valid.
    std::vector<std::unique_ptr<Group>> groups;
    // Must be set before the first pass, because callbacks read through it.
    Reader* reader = nullptr;

    // Depends on the group's current lod and next, so both must be updated before the group is
    // filed again.
    Vector3 Thresholds(const Group& group) const {
        return LodDisUpdater::CalculateCheckDisSQ(group.lod, group.next, 0, 4, EDGES, BUFFERS);
    }
    LodDisUpdater::DOnLodChanged Callback(Group* group) {
        return [this, group](int change, bool load) {
            // Fails if a group removed earlier in the same pass still gets its result.
            fuzz::Expect(group->live);
            fuzz::Expect(change >= -1 && change <= 1);
            group->lod += change;
            group->next = load;
            // Filing comes before the removal below, which may pick this very group. Once the
            // input has run out, Next() gives 0, so each callback removes group 0.
            fuzz::Expect(updater.ResetStaticLod(group->handle, group->pos, Thresholds(*group), Callback(group)));
            if (reader->Next() % 4 == 0)
                Remove(reader->Next());
        };
    }
    void Add(int x, int z, int lod) {
        auto group = std::make_unique<Group>();
        // Bytes 0 to 255 become -89.6 to 88.9. Steps of 0.7 mostly miss the eighths that the
        // updater stores, so its rounding is exercised.
        group->pos = {static_cast<float>(x - 128) * 0.7f, 0, static_cast<float>(z - 128) * 0.7f};
        // One byte sets both fields: 130 gives level 4 with next true.
        group->lod = lod % 6;
        group->next = lod >= 128;
        group->handle = updater.AddStaticLod(group->pos, Thresholds(*group), Callback(group.get()));
        fuzz::Expect(group->handle != LodDisUpdater::InvalidHandle);
        groups.push_back(std::move(group));
    }
    void Remove(int which) {
        if (groups.empty())
            return;
        Group& group = *groups[static_cast<std::size_t>(which) % groups.size()];
        // The first removal of a handle must succeed and a repeated one must be refused.
        fuzz::Expect(updater.RemoveStaticLod(group.handle) == group.live);
        group.live = false;
    }
    void Check() const {
        int live = 0, nextLoad = 0;
        for (const auto& group : groups) {
            fuzz::Expect(updater.ValidateHandle(group->handle) == group->live);
            if (!group->live)
                continue;
            ++live;
            // A negative z marks a group that counts towards the next-level loads; the comparison
            // adds 1 or 0.
            nextLoad += Thresholds(*group).z < 0;
            const auto record = updater.FindRecord(group->handle);
            fuzz::Expect(record.has_value());
            // Positions are stored in eighths, rounded to the nearest: 0.7 * 8 = 5.6 is stored as
            // 6.
            fuzz::Expect(record->pos[0] == static_cast<int>(std::nearbyint(group->pos.x * 8)));
            fuzz::Expect(record->pos[2] == static_cast<int>(std::nearbyint(group->pos.z * 8)));
        }
        fuzz::Expect(updater.StaticLodsCount() == live);
        fuzz::Expect(updater.StaticLodsNextLodLoadCount() == nextLoad);
    }
};

}  // namespace

VELK_FUZZ_TARGET(input) {
    Reader reader{input};
    Model model;
    model.reader = &reader;
    // Check walks all groups after each operation, so the cap keeps long inputs from becoming
    // slow.
    while (reader.More() && model.groups.size() < 2000) {
        switch (reader.Next() % 5) {
            case 0:
            case 1: {
                const int x = reader.Next(), z = reader.Next();
                model.Add(x, z, reader.Next());
                break;
            }
            case 2: model.Remove(reader.Next()); break;
            case 3: {
                if (model.groups.empty())
                    break;
                Group& group = *model.groups[static_cast<std::size_t>(reader.Next()) % model.groups.size()];
                group.lod = reader.Next() % 6;
                group.next = !group.next;
                // Removed groups are picked too, and filing them must return false. Their changed
                // lod and next do no harm, since Check skips them.
                const bool filed = model.updater.ResetStaticLod(group.handle, group.pos, model.Thresholds(group),
                                                                model.Callback(&group));
                fuzz::Expect(filed == group.live);
                break;
            }
            default: {
                const int x = reader.Next(), z = reader.Next();
                model.updater.UpdateStaticLods({static_cast<float>(x - 128), 0, static_cast<float>(z - 128)});
            }
        }
        model.Check();
    }
}

}  // namespace velk
