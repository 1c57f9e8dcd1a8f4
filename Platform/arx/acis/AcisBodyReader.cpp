/*
 * Turns parsed ACIS records into an AcisBody by following pointer fields from the first body
 * record through lumps, shells, subshells, faces, loops and coedges down to edges, vertices,
 * surfaces and curves. Each pointer goes through follow(), which checks its range and record type,
 * and each field goes through field(), which skips the version-dependent prefix. Maps from record
 * to index let shared edges, vertices, surfaces and curves be made once, while m_visited marks
 * chain members so that a repeat throws. Any failure throws std::runtime_error, which read() turns
 * into an empty result carrying its message.
 */
#include "AcisBodyReader.h"

#include <cmath>
#include <stdexcept>

namespace {

[[noreturn]] void Fail(const std::string& reason)
{
    throw std::runtime_error(reason);
}

// A type matches when it equals the kind or ends in it after a dash: "plane-surface" matches
// "surface", but "xsurface" does not.
bool EndsWith(std::string_view type, std::string_view kind)
{
    return type == kind ||
           (type.size() > kind.size() && type.ends_with(kind) && type[type.size() - kind.size() - 1] == '-');
}

// Whether a sense field holds its second word (SAT writes words, SAB logicals).
bool Second(const AcisRecords::Value& value, std::string_view word)
{
    // Either the named word or the records' second-word marker counts, so both encodings read
    // alike.
    return value.text == word || value.text == AcisRecords::kSecondWord;
}

// Caps how deeply readSubshell recurses into nested children.
constexpr int kMaxSubshellDepth = 64;

} // namespace

std::optional<AcisBody> AcisBodyReader::read(const AcisRecords& records, std::string& error)
{
    AcisBody body;
    AcisBodyReader reader(records, body);
    // From version 7.0 every entity starts with its attribute, an id and a
    // history pointer; before, with its attribute alone.
    reader.m_prefix = records.version() >= 700 ? 3 : 1;
    try {
        for (const Record& record : records.records()) {
            if (record.type == "body") {
                reader.readBody(record);
                return body;
            }
        }
        // Reached only when no record has the type body; the catch just below turns it into the
        // error text.
        Fail("no body record");
    } catch (const std::exception& e) {
        error = e.what();
    }
    return std::nullopt;
}

const AcisBodyReader::Record* AcisBodyReader::follow(const Value& pointer, std::string_view kind,
                                                     bool nullable) const
{
    if (pointer.kind != Value::Kind::Pointer)
        Fail("a " + std::string(kind) + " pointer expected");
    const std::vector<Record>& all = m_records.records();
    // A negative number is a null pointer.
    if (pointer.number < 0) {
        if (!nullable)
            Fail("a null " + std::string(kind) + " pointer");
        return nullptr;
    }
    // The bound is checked in double before the cast, so a pointer such as 1e30 is refused rather
    // than turned into an index.
    if (pointer.number >= static_cast<double>(all.size()))
        Fail("pointer $" + std::to_string(static_cast<long long>(pointer.number)) + " beyond the records");
    const Record& record = all[static_cast<std::size_t>(pointer.number)];
    if (!EndsWith(record.type, kind))
        Fail("record " + record.type + " where a " + std::string(kind) + " belongs");
    return &record;
}

int AcisBodyReader::index(const Record* record) const
{
    // The record's position, found by pointer arithmetic; every record here comes from records()
    // through follow().
    return static_cast<int>(record - m_records.records().data());
}

const AcisRecords::Value& AcisBodyReader::field(const Record& record, std::size_t at) const
{
    // A transform has no history pointer.
    const std::size_t prefix = m_prefix == 3 && record.type == "transform" ? 2 : m_prefix;
    // A short record throws here instead of reading past its end.
    if (at + prefix >= record.fields.size())
        Fail("record " + std::to_string(index(&record)) + " (" + record.type + ") cut short");
    return record.fields[at + prefix];
}

double AcisBodyReader::number(const Record& record, std::size_t at) const
{
    const Value& value = field(record, at);
    // Magnitudes above 1e150 are refused, so the square of any accepted value stays finite.
    if (value.kind != Value::Kind::Number || !std::isfinite(value.number) || std::abs(value.number) > 1e150)
        Fail("record " + std::to_string(index(&record)) + " (" + record.type + ") holds a bad number");
    return value.number;
}

AcGePoint3d AcisBodyReader::point3(const Record& record, std::size_t at) const
{
    return {number(record, at), number(record, at + 1), number(record, at + 2)};
}

AcGeVector3d AcisBodyReader::vector3(const Record& record, std::size_t at) const
{
    return {number(record, at), number(record, at + 1), number(record, at + 2)};
}

