/*
 * Reads and writes an in-memory model as a 3DM archive of versions 1 to 4. Reading loads the whole
 * file. ReadArchive then finds the header, reads the start comment and hands each table chunk to
 * ReadTable, which fills the model's arrays and sends object records through ReadObjectRecord; any
 * failure empties the model with Destroy. Writing audits the model, stamps a new revision and the
 * archive versions, then writes the header, comment, properties, settings, the tables for that
 * version and an end mark. Neither path calls Polish, which renumbers indices and makes ids
 * unique.
 */
#include "ONX_Model.h"

#include "ON_3dmArchiveDowngrade.h"
#include "ON_3dmV1Reader.h"
#include "ON_BinaryArchive.h"
#include "ON_Geometry.h"
#include "ON_TextLog.h"

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <set>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace tc = ON_3dmTypecode;

constexpr std::string_view header_text = "3D Geometry File Format ";
// Files wrapped in other data carry the header further in; search this far.
constexpr size_t header_search_limit = 32u << 20;
// Written as the toolkit version of every archive; WriteArchive repeats the same number in the
// start comment text.
constexpr unsigned int written_opennurbs_version = 200707180;

// The name's UTF-8 bytes; U+DC80..U+DCFF stand for the bytes of a name that
// is not UTF-8 (as the rest of the system holds such names) and become them.
std::string NarrowPath(const wchar_t* filename)
{
    std::string bytes;
    if (!filename)
        return bytes;
    const wchar_t* run = filename;
    // Example: L"a", then U+DCE9, then L"b" gives 'a', the byte 0xE9, then 'b'. Runs of ordinary
    // characters go through ToUtf8, and each escaped one becomes a single byte.
    for (const wchar_t* p = filename;; ++p) {
        const bool escaped = *p >= 0xDC80 && *p <= 0xDCFF;
        if (!escaped && *p)
            continue;
        bytes += ON_wString(run, int(p - run)).ToUtf8();
        if (!*p)
            return bytes;
        bytes += char(*p - 0xDC00);
        run = p + 1;
    }
}

void Log(ON_TextLog* log, const char* message)
{
    if (log)
        log->Print("%s\n", message);
}

bool EndTable(ON_BinaryArchive& archive)
{
    return archive.BeginWrite3dmChunk(tc::endoftable, 0);
}

bool WriteEmptyTable(ON_BinaryArchive& archive, unsigned int typecode)
{
    return archive.BeginWrite3dmChunk(typecode) && EndTable(archive) && archive.EndWrite3dmChunk();
}

// A table of records, each one class wrapper in a record chunk.
template <class T>
bool WriteRecordTable(ON_BinaryArchive& archive, unsigned int table, unsigned int record,
                      const ON_ObjectArray<T>& a)
{
    bool ok = archive.BeginWrite3dmChunk(table);
    for (int i = 0; ok && i < a.Count(); ++i)
        ok = archive.BeginWrite3dmChunk(record) && archive.WriteObject(&a[i]) && archive.EndWrite3dmChunk();
    ok = ok && EndTable(archive);
    // EndWrite3dmChunk comes first in the test, so the table chunk is closed even after a record
    // failed.
    return archive.EndWrite3dmChunk() && ok;
}

// Reads the class wrapper of a table record into an element of type T; other classes are dropped.
template <class T> bool ReadRecord(ON_BinaryArchive& archive, ON_ObjectArray<T>& a)
{
    ON_Object* object = nullptr;
    const int rc = archive.ReadObject(object);
    // The element is a copy appended to the array. The object read is deleted either way, as is
    // one of another class.
    if (T* item = T::Cast(object))
        a.Append(*item);
    delete object;
    // Success depends only on reading, so a record of an unexpected class is dropped without
    // failing the table.
    return rc != 0;
}

// id points to the member that holds each element's id, such as &ON_InstanceDefinition::m_uuid. A
// nil id matches nothing, and the first match wins.
template <class T> int IndexById(const ON_ObjectArray<T>& a, ON_UUID T::*id, const ON_UUID& uuid)
{
    if (ON_UuidIsNil(uuid))
        return -1;
    for (int i = 0; i < a.Count(); ++i)
        if (a[i].*id == uuid)
            return i;
    return -1;
}

