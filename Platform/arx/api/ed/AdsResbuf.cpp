/*
 * Allocates and frees result buffers and texts with new and delete, and reports each buffer's
 * creation and release to the host.
 */
#include "AdsResbuf.h"

#include <cwchar>

#include "ArxHost.h"

namespace {

bool HoldsText(short type)
{
    // Type 0 and RTDXF0 carry an entity type name as text, so they own their string just as RTSTR
    // does.
    return type == RTSTR || type == RTDXF0 || type == 0;
}

} // namespace

resbuf* acutNewRb(int type)
{
    auto* rb = new resbuf{};
    rb->restype = static_cast<short>(type);
    ArxHost::instance().resbufCreated();
    return rb;
}

int acutRelRb(resbuf* rb)
{
    while (rb) {
        // The next link is read before the node is deleted. A null chain returns RTNORM at once.
        resbuf* next = rb->rbnext;
        if (HoldsText(rb->restype))
            acutDelString(rb->resval.rstring);
        delete rb;
        ArxHost::instance().resbufReleased();
        rb = next;
    }
    return RTNORM;
}

int acutNewString(const ACHAR* source, ACHAR*& copy)
{
    if (!source) {
        copy = nullptr;
        return RTNORM;
    }
    const size_t length = std::wcslen(source);
    copy = new ACHAR[length + 1];
    std::wmemcpy(copy, source, length + 1);
    return RTNORM;
}

void acutDelString(ACHAR*& text)
{
    delete[] text;
    text = nullptr;
}
