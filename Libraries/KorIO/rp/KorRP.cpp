/*
 * Converts between RP files and meshes through an external toolkit library, which is loaded by
 * file name and freed again within each call, with a temporary binary STL file in between. Reading
 * checks the password through the toolkit, may ask the user for another, converts the RP file into
 * the temporary STL file and then reads that into a mesh. Writing checks the mesh's coordinates,
 * writes the temporary STL file and converts it into the RP file. Every failure returns 0 and
 * leaves its reason in m_error.
 */
#include "KorRP.h"
#include "mfc.h"

#include "FiniteCoordinates.h"
#include "KorGUIUtils.h"
#include "KorMesh.h"
#include "KorSTL.h"
#include "TemporaryFile.h"

namespace {

const wchar_t kToolkit[] = L"Lamellon80Ux64.dll";
const wchar_t kTemporaryPrefix[] = L"KorTemp";
const wchar_t kTemporarySuffix[] = L".stl";
// Size in characters, terminator included, of every error buffer handed to the toolkit.
constexpr size_t kErrorSize = 256;
// The RP file is made from a binary STL file of the call's own; when that
// cannot be written (a full disk, a size limit) the RP file is what failed.
const wchar_t kTemporaryWriteError[] = L"Unable to write to RP file: its temporary STL file could not be written";

using ConvertFileFn = int (*)(const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*, wchar_t*);
using IsPasswordValidFn = int (*)(const wchar_t*, const wchar_t*);

// Copies at most 255 characters. The explicit terminator is needed because wcsncpy adds none when
// text reaches the limit.
void PutError(wchar_t* error, const CString& text)
{
    wcsncpy(error, text, kErrorSize - 1);
    error[kErrorSize - 1] = L'\0';
}

// Loads the toolkit, looks the function up by name, calls it and frees the
// toolkit at once; nothing is kept between calls. False, with the reason in
// error, when the toolkit or the function cannot be found.
template <class Function, class... Args>
bool CallToolkit(const char* name, wchar_t* error, int& result, Args... args)
{
    HMODULE module = LoadLibraryW(kToolkit);
    CString text;
    if (!module) {
        text.Format(L"Error loading %s", kToolkit);
        PutError(error, text);
        return false;
    }
    auto function = reinterpret_cast<Function>(GetProcAddress(module, name));
    if (!function) {
        // name is a narrow string, hence %S inside the wide format.
        text.Format(L"Error locating function %S() in %s", name, kToolkit);
        PutError(error, text);
        FreeLibrary(module);
        return false;
    }
    result = function(args...);
    FreeLibrary(module);
    return true;
}

} // namespace

KorRP::KorRP() = default;
KorRP::~KorRP() = default;
KorRP& KorRP::operator=(const KorRP&)
{
    return *this;
}

int KorRP::CallConvertFile(const wchar_t* source, const wchar_t* target, const wchar_t* sourcePassword,
                           const wchar_t* targetPassword, wchar_t* error)
{
    int result = 0;
    // error is also passed on as ConvertFile's own last argument, so a reason the conversion
    // writes lands in the same buffer the caller reads. A failed binding writes its reason there
    // and gives 0 without calling the function.
    if (!CallToolkit<ConvertFileFn>("ConvertFile", error, result, source, target, sourcePassword,
                                    targetPassword, error))
        return 0;
    return result;
}

int KorRP::RPToMesh(CString path, ON_Mesh& mesh, CString password, int prompt, HWND* parent)
{
    wchar_t error[kErrorSize] = L"";
    int valid = 0;
    // The password is checked against the file before any conversion. A zero result counts as
    // invalid.
    if (!CallToolkit<IsPasswordValidFn>("IsPasswordValid", error, valid, path.GetString(),
                                        password.GetString())) {
        m_error = error;
        return 0;
    }
    if (!valid) {
        if (!prompt) {
            m_error = L"Invalid password";
            return 0;
        }
        CString text;
        text.Format(L"Password for %s", path);
        // The answer is not checked again; whatever password holds afterwards goes to the
        // conversion.
        if (!KorGUIUtils::Password(L"RP Password", text, password, parent)) {
            m_error = L"Operation cancelled";
            return 0;
        }
    }
    // A file of this conversion's own, removed on every path.
    const TemporaryFile temporary(kTemporaryPrefix, kTemporarySuffix);
    // The RP file is the source, with the given password; the STL target takes none.
    if (!CallConvertFile(path, temporary.Path(), password, L"", error)) {
        m_error = error;
        return 0;
    }
    if (!KorSTL::STLToMesh(temporary.Path(), mesh)) {
        m_error = KorSTL::GetError();
        return 0;
    }
    return 1;
}

int KorRP::RPToMesh(CString path, ON_ClassArray<ON_Mesh>& meshes, CString password, int prompt, HWND* parent)
{
    ON_Mesh mesh;
    if (!RPToMesh(path, mesh, password, prompt, parent))
        return 0;
    KorMesh::ExtractShells(mesh, meshes);
    return 1;
}

int KorRP::MeshToRP(const ON_Mesh& mesh, CString path, CString password)
{
    if (!FiniteCoordinates::Of(mesh)) {
        m_error = FiniteCoordinates::kError;
        return 0;
    }
    const TemporaryFile temporary(kTemporaryPrefix, kTemporarySuffix);
    // An empty temporary path means no file could be made, and it fails like a failed STL write.
    if (temporary.Path().IsEmpty() || !KorSTL::MeshToSTL(mesh, temporary.Path(), 1)) {
        m_error = kTemporaryWriteError;
        return 0;
    }
    wchar_t error[kErrorSize] = L"";
    // The direction is reversed here: the STL source takes no password and the RP target takes the
    // caller's.
    if (!CallConvertFile(temporary.Path(), path, L"", password, error)) {
        m_error = error;
        return 0;
    }
    return 1;
}

int KorRP::MeshToRP(const ON_ClassArray<ON_Mesh>& meshes, CString path, CString password)
{
    // One mesh is written directly, with no combined copy. An empty array falls through and writes
    // an empty mesh.
    if (meshes.Count() == 1)
        return MeshToRP(meshes[0], path, password);
    ON_Mesh all;
    for (int i = 0; i < meshes.Count(); ++i)
        all.Append(meshes[i]);
    return MeshToRP(all, path, password);
}
