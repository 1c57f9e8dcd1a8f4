/*
 * Imports an IGES file into a 3DM model written through Kor3DM. IGESTo3DM counts the directory (D)
 * and parameter (P) lines, loads both sections into rows of kLineWidth characters, then reads each
 * directory entry in turn. ReadDirectoryRecord decodes the entry's fields into member state, and
 * Dispatch hands the entity's parameter pointer to a reader chosen by entity type. Readers parse
 * their parameter record through WalkParameters, place points through an IgesPlacement (matrix,
 * then scale, then translation) and write objects with AddEntity. Entities that refer to others go
 * back into ReadDirectoryRecord, bounded by m_onPath, m_depth and m_entriesLeft, and m_lastStart
 * and m_lastEnd carry curve ends between readers.
 */
#include "KorIGES.h"

#include "InputFile.h"
#include "Kor3DM.h"
#include "KorGeoUtils.h"
#include "KorNurbsCurve.h"
#include "KorNurbsSurface.h"
#include "Utf8.h"
#include "mfc.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <cwctype>
#include <memory>
#include <optional>
#include <string>
#include <sys/stat.h>

namespace {

constexpr int kLineWidth = 81;   // columns 1-80 and a terminating zero
constexpr int kReadWidth = 90;   // the read buffer: at most 89 characters per read
constexpr int kRecordWidth = 80; // columns of a record
constexpr int kDataColumns = 64; // parameter data sits in columns 1-64 of a P line
constexpr int kMaxDepth = 64;    // deepest chain of references followed
// IGESTo3DM allows max(kMinEntryBudget, kEntryBudgetPerEntry * entities) entry reads: 50 entities
// give 100000, and 500 entities give 500000.
constexpr long long kMinEntryBudget = 100000;
constexpr long long kEntryBudgetPerEntry = 1000;
constexpr double kClose = 1e-4; // points this close count as one

const wchar_t* const kFileHasErrors = L"IGES file has errors";
const wchar_t* const kRecordTooShort = L"IGES parameter record holds fewer values than its entity needs";

// '$' and '~' stand for the degree sign in IGES texts.
constexpr wchar_t kDegreeSign = 0x00B0;

// A count, pointer or flag: the number truncated toward zero, held within a range that 64-bit sums and
// products of a few such values cannot leave (a value beyond any record's length fails the record read).
long long Whole(double value)
{
    // Example: 3.9 gives 3, -3.9 gives -3, 1e20 gives 1e12 and NaN gives 0.
    constexpr double kLimit = 1e12;
    // Only NaN compares unequal to itself, so a value that is not a number counts as 0.
    if (!(value == value))
        return 0;
    if (value > kLimit)
        return static_cast<long long>(kLimit);
    if (value < -kLimit)
        return -static_cast<long long>(kLimit);
    return static_cast<long long>(value);
}

// The pair of status digits at first as a number, or 0 when it is not one of 00 to max.
int StatusPair(const wchar_t* status, int first, int max)
{
    // Example: status "00010000" with first 2 gives high '0' and low '1', so the result is 1; "02"
    // with max 1 gives 0.
    const wchar_t high = status[first];
    // A pair that starts at the terminator is not read past it: low becomes 0, which fails the
    // range test.
    const wchar_t low = high ? status[first + 1] : 0;
    if (high != L'0' || low < L'0' || low > L'0' + max)
        return 0;
    return low - L'0';
}

// True when the DE pointer names an entry that is physically dependent and nothing else (status digits
// 3 and 4 "01"): such an entry is read only through a reference to it, never at top level.
bool IsOnlyReadThroughReferences(const wchar_t* deLines, int deLineCount, double pointer)
{
    const long long entry = Whole(pointer);
    // Directory entries take two lines and begin on odd line numbers, so an even number or an
    // entry whose second line is missing names nothing.
    if (entry < 1 || entry % 2 == 0 || entry + 1 > deLineCount)
        return false;
    const wchar_t* line1 = deLines + static_cast<size_t>(entry - 1) * kLineWidth;
    // Zero padding lets a line that ends before column 72 read its missing status digits as 0.
    wchar_t status[9] = L"00000000";
    const size_t length = wcslen(line1);
    // Status digits sit in columns 65 to 72, which are indices 64 to 71.
    for (size_t i = 64; i < 72 && i < length; ++i)
        status[i - 64] = line1[i];
    return StatusPair(status, 2, 3) == 1;
}

ON_3dPoint Point(const std::vector<double>& values, size_t first)
{
    // The caller must make sure that values holds first + 2.
    return ON_3dPoint(values[first], values[first + 1], values[first + 2]);
}

// Whether the count weights from first make a B-spline rational: only weights that differ do, equal ones
// leave its shape as it is. Null when a weight is not a positive number, which gives no shape at all.
std::optional<bool> DistinctWeights(const std::vector<double>& values, size_t first, long long count)
{
    // Example: weights 1, 1, 1 give false; 1, 0.7, 1 give true; 1, 0, 1 or a NaN give null,
    // because !(weight > 0.0) also catches NaN.
    bool distinct = false;
    for (long long i = 0; i < count; ++i) {
        const double weight = values[first + static_cast<size_t>(i)];
        if (!(weight > 0.0) || !std::isfinite(weight))
            return std::nullopt;
        distinct = distinct || weight != values[first];
    }
    return distinct;
}

// A knot vector of a B-spline to fill from the file: the file's knots start at values[start], one more than
// the B-spline holds, as its first knot is left out.
struct KnotTarget
{
    // Index in the parameter values of the file's first knot, which is not copied.
    size_t start;
    // The B-spline's own knot array, written in place.
    double* knots;
    // Number of knots copied, which is the B-spline's knot count.
    int count;
};

// Puts the file's knot vectors and, when there are any, its weights onto a B-spline made from its points:
// weightCount weights from values[weights] on, one per control point in the file's order, through
// setWeight(index, weight).
template <class SetWeight>
void LoadKnotsAndWeights(const std::vector<double>& values, std::initializer_list<KnotTarget> targets,
                         size_t weights, long long weightCount, SetWeight setWeight)
{
    // Copying begins at start + 1, so the file's first knot is left out, and only count knots are
    // taken, so any knots in the file after them are left out too.
    for (const KnotTarget& target : targets)
        std::copy_n(values.begin() + static_cast<std::ptrdiff_t>(target.start + 1), target.count,
                    target.knots);
    // With weightCount 0 the weights the B-spline was made with are kept, which callers use for
    // non-rational shapes.
    for (long long i = 0; i < weightCount; ++i)
        setWeight(i, values[weights + static_cast<size_t>(i)]);
}

} // namespace

// The ends start at the origin so that a ruled surface or tabulated cylinder read before any curve
// still has defined ends.
KorIGES::KorIGES() : m_lastStart(0.0, 0.0, 0.0), m_lastEnd(0.0, 0.0, 0.0) {}

KorIGES::~KorIGES() = default;

