// A drawing as ezdxf reads it (tests/arx/dump_dxf.py), and a drawing the host holds told the same
// way: per entity its kind, handle, layer, colour and space, and the geometry of the kinds the dump
// describes, under the dump's keys. Tests compare the two to check the host's DXF reader and writer
// against an independent reader.
#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

class AcDbDatabase;

namespace ezdxfview {

// ezdxf's reading of the file: version, audit errors, layers, blocks and entities; null (with a test
// failure) when ezdxf refuses the file.
nlohmann::json Read(const std::filesystem::path& file);

// The entities of model space, then those of paper space, of the database.
nlohmann::json DescribeEntities(AcDbDatabase& db);

// Every value of ours as ezdxf has it: the keys ours gives, numbers to a few units in the last place
// of the drawing's size.
void ExpectAsEzdxf(const nlohmann::json& ours, const nlohmann::json& theirs, const std::string& where);

} // namespace ezdxfview
