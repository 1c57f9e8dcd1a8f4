/*
 * Reads and writes 3DM chunked archives. A reader walks a caller-owned memory block with m_pos,
 * never past the end of the innermost open chunk. A writer appends to m_buffer and, given a file
 * descriptor, passes full buffers to the file, then patches each chunk's length field wherever it
 * now lies. The m_chunk stack holds every open long chunk with its running CRC, which WriteByte,
 * ReadByte and SkipBytes feed while the raw calls used for chunk headers do not. Begin and End
 * chunk calls must pair, and objects travel in a class wrapper of id, data and end chunks.
 */
#include "ON_BinaryArchive.h"

#include "ON_ClassId.h"
#include "ON_Object.h"
#include "ParallelDeflate.h"

#include <bit>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <unistd.h>
#include <zlib.h>

// Values are copied as they lie in memory: the archive is little-endian.
static_assert(std::endian::native == std::endian::little, "3DM archives need a little-endian host");
static_assert(sizeof(ON_UUID) == 16, "ids are stored as their 16 bytes");

namespace {

// Deeper nesting than any genuine file holds; stops hostile files recursing without end.
constexpr size_t max_chunk_depth = 64;
// Buffers up to this size are stored, larger ones are deflated, as openNURBS does.
constexpr size_t stored_buffer_limit = 128;
// Bytes a streaming archive holds before it passes them to its file.
constexpr size_t stream_buffer_size = size_t(1) << 20;

// zlib's crc32 takes a uInt length, so large blocks go in 2^30-byte pieces; passing the running
// value on makes the result equal to one pass over the whole block.
uint32_t Crc32(uint32_t crc, const void* p, size_t count)
{
    const auto* bytes = static_cast<const Bytef*>(p);
    while (count > 0) {
        const uInt piece = count > 0x40000000u ? 0x40000000u : uInt(count);
        crc = uint32_t(crc32(crc, bytes, piece));
        bytes += piece;
        count -= piece;
    }
    return crc;
}

// CRC-16 of version 1 archives: CCITT polynomial, most significant bit first.
uint16_t Crc16(uint16_t crc, const void* p, size_t count)
{
    const auto* bytes = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < count; ++i) {
        // Each byte enters the top of the register and eight shifts divide it by the polynomial,
        // bit by bit.
        crc = uint16_t(crc ^ (bytes[i] << 8));
        for (int bit = 0; bit < 8; ++bit)
            crc = uint16_t(crc & 0x8000 ? (crc << 1) ^ 0x1021 : crc << 1);
    }
    return crc;
}

// The CRC-16 of a version 1 chunk starts from the polynomial itself.
constexpr uint16_t crc16_start = 0x1021;

// Class ids written by older applications and the classes that read them.
const ON_ClassId* LegacyClass(const ON_UUID& uuid)
{
    static const struct
    {
        const char* uuid;
        const char* class_name;
    } legacy[] = {
        {"5EAF1119-0B51-11D4-BFFE-0010830122F0", "ON_NurbsCurve"},
        {"76A709D5-1550-11D4-8000-0010830122F0", "ON_NurbsCurve"},
        {"4760C817-0BE3-11D4-BFFE-0010830122F0", "ON_NurbsSurface"},
        {"FA4FD4B5-1613-11D4-8000-0010830122F0", "ON_NurbsSurface"},
        {"EF638317-154B-11D4-8000-0010830122F0", "ON_PolyCurve"},
        {"0705FDEF-3E2A-11D4-800E-0010830122F0", "ON_Brep"},
        {"2D4CFEDB-3E2A-11D4-800E-0010830122F0", "ON_Brep"},
        {"F06FC243-A32A-4608-9DD8-A7D2C4CE2A36", "ON_Brep"},
        {"0A8401B6-4D34-4B99-8615-1B4E723DC4E5", "ON_RevSurface"},
        {"665F6331-2A66-4CCE-81D0-B5EEBD9B5417", "ON_SumSurface"},
    };
    // Each string is parsed on every call and the first matching id wins; nullptr means the id
    // names no legacy class.
    for (const auto& entry : legacy) {
        if (ON_UuidFromString(entry.uuid) == uuid)
            return ON_ClassId::ClassId(entry.class_name);
    }
    return nullptr;
}

} // namespace

