// Runs a fuzz target's entry point over files and folders given on the
// command line, so the seeds and any crash reproducer run as plain tests.
// With no input at all (the seed folders are absent) it says so and exits
// with the test runner's skip code instead of passing on nothing.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fs = std::filesystem;

constexpr int kSkipped = 77; // the tests' SKIP_RETURN_CODE

static void RunOne(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

int main(int argc, char** argv)
{
    size_t count = 0;
    for (int i = 1; i < argc; ++i) {
        std::error_code ec;
        fs::path arg = argv[i];
        if (fs::is_directory(arg, ec)) {
            for (const auto& entry : fs::recursive_directory_iterator(arg, ec)) {
                if (entry.is_regular_file()) {
                    RunOne(entry.path());
                    ++count;
                }
            }
        } else if (fs::is_regular_file(arg, ec)) {
            RunOne(arg);
            ++count;
        }
    }
    if (count == 0) {
        std::printf("skipped: no input found in the seed folders given");
        for (int i = 1; i < argc; ++i)
            std::printf(" %s", argv[i]);
        std::printf(" (the shared folder may be absent)\n");
        return kSkipped;
    }
    std::printf("replayed %zu inputs\n", count);
    return 0;
}
