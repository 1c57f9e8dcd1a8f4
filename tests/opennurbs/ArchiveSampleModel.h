#pragma once

#include "opennurbs.h"

namespace archivetest {

// A model with one object of every kind the writers take, on two layers, with
// named attributes, an instance definition with one member and a reference to it.
void FillSampleModel(ONX_Model& model);

// A grid mesh of n x n quads with normals and colours (vertex count (n+1)^2).
ON_Mesh* GridMesh(int n);

// Appends an object record that the model owns.
ONX_Model_Object& AddObject(ONX_Model& model, ON_Object* object, int layer_index = 0);

} // namespace archivetest
