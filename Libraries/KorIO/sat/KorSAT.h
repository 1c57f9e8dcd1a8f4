// ACIS SAT files (save version 400) written from meshes: one body per mesh,
// each mesh face a planar face bounded by straight edges, faces that share
// a mesh edge sharing its edge record.
#pragma once

#include <cstdio>

#include "KorBodyStrings.h"
#include "KorIOExport.h"
#include "KorErrorText.h"
#include "CStringArray.h"
#include "WinBaseTypes.h"
#include "opennurbs.h"
#include "stSATEdge.h"
#include "stSATPlanarFace.h"

class KorProgress;

class KORIO_API KorSAT : public KorErrorText<KorSAT>
{
  public:
    KorSAT();
    ~KorSAT();
    KorSAT& operator=(const KorSAT&);

    // 1: written; 0: the file cannot be made or written ("Unable to write to
    // file", and a partly written file is removed). progress nonzero shows a
    // progress display while the mesh is formatted.
    static int MeshToSAT(const ON_Mesh& mesh, CString path, int progress);
    // One body per mesh, or one body of all meshes when combine is nonzero.
    static int MeshToSAT(const ON_ClassArray<ON_Mesh>& meshes, CString path, int combine, int progress);

    // Appends the records of one body, numbered from nextRecord, with
    // bodyNumber as its body record; afterwards bodyNumber is one higher and
    // nextRecord the first number after the body. Faces that name a vertex
    // the mesh does not have, or whose corners leave fewer than three
    // distinct points, are left out. Always 1.
    static int CreateBodyStrings(const ON_Mesh& mesh, KorBodyStrings* target, int& bodyNumber,
                                 int& nextRecord, int progress);
    // The whole file: header, every body's body record, the other records
    // body after body, and the end mark. bodyCount must equal the number of
    // bodies.
    static int WriteSATFile(int bodyCount, CArray<KorBodyStrings, KorBodyStrings>& bodies,
                            const CString& path);
    // The three header lines (the path is not used); always 1.
    static int WriteStart(const CString& path, FILE* file, int bodyCount);
    // The end mark; closes the file; always 1.
    static int WriteEnd(FILE* file);

  protected:
    // Pairs the coedges of faces that share an edge; -1 where none does.
    static void SetCoedgePartners(stSATPlanarFace*& faces, int faceCount, int progress, KorProgress& bar);
    // The coedge of the first face that runs along the edge, or -1.
    static int GetCoedgeFromEdge(stSATPlanarFace*& faces, int faceCount, int edge);
    // The first edge that starts or ends at the vertex, or -1.
    static int GetEdgeFromVertex(stSATEdge*& edges, int edgeCount, int vertex);
};

template <> CString KorErrorText<KorSAT>::m_error;