int KorIGES::IGESTo3DM(CString igesPath, CString outputPath, int version)
{
    // m_written counts the objects AddEntity writes during this import.
    m_written = 0;
    m_error = L"";
    FILE* file = InputFile::Open(igesPath, L"rt");
    if (!file) {
        m_error = L"Error reading IGES file";
        return 0;
    }
    // Both calls run on the same file handle and each rewinds it, so ReadRecords gets the line
    // counts and m_width that ScanFile set.
    if (!ScanFile(file) || !ReadRecords(file)) {
        FreeSections();
        fclose(file);
        return 0;
    }
    // The writer starts only once the sections are loaded, so a file that cannot be parsed never
    // opens a model.
    if (!Kor3DM::WriteStart()) {
        FreeSections();
        fclose(file);
        return 0;
    }
    // m_onPath is indexed directly by a directory line number, up to m_deLineCount - 1, so it
    // needs no offset; the two extra slots cover the highest index.
    m_onPath.assign(static_cast<size_t>(m_deLineCount) + 2, 0);
    m_depth = 0;
    // Zero means no matrix is loaded, so the first nonzero matrix pointer makes LoadMatrix read
    // its record.
    m_loadedMatrix = 0;
    // The budget drops by one for every entry and subfigure read, including repeated reads of
    // shared references, which keeps files with heavy cross-referencing finite.
    m_entriesLeft = std::max(kMinEntryBudget, kEntryBudgetPerEntry * m_entityCount);
    int result = ReadDirectoryRecords();
    // A failed import never replaces an existing file: what it read before
    // the stop is written only where there was no file to lose.
    struct stat existing;
    // stat succeeding means a file already exists at the output path, so a failed import cancels
    // the write and leaves that file alone.
    if (!result && stat(Utf8::Encode(outputPath.GetString()).c_str(), &existing) == 0) {
        Kor3DM::WriteCancel();
    } else if (!Kor3DM::WriteEnd(outputPath, version, nullptr)) {
        // A file that could not be written is a failed import, whatever was read.
        m_error = Kor3DM::GetError();
        result = 0;
    }
    FreeSections();
    fclose(file);
    return result;
}

void KorIGES::FreeSections()
{
    delete[] m_deLines;
    delete[] m_pdLines;
    m_deLines = nullptr;
    m_pdLines = nullptr;
    m_onPath.clear();
}

int KorIGES::ScanFile(FILE* file)
{
    m_deLineCount = 0;
    m_pdLineCount = 0;
    wchar_t buffer[kReadWidth];
    // Some writers put the 80-column records one after the other without line ends. Read as lines, their
    // columns would drift by nine characters a piece, so such a file is read record by record.
    m_width = kReadWidth;
    // The file counts as run-together records when the first read fills the whole buffer (89
    // characters) without a line end and column 73 holds 'S', the start section.
    if (fgetws(buffer, kReadWidth, file) && wcslen(buffer) == kReadWidth - 1 && !wcschr(buffer, L'\n') &&
        buffer[72] == L'S')
        m_width = kRecordWidth + 1;
    rewind(file);
    while (fgetws(buffer, m_width, file)) {
        // Lines shorter than 73 characters have no section letter in column 73 and are not
        // counted.
        if (wcslen(buffer) < 73)
            continue;
        const wchar_t section = buffer[72];
        if (section == L'D')
            ++m_deLineCount;
        else if (section == L'P')
            ++m_pdLineCount;
        else if (section == L'T')
            break;
    }
    if (m_deLineCount == 0 || m_pdLineCount == 0) {
        m_error = L"Invalid IGES file";
        return 0;
    }
    // Each entity takes two directory lines; when the count is odd the last line belongs to no
    // entity.
    m_entityCount = m_deLineCount / 2;
    return 1;
}

int KorIGES::ReadRecords(FILE* file)
{
    // Frees the sections of an earlier call so that repeated imports on one object do not leak
    // them.
    delete[] m_deLines;
    delete[] m_pdLines;
    const size_t deSize = static_cast<size_t>(m_deLineCount) * kLineWidth;
    const size_t pdSize = static_cast<size_t>(m_pdLineCount) * kLineWidth;
    // Zero-initialised rows read as empty strings wherever the file turned out to have fewer lines
    // than the scan counted.
    m_deLines = new wchar_t[deSize]();
    m_pdLines = new wchar_t[pdSize]();
    rewind(file);
    int deLine = 0, pdLine = 0;
    wchar_t buffer[kReadWidth];
    while (fgetws(buffer, m_width, file)) {
        size_t length = wcslen(buffer);
        if (length < 73)
            continue;
        const wchar_t section = buffer[72];
        if (section == L'T')
            break;
        wchar_t* target = nullptr;
        // The file may have grown since the scan: lines beyond the counts are not stored.
        if (section == L'D' && deLine < m_deLineCount)
            target = m_deLines + static_cast<size_t>(deLine++) * kLineWidth;
        else if (section == L'P' && pdLine < m_pdLineCount)
            target = m_pdLines + static_cast<size_t>(pdLine++) * kLineWidth;
        if (!target)
            continue;
        // Only the 80 record columns are kept, which leaves room for the terminator in a row of
        // kLineWidth.
        if (length > kRecordWidth)
            length = kRecordWidth;
        // Line ends are stripped after truncation, so a short line keeps no '\n' that a column
        // read could take for data.
        while (length > 0 && (buffer[length - 1] == L'\n' || buffer[length - 1] == L'\r'))
            --length;
        wmemcpy(target, buffer, length);
        target[length] = 0;
    }
    return 1;
}

int KorIGES::ReadDirectoryRecords()
{
    for (int k = 1; k <= m_entityCount; ++k) {
        // A dependent entry is skipped at top level until a reader that references others sets
        // this flag; it then stays set for the rest of this top-level entry's reading.
        m_readDependents = 0;
        if (!ReadDirectoryRecord(2 * k - 1, IgesPlacement()))
            return 0;
    }
    return 1;
}

// Copies the 0-based columns first to last inclusive and stops early at the end of the source.
// target must hold last - first + 2 characters.
void KorIGES::ExtractString(const wchar_t* source, wchar_t* target, int first, int last)
{
    int n = 0;
    const size_t length = wcslen(source);
    for (int i = first; i <= last && static_cast<size_t>(i) < length; ++i)
        target[n++] = source[i];
    target[n] = 0;
}

int KorIGES::ReadDirectoryRecord(int entry, const IgesPlacement& placement)
{
    // Only the first line of a complete entry can start one; other pointers name nothing.
    if (entry < 1 || entry % 2 == 0 || entry + 1 > m_deLineCount)
        return 1;
    // A pointer back to an entry already on the current reference chain (A to B to A), a chain
    // deeper than kMaxDepth, or a spent budget ends the whole import with an error.
    if (m_onPath[entry] || m_depth >= kMaxDepth || --m_entriesLeft < 0) {
        m_error = kFileHasErrors;
        return 0;
    }
    const wchar_t* line1 = m_deLines + static_cast<size_t>(entry - 1) * kLineWidth;
    const wchar_t* line2 = line1 + kLineWidth;
    wchar_t field[9];
    // Reads the 8-column field that starts at the 1-based column: number(line1, 9) reads indices 8
    // to 15. Blank or non-numeric fields give 0.
    auto number = [&](const wchar_t* line, int column) {
        ExtractString(line, field, column - 1, column + 6);
        return _wtol(field);
    };
    m_entityType = number(line1, 1);
    m_parameterPointer = number(line1, 9);
    m_structure = number(line1, 17);
    m_lineFont = number(line1, 25);
    m_level = number(line1, 33);
    m_view = number(line1, 41);
    // A matrix pointer carried down from a subfigure instance takes the place of the entry's own
    // matrix pointer.
    m_matrixPointer = placement.matrixPointer != 0 ? placement.matrixPointer : number(line1, 49);
    m_labelDisplay = number(line1, 57);
    // m_statusNumber takes columns 65 to 72 of the first line, and the sequence number columns 74
    // to 80.
    ExtractString(line1, m_statusNumber, 64, 71);
    ExtractString(line1, field, 73, 79);
    m_sequenceNumber = _wtol(field);
    m_lineWeight = number(line2, 9);
    m_colorNumber = number(line2, 17);
    m_parameterLineCount = number(line2, 25);
    m_formNumber = number(line2, 33);
    ExtractString(line2, m_reserved1, 40, 47);
    ExtractString(line2, m_reserved2, 48, 55);
    ExtractString(line2, m_entityLabel, 56, 63);
    m_subscript = number(line2, 65);

    // A status field shorter than eight characters is padded with '0', so missing digits count as
    // 0.
    const size_t statusLength = wcslen(m_statusNumber);
    wchar_t status[9] = L"00000000";
    wmemcpy(status, m_statusNumber, statusLength);
    m_blankStatus = StatusPair(status, 0, 1);
    m_subordinate = StatusPair(status, 2, 3);
    m_entityUse = StatusPair(status, 4, 5);
    m_hierarchy = StatusPair(status, 6, 2);

    // Parameter-space entities are skipped, except the curve on a surface reached from the trimmed or
    // bounded surface or boundary that refers to it: it leads to the model-space curve.
    if (m_entityUse == 5 && !(m_entityType == 142 && m_depth > 0))
        return 1;
    // Subordinate status 1 marks a physically dependent entry: it is written only when an entity
    // that refers to it is read.
    if (m_subordinate == 1 && m_readDependents == 0)
        return 1;
    // Layer and color come from this entry's level and color number and stay in place for the
    // objects its reader writes, until a nested entry sets its own.
    SetProperties();

    // The entry is marked only while its reader runs, so a shared entry can be reached again along
    // another chain but never from inside its own.
    m_onPath[entry] = 1;
    ++m_depth;
    IgesPlacement own = placement;
    // The entry's matrix pointer, possibly replaced above, is what its reader and the entries it
    // follows apply.
    own.matrixPointer = m_matrixPointer;
    const int result = Dispatch(own);
    --m_depth;
    m_onPath[entry] = 0;
    return result;
}

