/*
 * Wraps openNURBS models for reading and writing 3DM files. A read session (ReadStart or OpenRead,
 * ended by ReadEnd or CloseRead) loads the whole file into m_readModel, and m_readActive allows
 * only one such session at a time. Getters then copy tables, entries and typed objects out of that
 * model by index. A write session (WriteStart, ended by WriteEnd or WriteCancel) collects
 * duplicated objects, layers and instance definitions in m_writeModel and writes them to disk in
 * one step. The one-call readers and writers each run a whole session, and most failures put a
 * message in m_error and return 0.
 */
#include "Kor3DM.h"
#include "mfc.h"

#include "C3DMExportOptionsDlg.h"
#include "FiniteCoordinates.h"
#include "KorMesh.h"
#include "KorNurbsCurve.h"
#include "ReplacementFile.h"

#include <cstring>
#include <exception>
#include <new>

Kor3DM::Kor3DM() = default;
Kor3DM::~Kor3DM() = default;
// Assignment copies neither model nor flags, so each object keeps its own sessions.
Kor3DM& Kor3DM::operator=(const Kor3DM&)
{
    return *this;
}

namespace {

// Shown in a message box, not stored in m_error, when OpenRead finds a read session already open.
const wchar_t* const kReadActive = L"Kor3DM::ReadStart(): A read is already active";

bool ValidIndex(int index, int count)
{
    return index >= 0 && index < count;
}

bool IsClass(const ON_Object* object, const char* name)
{
    // Compares the exact class name, so an object of a derived class does not count as its base
    // class here.
    return object && std::strcmp(object->ClassId()->ClassName(), name) == 0;
}

// The table as a copy, unless the caller passed the table itself.
template <class Array, class Table> void CopyTable(Array& array, const Table& table)
{
    // The addresses are compared as void* because the array and table types can differ; assigning
    // the table to itself is skipped.
    if (static_cast<const void*>(&array) != static_cast<const void*>(&table))
        array = table;
}

// One entry of a table by index, or the table's message.
template <class T, class Table> int CopyEntry(const Table& table, int index, T& entry, const wchar_t* message)
{
    // An index out of range leaves entry unchanged and reports the table's own message.
    if (!ValidIndex(index, table.Count())) {
        Kor3DM::SetError(message);
        return 0;
    }
    entry = table[index];
    return 1;
}

// Adds a curve of one of the five curve classes as a NURBS curve; false for
// any other object. Conversions go through the one scratch curve, which is
// appended as the conversion left it.
bool AppendNurbsForm(const ON_Object* object, ON_NurbsCurve& scratch, ON_ClassArray<ON_NurbsCurve>& curves)
{
    if (IsClass(object, "ON_NurbsCurve")) {
        curves.Append(*ON_NurbsCurve::Cast(object));
        return true;
    }
    if (!IsClass(object, "ON_LineCurve") && !IsClass(object, "ON_ArcCurve") &&
        !IsClass(object, "ON_PolylineCurve") && !IsClass(object, "ON_PolyCurve"))
        return false;
    ON_Curve::Cast(object)->GetNurbForm(scratch, 0.0, nullptr);
    curves.Append(scratch);
    return true;
}

// Reads a file into the model; false when it cannot be read, also when
// reading runs out of memory (a huge count, or a folder given as a file).
bool ReadModel(ONX_Model& model, const CString& path)
{
    try {
        // Reads with no error log; the result is openNURBS's success flag.
        return model.Read(path.GetString(), nullptr);
    } catch (const std::exception&) {
        // A partly read model is dropped, so no half-filled tables remain.
        model.Destroy();
        return false;
    }
}

} // namespace

void Kor3DM::DestroyModel(ONX_Model& model)
{
    model.Destroy();
}

CString Kor3DM::GetObjectClassName(const ON_Object* object)
{
    if (!object)
        return CString();
    return CString(object->ClassId()->ClassName());
}

// ---------------------------------------------------------------------------
// Read process

int Kor3DM::OpenRead(const CString& path)
{
    if (m_readActive) {
        AfxMessageBox(kReadActive, MB_OK);
        return 0;
    }
    // Set before reading, so the failure path through CloseRead clears it again.
    m_readActive = 1;
    // Any model left from an earlier session is dropped before the file is read.
    DestroyModel(m_readModel);
    if (!ReadModel(m_readModel, path)) {
        m_error = L"Unable to read file";
        CloseRead();
        return 0;
    }
    return 1;
}

