/*
 * Walks a version 1 archive chunk by chunk and fills an ONX_Model with what later versions keep:
 * revision history, notes, units, layers, materials and objects. Read sends each long top-level
 * chunk to ReadRecord, which passes properties and layers to their own readers and everything else
 * to ReadObject. Short chunks carry their value in the header, and only the current layer is taken
 * from them. ReadObject resets the member attributes and material, lets ReadPoint or ReadGeometry
 * fill them through ReadAttributes and ReadAttribute, then stores them. A damaged record is mostly
 * skipped rather than fatal, because Read closes every record chunk itself.
 */
#include "ON_3dmV1Reader.h"

#include "ON_3dmV1AnnotationReader.h"
#include "ON_3dmV1BrepReader.h"
#include "ON_3dmV1GeometryReader.h"
#include "ON_3dmV1Typecode.h"
#include "ON_Annotation.h"
#include "ON_AnnotationArrow.h"
#include "ON_AnnotationTextDot.h"
#include "ON_BinaryArchive.h"
#include "ON_Brep.h"
#include "ON_Curve.h"
#include "ON_Mesh.h"
#include "ON_NurbsCurve.h"
#include "ON_NurbsSurface.h"
#include "ONX_Model.h"

#include <ctime>

namespace {

namespace tc = ON_3dmTypecode;
namespace v1 = ON_3dmV1Typecode;
using Reader = ON_3dmV1GeometryReader;

// A time as the first writers stored it: the nine fields of struct tm.
bool ReadLegacyTime(ON_BinaryArchive& archive, std::tm& t)
{
    // The int after the time is read only to move past it and is discarded; both reads must
    // succeed.
    int daylight_saving = 0;
    return archive.ReadTime(t) && archive.ReadInt(daylight_saving);
}

// Colours of the first writers: 0x00BBGGRR in a short chunk's value.
ON_Color LegacyColor(int64_t value)
{
    // The low byte becomes red, the next green and the third blue, so 0x00336699 gives red 0x99,
    // green 0x66 and blue 0x33; the top byte is dropped here.
    const auto u = uint32_t(value);
    return ON_Color(int(u & 0xFF), int((u >> 8) & 0xFF), int((u >> 16) & 0xFF));
}

} // namespace

// Fails only when a chunk header can't be begun, a record chunk can't be closed, or ReadRecord
// fails; other read errors inside a record still leave the loop at the next top-level chunk.
bool ON_3dmV1Reader::Read()
{
    while (!m_archive.AtEnd()) {
        unsigned int typecode = 0;
        int64_t value = 0;
        if (!m_archive.BeginRead3dmChunk(typecode, value))
            return false;
        // Short chunks have no body, so they are never ended.
        if (typecode & tc::short_bit) {
            if (typecode == v1::currentlayer)
                m_model.m_settings.m_current_layer_index = int(value);
            continue;
        }
        if (!ReadRecord(typecode, value))
            return false;
        // A record read only in part is left at its end.
        while (m_archive.ChunkDepth() > 1)
            m_archive.EndRead3dmChunk();
        // Closing the record skips any bytes its reader left, so the next pass starts at the next
        // record.
        if (!m_archive.EndRead3dmChunk())
            return false;
    }
    return true;
}

// Of these readers only ReadLayer can return false; the others report success even when their
// fields can't be read.
bool ON_3dmV1Reader::ReadRecord(unsigned int typecode, int64_t value)
{
    switch (typecode) {
    case v1::summary:
        return ReadSummary();
    case v1::notes:
        return ReadNotes();
    case v1::unit_and_tolerances:
        return ReadUnits();
    case v1::layer:
        return ReadLayer();
    case tc::endoffile: {
        unsigned int length = 0;
        // The body is read only when the value is at least 4, and a failed read is ignored.
        if (value >= 4 && m_archive.ReadInt(length))
            m_model.m_file_length = length;
        return true;
    }
    default:
        // Every other typecode, known or not, goes to ReadObject, which drops those it does not
        // read.
        return ReadObject(typecode);
    }
}

bool ON_3dmV1Reader::ReadSummary()
{
    ON_3dmRevisionHistory history;
    // The history is stored only when all five fields read; a partial summary leaves the model's
    // history as it was.
    if (Reader::ReadString(m_archive, history.m_sCreatedBy) &&
        ReadLegacyTime(m_archive, history.m_create_time) &&
        Reader::ReadString(m_archive, history.m_sLastEditedBy) &&
        ReadLegacyTime(m_archive, history.m_last_edit_time) && m_archive.ReadInt(history.m_revision_count))
        m_model.m_properties.m_RevisionHistory = history;
    return true;
}

