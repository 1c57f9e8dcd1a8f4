#pragma once

#include "ON_wString.h"

// The application that wrote a model.
class ON_3dmApplication
{
  public:
    ON_wString m_application_name;
    ON_wString m_application_URL;
    ON_wString m_application_details;
};