void AcisBodyReader::readBody(const Record& body)
{
    // lump, wire, transform
    if (const Record* transform = follow(field(body, 2), "transform", true))
        m_body.transform = transformOf(*transform);
    for (const Record* lump = follow(field(body, 0), "lump", true); lump;
         lump = follow(field(*lump, 0), "lump", true)) {
        // m_visited is shared by every chain, so a record reached a second time by any path
        // throws.
        if (m_visited[lump])
            Fail("lumps loop");
        m_visited[lump] = true;
        AcisBody::Lump& made = m_body.lumps.emplace_back();
        for (const Record* shell = follow(field(*lump, 1), "shell", true); shell;
             shell = follow(field(*shell, 0), "shell", true)) {
            if (m_visited[shell])
                Fail("shells loop");
            m_visited[shell] = true;
            readShell(*shell, made);
        }
    }
    // A body whose lump pointer is null ends up with no lumps and throws here.
    if (m_body.lumps.empty())
        Fail("a body without lumps");
}

void AcisBodyReader::readShell(const Record& shell, AcisBody::Lump& lump)
{
    // next, subshell, face
    if (const Record* subshell = follow(field(shell, 1), "subshell", true))
        readSubshell(*subshell, lump, 0);
    readFaces(follow(field(shell, 2), "face", true), lump);
}

void AcisBodyReader::readSubshell(const Record& subshell, AcisBody::Lump& lump, int depth)
{
    // parent, sibling, child, face
    for (const Record* at = &subshell; at; at = follow(field(*at, 1), "subshell", true)) {
        // Siblings are walked in this loop and children by recursion, so depth counts nesting
        // only; a child more than 64 levels down throws.
        if (m_visited[at] || depth > kMaxSubshellDepth)
            Fail("subshells loop");
        m_visited[at] = true;
        if (const Record* child = follow(field(*at, 2), "subshell", true))
            readSubshell(*child, lump, depth + 1);
        readFaces(follow(field(*at, 3), "face", true), lump);
    }
}

void AcisBodyReader::readFaces(const Record* face, AcisBody::Lump& lump)
{
    // next, loop, shell, subshell, surface, sense, sidedness
    for (; face; face = follow(field(*face, 0), "face", true)) {
        if (m_visited[face])
            Fail("faces loop");
        m_visited[face] = true;
        AcisBody::Face made;
        // The surface pointer may not be null; follow throws before the dereference could see
        // null.
        made.surface = surfaceOf(*follow(field(*face, 4), "surface", false));
        made.reversed = Second(field(*face, 5), "reversed");
        made.doubleSided = Second(field(*face, 6), "double");
        for (const Record* loop = follow(field(*face, 1), "loop", true); loop;
             loop = follow(field(*loop, 0), "loop", true)) {
            if (m_visited[loop])
                Fail("loops loop");
            m_visited[loop] = true;
            made.loops.push_back(readLoop(*loop));
        }
        // The lump stores the face's index in m_body.faces, taken before the push.
        lump.faces.push_back(static_cast<int>(m_body.faces.size()));
        m_body.faces.push_back(std::move(made));
    }
}

AcisBody::Loop AcisBodyReader::readLoop(const Record& loop)
{
    // next, coedge; each coedge: next, previous, partner, edge, sense
    AcisBody::Loop made;
    // A loop must name a coedge.
    const Record* first = follow(field(loop, 1), "coedge", false);
    const Record* coedge = first;
    do {
        if (m_visited[coedge])
            Fail("coedges loop without coming back to the loop's first");
        m_visited[coedge] = true;
        made.coedges.push_back(
            {edgeOf(*follow(field(*coedge, 3), "edge", false)), Second(field(*coedge, 4), "reversed")});
        // The coedges form a ring that must come back to first: reaching any other coedge seen
        // before throws, and a null next pointer throws in follow.
        coedge = follow(field(*coedge, 0), "coedge", false);
    } while (coedge != first);
    return made;
}

int AcisBodyReader::edgeOf(const Record& edge)
{
    if (const auto it = m_edges.find(&edge); it != m_edges.end())
        return it->second;
    // start vertex, [start parameter], end vertex, [end parameter], coedge,
    // curve, sense; the parameters are there from version 5.0 on.
    AcisBody::Edge made;
    // A number in field 1 tells the layouts apart: with parameters the end vertex is field 2, the
    // curve field 5 and the sense field 6; without them they are fields 1, 3 and 4.
    const bool ranged = field(edge, 1).kind == Value::Kind::Number;
    const std::size_t step = ranged ? 2 : 1;
    made.start = vertexOf(*follow(field(edge, 0), "vertex", false));
    made.end = vertexOf(*follow(field(edge, step), "vertex", false));
    if (ranged) {
        made.t0 = number(edge, 1);
        made.t1 = number(edge, 3);
    }
    if (const Record* curve = follow(field(edge, 2 * step + 1), "curve", true))
        made.curve = curveOf(*curve);
    made.reversed = Second(field(edge, 2 * step + 2), "reversed");
    // An edge with no curve may lack the range, but one with a curve may not.
    if (made.curve >= 0 && !ranged)
        Fail("edge " + std::to_string(index(&edge)) + " without its parameter range");
    const int id = static_cast<int>(m_body.edges.size());
    m_body.edges.push_back(made);
    m_edges.emplace(&edge, id);
    return id;
}

