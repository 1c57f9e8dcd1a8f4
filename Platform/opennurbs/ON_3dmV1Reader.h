#pragma once

#include "ON_3dVector.h"
#include "ON_3dmObjectAttributes.h"
#include "ON_Material.h"

#include <cstdint>

class ON_BinaryArchive;
class ON_Object;
class ONX_Model;

// Reads the records of a version 1 archive, which follow its start section
// in any order and without tables, into a model as later versions fill it:
// revision history, notes, units and tolerances, the current layer, layers,
// the materials that objects carry, and objects with their attributes.
// Lights, views, render settings and unknown records are passed over.
class ON_3dmV1Reader
{
  public:
    ON_3dmV1Reader(ON_BinaryArchive& archive, ONX_Model& model) : m_archive(archive), m_model(model) {}
    // False when the chunks are damaged.
    bool Read();

  private:
    // What an object's extra data ("xdata") turns a point into.
    struct PointData
    {
        enum { none, arrow, dot } kind = none;
        ON_3dVector arrow_direction;
        ON_wString dot_text;
    };

    bool ReadRecord(unsigned int typecode, int64_t value);
    bool ReadSummary();
    bool ReadNotes();
    bool ReadUnits();
    bool ReadLayer();
    // The object records; a record that holds no readable object is dropped.
    bool ReadObject(unsigned int typecode);
    ON_Object* ReadPoint();
    ON_Object* ReadGeometry(unsigned int typecode, unsigned int attributes_end);
    // Attribute chunks up to a chunk with end_typecode (left unread) or an end mark (read).
    bool ReadAttributes(unsigned int end_typecode, PointData* point_data = nullptr);
    bool ReadAttribute(unsigned int typecode, int64_t value, PointData* point_data);
    bool ReadExtraData(PointData* point_data);

    ON_BinaryArchive& m_archive;
    ONX_Model& m_model;
    // Of the object being read.
    ON_3dmObjectAttributes m_attributes;
    ON_Material m_material;
    bool m_has_material = false;
};
