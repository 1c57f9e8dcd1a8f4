/*
 * Reads OBJ files into one mesh, or one mesh per group, through ObjReader, and writes meshes as
 * OBJ objects with an optional MTL file through ObjWriter. Each static member stores its failure
 * text in the KorOBJ error text and returns 0. WriteObjects is the one path behind both MeshToOBJ
 * overloads: it checks the coordinates, gathers one colour per mesh, writes the MTL text and then
 * the OBJ text, and only then closes and finishes both files. The protected helpers give callers
 * that work line by line the wide-character forms of the ObjLine rules.
 */
#include "KorOBJ.h"
#include "mfc.h"

#include <optional>
#include <span>
#include <vector>

#include "FilePointer.h"
#include "FiniteCoordinates.h"
#include "InputFile.h"
#include "OutputFile.h"
#include "KorIOUtils.h"
#include "KorMesh.h"
#include "ObjLine.h"
#include "ObjReader.h"
#include "ObjWriter.h"

namespace {

const wchar_t kReadError[] = L"Unable to read OBJ file";
const wchar_t kInvalidMesh[] = L"Mesh has invalid geometry";
const wchar_t kObjWriteError[] = L"Unable to write to OBJ file";
const wchar_t kMtlWriteError[] = L"Unable to write to MTL file";

// The colour of a whole mesh, or white when it has none or one per vertex.
ON_Color MaterialColour(const ON_Mesh& mesh)
{
    // Only a single colour counts as the colour of the mesh. With 0 colours, or 8 colours for 8
    // vertices, the material is white with alpha 0, which WriteMaterials writes as opaque.
    return mesh.m_C.Count() == 1 ? mesh.m_C[0] : ON_Color(255, 255, 255, 0);
}

// The MTL file beside the OBJ file: "<OBJ base name>.mtl" with blanks as
// '-'; mtlName receives the name the OBJ file gives it.
CString MtlPath(const CString& objPath, CString& mtlName)
{
    CString drive, folder, base;
    // _wsplitpath drops the extension, and blanks are replaced before the path is formed, so the
    // file on disk and the mtllib name match. For example, "C:\data\my part.obj" gives mtlName
    // "my-part.mtl" and the path "C:\data\my-part.mtl".
    _wsplitpath(objPath, &drive, &folder, &base, nullptr);
    mtlName = base + L".mtl";
    mtlName.Replace(L' ', L'-');
    return drive + folder + mtlName;
}

// One material per colour.
void WriteMaterials(FILE* file, const ON_SimpleArray<ON_Color>& colours)
{
    ObjWriter writer(file);
    writer.Header("MTL");
    // Materials are numbered from 1 in colour order, so colour k becomes "Material k+1", the name
    // that WriteMeshes gives object k+1 in its usemtl line.
    for (int k = 0; k < colours.Count(); ++k) {
        const ON_Color& c = colours[k];
        // Alpha counts transparency (0 opaque); dissolve counts opacity.
        const double alpha = c.FractionAlpha();
        writer.Line("");
        writer.Line("newmtl Material", k + 1);
        writer.Line("Ka", {c.FractionRed(), c.FractionGreen(), c.FractionBlue()});
        writer.Line("Kd", {c.FractionRed(), c.FractionGreen(), c.FractionBlue()});
        writer.Line("Ks", {c.FractionRed(), c.FractionGreen(), c.FractionBlue()});
        // Alpha 0.25 gives "Tf 0.250000 0.250000 0.250000" and "d 0.750000".
        writer.Line("Tf", {alpha, alpha, alpha});
        writer.Line("d", {1.0 - alpha});
        writer.Line("Ns 0");
    }
}

// All vertices of all meshes come first, then each mesh's faces under "g Object k". Face numbers
// are offset by the vertex counts of the earlier meshes, so with meshes of 4 and 6 vertices,
// vertex 0 of the second mesh is written as 5.
void WriteMeshes(FILE* file, std::span<const ON_Mesh* const> meshes, const CString& mtlName)
{
    ObjWriter writer(file);
    writer.Header("OBJ");
    // mtlName stays empty when materials is 0, and then neither mtllib nor usemtl lines are
    // written.
    if (!mtlName.IsEmpty())
        writer.Line("mtllib ", mtlName);
    for (const ON_Mesh* mesh : meshes)
        writer.Vertices(*mesh);
    int firstVertex = 0;
    for (size_t k = 0; k < meshes.size(); ++k) {
        writer.Line("g Object", int(k + 1));
        if (!mtlName.IsEmpty())
            writer.Line("usemtl Material", int(k + 1));
        writer.Faces(*meshes[k], firstVertex);
        firstVertex += meshes[k]->m_V.Count();
    }
}

// Writes the meshes as objects 1, 2, ... of one OBJ file, each with its own
// material when materials is nonzero. The OBJ and MTL files are both written
// whole before either replaces its target, so an older pair never ends up
// half replaced.
int WriteObjects(std::span<const ON_Mesh* const> meshes, const CString& path, int materials)
{
    const auto fail = [](const wchar_t* text) {
        KorOBJ::SetError(text);
        return 0;
    };
    // A mesh that FiniteCoordinates refuses stops the write before any file is opened.
    for (const ON_Mesh* mesh : meshes)
        if (!FiniteCoordinates::Of(*mesh))
            return fail(FiniteCoordinates::kError);
    CString mtlName;
    std::optional<OutputFile> mtl;
    if (materials) {
        ON_SimpleArray<ON_Color> colours;
        for (const ON_Mesh* mesh : meshes)
            colours.Append(MaterialColour(*mesh));
        // The MTL file is filled before the OBJ file so that mtlName is known when WriteMeshes
        // writes the mtllib line.
        mtl.emplace(MtlPath(path, mtlName));
        if (!*mtl)
            return fail(kMtlWriteError);
        WriteMaterials(*mtl, colours);
    }
    OutputFile file(path);
    if (!file)
        return fail(kObjWriteError);
    // The ObjWriter inside WriteMeshes flushes its buffer when it goes out of scope, so all the
    // OBJ text has reached the file before Close. WriteMaterials does the same for the MTL text.
    WriteMeshes(file, meshes, mtlName);
    // Finish is reached only after both Close calls succeed, so a close error on either file
    // returns before any Finish.
    if (mtl && !mtl->Close())
        return fail(kMtlWriteError);
    if (!file.Close())
        return fail(kObjWriteError);
    if (mtl && !mtl->Finish())
        return fail(kMtlWriteError);
    return file.Finish() ? 1 : fail(kObjWriteError);
}

} // namespace

