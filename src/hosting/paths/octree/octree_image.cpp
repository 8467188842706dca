/*
 * Stores an octree as a FlatBuffers image behind a small header, and reads it back after checking
 * it. Save and load must agree on the order and width of the header's fields. Both end in
 * UseImage, which takes over the bytes and turns queries to them. The in-memory root is left as it
 * is, so a block added later shows up in queries only after another Save.
 */
#include "base/errors.h"
#include "hosting/paths/octree/node_access.h"
#include "hosting/paths/octree/octree.h"

namespace velk::SpOctree {
namespace {

using NodeOffset = flatbuffers::Offset<FlatOctNode>;

bool IsWellFormed(const FlatOctNode& node) {
    if (node.TreeH() < 0 || node.TreeH() > Octree::MAX_DEEP)
        return false;
    if (!HasChildren(node))
        return true;
    const auto& children = *node.Childrens();
    return children.size() == OCTANTS && std::all_of(children.begin(), children.end(), [&](const FlatOctNode* child) {
               // An absent child is stored as an empty table of height 0, so the height rule binds
               // only children that hold a block.
               return (child->Block() == 0 || child->TreeH() == node.TreeH() - 1) && IsWellFormed(*child);
           });
}

bool IsSoundImage(const Bytes& image) {
    // The verifier takes only buffers below this size, so the test has to come before it is built.
    if (image.size() >= FLATBUFFERS_MAX_BUFFER_SIZE)
        return false;
    // In a tree every table has an offset of its own. An image that shares tables could be endless to walk.
    const auto maxTables = static_cast<flatbuffers::uoffset_t>(image.size() / sizeof(flatbuffers::uoffset_t));
    // Heights from MAX_DEEP down to 0 make MAX_DEEP + 1 nested tables.
    flatbuffers::Verifier verifier(image.data(), image.size(), Octree::MAX_DEEP + 1, maxTables);
    // IsWellFormed follows offsets inside the image, so it may run only once the verifier has
    // accepted them.
    return VerifyFlatOctNodeBuffer(verifier) && IsWellFormed(*GetFlatOctNode(image.data()));
}

}  // namespace

std::uint32_t Octree::buildNode(flatbuffers::FlatBufferBuilder& builder, const OctNode& node) {
    if (!node.childrens)
        return CreateFlatOctNode(builder, node.Block, node.TreeH).o;
    std::array<NodeOffset, OCTANTS> children;
    for (int octant = 0; octant < OCTANTS; ++octant) {
        const OctNode* child = ChildOf(node, octant);
        // A vector of tables has no null entries, so an absent child needs a placeholder. Children
        // are written before their parent because FlatBuffers cannot build one table inside
        // another.
        children[octant] = child ? NodeOffset(buildNode(builder, *child)) : CreateFlatOctNode(builder);
    }
    return CreateFlatOctNode(builder, node.Block, node.TreeH, builder.CreateVector(children.data(), children.size())).o;
}

void Octree::Save(BinaryWriter& stream) {
    if (!root)
        throw InvalidOperationException("The octree has no in-memory tree to save");
    flatbuffers::FlatBufferBuilder builder;
    FinishFlatOctNodeBuffer(builder, NodeOffset(buildNode(builder, *root)));
    // Copied out because the builder frees its buffer at the end of this method.
    Bytes image(builder.GetBufferPointer(), builder.GetBufferPointer() + builder.GetSize());

    for (const std::int32_t side : {Length, Width, Height})
        stream.Write(side);
    stream.Write(TreeDeep);
    for (const float coordinate : {Offset.x, Offset.y, Offset.z})
        stream.Write(coordinate);
    stream.Write(static_cast<std::int32_t>(image.size()));
    // No unused space precedes the data.
    stream.Write(std::int32_t{0});
    // Has to come before the move below, which gives the bytes away.
    stream.WriteBytes(image);
    UseImage(std::move(image));
}

void Octree::load(BinaryReader& stream) {
    const auto length = stream.Read<std::int32_t>();
    const auto width = stream.Read<std::int32_t>();
    const auto height = stream.Read<std::int32_t>();
    const auto treeDeep = stream.Read<std::int16_t>();
    const Vector3 offset{stream.Read<float>(), stream.Read<float>(), stream.Read<float>()};
    const auto size = stream.Read<std::int32_t>();
    const auto dataStart = stream.Read<std::int32_t>();
    // This also refuses a size of 0 or less, since no start can then be both at least 0 and below
    // it.
    if (dataStart < 0 || dataStart >= size)
        throw FormatException("The octree image's data starts outside its buffer");

    // The copy also aligns the data.
    const ByteView data = stream.ReadBytes(size).subspan(dataStart);
    Bytes image(data.begin(), data.end());
    if (!IsSoundImage(image))
        throw FormatException("The octree image is damaged");

    Length = length;
    Width = width;
    Height = height;
    // The image does not carry MinHeight, so a load puts it back to 0.
    MinHeight = 0;
    TreeDeep = treeDeep;
    Offset = offset;
    UseImage(std::move(image));
}

void Octree::UseImage(Bytes image) {
    m_image = std::move(image);
    // Taken after the move, because it points into `m_image`; replacing those bytes without
    // renewing it would leave it dangling.
    m_flatRoot = GetFlatOctNode(m_image.data());
    UseLoadData = true;
}

}  // namespace velk::SpOctree