int KorIGES::Dispatch(const IgesPlacement& placement)
{
    using Reader = int (KorIGES::*)(LONG, const IgesPlacement&);
    struct Entry
    {
        LONG type;
        Reader reader;
    };
    // Entity types missing from this table pass through Dispatch without output and without error;
    // they are read only when a pointer leads a reader to them directly.
    static const Entry table[] = {
        {100, &KorIGES::ReadArc},
        {102, &KorIGES::ReadCompositeCurve},
        {104, &KorIGES::ReadConicArc},
        {106, &KorIGES::ReadCopiusData},
        {108, &KorIGES::ReadPlane},
        {110, &KorIGES::ReadLine},
        {112, &KorIGES::ReadParametricSplineCurve},
        {116, &KorIGES::ReadPoint},
        {118, &KorIGES::ReadRuledSurface},
        {120, &KorIGES::ReadSurfaceOfRevolution},
        {122, &KorIGES::ReadTabulatedCylinder},
        {126, &KorIGES::ReadRationalBSplineCurve},
        {128, &KorIGES::ReadRationalBSplineSurface},
        {130, &KorIGES::ReadOffsetCurve},
        {140, &KorIGES::ReadOffsetSurface},
        {141, &KorIGES::ReadBoundary},
        {142, &KorIGES::ReadCurveOnParametricSurface},
        {143, &KorIGES::ReadBoundedSurface},
        {144, &KorIGES::ReadTrimmedParametricSurface},
        {202, &KorIGES::ReadAngularDimension},
        {204, &KorIGES::ReadCurveDimension},
        {206, &KorIGES::ReadDiameterDimension},
        {208, &KorIGES::ReadFlagNote},
        {210, &KorIGES::ReadGeneralLabel},
        {212, &KorIGES::ReadGeneralNote},
        {214, &KorIGES::ReadLeader},
        {216, &KorIGES::ReadLinearDimension},
        {218, &KorIGES::ReadOrdinateDimension},
        {220, &KorIGES::ReadPointDimension},
        {222, &KorIGES::ReadRadiusDimension},
        {228, &KorIGES::ReadGeneralSymbol},
        {230, &KorIGES::ReadSectionedArea},
        {408, &KorIGES::ReadSingularSubfigureInstance},
        {412, &KorIGES::ReadRectangularArraySubfigureInstance},
        {414, &KorIGES::ReadCircularArraySubfigureInstance},
    };
    for (const Entry& e : table) {
        if (e.type == m_entityType)
            return (this->*e.reader)(m_parameterPointer, placement);
    }
    return 1;
}

template <class OnToken> int KorIGES::WalkParameters(LONG pointer, OnToken onToken)
{
    // pointer is the 1-based number of the record's first P line.
    if (pointer < 1 || pointer > m_pdLineCount) {
        m_error = kFileHasErrors;
        return 0;
    }
    std::wstring token;
    for (LONG lineNumber = pointer; lineNumber <= m_pdLineCount; ++lineNumber) {
        const wchar_t* line = m_pdLines + static_cast<size_t>(lineNumber - 1) * kLineWidth;
        // Only columns 1 to 64 hold parameter data; the rest of a P line holds the pointer back to
        // the directory entry and the sequence number.
        size_t length = wcsnlen(line, kDataColumns);
        while (length > 0 && std::iswspace(static_cast<wint_t>(line[length - 1])))
            --length;
        for (size_t i = 0; i < length; ++i) {
            const wchar_t c = line[i];
            // Every character except the separators ',' and ';' is gathered, so a value split
            // across two lines joins into one token.
            if (c != L',' && c != L';') {
                token.push_back(c);
                continue;
            }
            if (token.empty())
                continue;
            // A callback that returns false ends the walk early, and the walk still counts as
            // successful.
            if (!onToken(token))
                return 1;
            token.clear();
        }
        // A blank piece does not end the record; the record ends with the piece that ends with ';'.
        if (length > 0 && line[length - 1] == L';')
            break;
    }
    // A token left when the lines run out is still passed on, so a record whose last line lacks
    // ';' still delivers its final value.
    if (!token.empty())
        onToken(token);
    return 1;
}

int KorIGES::ReadParameters(LONG pointer, CStringArray& tokens)
{
    // tokens[0] is the entity type, so a parameter at 1-based position p is tokens[p].
    tokens.RemoveAll();
    return WalkParameters(pointer, [&](const std::wstring& token) {
        tokens.Add(CString(token.c_str()));
        return true;
    });
}

int KorIGES::ReadParameterValues(LONG pointer, std::vector<double>& values, long long count)
{
    values.clear();
    // Counts above 64 values per P line cannot fit in the section: with 10 P lines at most 640 are
    // accepted.
    if (count < 0 || count > m_pdLineCount * static_cast<long long>(kDataColumns)) {
        m_error = kRecordTooShort;
        return 0;
    }
    bool typeSeen = false;
    if (!WalkParameters(pointer, [&](const std::wstring& token) {
            // The first token is the entity type and is not stored; with count 0 the walk stops
            // there and succeeds with no values.
            if (!typeSeen) {
                typeSeen = true;
                return count > 0;
            }
            values.push_back(KorGeoUtils::StringToDouble(token.c_str()));
            // The walk stops once count values are stored, so the values after them are not
            // parsed.
            return static_cast<long long>(values.size()) < count;
        }))
        return 0;
    // A record that runs out before count values fails, so callers can index values[0] to
    // values[count - 1] without checks.
    if (!typeSeen || static_cast<long long>(values.size()) < count) {
        m_error = kRecordTooShort;
        return 0;
    }
    return 1;
}

int KorIGES::SetTransformationMatrix(LONG entry)
{
    // Pointer 0 means no transformation: the identity is used and the cache is cleared.
    if (entry == 0) {
        m_matrix.Identity();
        m_loadedMatrix = 0;
        return 1;
    }
    if (entry < 1 || entry > m_deLineCount)
        return 0;
    wchar_t field[9];
    // Columns 9 to 16 of the matrix entry's first line hold the pointer to its parameter record.
    ExtractString(m_deLines + static_cast<size_t>(entry - 1) * kLineWidth, field, 8, 15);
    std::vector<double> v;
    if (!ReadParameterValues(_wtol(field), v, 12))
        return 0;
    // The twelve values fill a 3 x 4 matrix row by row: three rotation entries followed by one
    // translation entry per row.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column)
            m_matrix[row][column] = v[static_cast<size_t>(row * 4 + column)];
    // The bottom row is fixed to 0 0 0 1, keeping the transform affine.
    m_matrix[3][0] = m_matrix[3][1] = m_matrix[3][2] = 0.0;
    m_matrix[3][3] = 1.0;
    m_loadedMatrix = entry;
    return 1;
}

