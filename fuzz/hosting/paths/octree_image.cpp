/*
 * Loads an octree image directly from the input and runs the leading queries on it.
 */
#include "fuzz/hosting/paths/octree_queries.h"

namespace velk::SpOctree {

VELK_FUZZ_TARGET(input) {
    BinaryReader reader(input);
    const fuzz::OctreeQueries queries(reader);
    Octree tree;
    tree.load(reader);
    queries.Ask(tree);
}

}  // namespace velk::SpOctree
