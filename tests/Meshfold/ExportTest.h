// Fixture for tests of the export command and its options dialog: the host
// with a fresh drawing, its command line as the front end (keeping what was
// shown), and a scratch registry folder.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ArxFrontEnd.h"
#include "ArxHost.h"
#include "HostTest.h"
#include "KorRegistry.h"
#include "TestSupport.h"

class ExportTest : public HostTest
{
  protected:
    static constexpr wchar_t kKey[] = L"Software\\Orvane\\Meshfold for AutoCAD";
    static constexpr int kAbsent = 12345;

    // The host's command line as the front end, keeping what it showed.
    class RecordingFrontEnd : public ArxFrontEnd
    {
      public:
        using ArxFrontEnd::ArxFrontEnd;
        std::vector<ShownItem> shown;

        std::vector<ShownItem> Shown(ShownItem::Kind kind) const
        {
            std::vector<ShownItem> items;
            for (const ShownItem& item : shown)
                if (item.kind == kind)
                    items.push_back(item);
            return items;
        }

      protected:
        void Shown(const ShownItem& item) override { shown.push_back(item); }
    };

    void SetUp() override
    {
        HostTest::SetUp();
        setenv("KOR_REGISTRY_DIR", m_registry.path().c_str(), 1);
    }
    void TearDown() override
    {
        unsetenv("KOR_REGISTRY_DIR");
        HostTest::TearDown();
    }

    static void Store(int type, int resolution)
    {
        KorRegistry registry;
        registry.SetKey(kKey, 1);
        registry.WriteInt(L"Type", type);
        registry.WriteInt(L"Resolution", resolution);
    }
    // "Type" and "Resolution" as stored, kAbsent for a missing value.
    static std::pair<int, int> Stored()
    {
        KorRegistry registry;
        registry.SetKey(kKey, 1);
        return {registry.ReadInt(L"Type", kAbsent), registry.ReadInt(L"Resolution", kAbsent)};
    }
    // The registry folder's files and their bytes.
    std::map<std::string, std::string> RegistryFiles() const
    {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(m_registry.path()))
            if (entry.is_regular_file())
                files[entry.path().filename().string()] = kortest::ReadFile(entry.path());
        return files;
    }
    void ClearRegistry() const
    {
        for (const auto& entry : std::filesystem::directory_iterator(m_registry.path()))
            std::filesystem::remove_all(entry.path());
    }

    kortest::ScratchDir m_registry;
    RecordingFrontEnd m_frontEnd{ArxHost::instance().console()};
    FrontEndScope m_scope{m_frontEnd};
};
