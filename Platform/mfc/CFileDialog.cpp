/*
 * Runs the open or save file dialog through the front end and splits up the chosen path. The
 * constructor stores the caller's settings in a FileDialogRequest. DoModal adds the owner window,
 * asks the front end until a path is accepted, and keeps that path. The name, extension and title
 * getters all take their parts from it.
 */
#include "CFileDialog.h"

#include "AfxModuleState.h"
#include "Utf8.h"

#include <filesystem>
#include <sys/stat.h>

namespace {

bool Exists(const CString& path)
{
    struct stat info;
    return stat(Utf8::Encode(path.str()).c_str(), &info) == 0;
}

CString Absolute(const CString& path)
{
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(Utf8::Encode(path.str()), error);
    // On failure the path is returned as given; otherwise the absolute form is decoded with
    // invalid bytes escaped.
    return error ? path : CString(Utf8::Decode(absolute.string(), Utf8::Invalid::Escape));
}

} // namespace

CFileDialog::CFileDialog(BOOL openFileDialog, const wchar_t* defaultExtension, const wchar_t* fileName,
                         DWORD flags, const wchar_t* filter, CWnd* parent)
    : m_parent(parent)
{
    m_request.open = openFileDialog != FALSE;
    m_request.defaultExtension = defaultExtension;
    m_request.fileName = fileName;
    m_request.flags = flags;
    m_request.filter = filter;
}

INT_PTR CFileDialog::DoModal()
{
    CWnd* owner = m_parent ? m_parent : AfxGetMainWnd();
    m_request.owner = owner ? owner->m_hWnd : nullptr;
    FrontEnd& frontEnd = FrontEnd::Current();
    CString path;
    // An empty answer or a declined overwrite asks again; only the front end's refusal ends the
    // loop, with IDCANCEL.
    while (frontEnd.ChooseFile(m_request, path)) {
        if (path.IsEmpty())
            continue;
        // A name typed without an extension gets the default one.
        int slash = path.ReverseFind(L'/');
        // Only dots after the last slash count, so with default extension txt, a.b/notes becomes
        // a.b/notes.txt.
        if (!m_request.defaultExtension.IsEmpty() && path.Find(L'.', slash + 1) < 0)
            path += L"." + m_request.defaultExtension;
        path = Absolute(path);
        if (!m_request.open && (m_request.flags & OFN_OVERWRITEPROMPT) && Exists(path)) {
            CString question = path + L" already exists.\nDo you want to replace it?";
            if (frontEnd.MessageBox(m_request.owner, question, L"Confirm Save As",
                                    MB_YESNO | MB_ICONWARNING) != IDYES)
                continue;
        }
        m_path = path;
        return IDOK;
    }
    return IDCANCEL;
}

CString CFileDialog::GetFileName() const
{
    return m_path.Mid(m_path.ReverseFind(L'/') + 1);
}

CString CFileDialog::GetFileExt() const
{
    CString name = GetFileName();
    int dot = name.ReverseFind(L'.');
    return dot < 0 ? CString() : name.Mid(dot + 1);
}

CString CFileDialog::GetFileTitle() const
{
    CString name = GetFileName();
    int dot = name.ReverseFind(L'.');
    return dot < 0 ? name : name.Left(dot);
}
