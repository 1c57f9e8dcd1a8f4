// A NaN or an infinity among the coordinates is refused by every writer with
// a text that names it, before anything is written.
#include "Kor3DM.h"
#include "KorDXF.h"
#include "KorOBJ.h"
#include "KorSAT.h"
#include "KorSTL.h"
#include "KorTXT.h"
#include "TestSupport.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace fs = std::filesystem;

namespace {

// Builds a one-triangle mesh whose second corner has its y set to bad, so a single argument
// decides whether every coordinate is finite.
ON_Mesh Triangle(double bad)
{
    ON_Mesh mesh;
    mesh.SetVertex(0, ON_3dPoint(0, 0, 0));
    mesh.SetVertex(1, ON_3dPoint(1, bad, 0));
    mesh.SetVertex(2, ON_3dPoint(0, 1, 0));
    mesh.SetTriangle(0, 0, 1, 2);
    return mesh;
}

// One writer under test: name is both the trace label and the file name in the scratch folder,
// write returns the writer's 1 or 0 for a given bad value, and error reads that writer's error
// text afterwards.
struct Writer
{
    const char* name;
    std::function<int(double bad, const CString& path)> write;
    std::function<CString()> error;
};

std::vector<Writer> Writers()
{
    // Two meshes where only the second carries bad, so a writer that checked only its first mesh
    // would let the value through.
    const auto meshes = [](double bad) {
        ON_ClassArray<ON_Mesh> all;
        all.Append(Triangle(0.5));
        all.Append(Triangle(bad));
        return all;
    };
    // Two points where only the second point's x is bad, for the same reason as the meshes above.
    const auto points = [](double bad) {
        ON_3dPointArray all;
        all.Append(ON_3dPoint(1, 2, 3));
        all.Append(ON_3dPoint(bad, 5, 6));
        return all;
    };
    return {
        {"ascii.stl", [](double b, const CString& p) { return KorSTL::MeshToSTL(Triangle(b), p, 0); },
         KorSTL::GetError},
        {"binary.stl", [](double b, const CString& p) { return KorSTL::MeshToSTL(Triangle(b), p, 1); },
         KorSTL::GetError},
        {"mesh.obj", [](double b, const CString& p) { return KorOBJ::MeshToOBJ(Triangle(b), p, 1); },
         KorOBJ::GetError},
        {"meshes.obj",
         [=](double b, const CString& p) {
             ON_ClassArray<ON_Mesh> all = meshes(b);
             return KorOBJ::MeshToOBJ(all, p, 1, 0);
         },
         KorOBJ::GetError},
        {"mesh.dxf", [](double b, const CString& p) { return KorDXF::MeshToDXF(Triangle(b), p, 1); },
         KorDXF::GetError},
        {"meshes.dxf", [=](double b, const CString& p) { return KorDXF::MeshToDXF(meshes(b), p, 0); },
         KorDXF::GetError},
        {"points.dxf", [=](double b, const CString& p) { return KorDXF::PointsToDXF(points(b), p); },
         KorDXF::GetError},
        {"lines.dxf",
         [](double b, const CString& p) {
             ON_ClassArray<ON_Line> lines;
             lines.Append(ON_Line(ON_3dPoint(0, 0, 0), ON_3dPoint(b, 1, 1)));
             return KorDXF::LinesToDXF(lines, p);
         },
         KorDXF::GetError},
        {"curves.dxf",
         [](double b, const CString& p) {
             ON_NurbsCurve curve;
             // The bad value sits in the line's end point, so it reaches the curve's control
             // points through GetNurbForm.
             ON_LineCurve(ON_3dPoint(0, 0, 0), ON_3dPoint(1, b, 0)).GetNurbForm(curve);
             ON_ClassArray<ON_NurbsCurve> curves;
             curves.Append(curve);
             return KorDXF::NurbsCurvesToDXF(curves, p);
         },
         KorDXF::GetError},
        {"mesh.sat", [](double b, const CString& p) { return KorSAT::MeshToSAT(Triangle(b), p, 0); },
         KorSAT::GetError},
        {"meshes.sat", [=](double b, const CString& p) { return KorSAT::MeshToSAT(meshes(b), p, 0, 0); },
         KorSAT::GetError},
        {"points.txt", [=](double b, const CString& p) { return KorTXT::Write(points(b), p, L","); },
         KorTXT::GetError},
        {"mesh.3dm", [](double b, const CString& p) { return Kor3DM::MeshTo3DM(Triangle(b), p, 4); },
         Kor3DM::GetError},
        {"points.3dm", [=](double b, const CString& p) { return Kor3DM::PointsTo3DM(points(b), p, 4, 0); },
         Kor3DM::GetError},
        {"cloud.3dm", [=](double b, const CString& p) { return Kor3DM::PointsTo3DM(points(b), p, 4, 1); },
         Kor3DM::GetError},
    };
}

} // namespace

