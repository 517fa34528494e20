/*
 * Runs the two conversions behind the command line, batch file to JSON and JSON to batch file. Run
 * checks the number of arguments and hands over to Dump or Build, whose result is the exit code.
 * Both load everything into a CBatch before writing any output, so input that cannot be read or
 * parsed produces none. Errors go through Failed or WrongUsage, which write one line and return
 * the matching code. Dump also compares the file with what the batch would save, and adds a note
 * when the two differ.
 */
#include "CBatchTool.h"

#include "CBatchJson.h"
#include "model/CBatch.h"
#include "platform/FileRead.h"
#include "platform/LastError.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char PROGRAM[] = "tarvex-batch";

// Messages carry file names and bytes from files; keep each on one line whatever they hold.
std::string OneLine(std::string str)
{
    for (char& c : str) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed and would be
        // replaced too, spoiling UTF-8 file names.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F)
            c = '?';
    }
    return str;
}

// Returns the exit code so that a caller can report and leave in one statement.
int Failed(std::ostream& err, const std::string& strMessage)
{
    err << PROGRAM << ": " << OneLine(strMessage) << '\n';
    err.flush();
    return CBatchTool::EXIT_FAILED;
}

int WrongUsage(std::ostream& err, const std::string& strWhy)
{
    err << PROGRAM << ": " << OneLine(strWhy) << " (see \"" << PROGRAM << " --help\")\n";
    err.flush();
    return CBatchTool::EXIT_USAGE;
}

// The whole file; false with the system's reason.
bool ReadFile(const std::string& strPath, std::string& strBytes, std::string& strWhy)
{
    // ReadWholeFile returns an error number, with 0 for success.
    if (const int nError = platform::ReadWholeFile(strPath, strBytes); nError != 0) {
        strWhy = platform::ErrorText(nError);
        return false;
    }
    return true;
}

// Why building the dump of `strBytes` would not give the same bytes, or empty when it would.
std::string DifferenceFromRebuild(const std::string& strBytes, const std::string& strRebuilt)
{
    if (strBytes == strRebuilt)
        return {};
    if (strBytes.empty())
        return "the file is empty; building from this dump writes an empty batch file of " +
               std::to_string(strRebuilt.size()) + " bytes";
    // The rebuilt bytes are the start of the file, so only the tail is extra: a file of 120 bytes
    // with 100 rebuilt reports 20.
    if (strBytes.size() > strRebuilt.size() && strBytes.compare(0, strRebuilt.size(), strRebuilt) == 0)
        return std::to_string(strBytes.size() - strRebuilt.size()) +
               " bytes after the last entry are not part of the batch and not in this dump";
    return "the file stores some lengths or counts in a form this program does not write; building from "
           "this dump writes the same batch in the usual form";
}

int Dump(const std::string& strPath, std::ostream& out, std::ostream& err)
{
    CBatch batch;
    std::string strError;
    if (!batch.OnOpenDocument(strPath, strError))
        return Failed(err, strError);
    out << CBatchJson::ToText(batch);
    // Output may sit in a buffer, and a full disk or closed pipe shows only when it is flushed, so
    // the stream is tested after this.
    out.flush();
    if (!out)
        return Failed(err, std::string("cannot write the dump to standard output") +
                               (errno != 0 ? std::string(": ") + platform::ErrorText(errno) : std::string()));
    // Files written by other programs may hold bytes the batch does not keep; say so, since the
    // promise of dump and build is the same file back.
    std::string strBytes;
    std::string strWhy;
    // Reads the file again for its raw bytes. The dump is already out, so if this read fails the
    // note is left out and the result is still success.
    if (ReadFile(strPath, strBytes, strWhy)) {
        const std::string strDifference = DifferenceFromRebuild(strBytes, batch.SaveToBytes());
        if (!strDifference.empty()) {
            // Goes to the error stream, so the JSON on standard output stays parsable. A note does
            // not change the exit code.
            err << PROGRAM << ": note: " << OneLine(strPath) << ": " << OneLine(strDifference) << '\n';
            err.flush();
        }
    }
    return CBatchTool::EXIT_OK;
}

int Build(const std::string& strJsonPath, const std::string& strQmrPath, std::ostream& err)
{
    std::string strText;
    std::string strWhy;
    if (!ReadFile(strJsonPath, strText, strWhy))
        return Failed(err, "Cannot read \"" + strJsonPath + "\": " + strWhy + ".");
    CBatch batch;
    // Returns before anything is saved, so bad JSON leaves an existing batch file untouched. The
    // message already starts with the field's path or "not valid JSON".
    if (!CBatchJson::FromText(strText, batch, strWhy))
        return Failed(err, strJsonPath + ": " + strWhy);
    std::string strError;
    if (!batch.OnSaveDocument(strQmrPath, strError))
        return Failed(err, strError);
    return CBatchTool::EXIT_OK;
}

} // namespace

// The field names and number ranges here repeat what CBatchJson enforces and have to be changed
// along with it.
std::string CBatchTool::UsageText()
{
    return "Usage:\n"
           "  tarvex-batch dump FILE.qmr             print the batch file as JSON on standard output\n"
           "  tarvex-batch build FILE.json FILE.qmr  write the batch file from JSON (the old file is\n"
           "                                         replaced only when the new one is complete)\n"
           "  tarvex-batch --help                    show this text\n"
           "\n"
           "The JSON form:\n"
           "  {\"header\": [0, 0],\n"
           "   \"entries\": [{\"source\": \"/data\", \"destination\": \"/backup\", \"flags\": 16400,\n"
           "                \"flagNames\": [\"EF_SUBFOLDERS\", \"EF_NO_ATTRIBUTES\"], \"kind\": 0, \"id\": 0,\n"
           "                \"process\": [\"*.txt\"], \"folderTypes\": []}]}\n"
           "A string that is not valid UTF-8 is written as {\"hex\": \"...\"} (its bytes in hexadecimal);\n"
           "build accepts both forms. flags and the header words are integers from 0 to 4294967295,\n"
           "kind and id from -2147483648 to 2147483647. flagNames is information only; build ignores it.\n"
           "Every other field is required. dump then build gives the same file byte for byte.\n"
           "\n"
           "Exit status: 0 on success, 1 when a file cannot be read, is damaged or cannot be written\n"
           "(one line on standard error says why), 2 when the command line is wrong.\n";
}

int CBatchTool::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    // Help counts only as the sole argument; "--help dump" ends up as an unknown command.
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        out << UsageText();
        out.flush();
        return out ? EXIT_OK : EXIT_FAILED;
    }
    // Has to come before args[0] is read below.
    if (args.empty())
        return WrongUsage(err, "no command given");
    const std::string& strCommand = args[0];
    if (strCommand == "dump") {
        // The command itself counts, so one file means a size of 2, and the two files of build
        // mean 3.
        if (args.size() != 2)
            return WrongUsage(err, "dump takes one batch file");
        return Dump(args[1], out, err);
    }
    if (strCommand == "build") {
        if (args.size() != 3)
            return WrongUsage(err, "build takes a JSON file and a batch file");
        return Build(args[1], args[2], err);
    }
    return WrongUsage(err, "unknown command \"" + strCommand + "\"");
}
