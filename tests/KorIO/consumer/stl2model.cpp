// stl2model in.stl out.3dm: reads an STL file, writes its mesh as a 3DM file.
#include <cwchar>

#include "Kor3DM.h"
#include "KorSTL.h"

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    ON_Mesh mesh;
    if (!KorSTL::STLToMesh(argv[1], mesh)) { // 0: failed, the reason in GetError
        std::wprintf(L"STL: %ls\n", KorSTL::GetError().GetString());
        return 1;
    }
    if (!Kor3DM::MeshTo3DM(mesh, argv[2], 4)) {
        std::wprintf(L"3DM: %ls\n", Kor3DM::GetError().GetString());
        return 1;
    }
    std::wprintf(L"%d faces\n", mesh.FaceCount());
    return 0;
}
