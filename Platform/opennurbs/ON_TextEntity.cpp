/*
 * Stores a version 2 text block as its annotation data followed by face name, font weight and
 * height; Read takes them back in that same order.
 */
#include "ON_TextEntity.h"

#include "ON_BinaryArchive.h"

ON_OBJECT_IMPLEMENT(ON_TextEntity, ON_Annotation, "5DE6B210-486B-11D4-8014-0010830122F0");

bool ON_TextEntity::Write(ON_BinaryArchive& archive) const
{
    return ON_Annotation::Write(archive) && archive.WriteString(m_facename) &&
           archive.WriteInt(m_fontweight) && archive.WriteDouble(m_height);
}

bool ON_TextEntity::Read(ON_BinaryArchive& archive)
{
    return ON_Annotation::Read(archive) && archive.ReadString(m_facename) && archive.ReadInt(m_fontweight) &&
           archive.ReadDouble(m_height);
}
