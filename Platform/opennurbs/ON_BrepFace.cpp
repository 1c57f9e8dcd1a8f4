/*
 * Holds one brep face, deep-copies and owns its two cached meshes, and serialises only its
 * topology fields. The meshes are neither written nor read, so a face read from an archive has
 * none.
 */
#include "ON_BrepFace.h"

#include "ON_BinaryArchive.h"

#include <utility>

ON_OBJECT_IMPLEMENT(ON_BrepFace, ON_Object, "60B5DBC4-E660-11D3-BFE4-0010830122F0");

ON_BrepFace::ON_BrepFace(const ON_BrepFace& src)
    : ON_Object(src), m_face_index(src.m_face_index), m_li(src.m_li), m_si(src.m_si), m_bRev(src.m_bRev),
      m_face_material_channel(src.m_face_material_channel), m_face_uuid(src.m_face_uuid),
      m_render_mesh(src.m_render_mesh ? new ON_Mesh(*src.m_render_mesh) : nullptr),
      m_analysis_mesh(src.m_analysis_mesh ? new ON_Mesh(*src.m_analysis_mesh) : nullptr)
{
}

ON_BrepFace& ON_BrepFace::operator=(const ON_BrepFace& src)
{
    if (this != &src) {
        // Building the copy first means a failed mesh allocation leaves this face untouched. After
        // the swaps the old meshes sit in copy, and its destructor deletes them.
        ON_BrepFace copy(src);
        ON_Object::operator=(src);
        m_face_index = src.m_face_index;
        m_li = src.m_li;
        m_si = src.m_si;
        m_bRev = src.m_bRev;
        m_face_material_channel = src.m_face_material_channel;
        m_face_uuid = src.m_face_uuid;
        std::swap(m_render_mesh, copy.m_render_mesh);
        std::swap(m_analysis_mesh, copy.m_analysis_mesh);
    }
    return *this;
}

ON_BrepFace::~ON_BrepFace()
{
    DestroyMeshes();
}

bool ON_BrepFace::IsValid(ON_TextLog*) const
{
    return m_si >= 0 && m_li.Count() > 0;
}

void ON_BrepFace::DestroyMeshes()
{
    delete m_render_mesh;
    delete m_analysis_mesh;
    // Nulling both pointers lets a later call or the destructor run again without a double delete.
    m_render_mesh = m_analysis_mesh = nullptr;
}

// The face id is written by the brep after all faces.
bool ON_BrepFace::Write(ON_BinaryArchive& archive) const
{
    return archive.WriteInt(m_face_index) && archive.WriteArray(m_li) && archive.WriteInt(m_si) &&
           archive.WriteInt(m_bRev ? 1 : 0) && archive.WriteInt(m_face_material_channel);
}

bool ON_BrepFace::Read(ON_BinaryArchive& archive)
{
    int reversed = 0;
    const bool ok = archive.ReadInt(m_face_index) && archive.ReadArray(m_li) && archive.ReadInt(m_si) &&
                    archive.ReadInt(reversed) && archive.ReadInt(m_face_material_channel);
    // Any nonzero stored value counts as reversed.
    m_bRev = reversed != 0;
    return ok;
}