bool KorIGES::LoadMatrix(LONG entry)
{
    // The matrix already loaded is reused, so entities that share one matrix read its record only
    // once.
    if (entry == m_loadedMatrix)
        return true;
    // The error text is kept as it was, so a matrix record that fails to read leaves no message
    // behind; TransformPoint and TransformEntity then carry on without the matrix.
    const CString error = m_error;
    const int loaded = SetTransformationMatrix(entry);
    m_error = error;
    return loaded != 0;
}

void KorIGES::TransformPoint(ON_3dPoint& point, const IgesPlacement& placement)
{
    // A matrix whose record cannot be read is not applied (rather than whichever matrix was loaded last).
    if (placement.matrixPointer > 0 && LoadMatrix(placement.matrixPointer))
        point.Transform(m_matrix);
    // Scale is applied before translation: point (1, 2, 0) with scale 2 and translation (10, 0, 0)
    // becomes (12, 4, 0).
    point = ON_3dPoint(point.x * placement.scale + placement.tx, point.y * placement.scale + placement.ty,
                       point.z * placement.scale + placement.tz);
}

void KorIGES::TransformEntity(ON_Geometry* object, const IgesPlacement& placement)
{
    if (placement.matrixPointer > 0 && LoadMatrix(placement.matrixPointer))
        object->Transform(m_matrix);
    // The same order as TransformPoint: matrix, then uniform scale, then translation.
    ON_Xform xform;
    xform.Scale(placement.scale, placement.scale, placement.scale);
    object->Transform(xform);
    xform.Translation(placement.tx, placement.ty, placement.tz);
    object->Transform(xform);
}

int KorIGES::SetProperties()
{
    // Levels 1 to 255 name the layer after their number; any other level goes to layer "0".
    if (m_level >= 1 && m_level <= 255)
        _swprintf(m_layerName, L"%d", static_cast<int>(m_level));
    else
        std::wcscpy(m_layerName, L"0");
    static const unsigned long colors[] = {0x000000, 0x0000FF, 0x00FF00, 0xFF0000,
                                           0x00FFFF, 0xFF00FF, 0xFFFF00};
    // Color numbers 1 to 7 select entries of the table (3 gives colors[2]); 0, 8 and every other
    // number give 0xFFFFFF.
    m_color = (m_colorNumber >= 1 && m_colorNumber <= 7) ? colors[m_colorNumber - 1] : 0xFFFFFF;
    return 1;
}

int KorIGES::AddEntity(const ON_Object* object)
{
    // openNURBS refuses to write a model that holds one invalid object, so geometry that the file's numbers
    // leave invalid (a degenerate curve, a coordinate that is not a number) is passed over instead of costing
    // the whole file.
    if (!object->IsValid())
        return 1;
    ON_3dmObjectAttributes attributes;
    attributes.m_layer_index = Kor3DM::WriteGetLayerIndex(m_layerName, 1, 0);
    // When the layer already has the entity's color, the object takes its color from the layer and
    // stores none of its own.
    if (Kor3DM::WriteGetLayerColor(attributes.m_layer_index) == m_color) {
        attributes.SetColorSource(ON::color_from_layer);
    } else {
        attributes.SetColorSource(ON::color_from_object);
        attributes.m_color = ON_Color(static_cast<unsigned int>(m_color));
    }
    // A write that fails returns 0, which stops the whole import.
    if (!Kor3DM::WriteObject(object, &attributes))
        return 0;
    ++m_written;
    return 1;
}

int KorIGES::AddPoint(const ON_3dPoint& point)
{
    const ON_Point object(point);
    return AddEntity(&object);
}

int KorIGES::AddLine(const ON_3dPoint& start, const ON_3dPoint& end)
{
    const ON_LineCurve line(start, end);
    return AddEntity(&line);
}

int KorIGES::AddPolyline(const ON_3dPointArray& points)
{
    const ON_PolylineCurve polyline(points);
    // An empty point list records no ends, so the ends of the previous curve stay in place.
    if (points.Count() > 0) {
        m_lastStart = polyline.PointAtStart();
        m_lastEnd = polyline.PointAtEnd();
    }
    return AddEntity(&polyline);
}

void KorIGES::ProcessTextString(CString& text, int count)
{
    // Keeps the last count characters, which drops the Hollerith prefix: "3H45$" with count 3
    // becomes "45$" and then "45°".
    text = text.Right(count);
    text.Replace(L'$', kDegreeSign);
    text.Replace(L'~', kDegreeSign);
}

void KorIGES::ShowParameters(const CStringArray& tokens)
{
    // Lists every token on its own line in a message box, type token included.
    CString text = L"Parameters :\n";
    for (INT_PTR i = 0; i < tokens.GetSize(); ++i) {
        text += tokens[i];
        text += L"\n";
    }
    AfxMessageBox(text, MB_OK);
}

int KorIGES::FollowReference(double pointer, const IgesPlacement& placement)
{
    const long long entry = Whole(pointer);
    // Zero, negative or NaN pointers mean "no entity" and are passed over without error.
    if (entry < 1)
        return 1;
    // Pointers beyond the int range become INT32_MAX, which ReadDirectoryRecord passes over
    // because no directory has that many lines.
    return ReadDirectoryRecord(static_cast<int>(std::min<long long>(entry, INT32_MAX)), placement);
}

int KorIGES::FollowReferences(const std::vector<double>& values, size_t first, size_t count,
                              const IgesPlacement& placement)
{
    // Follows values[first] to values[first + count - 1], and the first failure stops the rest.
    for (size_t i = first; i < first + count; ++i) {
        if (!FollowReference(values[i], placement))
            return 0;
    }
    return 1;
}

int KorIGES::FollowAt(LONG pointer, long long count, std::initializer_list<int> positions,
                      const IgesPlacement& placement)
{
    // Setting the flag lets the followed entries be read even when they are marked physically
    // dependent.
    m_readDependents = 1;
    std::vector<double> v;
    if (!ReadParameterValues(pointer, v, count))
        return 0;
    for (int position : positions) {
        // positions are 1-based parameter positions: {5} follows values[4].
        if (!FollowReference(v[static_cast<size_t>(position - 1)], placement))
            return 0;
    }
    return 1;
}

int KorIGES::FollowList(LONG pointer, long long fixed, int countAt, int first,
                        std::initializer_list<int> positions, const IgesPlacement& placement)
{
    m_readDependents = 1;
    std::vector<double> v;
    if (!ReadParameterValues(pointer, v, fixed))
        return 0;
    // Example for a composite curve "102,3,11,13,15;": fixed 1 and countAt 1 give n = 3, the
    // second read takes first - 1 + n = 4 values, [3, 11, 13, 15], and values[1] to values[3] are
    // followed.
    const long long n = Whole(v[static_cast<size_t>(countAt - 1)]);
    if (n > 0 && !ReadParameterValues(pointer, v, first - 1 + n))
        return 0;
    for (int position : positions) {
        if (!FollowReference(v[static_cast<size_t>(position - 1)], placement))
            return 0;
    }
    return n > 0 ? FollowReferences(v, static_cast<size_t>(first - 1), static_cast<size_t>(n), placement) : 1;
}

void KorIGES::CollectPoints(const std::vector<double>& values, size_t first, long long count,
                            const IgesPlacement& placement, ON_3dPointArray& points)
{
    // Point i comes from values[first + 3i] to values[first + 3i + 2] and is placed before it is
    // appended.
    points.Reserve(static_cast<int>(count));
    for (long long i = 0; i < count; ++i) {
        ON_3dPoint p = Point(values, first + static_cast<size_t>(3 * i));
        TransformPoint(p, placement);
        points.Append(p);
    }
}

// ---- Curves ----

