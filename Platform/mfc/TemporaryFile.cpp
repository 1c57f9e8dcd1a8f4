/*
 * Creates a uniquely named empty file in the temporary folder at construction, closes its
 * descriptor at once and keeps only the path, which the destructor unlinks. Any failure leaves the
 * path empty.
 */
#include "TemporaryFile.h"

#include "TemporaryFiles.h"
#include "Utf8.h"

#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

TemporaryFile::TemporaryFile(const wchar_t* prefix, const wchar_t* suffix)
{
    const CString folder = TemporaryFiles::Folder();
    if (folder.IsEmpty())
        return;
    std::string pattern = Utf8::Encode(TemporaryFiles::PathOf(prefix).str()) + "-XXXXXX";
    const std::string tail = Utf8::Encode(suffix);
    pattern += tail;
    // mkostemps creates the file with O_EXCL, which never follows a link.
    const int fd = mkostemps(pattern.data(), static_cast<int>(tail.size()), O_CLOEXEC);
    if (fd < 0)
        return;
    ::close(fd);
    // Decoded with escapes, so bytes that are not UTF-8 come back unchanged when the destructor
    // encodes the path again.
    m_path = CString(Utf8::Decode(pattern, Utf8::Invalid::Escape));
}

TemporaryFile::~TemporaryFile()
{
    if (!m_path.IsEmpty())
        ::unlink(Utf8::Encode(m_path.str()).c_str());
}