// A fresh id for every nil or repeated one.
void MakeUnique(ON_UUID& id, std::set<ON_UUID, ON_UuidLess>& used)
{
    // insert reports false for an id already taken. The first holder keeps its id, while each
    // later duplicate, like each nil id, gets fresh ids until one is new.
    while (ON_UuidIsNil(id) || !used.insert(id).second)
        ON_CreateUuid(id);
}

} // namespace

ONX_Model::~ONX_Model()
{
    Destroy();
}

void ONX_Model::Destroy()
{
    m_3dm_file_version = 0;
    m_3dm_opennurbs_version = 0;
    m_sStartSectionComments.Destroy();
    m_properties.Default();
    m_settings.Default();
    // Bitmaps are held as pointers the model owns, so they are deleted before the table is
    // emptied; the other tables hold their elements directly.
    for (int i = 0; i < m_bitmap_table.Count(); ++i)
        delete m_bitmap_table[i];
    m_bitmap_table.Destroy();
    m_material_table.Destroy();
    m_layer_table.Destroy();
    m_group_table.Destroy();
    m_font_table.Destroy();
    m_dimstyle_table.Destroy();
    m_idef_table.Destroy();
    m_object_table.Destroy();
    m_file_length = 0;
    m_crc_error_count = 0;
}

void ONX_Model::Polish()
{
    // At least one layer is needed so that index 0 below is a valid fallback layer for objects.
    if (m_layer_table.Count() == 0) {
        ON_Layer& layer = m_layer_table.AppendNew();
        layer.SetLayerName(L"Default");
    }
    std::set<ON_UUID, ON_UuidLess> used;
    for (int i = 0; i < m_layer_table.Count(); ++i) {
        // Each table's index fields are set to the element's position in its array.
        m_layer_table[i].m_layer_index = i;
        MakeUnique(m_layer_table[i].m_layer_id, used);
    }
    for (int i = 0; i < m_material_table.Count(); ++i)
        m_material_table[i].m_material_index = i;
    for (int i = 0; i < m_group_table.Count(); ++i)
        m_group_table[i].m_group_index = i;
    for (int i = 0; i < m_font_table.Count(); ++i)
        m_font_table[i].m_font_index = i;
    for (int i = 0; i < m_dimstyle_table.Count(); ++i)
        m_dimstyle_table[i].m_dimstyle_index = i;
    // Layer ids and object ids are made unique each in their own set, so an object may share an id
    // with a layer.
    used.clear();
    for (int i = 0; i < m_object_table.Count(); ++i) {
        ON_3dmObjectAttributes& attributes = m_object_table[i].m_attributes;
        // An object on a missing layer moves to layer 0, which the step above guarantees exists.
        if (attributes.m_layer_index < 0 || attributes.m_layer_index >= m_layer_table.Count())
            attributes.m_layer_index = 0;
        MakeUnique(attributes.m_uuid, used);
    }
}

int ONX_Model::Audit(bool, int* repair_count, ON_TextLog* text_log, ON_SimpleArray<int>* warnings) const
{
    // Nothing is repaired here, whatever the first argument says: the count stays 0 and problems
    // are only counted.
    if (repair_count)
        *repair_count = 0;
    int problems = 0;
    for (int i = 0; i < m_object_table.Count(); ++i) {
        const ON_Object* object = m_object_table[i].m_object;
        if (!object) {
            ++problems;
            if (text_log)
                text_log->Print("m_object_table[%d].m_object is null.\n", i);
        } else if (!object->IsValid()) {
            ++problems;
            if (text_log)
                text_log->Print("m_object_table[%d].m_object->IsValid() = false.\n", i);
        } else {
            continue;
        }
        // Only object problems add to warnings, as the object's index; instance definition
        // problems are only counted and logged.
        if (warnings)
            warnings->Append(i);
    }
    for (int i = 0; i < m_idef_table.Count(); ++i) {
        const ON_SimpleArray<ON_UUID>& members = m_idef_table[i].m_object_uuid;
        for (int j = 0; j < members.Count(); ++j) {
            const int oi = ObjectIndex(members[j]);
            // A member counts as sound only when its id names an object whose mode is
            // ON::idef_object.
            if (oi >= 0 && m_object_table[oi].m_attributes.Mode() == ON::idef_object)
                continue;
            ++problems;
            if (text_log)
                text_log->Print("m_idef_table[%d].m_object_uuid[%d] is not an instance definition object.\n",
                                i, j);
        }
    }
    return problems;
}

