#pragma once

#include "ON_2dPoint.h"
#include "ON_3dPoint.h"
#include "ON_3dVector.h"
#include "ON_Arc.h"
#include "ON_BoundingBox.h"
#include "ON_Circle.h"
#include "ON_Color.h"
#include "ON_Interval.h"
#include "ON_Line.h"
#include "ON_Plane.h"
#include "ON_SimpleArray.h"
#include "ON_UUID.h"
#include "ON_Xform.h"
#include "ON_wString.h"

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "ON_Object.h"

// Chunk typecodes of the 3DM archive (versions 2 to 4).
namespace ON_3dmTypecode {
constexpr unsigned int short_bit = 0x80000000u;
constexpr unsigned int crc_bit = 0x00008000u;
constexpr unsigned int legacy_geometry = 0x00010000u;
constexpr unsigned int commentblock = 0x00000001u;
constexpr unsigned int endoffile = 0x00007FFFu;
constexpr unsigned int endoftable = 0xFFFFFFFFu;
constexpr unsigned int anonymous_chunk = 0x40008000u;

constexpr unsigned int properties_table = 0x10000014u;
constexpr unsigned int settings_table = 0x10000015u;
constexpr unsigned int bitmap_table = 0x10000016u;
constexpr unsigned int texture_mapping_table = 0x10000025u;
constexpr unsigned int material_table = 0x10000010u;
constexpr unsigned int linetype_table = 0x10000023u;
constexpr unsigned int layer_table = 0x10000011u;
constexpr unsigned int group_table = 0x10000018u;
constexpr unsigned int font_table = 0x10000019u;
constexpr unsigned int dimstyle_table = 0x10000020u;
constexpr unsigned int light_table = 0x10000012u;
constexpr unsigned int hatchpattern_table = 0x10000022u;
constexpr unsigned int instance_definition_table = 0x10000021u;
constexpr unsigned int object_table = 0x10000013u;
constexpr unsigned int historyrecord_table = 0x10000026u;

constexpr unsigned int bitmap_record = 0x20008090u;
constexpr unsigned int material_record = 0x20008040u;
constexpr unsigned int layer_record = 0x20008050u;
constexpr unsigned int group_record = 0x20008073u;
constexpr unsigned int font_record = 0x20008074u;
constexpr unsigned int dimstyle_record = 0x20008075u;
constexpr unsigned int instance_definition_record = 0x20008076u;
constexpr unsigned int object_record = 0x20008070u;
constexpr unsigned int object_record_type = 0x82000071u;
constexpr unsigned int object_record_attributes = 0x02008072u;
constexpr unsigned int object_record_end = 0x8200007Fu;

constexpr unsigned int opennurbs_class = 0x00027FFAu;
constexpr unsigned int opennurbs_class_uuid = 0x0002FFFBu;
constexpr unsigned int opennurbs_class_data = 0x0002FFFCu;
constexpr unsigned int opennurbs_class_end = 0x80027FFFu;

constexpr unsigned int properties_opennurbs_version = 0xA0000026u;
constexpr unsigned int properties_revisionhistory = 0x20008021u;
constexpr unsigned int properties_notes = 0x20008022u;
constexpr unsigned int properties_application = 0x20008024u;

constexpr unsigned int settings_unitsandtols = 0x20008031u;
constexpr unsigned int settings_current_layer_index = 0xA0000038u;
constexpr unsigned int settings_current_material_index = 0x20008039u;
constexpr unsigned int settings_current_color = 0x2000803Au;
constexpr unsigned int settings_current_wire_density = 0xA000003Cu;
constexpr unsigned int settings_model_url = 0x20008131u;
constexpr unsigned int settings_current_font_index = 0xA0000132u;
constexpr unsigned int settings_current_dimstyle_index = 0xA0000133u;
} // namespace ON_3dmTypecode

// A 3DM archive of version 2, 3 or 4: chunks with 4-byte lengths,
// little-endian values, CRC32 trailers and zlib-compressed buffers.
// A writing archive either builds the whole file in its buffer or streams to
// a file descriptor; either way it back-patches a chunk's length when the
// chunk ends, in its buffer or, once those bytes are written out, in the file.
// A reading archive reads from a byte range it does not own and checks every
// length and count against the bytes that remain.
class ON_BinaryArchive
{
  public:
    // Writing archive of the given version (2, 3 or 4).
    explicit ON_BinaryArchive(int archive_version);
    // Writing archive that streams to the open descriptor fd (kept by the
    // caller), from its current offset. A seekable file holds only a small
    // buffer in memory; anything else (a pipe, a device, a file opened for
    // appending) gets the whole archive at Flush, since chunk lengths cannot
    // be patched there.
    ON_BinaryArchive(int archive_version, int fd);
    // Reading archive over size bytes at data (kept by the caller).
    ON_BinaryArchive(const unsigned char* data, size_t size);

