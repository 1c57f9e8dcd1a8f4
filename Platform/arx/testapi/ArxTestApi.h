// What tests (and the host program) use to drive and inspect the host. The
// plug-in never includes this header.
#pragma once

#include <string>
#include <vector>

#include "AcDb3dSolid.h"
#include "AcDbBody.h"
#include "AcDbEntity.h"
#include "DxfDrawingReader.h"

namespace arxtest {

// Starts over: a new empty drawing, default system variables, no selection
// sets, no pushed resource modules, no input and an empty transcript.
void ResetHost();

// Loads a DXF drawing (a file, or the text of one) as the working drawing;
// see ArxHost::loadDrawing.
DxfDrawingReader::Result LoadDxf(const std::string& path);
DxfDrawingReader::Result LoadDxfText(const std::string& text);

// The replies that prompts read, one per line (kept until the next call).
void SetInput(const std::string& script);
// Prompts, echoed replies and printed text since the last reset.
std::wstring Transcript();

// Sets the release text "_VERNUM", as the host program does at start.
void SetVernum(const std::wstring& text);

// Appends an entity to model space of the working drawing with a given
// handle (0: the next free one) and closes it; the null id on failure (the
// entity is then deleted).
AcDbObjectId AddToModelSpace(AcDbEntity* entity, Adesk::UInt64 handle = 0);
// A new 3D solid or body in no database holding a primitive given as text
// (see ArxModelerBody, e.g. "BOX 0,0,0 1,2,3"); null when the text is not one.
AcDb3dSolid* NewSolid(const std::string& primitive);
AcDbBody* NewBody(const std::string& primitive);

// The model-space entities in drawing order, erased ones included.
std::vector<AcDbObjectId> ModelSpaceEntities();
Adesk::UInt64 HandleOf(AcDbObjectId id);
bool IsHighlighted(AcDbObjectId id);

int OpenObjectCount();
int LiveResbufCount();
int LiveSelectionSetCount();
// Resource modules pushed on the document manager and not yet popped.
int ResourceStackDepth();
// Empty when no object is open, no result buffer or selection set is alive
// and no resource module is left pushed; otherwise a line naming what is left.
std::string Leftovers();

} // namespace arxtest