void Kor3DM::CloseRead()
{
    m_readActive = 0;
    DestroyModel(m_readModel);
}

int Kor3DM::ReadStart(const CString& path, ON_3dmProperties& properties, int& objectCount)
{
    if (!OpenRead(path))
        return 0;
    properties = m_readModel.m_properties;
    // The session stays open after this; the caller must end it with ReadEnd.
    objectCount = m_readModel.m_object_table.Count();
    return 1;
}

int Kor3DM::ReadStart(const CString& path, ON_3dmProperties& properties)
{
    int objectCount = 0;
    return ReadStart(path, properties, objectCount);
}

int Kor3DM::ReadEnd()
{
    // Always succeeds; the flag is cleared and the model freed, whether or not a session was open.
    CloseRead();
    return 1;
}

void Kor3DM::ReadGetBitmapTable(ON_SimpleArray<ON_Bitmap*>& bitmaps)
{
    CopyTable(bitmaps, m_readModel.m_bitmap_table);
}

int Kor3DM::ReadGetBitmapTableSize()
{
    return m_readModel.m_bitmap_table.Count();
}

ON_Bitmap* Kor3DM::ReadGetBitmap(int index)
{
    // Returns the table's own pointer, owned by the read model and usable only while the session
    // stays open; an invalid index gives nullptr with no message.
    return ValidIndex(index, m_readModel.m_bitmap_table.Count()) ? m_readModel.m_bitmap_table[index]
                                                                 : nullptr;
}

void Kor3DM::ReadGetDimStyleTable(ON_ObjectArray<ON_DimStyle>& styles)
{
    CopyTable(styles, m_readModel.m_dimstyle_table);
}

int Kor3DM::ReadGetDimStyleTableSize()
{
    return m_readModel.m_dimstyle_table.Count();
}

int Kor3DM::ReadGetDimStyle(int index, ON_DimStyle& style)
{
    // The same pattern serves every table below: the index is checked by CopyEntry, which copies
    // the entry or stores the given message.
    return CopyEntry(m_readModel.m_dimstyle_table, index, style, L"Invalid dim style index");
}

void Kor3DM::ReadGetFontTable(ON_ObjectArray<ON_Font>& fonts)
{
    CopyTable(fonts, m_readModel.m_font_table);
}

int Kor3DM::ReadGetFontTableSize()
{
    return m_readModel.m_font_table.Count();
}

int Kor3DM::ReadGetFont(int index, ON_Font& font)
{
    return CopyEntry(m_readModel.m_font_table, index, font, L"Invalid font index");
}

void Kor3DM::ReadGetGroupTable(ON_ClassArray<ON_Group>& groups)
{
    CopyTable(groups, m_readModel.m_group_table);
}

int Kor3DM::ReadGetGroupTableSize()
{
    return m_readModel.m_group_table.Count();
}

int Kor3DM::ReadGetGroup(int index, ON_Group& group)
{
    return CopyEntry(m_readModel.m_group_table, index, group, L"Invalid group index");
}

void Kor3DM::ReadGetInstanceDefinitionTable(ON_ClassArray<ON_InstanceDefinition>& definitions)
{
    CopyTable(definitions, m_readModel.m_idef_table);
}

int Kor3DM::ReadGetInstanceDefinitionTableSize()
{
    return m_readModel.m_idef_table.Count();
}

int Kor3DM::ReadGetInstanceDefinition(int index, ON_InstanceDefinition& definition)
{
    return CopyEntry(m_readModel.m_idef_table, index, definition, L"Invalid instance definition index");
}

void Kor3DM::ReadGetLayerTable(ON_ClassArray<ON_Layer>& layers)
{
    CopyTable(layers, m_readModel.m_layer_table);
}

int Kor3DM::ReadGetLayerTableSize()
{
    return m_readModel.m_layer_table.Count();
}

int Kor3DM::ReadGetLayer(int index, ON_Layer& layer)
{
    return CopyEntry(m_readModel.m_layer_table, index, layer, L"Invalid layer index");
}

void Kor3DM::ReadGetMaterialTable(ON_ClassArray<ON_Material>& materials)
{
    CopyTable(materials, m_readModel.m_material_table);
}

int Kor3DM::ReadGetMaterialTableSize()
{
    return m_readModel.m_material_table.Count();
}

