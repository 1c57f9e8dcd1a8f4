// Meshes for the VTK writer's tests.
#pragma once

#include <array>
#include <initializer_list>

#include "ON_ClassArray.h"
#include "ON_Mesh.h"

namespace gridlettest {

// A mesh from vertices, faces (a triangle repeats its third corner) and
// vertex colours (0x00BBGGRR).
ON_Mesh MakeMesh(std::initializer_list<ON_3fPoint> vertices, std::initializer_list<std::array<int, 4>> faces,
                 std::initializer_list<unsigned> colours = {});

// An n by n grid of squares, each split into two triangles, in one colour.
ON_Mesh GridMesh(int n, unsigned colour);

// Meshes of every kind the writer meets: triangles, quads and both mixed,
// a grid larger than the writer's buffer, a mesh without vertices, one with
// vertices but no faces, one without colour and one with a colour per vertex.
ON_ClassArray<ON_Mesh> MixedMeshes();

// Thousands of small meshes around grids and an empty mesh: output that
// fills the writer's buffer several times, inside meshes and between them.
ON_ClassArray<ON_Mesh> ManySmallMeshesAroundGrids();

} // namespace gridlettest
