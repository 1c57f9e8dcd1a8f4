// IGES files converted into 3DM files. Unlike most format classes it is used as an object, one import at a
// time.
#pragma once

#include "KorIOExport.h"
#include "CStringArray.h"
#include "WinBaseTypes.h"
#include "opennurbs.h"

#include <cstdio>
#include <initializer_list>
#include <vector>

class KORIO_API KorIGES
{
  public:
    KorIGES();
    ~KorIGES();
    KorIGES& operator=(const KorIGES&) = default;

    // Reads the fixed-format IGES file and writes every object read into a new 3DM file of the given version.
    // 1 when every top-level entry was read; 0 on an error (see GetError). The 3DM file is written also after
    // an entry failed, with the objects read before it.
    int IGESTo3DM(CString igesPath, CString outputPath, int version);

    static CString GetError();
    static void SetError(const CString& text);

  protected:
    // File structure: counts the D and P lines, then loads them (80 columns each).
    int ScanFile(FILE* file);
    int ReadRecords(FILE* file);
    int ReadDirectoryRecords();
    int ReadDirectoryRecord(int entry, LONG matrixPointer, double tx, double ty, double tz, double scale);
    // The tokens of the parameter record starting at P line pointer.
    int ReadParameters(LONG pointer, CStringArray& tokens);
    // The first count parameters (after the entity type) as numbers; 0 when the record holds fewer.
    int ReadParameterValues(LONG pointer, std::vector<double>& values, long long count);
    int SetTransformationMatrix(LONG entry);
    void TransformPoint(ON_3dPoint& point, LONG matrixPointer, double tx, double ty, double tz, double scale);
    void TransformEntity(ON_Geometry* object, LONG matrixPointer, double tx, double ty, double tz,
                         double scale);
    int SetProperties();
    int AddEntity(const ON_Object* object);
    int AddPoint(const ON_3dPoint& point);
    int AddLine(const ON_3dPoint& start, const ON_3dPoint& end);
    int AddPolyline(const ON_3dPointArray& points);
    static void ExtractString(const wchar_t* source, wchar_t* target, int first, int last);
    static void ProcessTextString(CString& text, int count);
    // A diagnostic aid: shows the tokens of a parameter record in a message box.
    void ShowParameters(const CStringArray& tokens);

    // Entity readers, one per entity type; 0 stops the import.
    int ReadArc(LONG pointer, LONG matrixPointer, double tx, double ty, double tz, double scale);
    int ReadCompositeCurve(LONG pointer, LONG matrixPointer, double tx, double ty, double tz, double scale);
    int ReadConicArc(LONG pointer, LONG matrixPointer, double tx, double ty, double tz, double scale);
    int ReadCopiusData(LONG pointer, LONG matrixPointer, double tx, double ty, double tz, double scale);
    int ReadPlane(LONG pointer, LONG matrixPointer, double tx, double ty, double tz, double scale);
    int ReadLine(LONG pointer, LONG matrixPointer, double tx, double ty, double tz, double scale);
    int ReadParametricSplineCurve(LONG pointer, LONG matrixPointer, double tx, double ty, double tz,
                                  double scale);
    int ReadPoint(LONG pointer, LONG matrixPointer, double tx, double ty, double tz, double scale);
    int ReadRuledSurface(LONG pointer, LONG matrixPointer, double tx, double ty, double tz, double scale);
    int ReadSurfaceOfRevolution(LONG pointer, LONG matrixPointer, double tx, double ty, double tz,
                                double scale);
    int ReadTabulatedCylinder(LONG pointer, LONG matrixPointer, double tx, double ty, double tz,
                              double scale);
    int ReadRationalBSplineCurve(LONG pointer, LONG matrixPointer, double tx, double ty, double tz,
                                 double scale);
    int ReadRationalBSplineSurface(LONG pointer, LONG matrixPointer, double tx, double ty, double tz,
                                   double scale);
    // Parametric spline surfaces are not converted: reads nothing and returns 1.
    int ReadParametricSplineSurface(LONG pointer, LONG matrixPointer, double tx, double ty, double tz,
                                    double scale);
    int ReadOffsetCurve(LONG pointer, LONG matrixPointer, double tx, double ty, double tz, double scale);
    int ReadOffsetSurface(LONG pointer, LONG matrixPointer, double tx, double ty, double tz, double scale);
    int ReadBoundary(LONG pointer, LONG matrixPointer, double tx, double ty, double tz, double scale);
    int ReadCurveOnParametricSurface(LONG pointer, LONG matrixPointer, double tx, double ty, double tz,
                                     double scale);
    int ReadBoundedSurface(LONG pointer, LONG matrixPointer, double tx, double ty, double tz, double scale);
    int ReadTrimmedParametricSurface(LONG pointer, LONG matrixPointer, double tx, double ty, double tz,
                                     double scale);
    int ReadAngularDimension(LONG pointer, LONG matrixPointer, double tx, double ty, double tz, double scale);
    int ReadCurveDimension(LONG pointer, LONG matrixPointer, double tx, double ty, double tz, double scale);
    int ReadDiameterDimension(LONG pointer, LONG matrixPointer, double tx, double ty, double tz,
                              double scale);
    int ReadFlagNote(LONG pointer, LONG matrixPointer, double tx, double ty, double tz, double scale);
    int ReadGeneralLabel(LONG pointer, LONG matrixPointer, double tx, double ty, double tz, double scale);
    int ReadGeneralNote(LONG pointer, LONG matrixPointer, double tx, double ty, double tz, double scale);
    int ReadLeader(LONG pointer, LONG matrixPointer, double tx, double ty, double tz, double scale);
    int ReadLinearDimension(LONG pointer, LONG matrixPointer, double tx, double ty, double tz, double scale);
    int ReadOrdinateDimension(LONG pointer, LONG matrixPointer, double tx, double ty, double tz,
                              double scale);
    int ReadPointDimension(LONG pointer, LONG matrixPointer, double tx, double ty, double tz, double scale);
    int ReadRadiusDimension(LONG pointer, LONG matrixPointer, double tx, double ty, double tz, double scale);
    int ReadGeneralSymbol(LONG pointer, LONG matrixPointer, double tx, double ty, double tz, double scale);
    int ReadSectionedArea(LONG pointer, LONG matrixPointer, double tx, double ty, double tz, double scale);
    int ReadSingularSubfigureInstance(LONG pointer, LONG matrixPointer, double tx, double ty, double tz,
                                      double scale);
    int ReadRectangularArraySubfigureInstance(LONG pointer, LONG matrixPointer, double tx, double ty,
                                              double tz, double scale);
    int ReadCircularArraySubfigureInstance(LONG pointer, LONG matrixPointer, double tx, double ty, double tz,
                                           double scale);
    int ReadSubfigure(int subfigureEntry, LONG matrixPointer, double tx, double ty, double tz, double scale);

