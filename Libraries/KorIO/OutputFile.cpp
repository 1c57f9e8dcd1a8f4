/*
 * Opens the path in text mode; when closing fails, removes the partly written path only if it is a
 * regular file.
 */
#include "OutputFile.h"

#include <sys/stat.h>

#include "Utf8.h"

OutputFile::OutputFile(const CString& path) : m_path(path), m_file(_wfopen(path, L"wt")) {}

bool OutputFile::Finish()
{
    if (m_file.Close())
        return true;
    struct stat st;
    if (stat(Utf8::Encode(m_path.str()).c_str(), &st) == 0 && S_ISREG(st.st_mode))
        _wremove(m_path);
    return false;
}