bool ON_3dmV1Reader::ReadNotes()
{
    ON_3dmNotes notes;
    int visible = 0;
    // Visibility and the window rectangle are kept only together with the notes text.
    if (m_archive.ReadInt(visible) && m_archive.ReadInt(notes.m_window_left) &&
        m_archive.ReadInt(notes.m_window_top) && m_archive.ReadInt(notes.m_window_right) &&
        m_archive.ReadInt(notes.m_window_bottom) && Reader::ReadString(m_archive, notes.m_notes)) {
        notes.m_bVisible = visible != 0;
        m_model.m_properties.m_Notes = notes;
    }
    return true;
}

bool ON_3dmV1Reader::ReadUnits()
{
    ON_3dmUnitsAndTolerances& units = m_model.m_settings.m_ModelUnitsAndTolerances;
    int version = 0, unit_system = 0;
    double tolerance[3];
    // A failed read leaves the model's units untouched, and returning true lets Read go on.
    if (!m_archive.ReadInt(version) || !m_archive.ReadInt(unit_system) || !m_archive.ReadDouble(3, tolerance))
        return true;
    // The first writers numbered units as later versions do, up to miles.
    units.m_unit_system =
        unit_system >= 0 && unit_system <= ON::miles ? ON::unit_system(unit_system) : ON::no_unit_system;
    units.m_absolute_tolerance = tolerance[0];
    units.m_relative_tolerance = tolerance[1];
    units.m_angle_tolerance = tolerance[2];
    return true;
}

bool ON_3dmV1Reader::ReadLayer()
{
    ON_Layer layer;
    unsigned int typecode = 0;
    int64_t value = 0;
    // Reads chunks inside the layer record until the end mark or until no chunk can be peeked or
    // begun; the layer is appended unless a chunk close fails.
    while (m_archive.PeekChunkTypecode(typecode) && m_archive.BeginRead3dmChunk(typecode, value)) {
        if (typecode == tc::endoftable)
            break;
        if (typecode == v1::layername) {
            ON_wString name;
            if (Reader::ReadString(m_archive, name))
                layer.SetLayerName(name);
        } else if (typecode == v1::rgb) {
            layer.SetColor(LegacyColor(value));
        } else if (typecode == v1::layerstate) {
            // 0 on, 1 hidden, 2 locked.
            layer.SetVisible(value != 1);
            // So 0 gives visible and unlocked, 1 hidden and unlocked, and 2 visible and locked.
            layer.SetLocked(value == 2);
        }
        if (!(typecode & tc::short_bit) && !m_archive.EndRead3dmChunk())
            return false;
    }
    // The index is the count before Append, so layers are numbered 0, 1, 2 in the order their
    // records appear.
    layer.SetLayerIndex(m_model.m_layer_table.Count());
    ON_CreateUuid(layer.m_layer_id);
    m_model.m_layer_table.Append(layer);
    return true;
}

// Returns true on every path, so an unreadable object never stops the archive read.
bool ON_3dmV1Reader::ReadObject(unsigned int typecode)
{
    // These members are shared with ReadAttribute, so they are reset for each object; the white
    // diffuse is what a material made only from transparency or a texture keeps.
    m_attributes.Default();
    m_material = ON_Material();
    m_material.m_diffuse = ON_Color(255, 255, 255);
    m_has_material = false;
    ON_Object* object = nullptr;
    switch (typecode) {
    case v1::rh_point:
        object = ReadPoint();
        break;
    case v1::mesh_object:
        object = ReadGeometry(typecode, tc::endoftable);
        break;
    case v1::legacy_crv:
        object = ReadGeometry(typecode, v1::legacy_crvstuff);
        break;
    case v1::legacy_fac:
        object = ReadGeometry(typecode, v1::legacy_facstuff);
        break;
    case v1::legacy_shl:
        object = ReadGeometry(typecode, v1::legacy_shlstuff);
        break;
    case v1::rhinoio_nurbs_curve:
    case v1::rhinoio_nurbs_surface:
        object = ReadGeometry(typecode, v1::rhinoio_object_end);
        break;
    default:
        if (!ON_3dmV1AnnotationReader::IsAnnotation(typecode))
            return true; // lights, views, settings of the first writers
        object = ReadGeometry(typecode, tc::endoftable);
    }
    // The material is appended whenever an attribute asked for one, even when no object follows;
    // its index is the table count before Append, e.g. 0 for the first.
    if (m_has_material) {
        m_attributes.m_material_index = m_model.m_material_table.Count();
        m_material.m_material_index = m_attributes.m_material_index;
        ON_CreateUuid(m_material.m_material_id);
        m_model.m_material_table.Append(m_material);
    }
    if (!object)
        return true;
    if (ON_UuidIsNil(m_attributes.m_uuid))
        ON_CreateUuid(m_attributes.m_uuid); // the first writers gave objects no ids
    // The model record owns the object and takes the attributes read for it.
    ONX_Model_Object& record = m_model.m_object_table.AppendNew();
    record.m_object = object;
    record.m_bDeleteObject = true;
    record.m_attributes = m_attributes;
    return true;
}