int KorIGES::ReadPoint(LONG pointer, const IgesPlacement& placement)
{
    std::vector<double> v;
    if (!ReadParameterValues(pointer, v, 3))
        return 0;
    ON_3dPoint point = Point(v, 0);
    TransformPoint(point, placement);
    return AddPoint(point);
}

int KorIGES::ReadLine(LONG pointer, const IgesPlacement& placement)
{
    std::vector<double> v;
    if (!ReadParameterValues(pointer, v, 6))
        return 0;
    // The ends are kept after placement so that a ruled surface or tabulated cylinder referring to
    // this line gets them in model space.
    ON_3dPoint start = Point(v, 0), end = Point(v, 3);
    TransformPoint(start, placement);
    TransformPoint(end, placement);
    m_lastStart = start;
    m_lastEnd = end;
    return AddLine(start, end);
}

int KorIGES::ReadArc(LONG pointer, const IgesPlacement& placement)
{
    std::vector<double> v;
    if (!ReadParameterValues(pointer, v, 7))
        return 0;
    // All three points lie in the plane z = zt; values are z, then the center, start and end as x,
    // y pairs.
    const double zt = v[0];
    const ON_3dPoint center(v[1], v[2], zt), start(v[3], v[4], zt), end(v[5], v[6], zt);
    const ON_Circle circle(ON_Plane(center, ON_3dVector(0.0, 0.0, 1.0)), center.DistanceTo(start));
    ON_ArcCurve curve;
    // Start and end within kClose make a full circle.
    if (start.DistanceTo(end) <= kClose) {
        curve = ON_ArcCurve(circle);
    } else {
        const double a0 = std::atan2(start.y - center.y, start.x - center.x);
        double a1 = std::atan2(end.y - center.y, end.x - center.x);
        // The arc runs counterclockwise from start to end: a start at 90 degrees and an end at 0
        // degrees give a1 = 360 degrees, an arc of 270 degrees.
        if (a1 <= a0)
            a1 += 2.0 * ON_PI;
        curve = ON_ArcCurve(ON_Arc(circle, ON_Interval(a0, a1)));
    }
    TransformEntity(&curve, placement);
    m_lastStart = start;
    m_lastEnd = end;
    return AddEntity(&curve);
}

int KorIGES::ReadConicArc(LONG pointer, const IgesPlacement& placement)
{
    std::vector<double> v;
    if (!ReadParameterValues(pointer, v, 11))
        return 0;
    // The coefficients A to F of A x² + B xy + C y² + D x + E y + F = 0; E (v[4]) is not read.
    const double a = v[0], b = v[1], c = v[2], d = v[3], f = v[5], zt = v[6];
    const ON_3dPoint s(v[7], v[8], zt), t(v[9], v[10], zt);
    enum { None, Ellipse, Hyperbola, Parabola } kind = None;
    if (m_formNumber == 1)
        kind = Ellipse;
    else if (m_formNumber == 2)
        kind = Hyperbola;
    else if (m_formNumber == 3)
        kind = Parabola;
    else if (m_formNumber == 0) {
        // Form 0 takes its kind from the coefficients: A = 1, B = 0, C = 4 give -16, an ellipse.
        const double discriminant = b * b - 4.0 * a * c;
        if (discriminant < 0.0)
            kind = Ellipse;
        else if (discriminant == 0.0)
            kind = Parabola;
        else if (discriminant > 0.0)
            kind = Hyperbola;
    }
    if (kind == Ellipse) {
        // Coefficients that give no real radius write nothing and still count as success.
        if (a == 0.0 || c == 0.0 || -f / a < 0.0 || -f / c < 0.0)
            return 1;
        // The ellipse is centred in the plane z = zt with radii sqrt(-F/A) and sqrt(-F/C): A = 1,
        // C = 4, F = -16 give 4 and 2.
        const ON_Ellipse ellipse(ON_Plane(ON_3dPoint(0.0, 0.0, zt), ON_3dVector(0.0, 0.0, 1.0)),
                                 std::sqrt(-f / a), std::sqrt(-f / c));
        ON_NurbsCurve curve;
        ellipse.GetNurbForm(curve);
        double t0 = 0.0, t1 = 0.0;
        // Distinct ends trim the ellipse between the parameters closest to them and then snap the
        // trimmed ends onto the file's points; ends within kClose keep the whole ellipse.
        if (s.DistanceTo(t) > kClose && ellipse.ClosestPointTo(s, &t0) && ellipse.ClosestPointTo(t, &t1)) {
            std::unique_ptr<ON_Curve> piece(ON_TrimCurve(curve, ON_Interval(t0, t1)));
            if (piece) {
                piece->GetNurbForm(curve);
                curve.SetStartPoint(s);
                curve.SetEndPoint(t);
            }
        }
        TransformEntity(&curve, placement);
        return AddEntity(&curve);
    }
    if (kind == Hyperbola && (a == 0.0 || c == 0.0 || f == 0.0 || -f / a < 0.0 || f / c < 0.0))
        return 1;
    if (kind == Parabola && (c == 0.0 || d == 0.0))
        return 1;
    if (kind == None)
        return 1;
    // Hyperbolas and parabolas become a 21-point polyline: 20 samples along the segment from start
    // to end, each with x recomputed from its y, followed by the exact end point.
    const double length = s.DistanceTo(t);
    const ON_3dVector unit = length > 0.0 ? (t - s) / length : ON_3dVector(0.0, 0.0, 0.0);
    ON_3dPointArray points(21);
    for (int k = 0; k < 20; ++k) {
        ON_3dPoint q = s + (k * length / 20.0) * unit;
        q.x =
            kind == Hyperbola ? std::sqrt(-f / a) * std::sqrt(1.0 + q.y * q.y / (f / c)) : -c * q.y * q.y / d;
        TransformPoint(q, placement);
        points.Append(q);
    }
    ON_3dPoint end = t;
    TransformPoint(end, placement);
    points.Append(end);
    return AddPolyline(points);
}

int KorIGES::ReadCopiusData(LONG pointer, const IgesPlacement& placement)
{
    std::vector<double> v;
    if (!ReadParameterValues(pointer, v, 2))
        return 0;
    // The first value chooses the data layout and the second the number of points; a negative
    // count reads as 0.
    const long long ip = Whole(v[0]), n = std::max(0LL, Whole(v[1]));
    ON_3dPointArray points;
    if (ip >= 1 && ip <= 3) {
        // Layout 1 is x, y pairs sharing the z in v[2]; layout 2 is x, y, z triples; layout 3 is
        // six values per point, of which only the first three are used.
        const long long stride = ip == 1 ? 2 : ip == 2 ? 3 : 6;
        const long long first = ip == 1 ? 3 : 2;
        // Example: layout 1 with 2 points reads 2 * 2 + 3 = 7 values: 1, 2, z, x1, y1, x2, y2.
        if (!ReadParameterValues(pointer, v, stride * n + first))
            return 0;
        points.Reserve(static_cast<int>(n));
        for (long long i = 0; i < n; ++i) {
            const size_t at = static_cast<size_t>(first + stride * i);
            ON_3dPoint p = ip == 1 ? ON_3dPoint(v[at], v[at + 1], v[2]) : Point(v, at);
            TransformPoint(p, placement);
            points.Append(p);
        }
    }
    const int count = points.Count();
    switch (m_formNumber) {
    // Forms 1 to 3 write each point on its own.
    case 1:
    case 2:
    case 3:
        for (int i = 0; i < count; ++i) {
            if (!AddPoint(points[i]))
                return 0;
        }
        return 1;
    // These forms make a single polyline through all the points.
    case 11:
    case 12:
    case 13:
    case 63:
        return count > 0 ? AddPolyline(points) : 1;
    default:
        break;
    }
    int i = 0;
    // Form 40 writes its first point on its own and pairs the rest.
    if (m_formNumber == 40 && count > 0) {
        if (!AddPoint(points[0]))
            return 0;
        i = 1;
    }
    // Every other form writes consecutive pairs as separate segments; an odd point left at the end
    // is dropped.
    for (; i + 1 < count; i += 2) {
        if (!AddLine(points[i], points[i + 1]))
            return 0;
    }
    return 1;
}