int Kor3DM::ReadGetMaterial(int index, ON_Material& material)
{
    return CopyEntry(m_readModel.m_material_table, index, material, L"Invalid material index");
}

int Kor3DM::ReadGetInstanceDefinitionIndex(GUID id)
{
    return m_readModel.IDefIndex(id);
}

int Kor3DM::ReadGetInstanceDefinitionIndex(const wchar_t* name)
{
    return m_readModel.IDefIndex(name);
}

int Kor3DM::ReadGetInstanceDefinition(GUID id, ON_InstanceDefinition& definition)
{
    const int index = m_readModel.IDefIndex(id);
    // The index found is checked by CopyEntry like any other, and its message names the id as the
    // cause.
    return CopyEntry(m_readModel.m_idef_table, index, definition, L"Invalid instance definition ID");
}

int Kor3DM::ReadGetInstanceDefinition(const wchar_t* name, ON_InstanceDefinition& definition)
{
    const int index = m_readModel.IDefIndex(name);
    return CopyEntry(m_readModel.m_idef_table, index, definition, L"Invalid instance definition name");
}

int Kor3DM::ReadGetObjectTableSize()
{
    return m_readModel.m_object_table.Count();
}

int Kor3DM::ReadGetObjectIndex(GUID id)
{
    return m_readModel.ObjectIndex(id);
}

const ON_Object* Kor3DM::ReadGetObject(int index)
{
    // The object stays owned by the read model; the pointer is valid only until the session
    // closes.
    return ValidIndex(index, m_readModel.m_object_table.Count()) ? m_readModel.m_object_table[index].m_object
                                                                 : nullptr;
}

int Kor3DM::ReadGetObjectAttributes(int index, ON_3dmObjectAttributes& attributes)
{
    if (!ValidIndex(index, m_readModel.m_object_table.Count())) {
        m_error = L"Invalid object index";
        return 0;
    }
    // Attributes are copied, so the caller may keep them after the session ends.
    attributes = m_readModel.m_object_table[index].m_attributes;
    return 1;
}

CString Kor3DM::ReadGetObjectClassName(int index)
{
    return GetObjectClassName(ReadGetObject(index));
}

template <class T> int Kor3DM::ReadGetTyped(int index, T& object, ON_3dmObjectAttributes& attributes)
{
    if (!ValidIndex(index, m_readModel.m_object_table.Count())) {
        m_error = L"Invalid object index";
        return 0;
    }
    const ONX_Model_Object& record = m_readModel.m_object_table[index];
    const T* source = T::Cast(record.m_object);
    // An object is never read as a class that it is not.
    if (!source) {
        m_error = L"Invalid object class";
        return 0;
    }
    // Copy-assigned, so the caller's object and attributes are independent of the read model.
    object = *source;
    attributes = record.m_attributes;
    return 1;
}

template <class T> T Kor3DM::ReadGetTyped(int index)
{
    const T* source = T::Cast(ReadGetObject(index));
    // An index out of range or an object of another class gives a default-constructed T and leaves
    // m_error unchanged.
    return source ? T(*source) : T();
}

// Both forms of the typed getter of ON_<name>.
#define KOR3DM_TYPED_GETTER(name)                                                                            \
    int Kor3DM::ReadGet##name(int index, ON_##name& object, ON_3dmObjectAttributes& attributes)              \
    {                                                                                                        \
        return ReadGetTyped(index, object, attributes);                                                      \
    }                                                                                                        \
    ON_##name Kor3DM::ReadGet##name(int index)                                                               \
    {                                                                                                        \
        return ReadGetTyped<ON_##name>(index);                                                               \
    }

