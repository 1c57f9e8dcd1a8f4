/*
 * Copies the body, keeping a single lump of one face.
 */
#include "AcisBody.h"

AcisBody AcisBody::faceBody(int face) const
{
    AcisBody body = *this;
    body.lumps = {Lump{{face}}};
    return body;
}