ON_BinaryArchive::ON_BinaryArchive(int archive_version) : m_read(false), m_3dm_version(archive_version) {}

ON_BinaryArchive::ON_BinaryArchive(int archive_version, int fd)
    : m_read(false), m_3dm_version(archive_version), m_fd(fd)
{
    // Chunk offsets are counted from where the archive starts in the file; lseek gives -1 on a
    // pipe or other unseekable descriptor.
    m_file_start = fd >= 0 ? int64_t(::lseek(fd, 0, SEEK_CUR)) : -1;
    // Writes at an offset go to the end of a file opened for appending.
    const int flags = fd >= 0 ? ::fcntl(fd, F_GETFL) : -1;
    // Patching length fields by file offset needs a known start and a file not in append mode.
    m_seekable = m_file_start >= 0 && flags >= 0 && !(flags & O_APPEND);
    // An invalid descriptor fails the archive at once, so every later write returns false.
    m_failed = fd < 0;
    if (Streams())
        m_buffer.reserve(stream_buffer_size);
}

// The reader keeps only the pointer: the block must outlive the archive and stay unchanged while
// it is read.
ON_BinaryArchive::ON_BinaryArchive(const unsigned char* data, size_t size)
    : m_read(true), m_data(data), m_size(size)
{
}

size_t ON_BinaryArchive::BytesLeft() const
{
    if (!m_read)
        return std::numeric_limits<size_t>::max();
    // Reads are bounded by the innermost open chunk, so a damaged record cannot read into its
    // neighbours; a chunk ending at 100 with m_pos 96 leaves 4 bytes.
    const size_t end = m_chunk.empty() ? m_size : m_chunk.back().end;
    return end > m_pos ? end - m_pos : 0;
}

bool ON_BinaryArchive::WriteRaw(size_t count, const void* p)
{
    if (m_read || m_failed)
        return false;
    // The buffer is passed on between writes, so a chunk's length field is
    // always whole in the buffer or whole in the file.
    if (Streams() && m_buffer.size() + count > stream_buffer_size) {
        if (!FlushBuffer())
            return false;
        // A block at least as large as the whole buffer goes straight to the file after the flush,
        // which keeps the bytes in order.
        if (count >= stream_buffer_size)
            return WriteToFile(p, count);
    }
    m_buffer.append(static_cast<const char*>(p), count);
    return true;
}

bool ON_BinaryArchive::WriteToFile(const void* p, size_t count)
{
    const char* from = static_cast<const char*>(p);
    // write may store fewer bytes than asked or be interrupted, so it is retried until all are
    // out; m_flushed counts bytes in the file, which PatchLength uses to tell file from buffer.
    while (count > 0 && !m_failed) {
        const ssize_t written = ::write(m_fd, from, count);
        if (written < 0 && errno == EINTR)
            continue;
        // A zero-byte write counts as failure, or the loop would never end.
        if (written <= 0) {
            m_failed = true;
            break;
        }
        from += written;
        count -= size_t(written);
        m_flushed += size_t(written);
    }
    return !m_failed;
}

bool ON_BinaryArchive::FlushBuffer()
{
    const bool ok = WriteToFile(m_buffer.data(), m_buffer.size());
    // The buffer is cleared even on failure; m_failed then stops all later writes.
    m_buffer.clear();
    return ok;
}

bool ON_BinaryArchive::Flush()
{
    if (m_read || m_failed)
        return false;
    // With no descriptor there is nothing to pass on, so flushing succeeds.
    return m_fd < 0 || FlushBuffer();
}

bool ON_BinaryArchive::PatchLength(size_t offset, uint32_t length)
{
    // Offsets past the flushed bytes are still in the buffer: with 1048576 bytes flushed, offset
    // 1048584 is buffer index 8.
    if (offset >= m_flushed) {
        std::memcpy(m_buffer.data() + (offset - m_flushed), &length, 4);
        return true;
    }
    const auto at = off_t(m_file_start + int64_t(offset));
    ssize_t written = -1;
    // pwrite leaves the file position alone, so later appends are unaffected; it is retried on
    // EINTR and any short write fails the archive for good.
    do
        written = ::pwrite(m_fd, &length, 4, at);
    while (written < 0 && errno == EINTR);
    m_failed = m_failed || written != 4;
    return !m_failed;
}