// Each line expands to both getter forms. Point, for example, gives ReadGetPoint(index, ON_Point&,
// attributes) and ON_Point ReadGetPoint(index).
KOR3DM_TYPED_GETTER(Point)
KOR3DM_TYPED_GETTER(PointCloud)
KOR3DM_TYPED_GETTER(LineCurve)
KOR3DM_TYPED_GETTER(PolylineCurve)
KOR3DM_TYPED_GETTER(ArcCurve)
KOR3DM_TYPED_GETTER(NurbsCurve)
KOR3DM_TYPED_GETTER(CurveOnSurface)
KOR3DM_TYPED_GETTER(PolyCurve)
KOR3DM_TYPED_GETTER(PlaneSurface)
KOR3DM_TYPED_GETTER(NurbsSurface)
KOR3DM_TYPED_GETTER(RevSurface)
KOR3DM_TYPED_GETTER(SumSurface)
KOR3DM_TYPED_GETTER(Brep)
KOR3DM_TYPED_GETTER(Mesh)
KOR3DM_TYPED_GETTER(TextEntity)
KOR3DM_TYPED_GETTER(Leader)
KOR3DM_TYPED_GETTER(RadialDimension)
KOR3DM_TYPED_GETTER(LinearDimension)
KOR3DM_TYPED_GETTER(AngularDimension)
KOR3DM_TYPED_GETTER(TextEntity2)
KOR3DM_TYPED_GETTER(Leader2)
KOR3DM_TYPED_GETTER(RadialDimension2)
KOR3DM_TYPED_GETTER(LinearDimension2)
KOR3DM_TYPED_GETTER(AngularDimension2)
KOR3DM_TYPED_GETTER(TextDot)
KOR3DM_TYPED_GETTER(AnnotationTextDot)
KOR3DM_TYPED_GETTER(AnnotationArrow)
KOR3DM_TYPED_GETTER(InstanceRef)

#undef KOR3DM_TYPED_GETTER

int Kor3DM::ReadGetInstanceDefinition(int index, ON_InstanceDefinition& object,
                                      ON_3dmObjectAttributes& attributes)
{
    // Reads an object table entry that is an instance definition, unlike the overloads above that
    // read the definition table.
    return ReadGetTyped(index, object, attributes);
}

// ---------------------------------------------------------------------------
// Write process

int Kor3DM::WriteStart()
{
    // Unlike OpenRead, reports in m_error and shows no message box.
    if (m_writeActive) {
        m_error = L"A 3DM write process is already active";
        return 0;
    }
    m_writeActive = 1;
    // Every write session starts from an empty model.
    DestroyModel(m_writeModel);
    return 1;
}

// Appends a copy of the last layer (or a default one) under the name and
// colour given; a new id only when asked. Returns its position.
int Kor3DM::NewLayer(const CString& name, unsigned long color, bool newId)
{
    ON_ObjectArray<ON_Layer>& table = m_writeModel.m_layer_table;
    const int position = table.Count();
    // Copying the last layer carries its other settings into the new layer; the first layer starts
    // from a default one.
    ON_Layer layer = position > 0 ? table[position - 1] : ON_Layer();
    layer.SetLayerName(name.GetString());
    layer.SetColor(ON_Color(color));
    // The layer's index is its position, so WriteGetLayerIndex gives the same value for a layer it
    // creates and for one it later finds.
    layer.SetLayerIndex(position);
    // Without a new id, the copy keeps the id of the layer it was copied from.
    if (newId)
        ON_CreateUuid(layer.m_layer_id);
    table.Append(layer);
    return position;
}

namespace {

int FindLayer(const ON_ObjectArray<ON_Layer>& table, const CString& name)
{
    // CString::Compare is case-sensitive, so only an exact name matches, and the first such layer
    // wins.
    for (int i = 0; i < table.Count(); ++i)
        if (name.Compare(table[i].LayerName()) == 0)
            return i;
    return -1;
}

} // namespace

int Kor3DM::WriteLayer(const CString& name, const unsigned long& color, int& position)
{
    position = FindLayer(m_writeModel.m_layer_table, name);
    // An existing layer keeps its colour; only a new one takes the colour given. Always returns 1.
    if (position < 0)
        position = NewLayer(name, color, true);
    return 1;
}

int Kor3DM::WriteGetLayerIndex(CString name, int create, unsigned long color)
{
    const int position = FindLayer(m_writeModel.m_layer_table, name);
    if (position >= 0)
        return m_writeModel.m_layer_table[position].LayerIndex();
    if (!create)
        return -1;
    // A layer created here gets no new id.
    return NewLayer(name, color, false);
}

unsigned long Kor3DM::WriteGetLayerColor(int position)
{
    // An invalid position gives 0, which is black in this packing.
    if (!ValidIndex(position, m_writeModel.m_layer_table.Count()))
        return 0;
    const ON_Color color = m_writeModel.m_layer_table[position].Color();
    // Packs red into the low byte, then green, then blue: red 255, green 128, blue 0 gives
    // 0x0080FF.
    return static_cast<unsigned long>(color.Red()) | static_cast<unsigned long>(color.Green()) << 8 |
           static_cast<unsigned long>(color.Blue()) << 16;
}

