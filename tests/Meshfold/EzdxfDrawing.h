// A drawing written at test time by an independent DXF program (ezdxf)
// through one of the scripts beside the tests, loaded as the host's working
// drawing, with what ezdxf reports about it.
#pragma once

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "HostTest.h"
#include "TestSupport.h"

struct EzdxfDrawing
{
    static bool Available()
    {
        return kortest::RunCommand({"/usr/bin/python3", "-c", "import ezdxf"}).exitCode == 0;
    }

    // Runs the script (tests/Meshfold/<script> OUT VERSION), loads what it
    // wrote and indexes the model-space entities by handle.
    void Load(const std::string& script, const std::filesystem::path& file, const std::string& version)
    {
        const std::filesystem::path path = kortest::SourceDir() / "tests/Meshfold" / script;
        const kortest::CommandResult made =
            kortest::RunCommand({"/usr/bin/python3", path.string(), file.string(), version});
        ASSERT_EQ(made.exitCode, 0) << made.err;
        report = nlohmann::json::parse(made.out);
        loaded = arxtest::LoadDxf(file.string());
        ASSERT_TRUE(loaded.ok) << loaded.error;
        for (AcDbObjectId id : arxtest::ModelSpaceEntities())
            byHandle[arxtest::HandleOf(id)] = id;
    }

    // The entity of a handle that ezdxf reports, or the null id.
    AcDbObjectId Entity(const nlohmann::json& entity) const
    {
        const auto found = byHandle.find(std::stoull(entity["handle"].get<std::string>(), nullptr, 16));
        return found == byHandle.end() ? AcDbObjectId() : found->second;
    }

    nlohmann::json report;
    DxfDrawingReader::Result loaded;
    std::map<Adesk::UInt64, AcDbObjectId> byHandle;
};
