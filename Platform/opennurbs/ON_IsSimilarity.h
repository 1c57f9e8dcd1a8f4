#pragma once

class ON_Xform;

// True when xform maps every distance to a fixed multiple of itself
// (rotations, reflections, translations and uniform scales, combined):
// the transformations under which circles stay circles.
bool ON_IsSimilarity(const ON_Xform& xform);