int Kor3DM::WriteObject(const ON_Object* object, const ON_3dmObjectAttributes* attributes)
{
    ON_Object* duplicate = nullptr;
    try {
        // The model stores its own duplicate, and the caller keeps its object; running out of
        // memory counts as a failed write.
        duplicate = object ? object->Duplicate() : nullptr;
    } catch (const std::bad_alloc&) {
        duplicate = nullptr;
    }
    if (!duplicate) {
        m_error = L"Unable to write object";
        return 0;
    }
    ONX_Model_Object& record = m_writeModel.m_object_table.AppendNew();
    record.m_object = duplicate;
    // The model deletes the duplicate when it is destroyed.
    record.m_bDeleteObject = true;
    if (attributes) {
        record.m_attributes = *attributes;
        // The URL text names the object's layer, made in black when missing.
        if (!attributes->m_url.IsEmpty())
            record.m_attributes.m_layer_index = WriteGetLayerIndex(CString(attributes->m_url.Array()), 1, 0);
    }
    return 1;
}

int Kor3DM::WriteInstanceDefinition(const ON_InstanceDefinition& definition)
{
    // Definition names must be unique; a name already present gives 0 and adds nothing.
    if (WriteGetInstanceDefinitionIndex(CString(definition.Name())) >= 0)
        return 0;
    ON_InstanceDefinition& added = m_writeModel.m_idef_table.AppendNew();
    added = definition;
    ON_UUID id;
    ON_CreateUuid(id);
    // Every definition added here gets a freshly created uuid in place of the one it came with.
    added.SetUuid(id);
    return 1;
}

int Kor3DM::WriteObjectToInstanceDefinition(int index, const ON_Object* object,
                                            const ON_3dmObjectAttributes* attributes)
{
    ON_InstanceDefinition* definition = WriteGetInstanceDefinition(index);
    // The definition must have a non-nil uuid, and attributes are required because their m_uuid
    // names the member.
    if (!definition || !attributes || definition->Uuid() == ON_nil_uuid)
        return 0;
    ON_3dmObjectAttributes member = *attributes;
    // Marks the object as a member of an instance definition.
    member.SetMode(ON::idef_object);
    WriteObject(object, &member);
    // The definition lists the member by the uuid from the caller's attributes.
    definition->m_object_uuid.Append(attributes->m_uuid);
    return 1;
}

void Kor3DM::WriteGetInstanceDefinitionTable(ON_ClassArray<ON_InstanceDefinition>& definitions)
{
    // Copying the table onto itself is skipped.
    if (static_cast<void*>(&definitions) == static_cast<void*>(&m_writeModel.m_idef_table))
        return;
    definitions.Empty();
    definitions = m_writeModel.m_idef_table;
}

int Kor3DM::WriteGetInstanceDefinitionIndex(CString name)
{
    const ON_ObjectArray<ON_InstanceDefinition>& table = m_writeModel.m_idef_table;
    for (int i = 0; i < table.Count(); ++i)
        if (name.Compare(table[i].Name()) == 0)
            return i;
    return -1;
}

ON_InstanceDefinition* Kor3DM::WriteGetInstanceDefinition(int index)
{
    // A pointer into the table; it is valid only until the table changes or the model is
    // destroyed.
    return ValidIndex(index, m_writeModel.m_idef_table.Count()) ? &m_writeModel.m_idef_table[index] : nullptr;
}

int Kor3DM::WriteGetInstanceDefinition(CString name, ON_InstanceDefinition& definition)
{
    const int index = WriteGetInstanceDefinitionIndex(name);
    if (index < 0)
        return 0;
    definition = m_writeModel.m_idef_table[index];
    return 1;
}

