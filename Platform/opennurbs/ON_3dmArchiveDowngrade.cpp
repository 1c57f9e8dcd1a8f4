/*
 * Builds, for one model object and an archive version, the list of objects to write in its place.
 * Version 3 and later archives pass the object through. For older versions the constructor chooses
 * a conversion by the object's class, and each converted object goes through Add, which keeps
 * ownership in m_owned while m_objects lists what to write. A failed or unneeded conversion falls
 * back to the original pointer, which is never put in m_owned.
 */
#include "ON_3dmArchiveDowngrade.h"

#include "ON_AngularDimension.h"
#include "ON_AngularDimension2.h"
#include "ON_AnnotationTextDot.h"
#include "ON_Brep.h"
#include "ON_Leader.h"
#include "ON_Leader2.h"
#include "ON_LinearDimension.h"
#include "ON_LinearDimension2.h"
#include "ON_NurbsCurve.h"
#include "ON_NurbsSurface.h"
#include "ON_Point.h"
#include "ON_PointCloud.h"
#include "ON_RadialDimension.h"
#include "ON_RadialDimension2.h"
#include "ON_TextDot.h"
#include "ON_TextEntity.h"
#include "ON_TextEntity2.h"

namespace {

// The older annotation class of the same kind, with the shared fields.
std::unique_ptr<ON_Annotation> OlderAnnotation(const ON_Annotation2& a)
{
    std::unique_ptr<ON_Annotation> older;
    // The casts are tried in order and the first match decides; a kind not listed returns null, so
    // the caller writes the original.
    if (const auto* text = ON_TextEntity2::Cast(&a)) {
        auto entity = std::make_unique<ON_TextEntity>();
        entity->m_height = text->m_textheight;
        older = std::move(entity);
    } else if (ON_Leader2::Cast(&a)) {
        older = std::make_unique<ON_Leader>();
    } else if (ON_LinearDimension2::Cast(&a)) {
        older = std::make_unique<ON_LinearDimension>();
    } else if (ON_RadialDimension2::Cast(&a)) {
        older = std::make_unique<ON_RadialDimension>();
    } else if (const auto* angular = ON_AngularDimension2::Cast(&a)) {
        auto dimension = std::make_unique<ON_AngularDimension>();
        dimension->m_angle = angular->m_angle;
        dimension->m_radius = angular->m_radius;
        older = std::move(dimension);
    } else {
        return older;
    }
    // Only the fields both classes share are copied here; the text height and the angular angle
    // and radius were set above.
    older->m_type = a.m_type;
    older->m_plane = a.m_plane;
    older->m_points = a.m_points;
    older->m_usertext = a.m_usertext;
    older->m_userpositionedtext = a.m_userpositionedtext;
    return older;
}

// Replaces a curve or surface by its NURBS form; false when it has none.
template <class Nurbs, class Geometry> bool MakeNurbs(Geometry*& geometry)
{
    // A null slot, or one already in NURBS form, is left alone and counts as success.
    if (!geometry || Nurbs::Cast(geometry))
        return true;
    auto nurbs = std::make_unique<Nurbs>();
    if (!geometry->GetNurbForm(*nurbs))
        return false;
    // The replaced geometry is deleted, and the pointer in the caller's array now holds the new
    // NURBS object.
    delete geometry;
    geometry = nurbs.release();
    return true;
}

// The brep with NURBS curves and surfaces only; null when it has nothing else
// or some piece has no NURBS form.
std::unique_ptr<ON_Brep> NurbsBrep(const ON_Brep& brep)
{
    bool all_nurbs = true;
    for (const ON_CurveArray* curves : {&brep.m_C2, &brep.m_C3}) {
        for (int i = 0; i < curves->Count(); ++i)
            all_nurbs = all_nurbs && (!(*curves)[i] || ON_NurbsCurve::Cast((*curves)[i]));
    }
    for (int i = 0; i < brep.m_S.Count(); ++i)
        all_nurbs = all_nurbs && (!brep.m_S[i] || ON_NurbsSurface::Cast(brep.m_S[i]));
    // Null here makes Add keep the original brep, since nothing needs converting.
    if (all_nurbs)
        return nullptr;
    auto copy = std::make_unique<ON_Brep>(brep);
    for (ON_CurveArray* curves : {&copy->m_C2, &copy->m_C3}) {
        for (int i = 0; i < curves->Count(); ++i) {
            // A piece without a NURBS form abandons the whole copy, which the unique_ptr frees.
            if (!MakeNurbs<ON_NurbsCurve>((*curves)[i]))
                return nullptr;
        }
    }
    for (int i = 0; i < copy->m_S.Count(); ++i) {
        if (!MakeNurbs<ON_NurbsSurface>(copy->m_S[i]))
            return nullptr;
    }
    return copy;
}

} // namespace

ON_3dmArchiveDowngrade::ON_3dmArchiveDowngrade(const ON_Object* object, int archive_version)
{
    if (!object)
        return;
    if (archive_version >= 3) {
        m_objects.push_back(object);
        return;
    }
    if (const auto* curve = ON_Curve::Cast(object); curve && !ON_NurbsCurve::Cast(object)) {
        auto nurbs = std::make_unique<ON_NurbsCurve>();
        Add(curve->GetNurbForm(*nurbs) ? std::move(nurbs) : nullptr, object);
    } else if (const auto* surface = ON_Surface::Cast(object); surface && !ON_NurbsSurface::Cast(object)) {
        auto nurbs = std::make_unique<ON_NurbsSurface>();
        Add(surface->GetNurbForm(*nurbs) ? std::move(nurbs) : nullptr, object);
    } else if (const auto* brep = ON_Brep::Cast(object)) {
        Add(NurbsBrep(*brep), object);
    } else if (const auto* cloud = ON_PointCloud::Cast(object)) {
        // Each point becomes its own owned ON_Point entry, so a cloud with no points yields no
        // entries at all.
        for (int i = 0; i < cloud->PointCount(); ++i)
            Add(std::make_unique<ON_Point>(cloud->m_P[i]), object);
    } else if (const auto* annotation = ON_Annotation2::Cast(object)) {
        Add(OlderAnnotation(*annotation), object);
    } else if (const auto* dot = ON_TextDot::Cast(object)) {
        auto older = std::make_unique<ON_AnnotationTextDot>();
        older->point = dot->m_point;
        older->m_text = dot->m_text;
        Add(std::move(older), object);
    } else {
        m_objects.push_back(object);
    }
}

void ON_3dmArchiveDowngrade::Add(std::unique_ptr<ON_Object> converted, const ON_Object* original)
{
    if (!converted) {
        m_objects.push_back(original);
        return;
    }
    m_objects.push_back(converted.get());
    m_owned.push_back(std::move(converted));
}