bool ON_BinaryArchive::ReadRaw(size_t count, void* p)
{
    // Raw reads feed no CRC, which is why chunk headers use them; a zero count leaves p unused.
    if (!m_read || count > BytesLeft())
        return false;
    if (count)
        std::memcpy(p, m_data + m_pos, count);
    m_pos += count;
    return true;
}

bool ON_BinaryArchive::SeekFromStart(size_t offset)
{
    // Only allowed with no chunk open, since the stack's positions would no longer match m_pos.
    if (!m_read || !m_chunk.empty() || offset > m_size)
        return false;
    m_pos = offset;
    return true;
}

bool ON_BinaryArchive::WriteByte(size_t count, const void* p)
{
    if (!WriteRaw(count, p))
        return false;
    // The CRC takes the bytes only after they were written, so a failed write leaves it unchanged.
    if (InCrcChunk())
        AddToCrc(p, count);
    return true;
}

bool ON_BinaryArchive::ReadByte(size_t count, void* p)
{
    if (!ReadRaw(count, p))
        return false;
    if (InCrcChunk())
        AddToCrc(p, count);
    return true;
}

bool ON_BinaryArchive::SkipBytes(size_t count)
{
    if (!m_read || count > BytesLeft())
        return false;
    // Skipped bytes still feed the chunk CRC, so a partly skipped chunk still checks.
    if (InCrcChunk())
        AddToCrc(m_data + m_pos, count);
    m_pos += count;
    return true;
}

bool ON_BinaryArchive::HasCrc(unsigned int typecode) const
{
    // Version 1 archives checksum only legacy geometry chunks with bit 0x0100 set; later versions
    // mark CRC chunks with crc_bit.
    if (m_3dm_version == 1)
        return (typecode & 0xFFFF0000u) == ON_3dmTypecode::legacy_geometry && (typecode & 0x0100u);
    return typecode & ON_3dmTypecode::crc_bit;
}

void ON_BinaryArchive::AddToCrc(const void* p, size_t count)
{
    uint32_t& crc = m_chunk.back().crc;
    // Both widths share the 32-bit field; a version 1 CRC is carried in its low 16 bits.
    crc = m_3dm_version == 1 ? Crc16(uint16_t(crc), p, count) : Crc32(crc, p, count);
}

bool ON_BinaryArchive::WriteBool(bool b)
{
    // A bool is one byte; ReadBool takes any nonzero byte as true.
    return WriteChar(b ? 1 : 0);
}

bool ON_BinaryArchive::ReadBool(bool& b)
{
    unsigned char c = 0;
    if (!ReadChar(c))
        return false;
    b = c != 0;
    return true;
}

bool ON_BinaryArchive::WriteShort(short s)
{
    return WriteByte(2, &s);
}

bool ON_BinaryArchive::ReadShort(short& s)
{
    return ReadByte(2, &s);
}

bool ON_BinaryArchive::WriteInt(int i)
{
    return WriteByte(4, &i);
}

bool ON_BinaryArchive::ReadInt(int& i)
{
    return ReadByte(4, &i);
}

bool ON_BinaryArchive::WriteInt(unsigned int i)
{
    return WriteByte(4, &i);
}

bool ON_BinaryArchive::ReadInt(unsigned int& i)
{
    return ReadByte(4, &i);
}

bool ON_BinaryArchive::WriteInt(size_t count, const int* p)
{
    return WriteByte(count * 4, p);
}

bool ON_BinaryArchive::ReadInt(size_t count, int* p)
{
    // The count is checked against the bytes left before count*4 is formed, so a huge count cannot
    // overflow the product.
    return count <= BytesLeft() / 4 && ReadByte(count * 4, p);
}

bool ON_BinaryArchive::WriteFloat(size_t count, const float* p)
{
    return WriteByte(count * 4, p);
}

bool ON_BinaryArchive::ReadFloat(size_t count, float* p)
{
    return count <= BytesLeft() / 4 && ReadByte(count * 4, p);
}

bool ON_BinaryArchive::WriteDouble(size_t count, const double* p)
{
    return WriteByte(count * 8, p);
}

bool ON_BinaryArchive::ReadDouble(size_t count, double* p)
{
    return count <= BytesLeft() / 8 && ReadByte(count * 8, p);
}

