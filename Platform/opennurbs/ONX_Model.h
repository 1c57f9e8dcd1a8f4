#pragma once

#include "ON_3dmProperties.h"
#include "ON_3dmSettings.h"
#include "ON_Bitmap.h"
#include "ON_ClassArray.h"
#include "ON_DimStyle.h"
#include "ON_Font.h"
#include "ON_Group.h"
#include "ON_InstanceDefinition.h"
#include "ON_Layer.h"
#include "ON_Material.h"
#include "ON_ObjectArray.h"
#include "ON_SimpleArray.h"
#include "ON_UUID.h"
#include "ON_wString.h"
#include "ONX_Model_Object.h"

class ON_BinaryArchive;
class ON_TextLog;

// A whole 3DM file in memory: start-section comment, properties, settings,
// the tables and the objects with their attributes. Reads archives of
// versions 2, 3 and 4; writes versions 2, 3 and 4 (any other number as 4).
class ONX_Model
{
  public:
    ONX_Model() = default;
    ~ONX_Model();
    ONX_Model(const ONX_Model&) = delete;
    ONX_Model& operator=(const ONX_Model&) = delete;

    // Replaces the model by the file's content; false for a missing, foreign or damaged file.
    bool Read(const wchar_t* filename, ON_TextLog* error_log = nullptr);
    bool Read(const unsigned char* data, size_t size, ON_TextLog* error_log = nullptr);
    // Creates the file first, then writes the model when it passes Audit; a
    // refused model leaves an empty file.
    bool Write(const wchar_t* filename, int version, const char* sStartSectionComment = nullptr,
               ON_TextLog* error_log = nullptr);
    // Writes the model to a writing archive, as version 2, 3 or 4 (any other
    // number as 4), and flushes it; false when refused or a write failed.
    bool Write(ON_BinaryArchive& archive, int version, const char* sStartSectionComment = nullptr,
               ON_TextLog* error_log = nullptr);
    // The file's bytes; empty when the model is refused.
    std::string WriteToBuffer(int version, const char* sStartSectionComment = nullptr,
                              ON_TextLog* error_log = nullptr);

    // Empties the model as a default-constructed one and releases table storage.
    void Destroy();
    // Tidies the model before writing: at least one layer, table indexes equal
    // to positions, object layer indexes in range, unique non-nil layer and
    // object ids.
    void Polish();
    // Number of problems found (objects missing or invalid, instance definition
    // members that are not definition objects); findings go to text_log.
    int Audit(bool bAttemptRepair, int* repair_count, ON_TextLog* text_log,
              ON_SimpleArray<int>* warnings) const;
    bool IsValid(ON_TextLog* text_log = nullptr) const;

    // Index in the instance definition table or -1; names compare without regard to case.
    int IDefIndex(ON_UUID idef_uuid) const;
    int IDefIndex(const wchar_t* idef_name) const;
    // Index of the object record whose attributes carry the id, or -1.
    int ObjectIndex(ON_UUID object_uuid) const;

    int m_3dm_file_version = 0;
    unsigned int m_3dm_opennurbs_version = 0;
    ON_wString m_sStartSectionComments;
    ON_3dmProperties m_properties;
    ON_3dmSettings m_settings;

    ON_SimpleArray<ON_Bitmap*> m_bitmap_table; // owned
    ON_ObjectArray<ON_Material> m_material_table;
    ON_ObjectArray<ON_Layer> m_layer_table;
    ON_ObjectArray<ON_Group> m_group_table;
    ON_ObjectArray<ON_Font> m_font_table;
    ON_ObjectArray<ON_DimStyle> m_dimstyle_table;
    ON_ObjectArray<ON_InstanceDefinition> m_idef_table;
    ON_ClassArray<ONX_Model_Object> m_object_table;

    size_t m_file_length = 0;
    int m_crc_error_count = 0;

  private:
    bool ReadArchive(ON_BinaryArchive& archive, ON_TextLog* error_log);
    bool WriteArchive(ON_BinaryArchive& archive, const char* sStartSectionComment) const;
    bool WriteTables(ON_BinaryArchive& archive) const;
    bool WriteObjectTable(ON_BinaryArchive& archive) const;
    bool ReadTable(ON_BinaryArchive& archive, unsigned int typecode);
    bool ReadObjectRecord(ON_BinaryArchive& archive);
};