int KorIGES::ReadParametricSplineCurve(LONG pointer, const IgesPlacement& placement)
{
    std::vector<double> v;
    if (!ReadParameterValues(pointer, v, 4))
        return 0;
    // The fourth value is the number of segments; their breakpoints, twelve coefficients per
    // segment and a final block of twelve values follow, 13n + 17 values in all.
    const long long n = std::max(0LL, Whole(v[3]));
    if (!ReadParameterValues(pointer, v, 13 * n + 17))
        return 0;
    ON_3dPointArray points(static_cast<int>(9 * n + 1));
    for (long long i = 0; i < n; ++i) {
        const double step = (v[static_cast<size_t>(5 + i)] - v[static_cast<size_t>(4 + i)]) / 10.0;
        // Segment i's coefficients start at v[n + 5 + 12i]: four each for x, y and z, evaluated
        // below by Horner's rule in the local parameter s.
        const double* k = v.data() + n + 5 + 12 * i;
        for (int j = 0; j < 9; ++j) {
            const double s = j * step;
            ON_3dPoint p(k[0] + s * (k[1] + s * (k[2] + s * k[3])), k[4] + s * (k[5] + s * (k[6] + s * k[7])),
                         k[8] + s * (k[9] + s * (k[10] + s * k[11])));
            TransformPoint(p, placement);
            points.Append(p);
        }
    }
    // The final block's x, y and z values sit four apart: with n = 2 they are v[31], v[35] and
    // v[39].
    const size_t last = static_cast<size_t>(13 * n + 5);
    ON_3dPoint end(v[last], v[last + 4], v[last + 8]);
    TransformPoint(end, placement);
    points.Append(end);
    ON_NurbsCurve curve;
    // A fit that fails writes nothing and still counts as success.
    if (KorNurbsCurve::Create(curve, points, 3, 1, 3) != 1)
        return 1;
    return AddEntity(&curve);
}

int KorIGES::ReadRationalBSplineCurve(LONG pointer, const IgesPlacement& placement)
{
    std::vector<double> v;
    if (!ReadParameterValues(pointer, v, 6))
        return 0;
    // k is the upper index of the control points (k + 1 points) and m the degree; the third value
    // selects whether the record carries three further values at its end.
    const long long k = Whole(v[0]), m = Whole(v[1]);
    // Example: k = 3, m = 3 and v[2] not 1 need 5 * 3 + 3 + 14 = 32 values: knots v[6] to v[13],
    // weights v[14] to v[17], points v[18] to v[29] and the range in v[30] and v[31].
    if (!ReadParameterValues(pointer, v, 5 * k + m + (Whole(v[2]) == 1 ? 17 : 14)))
        return 0;
    // A curve needs at least two control points and a degree they can carry.
    if (k < 1 || m < 1 || m > k)
        return 1;
    const size_t knots = 6, weights = static_cast<size_t>(k + m + 8),
                 firstPoint = weights + static_cast<size_t>(k + 1);
    const std::optional<bool> rational = DistinctWeights(v, weights, k + 1);
    if (!rational)
        return 1;
    ON_3dPointArray points;
    CollectPoints(v, firstPoint, k + 1, placement, points);
    ON_NurbsCurve curve;
    // The clamped uniform curve fixes the counts; its knots and weights are then overwritten from
    // the file.
    if (!curve.CreateClampedUniformNurbs(3, static_cast<int>(m + 1), static_cast<int>(k + 1), points.Array(),
                                         1.0))
        return 1;
    // Weights go on the transformed points: the file's transforms are affine and leave weights as they are.
    LoadKnotsAndWeights(v, {{knots, curve.m_knot, curve.KnotCount()}}, weights,
                        *rational ? curve.CVCount() : 0,
                        [&](long long i, double weight) { curve.SetWeight(static_cast<int>(i), weight); });
    // The curve runs over the parameter range V(0) to V(1) that follows the control points, as far
    // as its knots reach; a range that misses them or runs backwards keeps the whole curve.
    const size_t range = firstPoint + static_cast<size_t>(3 * (k + 1));
    const ON_Interval domain = curve.Domain();
    // The curve is kept within the overlap of the file's range and its domain: domain [0, 1] with
    // range 0.2 to 0.8 trims to [0.2, 0.8], and 0.9 to 0.1 keeps the whole curve.
    const ON_Interval used(std::max(v[range], domain[0]), std::min(v[range + 1], domain[1]));
    if (used[0] < used[1] && used != domain)
        curve.Trim(used);
    // The ends are read after trimming and placement, for the entities that refer to this curve.
    m_lastStart = curve.PointAtStart();
    m_lastEnd = curve.PointAtEnd();
    return AddEntity(&curve);
}

// ---- Surfaces ----

int KorIGES::ReadRationalBSplineSurface(LONG pointer, const IgesPlacement& placement)
{
    std::vector<double> v;
    if (!ReadParameterValues(pointer, v, 9))
        return 0;
    // k1 and k2 are the upper indices of the control points in u and v, m1 and m2 the degrees; c
    // is the number of control points.
    const long long k1 = Whole(v[0]), k2 = Whole(v[1]), m1 = Whole(v[2]), m2 = Whole(v[3]);
    const long long c = (k1 + 1) * (k2 + 1);
    // Nine leading values, two knot vectors, c weights, 3c coordinates and four range values.
    if (!ReadParameterValues(pointer, v, 4 * c + k1 + k2 + m1 + m2 + 17))
        return 0;
    // Counts that the record holds but no surface can have fail as KorNurbsSurface::Create would.
    if (k1 < 0 || k2 < 0 || m1 < 0 || m2 < 0 || c > INT32_MAX)
        return 0;
    const size_t knotsU = 9, knotsV = static_cast<size_t>(k1 + m1 + 11);
    const size_t weights = static_cast<size_t>(k1 + k2 + m1 + m2 + 13),
                 first = weights + static_cast<size_t>(c);
    ON_3dPointArray points;
    CollectPoints(v, first, c, placement, points);
    ON_NurbsSurface surface;
    if (!KorNurbsSurface::Create(surface, static_cast<int>(k1 + 1), static_cast<int>(k2 + 1), points, 3, 1,
                                 static_cast<int>(m1 + 1), static_cast<int>(m2 + 1)))
        return 0;
    // The file's knot vectors less their first and last knots, and its weights: without them rational
    // surfaces (cylinders, cones, spheres) lose their shape.
    const std::optional<bool> rational = DistinctWeights(v, weights, c);
    if (!rational)
        return 1;
    LoadKnotsAndWeights(v,
                        {{knotsU, surface.m_knot[0], surface.KnotCount(0)},
                         {knotsV, surface.m_knot[1], surface.KnotCount(1)}},
                        weights, *rational ? c : 0, [&](long long n, double weight) {
                            // The file lists weights with u varying fastest: with k1 = 2, n = 4
                            // goes to (1, 1).
                            surface.SetWeight(static_cast<int>(n % (k1 + 1)), static_cast<int>(n / (k1 + 1)),
                                              weight);
                        });
    if (!surface.IsValid())
        return 1;
    // The surface is written either as a mesh of the set density or as a Brep; a mesh or Brep that
    // cannot be made is passed over.
    if (m_surfacesAsMesh == 1) {
        ON_Mesh mesh;
        if (KorNurbsSurface::GetMesh(surface, m_meshDensityU, m_meshDensityV, mesh) != 1)
            return 1;
        return AddEntity(&mesh);
    }
    std::unique_ptr<ON_Brep> brep(surface.BrepForm());
    return brep ? AddEntity(brep.get()) : 1;
}