bool ON_BinaryArchive::WriteUuid(const ON_UUID& uuid)
{
    // Fields go one by one in the archive's little-endian order; the short casts keep the bits of
    // Data2 and Data3.
    return WriteInt(uuid.Data1) && WriteShort(short(uuid.Data2)) && WriteShort(short(uuid.Data3)) &&
           WriteByte(8, uuid.Data4);
}

bool ON_BinaryArchive::ReadUuid(ON_UUID& uuid)
{
    return ReadByte(4, &uuid.Data1) && ReadByte(2, &uuid.Data2) && ReadByte(2, &uuid.Data3) &&
           ReadByte(8, uuid.Data4);
}

bool ON_BinaryArchive::WriteColor(ON_Color color)
{
    return WriteInt(static_cast<unsigned int>(color));
}

bool ON_BinaryArchive::ReadColor(ON_Color& color)
{
    unsigned int value = 0;
    if (!ReadInt(value))
        return false;
    color = ON_Color(value);
    return true;
}

bool ON_BinaryArchive::WriteString(const ON_wString& s)
{
    std::u16string units;
    units.reserve(size_t(s.Length()) + 1);
    for (int i = 0; i < s.Length(); ++i) {
        // Code points above U+FFFF become a surrogate pair and those past U+10FFFF become U+FFFD;
        // e.g. U+1F600 gives D83D then DE00.
        const auto c = static_cast<uint32_t>(s[i]);
        if (c >= 0x10000 && c <= 0x10FFFF) {
            units.push_back(char16_t(0xD800 + ((c - 0x10000) >> 10)));
            units.push_back(char16_t(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            units.push_back(c > 0x10FFFF ? u'\xFFFD' : char16_t(c));
        }
    }
    // An empty string is just a zero count; otherwise the count includes a terminating zero, so
    // "A" writes 2 and then four bytes.
    if (units.empty())
        return WriteInt(0);
    units.push_back(0);
    return WriteInt(int(units.size())) && WriteByte(units.size() * 2, units.data());
}

bool ON_BinaryArchive::ReadString(ON_wString& s)
{
    int count = 0;
    // ReadCount checks that the count fits the bytes left at 2 each before the buffer is
    // allocated.
    if (!ReadCount(count, 2))
        return false;
    std::u16string units(size_t(count), u'\0');
    if (!ReadByte(units.size() * 2, units.data()))
        return false;
    // Drops the terminator and any further trailing zeros.
    while (!units.empty() && units.back() == 0)
        units.pop_back();
    std::wstring text;
    text.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        const uint32_t c = units[i];
        // A high surrogate followed by a low one is joined into one code point; any unpaired
        // surrogate becomes U+FFFD.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] < 0xE000) {
            text.push_back(wchar_t(0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00)));
            ++i;
        } else {
            text.push_back(c >= 0xD800 && c < 0xE000 ? L'\xFFFD' : wchar_t(c));
        }
    }
    s = ON_wString(text.c_str(), int(text.size()));
    return true;
}

bool ON_BinaryArchive::WriteTime(const std::tm& t)
{
    // Eight ints in this fixed order; tm_isdst is not stored and reads back as 0.
    const int fields[8] = {t.tm_sec, t.tm_min,  t.tm_hour, t.tm_mday,
                           t.tm_mon, t.tm_year, t.tm_wday, t.tm_yday};
    return WriteInt(8, fields);
}

bool ON_BinaryArchive::ReadTime(std::tm& t)
{
    int fields[8];
    if (!ReadInt(8, fields))
        return false;
    t = std::tm{};
    t.tm_sec = fields[0];
    t.tm_min = fields[1];
    t.tm_hour = fields[2];
    t.tm_mday = fields[3];
    t.tm_mon = fields[4];
    t.tm_year = fields[5];
    t.tm_wday = fields[6];
    t.tm_yday = fields[7];
    return true;
}

bool ON_BinaryArchive::WriteInterval(const ON_Interval& i)
{
    return WriteDouble(2, i.m_t);
}

bool ON_BinaryArchive::ReadInterval(ON_Interval& i)
{
    return ReadDouble(2, i.m_t);
}

bool ON_BinaryArchive::WriteBoundingBox(const ON_BoundingBox& b)
{
    return WritePoint(b.m_min) && WritePoint(b.m_max);
}

