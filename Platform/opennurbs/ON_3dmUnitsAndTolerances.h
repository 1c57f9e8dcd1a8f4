#pragma once

#include "ON.h"
#include "ON_Defines.h"
#include "ON_wString.h"

// Length unit and modelling tolerances of a model or of its page layouts.
class ON_3dmUnitsAndTolerances
{
  public:
    // The unit's length in meters; for a custom unit, m_meters_per_unit.
    double MetersPerUnit() const;

    ON::unit_system m_unit_system = ON::millimeters;
    double m_absolute_tolerance = 0.001;
    // Radians.
    double m_angle_tolerance = ON_PI / 180.0;
    double m_relative_tolerance = 0.01;
    // 0 decimal, 1 fractional, 2 feet and inches.
    int m_distance_display_mode = 0;
    int m_distance_display_precision = 3;
    double m_meters_per_unit = 1.0;
    ON_wString m_custom_unit_name;
};
