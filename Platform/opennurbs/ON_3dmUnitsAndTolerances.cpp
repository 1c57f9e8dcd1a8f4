/*
 * Converts the model's length unit to meters per unit so that lengths in different units can be
 * scaled against each other. Each named unit returns a fixed factor: feet give 0.3048, and a
 * printer point gives 0.0254 / 72, about 0.000353.
 */
#include "ON_3dmUnitsAndTolerances.h"

double ON_3dmUnitsAndTolerances::MetersPerUnit() const
{
    switch (m_unit_system) {
    case ON::microns:
        return 1.0e-6;
    case ON::millimeters:
        return 1.0e-3;
    case ON::centimeters:
        return 1.0e-2;
    case ON::meters:
        return 1.0;
    case ON::kilometers:
        return 1.0e3;
    case ON::microinches:
        return 2.54e-8;
    case ON::mils:
        return 2.54e-5;
    case ON::inches:
        return 0.0254;
    case ON::feet:
        return 0.3048;
    case ON::miles:
        return 1609.344;
    // A custom unit takes its factor from m_meters_per_unit as stored, with no check on its value.
    case ON::custom_unit_system:
        return m_meters_per_unit;
    case ON::angstroms:
        return 1.0e-10;
    case ON::nanometers:
        return 1.0e-9;
    case ON::decimeters:
        return 1.0e-1;
    case ON::dekameters:
        return 1.0e1;
    case ON::hectometers:
        return 1.0e2;
    case ON::megameters:
        return 1.0e6;
    case ON::gigameters:
        return 1.0e9;
    case ON::yards:
        return 0.9144;
    case ON::printer_point:
        return 0.0254 / 72.0;
    case ON::printer_pica:
        return 0.0254 / 6.0;
    case ON::nautical_mile:
        return 1852.0;
    case ON::astronomical:
        return 1.495978707e11;
    case ON::lightyears:
        return 9.4607304725808e15;
    case ON::parsecs:
        return 3.08567758149e16;
    case ON::no_unit_system:
        break;
    }
    // No unit system, and any value the switch does not list, gives 1.0, so lengths are treated as
    // meters.
    return 1.0;
}