int Kor3DM::WriteEnd(CString path, int version, ON_3dmProperties* properties)
{
    // Cleared first, so a new write can start even after this one fails.
    m_writeActive = 0;
    if (properties)
        m_writeModel.m_properties = *properties;
    m_writeModel.Polish();
    // openNURBS refuses a model with a NaN or infinite coordinate; that
    // reason is given rather than a failed write.
    for (int i = 0; i < m_writeModel.m_object_table.Count(); ++i) {
        const ON_Object* object = m_writeModel.m_object_table[i].m_object;
        if (object && !FiniteCoordinates::Of(*object)) {
            // The model is dropped, so a refused write leaves no session behind.
            DestroyModel(m_writeModel);
            m_error = FiniteCoordinates::kError;
            return 0;
        }
    }
    // The model replaces the target only once written whole: a refused model
    // or a failed write never damages an existing file.
    bool written = false;
    try {
        // The archive streams into the new file, so the model is never held
        // twice (once as objects, once as bytes).
        ReplacementFile file(path.GetString());
        if (file.Open()) {
            // The archive writes straight to the replacement file's descriptor in the requested
            // version.
            ON_BinaryArchive archive(version, file.Descriptor());
            // Commit runs only after a successful write, because the && skips it otherwise.
            written = m_writeModel.Write(archive, version) && file.Commit();
        }
    } catch (const std::bad_alloc&) {
        written = false;
    }
    // The model is freed in every case, written or not.
    DestroyModel(m_writeModel);
    if (!written) {
        m_error = L"Unable to write to 3DM file";
        return 0;
    }
    return 1;
}

void Kor3DM::WriteCancel()
{
    m_writeActive = 0;
    DestroyModel(m_writeModel);
}

// ---------------------------------------------------------------------------
// One-call writers

int Kor3DM::GeometryTo3DM(const ON_Geometry* object, CString path, int version)
{
    // Fails without touching anything while another write session is open.
    if (!WriteStart())
        return 0;
    WriteObject(object, nullptr);
    return WriteEnd(path, version, nullptr);
}

int Kor3DM::ObjectsTo3DM(ON_3dPointArray& points, ON_ClassArray<ON_Line>& lines,
                         ON_ClassArray<ON_Polyline>& polylines, ON_ClassArray<ON_Circle>& circles,
                         ON_ClassArray<ON_Arc>& arcs, ON_ClassArray<ON_NurbsCurve>& curves,
                         ON_ClassArray<ON_Mesh>& meshes, ON_ClassArray<ON_TextEntity2>& texts, CString path,
                         int version)
{
    if (!WriteStart())
        return 0;
    for (int i = 0; i < points.Count(); ++i) {
        // Each point, line, polyline, circle and arc becomes its own object, in the order of the
        // parameter lists.
        const ON_Point point(points[i]);
        WriteObject(&point, nullptr);
    }
    for (int i = 0; i < lines.Count(); ++i) {
        const ON_LineCurve curve(lines[i]);
        WriteObject(&curve, nullptr);
    }
    for (int i = 0; i < polylines.Count(); ++i) {
        const ON_PolylineCurve curve(polylines[i]);
        WriteObject(&curve, nullptr);
    }
    for (int i = 0; i < circles.Count(); ++i) {
        // A full circle is written as an arc curve, like the arcs below.
        const ON_ArcCurve curve(circles[i]);
        WriteObject(&curve, nullptr);
    }
    for (int i = 0; i < arcs.Count(); ++i) {
        const ON_ArcCurve curve(arcs[i]);
        WriteObject(&curve, nullptr);
    }
    for (int i = 0; i < curves.Count(); ++i)
        WriteObject(&curves[i], nullptr);
    for (int i = 0; i < meshes.Count(); ++i)
        WriteObject(&meshes[i], nullptr);
    for (int i = 0; i < texts.Count(); ++i)
        WriteObject(&texts[i], nullptr);
    return WriteEnd(path, version, nullptr);
}

int Kor3DM::MeshTo3DM(const ON_Mesh& mesh, CString path, int version)
{
    return GeometryTo3DM(&mesh, path, version);
}

int Kor3DM::MeshTo3DM(const ON_ClassArray<ON_Mesh>& meshes, CString path, int combine, int version)
{
    // A single mesh is written on its own, whatever combine says.
    if (meshes.Count() == 1)
        return GeometryTo3DM(&meshes[0], path, version);
    if (!WriteStart())
        return 0;
    if (combine) {
        ON_Mesh combined;
        // The meshes become one object, their vertices kept apart and not merged.
        KorMesh::Combine(meshes, combined);
        WriteObject(&combined, nullptr);
    } else {
        for (int i = 0; i < meshes.Count(); ++i)
            WriteObject(&meshes[i], nullptr);
    }
    return WriteEnd(path, version, nullptr);
}