bool ONX_Model::IsValid(ON_TextLog* text_log) const
{
    return Audit(false, nullptr, text_log, nullptr) == 0;
}

int ONX_Model::IDefIndex(ON_UUID idef_uuid) const
{
    return IndexById(m_idef_table, &ON_InstanceDefinition::m_uuid, idef_uuid);
}

int ONX_Model::IDefIndex(const wchar_t* idef_name) const
{
    // A null or empty name finds nothing. Names compare without regard to case, and the first
    // match wins.
    if (!idef_name || !*idef_name)
        return -1;
    for (int i = 0; i < m_idef_table.Count(); ++i)
        if (m_idef_table[i].m_name.CompareNoCase(idef_name) == 0)
            return i;
    return -1;
}

int ONX_Model::ObjectIndex(ON_UUID object_uuid) const
{
    if (ON_UuidIsNil(object_uuid))
        return -1;
    for (int i = 0; i < m_object_table.Count(); ++i)
        if (m_object_table[i].m_attributes.m_uuid == object_uuid)
            return i;
    return -1;
}

// ---------------------------------------------------------------------------
// Writing

bool ONX_Model::Write(const wchar_t* filename, int version, const char* sStartSectionComment,
                      ON_TextLog* error_log)
{
    // An existing file is truncated, and the mode 0666 is reduced by the process umask.
    const int fd = ::open(NarrowPath(filename).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        Log(error_log, "ONX_Model::Write - unable to open the file.");
        return false;
    }
    ON_BinaryArchive archive(version, fd);
    bool ok = Write(archive, version, sStartSectionComment, error_log);
    // The descriptor is closed whatever happened, and a failing close also fails the write.
    ok = ::close(fd) == 0 && ok;
    return ok;
}

std::string ONX_Model::WriteToBuffer(int version, const char* sStartSectionComment, ON_TextLog* error_log)
{
    ON_BinaryArchive archive(version);
    if (!Write(archive, version, sStartSectionComment, error_log))
        return std::string();
    return archive.Buffer();
}

bool ONX_Model::Write(ON_BinaryArchive& archive, int version, const char* sStartSectionComment,
                      ON_TextLog* error_log)
{
    // Any version outside 2..4, version 1 included, is written as version 4.
    if (version < 2 || version > 4)
        version = 4;
    if (!IsValid(error_log)) {
        Log(error_log, "ONX_Model::Write - the model is not valid.");
        return false;
    }
    m_properties.m_RevisionHistory.NewRevision();
    // Set before WriteArchive, because the header and WriteTables read the version back from the
    // archive.
    archive.SetArchive3dmVersion(version);
    archive.SetArchiveOpenNURBSVersion(written_opennurbs_version);
    if (!WriteArchive(archive, sStartSectionComment) || !archive.Flush()) {
        Log(error_log, "ONX_Model::Write - unable to write the archive.");
        return false;
    }
    return true;
}

bool ONX_Model::WriteArchive(ON_BinaryArchive& archive, const char* sStartSectionComment) const
{
    char header[33];
    // The buffer has room for snprintf's terminator, but only 32 bytes are written. For version 4
    // the header is the text followed by seven spaces and the digit 4.
    std::snprintf(header, sizeof header, "%s%8d", header_text.data(), archive.Archive3dmVersion());
    std::string comment = sStartSectionComment ? sStartSectionComment : "";
    comment += " 3DM I/O processor: OpenNURBS toolkit version 200707180\n";
    // The comment ends with 0x1A and a NUL; ReadArchive strips both when it reads the comment
    // back.
    comment += '\x1A';
    comment += '\0';
    bool ok = archive.WriteRaw(32, header) && archive.BeginWrite3dmChunk(tc::commentblock) &&
              archive.WriteByte(comment.size(), comment.data()) && archive.EndWrite3dmChunk();
    ok = ok && archive.BeginWrite3dmChunk(tc::properties_table) &&
         m_properties.Write(archive, written_opennurbs_version) && EndTable(archive) &&
         archive.EndWrite3dmChunk();
    ok = ok && archive.BeginWrite3dmChunk(tc::settings_table) && m_settings.Write(archive) &&
         EndTable(archive) && archive.EndWrite3dmChunk();
    ok = ok && WriteTables(archive);
    if (!ok)
        return false;
    // The end mark holds the length of the whole file, itself included.
    const auto length = unsigned(archive.CurrentPosition() + 12);
    return archive.BeginWrite3dmChunk(tc::endoffile) && archive.WriteInt(length) &&
           archive.EndWrite3dmChunk();
}