    ON_BinaryArchive(const ON_BinaryArchive&) = delete;
    ON_BinaryArchive& operator=(const ON_BinaryArchive&) = delete;

    int Archive3dmVersion() const { return m_3dm_version; }
    void SetArchive3dmVersion(int version) { m_3dm_version = version; }
    // openNURBS version of the writer (yyyymmddn); gates optional fields when reading.
    unsigned int ArchiveOpenNURBSVersion() const { return m_opennurbs_version; }
    void SetArchiveOpenNURBSVersion(unsigned int version) { m_opennurbs_version = version; }
    int BadCRCCount() const { return m_bad_crc_count; }
    // The written bytes not yet passed to the file: all of them in memory.
    const std::string& Buffer() const { return m_buffer; }
    size_t CurrentPosition() const { return m_read ? m_pos : m_flushed + m_buffer.size(); }
    // Writes the buffered bytes to the file; false when any write failed.
    bool Flush();
    // Bytes that may still be read in the innermost open chunk (or the file).
    size_t BytesLeft() const;
    bool AtEnd() const { return m_pos >= m_size; }
    // Number of chunks open while reading.
    size_t ChunkDepth() const { return m_chunk.size(); }

    // Raw bytes, outside any CRC.
    bool WriteRaw(size_t count, const void* p);
    bool ReadRaw(size_t count, void* p);
    // Sets the reading position (header search); no chunk may be open.
    bool SeekFromStart(size_t offset);

    bool WriteByte(size_t count, const void* p);
    bool ReadByte(size_t count, void* p);
    // Passes over count bytes of the body (they still count for its CRC).
    bool SkipBytes(size_t count);
    bool WriteChar(unsigned char c) { return WriteByte(1, &c); }
    bool ReadChar(unsigned char& c) { return ReadByte(1, &c); }
    bool WriteBool(bool b);
    bool ReadBool(bool& b);
    bool WriteShort(short s);
    bool ReadShort(short& s);
    bool WriteInt(int i);
    bool ReadInt(int& i);
    bool WriteInt(unsigned int i);
    bool ReadInt(unsigned int& i);
    bool WriteInt(size_t count, const int* p);
    bool ReadInt(size_t count, int* p);
    bool WriteFloat(size_t count, const float* p);
    bool ReadFloat(size_t count, float* p);
    bool WriteDouble(double d) { return WriteDouble(1, &d); }
    bool ReadDouble(double& d) { return ReadDouble(1, &d); }
    bool WriteDouble(size_t count, const double* p);
    bool ReadDouble(size_t count, double* p);

    bool WriteUuid(const ON_UUID& uuid);
    bool ReadUuid(ON_UUID& uuid);
    bool WriteColor(ON_Color color);
    bool ReadColor(ON_Color& color);
    // UTF-16 with its terminating zero, preceded by the unit count.
    bool WriteString(const ON_wString& s);
    bool ReadString(ON_wString& s);
    bool WriteTime(const std::tm& t);
    bool ReadTime(std::tm& t);
    bool WritePoint(const ON_2dPoint& p) { return WriteDouble(2, &p.x); }
    bool ReadPoint(ON_2dPoint& p) { return ReadDouble(2, &p.x); }
    bool WritePoint(const ON_3dPoint& p) { return WriteDouble(3, &p.x); }
    bool ReadPoint(ON_3dPoint& p) { return ReadDouble(3, &p.x); }
    bool WriteVector(const ON_3dVector& v) { return WriteDouble(3, &v.x); }
    bool ReadVector(ON_3dVector& v) { return ReadDouble(3, &v.x); }
    bool WriteInterval(const ON_Interval& i);
    bool ReadInterval(ON_Interval& i);
    bool WriteBoundingBox(const ON_BoundingBox& b);
    bool ReadBoundingBox(ON_BoundingBox& b);
    bool WriteXform(const ON_Xform& x) { return WriteDouble(16, &x.m_xform[0][0]); }
    bool ReadXform(ON_Xform& x) { return ReadDouble(16, &x.m_xform[0][0]); }
    bool WriteLine(const ON_Line& l);
    bool ReadLine(ON_Line& l);
    bool WritePlane(const ON_Plane& p);
    bool ReadPlane(ON_Plane& p);
    bool WriteCircle(const ON_Circle& c);
    bool ReadCircle(ON_Circle& c);
    bool WriteArc(const ON_Arc& a);
    bool ReadArc(ON_Arc& a);

    // Arrays: an int count, then the elements. Plain values (ints, doubles,
    // colours, ids, points, vectors) are stored as they lie in memory.
    template <class T> bool WriteArray(const ON_SimpleArray<T>& a)
    {
        return WriteInt(a.Count()) && WriteByte(sizeof(T) * a.UnsignedCount(), a.Array());
    }
    template <class T> bool ReadArray(ON_SimpleArray<T>& a)
    {
        int count = 0;
        if (!ReadCount(count, sizeof(T)))
            return false;
        a.Empty();
        a.SetCount(count);
        return ReadByte(sizeof(T) * size_t(count), a.Array());
    }
    // A count read from the file, checked against the bytes left for elements
    // of at least element_size bytes.
    bool ReadCount(int& count, size_t element_size);

