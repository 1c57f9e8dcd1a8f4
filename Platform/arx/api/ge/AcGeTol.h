// Tolerances for comparing points and vectors.
#pragma once

class AcGeTol
{
  public:
    AcGeTol() = default;
    double equalPoint() const { return m_equalPoint; }
    double equalVector() const { return m_equalVector; }

  private:
    double m_equalPoint = 1e-10;
    double m_equalVector = 1e-12;
};