bool ONX_Model::WriteTables(ON_BinaryArchive& archive) const
{
    // Tables go out in this fixed order. Version 3 and later add fonts, dimension styles and
    // instance definitions. Version 4 adds texture mapping, linetype, hatch pattern and history
    // tables, which are always empty.
    const int version = archive.Archive3dmVersion();
    bool ok = WriteEmptyTable(archive, tc::bitmap_table);
    if (version >= 4)
        ok = ok && WriteEmptyTable(archive, tc::texture_mapping_table);
    ok = ok && WriteRecordTable(archive, tc::material_table, tc::material_record, m_material_table);
    if (version >= 4)
        ok = ok && WriteEmptyTable(archive, tc::linetype_table);
    ok = ok && WriteRecordTable(archive, tc::layer_table, tc::layer_record, m_layer_table);
    ok = ok && WriteRecordTable(archive, tc::group_table, tc::group_record, m_group_table);
    if (version >= 3) {
        ok = ok && WriteRecordTable(archive, tc::font_table, tc::font_record, m_font_table);
        ok = ok && WriteRecordTable(archive, tc::dimstyle_table, tc::dimstyle_record, m_dimstyle_table);
    }
    ok = ok && WriteEmptyTable(archive, tc::light_table);
    if (version >= 4)
        ok = ok && WriteEmptyTable(archive, tc::hatchpattern_table);
    if (version >= 3)
        ok = ok && WriteRecordTable(archive, tc::instance_definition_table, tc::instance_definition_record,
                                    m_idef_table);
    ok = ok && WriteObjectTable(archive);
    if (version >= 4)
        ok = ok && WriteEmptyTable(archive, tc::historyrecord_table);
    return ok;
}

bool ONX_Model::WriteObjectTable(ON_BinaryArchive& archive) const
{
    bool ok = archive.BeginWrite3dmChunk(tc::object_table);
    for (int i = 0; ok && i < m_object_table.Count(); ++i) {
        const ONX_Model_Object& record = m_object_table[i];
        // For an older archive version an object may come out as several pieces, and each piece
        // becomes its own record with the same attributes.
        ON_3dmArchiveDowngrade downgrade(record.m_object, archive.Archive3dmVersion());
        for (int j = 0; ok && j < downgrade.Count(); ++j) {
            const ON_Object* object = downgrade[j];
            ON_3dmObjectAttributes attributes = record.m_attributes;
            if (j > 0)
                ON_CreateUuid(attributes.m_uuid); // the pieces of one object each need an id
            // Each record holds, in order: a type mark whose value is the object's type, the
            // object, the attributes chunk and an end mark.
            ok = archive.BeginWrite3dmChunk(tc::object_record) &&
                 archive.BeginWrite3dmChunk(tc::object_record_type, int64_t(object->ObjectType())) &&
                 archive.WriteObject(object) && archive.BeginWrite3dmChunk(tc::object_record_attributes) &&
                 attributes.Write(archive) && archive.EndWrite3dmChunk() &&
                 archive.BeginWrite3dmChunk(tc::object_record_end, 0) && archive.EndWrite3dmChunk();
        }
    }
    ok = ok && EndTable(archive);
    return archive.EndWrite3dmChunk() && ok;
}

// ---------------------------------------------------------------------------
// Reading