int Kor3DM::PointsTo3DM(const ON_3dPointArray& points, CString path, int version, int cloud)
{
    if (!WriteStart())
        return 0;
    // Only the value 1 gives one cloud; any other value writes a separate point object for each
    // point.
    if (cloud == 1) {
        ON_PointCloud pointCloud;
        pointCloud.m_P = points;
        WriteObject(&pointCloud, nullptr);
    } else {
        for (int i = 0; i < points.Count(); ++i) {
            ON_Point point;
            point.point = points[i];
            WriteObject(&point, nullptr);
        }
    }
    return WriteEnd(path, version, nullptr);
}

int Kor3DM::LinesTo3DM(const ON_ClassArray<ON_Line>& lines, CString path, int version)
{
    if (!WriteStart())
        return 0;
    for (int i = 0; i < lines.Count(); ++i) {
        // A line of no length (or not of numbers) would make openNURBS refuse the whole file.
        if (!lines[i].IsValid())
            continue;
        ON_LineCurve curve;
        curve.m_line = lines[i];
        WriteObject(&curve, nullptr);
    }
    return WriteEnd(path, version, nullptr);
}

int Kor3DM::PolylinesTo3DM(const ON_ClassArray<ON_Polyline>& polylines, CString path, int version)
{
    if (!WriteStart())
        return 0;
    for (int i = 0; i < polylines.Count(); ++i) {
        const ON_PolylineCurve curve(polylines[i]);
        WriteObject(&curve, nullptr);
    }
    return WriteEnd(path, version, nullptr);
}

// ---------------------------------------------------------------------------
// One-call readers

int Kor3DM::_3DMToMesh(CString path, ON_ClassArray<ON_Mesh>& meshes)
{
    // Reads into a model of its own, so it works while a read session is open and never touches
    // m_readModel.
    ONX_Model model;
    if (!ReadModel(model, path)) {
        m_error = L"Unable to read 3DM file";
        return 0;
    }
    // Emptied only after a successful read, so the output holds only this file's meshes.
    meshes.Destroy();
    for (int i = 0; i < model.m_object_table.Count(); ++i)
        if (const ON_Mesh* mesh = ON_Mesh::Cast(model.m_object_table[i].m_object))
            meshes.Append(*mesh);
    DestroyModel(model);
    return 1;
}

int Kor3DM::_3DMToMesh(CString path, ON_Mesh& mesh)
{
    ON_ClassArray<ON_Mesh> meshes;
    if (!_3DMToMesh(path, meshes))
        return 0;
    // A single mesh replaces mesh. Several meshes are appended to whatever mesh already holds, and
    // with none, mesh is unchanged.
    if (meshes.Count() == 1) {
        mesh = meshes[0];
        return 1;
    }
    for (int i = 0; i < meshes.Count(); ++i)
        mesh.Append(meshes[i]);
    return 1;
}

int Kor3DM::_3DMToPoints(CString path, ON_3dPointArray& points, int noClouds)
{
    // Fails while a read session is open. Points are appended to those already in the array, not
    // put in their place.
    if (!OpenRead(path))
        return 0;
    const int count = m_readModel.m_object_table.Count();
    for (int i = 0; i < count; ++i) {
        const ON_Object* object = m_readModel.m_object_table[i].m_object;
        if (IsClass(object, "ON_Point"))
            points.Append(ON_Point::Cast(object)->point);
        else if (!noClouds && IsClass(object, "ON_PointCloud")) {
            const ON_3dPointArray& cloud = ON_PointCloud::Cast(object)->m_P;
            // A cloud's points are appended as a block, in their order.
            points.Append(cloud.Count(), cloud.Array());
        }
    }
    CloseRead();
    return 1;
}

int Kor3DM::_3DMToLines(CString path, ON_ClassArray<ON_Line>& lines)
{
    if (!OpenRead(path))
        return 0;
    const int count = m_readModel.m_object_table.Count();
    for (int i = 0; i < count; ++i) {
        const ON_Object* object = m_readModel.m_object_table[i].m_object;
        // Only the exact line curve class counts; other curves are skipped.
        if (IsClass(object, "ON_LineCurve"))
            lines.Append(ON_LineCurve::Cast(object)->m_line);
    }
    CloseRead();
    return 1;
}

