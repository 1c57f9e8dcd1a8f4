// arxrun: the CAD host as a command-line program. It loads a drawing and
// plug-ins, then runs an AutoCAD-style script (or standard input) on the
// command line and prints the transcript.
//
// With -o the drawing is written as a DXF file when the script ends.
//
// Exit status: 0 when the script ran to its end (or after --help); 1 when the
// drawing, a plug-in or the script cannot be loaded; 2 when the arguments are
// wrong, a command was unknown, the input ran out while a prompt waited or a
// line of it was too long; 3 when the drawing cannot be written.
#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "AcEdCommandStack.h"
#include "AcRxDynamicLinker.h"
#include "ArxCommandLine.h"
#include "ArxFrontEnd.h"
#include "ArxHost.h"
#include "DxfDrawingWriter.h"
#include "Utf8.h"

namespace {

constexpr int kScriptRan = 0;
constexpr int kCannotLoad = 1;
constexpr int kScriptFailed = 2;
constexpr int kBadArguments = 2;
constexpr int kCannotWrite = 3;

constexpr const char* kUsage =
    "usage: arxrun [-d DRAWING.dxf] [-l PLUGIN.so]... [-s SCRIPT.scr | -s -] [-o OUT.dxf] "
    "[--vernum TEXT] [--registry FOLDER]\n"
    "  -d DRAWING.dxf     load an ASCII DXF drawing as the working drawing\n"
    "  -l PLUGIN.so       load a plug-in through its entry point (repeatable)\n"
    "  -s SCRIPT.scr      run the script's lines as command-line input; '-' reads standard input (the "
    "default)\n"
    "  -o OUT.dxf         write the drawing as a DXF file when the script ends\n"
    "  --vernum TEXT      the host release reported by _VERNUM\n"
    "  --registry FOLDER  keep the plug-ins' registry values in FOLDER\n"
    "  -h, --help         show this help\n"
    "Exit status: 0 when the script ran to its end, 1 when the drawing, a plug-in or the script cannot be\n"
    "loaded, 2 when the arguments are wrong, a command was unknown or the script ended while a prompt "
    "waited,\n3 when the drawing cannot be written.\n";

struct Options
{
    std::string drawing;
    std::vector<std::string> plugins;
    std::string script = "-";
    std::string output;
    std::string vernum;
    bool vernumGiven = false;
    bool help = false;
};

int Usage(const std::string& problem)
{
    std::cerr << "arxrun: " << problem << "\n" << kUsage;
    return kBadArguments;
}

// Empty when the path names a readable regular file, else why not. Checked
// before opening, so a FIFO never blocks and a folder is never read.
std::string InputFileProblem(const std::string& path)
{
    struct stat info
    {
    };
    if (stat(path.c_str(), &info) != 0)
        return std::strerror(errno);
    if (S_ISDIR(info.st_mode))
        return "it is a folder";
    if (!S_ISREG(info.st_mode))
        return "it is not a regular file";
    return {};
}

// Fills the options; an empty text when they are sound, else the problem.
std::string Parse(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "-h" || option == "--help") {
            options.help = true;
            return {};
        }
        if (option != "-d" && option != "-l" && option != "-s" && option != "-o" && option != "--vernum" &&
            option != "--registry")
            return "unknown option " + option;
        if (i + 1 >= argc)
            return "missing value after " + option;
        const std::string value = argv[++i];
        if (option == "-d")
            options.drawing = value;
        else if (option == "-l")
            options.plugins.push_back(value);
        else if (option == "-s")
            options.script = value;
        else if (option == "-o")
            options.output = value;
        else if (option == "--vernum")
            options.vernum = value, options.vernumGiven = true;
        else
            setenv("KOR_REGISTRY_DIR", value.c_str(), 1);
    }
    return {};
}

bool LoadDrawing(ArxHost& host, const std::string& path)
{
    if (const std::string problem = InputFileProblem(path); !problem.empty()) {
        std::cerr << "arxrun: cannot load the drawing " << path << ": " << problem << "\n";
        return false;
    }
    const DxfDrawingReader::Result result = host.loadDrawing(path);
    for (const std::string& warning : result.warnings)
        std::cerr << path << ": " << warning << "\n";
    if (!result.ok)
        std::cerr << "arxrun: cannot load the drawing " << path << ": " << result.error << "\n";
    return result.ok;
}