bool ONX_Model::Read(const wchar_t* filename, ON_TextLog* error_log)
{
    Destroy();
    // Opened without waiting, so that a FIFO is refused rather than waited on.
    const int fd = ::open(NarrowPath(filename).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        Log(error_log, "ONX_Model::Read - unable to open the file.");
        return false;
    }
    struct stat status = {};
    // Only a regular file passes; directories, devices and FIFOs are refused here.
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        Log(error_log, "ONX_Model::Read - not a file.");
        return false;
    }
    // From here fclose owns the descriptor, so no separate close follows.
    FILE* fp = fdopen(fd, "rb");
    if (!fp) {
        ::close(fd);
        Log(error_log, "ONX_Model::Read - unable to open the file.");
        return false;
    }
    std::string bytes;
    // The size is only a hint. Reading goes on until fread returns 0, so a file that grew
    // meanwhile is read whole.
    bytes.reserve(size_t(status.st_size));
    char piece[1 << 16];
    size_t n = 0;
    while ((n = std::fread(piece, 1, sizeof piece, fp)) > 0)
        bytes.append(piece, n);
    const bool read_error = std::ferror(fp) != 0;
    std::fclose(fp);
    if (read_error) {
        Log(error_log, "ONX_Model::Read - unable to read the file.");
        return false;
    }
    return Read(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), error_log);
}

bool ONX_Model::Read(const unsigned char* data, size_t size, ON_TextLog* error_log)
{
    // The model is emptied before reading and again after a failed read, so it is never left
    // partly filled.
    Destroy();
    ON_BinaryArchive archive(data, size);
    const bool ok = ReadArchive(archive, error_log);
    if (!ok)
        Destroy();
    return ok;
}

bool ONX_Model::ReadArchive(ON_BinaryArchive& archive, ON_TextLog* error_log)
{
    // Header: the text, then the version right-justified in 8 characters.
    char header[32];
    size_t start = 0;
    for (;; ++start) {
        // Every offset is tried in turn, so a file whose 3DM data starts after a 100-byte wrapper
        // matches at start 100. The search gives up past 32 MiB or where 32 bytes can no longer be
        // read.
        if (start > header_search_limit || !archive.SeekFromStart(start) || !archive.ReadRaw(32, header)) {
            Log(error_log, "ONX_Model::Read - not a 3DM file.");
            return false;
        }
        if (std::memcmp(header, header_text.data(), header_text.size()) == 0)
            break;
    }
    int version = 0;
    size_t i = header_text.size();
    while (i < 32 && header[i] == ' ')
        ++i;
    // Digits stop once the value reaches 1000, so it cannot overflow. "       4" gives 4, while
    // "12345678" stops after 1234 with digits left over; i then falls short of 32 and the header
    // is refused.
    for (; i < 32 && header[i] >= '0' && header[i] <= '9' && version < 1000; ++i)
        version = version * 10 + (header[i] - '0');
    if (i != 32 || version <= 0) {
        Log(error_log, "ONX_Model::Read - the 3DM header holds no archive version.");
        return false;
    }
    if (version > 4) {
        Log(error_log, "ONX_Model::Read - only 3DM archives of versions 1 to 4 can be read.");
        return false;
    }
    archive.SetArchive3dmVersion(version);
    m_3dm_file_version = version;

    unsigned int typecode = 0;
    int64_t value = 0;
    if (!archive.BeginRead3dmChunk(typecode, value) || typecode != tc::commentblock) {
        Log(error_log, "ONX_Model::Read - the start section is missing.");
        return false;
    }
    // The chunk's value is taken as the comment's length in bytes.
    std::string comment(size_t(value), '\0');
    bool ok = archive.ReadByte(comment.size(), comment.data()) && archive.EndRead3dmChunk();
    while (!comment.empty() && (comment.back() == '\0' || comment.back() == '\x1A'))
        comment.pop_back();
    m_sStartSectionComments = ON_wString::FromUtf8(comment.data(), comment.size());

    // Version 1 archives hold records without tables and need no end mark.
    if (ok && version == 1)
        ok = ON_3dmV1Reader(archive, *this).Read();
    // Version 1 counts as ended already, so the table loop below never runs for it.
    bool end_seen = version == 1;
    while (ok && !end_seen) {
        ok = archive.BeginRead3dmChunk(typecode, value);
        if (!ok)
            break;
        if (typecode & tc::short_bit)
            continue; // stray short chunk between tables
        if (typecode == tc::endoffile) {
            unsigned int length = 0;
            // The stored length is kept in m_file_length but is not compared with the actual size.
            ok = archive.ReadInt(length);
            m_file_length = length;
            end_seen = true;
        } else {
            ok = ReadTable(archive, typecode);
        }
        // EndRead3dmChunk runs before the results are combined, so the chunk is left even when its
        // table failed.
        ok = archive.EndRead3dmChunk() && ok;
    }
    m_crc_error_count = archive.BadCRCCount();
    if (!ok) {
        Log(error_log, "ONX_Model::Read - the archive is damaged.");
        return false;
    }
    return true;
}

