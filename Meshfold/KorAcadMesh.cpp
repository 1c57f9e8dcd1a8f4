#include "KorAcadMesh.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "ErrorStatusText.h"
#include "KorAcadGeometry.h"
#include "KorAcadUtils.h"
#include "KorSTL.h"
#include "MeshBuilder.h"
#include "TemporaryFile.h"

CString KorAcadMesh::m_error;
int KorAcadMesh::m_leftOut = 0;
CString KorAcadMesh::m_leftOutReason;
bool KorAcadMesh::m_otherKind = false;

namespace {

const wchar_t kUnableToRead[] = L"Unable to read object";
const wchar_t kNotConvertible[] = L"Entity is not a 3D Face, PolyFace Mesh, Polygon Mesh, Body or 3D Solid";
const wchar_t kSolidError[] = L"Error processing solid";
const wchar_t kWriteError[] = L"Unable to write temporary file";
const wchar_t kNoFacets[] = L"Solid gave no facets";
const wchar_t kTempFilePrefix[] = L"KorTemp";
const wchar_t kTempFileSuffix[] = L".stl";
const wchar_t kFacetRes[] = L"FACETRES";

struct Closer
{
    void operator()(AcDbObject* object) const { object->close(); }
};
using OpenedEntity = std::unique_ptr<AcDbEntity, Closer>;

// Sets FACETRES to the resolution given, if any, for the life of the object,
// and then puts back the value it read. When the value cannot be read it is
// left alone, since nothing could be put back.
class FacetResScope
{
  public:
    explicit FacetResScope(const double* facetRes)
    {
        if (facetRes && KorAcadUtils::GetVar(kFacetRes, m_saved)) {
            m_set = true;
            KorAcadUtils::SetVar(kFacetRes, *facetRes);
        }
    }
    ~FacetResScope()
    {
        if (m_set)
            KorAcadUtils::SetVar(kFacetRes, m_saved);
    }
    FacetResScope(const FacetResScope&) = delete;
    FacetResScope& operator=(const FacetResScope&) = delete;

  private:
    double m_saved = 0.0;
    bool m_set = false;
};

} // namespace

CString KorAcadMesh::GetError()
{
    return m_error;
}

void KorAcadMesh::SetError(const CString& error)
{
    m_error = error;
}

int KorAcadMesh::GetLeftOut(CString& lastReason)
{
    lastReason = m_leftOutReason;
    return m_leftOut;
}

