/*
 * Writes and reads the properties table as a run of chunks. Write starts with a chunk carrying the
 * openNURBS version as its value, then adds the revision history, notes and application chunks
 * only when they have content. Read loops over chunks until the end-of-table mark, taking the
 * version from its chunk and filling whichever sections it recognises.
 */
#include "ON_3dmProperties.h"

#include "ON_BinaryArchive.h"

namespace tc = ON_3dmTypecode;

bool ON_3dmProperties::Write(ON_BinaryArchive& archive, unsigned int opennurbs_version) const
{
    bool ok = archive.BeginWrite3dmChunk(tc::properties_opennurbs_version, int64_t(opennurbs_version));
    const ON_3dmRevisionHistory& history = m_RevisionHistory;
    // A history without a last edit time is left out entirely.
    if (ok && history.LastEditedTimeIsSet()) {
        ok = archive.BeginWrite3dmChunk(tc::properties_revisionhistory) &&
             archive.Write3dmChunkVersion(1, 0) && archive.WriteString(history.m_sCreatedBy) &&
             archive.WriteTime(history.m_create_time) && archive.WriteString(history.m_sLastEditedBy) &&
             archive.WriteTime(history.m_last_edit_time) && archive.WriteInt(history.m_revision_count) &&
             archive.EndWrite3dmChunk();
    }
    if (ok && m_Notes.m_notes.IsNotEmpty()) {
        // The window rectangle is written as one array of four ints; Read takes it back as four
        // single ints in the same order.
        const int window[4] = {m_Notes.m_window_left, m_Notes.m_window_top, m_Notes.m_window_right,
                               m_Notes.m_window_bottom};
        ok = archive.BeginWrite3dmChunk(tc::properties_notes) && archive.Write3dmChunkVersion(1, 0) &&
             archive.WriteInt(m_Notes.m_bHTML ? 1 : 0) && archive.WriteString(m_Notes.m_notes) &&
             archive.WriteInt(m_Notes.m_bVisible ? 1 : 0) && archive.WriteInt(4, window) &&
             archive.EndWrite3dmChunk();
    }
    if (ok && m_Application.m_application_name.IsNotEmpty()) {
        ok = archive.BeginWrite3dmChunk(tc::properties_application) && archive.Write3dmChunkVersion(1, 0) &&
             archive.WriteString(m_Application.m_application_name) &&
             archive.WriteString(m_Application.m_application_URL) &&
             archive.WriteString(m_Application.m_application_details) && archive.EndWrite3dmChunk();
    }
    return ok;
}

bool ON_3dmProperties::Read(ON_BinaryArchive& archive, unsigned int& opennurbs_version)
{
    unsigned int typecode = 0;
    int64_t value = 0;
    while (archive.BeginRead3dmChunk(typecode, value)) {
        if (typecode == tc::endoftable)
            return true;
        if (typecode == tc::properties_opennurbs_version)
            opennurbs_version = unsigned(value);
        // Chunks with the short bit hold only their value and are not closed with EndRead3dmChunk,
        // so the loop moves straight on.
        if (typecode & tc::short_bit)
            continue;
        int major = 0, minor = 0;
        bool ok = true;
        // A section is parsed only when its version reads as major 1. Otherwise, like an unknown
        // chunk, it is only closed by EndRead3dmChunk below.
        if (typecode == tc::properties_revisionhistory && archive.Read3dmChunkVersion(major, minor) &&
            major == 1) {
            ON_3dmRevisionHistory& h = m_RevisionHistory;
            ok = archive.ReadString(h.m_sCreatedBy) && archive.ReadTime(h.m_create_time) &&
                 archive.ReadString(h.m_sLastEditedBy) && archive.ReadTime(h.m_last_edit_time) &&
                 archive.ReadInt(h.m_revision_count);
        } else if (typecode == tc::properties_notes && archive.Read3dmChunkVersion(major, minor) &&
                   major == 1) {
            int html = 0, visible = 0;
            ok = archive.ReadInt(html) && archive.ReadString(m_Notes.m_notes) && archive.ReadInt(visible) &&
                 archive.ReadInt(m_Notes.m_window_left) && archive.ReadInt(m_Notes.m_window_top) &&
                 archive.ReadInt(m_Notes.m_window_right) && archive.ReadInt(m_Notes.m_window_bottom);
            m_Notes.m_bHTML = html != 0;
            m_Notes.m_bVisible = visible != 0;
        } else if (typecode == tc::properties_application && archive.Read3dmChunkVersion(major, minor) &&
                   major == 1) {
            ok = archive.ReadString(m_Application.m_application_name) &&
                 archive.ReadString(m_Application.m_application_URL) &&
                 archive.ReadString(m_Application.m_application_details);
        }
        if (!archive.EndRead3dmChunk() || !ok)
            return false;
    }
    // When the chunks run out without an end-of-table mark, success depends on the archive having
    // no bytes left.
    return archive.BytesLeft() == 0;
}
