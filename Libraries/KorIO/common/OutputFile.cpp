/*
 * Forwards to the replacement file and clears the stream first, so that it is never handed out
 * after closing.
 */
#include "OutputFile.h"

OutputFile::OutputFile(const CString& path)
    : m_file(path.GetString()), m_stream(m_file.Open() ? m_file.Stream() : nullptr)
{
}

bool OutputFile::Close()
{
    m_stream = nullptr;
    return m_file.Close();
}

bool OutputFile::Finish()
{
    m_stream = nullptr;
    return m_file.Commit();
}