ON_Object* ON_3dmV1Reader::ReadPoint()
{
    ON_3dPoint point;
    PointData data;
    if (!m_archive.ReadPoint(point))
        return nullptr;
    // PointData lets extra data turn the point into an arrow or a text dot.
    ReadAttributes(tc::endoftable, &data);
    // Point (1,2,3) with direction (0,0,5) gives tail (1,2,3) and head (1,2,8); a direction no
    // longer than ON_ZERO_TOLERANCE falls through to a plain point.
    if (data.kind == PointData::arrow && data.arrow_direction.Length() > ON_ZERO_TOLERANCE) {
        auto* arrow = new ON_AnnotationArrow;
        arrow->m_tail = point;
        arrow->m_head = point + data.arrow_direction;
        return arrow;
    }
    if (data.kind == PointData::dot) {
        auto* dot = new ON_AnnotationTextDot;
        dot->point = point;
        dot->m_text = data.dot_text.Length() > 0 ? data.dot_text : ON_wString(L" ");
        return dot;
    }
    return new ON_Point(point);
}

ON_Object* ON_3dmV1Reader::ReadGeometry(unsigned int typecode, unsigned int attributes_end)
{
    // Meshes, annotation and the early toolkit's objects come before their
    // attributes, the legacy curves and surfaces after them.
    const bool geometry_first = attributes_end == tc::endoftable || attributes_end == v1::rhinoio_object_end;
    // Legacy objects read attributes up to their stuff chunk, which is left unread for the code
    // below; failure there drops the object.
    if (!geometry_first && !ReadAttributes(attributes_end))
        return nullptr;
    ON_Object* object = nullptr;
    if (ON_3dmV1AnnotationReader::IsAnnotation(typecode)) {
        object = ON_3dmV1AnnotationReader::Read(m_archive, typecode);
    } else if (typecode == v1::rhinoio_nurbs_curve) {
        object = Reader::ReadToolkitCurve(m_archive);
    } else if (typecode == v1::rhinoio_nurbs_surface) {
        object = Reader::ReadToolkitSurface(m_archive);
    } else {
        // Meshes expect the compressed mesh chunk, and legacy objects expect the stuff chunk whose
        // typecode came in as attributes_end.
        const unsigned int data_typecode =
            typecode == v1::mesh_object ? v1::compressed_mesh_geometry : attributes_end;
        unsigned int found = 0;
        int64_t value = 0;
        if (!m_archive.BeginRead3dmChunk(found, value))
            return nullptr;
        // A chunk of any other typecode yields no object but is still closed below.
        if (found == v1::compressed_mesh_geometry && found == data_typecode)
            object = Reader::ReadMesh(m_archive);
        else if (found == v1::legacy_crvstuff && found == data_typecode)
            object = Reader::ReadCurve(m_archive);
        else if (found == v1::legacy_facstuff && found == data_typecode)
            object = ON_3dmV1BrepReader::ReadFace(m_archive);
        else if (found == v1::legacy_shlstuff && found == data_typecode)
            object = ON_3dmV1BrepReader::ReadShell(m_archive);
        // On a failed close the object is freed, so no half-read geometry reaches the model.
        if (!(found & tc::short_bit) && !m_archive.EndRead3dmChunk()) {
            delete object;
            return nullptr;
        }
    }
    // Attributes after the geometry are read only for a built object, and their failure does not
    // drop it.
    if (object && geometry_first)
        ReadAttributes(attributes_end);
    return object;
}