bool ONX_Model::ReadTable(ON_BinaryArchive& archive, unsigned int table)
{
    if (table == tc::properties_table) {
        const bool ok = m_properties.Read(archive, m_3dm_opennurbs_version);
        // An archive of version 3 or older whose properties hold no toolkit version gets a fixed
        // one, which the archive then uses for the tables that follow.
        if (m_3dm_opennurbs_version == 0 && m_3dm_file_version <= 3)
            m_3dm_opennurbs_version = 200012210;
        archive.SetArchiveOpenNURBSVersion(m_3dm_opennurbs_version);
        return ok;
    }
    if (table == tc::settings_table)
        return m_settings.Read(archive);
    unsigned int typecode = 0;
    int64_t value = 0;
    while (archive.BeginRead3dmChunk(typecode, value)) {
        // The table ends at its end mark; a short chunk is skipped without calling
        // EndRead3dmChunk.
        if (typecode == tc::endoftable)
            return true;
        if (typecode & tc::short_bit)
            continue;
        bool ok = true;
        // EndRead3dmChunk below reads past record chunks of any other type, so unknown records are
        // skipped.
        if (typecode == tc::object_record)
            ok = ReadObjectRecord(archive);
        else if (typecode == tc::layer_record)
            ok = ReadRecord(archive, m_layer_table);
        else if (typecode == tc::material_record)
            ok = ReadRecord(archive, m_material_table);
        else if (typecode == tc::group_record)
            ok = ReadRecord(archive, m_group_table);
        else if (typecode == tc::font_record)
            ok = ReadRecord(archive, m_font_table);
        else if (typecode == tc::dimstyle_record)
            ok = ReadRecord(archive, m_dimstyle_table);
        else if (typecode == tc::instance_definition_record)
            ok = ReadRecord(archive, m_idef_table);
        else if (typecode == tc::bitmap_record) {
            ON_Object* object = nullptr;
            ok = archive.ReadObject(object) != 0;
            // The bitmap pointer goes into the table, which owns it from then on; Destroy deletes
            // it.
            if (ON_Bitmap* bitmap = ON_Bitmap::Cast(object))
                m_bitmap_table.Append(bitmap);
            else
                delete object;
        }
        if (!archive.EndRead3dmChunk() || !ok)
            return false;
    }
    // A table without its end mark ends with its chunk.
    return archive.BytesLeft() == 0;
}

bool ONX_Model::ReadObjectRecord(ON_BinaryArchive& archive)
{
    ON_Object* object = nullptr;
    ON_3dmObjectAttributes attributes;
    bool attributes_ok = true;
    unsigned int typecode = 0;
    int64_t value = 0;
    bool ok = true;
    // Chunks are peeked at first because ReadObject reads a class chunk whole, instead of it being
    // opened here.
    while (ok && archive.PeekChunkTypecode(typecode)) {
        if (typecode == tc::opennurbs_class) {
            // A second class chunk in the record replaces the object read from the first.
            delete object;
            ok = archive.ReadObject(object) != 0;
            continue;
        }
        ok = archive.BeginRead3dmChunk(typecode, value);
        // A failed peek also ends the loop, without failing the record.
        if (!ok || typecode == tc::object_record_end)
            break;
        if (typecode & tc::short_bit)
            continue;
        if (typecode == tc::object_record_attributes)
            attributes_ok = attributes.Read(archive);
        ok = archive.EndRead3dmChunk();
    }
    // Records of unknown classes, or whose data this reader cannot take, are dropped.
    if (ok && attributes_ok && ON_Geometry::Cast(object)) {
        // Only geometry with readable attributes is kept, and the record then owns and deletes the
        // object. Bad attributes drop the object without failing the read.
        ONX_Model_Object& record = m_object_table.AppendNew();
        record.m_object = object;
        record.m_bDeleteObject = true;
        record.m_attributes = attributes;
    } else {
        delete object;
    }
    return ok;
}