KorOBJ::KorOBJ() = default;
KorOBJ::~KorOBJ() = default;
// KorOBJ declares no fields of its own, so there is nothing for assignment to copy.
KorOBJ& KorOBJ::operator=(const KorOBJ&)
{
    return *this;
}

int KorOBJ::OBJToMesh(CString path, ON_Mesh& mesh)
{
    FilePointer file(InputFile::Open(path, L"rb"));
    ON_Mesh built;
    // An unreadable file and a mesh that fails IsValid leave different error texts.
    if (!file || !ObjReader::ReadMesh(file, built)) {
        m_error = kReadError;
        return 0;
    }
    if (!built.IsValid()) {
        m_error = kInvalidMesh;
        return 0;
    }
    mesh = std::move(built);
    return 1;
}

// ReadGroups empties and refills meshes itself and drops invalid meshes, so this overload only
// adds the read error.
int KorOBJ::OBJToMesh(CString path, ON_ClassArray<ON_Mesh>& meshes)
{
    FilePointer file(InputFile::Open(path, L"rb"));
    if (!file || !ObjReader::ReadGroups(file, meshes)) {
        m_error = kReadError;
        return 0;
    }
    return 1;
}

int KorOBJ::MeshToOBJ(const ON_Mesh& mesh, CString path, int materials)
{
    // Wrapping the mesh in a one-element array lets both overloads share the WriteObjects path.
    const ON_Mesh* const one[] = {&mesh};
    return WriteObjects(one, path, materials);
}

int KorOBJ::MeshToOBJ(ON_ClassArray<ON_Mesh>& meshes, CString path, int materials, int combine)
{
    // A single mesh is written as one object whether or not combine is set. With combine,
    // KorMesh::Combine turns the whole array into one mesh, which is written as one object.
    if (meshes.Count() == 1)
        return MeshToOBJ(meshes[0], path, materials);
    if (combine) {
        ON_Mesh combined;
        KorMesh::Combine(meshes, combined);
        return MeshToOBJ(combined, path, materials);
    }
    // The vector holds pointers into the array only for the duration of the call. With no meshes
    // and combine 0, the OBJ file holds only its header, plus the mtllib line when materials is
    // set.
    std::vector<const ON_Mesh*> all;
    for (int i = 0; i < meshes.Count(); ++i)
        all.push_back(&meshes[i]);
    return WriteObjects(all, path, materials);
}

int KorOBJ::WriteMTLFile(CString path, const ON_SimpleArray<ON_Color>& colours, CString& mtlName)
{
    // mtlName is set by MtlPath before the file is opened, so the caller receives it even when
    // opening fails. Only the MTL file is written, and it is finished directly.
    OutputFile file(MtlPath(path, mtlName));
    if (!file) {
        m_error = kMtlWriteError;
        return 0;
    }
    WriteMaterials(file, colours);
    if (!file.Finish()) {
        m_error = kMtlWriteError;
        return 0;
    }
    return 1;
}

void KorOBJ::GetLineGroupNames(const wchar_t* line, CStringArray& names)
{
    // Clearing first means names holds only this line's names. Each name is copied out of the view
    // that ObjLine gives.
    names.RemoveAll();
    ObjLine::GroupNames(std::wstring_view(line), [&](std::wstring_view name) { names.Add(CString(name)); });
}

void KorOBJ::AddToGroupNames(const CStringArray& names, CStringArray& allNames)
{
    // A name already in allNames, or repeated within names, is added once, because each name added
    // here is found by the later Contains calls.
    for (int i = 0; i < names.GetSize(); ++i) {
        if (KorIOUtils::Contains(allNames, names[i]) < 0)
            allNames.Add(names[i]);
    }
}

int KorOBJ::GetVertexNumbers(const wchar_t* line, int vertexCount, int& v1, int& v2, int& v3, int& v4)
{
    // All four outputs are written even when the line is refused. The numbers start at 0, so with
    // two corners read v3 is 0 and v4 is -1.
    int numbers[4] = {0, 0, 0, 0};
    const bool accepted = ObjLine::CornerNumbers(std::wstring_view(line), vertexCount, numbers);
    v1 = numbers[0];
    v2 = numbers[1];
    v3 = numbers[2];
    v4 = numbers[3];
    return accepted ? 1 : 0;
}
