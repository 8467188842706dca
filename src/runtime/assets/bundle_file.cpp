/*
 * Writes and reads the bundle format: a header, an index of fixed-size records with the names
 * behind them, and then the payloads. Encode puts the three together in memory. The constructor
 * reads back and checks the header and the index; Read then finds a name in the index and fetches
 * just that payload from the disk. Offsets count from the start of the names or of the payloads,
 * not of the file.
 */
#include "runtime/assets/bundle_file.h"

#include <zlib.h>

#include <utility>

#include "base/errors.h"
#include "base/io/binary.h"
#include "base/text/format.h"

namespace velk {
namespace {

constexpr std::string_view MAGIC = "VELKBNDL";
// 8 bytes of magic, 4 of version, 8 of file size, 4 of index size and 4 of index checksum.
constexpr std::size_t HEADER_SIZE = 28;
constexpr std::size_t COUNT_SIZE = 4;
// The name's offset and size (4 and 4), then the payload's offset (8), size (4) and checksum (4).
constexpr std::size_t RECORD_SIZE = 24;

std::uint32_t Checksum(ByteView bytes) {
    return static_cast<std::uint32_t>(crc32_z(0, bytes.data(), bytes.size()));
}

std::uint32_t Narrow(std::size_t size) {
    if (!std::in_range<std::uint32_t>(size))
        throw OverflowException("A bundle's index and entries must each stay below 4 GB.");
    return static_cast<std::uint32_t>(size);
}

void RequireSound(bool sound) {
    if (!sound)
        throw FormatException("The bundle is damaged or cut short.");
}

Bytes EncodePayload(const BundleEntry& entry) {
    BinaryWriter payload;
    payload.Write7BitEncoded(entry.references.size());
    for (const std::string& reference : entry.references)
        payload.WriteString(reference);
    // Its length is not written: the content is whatever follows the references.
    payload.WriteBytes(entry.content);
    return payload.Take();
}

}  // namespace

struct BundleFile::Record {
    // Points into the index, so it must not outlive the BundleFile.
    std::string_view name;
    std::uint64_t offset;
    std::uint32_t size;
    std::uint32_t checksum;
};

Bytes BundleFile::Encode(std::vector<BundleEntry> entries) {
    // Find's binary search needs this order; it also makes repeated names neighbours, and the
    // output independent of the order given.
    std::ranges::sort(entries, {}, &BundleEntry::name);
    if (const auto twice = std::ranges::adjacent_find(entries, {}, &BundleEntry::name); twice != entries.end())
        throw ArgumentException("'" + twice->name + "' is in the bundle twice.", "entries");

    BinaryWriter index, names, payloads;
    index.Write(Narrow(entries.size()));
    // For a.png and b.png with payloads of 100 and 50 bytes, the names start at 0 and 5 and the
    // payloads at 0 and 100. The index takes 4 + 2 * 24 + 10 = 62 bytes, so the payloads begin at
    // byte 90 of a file of 240.
    for (const BundleEntry& entry : entries) {
        const Bytes payload = EncodePayload(entry);
        index.Write(Narrow(names.Written().size()));
        index.Write(Narrow(entry.name.size()));
        index.Write<std::uint64_t>(payloads.Written().size());
        index.Write(Narrow(payload.size()));
        index.Write(Checksum(payload));
        names.WriteBytes(AsBytes(entry.name));
        payloads.WriteBytes(payload);
    }
    index.WriteBytes(names.Written());

    BinaryWriter file;
    file.WriteBytes(AsBytes(MAGIC));
    file.Write(VERSION);
    file.Write<std::uint64_t>(HEADER_SIZE + index.Written().size() + payloads.Written().size());
    file.Write(Narrow(index.Written().size()));
    file.Write(Checksum(index.Written()));
    file.WriteBytes(index.Written());
    file.WriteBytes(payloads.Written());
    return file.Take();
}

BundleFile::BundleFile(const std::string& path)
    : m_file(path, FileStream::Mode::Read), m_size(static_cast<std::uint64_t>(m_file.Length())) {
    RequireSound(m_size >= HEADER_SIZE);
    const Bytes headerBytes = m_file.ReadAt(0, HEADER_SIZE);
    BinaryReader header(headerBytes);
    if (AsText(header.ReadBytes(MAGIC.size())) != MAGIC)
        throw FormatException("The file is not a bundle.");
    if (const auto version = header.Read<std::uint32_t>(); version != VERSION)
        throw FormatException(Format("The bundle has version {0}; this build reads version {1}.", version, VERSION));
    RequireSound(header.Read<std::uint64_t>() == m_size);

    const auto indexSize = header.Read<std::uint32_t>();
    RequireSound(indexSize <= m_size - HEADER_SIZE);
    m_index = m_file.ReadAt(HEADER_SIZE, indexSize);
    RequireSound(header.Read<std::uint32_t>() == Checksum(m_index));

    BinaryReader index(m_index);
    // RecordAt cuts up the index by this count, so it has to fit the bytes that are there.
    m_count = index.CheckCount(index.Read<std::uint32_t>(), RECORD_SIZE);
}

BundleEntry BundleFile::Read(std::string_view name) const {
    const std::optional<std::size_t> position = Find(name);
    if (!position)
        throw KeyNotFoundException(Format("The bundle holds no '{0}'.", name));
    const Record record = RecordAt(*position);
    const std::uint64_t start = HEADER_SIZE + m_index.size();
    // Subtracting, not adding, keeps a huge offset from wrapping round. With 240 bytes and a start
    // at 90, 150 are left: offset 100 with size 50 passes, with size 51 it does not.
    RequireSound(record.offset <= m_size - start && record.size <= m_size - start - record.offset);
    Bytes payload = m_file.ReadAt(static_cast<std::int64_t>(start + record.offset), record.size);
    RequireSound(record.checksum == Checksum(payload));

    BundleEntry entry{std::string(name)};
    BinaryReader reader(payload);
    for (std::size_t left = reader.CheckCount(reader.Read7BitEncoded()); left > 0; --left)
        entry.references.push_back(reader.ReadString());
    payload.erase(payload.begin(), payload.begin() + static_cast<std::ptrdiff_t>(reader.Position()));
    entry.content = std::move(payload);
    return entry;
}

BundleFile::Record BundleFile::RecordAt(std::size_t position) const {
    const std::string_view names = AsText(m_index).substr(COUNT_SIZE + m_count * RECORD_SIZE);
    BinaryReader reader(ByteView(m_index).subspan(COUNT_SIZE + position * RECORD_SIZE, RECORD_SIZE));
    // Clamped, not refused, so that looking through one bad bundle can't fail the loads of the others.
    const std::size_t nameStart = std::min<std::size_t>(reader.Read<std::uint32_t>(), names.size());
    // The braces evaluate their parts from left to right, which keeps the reads in the order of
    // the fields.
    return {names.substr(nameStart, reader.Read<std::uint32_t>()), reader.Read<std::uint64_t>(),
            reader.Read<std::uint32_t>(), reader.Read<std::uint32_t>()};
}

// Narrows the range from low up to, but without, high. With three names, a search for the last
// tries position 1, then 2.
std::optional<std::size_t> BundleFile::Find(std::string_view name) const {
    for (std::size_t low = 0, high = m_count; low < high;) {
        const std::size_t middle = low + (high - low) / 2;
        const int order = RecordAt(middle).name.compare(name);
        if (order == 0)
            return middle;
        if (order < 0)
            low = middle + 1;
        else
            high = middle;
    }
    return std::nullopt;
}

}  // namespace velk
