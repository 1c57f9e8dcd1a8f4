/*
 * Wraps the ArxHost singleton and the document manager in free functions for tests: resetting,
 * loading drawings, feeding prompt input, building solids, adding entities to model space and
 * reading counters of what is still open or alive. Each call goes through ArxHost::instance(), so
 * it acts on whichever drawing is working when it is called. Leftovers combines the four counters
 * into one report, so a test can check with a single comparison that nothing was left behind.
 */
#include "ArxTestApi.h"

#include <sstream>

#include "AcApDocManager.h"
#include "AcDbBlockTableRecord.h"
#include "AcDbOpen.h"
#include "ArxHost.h"

namespace arxtest {

namespace {

std::istringstream& InputStream()
{
    // There is one stream for the whole process. SetInput refills it and gives the console a
    // pointer to it, so it must outlive every prompt that reads from it.
    static std::istringstream stream;
    return stream;
}

const AcDbBlockTableRecord& ModelSpace()
{
    AcDbDatabase& db = *ArxHost::instance().workingDatabase();
    // The model-space id is taken to name a block table record, because the cast result is
    // dereferenced without a check.
    return *AcDbBlockTableRecord::cast(db.objectAt(db.modelSpaceId()));
}

template <class T> T* NewModelerEntity(const std::string& primitive)
{
    std::string error;
    // The parse error text is dropped, and callers only see nullptr. No entity is allocated when
    // the text does not parse.
    const std::optional<ArxModelerBody> body = ArxModelerBody::parse(primitive, error);
    if (!body)
        return nullptr;
    T* entity = new T;
    entity->setBody(&*body);
    return entity;
}

} // namespace

void ResetHost()
{
    ArxHost::instance().reset();
    acDocManagerPtr()->clear();
}

DxfDrawingReader::Result LoadDxf(const std::string& path)
{
    return ArxHost::instance().loadDrawing(path);
}

DxfDrawingReader::Result LoadDxfText(const std::string& text)
{
    return ArxHost::instance().loadDrawingText(text);
}

void SetInput(const std::string& script)
{
    // clear() resets the eof and fail flags left by the previous script; without it every read
    // from the new text would fail at once.
    InputStream().clear();
    InputStream().str(script);
    ArxHost::instance().console().setInput(&InputStream());
}

std::wstring Transcript()
{
    return ArxHost::instance().console().transcript();
}

void SetVernum(const std::wstring& text)
{
    ArxHost::instance().sysVars().setVernum(text);
}

AcDbObjectId AddToModelSpace(AcDbEntity* entity, Adesk::UInt64 handle)
{
    AcDbDatabase& db = *ArxHost::instance().workingDatabase();
    AcDbBlockTableRecord* modelSpace = nullptr;
    AcDbObjectId id;
    if (acdbOpenObject(modelSpace, db.modelSpaceId(), AcDb::kForWrite) == Acad::eOk) {
        if (modelSpace->appendAcDbEntity(id, entity, handle) == Acad::eOk)
            entity->close();
        modelSpace->close();
    }
    // After a successful append the entity is closed and belongs to the database. If the open or
    // the append fails, id stays null and the entity is deleted here, so the caller must not touch
    // the pointer after getting a null id.
    if (id.isNull())
        delete entity;
    return id;
}

AcDb3dSolid* NewSolid(const std::string& primitive)
{
    return NewModelerEntity<AcDb3dSolid>(primitive);
}

AcDbBody* NewBody(const std::string& primitive)
{
    return NewModelerEntity<AcDbBody>(primitive);
}

std::vector<AcDbObjectId> ModelSpaceEntities()
{
    return ModelSpace().entityIds();
}

Adesk::UInt64 HandleOf(AcDbObjectId id)
{
    return ArxHost::instance().workingDatabase()->handleOf(id);
}

bool IsHighlighted(AcDbObjectId id)
{
    const auto* entity = AcDbEntity::cast(ArxHost::instance().workingDatabase()->objectAt(id));
    return entity && entity->isHighlighted();
}

int OpenObjectCount()
{
    return ArxHost::instance().workingDatabase()->openObjectCount();
}

int LiveResbufCount()
{
    return ArxHost::instance().liveResbufs();
}

int LiveSelectionSetCount()
{
    return ArxHost::instance().selectionSets().liveCount();
}

int ResourceStackDepth()
{
    return acDocManagerPtr()->resourceStackDepth();
}

std::string Leftovers()
{
    std::string report;
    // Adds "count what" only for non-zero counts and joins the parts with ", ". For example, 2
    // open objects and 1 live resbuf give "2 open object(s), 1 live result buffer(s)".
    const auto add = [&report](int count, const char* what) {
        if (count != 0)
            report += (report.empty() ? "" : ", ") + std::to_string(count) + " " + what;
    };
    add(OpenObjectCount(), "open object(s)");
    add(LiveResbufCount(), "live result buffer(s)");
    add(LiveSelectionSetCount(), "live selection set(s)");
    add(ResourceStackDepth(), "pushed resource module(s)");
    return report;
}

} // namespace arxtest
