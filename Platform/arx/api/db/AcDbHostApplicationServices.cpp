/*
 * Hands out one shared services object whose working database is whatever the host's single
 * instance reports at the time of the call.
 */
#include "AcDbHostApplicationServices.h"

#include "ArxHost.h"

AcDbDatabase* AcDbHostApplicationServices::workingDatabase() const
{
    return ArxHost::instance().workingDatabase();
}

AcDbHostApplicationServices* acdbHostApplicationServices()
{
    static AcDbHostApplicationServices services;
    return &services;
}
