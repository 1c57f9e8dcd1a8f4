#pragma once

class ON_BinaryArchive;
class ON_Curve;
class ON_Mesh;
class ON_NurbsCurve;
class ON_NurbsSurface;
class ON_wString;

// Reads the geometry records of version 1 archives into the classes later
// versions use: legacy splines and curves made of them (NURBS, line and poly
// curves), legacy surfaces, compressed meshes and the NURBS objects of the
// early toolkit. Every count is checked against the bytes its chunk holds
// before anything is allocated; damaged data gives null.
class ON_3dmV1GeometryReader
{
  public:
    // Opens the next chunk with the typecode, passing over the chunks before
    // it; false when the enclosing chunk ends first.
    static bool BeginChunk(ON_BinaryArchive& archive, unsigned int typecode);
    // Text of the first writers: single bytes of the Windows Western code
    // page, taken as Latin-1, trailing zeros dropped. ReadString reads its
    // length first; both fail when the chunk holds fewer bytes.
    static bool ReadText(ON_BinaryArchive& archive, int size, ON_wString& text);
    static bool ReadString(ON_BinaryArchive& archive, ON_wString& text);

    // The body of a legacy curve chunk (its "stuff"): one segment as itself, more as a poly curve.
    static ON_Curve* ReadCurve(ON_BinaryArchive& archive);
    // The body of a legacy spline "stuff" chunk.
    static ON_NurbsCurve* ReadSpline(ON_BinaryArchive& archive);
    // Finds the legacy surface chunk and reads the surface it holds.
    static ON_NurbsSurface* ReadSurface(ON_BinaryArchive& archive);
    // The body of a compressed mesh chunk: quantised vertices, normals and texture coordinates.
    static ON_Mesh* ReadMesh(ON_BinaryArchive& archive);
    // The object data chunk of the early toolkit's curve and surface records.
    static ON_NurbsCurve* ReadToolkitCurve(ON_BinaryArchive& archive);
    static ON_NurbsSurface* ReadToolkitSurface(ON_BinaryArchive& archive);
};
