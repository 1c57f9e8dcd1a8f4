// Builds the boundary representation of the first body in ACIS records.
// Every pointer is checked against the records and the kind it must name,
// every chain (lumps, shells, faces, loops, coedges) is followed at most once
// around, so cut, looping or mistyped data gives a reason, never a crash or
// a hang. Records the host does not use (attributes) are passed over.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "AcisBody.h"
#include "AcisRecords.h"

class AcisBodyReader
{
  public:
    // The body, or nothing with the reason in error.
    static std::optional<AcisBody> read(const AcisRecords& records, std::string& error);

  private:
    using Record = AcisRecords::Record;
    using Value = AcisRecords::Value;

    AcisBodyReader(const AcisRecords& records, AcisBody& body) : m_records(records), m_body(body) {}

    // The record a pointer names when its type ends in the kind; throws the
    // reason otherwise. Null for a null pointer when allowed.
    const Record* follow(const Value& pointer, std::string_view kind, bool nullable) const;
    int index(const Record* record) const;
    // The field after the record's common prefix (attribute, id, history).
    const Value& field(const Record& record, std::size_t at) const;
    double number(const Record& record, std::size_t at) const;
    AcGePoint3d point3(const Record& record, std::size_t at) const;
    AcGeVector3d vector3(const Record& record, std::size_t at) const;

    void readBody(const Record& body);
    void readShell(const Record& shell, AcisBody::Lump& lump);
    void readSubshell(const Record& subshell, AcisBody::Lump& lump, int depth);
    void readFaces(const Record* face, AcisBody::Lump& lump);
    AcisBody::Loop readLoop(const Record& loop);
    int edgeOf(const Record& edge);
    int vertexOf(const Record& vertex);
    int surfaceOf(const Record& surface);
    int curveOf(const Record& curve);
    AcGeMatrix3d transformOf(const Record& transform) const;

    const AcisRecords& m_records;
    AcisBody& m_body;
    std::size_t m_prefix = 1;
    std::unordered_map<const Record*, int> m_edges, m_vertices, m_surfaces, m_curves;
    std::unordered_map<const Record*, bool> m_visited;
};