TEST(WriterNonFinite, RefusedWithATextThatNamesIt)
{
    kortest::ScratchDir dir;
    for (const Writer& writer : Writers()) {
        SCOPED_TRACE(writer.name);
        const fs::path target = dir / writer.name;
        // A finite 0.25 first writes a good file at the target; its bytes are what every refused
        // write below must leave in place.
        ASSERT_EQ(1, writer.write(0.25, CString(target.c_str()))) << writer.error().GetString();
        const std::string good = kortest::ReadFile(target);
        // Three bad values: a NaN, positive infinity, and -1e300 * 1e300, which overflows a double
        // and gives negative infinity.
        for (double bad : {std::nan(""), std::numeric_limits<double>::infinity(), -1e300 * 1e300}) {
            SCOPED_TRACE(bad);
            EXPECT_EQ(0, writer.write(bad, CString(target.c_str())));
            // The text must match exactly, so each writer has to report this one message and not a
            // generic write failure.
            EXPECT_EQ(CString(L"A coordinate is not a finite number"), writer.error());
            // Equal bytes show that the refusal came before the target was opened or replaced.
            EXPECT_EQ(good, kortest::ReadFile(target));
        }
    }
}

TEST(WriterNonFinite, DxfStepWritersAddNothingForIt)
{
    kortest::ScratchDir dir;
    const fs::path path = dir / "steps.dxf";
    // All four steps write into this one open file, so any bytes a step emits before it refuses
    // show up in the final read.
    FILE* file = fopen(path.c_str(), "w");
    ASSERT_NE(nullptr, file);
    const double nan = std::nan("");
    ON_Arc arc;
    // The arc keeps a finite center; only its radius is infinite, so the check has to cover more
    // than point coordinates.
    arc.radius = std::numeric_limits<double>::infinity();
    const std::vector<std::pair<const char*, std::function<int()>>> steps = {
        {"point", [&] { return KorDXF::WritePoint(file, ON_3dPoint(nan, 0, 0), L"0", 0); }},
        {"arc", [&] { return KorDXF::WriteArc(file, arc, L"0", 0); }},
        {"face", [&] { return KorDXF::Write3DFace(file, {}, {}, {}, ON_3dPoint(0, 0, nan), L"0", 0); }},
        {"mesh", [&] { return KorDXF::WriteMesh(file, Triangle(nan), L"0", 0); }},
    };
    for (const auto& [name, step] : steps) {
        SCOPED_TRACE(name);
        // Clears the class-wide text, so a text left by an earlier step cannot satisfy the check
        // below.
        KorDXF::SetError(L"");
        EXPECT_EQ(0, step());
        EXPECT_EQ(CString(L"A coordinate is not a finite number"), KorDXF::GetError());
    }
    fclose(file);
    // An empty file proves that no step wrote part of an entity before refusing.
    EXPECT_EQ("", kortest::ReadFile(path));
}
