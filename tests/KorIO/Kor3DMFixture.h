// Shared set-up of the 3DM tests: a queued front end, both 3DM processes
// closed before and after each test, a scratch folder, and sample files made
// by an independent 3DM writer.
#pragma once

#include "Kor3DM.h"
#include "TestSupport.h"
#include "mfc.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

class Kor3DMTest : public ::testing::Test
{
  public:
    // One triangle whose first corner is at x.
    static ON_Mesh Triangle(double x)
    {
        ON_Mesh mesh;
        mesh.SetVertex(0, ON_3dPoint(x, 0, 0));
        mesh.SetVertex(1, ON_3dPoint(x + 1, 0, 0));
        mesh.SetVertex(2, ON_3dPoint(x, 1, 0));
        mesh.SetTriangle(0, 0, 1, 2);
        return mesh;
    }

  protected:
    void SetUp() override
    {
        m_previous = FrontEnd::Install(&m_ui);
        Close();
    }
    void TearDown() override
    {
        Close();
        FrontEnd::Install(m_previous);
    }

    // Ends any read or write process a test left open; writes no file.
    static void Close()
    {
        Kor3DM::ReadEnd();
        Kor3DM::WriteEnd(L"/nonexistent-folder/none.3dm", 4, nullptr);
        Kor3DM::SetError(L"");
    }

    CString Path(const std::string& name) const { return CString((m_dir / name).wstring().c_str()); }

    // Texts of the message boxes shown so far.
    std::vector<CString> Boxes() const
    {
        std::vector<CString> texts;
        for (const ShownItem& item : m_ui.Record(ShownItem::Kind::MessageBox))
            texts.push_back(item.text);
        return texts;
    }

    // The run-time class names of a file's objects, in table order.
    static std::vector<CString> ClassNames(const CString& path)
    {
        std::vector<CString> names;
        ON_3dmProperties properties;
        int count = 0;
        if (Kor3DM::ReadStart(path, properties, count))
            for (int i = 0; i < count; ++i)
                names.push_back(Kor3DM::ReadGetObjectClassName(i));
        Kor3DM::ReadEnd();
        return names;
    }

    // The archive version that a 3DM file's header announces.
    static int HeaderVersion(const CString& path)
    {
        const std::string bytes = kortest::ReadFile(std::filesystem::path(path.GetString()));
        return bytes.size() >= 32 ? std::stoi(bytes.substr(24, 8)) : -1;
    }

    // The summary of the independent 3DM checker, which must accept the file
    // without warnings.
    static nlohmann::json Check(const CString& path)
    {
        const kortest::CommandResult checked =
            kortest::RunChecker("check_3dm.js", std::filesystem::path(path.GetString()), {"--strict"});
        EXPECT_EQ(0, checked.exitCode) << checked.err << checked.out;
        return checked.exitCode == 0 ? nlohmann::json::parse(checked.out) : nlohmann::json();
    }

    // The sample model of make_3dm.js written as the version given (2, 3 or
    // 4); made once per run. Empty when the shared folder is absent.
    static CString Sample(int version)
    {
        static kortest::ScratchDir folder;
        const std::filesystem::path file = folder / ("sample_v" + std::to_string(version) + ".3dm");
        if (!std::filesystem::exists(file)) {
            const std::filesystem::path maker = kortest::SharedDir() / "interop" / "make_3dm.js";
            const kortest::CommandResult made = kortest::RunCommand(
                {"node", maker.string(), "--version", std::to_string(version), file.string()});
            EXPECT_EQ(0, made.exitCode) << made.err;
        }
        return CString(file.wstring().c_str());
    }

    QueuedFrontEnd m_ui;
    kortest::ScratchDir m_dir;

  private:
    FrontEnd* m_previous = nullptr;
};
