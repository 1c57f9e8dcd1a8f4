// The bit flags (group 70) of DXF records that the drawing reader and writer
// both use, so that the two read and write the same bits.
#pragma once

namespace DxfFlags {

// POLYLINE.
constexpr int kClosed = 1; // a closed 2D or 3D polyline; a polygon mesh closed in M
constexpr int kSplineFitted = 4;
constexpr int kPolyline3d = 8;
constexpr int kPolygonMesh = 16;
constexpr int kClosedInN = 32;
constexpr int kPolyfaceMesh = 64;
// VERTEX.
constexpr int kSplineVertex = 8; // of the fitted curve or surface
constexpr int kSplineFrame = 16;
constexpr int kPolyline3dVertex = 32;
constexpr int kMeshVertex = 64;
constexpr int kFaceRecord = 128;
// An LTYPE element (group 74).
constexpr int kLinetypeAbsoluteRotation = 1;
constexpr int kLinetypeText = 2;
constexpr int kLinetypeShape = 4;
// LAYER.
constexpr int kFrozen = 1;
constexpr int kLocked = 4;

} // namespace DxfFlags
