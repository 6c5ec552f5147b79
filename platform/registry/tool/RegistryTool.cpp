// Command parsing and the commands of halvix-registry.
#include "platform/registry/tool/RegistryTool.h"

#include "platform/registry/HiveCheck.h"
#include "platform/registry/tool/RegTransfer.h"
#include "platform/registry/tool/ToolFiles.h"

#include <filesystem>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <set>

namespace halvix {

namespace {

// Goes to standard output for help and to the error stream after a misuse. The words here have to
// stay in step with Commands() and with argumentCounts in Run; nothing checks that they agree.
constexpr const char* Usage =
    "usage: halvix-registry [--hive FILE] [--] COMMAND [ARGUMENTS]\n"
    "\n"
    "  list [KEY]                  subkeys (ending in \\) and values of KEY; the roots without KEY\n"
    "  export KEY [FILE]           KEY with its subkeys in text form, to FILE or standard output\n"
    "  import [--replace] [FILE]   text form from FILE or standard input, all or nothing;\n"
    "                              --replace: each key keeps only the values listed for it\n"
    "  set KEY NAME DATA           write the string value NAME (\"\" for the unnamed value),\n"
    "                              creating KEY when missing\n"
    "  delete-value KEY NAME       delete one value\n"
    "  delete-key KEY              delete a key with all its subkeys and values\n"
    "  check                       whether the hive is sound (exit code 1 when it is not)\n"
    "\n"
    "KEY is a root (HKEY_LOCAL_MACHINE or HKLM, HKEY_CURRENT_USER or HKCU, HKEY_CLASSES_ROOT or\n"
    "HKCR, HKEY_USERS or HKU, HKEY_CURRENT_CONFIG or HKCC) and a path, as in HKLM\\Software\\x.\n"
    "Options come before the command (--replace right after import); \"--\" ends them, and\n"
    "every word after the command is data. Without --hive the hive is $HALVIX_REGISTRY, else\n"
    "$XDG_CONFIG_HOME/halvix/registry.db, else ~/.config/halvix/registry.db.\n";

// A wrong command line: reported with the usage text and exit code 2.
class EUsage : public Exception {
public:
    using Exception::Exception;
};

// Filled by ParseCommandLine and constant from then on. When HiveGiven is true, Hive is not empty,
// because SetHive refuses an empty name. For help only Command counts.
struct TCommandLine {
    std::string Hive;
    bool HiveGiven = false;
    std::string Command;
    std::vector<std::string> Arguments;
    bool Replace = false;
};

// The words ParseCommandLine accepts. Each one except help also needs an entry in argumentCounts,
// since Run looks it up with at(), which throws for a missing key, and a branch in Run, where the
// last else runs Check.
const std::set<std::string>& Commands() {
    static const std::set<std::string> commands{"help", "list",         "export",     "import",
                                                "set",  "delete-value", "delete-key", "check"};
    return commands;
}

// A lone "-" is not an option, so it can stand for standard input or output. "--" does count as
// one, so callers test for it before they report an unknown option.
bool LooksLikeOption(const std::string& arg) { return arg.size() > 1 && arg.front() == '-'; }

void SetHive(TCommandLine& line, const std::string& file) {
    // An unset shell variable gives an empty name; the default hive must not be used then.
    if (file.empty()) throw EUsage("--hive needs a file name");
    line.Hive = file;
    line.HiveGiven = true;
}

// The options before the command; returns the index of the command word.
std::size_t ParseOptions(const std::vector<std::string>& args, TCommandLine& line) {
    // For --hive a.db list HKLM, i is 0 at --hive, moves to 1 for a.db, and the loop steps to 2,
    // the index returned for list. Without a command word the result is args.size().
    std::size_t i = 0;
    for (; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--") return i + 1;
        if (arg == "--hive") {
            // The next word is taken whatever it looks like, so a hive name may begin with '-'.
            if (++i == args.size()) throw EUsage("--hive needs a file name");
            SetHive(line, args[i]);
        } else if (arg.rfind("--hive=", 0) == 0) {
            // 7 is the length of "--hive=". With nothing after it the name is empty, and SetHive
            // refuses it.
            SetHive(line, arg.substr(7));
        } else if (arg == "-h" || arg == "--help") {
            // The scan goes on, so an unknown option after --help is still a misuse with exit code
            // 2.
            line.Command = "help";
        } else if (LooksLikeOption(arg)) {
            throw EUsage("unknown option '" + arg + "'");
        } else {
            return i;
        }
    }
    return i;
}

TCommandLine ParseCommandLine(const std::vector<std::string>& args) {
    TCommandLine line;
    std::size_t i = ParseOptions(args, line);
    // Only -h or --help can have set Command so far. The plain word help goes through the code
    // below instead, and its arguments are never counted because RunRegistryTool answers it before
    // Run.
    if (line.Command == "help") return line;
    // Also reached when "--" is the last word: ParseOptions then returns the index after it, which
    // is args.size().
    if (i == args.size()) throw EUsage("no command given");
    line.Command = args[i++];
    if (!Commands().contains(line.Command)) throw EUsage("unknown command '" + line.Command + "'");
    // import's own option comes first; after it, or after "--", every word is data.
    for (; line.Command == "import" && i < args.size() && LooksLikeOption(args[i]); ++i) {
        // Leaves i on the "--" for the line after the loop to skip. So import -- --replace reads a
        // file named --replace, while import --replace - reads standard input.
        if (args[i] == "--") break;
        if (args[i] != "--replace") throw EUsage("unknown option '" + args[i] + "' for import");
        line.Replace = true;
    }
    // Applies to every command, and skips one "--" only: a second one is the first argument.
    if (i < args.size() && args[i] == "--") ++i;
    // i is at most args.size() here, so the range is valid and may be empty. The cast gives the
    // signed offset that iterators use.
    line.Arguments.assign(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
    return line;
}

// Both bounds are inclusive. Run calls this before it looks for the hive, so a miscounted command
// opens no file.
void CheckArgumentCount(const TCommandLine& line, std::size_t least, std::size_t most) {
    if (line.Arguments.size() < least || line.Arguments.size() > most)
        throw EUsage("wrong number of arguments for " + line.Command);
}

// Called before a key is opened for writing, so that a read-only hive is reported as such and not
// as a missing key.
void RequireWritable(TRegistry& registry) {
    if (!registry.Hive().Writable())
        throw ERegistryException("Registry hive '" + registry.Hive().FileName() + "' cannot be written");
}

// Opens the key named on the command line, or fails with its name.
TRegKeyName OpenNamedKey(TRegistry& registry, const std::string& fullName, bool forWriting) {
    const TRegKeyName key = ParseKeyName(fullName);
    if (forWriting) RequireWritable(registry);
    // The root has to be chosen before the open, because the path below does not contain it.
    registry.SetRootKey(key.Root);
    // For a root alone Path is empty and this becomes a single backslash.
    const std::string path = "\\" + key.Path;
    if (forWriting ? !registry.OpenKey(path, false) : !registry.OpenKeyReadOnly(path))
        throw ERegistryException("Key '" + FormatKeyName(key) + "' does not exist");
    return key;
}

void List(TRegistry& registry, const TCommandLine& line, std::ostream& out) {
    // The roots are a fixed list and nothing is read for them, yet Run has already opened the
    // hive, so a missing hive fails here too.
    if (line.Arguments.empty()) {
        for (HKEY root :
             {HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_USERS, HKEY_CURRENT_CONFIG})
            out << RootKeyName(root) << "\\\n";
        return;
    }
    // The returned name is not needed. The call matters because it leaves the key open in
    // registry, where the next two lines read from it.
    OpenNamedKey(registry, line.Arguments[0], false);
    for (const std::string& name : registry.GetKeyNames()) out << name << "\\\n";
    for (const TRegValue& value : registry.ReadValues()) out << FormatRegValue(value) << "\n";
}

void Export(TRegistry& registry, const TCommandLine& line, std::ostream& out) {
    // The whole text is built before a byte of it is written, so a missing key leaves an existing
    // output file as it was.
    const std::string text = ExportKey(registry, ParseKeyName(line.Arguments[0]));
    if (line.Arguments.size() < 2 || line.Arguments[1] == "-") {
        out << text;
        return;
    }
    WriteOutputFile(line.Arguments[1], text, registry.Hive().FileName());
}

void Import(TRegistry& registry, const TCommandLine& line, std::istream& in, std::ostream& out) {
    std::string text;
    // Either way the input is read to its end before ImportText begins its work on the hive.
    if (line.Arguments.empty() || line.Arguments[0] == "-")
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    else
        text = ReadInputFile(line.Arguments[0]);
    const std::size_t count = ImportText(registry, text, line.Replace);
    out << "Imported " << count << (count == 1 ? " key\n" : " keys\n");
}

void Set(TRegistry& registry, const TCommandLine& line) {
    const TRegKeyName key = ParseKeyName(line.Arguments[0]);
    RequireWritable(registry);
    // Leaves the key open as the one WriteString then writes to.
    OpenOrCreateKey(registry, key);
    registry.WriteString(line.Arguments[1], line.Arguments[2]);
}

void DeleteValue(TRegistry& registry, const TCommandLine& line) {
    const TRegKeyName key = OpenNamedKey(registry, line.Arguments[0], true);
    if (!registry.DeleteValue(line.Arguments[1]))
        throw ERegistryException("Value '" + line.Arguments[1] + "' does not exist in '" +
                                 FormatKeyName(key) + "'");
}

void DeleteKey(TRegistry& registry, const TCommandLine& line) {
    const TRegKeyName key = ParseKeyName(line.Arguments[0]);
    // Tested before the open, as a root could be opened like any other key.
    if (key.Path.empty()) throw ERegistryException("A root key cannot be deleted");
    // Opening the key first separates "does not exist" from "could not be deleted", checks that
    // the hive is writable and sets the root that DeleteKey below works under.
    OpenNamedKey(registry, line.Arguments[0], true);
    // The key was opened only to prove that it exists, and must not stay the current key while it
    // is deleted.
    registry.CloseKey();
    if (!registry.DeleteKey("\\" + key.Path))
        throw ERegistryException("Key '" + FormatKeyName(key) + "' could not be deleted");
}

// Damage is thrown, not printed, so that it reaches the error stream and gives exit code 1; only
// the good result goes to out.
void Check(THive& hive, std::ostream& out) {
    const std::vector<std::string> problems = CheckHive(hive);
    if (problems.empty()) {
        out << "Registry hive '" << hive.FileName() << "' is sound\n";
        return;
    }
    std::string message = "Registry hive '" + hive.FileName() + "' is damaged:";
    for (const std::string& problem : problems) message += "\n  " + problem;
    throw EHiveDamaged(message);
}

// The commands that may bring a hive into being or change one; the others open it read-only.
bool Writes(const std::string& command) {
    // Decides the access mode alone. The two delete commands need write access but must not create
    // a hive, which Run ensures with RequireExisting.
    return command == "import" || command == "set" || command == "delete-value" || command == "delete-key";
}

void RequireExisting(const std::string& hive) {
    // With an error code the call does not throw for a file system error. A file that is merely
    // missing is no error: it gives false and is reported separately.
    std::error_code error;
    const bool exists = std::filesystem::exists(hive, error);
    if (error) throw ERegistryException("Cannot open registry hive '" + hive + "': " + error.message());
    if (!exists) throw ERegistryException("Registry hive '" + hive + "' does not exist");
}

void Run(const TCommandLine& line, std::istream& in, std::ostream& out) {
    // Least and most number of arguments for each command: export takes {1, 2}, a key and perhaps
    // a file.
    static const std::map<std::string, std::pair<std::size_t, std::size_t>> argumentCounts{
        {"list", {0, 1}},         {"export", {1, 2}},     {"import", {0, 1}}, {"set", {3, 3}},
        {"delete-value", {2, 2}}, {"delete-key", {1, 1}}, {"check", {0, 0}}};
    const auto [least, most] = argumentCounts.at(line.Command);
    CheckArgumentCount(line, least, most);
    const std::string hiveFile = line.HiveGiven ? line.Hive : THive::DefaultFileName();
    // Only the commands that add something may bring a new hive into being.
    if (line.Command != "import" && line.Command != "set") RequireExisting(hiveFile);
    // Shared with the TRegistry below, while Run keeps its own pointer for RequireSound and Check.
    auto hive = std::make_shared<THive>(hiveFile, Writes(line.Command) ? THiveAccess::ReadWrite
                                                                       : THiveAccess::ReadOnly);
    TRegistry registry(hive);
    if (line.Command == "list" || line.Command == "export") {
        if (line.Command == "list")
            List(registry, line, out);
        else
            Export(registry, line, out);
        // What could be read is out; a damaged file may have hidden part of it, and says so.
        hive->RequireSound();
        return;
    }
    if (line.Command == "import")
        Import(registry, line, in, out);
    else if (line.Command == "set")
        Set(registry, line);
    else if (line.Command == "delete-value")
        DeleteValue(registry, line);
    else if (line.Command == "delete-key")
        DeleteKey(registry, line);
    else
        Check(*hive, out);
}

} // namespace

// Turns every standard exception into a message and an exit code. Text already in out stays there:
// list on a damaged hive prints what it could read and still returns 1.
int RunRegistryTool(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                    std::ostream& err) {
    try {
        const TCommandLine line = ParseCommandLine(args);
        if (line.Command == "help") {
            out << Usage;
            return 0;
        }
        Run(line, in, out);
        return 0;
    } catch (const EUsage& error) {
        // This handler has to stand before the one for std::exception, which would otherwise catch
        // misuse as well and return 1.
        err << "halvix-registry: " << error.what() << "\n\n" << Usage;
        return 2;
    } catch (const std::exception& error) { // ours, and the library's (no memory, a stream's failure)
        err << "halvix-registry: " << error.what() << "\n";
        return 1;
    }
}

} // namespace halvix