bool ON_BinaryArchive::ReadBoundingBox(ON_BoundingBox& b)
{
    return ReadPoint(b.m_min) && ReadPoint(b.m_max);
}

bool ON_BinaryArchive::WriteLine(const ON_Line& l)
{
    return WritePoint(l.from) && WritePoint(l.to);
}

bool ON_BinaryArchive::ReadLine(ON_Line& l)
{
    return ReadPoint(l.from) && ReadPoint(l.to);
}

bool ON_BinaryArchive::WritePlane(const ON_Plane& p)
{
    // Origin, three axes, then the equation's four coefficients written as doubles from x on.
    return WritePoint(p.origin) && WriteVector(p.xaxis) && WriteVector(p.yaxis) && WriteVector(p.zaxis) &&
           WriteDouble(4, &p.plane_equation.x);
}

bool ON_BinaryArchive::ReadPlane(ON_Plane& p)
{
    return ReadPoint(p.origin) && ReadVector(p.xaxis) && ReadVector(p.yaxis) && ReadVector(p.zaxis) &&
           ReadDouble(4, &p.plane_equation.x);
}

bool ON_BinaryArchive::WriteCircle(const ON_Circle& c)
{
    // Readers ignore the three points at angles 0, pi/2 and pi but expect them.
    return WritePlane(c.plane) && WriteDouble(c.radius) && WritePoint(c.PointAt(0.0)) &&
           WritePoint(c.PointAt(0.5 * ON_PI)) && WritePoint(c.PointAt(ON_PI));
}

bool ON_BinaryArchive::ReadCircle(ON_Circle& c)
{
    // The nine doubles of the three stored points are read into scratch rather than skipped, so
    // the chunk CRC still sees them.
    double ignored[9];
    return ReadPlane(c.plane) && ReadDouble(c.radius) && ReadDouble(9, ignored);
}

bool ON_BinaryArchive::WriteArc(const ON_Arc& a)
{
    return WriteCircle(a) && WriteInterval(a.m_angle);
}

bool ON_BinaryArchive::ReadArc(ON_Arc& a)
{
    return ReadCircle(a) && ReadInterval(a.m_angle);
}

bool ON_BinaryArchive::ReadCount(int& count, size_t element_size)
{
    if (!ReadInt(count))
        return false;
    // A negative count, or one whose elements could not fit in the bytes left, is refused before
    // any caller allocates; with 10 bytes left and 2-byte elements at most 5 pass.
    if (count < 0)
        return false;
    return size_t(count) <= BytesLeft() / (element_size ? element_size : 1);
}

bool ON_BinaryArchive::WriteChunkValue(int64_t value)
{
    // Chunk values are 32 bits on disk; anything wider is truncated.
    const auto v = static_cast<uint32_t>(value);
    return WriteRaw(4, &v);
}

bool ON_BinaryArchive::BeginWrite3dmChunk(unsigned int typecode, int64_t value)
{
    if (m_read || m_chunk.size() >= max_chunk_depth)
        return false;
    // The header goes raw, so it never enters an enclosing chunk's CRC; the reader also reads
    // headers raw.
    if (!WriteRaw(4, &typecode))
        return false;
    // A short chunk carries its data in the value field and has no body, so nothing is pushed.
    if (typecode & ON_3dmTypecode::short_bit)
        return WriteChunkValue(value);
    // begin is the offset of the length field, written as 0 here and patched by EndWrite3dmChunk.
    m_chunk.push_back({typecode, CurrentPosition(), 0, 0});
    return WriteChunkValue(0);
}

bool ON_BinaryArchive::EndWrite3dmChunk()
{
    if (m_read || m_chunk.empty())
        return false;
    const Chunk chunk = m_chunk.back();
    m_chunk.pop_back();
    // The CRC trailer is written raw after the pop, so it feeds neither this chunk's nor the
    // enclosing chunk's CRC.
    if ((chunk.typecode & ON_3dmTypecode::crc_bit) && !WriteRaw(4, &chunk.crc))
        return false;
    // The length counts everything after the length field, trailer included: a 10-byte body with a
    // 4-byte CRC gives 14.
    const size_t length = CurrentPosition() - chunk.begin - 4;
    if (length > 0xFFFFFFFFu)
        return false;
    return PatchLength(chunk.begin, uint32_t(length));
}

