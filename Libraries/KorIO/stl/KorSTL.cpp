#include "KorSTL.h"
#include "mfc.h"

#include "CSTLExportOptionsDlg.h"
#include "FilePointer.h"
#include "InputFile.h"
#include "MappedBytes.h"
#include "FiniteCoordinates.h"
#include "OutputFile.h"
#include "StlReader.h"
#include "StlWriter.h"

namespace {

const wchar_t kReadError[] = L"Unable to read STL file";
const wchar_t kWriteError[] = L"Unable to write to STL file";

bool FaceIsInside(const ON_MeshFace& face, int vertexCount)
{
    for (const int i : face.vi) {
        if (i < 0 || i >= vertexCount)
            return false;
    }
    return true;
}

} // namespace

KorSTL::KorSTL() = default;
KorSTL::~KorSTL() = default;
KorSTL& KorSTL::operator=(const KorSTL&)
{
    return *this;
}

int KorSTL::STLToMesh(CString path, ON_ClassArray<ON_Mesh>& meshes)
{
    // The file is read once, in binary: the type detection and the reader
    // share its bytes, and the ASCII reader sees CR LF as a text-mode stream
    // shows it, as LF. A file that cannot be read (a folder, a device, an
    // I/O error) counts as one that cannot be opened.
    FilePointer file(InputFile::Open(path, L"rb"));
    MappedBytes bytes;
    if (!file || !bytes.Load(file)) {
        m_error = kReadError;
        return 0;
    }
    meshes.Destroy();
    bool read = true;
    if (StlReader::IsAscii(bytes.View())) {
        read = StlReader::ReadAscii(bytes.View(), meshes);
    } else if (!StlReader::ReadBinary(bytes.View(), meshes.AppendNew())) {
        meshes.Remove();
    }
    // A file cut short or written to while it was read gave bytes that are not its content.
    if (!read || !bytes.Intact()) {
        meshes.Destroy();
        m_error = kReadError;
        return 0;
    }
    return 1;
}

int KorSTL::STLToMesh(CString path, ON_Mesh& mesh)
{
    ON_ClassArray<ON_Mesh> meshes;
    if (!STLToMesh(path, meshes))
        return 0;
    if (meshes.Count() == 1) {
        StlReader::MoveFacets(meshes[0], mesh);
        return 1;
    }
    mesh.Destroy();
    for (int i = 0; i < meshes.Count(); ++i)
        mesh.Append(meshes[i]);
    return 1;
}

void KorSTL::ReadBinarySTLFile(FILE* file, ON_Mesh& mesh)
{
    MappedBytes bytes;
    bytes.Load(file);
    StlReader::ReadBinary(bytes.View(), mesh);
}

void KorSTL::ReadASCIISTLFile(FILE* file, ON_ClassArray<ON_Mesh>& meshes)
{
    rewind(file);
    MappedBytes bytes;
    bytes.Load(file);
    StlReader::ReadAscii(bytes.View(), meshes);
}

void KorSTL::WriteFace(FILE* file, ON_3dPoint p1, ON_3dPoint p2, ON_3dPoint p3, int binary)
{
    StlWriter writer(file, binary != 0);
    writer.Facet(p1, p2, p3);
}

int KorSTL::MeshToSTL(const ON_Mesh& mesh, CString path, int binary)
{
    if (!FiniteCoordinates::Of(mesh)) {
        m_error = FiniteCoordinates::kError;
        return 0;
    }
    OutputFile file(path);
    if (!file) {
        m_error = kWriteError;
        return 0;
    }
    // Quads are split on a copy; a mesh of triangles is written as it is.
    ON_Mesh triangles;
    const ON_Mesh* source = &mesh;
    if (mesh.QuadCount() > 0) {
        triangles = mesh;
        triangles.ConvertQuadsToTriangles();
        source = &triangles;
    }
    // A face naming a vertex the mesh does not have is left out, so the
    // count written is the count of faces that follow.
    const ON_SimpleArray<ON_3fPoint>& v = source->m_V;
    const ON_MeshFace* faces = source->m_F.Array();
    const int faceCount = source->m_F.Count();
    uint32_t count = 0;
    for (int i = 0; i < faceCount; ++i)
        count += FaceIsInside(faces[i], v.Count()) ? 1 : 0;

    StlWriter writer(file, binary != 0);
    writer.Begin(count);
    for (int i = 0; i < faceCount; ++i) {
        const ON_MeshFace& face = faces[i];
        if (FaceIsInside(face, v.Count()))
            writer.Facet(v[face.vi[0]], v[face.vi[1]], v[face.vi[2]]);
    }
    writer.End();
    if (!file.Finish()) {
        m_error = kWriteError;
        return 0;
    }
    return 1;
}

int KorSTL::MeshToSTL(const ON_ClassArray<ON_Mesh>& meshes, CString path, int binary)
{
    if (meshes.Count() == 1)
        return MeshToSTL(meshes[0], path, binary);
    ON_Mesh all;
    for (int i = 0; i < meshes.Count(); ++i)
        all.Append(meshes[i]);
    return MeshToSTL(all, path, binary);
}

int KorSTL::GetSTLExportOptions(int& fileType, HWND const* parent)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    CWnd* owner = nullptr;
    if (parent)
        owner = CWnd::FromHandle(*parent);
    else if (CWinThread* thread = AfxGetThread())
        owner = thread->GetMainWnd();
    CSTLExportOptionsDlg dialog(owner);
    dialog.m_fileType = fileType;
    // Only OK gives a choice; a dialog that could not be shown is a Cancel.
    if (dialog.DoModal() != IDOK)
        return 0;
    fileType = dialog.m_fileType;
    return 1;
}