    wchar_t* m_deLines = nullptr;
    wchar_t* m_pdLines = nullptr;
    int m_entityCount = 0;
    int m_deLineCount = 0;
    int m_pdLineCount = 0;
    int m_written = 0;
    LONG m_entityType = 0;
    LONG m_parameterPointer = 0;
    LONG m_structure = 0;
    LONG m_lineFont = 0;
    LONG m_level = 0;
    LONG m_view = 0;
    LONG m_matrixPointer = 0;
    LONG m_labelDisplay = 0;
    wchar_t m_statusNumber[9] = {};
    LONG m_sequenceNumber = 0;
    LONG m_lineWeight = 0;
    LONG m_colorNumber = 0;
    LONG m_parameterLineCount = 0;
    LONG m_formNumber = 0;
    wchar_t m_reserved1[9] = {};
    wchar_t m_reserved2[9] = {};
    wchar_t m_entityLabel[9] = {};
    LONG m_subscript = 0;
    int m_blankStatus = 0;
    int m_subordinate = 0;
    int m_entityUse = 0;
    int m_hierarchy = 0;
    ON_Xform m_matrix;
    int m_readDependents = 0;
    ON_3dPoint m_lastStart;
    ON_3dPoint m_lastEnd;
    unsigned long m_color = 0xFFFFFF;
    wchar_t m_layerName[10] = {};
    int m_surfacesAsMesh = 1;
    int m_meshDensityU = 20;
    int m_meshDensityV = 20;

    static CString m_error;

  private:
    // Calls onToken(first, length) for every token of the record at pointer, in order, until it returns
    // false. 0 (with the error text) for a pointer outside the P section.
    template <class OnToken> int WalkParameters(LONG pointer, OnToken onToken);
    // Reads the entries at the given DE pointers in turn, as references of the current reader.
    int FollowReferences(const std::vector<double>& values, size_t first, size_t count, LONG matrixPointer,
                         double tx, double ty, double tz, double scale);
    int FollowReference(double pointer, LONG matrixPointer, double tx, double ty, double tz, double scale);
    // Reads count parameters and follows the references at the given 1-based positions.
    int FollowAt(LONG pointer, long long count, std::initializer_list<int> positions, LONG matrixPointer,
                 double tx, double ty, double tz, double scale);
    // Reads fixed parameters, follows the references at positions among them, then the list of P(countAt)
    // references that starts at P(first).
    int FollowList(LONG pointer, long long fixed, int countAt, int first,
                   std::initializer_list<int> positions, LONG matrixPointer, double tx, double ty, double tz,
                   double scale);
    // The count triples of values from first on as points, each transformed.
    void CollectPoints(const std::vector<double>& values, size_t first, long long count, LONG matrixPointer,
                       double tx, double ty, double tz, double scale, ON_3dPointArray& points);
    // Loads the matrix of the entry unless it is loaded already; false (the error text unchanged) when its
    // record cannot be read.
    bool LoadMatrix(LONG entry);
    int Dispatch(LONG matrixPointer, double tx, double ty, double tz, double scale);
    void FreeSections();

    // Characters asked of each read, one more than a piece may hold: 90 for lines, 81 for records without
    // line ends.
    int m_width = 90;
    // The entries on the current chain of references, so that a file whose references loop, or nest deeper
    // than kMaxDepth, fails instead of exhausting the stack.
    std::vector<unsigned char> m_onPath;
    int m_depth = 0;
    // The DE pointer whose matrix m_matrix holds (0: none loaded), so that a matrix is parsed once per run of
    // points instead of once per point.
    LONG m_loadedMatrix = 0;
    // Entries that may still be read in this import; arrays of subfigures multiply the work, so a file
    // cannot make the import run without end.
    long long m_entriesLeft = 0;
};