int AcisBodyReader::vertexOf(const Record& vertex)
{
    if (const auto it = m_vertices.find(&vertex); it != m_vertices.end())
        return it->second;
    // edge, point
    const Record* point = follow(field(vertex, 1), "point", false);
    const int id = static_cast<int>(m_body.vertices.size());
    // The vertex's position is the first three numbers of its point record.
    m_body.vertices.push_back(point3(*point, 0));
    m_vertices.emplace(&vertex, id);
    return id;
}

int AcisBodyReader::surfaceOf(const Record& surface)
{
    if (const auto it = m_surfaces.find(&surface); it != m_surfaces.end())
        return it->second;
    const std::string& type = surface.type;
    std::optional<AcisSurface> made;
    if (type == "plane-surface") {
        made = AcisSurface::plane(point3(surface, 0), vector3(surface, 3), vector3(surface, 6));
    } else if (type == "cone-surface") {
        // centre, normal, major axis, ratio, [range], sine, cosine,
        // [radius scale], sense: the sine and cosine are the first pair of
        // numbers after the ratio whose squares add up to one.
        const double ratio = number(surface, 9);
        // Example: numbers 0, 0, 0.6, 0.8, 1 after the ratio give no unit pair at positions 0 or
        // 1, then 0.36 + 0.64 = 1 at position 2, so the sine is 0.6 and the cosine 0.8.
        std::vector<double> numbers;
        std::size_t at = 10;
        bool reversed = false;
        // The scan stops at the sense word; a first or second marker counts as the sense only once
        // two numbers are in, so a marker before them is passed over.
        for (; at + m_prefix < surface.fields.size(); ++at) {
            const Value& value = field(surface, at);
            if (value.kind == Value::Kind::Number) {
                numbers.push_back(number(surface, at));
            } else if (value.text == "forward" || value.text == "reversed" ||
                       ((value.text == AcisRecords::kFirstWord || value.text == AcisRecords::kSecondWord) &&
                        numbers.size() >= 2)) {
                reversed = Second(value, "reversed");
                break;
            }
        }
        std::size_t pair = 0;
        while (pair + 1 < numbers.size() &&
               std::abs(numbers[pair] * numbers[pair] + numbers[pair + 1] * numbers[pair + 1] - 1.0) > 1e-6)
            ++pair;
        if (pair + 1 >= numbers.size())
            Fail("cone-surface " + std::to_string(index(&surface)) + " without its angle");
        made = AcisSurface::cone(point3(surface, 0), vector3(surface, 3), vector3(surface, 6), ratio,
                                 numbers[pair], numbers[pair + 1], reversed);
    } else if (type == "sphere-surface") {
        made = AcisSurface::sphere(point3(surface, 0), number(surface, 3), vector3(surface, 4),
                                   vector3(surface, 7));
    } else if (type == "torus-surface") {
        made = AcisSurface::torus(point3(surface, 0), vector3(surface, 3), number(surface, 6),
                                  number(surface, 7), vector3(surface, 8));
    } else {
        Fail("unsupported surface " + type);
    }
    // made holds a value here, because every branch that does not set it throws.
    if (!made->valid())
        Fail("degenerate " + type + " " + std::to_string(index(&surface)));
    const int id = static_cast<int>(m_body.surfaces.size());
    m_body.surfaces.push_back(*made);
    m_surfaces.emplace(&surface, id);
    return id;
}

int AcisBodyReader::curveOf(const Record& curve)
{
    if (const auto it = m_curves.find(&curve); it != m_curves.end())
        return it->second;
    std::optional<AcisCurve> made;
    if (curve.type == "straight-curve")
        made = AcisCurve::straight(point3(curve, 0), vector3(curve, 3));
    else if (curve.type == "ellipse-curve")
        made = AcisCurve::ellipse(point3(curve, 0), vector3(curve, 3), vector3(curve, 6), number(curve, 9));
    else
        Fail("unsupported curve " + curve.type);
    // As for surfaces, every branch that leaves made empty has already thrown.
    if (!made->valid())
        Fail("degenerate " + curve.type + " " + std::to_string(index(&curve)));
    const int id = static_cast<int>(m_body.curves.size());
    m_body.curves.push_back(*made);
    m_curves.emplace(&curve, id);
    return id;
}

AcGeMatrix3d AcisBodyReader::transformOf(const Record& transform) const
{
    // Three rows (the images of the axes), the translation and a scale.
    AcGeMatrix3d m;
    const double scale = number(transform, 12);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            m.entry[column][row] = number(transform, static_cast<std::size_t>(3 * row + column)) * scale;
    for (int k = 0; k < 3; ++k)
        m.entry[k][3] = number(transform, static_cast<std::size_t>(9 + k));
    if (!m.isUniScaledOrtho())
        Fail("a transform that is not a rigid motion with one scale");
    return m;
}
