// The RP toolkit's reading and writing of arbitrary bytes. The first byte
// picks what the rest is, so that mutations reach every layer rather than
// stopping at a zip or envelope check:
//   'M'  the model part of a 3MF package, wrapped here in a valid package;
//   'S'  a package, sealed here with the password "pw" before it is read;
//   'T'  triangles (floats) written as a package and as binary STL, then
//        read back: the counts must survive;
//   else the bytes as a file converted as the toolkit's callers convert
//        one (an RP file, a 3MF package or a sealed envelope opened with
//        "pw", or a binary STL source) into /dev/null, so nothing is left.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include <zlib.h>

#include "../common/MemoryFile.h"
#include "BinaryStl.h"
#include "RpConverter.h"
#include "RpEnvelope.h"
#include "ThreeMfPackage.h"
#include "ToolkitError.h"
#include "Utf8.h"
#include "WideText.h"

namespace {

void Put16(std::vector<uint8_t>& out, uint32_t value)
{
    out.push_back(uint8_t(value));
    out.push_back(uint8_t(value >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// A zip archive of stored (uncompressed) entries.
class StoredZip
{
  public:
    void Add(std::string_view name, const uint8_t* data, size_t size)
    {
        const uint32_t crc = uint32_t(crc32(0, data, uInt(size)));
        const uint32_t offset = uint32_t(m_bytes.size());
        Header(m_bytes, 0x04034b50, name, crc, size, false, 0);
        m_bytes.insert(m_bytes.end(), data, data + size);
        Header(m_directory, 0x02014b50, name, crc, size, true, offset);
        ++m_count;
    }
    void Add(std::string_view name, std::string_view text)
    {
        Add(name, reinterpret_cast<const uint8_t*>(text.data()), text.size());
    }
    std::vector<uint8_t> Finish()
    {
        std::vector<uint8_t> bytes = m_bytes;
        const uint32_t start = uint32_t(bytes.size());
        bytes.insert(bytes.end(), m_directory.begin(), m_directory.end());
        Put32(bytes, 0x06054b50);
        Put32(bytes, 0);
        Put16(bytes, m_count);
        Put16(bytes, m_count);
        Put32(bytes, uint32_t(m_directory.size()));
        Put32(bytes, start);
        Put16(bytes, 0);
        return bytes;
    }

  private:
    static void Header(std::vector<uint8_t>& out, uint32_t mark, std::string_view name, uint32_t crc,
                       size_t size, bool central, uint32_t offset)
    {
        Put32(out, mark);
        if (central)
            Put16(out, 20);
        Put16(out, 20);
        Put16(out, 0);
        Put16(out, 0);
        Put32(out, 0);
        Put32(out, crc);
        Put32(out, uint32_t(size));
        Put32(out, uint32_t(size));
        Put16(out, uint32_t(name.size()));
        Put16(out, 0);
        if (central) {
            Put16(out, 0);
            Put16(out, 0);
            Put16(out, 0);
            Put32(out, 0);
            Put32(out, offset);
        }
        out.insert(out.end(), name.begin(), name.end());
    }

    std::vector<uint8_t> m_bytes;
    std::vector<uint8_t> m_directory;
    uint16_t m_count = 0;
};

std::vector<uint8_t> PackageOf(const uint8_t* model, size_t size)
{
    StoredZip zip;
    zip.Add(
        "[Content_Types].xml",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Types "
        "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"><Default Extension=\"rels\" "
        "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/><Default "
        "Extension=\"model\" "
        "ContentType=\"application/vnd.ms-package.3dmanufacturing-3dmodel+xml\"/></Types>");
    zip.Add("_rels/.rels",
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Relationships "
            "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
            "Target=\"/3D/3dmodel.model\" Id=\"rel0\" "
            "Type=\"http://schemas.microsoft.com/3dmanufacturing/2013/01/3dmodel\"/></Relationships>");
    zip.Add("3D/3dmodel.model", model, size);
    return zip.Finish();
}

void ReadRp(const std::vector<uint8_t>& bytes)
{
    try {
        RpConverter::ReadRp(bytes, "pw");
    } catch (const ToolkitError&) {
    }
}

// Triangles written both ways come back whole, less those that cover nothing.
void RoundTrip(const uint8_t* data, size_t size)
{
    std::vector<float> triangles(size / sizeof(float) / 9 * 9);
    // Fewer bytes than one triangle leave the vector empty, without storage
    // that memcpy may be given.
    if (!triangles.empty())
        std::memcpy(triangles.data(), data, triangles.size() * sizeof(float));
    std::vector<float> back;
    if (!BinaryStl::Parse(BinaryStl::Build(triangles), back) || back.size() != triangles.size())
        std::abort();
    try {
        back = ThreeMfPackage::Read(ThreeMfPackage::Write(triangles));
    } catch (const ToolkitError&) {
        return; // refused geometry (e.g. not finite) is an error, not a crash
    }
    if (back.size() > triangles.size())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const uint8_t mode = size > 0 ? data[0] : 0;
    const uint8_t* rest = size > 0 ? data + 1 : data;
    const size_t restSize = size > 0 ? size - 1 : 0;
    switch (mode) {
    case 'M':
        ReadRp(PackageOf(rest, restSize));
        break;
    case 'S':
        ReadRp(RpEnvelope::Seal(std::vector<uint8_t>(rest, rest + restSize), "pw", 1, 8));
        break;
    case 'T':
        RoundTrip(rest, restSize);
        break;
    default: {
        const std::string path = Utf8::Encode(fuzz::MemoryFile(data, size).str());
        if (path.empty())
            break;
        // The password check takes any wide text the caller gives.
        std::wstring password(std::min<size_t>(size / sizeof(wchar_t), 16), L'\0');
        std::memcpy(password.data(), data, password.size() * sizeof(wchar_t));
        RpConverter::IsPasswordValid(path, WideText::ToUtf8(password.c_str()));
        try {
            RpConverter::Convert(path, "/dev/null", "pw", "");
        } catch (const ToolkitError&) {
        }
    }
    }
    return 0;
}
