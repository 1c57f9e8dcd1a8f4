#pragma once

#include <vector>

class ON_BinaryArchive;
class ON_Brep;

// Builds breps from the legacy trimmed surfaces of version 1 archives. A face
// holds its surface and loops of trims; a trim holds its 2-D curve and, when
// it does not share its mate's, the 3-D curve of its edge. Trims that share an
// edge are paired by permutations stored with the face (seams) and the shell
// (edges between faces). The rest of the topology is completed as for the
// oldest version 2 breps.
class ON_3dmV1BrepReader
{
  public:
    // The body of a legacy face "stuff" chunk: a brep of one face.
    static ON_Brep* ReadFace(ON_BinaryArchive& archive);
    // The body of a legacy shell "stuff" chunk: a brep of its faces.
    static ON_Brep* ReadShell(ON_BinaryArchive& archive);

  private:
    enum class Pairing { none, seam, mated };

    explicit ON_3dmV1BrepReader(ON_Brep& brep) : m_brep(brep) {}
    bool ReadFaceStuff(ON_BinaryArchive& archive);
    bool ReadLoop(ON_BinaryArchive& archive, int face_index);
    bool ReadTrim(ON_BinaryArchive& archive, int loop_index);
    // Gives a trim without an edge the edge of the trim it is paired with.
    void Pair(const std::vector<short>& twin, int first_trim, Pairing pairing);
    bool Complete();

    ON_Brep& m_brep;
    std::vector<Pairing> m_pairing; // per trim
};
