// roundtrip folder: writes a tetrahedron as STL, 3DM and RP files in the
// folder, reads each back and prints its face count; message boxes the
// library shows are routed here and printed after the counts.
#include <cwchar>
#include <string>
#include <vector>

#include "HeadlessFrontEnd.h"
#include "Kor3DM.h"
#include "Kor3dPoint.h"
#include "KorDEM.h"
#include "KorDXF.h"
#include "KorHPGL.h"
#include "KorIGES.h"
#include "KorIOUtils.h"
#include "KorNC.h"
#include "KorOBJ.h"
#include "KorRP.h"
#include "KorSAT.h"
#include "KorSTL.h"
#include "KorTXT.h"

// The headers leave the standard library's names and common words alone.
#if defined(wprintf) || defined(swprintf) || defined(swscanf) || defined(fgetws) || defined(fwprintf) ||          \
    defined(TRUE) || defined(FALSE) || defined(RGB) || defined(MAX_PATH) || defined(_T) || defined(IDOK)
#error "a KorIO header defines a macro over a common name"
#endif

namespace {

// Keeps message boxes instead of printing them; dialogs stay cancelled.
class KeptMessages : public HeadlessFrontEnd
{
  public:
    int MessageBox(HWND, const CString& text, const CString& caption, UINT) override
    {
        texts.push_back(caption + L": " + text);
        return 1; // IDOK
    }
    std::vector<CString> texts;
};

ON_Mesh Tetrahedron()
{
    ON_Mesh mesh;
    mesh.SetVertex(0, ON_3dPoint(0, 0, 0));
    mesh.SetVertex(1, ON_3dPoint(1, 0, 0));
    mesh.SetVertex(2, ON_3dPoint(0, 1, 0));
    mesh.SetVertex(3, ON_3dPoint(0, 0, 1));
    mesh.SetTriangle(0, 0, 2, 1);
    mesh.SetTriangle(1, 0, 1, 3);
    mesh.SetTriangle(2, 1, 2, 3);
    mesh.SetTriangle(3, 2, 0, 3);
    return mesh;
}

void Report(const wchar_t* format, int faces, const CString& error)
{
    wchar_t line[200];
    std::swprintf(line, 200, format, faces, error.GetString());
    std::wprintf(L"%ls\n", line);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    KeptMessages messages;
    FrontEnd::Install(&messages);
    const std::string folder = argv[1];
    const ON_Mesh tetrahedron = Tetrahedron();

    ON_Mesh stl;
    const CString stlPath((folder + "/shape.stl").c_str());
    KorSTL::MeshToSTL(tetrahedron, stlPath, 1);
    KorSTL::STLToMesh(stlPath, stl);
    Report(L"STL %d %ls", stl.FaceCount(), KorSTL::GetError());

    ON_Mesh model;
    const CString modelPath((folder + "/shape.3dm").c_str());
    Kor3DM::MeshTo3DM(tetrahedron, modelPath, 4);
    Kor3DM::_3DMToMesh(modelPath, model);
    Report(L"3DM %d %ls", model.FaceCount(), Kor3DM::GetError());

    ON_Mesh rp;
    const CString rpPath((folder + "/shape.rp").c_str());
    KorRP::MeshToRP(tetrahedron, rpPath, L"secret");
    KorRP::RPToMesh(rpPath, rp, L"secret", 0, nullptr);
    Report(L"RP %d %ls", rp.FaceCount(), KorRP::GetError());

    // A second read process while one is open: the library shows a box.
    ON_3dmProperties properties;
    Kor3DM::ReadStart(modelPath, properties);
    Kor3DM::ReadStart(modelPath, properties);
    Kor3DM::ReadEnd();
    for (const CString& text : messages.texts)
        std::wprintf(L"box %ls\n", text.GetString());
    FrontEnd::Install(nullptr);
    return 0;
}
