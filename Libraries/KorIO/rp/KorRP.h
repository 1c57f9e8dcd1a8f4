// RP files read into meshes and meshes written as RP files, through the RP
// toolkit loaded by file name for every call, by way of a temporary binary
// STL file of each conversion's own ("KorTemp-XXXXXX.stl" in the temporary
// folder), removed on every path.
#pragma once

#include "KorIOExport.h"
#include "KorErrorText.h"
#include "CStringArray.h"
#include "WinBaseTypes.h"
#include "opennurbs.h"

class KORIO_API KorRP : public KorErrorText<KorRP>
{
  public:
    KorRP();
    ~KorRP();
    KorRP& operator=(const KorRP&);

    // Reads the RP file into the mesh. A password the file does not take
    // fails with "Invalid password", or, when prompt is nonzero, the user is
    // asked once for another ("RP Password"); the caller's string is kept.
    static int RPToMesh(CString path, ON_Mesh& mesh, CString password, int prompt, HWND* parent);
    // As above, then one mesh per connected shell appended to the array; on
    // 0 the array is untouched.
    static int RPToMesh(CString path, ON_ClassArray<ON_Mesh>& meshes, CString password, int prompt,
                        HWND* parent);

    // Writes the mesh as an RP file protected by the password (none when
    // empty). A failed conversion leaves the temporary STL file in place.
    static int MeshToRP(const ON_Mesh& mesh, CString path, CString password);
    // All meshes as one RP file, appended in array order.
    static int MeshToRP(const ON_ClassArray<ON_Mesh>& meshes, CString path, CString password);

  protected:
    // Binds and calls the toolkit's ConvertFile: its result, or 0 with the
    // reason for the failed binding in error (256 characters). Not exported.
    __attribute__((visibility("hidden"))) static int
    CallConvertFile(const wchar_t* source, const wchar_t* target, const wchar_t* sourcePassword,
                    const wchar_t* targetPassword, wchar_t* error);
};

template <> CString KorErrorText<KorRP>::m_error;
