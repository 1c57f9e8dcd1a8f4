// Writes OBJ and MTL text to an open file through a large buffer; reals are
// printed as "%f" prints them (six decimals, '.').
#pragma once

#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>

#include "mfc.h"
#include "opennurbs.h"

class ObjWriter
{
  public:
    explicit ObjWriter(FILE* file);
    ~ObjWriter() { Flush(); }
    ObjWriter(const ObjWriter&) = delete;
    ObjWriter& operator=(const ObjWriter&) = delete;

    // The two comment lines that open both file kinds, naming the kind.
    void Header(std::string_view kind);
    void Line(std::string_view text);
    // A prefix followed by a text or a number; a keyword followed by reals.
    void Line(std::string_view keyword, const CString& text);
    void Line(std::string_view keyword, int number);
    void Line(std::string_view keyword, std::initializer_list<double> reals);
    // A "v" line per vertex of the mesh.
    void Vertices(const ON_Mesh& mesh);
    // An "f" line per face, 1-based, after the given number of vertices of
    // earlier objects. Faces that name a vertex the mesh lacks are left out.
    void Faces(const ON_Mesh& mesh, int firstVertex);
    void Flush();

  private:
    void Real(double value);
    void Number(long long value);

    FILE* m_file;
    std::string m_buffer;
};