bool ON_BinaryArchive::BeginRead3dmChunk(unsigned int& typecode, int64_t& value)
{
    if (!m_read || m_chunk.size() >= max_chunk_depth)
        return false;
    uint32_t raw = 0;
    // Headers are read raw so they enter no CRC; a short chunk returns its value with nothing
    // pushed.
    if (!ReadRaw(4, &typecode) || !ReadRaw(4, &raw))
        return false;
    if (typecode & ON_3dmTypecode::short_bit) {
        value = int64_t(raw);
        return true;
    }
    value = int64_t(raw);
    const size_t length = raw;
    // A length past the enclosing chunk or the data fails, and a CRC chunk must at least hold its
    // trailer.
    if (length > BytesLeft())
        return false;
    if (HasCrc(typecode) && length < CrcSize())
        return false;
    // Version 1 CRCs start from the polynomial, later ones from 0.
    m_chunk.push_back({typecode, m_pos, m_pos + length, m_3dm_version == 1 ? crc16_start : 0u});
    return true;
}

bool ON_BinaryArchive::EndRead3dmChunk()
{
    if (!m_read || m_chunk.empty())
        return false;
    const Chunk chunk = m_chunk.back();
    m_chunk.pop_back();
    // The CRC is checked only when the reader stopped right at the trailer; a chunk left part-read
    // is not checked.
    if (HasCrc(chunk.typecode) && m_pos + CrcSize() == chunk.end) {
        // Version 1 stores its 16-bit CRC most significant byte first.
        uint32_t stored = 0;
        if (m_3dm_version == 1)
            stored = uint32_t(m_data[m_pos] << 8 | m_data[m_pos + 1]);
        else
            std::memcpy(&stored, m_data + m_pos, 4);
        // A mismatch is counted in m_bad_crc_count rather than failing the read.
        if (stored != chunk.crc)
            ++m_bad_crc_count;
    }
    // Reading past the end fails; stopping short is allowed and the rest is skipped, which lets
    // readers pass over fields they do not know.
    if (m_pos > chunk.end)
        return false;
    m_pos = chunk.end;
    return true;
}

bool ON_BinaryArchive::BeginWrite3dmAnonymousChunk(int major, int minor)
{
    return BeginWrite3dmChunk(ON_3dmTypecode::anonymous_chunk) && WriteInt(major) && WriteInt(minor);
}

bool ON_BinaryArchive::BeginRead3dmAnonymousChunk(int& major, int& minor)
{
    unsigned int typecode = 0;
    int64_t value = 0;
    if (!BeginRead3dmChunk(typecode, value))
        return false;
    if (typecode == ON_3dmTypecode::anonymous_chunk && ReadInt(major) && ReadInt(minor))
        return true;
    // On a wrong typecode or a failed read the chunk is closed, its contents skipped, before false
    // is returned.
    EndRead3dmChunk();
    return false;
}

bool ON_BinaryArchive::SkipChunk(unsigned int expected)
{
    unsigned int typecode = 0;
    int64_t value = 0;
    if (!BeginRead3dmChunk(typecode, value))
        return false;
    // A short chunk has no body and pushed nothing, so there is nothing to end.
    if (typecode & ON_3dmTypecode::short_bit)
        return typecode == expected;
    return EndRead3dmChunk() && typecode == expected;
}

bool ON_BinaryArchive::PeekChunkTypecode(unsigned int& typecode)
{
    // Needs a whole 8-byte header; m_pos and the CRC are left alone.
    if (!m_read || BytesLeft() < 8)
        return false;
    std::memcpy(&typecode, m_data + m_pos, 4);
    return true;
}

bool ON_BinaryArchive::Write3dmChunkVersion(int major, int minor)
{
    // Major goes in the high nibble, minor in the low, so 1.0 is stored as 16; values from 0 to 15
    // round-trip.
    return WriteChar(static_cast<unsigned char>(major * 16 + minor));
}

bool ON_BinaryArchive::Read3dmChunkVersion(int& major, int& minor)
{
    unsigned char c = 0;
    if (!ReadChar(c))
        return false;
    major = c >> 4;
    minor = c & 0x0F;
    return true;
}