int KorIGES::ReadParametricSplineSurface(LONG, const IgesPlacement&)
{
    return 1;
}

int KorIGES::ReadRuledSurface(LONG pointer, const IgesPlacement& placement)
{
    m_readDependents = 1;
    std::vector<double> v;
    if (!ReadParameterValues(pointer, v, 4))
        return 0;
    // Each curve's reader leaves its ends in m_lastStart and m_lastEnd, which are copied before
    // the second curve overwrites them.
    if (!FollowReference(v[0], placement))
        return 0;
    const ON_3dPoint a1 = m_lastStart, b1 = m_lastEnd;
    if (!FollowReference(v[1], placement))
        return 0;
    const ON_3dPoint a2 = m_lastStart, b2 = m_lastEnd;
    // A direction flag of 0 joins start to start and end to end; any other value joins each start
    // to the other curve's end. Only these two rulings are written.
    if (Whole(v[2]) == 0)
        return AddLine(a1, a2) && AddLine(b1, b2);
    return AddLine(a1, b2) && AddLine(b1, a2);
}

int KorIGES::ReadTabulatedCylinder(LONG pointer, const IgesPlacement& placement)
{
    m_readDependents = 1;
    std::vector<double> v;
    if (!ReadParameterValues(pointer, v, 4))
        return 0;
    // The directrix is written through the followed reference; its start and the placed point in
    // v[1] to v[3] give the one line written here.
    if (!FollowReference(v[0], placement))
        return 0;
    ON_3dPoint end = Point(v, 1);
    TransformPoint(end, placement);
    return AddLine(m_lastStart, end);
}

// ---- Annotations ----

int KorIGES::ReadGeneralNote(LONG pointer, const IgesPlacement& placement)
{
    CStringArray tokens;
    if (!ReadParameters(pointer, tokens))
        return 0;
    // tokens[0] is the type and tokens[1] the number of strings; each string then takes twelve
    // tokens.
    const long long strings = tokens.GetSize() > 1 ? _wtoi(tokens[1]) : 0;
    // Example: two strings need 2 + 24 = 26 tokens.
    if (tokens.GetSize() < 2 + 12 * strings) {
        m_error = kRecordTooShort;
        return 0;
    }
    // One text object is reused: every string resets its plane, text and height before it is
    // written.
    ON_TextEntity2 text;
    for (long long j = 0; j < strings; ++j) {
        const int at = static_cast<int>(2 + 12 * j);
        // Within a string's twelve tokens, 0 is the character count, 2 the height, 5 the rotation
        // angle, 8 to 10 the origin and 11 the text.
        auto number = [&](int i) { return KorGeoUtils::StringToDouble(tokens[at + i]); };
        const ON_3dPoint origin(number(8), number(9), number(10));
        CString content = tokens[at + 11];
        ProcessTextString(content, _wtoi(tokens[at]));
        text.SetPlane(ON_Plane(origin, ON_3dVector(0.0, 0.0, 1.0)));
        text.SetUserText(content);
        text.SetHeight(number(2));
        const double angle = number(5);
        if (angle != 0.0)
            text.Rotate(angle, ON_3dVector(0.0, 0.0, 1.0), origin);
        TransformEntity(&text, placement);
        if (!AddEntity(&text))
            return 0;
    }
    return 1;
}

int KorIGES::ReadLeader(LONG pointer, const IgesPlacement& placement)
{
    std::vector<double> v;
    if (!ReadParameterValues(pointer, v, 4))
        return 0;
    // The first value is the number of segment points; v[3] is the leader's z and v[4], v[5] its
    // head.
    const long long n = Whole(v[0]);
    if (!ReadParameterValues(pointer, v, 2 * n + 6))
        return 0;
    ON_Leader2 leader;
    leader.SetPlane(ON_Plane(ON_3dPoint(0.0, 0.0, v[3]), ON_3dVector(0.0, 0.0, 1.0)));
    leader.SetType(ON::dtLeader);
    leader.SetTextDisplayMode(ON::dtNormal);
    leader.SetHeight(v[1]);
    ON_2dPointArray points(static_cast<int>(n + 1));
    // The head and the n points that follow it make n + 1 points, read up to v[2n + 5].
    for (long long i = 0; i <= n; ++i)
        points.Append(ON_2dPoint(v[static_cast<size_t>(4 + 2 * i)], v[static_cast<size_t>(5 + 2 * i)]));
    leader.SetPoints(points);
    TransformEntity(&leader, placement);
    return AddEntity(&leader);
}

// ---- Entities written through the entities they reference ----

int KorIGES::ReadCompositeCurve(LONG pointer, const IgesPlacement& placement)
{
    // The curve's own record holds only the count and the pointers of its pieces, each written by
    // its own reader.
    return FollowList(pointer, 1, 1, 2, {}, placement);
}

int KorIGES::ReadPlane(LONG pointer, const IgesPlacement& placement)
{
    // Only the fifth value is followed, so the plane appears only through the entity it points to.
    return FollowAt(pointer, 9, {5}, placement);
}
int KorIGES::ReadSurfaceOfRevolution(LONG pointer, const IgesPlacement& placement)
{
    return FollowAt(pointer, 4, {1, 2}, placement);
}
int KorIGES::ReadOffsetCurve(LONG pointer, const IgesPlacement& placement)
{
    return FollowAt(pointer, 3, {1}, placement);
}
int KorIGES::ReadOffsetSurface(LONG pointer, const IgesPlacement& placement)
{
    return FollowAt(pointer, 5, {5}, placement);
}
int KorIGES::ReadCurveOnParametricSurface(LONG pointer, const IgesPlacement& placement)
{
    return FollowAt(pointer, 5, {4}, placement);
}
int KorIGES::ReadAngularDimension(LONG pointer, const IgesPlacement& placement)
{
    return FollowAt(pointer, 8, {1, 2, 3, 7, 8}, placement);
}
int KorIGES::ReadCurveDimension(LONG pointer, const IgesPlacement& placement)
{
    return FollowAt(pointer, 7, {1, 2, 3, 4, 5, 6, 7}, placement);
}
int KorIGES::ReadDiameterDimension(LONG pointer, const IgesPlacement& placement)
{
    return FollowAt(pointer, 5, {1, 2, 3}, placement);
}
int KorIGES::ReadLinearDimension(LONG pointer, const IgesPlacement& placement)
{
    return FollowAt(pointer, 5, {1, 2, 3, 4, 5}, placement);
}
int KorIGES::ReadOrdinateDimension(LONG pointer, const IgesPlacement& placement)
{
    return FollowAt(pointer, 2, {1, 2}, placement);
}
int KorIGES::ReadPointDimension(LONG pointer, const IgesPlacement& placement)
{
    return FollowAt(pointer, 3, {1, 2, 3}, placement);
}
int KorIGES::ReadRadiusDimension(LONG pointer, const IgesPlacement& placement)
{
    return FollowAt(pointer, 4, {1, 2}, placement);
}

