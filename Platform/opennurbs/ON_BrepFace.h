#pragma once

#include "ON_Mesh.h"
#include "ON_Object.h"
#include "ON_SimpleArray.h"
#include "ON_UUID.h"

// A face of a boundary representation: the brep's surface m_si cut down by
// the loops m_li (outer loop first). Owns its cached render and analysis meshes.
class ON_BrepFace : public ON_Object
{
    ON_OBJECT_DECLARE(ON_BrepFace);

  public:
    // One element of the brep's component list.
    bool Write(ON_BinaryArchive& archive) const override;
    bool Read(ON_BinaryArchive& archive) override;
    ON_BrepFace() = default;
    ON_BrepFace(const ON_BrepFace& src);
    ON_BrepFace& operator=(const ON_BrepFace& src);
    ~ON_BrepFace() override;

    // A surface and at least one loop.
    bool IsValid(ON_TextLog* text_log = nullptr) const override;
    // Deletes the cached meshes.
    void DestroyMeshes();

    int m_face_index = -1;
    ON_SimpleArray<int> m_li;
    int m_si = -1;
    // The face's normal is opposite to the surface's.
    bool m_bRev = false;
    int m_face_material_channel = 0;
    ON_UUID m_face_uuid = ON_nil_uuid;
    ON_Mesh* m_render_mesh = nullptr;
    ON_Mesh* m_analysis_mesh = nullptr;
};