bool ON_BinaryArchive::WriteObject(const ON_Object* object)
{
    const ON_ClassId* class_id = object ? object->ClassId() : nullptr;
    if (!BeginWrite3dmChunk(ON_3dmTypecode::opennurbs_class))
        return false;
    // A null object, or a class with no id, writes the nil id and no data chunk.
    bool ok = BeginWrite3dmChunk(ON_3dmTypecode::opennurbs_class_uuid) &&
              WriteUuid(class_id ? class_id->Uuid() : ON_nil_uuid) && EndWrite3dmChunk();
    if (ok && class_id) {
        ok = BeginWrite3dmChunk(ON_3dmTypecode::opennurbs_class_data);
        ok = ok && object->Write(*this);
        // The data chunk is ended even when Write fails, so the chunk stack stays balanced.
        ok = EndWrite3dmChunk() && ok;
    }
    ok = ok && BeginWrite3dmChunk(ON_3dmTypecode::opennurbs_class_end);
    return EndWrite3dmChunk() && ok;
}

int ON_BinaryArchive::ReadObject(ON_Object*& object)
{
    // Returns 1 with a new object the caller owns, 3 when the wrapper was read but yields no
    // object, and 0 on failure with no object left allocated.
    object = nullptr;
    unsigned int typecode = 0;
    int64_t value = 0;
    if (!BeginRead3dmChunk(typecode, value))
        return 0;
    if (typecode != ON_3dmTypecode::opennurbs_class) {
        EndRead3dmChunk();
        return 0;
    }
    const bool ok = ReadObjectData(object);
    if (!EndRead3dmChunk() || !ok) {
        delete object;
        object = nullptr;
        return 0;
    }
    return object ? 1 : 3;
}

// Body of a class wrapper: the class id chunk, then the data chunk of a known class.
bool ON_BinaryArchive::ReadObjectData(ON_Object*& object)
{
    unsigned int typecode = 0;
    int64_t value = 0;
    ON_UUID uuid = ON_nil_uuid;
    if (!BeginRead3dmChunk(typecode, value))
        return false;
    bool ok = typecode == ON_3dmTypecode::opennurbs_class_uuid && ReadUuid(uuid);
    if (!EndRead3dmChunk() || !ok)
        return false;
    // The nil id, as WriteObject writes for a null object, yields no object and no data chunk.
    if (ON_UuidIsNil(uuid))
        return true;
    const ON_ClassId* class_id = ON_ClassId::ClassId(uuid);
    if (!class_id)
        class_id = LegacyClass(uuid);
    if (!class_id)
        return true; // unknown class: the caller skips the wrapper
    object = class_id->Create();
    if (!object)
        return true;
    if (!BeginRead3dmChunk(typecode, value))
        return false;
    // A wrong typecode keeps ok false with the object still set, and ReadObject then deletes it.
    ok = typecode == ON_3dmTypecode::opennurbs_class_data;
    if (ok && !object->Read(*this)) {
        // Data this reader cannot take: the object is skipped, the archive read on.
        delete object;
        object = nullptr;
    }
    return EndRead3dmChunk() && ok;
}

bool ON_BinaryArchive::WriteCompressedBuffer(size_t size, const void* p)
{
    // Layout: uint32 size, then for a nonempty buffer the CRC-32 of the plain bytes, a method
    // byte, and either the bytes (0) or a deflate stream in an anonymous chunk (1); 100 bytes take
    // 4+4+1+100 = 109.
    if (size > 0xFFFFFFFFu)
        return false;
    if (!WriteInt(unsigned(size)))
        return false;
    if (size == 0)
        return true;
    if (!WriteInt(unsigned(Crc32(0, p, size))))
        return false;
    if (size <= stored_buffer_limit)
        return WriteChar(0) && WriteByte(size, p);
    std::string compressed;
    if (!ParallelDeflate::Compress(p, size, compressed))
        return false;
    return WriteChar(1) && BeginWrite3dmChunk(ON_3dmTypecode::anonymous_chunk) &&
           WriteByte(compressed.size(), compressed.data()) && EndWrite3dmChunk();
}

