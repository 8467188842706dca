#include "fuzz/hosting/paths/octree_queries.h"

namespace velk::SpOctree {

/// Whatever a column file builds must save, load and answer as before.
VELK_FUZZ_TARGET(input) {
    BinaryReader reader(input);
    const fuzz::OctreeQueries queries(reader);
    Octree tree;
    tree.loadFromNav(reader.ReadBytes(reader.Remaining()));
    const auto answers = queries.Ask(tree);

    BinaryWriter image;
    tree.Save(image);
    BinaryReader saved(image.Written());
    Octree loaded;
    try {
        loaded.load(saved);
    } catch (const Exception&) {
        fuzz::Expect(false);
    }
    fuzz::Expect(queries.Ask(loaded) == answers);
}

}  // namespace velk::SpOctree
