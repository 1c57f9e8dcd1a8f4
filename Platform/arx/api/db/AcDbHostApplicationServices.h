// The services of the host application; the plug-in reaches the working
// drawing through them.
#pragma once

class AcDbDatabase;

class AcDbHostApplicationServices
{
  public:
    AcDbDatabase* workingDatabase() const;
};

AcDbHostApplicationServices* acdbHostApplicationServices();