int KorAcadMesh::EntitiesToMeshes(const AcDbObjectIdArray& ids, ON_ClassArray<ON_Mesh>& meshes,
                                  double* facetRes)
{
    meshes.Destroy();
    m_leftOut = 0;
    m_leftOutReason.Empty();
    // Room for all at once: a mesh stays where it is while it is built.
    meshes.Reserve(size_t(ids.length()));
    MeshBuilder builder;
    int lastLeftOut = -1; // the entity m_leftOutReason is about
    for (int i = 0; i < ids.length(); ++i) {
        // Converted in place; an entity left out takes its mesh back off.
        m_otherKind = false;
        if (EntityToMesh(ids[i], meshes.AppendNew(), facetRes, &builder, i))
            continue;
        meshes.Remove();
        if (!m_otherKind) {
            ++m_leftOut;
            m_leftOutReason = m_error;
            lastLeftOut = i;
        }
    }
    builder.Finish();
    // Polyface meshes whose records made no valid mesh are left out too, and
    // their meshes taken off, the last first.
    std::vector<std::pair<ON_Mesh*, int>> failed = builder.Failed();
    std::sort(failed.begin(), failed.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    for (const auto& [mesh, order] : failed) {
        meshes.Remove(static_cast<int>(mesh - meshes.Array()));
        ++m_leftOut;
        if (order > lastLeftOut) {
            m_error = KorAcadGeometry::kInvalidMesh;
            KorAcadGeometry::SetError(m_error);
            m_leftOutReason = m_error;
            lastLeftOut = order;
        }
    }
    return 1;
}

int KorAcadMesh::EntityToMesh(const AcDbObjectId& id, ON_Mesh& mesh, double* facetRes)
{
    return EntityToMesh(id, mesh, facetRes, nullptr, 0);
}

int KorAcadMesh::EntityToMesh(const AcDbObjectId& id, ON_Mesh& mesh, double* facetRes, MeshBuilder* builder,
                              int order)
{
    AcDbEntity* opened = nullptr;
    if (acdbOpenAcDbEntity(opened, id, AcDb::kForRead) != Acad::eOk) {
        m_error = kUnableToRead;
        return 0;
    }
    OpenedEntity entity(opened);
    if (builder && entity->isA() == AcDbFace::desc()) {
        builder->Add(*AcDbFace::cast(entity.get()), EntityColor(*entity), mesh);
        return 1;
    }
    if (builder && entity->isA() == AcDbPolyFaceMesh::desc()) {
        ON_Mesh records;
        if (!KorAcadGeometry::PolyFaceRecords(AcDbPolyFaceMesh::cast(entity.get()), records)) {
            m_error = KorAcadGeometry::GetError();
            return 0;
        }
        builder->Add(std::move(records), EntityColor(*entity), mesh, order);
        return 1;
    }
    if (!EntityToMesh(entity.get(), mesh, facetRes))
        return 0;
    mesh.m_C.Append(EntityColor(*entity));
    return 1;
}

int KorAcadMesh::EntityToMesh(AcDbEntity* entity, ON_Mesh& mesh, double* facetRes)
{
    // The exact run-time class decides, as its name would: one descriptor per class.
    const AcRxClass* kind = entity ? entity->isA() : nullptr;
    if (kind == AcDbFace::desc())
        return KorAcadGeometry::FaceToMesh(AcDbFace::cast(entity), mesh);
    // A mesh the geometry helper refuses is left out for its reason.
    const auto geometry = [](int converted) {
        if (!converted)
            m_error = KorAcadGeometry::GetError();
        return converted;
    };
    if (kind == AcDbPolyFaceMesh::desc())
        return geometry(KorAcadGeometry::PolyFaceMeshToMesh(AcDbPolyFaceMesh::cast(entity), mesh));
    if (kind == AcDbPolygonMesh::desc())
        return geometry(KorAcadGeometry::PolygonMeshToMesh(AcDbPolygonMesh::cast(entity), mesh));
    if (kind == AcDb3dSolid::desc())
        return SolidToMesh(AcDb3dSolid::cast(entity), mesh, facetRes);
    if (kind == AcDbBody::desc())
        return BodyToMesh(AcDbBody::cast(entity), mesh, facetRes);
    m_error = kNotConvertible;
    m_otherKind = true;
    return 0;
}

ON_Color KorAcadMesh::EntityColor(const AcDbEntity& entity)
{
    const unsigned long color = KorAcadUtils::GetEntityColor(entity);
    ON_Color c;
    c.SetRGB(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
             static_cast<int>((color >> 16) & 0xFF));
    return c;
}

int KorAcadMesh::SolidToMesh(AcDb3dSolid* solid, ON_Mesh& mesh, double* facetRes)
{
    if (!solid) {
        m_error = ErrorStatusText(Acad::eNullEntityPointer);
        return 0;
    }
    AcDbExtents extents;
    if (Acad::ErrorStatus es = solid->getGeomExtents(extents); es != Acad::eOk) {
        m_error = ErrorStatusText(es);
        return 0;
    }
    // The shift that brings the solid into the positive octant.
    const AcGePoint3d& low = extents.minPoint();
    const AcGeVector3d shift(low.x < 0.0 ? -low.x : 0.0, low.y < 0.0 ? -low.y : 0.0,
                             low.z < 0.0 ? -low.z : 0.0);
    int written = 0;
    // A file of this conversion's own, so that runs sharing the temporary
    // folder never read each other's solids; removed on every path.
    const TemporaryFile temporary(kTempFilePrefix, kTempFileSuffix);
    {
        FacetResScope facetResScope(facetRes);
        written = WriteSolid(solid, shift, temporary.Path());
    }
    if (!written)
        return 0;
    if (!KorSTL::STLToMesh(temporary.Path(), mesh)) {
        m_error = KorSTL::GetError();
        return 0;
    }
    // A solid too large for the file's single-precision facets (or one that
    // tessellates to nothing) is left out rather than exported as no mesh.
    if (mesh.m_F.Count() == 0) {
        m_error = kNoFacets;
        return 0;
    }
    if (shift.x != 0.0 || shift.y != 0.0 || shift.z != 0.0)
        mesh.Translate(ON_3dVector(-shift.x, -shift.y, -shift.z));
    return 1;
}

int KorAcadMesh::WriteSolid(AcDb3dSolid* solid, const AcGeVector3d& shift, const CString& path)
{
    // Without a temporary folder the path would name a file in the current folder.
    if (TemporaryFiles::Folder().IsEmpty()) {
        m_error = kWriteError;
        return 0;
    }
    Acad::ErrorStatus written = Acad::eOk;
    if (shift.x == 0.0 && shift.y == 0.0 && shift.z == 0.0) {
        written = solid->stlOut(path, false);
    } else {
        // The copy is moved, appended to the drawing for the write and erased
        // at once; a copy that cannot be appended is deleted, and one that
        // cannot be erased fails the conversion.
        std::unique_ptr<AcRxObject> clone(solid->clone());
        AcDb3dSolid* copy = AcDb3dSolid::cast(clone.get());
        AcGeMatrix3d move;
        move.setToTranslation(shift);
        AcDbObjectId copyId;
        if (!copy || copy->transformBy(move) != Acad::eOk ||
            KorAcadUtils::AppendEntity(copy, copyId, nullptr) != Acad::eOk) {
            m_error = kSolidError;
            return 0;
        }
        clone.release(); // the drawing owns the copy now
        written = copy->stlOut(path, false);
        const Acad::ErrorStatus erased = copy->erase();
        copy->close();
        if (erased != Acad::eOk) {
            m_error = kSolidError;
            return 0;
        }
    }
    if (written != Acad::eOk) {
        m_error = kWriteError;
        return 0;
    }
    return 1;
}

int KorAcadMesh::BodyToMesh(AcDbBody* body, ON_Mesh& mesh, double* facetRes)
{
    const auto solid = std::make_unique<AcDb3dSolid>();
    if (!BodyToSolid(body, solid.get()))
        return 0;
    return SolidToMesh(solid.get(), mesh, facetRes);
}

int KorAcadMesh::BodyToSolid(AcDbBody* body, AcDb3dSolid* solid)
{
    if (!body || !solid)
        return 0;
    // setBody copies the modeler body, so the clone is not needed afterwards.
    const std::unique_ptr<AcRxObject> clone(body->clone());
    if (const AcDbBody* copy = AcDbBody::cast(clone.get()))
        solid->setBody(copy->body());
    return solid->isNull() ? 0 : 1;
}

int KorAcadMesh::SolidToPolyFaceMesh(AcDb3dSolid* solid, AcDbPolyFaceMesh* polyface, double* facetRes)
{
    ON_Mesh mesh;
    if (!SolidToMesh(solid, mesh, facetRes))
        return 0;
    if (KorAcadGeometry::FillPolyFaceMesh(mesh, polyface))
        return 1;
    m_error = KorAcadGeometry::GetError();
    return 0;
}

int KorAcadMesh::BodyToPolyFaceMesh(AcDbBody* body, AcDbPolyFaceMesh* polyface, double* facetRes)
{
    // The temporary solid is in no database: it is deleted, not closed.
    const auto solid = std::make_unique<AcDb3dSolid>();
    if (!BodyToSolid(body, solid.get()))
        return 0;
    return SolidToPolyFaceMesh(solid.get(), polyface, facetRes);
}
