#pragma once

// A mesh face: four vertex indices, a triangle repeats its third index in vi[3].
class ON_MeshFace
{
  public:
    int vi[4];

    bool IsTriangle() const { return vi[2] == vi[3]; }
    bool IsQuad() const { return vi[2] != vi[3]; }
    // Every index in [0, vertex_count). Inline: mesh clean-ups call it per face.
    bool IndicesInRange(int vertex_count) const
    {
        for (int i : vi)
            if (i < 0 || i >= vertex_count)
                return false;
        return true;
    }
    // Index test only: every index in [0, vertex_count), the first three
    // distinct, and vi[3] either equal to vi[2] or distinct from vi[0], vi[1].
    bool IsValid(int vertex_count) const
    {
        if (!IndicesInRange(vertex_count))
            return false;
        if (vi[0] == vi[1] || vi[1] == vi[2] || vi[2] == vi[0])
            return false;
        return vi[3] == vi[2] || (vi[3] != vi[0] && vi[3] != vi[1]);
    }
};
