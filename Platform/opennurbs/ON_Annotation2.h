#pragma once

#include "ON_2dPointArray.h"
#include "ON_Geometry.h"
#include "ON_Plane.h"
#include "ON_wString.h"

// Base of the annotation objects of version 4 models: text, leaders and
// dimensions lying in m_plane, with their defining points in plane
// coordinates (m_points) and their text.
class ON_Annotation2 : public ON_Geometry
{
    ON_OBJECT_DECLARE(ON_Annotation2);

  public:
    ON::object_type ObjectType() const override { return ON::annotation_object; }
    // A valid plane and a type other than dtNothing.
    bool IsValid(ON_TextLog* text_log = nullptr) const override;
    bool Write(ON_BinaryArchive& archive) const override;
    bool Read(ON_BinaryArchive& archive) override;
    int Dimension() const override { return 3; }
    bool GetBBox(double* boxmin, double* boxmax, bool bGrowBox = false) const override;
    // Moves the plane; the plane points move with it.
    bool Transform(const ON_Xform& xform) override;

    ON::eAnnotationType Type() const { return m_type; }
    void SetType(ON::eAnnotationType type) { m_type = type; }
    void SetTextDisplayMode(ON::eTextDisplayMode mode) { m_textdisplaymode = mode; }
    const ON_Plane& Plane() const { return m_plane; }
    void SetPlane(const ON_Plane& plane) { m_plane = plane; }
    const ON_2dPointArray& Points() const { return m_points; }
    void SetPoints(const ON_2dPointArray& points) { m_points = points; }
    int PointCount() const { return m_points.Count(); }
    const ON_wString& UserText() const { return m_usertext; }
    void SetUserText(const wchar_t* text) { m_usertext = text ? text : L""; }
    double Height() const { return m_textheight; }
    void SetHeight(double height) { m_textheight = height; }
    // Index of the dimension style (font for text).
    int Index() const { return m_index; }
    void SetIndex(int index) { m_index = index; }

    ON::eAnnotationType m_type = ON::dtNothing;
    ON::eTextDisplayMode m_textdisplaymode = ON::dtNormal;
    ON_Plane m_plane;
    ON_2dPointArray m_points;
    ON_wString m_usertext;
    bool m_userpositionedtext = false;
    int m_index = 0;
    double m_textheight = 1.0;
};
