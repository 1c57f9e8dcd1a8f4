#pragma once

// Principal curvatures at a mesh vertex.
class ON_SurfaceCurvature
{
  public:
    double k1, k2;
};
