// A large drawing for the host's benchmarks: 3D faces, polyface meshes and
// polygon meshes in an ENTITIES section, written without any help from the
// code under test.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>

namespace benchdrawing {

constexpr int kFaces = 200000;
constexpr int kPolyfaces = 20;
constexpr int kPolyfaceSide = 100; // 10,201 vertices and 10,000 quads each
constexpr int kGrids = 20;
constexpr int kGridSide = 200;

inline void Group(std::string& out, int code, const std::string& value)
{
    out += std::to_string(code);
    out += '\n';
    out += value;
    out += '\n';
}

inline void Point(std::string& out, int code, double x, double y, double z)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6f", x);
    Group(out, code, buf);
    std::snprintf(buf, sizeof buf, "%.6f", y);
    Group(out, code + 10, buf);
    std::snprintf(buf, sizeof buf, "%.6f", z);
    Group(out, code + 20, buf);
}

inline double Height(int i, int j)
{
    return std::sin(i * 0.1) * std::cos(j * 0.07);
}

inline std::string Drawing()
{
    std::string out;
    Group(out, 0, "SECTION");
    Group(out, 2, "ENTITIES");
    for (int f = 0; f < kFaces; ++f) {
        const int i = f % 500, j = f / 500;
        Group(out, 0, "3DFACE");
        Group(out, 8, "Faces");
        Group(out, 62, std::to_string(1 + f % 255));
        Point(out, 10, i, j, Height(i, j));
        Point(out, 11, i + 1, j, Height(i + 1, j));
        Point(out, 12, i + 1, j + 1, Height(i + 1, j + 1));
        Point(out, 13, i, j + 1, Height(i, j + 1));
    }
    const int side = kPolyfaceSide + 1;
    for (int p = 0; p < kPolyfaces; ++p) {
        Group(out, 0, "POLYLINE");
        Group(out, 8, "Polyfaces");
        Group(out, 66, "1");
        Group(out, 70, "64");
        Group(out, 71, std::to_string(side * side));
        Group(out, 72, std::to_string(kPolyfaceSide * kPolyfaceSide));
        for (int j = 0; j < side; ++j)
            for (int i = 0; i < side; ++i) {
                Group(out, 0, "VERTEX");
                Group(out, 8, "Polyfaces");
                Point(out, 10, i + 600.0 * p, j, Height(i, j));
                Group(out, 70, "192");
            }
        for (int j = 0; j < kPolyfaceSide; ++j)
            for (int i = 0; i < kPolyfaceSide; ++i) {
                const int a = j * side + i + 1;
                Group(out, 0, "VERTEX");
                Group(out, 8, "Polyfaces");
                Point(out, 10, 0, 0, 0);
                Group(out, 70, "128");
                Group(out, 71, std::to_string(a));
                Group(out, 72, std::to_string(a + 1));
                Group(out, 73, std::to_string(a + side + 1));
                Group(out, 74, std::to_string(a + side));
            }
        Group(out, 0, "SEQEND");
    }
    for (int g = 0; g < kGrids; ++g) {
        Group(out, 0, "POLYLINE");
        Group(out, 8, "Grids");
        Group(out, 66, "1");
        Group(out, 70, "16");
        Group(out, 71, std::to_string(kGridSide));
        Group(out, 72, std::to_string(kGridSide));
        for (int m = 0; m < kGridSide; ++m)
            for (int n = 0; n < kGridSide; ++n) {
                Group(out, 0, "VERTEX");
                Group(out, 8, "Grids");
                Point(out, 10, n, m + 300.0 * g, Height(m, n));
                Group(out, 70, "64");
            }
        Group(out, 0, "SEQEND");
    }
    Group(out, 0, "ENDSEC");
    Group(out, 0, "EOF");
    return out;
}

} // namespace benchdrawing
