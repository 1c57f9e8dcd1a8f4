// Writes a triangle as a binary STL file in the folder given and reads it
// back; prints the facet count.
#include <cstdio>
#include <string>

#include "KorSTL.h"

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    ON_Mesh mesh;
    mesh.SetVertex(0, ON_3dPoint(0, 0, 0));
    mesh.SetVertex(1, ON_3dPoint(1, 0, 0));
    mesh.SetVertex(2, ON_3dPoint(0, 1, 0));
    mesh.SetTriangle(0, 0, 1, 2);
    const CString path((std::string(argv[1]) + "/triangle.stl").c_str());
    if (!KorSTL::MeshToSTL(mesh, path, 1))
        return 1;
    ON_Mesh read;
    if (!KorSTL::STLToMesh(path, read))
        return 1;
    std::printf("facets %d\n", read.FaceCount());
    return 0;
}