bool ON_BinaryArchive::ReadCompressedBuffer(size_t size, void* p, bool& bEmpty)
{
    bEmpty = false;
    unsigned int stored_size = 0;
    if (!ReadInt(stored_size))
        return false;
    if (stored_size == 0) {
        bEmpty = true;
        return true;
    }
    // A size other than the caller's means the data is skipped and reported empty; the && assigns
    // bEmpty and yields true.
    if (stored_size != size)
        return SkipCompressedData(stored_size) && (bEmpty = true);
    unsigned int crc = 0;
    unsigned char method = 0;
    if (!ReadInt(crc) || !ReadChar(method))
        return false;
    if (method == 0) {
        if (!ReadByte(size, p))
            return false;
    } else if (method == 1) {
        unsigned int typecode = 0;
        int64_t value = 0;
        if (!BeginRead3dmChunk(typecode, value))
            return false;
        const bool framed = typecode == ON_3dmTypecode::anonymous_chunk; // CRC chunks are at least 4 bytes
        // The chunk value counts the stream plus its 4-byte CRC trailer.
        const size_t stream_size = framed ? size_t(value) - 4 : 0;
        const bool ok = framed && Inflate(m_data + m_pos, stream_size, p, size);
        // The stream was used straight from memory without ReadByte, so its CRC is set here for
        // EndRead3dmChunk to compare.
        if (ok)
            m_chunk.back().crc = Crc32(0, m_data + m_pos, stream_size);
        m_pos += stream_size;
        if (!EndRead3dmChunk() || !ok)
            return false;
    } else {
        return false;
    }
    // The plain bytes are checked against the stored CRC; a mismatch is counted, not failed.
    if (Crc32(0, p, size) != crc)
        ++m_bad_crc_count;
    return true;
}

bool ON_BinaryArchive::CompressedBufferFits(size_t size) const
{
    // Deflate expands by at most about 1032 times.
    constexpr size_t max_ratio = 1100;
    // Peeks at the header without moving m_pos, so callers can refuse a size before allocating it:
    // size at 0, CRC at 4, method at 8, then raw data from 9, or a chunk header at 9 with its
    // length at 13.
    const size_t left = BytesLeft();
    uint32_t stored = 0, length = 0;
    if (size == 0 || left < 13)
        return false;
    std::memcpy(&stored, m_data + m_pos, 4);
    if (stored != size)
        return false;
    const unsigned char method = m_data[m_pos + 8];
    if (method == 0)
        return size <= left - 9;
    if (method != 1 || left < 17)
        return false;
    std::memcpy(&length, m_data + m_pos + 13, 4);
    // A deflate stream must also be long enough for the claimed size: 1100000 bytes need a chunk
    // length of at least 1000.
    return length <= left - 17 && size / max_ratio <= length;
}

bool ON_BinaryArchive::SkipCompressedData(size_t size)
{
    unsigned int crc = 0;
    unsigned char method = 0;
    if (!ReadInt(crc) || !ReadChar(method))
        return false;
    // Stored bytes are stepped over by moving m_pos directly.
    if (method == 0)
        return size <= BytesLeft() && (m_pos += size, true);
    // Deflated data sits in one anonymous chunk, which SkipChunk passes over whole.
    return method == 1 && SkipChunk(ON_3dmTypecode::anonymous_chunk);
}

bool ON_BinaryArchive::Inflate(const unsigned char* src, size_t src_size, void* dst, size_t dst_size) const
{
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return false;
    stream.next_in = const_cast<Bytef*>(src);
    stream.next_out = static_cast<Bytef*>(dst);
    bool ok = true;
    int status = Z_OK;
    while (ok && status != Z_STREAM_END) {
        // zlib counts in uInt, so input and output are offered in pieces of at most 2^30 bytes,
        // refilled each round.
        const uInt in_piece = src_size > 0x40000000u ? 0x40000000u : uInt(src_size);
        const uInt out_piece = dst_size > 0x40000000u ? 0x40000000u : uInt(dst_size);
        stream.avail_in = in_piece;
        stream.avail_out = out_piece;
        status = inflate(&stream, Z_NO_FLUSH);
        // What zlib consumed and produced is taken off the remaining sizes.
        src_size -= in_piece - stream.avail_in;
        dst_size -= out_piece - stream.avail_out;
        ok = status == Z_OK || status == Z_STREAM_END;
        if (status == Z_OK && stream.avail_in == in_piece && stream.avail_out == out_piece)
            ok = false; // no progress: the stream ends early or the output is full
    }
    inflateEnd(&stream);
    // Success needs the stream's end and exactly dst_size bytes produced.
    return ok && dst_size == 0;
}