bool ON_3dmV1Reader::ReadAttributes(unsigned int end_typecode, PointData* point_data)
{
    unsigned int typecode = 0;
    int64_t value = 0;
    while (m_archive.PeekChunkTypecode(typecode)) {
        // A specific end typecode is only peeked, so its chunk is left for the caller; the end
        // mark is begun first and so consumed.
        if (typecode == end_typecode && end_typecode != tc::endoftable)
            return true;
        if (!m_archive.BeginRead3dmChunk(typecode, value))
            return false;
        if (typecode == tc::endoftable)
            return true;
        const bool ok = ReadAttribute(typecode, value, point_data);
        // Each long chunk is closed before ok is checked, which also skips any bytes the attribute
        // reader left.
        if (!(typecode & tc::short_bit) && !m_archive.EndRead3dmChunk())
            return false;
        if (!ok)
            return false;
    }
    // Running out of chunks is success only when the caller waited for the end mark.
    return end_typecode == tc::endoftable;
}

bool ON_3dmV1Reader::ReadAttribute(unsigned int typecode, int64_t value, PointData* point_data)
{
    switch (typecode) {
    case v1::object_uuid:
        return m_archive.ReadUuid(m_attributes.m_uuid);
    case v1::layerref:
        // Negative values and values from 0x7FFFFFFF up leave the layer index as it was.
        if (value >= 0 && value < 0x7FFFFFFF)
            m_attributes.m_layer_index = int(value);
        return true;
    case v1::rgb:
        // The whole 32-bit value is compared, so 0x00FFFFFF is skipped but 0x32FFFFFF is taken.
        if (uint32_t(value) != 0xFFFFFFu) {
            m_material.m_diffuse = LegacyColor(value);
            // The top byte is read as a percentage of MaxShine: 50 gives 0.5 times MaxShine.
            m_material.m_shine = double((uint32_t(value) >> 24) & 0xFF) / 100.0 * ON_Material::MaxShine;
            m_has_material = true;
        }
        return true;
    case v1::rgbdisplay:
        // The display colour goes to the attributes and never creates a material.
        m_attributes.m_color = LegacyColor(value);
        return true;
    case v1::transparency:
        // 255 gives 1.0 and 128 about 0.502; 0 and out-of-range values create no material.
        if (value > 0 && value <= 255) {
            m_material.m_transparency = double(value) / 255.0;
            m_has_material = true;
        }
        return true;
    case v1::name:
        return Reader::ReadString(m_archive, m_attributes.m_name);
    case v1::texturemap:
    case v1::bumpmap: {
        ON_wString file_name; // textures are not kept
        if (!Reader::ReadString(m_archive, file_name))
            return false;
        // A non-empty file name creates a material, though the name itself is not stored.
        m_has_material = m_has_material || file_name.Length() > 0;
        return true;
    }
    case v1::render_material_id: {
        int flag = 0;
        ON_wString name;
        if (!m_archive.ReadInt(flag))
            return false;
        // Only flag 1 carries a name; an empty name or a failed string read still returns true and
        // leaves the material unnamed.
        if (flag == 1 && Reader::ReadString(m_archive, name) && name.Length() > 0) {
            m_material.SetMaterialName(name);
            m_has_material = true;
        }
        return true;
    }
    case v1::disp_cplines:
        // Only positive values are kept as wire density.
        if (value > 0 && value <= 0x7FFFFFFF)
            m_attributes.m_wire_density = int(value);
        return true;
    case v1::xdata:
        return ReadExtraData(point_data);
    default:
        return true;
    }
}

bool ON_3dmV1Reader::ReadExtraData(PointData* point_data)
{
    int id_size = 0, data_size = 0;
    ON_wString kind;
    if (!m_archive.ReadInt(id_size) || !m_archive.ReadInt(data_size) ||
        !Reader::ReadText(m_archive, id_size, kind))
        return false;
    // The first writers stored arrows and dots as points with their head or
    // text here. Other extra data (the layer a hidden or locked object came
    // from) is passed over, as the independent reader leaves it.
    if (!point_data)
        return true;
    // The id is compared without case, and exactly 24 bytes of data are needed, room for three
    // doubles.
    if (kind.CompareNoCase(L"RhAnnotateArrow") == 0 && data_size == 24) {
        point_data->kind = PointData::arrow;
        return m_archive.ReadVector(point_data->arrow_direction);
    }
    // Any other id, or a dot with no data, leaves kind unchanged.
    if (kind.CompareNoCase(L"RhAnnotateDot") == 0 && data_size > 0) {
        if (!Reader::ReadText(m_archive, data_size, point_data->dot_text))
            return false;
        point_data->kind = PointData::dot;
    }
    return true;
}