bool SaveDrawing(ArxHost& host, const std::string& path)
{
    const DxfDrawingWriter::Result result = DxfDrawingWriter::writeFile(*host.workingDatabase(), path);
    for (const std::string& warning : result.warnings)
        std::cerr << path << ": " << warning << "\n";
    if (!result.ok)
        std::cerr << "arxrun: cannot write the drawing: " << result.error << "\n";
    return result.ok;
}

bool LoadPlugins(const std::vector<std::string>& plugins)
{
    for (const std::string& plugin : plugins) {
        if (!acrxDynamicLinker->loadModule(Utf8::Decode(plugin, Utf8::Invalid::Escape))) {
            std::cerr << "arxrun: " << Utf8::Encode(acrxDynamicLinker->lastError()) << "\n";
            return false;
        }
    }
    return true;
}

// Restores the front end and unloads every plug-in on every way out.
class Session
{
  public:
    explicit Session(ArxHost& host) : m_frontEnd(host.console()), m_previous(FrontEnd::Install(&m_frontEnd))
    {
    }
    ~Session()
    {
        acrxDynamicLinker->unloadAll();
        FrontEnd::Install(m_previous);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

  private:
    ArxFrontEnd m_frontEnd;
    FrontEnd* m_previous;
};

int Run(const Options& options)
{
    ArxHost& host = ArxHost::instance();
    if (options.vernumGiven)
        host.sysVars().setVernum(Utf8::Decode(options.vernum));
    if (!options.drawing.empty() && !LoadDrawing(host, options.drawing))
        return kCannotLoad;
    std::ifstream file;
    if (options.script != "-") {
        std::string problem = InputFileProblem(options.script);
        if (problem.empty()) {
            file.open(options.script, std::ios::binary);
            if (!file)
                problem = std::strerror(errno);
        }
        if (!problem.empty()) {
            std::cerr << "arxrun: cannot open the script " << options.script << ": " << problem << "\n";
            return kCannotLoad;
        }
    }
    host.console().setOutput(&std::cout);
    const Session session(host);
    if (!LoadPlugins(options.plugins))
        return kCannotLoad;
    host.console().setInput(options.script == "-" ? static_cast<std::istream*>(&std::cin) : &file);
    ArxCommandLine commandLine(host.console(), *acedRegCmds);
    const bool ran = commandLine.run();
    std::cout.flush();
    if (!options.output.empty() && !SaveDrawing(host, options.output))
        return kCannotWrite;
    if (ran)
        return kScriptRan;
    if (commandLine.unknownCommand())
        std::cerr << "arxrun: the script named a command that is not registered\n";
    const ArxConsole& console = host.console();
    if (console.tooLongLine())
        std::cerr << "arxrun: line " << console.tooLongLine() << " of the script is longer than "
                  << ArxConsole::kMaxLine << " bytes; the script ends before it\n";
    if (console.inputRanOut() && console.ranOutInDialog())
        std::cerr << "arxrun: the script ended while the dialog \"" << Utf8::Encode(console.ranOutPrompt())
                  << "\" was waiting\n";
    else if (console.inputRanOut())
        std::cerr << "arxrun: the script ended while a prompt was waiting: \""
                  << Utf8::Encode(console.ranOutPrompt()) << "\"\n";
    return kScriptFailed;
}

void IgnoreSignal(int) {}

// A write past the file-size limit or into a pipe that nobody reads any more
// then fails with EFBIG or EPIPE, which the writer reports (and cleans up
// after), rather than ending the program without a word. A handler that
// does nothing, rather than ignoring the signals, leaves programs started
// from here with the usual dispositions.
void TurnWriteSignalsIntoErrors()
{
    struct sigaction action
    {
    };
    action.sa_handler = IgnoreSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(SIGXFSZ, &action, nullptr);
    sigaction(SIGPIPE, &action, nullptr);
}

} // namespace

int main(int argc, char** argv)
{
    TurnWriteSignalsIntoErrors();
    Options options;
    if (const std::string problem = Parse(argc, argv, options); !problem.empty())
        return Usage(problem);
    if (options.help) {
        std::cout << kUsage;
        return kScriptRan;
    }
    const int status = Run(options);
    std::cout.flush();
    return status;
}