int KorIGES::ReadBoundary(LONG pointer, const IgesPlacement& placement)
{
    m_readDependents = 1;
    std::vector<double> v;
    if (!ReadParameterValues(pointer, v, 4))
        return 0;
    // The fourth value is the number of curve records.
    const long long n = Whole(v[3]);
    if (n <= 0)
        return 1;
    // After the four leading values, one record per curve: its pointer, a sense flag, a count K and K
    // parameter-space curves (not followed). The whole record is read once and checked first.
    bool typeSeen = false;
    v.clear();
    if (!WalkParameters(pointer, [&](const std::wstring& token) {
            // The whole record is gathered apart from the type token, so its length can be checked
            // before anything is followed.
            if (typeSeen)
                v.push_back(KorGeoUtils::StringToDouble(token.c_str()));
            typeSeen = true;
            return true;
        }))
        return 0;
    std::vector<double> curves;
    size_t at = 4;
    for (long long i = 0; i < n; ++i) {
        // Each curve record needs its pointer, sense flag and count.
        if (at + 3 > v.size()) {
            m_error = kRecordTooShort;
            return 0;
        }
        curves.push_back(v[at]);
        const long long k = Whole(v[at + 2]);
        // K must be non-negative and fit in what remains of the record. Example: after the four
        // leading values, "11, 1, 1, 21, 13, 2, 0" gives curves 11 and 13, with at moving from 4
        // to 8 to 11.
        if (k < 0 || static_cast<unsigned long long>(k) > v.size() - (at + 3)) {
            m_error = kRecordTooShort;
            return 0;
        }
        at += 3 + static_cast<size_t>(k);
    }
    // Only the model-space curves are followed.
    return FollowReferences(curves, 0, curves.size(), placement);
}
int KorIGES::ReadBoundedSurface(LONG pointer, const IgesPlacement& placement)
{
    return FollowList(pointer, 3, 3, 4, {}, placement);
}
int KorIGES::ReadFlagNote(LONG pointer, const IgesPlacement& placement)
{
    return FollowList(pointer, 6, 6, 7, {5}, placement);
}
int KorIGES::ReadGeneralLabel(LONG pointer, const IgesPlacement& placement)
{
    return FollowList(pointer, 2, 2, 3, {1}, placement);
}
int KorIGES::ReadSectionedArea(LONG pointer, const IgesPlacement& placement)
{
    return FollowList(pointer, 8, 8, 9, {1}, placement);
}

int KorIGES::ReadTrimmedParametricSurface(LONG pointer, const IgesPlacement& placement)
{
    m_readDependents = 1;
    std::vector<double> v;
    if (!ReadParameterValues(pointer, v, 4))
        return 0;
    // The third value is the number of inner boundaries, whose pointers start at v[4].
    const long long n = Whole(v[2]);
    if (n > 0 && !ReadParameterValues(pointer, v, n + 4))
        return 0;
    // An outer-boundary flag of 1 means the fourth value points to the outer boundary curve, which
    // is followed.
    if (Whole(v[1]) == 1 && !FollowReference(v[3], placement))
        return 0;
    // Bounded by the surface's own boundary, the face has no curve of its own to show it: its surface
    // is written here, unless the surface is read at top level anyway.
    if (Whole(v[1]) == 0 && IsOnlyReadThroughReferences(m_deLines, m_deLineCount, v[0]) &&
        !FollowReference(v[0], placement))
        return 0;
    // Inner boundaries are followed after the outer one.
    return n > 0 ? FollowReferences(v, 4, static_cast<size_t>(n), placement) : 1;
}

int KorIGES::ReadGeneralSymbol(LONG pointer, const IgesPlacement& placement)
{
    m_readDependents = 1;
    std::vector<double> v;
    if (!ReadParameterValues(pointer, v, 2))
        return 0;
    // The first value is followed on its own; the second counts the pointers after it, and the
    // value after those counts a second list.
    const long long g = std::max(0LL, Whole(v[1]));
    if (!ReadParameterValues(pointer, v, g + 3))
        return 0;
    // Example: g = 2 puts the pointers at v[2] and v[3] and the second count at v[4], with its
    // pointers from v[5].
    const long long l = Whole(v[static_cast<size_t>(g + 2)]);
    if (l > 0 && !ReadParameterValues(pointer, v, g + 3 + l))
        return 0;
    if (!FollowReference(v[0], placement) || !FollowReferences(v, 2, static_cast<size_t>(g), placement))
        return 0;
    return l > 0 ? FollowReferences(v, static_cast<size_t>(g + 3), static_cast<size_t>(l), placement) : 1;
}

// ---- Subfigures ----

int KorIGES::ReadSubfigure(int subfigureEntry, const IgesPlacement& placement)
{
    m_readDependents = 1;
    // Subfigures go through the budget too, as array instances may read one subfigure many times.
    if (--m_entriesLeft < 0) {
        m_error = kFileHasErrors;
        return 0;
    }
    if (subfigureEntry < 1 || subfigureEntry > m_deLineCount)
        return 1;
    wchar_t field[9];
    // The parameter pointer of the subfigure's entry is read straight from columns 9 to 16,
    // without a check of its type.
    ExtractString(m_deLines + static_cast<size_t>(subfigureEntry - 1) * kLineWidth, field, 8, 15);
    CStringArray tokens;
    if (!ReadParameters(_wtol(field), tokens))
        return 0;
    // tokens[3] holds the number of members; their entry numbers follow from tokens[4]. Example:
    // "308,0,4HPART,2,5,7;" reads entries 5 and 7.
    const long long n = tokens.GetSize() > 3 ? _wtoi(tokens[3]) : 0;
    if (n <= 0)
        return 1;
    if (tokens.GetSize() < n + 4) {
        m_error = kRecordTooShort;
        return 0;
    }
    for (long long i = 0; i < n; ++i) {
        // Members go through ReadDirectoryRecord, so the cycle, depth and budget checks cover
        // them, and a nonzero matrix pointer in placement takes the place of their own.
        if (!ReadDirectoryRecord(_wtoi(tokens[static_cast<int>(4 + i)]), placement))
            return 0;
    }
    return 1;
}

int KorIGES::ReadSingularSubfigureInstance(LONG pointer, const IgesPlacement& placement)
{
    std::vector<double> v;
    if (!ReadParameterValues(pointer, v, 5))
        return 0;
    // The instance's translation v[1] to v[3] and scale v[4] replace those of placement; only its
    // matrix pointer is kept.
    return ReadSubfigure(static_cast<int>(Whole(v[0])), {placement.matrixPointer, v[1], v[2], v[3], v[4]});
}

int KorIGES::ReadRectangularArraySubfigureInstance(LONG pointer, const IgesPlacement& placement)
{
    std::vector<double> v;
    if (!ReadParameterValues(pointer, v, 12))
        return 0;
    // The count of listed positions in v[10] gives the full length of the record.
    if (!ReadParameterValues(pointer, v, std::max(0LL, Whole(v[10])) + 12))
        return 0;
    const int entry = static_cast<int>(Whole(v[0]));
    const long long columns = Whole(v[5]), rows = Whole(v[6]);
    const ON_2dPoint corner(v[2], v[3]);
    for (long long c = 0; c < columns; ++c) {
        for (long long r = 0; r < rows; ++r) {
            // Copy (c, r) lies at the base point plus c column spacings and r row spacings,
            // rotated by v[9] about the base point; Moved adds it to the placement and multiplies
            // the scale by v[1]. Two columns and three rows give six copies.
            ON_2dPoint p(v[2] + c * v[7], v[3] + r * v[8]);
            p.Rotate(v[9], corner);
            if (!ReadSubfigure(entry, placement.Moved(p.x, p.y, v[4], v[1])))
                return 0;
        }
    }
    return 1;
}

int KorIGES::ReadCircularArraySubfigureInstance(LONG pointer, const IgesPlacement& placement)
{
    std::vector<double> v;
    if (!ReadParameterValues(pointer, v, 10))
        return 0;
    if (!ReadParameterValues(pointer, v, std::max(0LL, Whole(v[8])) + 10))
        return 0;
    const int entry = static_cast<int>(Whole(v[0]));
    const long long n = Whole(v[1]);
    const ON_2dPoint center(v[2], v[3]);
    // The first copy lies at radius v[5] from the center, rotated by the start angle v[6]; each
    // following copy turns by v[7]. Radius 5, start 0, step π/2 and four copies give (x + 5, y),
    // (x, y + 5), (x - 5, y) and (x, y - 5).
    ON_2dPoint p(v[2] + v[5], v[3]);
    p.Rotate(v[6], center);
    for (long long i = 0; i < n; ++i) {
        if (!ReadSubfigure(entry, placement.Moved(p.x, p.y, v[4], 1.0)))
            return 0;
        p.Rotate(v[7], center);
    }
    return 1;
}