int Kor3DM::_3DMToPolylines(CString path, ON_ClassArray<ON_Polyline>& polylines)
{
    if (!OpenRead(path))
        return 0;
    ON_Polyline controlPolygon;
    const int count = m_readModel.m_object_table.Count();
    for (int i = 0; i < count; ++i) {
        const ON_Object* object = m_readModel.m_object_table[i].m_object;
        if (IsClass(object, "ON_PolylineCurve"))
            polylines.Append(ON_PolylineCurve::Cast(object)->m_pline);
        else if (IsClass(object, "ON_NurbsCurve") && ON_NurbsCurve::Cast(object)->Degree() == 1) {
            // controlPolygon is reused across curves; CreatePolylineFromControlPoints empties it
            // each time.
            KorNurbsCurve::CreatePolylineFromControlPoints(*ON_NurbsCurve::Cast(object), controlPolygon);
            polylines.Append(controlPolygon);
        }
    }
    CloseRead();
    return 1;
}

int Kor3DM::_3DMToCurves(CString path, ON_ClassArray<ON_NurbsCurve>& curves)
{
    if (!OpenRead(path))
        return 0;
    // Unlike the point, line and polyline readers, this reader empties the output first.
    curves.Destroy();
    ON_NurbsCurve scratch;
    const int count = m_readModel.m_object_table.Count();
    for (int i = 0; i < count; ++i)
        AppendNurbsForm(m_readModel.m_object_table[i].m_object, scratch, curves);
    CloseRead();
    return 1;
}

int Kor3DM::_3DMToObjects(CString path, ON_3dPointArray& points, ON_ClassArray<ON_NurbsCurve>& curves,
                          ON_ClassArray<ON_Brep>& breps, ON_ClassArray<ON_Mesh>& meshes)
{
    if (!OpenRead(path))
        return 0;
    points.Destroy();
    curves.Destroy();
    breps.Destroy();
    meshes.Destroy();
    ON_NurbsCurve scratch;
    const int count = m_readModel.m_object_table.Count();
    for (int i = 0; i < count; ++i) {
        const ON_Object* object = m_readModel.m_object_table[i].m_object;
        if (IsClass(object, "ON_Point"))
            points.Append(ON_Point::Cast(object)->point);
        else if (IsClass(object, "ON_Brep"))
            breps.Append(*ON_Brep::Cast(object));
        else if (IsClass(object, "ON_Mesh"))
            meshes.Append(*ON_Mesh::Cast(object));
        else
            AppendNurbsForm(object, scratch, curves);
    }
    CloseRead();
    return 1;
}

// ---------------------------------------------------------------------------
// Properties, options dialog, audit

int Kor3DM::Get3DMProperties(const CString& path, ON_3dmProperties& properties)
{
    // Fails while another read session is open; the session is closed as soon as the properties
    // are copied.
    if (!ReadStart(path, properties))
        return 0;
    CloseRead();
    return 1;
}

int Kor3DM::Get3DMExportOptions(int& version, HWND const* parent)
{
    // Makes the dialog's resources resolve in this module rather than in the caller's.
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    CWnd* owner = nullptr;
    // The owner is the caller's window if given, otherwise the thread's main window, otherwise
    // none.
    if (parent)
        owner = CWnd::FromHandle(*parent);
    else if (CWinThread* thread = AfxGetThread())
        owner = thread->GetMainWnd();
    C3DMExportOptionsDlg dialog(owner);
    // Version 2 selects item 0, version 3 item 1, and any other value item 2 ("4.0"); on OK, item
    // 1 sets version to 3.
    dialog.m_version = version == 2 ? 0 : version == 3 ? 1 : 2;
    // Only OK gives a choice; a dialog that could not be shown is a Cancel.
    if (dialog.DoModal() != IDOK)
        return 0;
    // A selection outside 0 to 2 leaves version as the caller passed it.
    if (dialog.m_version >= 0 && dialog.m_version <= 2)
        version = dialog.m_version + 2;
    return 1;
}

void Kor3DM::ShowAuditErrors(ONX_Model& model)
{
    ON_wString text;
    ON_TextLog log(text);
    int repairs = 0;
    // Audits without attempting repairs, writing each finding into text through the log.
    model.Audit(false, &repairs, &log, nullptr);
    // The whole log is shown at once in a single message box.
    AfxMessageBox(text.IsEmpty() ? L"Audit: No errors found" : text.Array(), MB_OK);
}
