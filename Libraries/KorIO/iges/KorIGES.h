// IGES files converted into 3DM files. Unlike most format classes it is used as an object, one import at a
// time.
#pragma once

#include "KorIOExport.h"
#include "KorErrorText.h"
#include "IgesPlacement.h"
#include "CStringArray.h"
#include "WinBaseTypes.h"
#include "opennurbs.h"

#include <cstdio>
#include <initializer_list>
#include <vector>

class KORIO_API KorIGES : public KorErrorText<KorIGES>
{
  public:
    KorIGES();
    ~KorIGES();
    KorIGES& operator=(const KorIGES&) = default;

    // Reads the fixed-format IGES file and writes every object read into a new 3DM file of the given version.
    // 1 when every top-level entry was read; 0 on an error (see GetError). The 3DM file is written also after
    // an entry failed, with the objects read before it.
    int IGESTo3DM(CString igesPath, CString outputPath, int version);

  protected:
    // File structure: counts the D and P lines, then loads them (80 columns each).
    int ScanFile(FILE* file);
    int ReadRecords(FILE* file);
    int ReadDirectoryRecords();
    int ReadDirectoryRecord(int entry, const IgesPlacement& placement);
    // The tokens of the parameter record starting at P line pointer.
    int ReadParameters(LONG pointer, CStringArray& tokens);
    // The first count parameters (after the entity type) as numbers; 0 when the record holds fewer.
    int ReadParameterValues(LONG pointer, std::vector<double>& values, long long count);
    int SetTransformationMatrix(LONG entry);
    void TransformPoint(ON_3dPoint& point, const IgesPlacement& placement);
    void TransformEntity(ON_Geometry* object, const IgesPlacement& placement);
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
    int ReadArc(LONG pointer, const IgesPlacement& placement);
    int ReadCompositeCurve(LONG pointer, const IgesPlacement& placement);
    int ReadConicArc(LONG pointer, const IgesPlacement& placement);
    int ReadCopiusData(LONG pointer, const IgesPlacement& placement);
    int ReadPlane(LONG pointer, const IgesPlacement& placement);
    int ReadLine(LONG pointer, const IgesPlacement& placement);
    int ReadParametricSplineCurve(LONG pointer, const IgesPlacement& placement);
    int ReadPoint(LONG pointer, const IgesPlacement& placement);
    int ReadRuledSurface(LONG pointer, const IgesPlacement& placement);
    int ReadSurfaceOfRevolution(LONG pointer, const IgesPlacement& placement);
    int ReadTabulatedCylinder(LONG pointer, const IgesPlacement& placement);
    int ReadRationalBSplineCurve(LONG pointer, const IgesPlacement& placement);
    int ReadRationalBSplineSurface(LONG pointer, const IgesPlacement& placement);
    // Parametric spline surfaces are not converted: reads nothing and returns 1.
    int ReadParametricSplineSurface(LONG pointer, const IgesPlacement& placement);
    int ReadOffsetCurve(LONG pointer, const IgesPlacement& placement);
    int ReadOffsetSurface(LONG pointer, const IgesPlacement& placement);
    int ReadBoundary(LONG pointer, const IgesPlacement& placement);
    int ReadCurveOnParametricSurface(LONG pointer, const IgesPlacement& placement);
    int ReadBoundedSurface(LONG pointer, const IgesPlacement& placement);
    int ReadTrimmedParametricSurface(LONG pointer, const IgesPlacement& placement);
    int ReadAngularDimension(LONG pointer, const IgesPlacement& placement);
    int ReadCurveDimension(LONG pointer, const IgesPlacement& placement);
    int ReadDiameterDimension(LONG pointer, const IgesPlacement& placement);
    int ReadFlagNote(LONG pointer, const IgesPlacement& placement);
    int ReadGeneralLabel(LONG pointer, const IgesPlacement& placement);
    int ReadGeneralNote(LONG pointer, const IgesPlacement& placement);
    int ReadLeader(LONG pointer, const IgesPlacement& placement);
    int ReadLinearDimension(LONG pointer, const IgesPlacement& placement);
    int ReadOrdinateDimension(LONG pointer, const IgesPlacement& placement);
    int ReadPointDimension(LONG pointer, const IgesPlacement& placement);
    int ReadRadiusDimension(LONG pointer, const IgesPlacement& placement);
    int ReadGeneralSymbol(LONG pointer, const IgesPlacement& placement);
    int ReadSectionedArea(LONG pointer, const IgesPlacement& placement);
    int ReadSingularSubfigureInstance(LONG pointer, const IgesPlacement& placement);
    int ReadRectangularArraySubfigureInstance(LONG pointer, const IgesPlacement& placement);
    int ReadCircularArraySubfigureInstance(LONG pointer, const IgesPlacement& placement);
    int ReadSubfigure(int subfigureEntry, const IgesPlacement& placement);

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

  private:
    // Calls onToken(first, length) for every token of the record at pointer, in order, until it returns
    // false. 0 (with the error text) for a pointer outside the P section.
    template <class OnToken> int WalkParameters(LONG pointer, OnToken onToken);
    // Reads the entries at the given DE pointers in turn, as references of the current reader.
    int FollowReferences(const std::vector<double>& values, size_t first, size_t count,
                         const IgesPlacement& placement);
    int FollowReference(double pointer, const IgesPlacement& placement);
    // Reads count parameters and follows the references at the given 1-based positions.
    int FollowAt(LONG pointer, long long count, std::initializer_list<int> positions,
                 const IgesPlacement& placement);
    // Reads fixed parameters, follows the references at positions among them, then the list of P(countAt)
    // references that starts at P(first).
    int FollowList(LONG pointer, long long fixed, int countAt, int first,
                   std::initializer_list<int> positions, const IgesPlacement& placement);
    // The count triples of values from first on as points, each transformed.
    void CollectPoints(const std::vector<double>& values, size_t first, long long count,
                       const IgesPlacement& placement, ON_3dPointArray& points);
    // Loads the matrix of the entry unless it is loaded already; false (the error text unchanged) when its
    // record cannot be read.
    bool LoadMatrix(LONG entry);
    int Dispatch(const IgesPlacement& placement);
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

template <> CString KorErrorText<KorIGES>::m_error;