    // Chunks. A short typecode (top bit set) writes its value and nothing else.
    bool BeginWrite3dmChunk(unsigned int typecode, int64_t value = 0);
    bool EndWrite3dmChunk();
    // Opens the next chunk; value is the length of a long chunk or the number of a short one.
    bool BeginRead3dmChunk(unsigned int& typecode, int64_t& value);
    // Skips the rest of the chunk; checks its CRC when the whole body was read.
    bool EndRead3dmChunk();
    // Anonymous chunk whose body starts with ints major, minor.
    bool BeginWrite3dmAnonymousChunk(int major, int minor);
    bool BeginRead3dmAnonymousChunk(int& major, int& minor);
    // Reads and skips one chunk with the given typecode.
    bool SkipChunk(unsigned int typecode);
    // Typecode of the next chunk without reading it; false at the end of the enclosing chunk.
    bool PeekChunkTypecode(unsigned int& typecode);

    // One byte: major * 16 + minor.
    bool Write3dmChunkVersion(int major, int minor);
    bool Read3dmChunkVersion(int& major, int& minor);

    // The class wrapper of one object: class id and data. A null object is
    // written with the nil id.
    bool WriteObject(const ON_Object* object);
    // 1: object read; 0: damaged chunks; 3: null object, unknown class or
    // unreadable class data (skipped).
    int ReadObject(ON_Object*& object);
    // Reads one class wrapper that must hold a T (null for a null object).
    template <class T> bool ReadNestedObject(T*& object)
    {
        ON_Object* read = nullptr;
        const int rc = ReadObject(read);
        object = T::Cast(read);
        if (!object)
            delete read;
        return rc == 3 || (rc == 1 && object);
    }

    // Compressed buffer: size, CRC, method and the (zlib-compressed) bytes.
    bool WriteCompressedBuffer(size_t size, const void* p);
    // Reads a buffer of exactly size bytes; a buffer of another size is passed over (bEmpty).
    bool ReadCompressedBuffer(size_t size, void* p, bool& bEmpty);
    // Reads a compressed buffer of count elements into a; other sizes leave a empty.
    template <class T> bool ReadCompressedArray(int count, ON_SimpleArray<T>& a)
    {
        a.Empty();
        bool bEmpty = true;
        const size_t size = count > 0 ? size_t(count) * sizeof(T) : 0;
        if (!CompressedBufferFits(size))
            return ReadCompressedBuffer(0, nullptr, bEmpty);
        a.SetCount(count);
        if (!ReadCompressedBuffer(size, a.Array(), bEmpty))
            return false;
        if (bEmpty)
            a.Empty();
        return true;
    }

  private:
    struct Chunk
    {
        unsigned int typecode;
        size_t begin;     // offset of the body (reading) or of the length field (writing)
        size_t end;       // reading: offset just past the body
        uint32_t crc = 0; // CRC of the bytes read or written directly into the body
    };
    // Chunks whose body ends in a CRC of the bytes written directly into it:
    // in version 1 the legacy geometry "stuff" chunks, with a 16-bit CRC; later
    // the chunks with the CRC bit, with a 32-bit CRC.
    bool HasCrc(unsigned int typecode) const;
    size_t CrcSize() const { return m_3dm_version == 1 ? 2 : 4; }
    bool InCrcChunk() const { return !m_chunk.empty() && HasCrc(m_chunk.back().typecode); }
    void AddToCrc(const void* p, size_t count);
    bool WriteChunkValue(int64_t value);
    bool Streams() const { return m_fd >= 0 && m_seekable; }
    // Passes count bytes to the file at the end of what is written.
    bool WriteToFile(const void* p, size_t count);
    bool FlushBuffer();
    // Sets the 4-byte length field at offset, in the buffer or in the file.
    bool PatchLength(size_t offset, uint32_t length);
    bool SkipCompressedData(size_t size);
    // True when the next compressed buffer holds size bytes that its stored form can yield.
    bool CompressedBufferFits(size_t size) const;
    bool Inflate(const unsigned char* src, size_t src_size, void* dst, size_t dst_size) const;
    bool ReadObjectData(ON_Object*& object);

    bool m_read;
    int m_3dm_version = 0;
    unsigned int m_opennurbs_version = 0;
    int m_bad_crc_count = 0;
    std::string m_buffer;
    int m_fd = -1;
    bool m_seekable = false;
    bool m_failed = false;
    int64_t m_file_start = 0; // file offset of the archive's first byte
    size_t m_flushed = 0;     // archive bytes already written to the file
    const unsigned char* m_data = nullptr;
    size_t m_size = 0;
    size_t m_pos = 0;
    std::vector<Chunk> m_chunk;
};
