#pragma once

#include "ON_3dmApplication.h"
#include "ON_3dmNotes.h"
#include "ON_3dmRevisionHistory.h"
#include "ON_WindowsBitmap.h"

// The properties section of a model: revision history, notes, preview
// image and the writing application. Copied as a whole.
class ON_BinaryArchive;

class ON_3dmProperties
{
  public:
    void Default() { *this = ON_3dmProperties(); }
    // The records of the properties table (without its end mark); the writer's
    // openNURBS version comes first and gates what readers expect.
    bool Write(ON_BinaryArchive& archive, unsigned int opennurbs_version) const;
    bool Read(ON_BinaryArchive& archive, unsigned int& opennurbs_version);

    ON_3dmRevisionHistory m_RevisionHistory;
    ON_3dmNotes m_Notes;
    ON_WindowsBitmap m_PreviewImage;
    ON_3dmApplication m_Application;
};
