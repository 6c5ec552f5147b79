// Command parsing and the commands of halvix-registry.
#include "platform/registry/tool/RegistryTool.h"

#include "platform/registry/tool/RegTransfer.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>

namespace halvix {

namespace {

constexpr const char* Usage =
    "usage: halvix-registry [--hive FILE] COMMAND [ARGUMENTS]\n"
    "\n"
    "  list [KEY]                  subkeys (ending in \\) and values of KEY; the roots without KEY\n"
    "  export KEY [FILE]           KEY with its subkeys in text form, to FILE or standard output\n"
    "  import [--replace] [FILE]   text form from FILE or standard input, all or nothing;\n"
    "                              --replace: each key keeps only the values listed for it\n"
    "  set KEY NAME DATA           write the string value NAME (\"\" for the unnamed value),\n"
    "                              creating KEY when missing\n"
    "  delete-value KEY NAME       delete one value\n"
    "  delete-key KEY              delete a key with all its subkeys and values\n"
    "\n"
    "KEY is a root (HKEY_LOCAL_MACHINE or HKLM, HKEY_CURRENT_USER or HKCU, HKEY_CLASSES_ROOT or\n"
    "HKCR, HKEY_USERS or HKU, HKEY_CURRENT_CONFIG or HKCC) and a path, as in HKLM\\Software\\x.\n"
    "Without --hive the hive is $HALVIX_REGISTRY, else $XDG_CONFIG_HOME/halvix/registry.db,\n"
    "else ~/.config/halvix/registry.db.\n";

// A wrong command line: reported with the usage text and exit code 2.
class EUsage : public Exception {
public:
    using Exception::Exception;
};

struct TCommandLine {
    std::string Hive;
    std::string Command;
    std::vector<std::string> Arguments;
    bool Replace = false;
};

TCommandLine ParseCommandLine(const std::vector<std::string>& args) {
    TCommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--hive") {
            if (++i == args.size()) throw EUsage("--hive needs a file name");
            line.Hive = args[i];
        } else if (arg.rfind("--hive=", 0) == 0) {
            line.Hive = arg.substr(7);
        } else if (arg == "--replace") {
            line.Replace = true;
        } else if (arg == "-h" || arg == "--help") {
            line.Command = "help";
        } else if (arg.size() > 1 && arg.front() == '-' && line.Command.empty()) {
            throw EUsage("unknown option '" + arg + "'");
        } else if (line.Command.empty()) {
            line.Command = arg;
        } else {
            line.Arguments.push_back(arg);
        }
    }
    if (line.Command.empty()) throw EUsage("no command given");
    static const std::set<std::string> commands{"help", "list", "export", "import", "set", "delete-value",
                                                "delete-key"};
    if (!commands.contains(line.Command)) throw EUsage("unknown command '" + line.Command + "'");
    if (line.Replace && line.Command != "import") throw EUsage("--replace belongs to import");
    return line;
}

void CheckArgumentCount(const TCommandLine& line, std::size_t least, std::size_t most) {
    if (line.Arguments.size() < least || line.Arguments.size() > most)
        throw EUsage("wrong number of arguments for " + line.Command);
}

void RequireWritable(TRegistry& registry) {
    if (!registry.Hive().Writable())
        throw ERegistryException("Registry hive '" + registry.Hive().FileName() + "' cannot be written");
}

// Opens the key named on the command line, or fails with its name.
TRegKeyName OpenNamedKey(TRegistry& registry, const std::string& fullName, bool forWriting) {
    const TRegKeyName key = ParseKeyName(fullName);
    if (forWriting) RequireWritable(registry);
    registry.SetRootKey(key.Root);
    const std::string path = "\\" + key.Path;
    if (forWriting ? !registry.OpenKey(path, false) : !registry.OpenKeyReadOnly(path))
        throw ERegistryException("Key '" + FormatKeyName(key) + "' does not exist");
    return key;
}

void List(TRegistry& registry, const TCommandLine& line, std::ostream& out) {
    if (line.Arguments.empty()) {
        for (HKEY root : {HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_USERS,
                          HKEY_CURRENT_CONFIG})
            out << RootKeyName(root) << "\\\n";
        return;
    }
    OpenNamedKey(registry, line.Arguments[0], false);
    for (const std::string& name : registry.GetKeyNames()) out << name << "\\\n";
    for (const TRegValue& value : registry.ReadValues()) out << FormatRegValue(value) << "\n";
}

void Export(TRegistry& registry, const TCommandLine& line, std::ostream& out) {
    const std::string text = ExportKey(registry, ParseKeyName(line.Arguments[0]));
    if (line.Arguments.size() < 2 || line.Arguments[1] == "-") {
        out << text;
        return;
    }
    std::ofstream file(line.Arguments[1], std::ios::binary | std::ios::trunc);
    file << text;
    file.close();
    if (!file) throw Exception("Cannot write file " + line.Arguments[1]);
}

void Import(TRegistry& registry, const TCommandLine& line, std::istream& in, std::ostream& out) {
    std::string text;
    if (line.Arguments.empty() || line.Arguments[0] == "-") {
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } else {
        std::ifstream file(line.Arguments[0], std::ios::binary);
        if (!file) throw Exception("Cannot open file " + line.Arguments[0]);
        text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    const std::size_t count = ImportText(registry, text, line.Replace);
    out << "Imported " << count << (count == 1 ? " key\n" : " keys\n");
}

void Set(TRegistry& registry, const TCommandLine& line) {
    const TRegKeyName key = ParseKeyName(line.Arguments[0]);
    RequireWritable(registry);
    registry.SetRootKey(key.Root);
    if (!registry.OpenKey("\\" + key.Path, true))
        throw ERegistryException("Cannot create key '" + FormatKeyName(key) + "'");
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
    if (key.Path.empty()) throw ERegistryException("A root key cannot be deleted");
    OpenNamedKey(registry, line.Arguments[0], true);
    registry.CloseKey();
    if (!registry.DeleteKey("\\" + key.Path))
        throw ERegistryException("Key '" + FormatKeyName(key) + "' could not be deleted");
}

void Run(const TCommandLine& line, std::istream& in, std::ostream& out) {
    const std::string hive = line.Hive.empty() ? THive::DefaultFileName() : line.Hive;
    // Only the commands that add something may bring a new hive into being.
    if (line.Command != "import" && line.Command != "set" && !std::filesystem::exists(hive))
        throw ERegistryException("Registry hive '" + hive + "' does not exist");
    TRegistry registry(hive);
    if (line.Command == "list") {
        CheckArgumentCount(line, 0, 1);
        List(registry, line, out);
    } else if (line.Command == "export") {
        CheckArgumentCount(line, 1, 2);
        Export(registry, line, out);
    } else if (line.Command == "import") {
        CheckArgumentCount(line, 0, 1);
        Import(registry, line, in, out);
    } else if (line.Command == "set") {
        CheckArgumentCount(line, 3, 3);
        Set(registry, line);
    } else if (line.Command == "delete-value") {
        CheckArgumentCount(line, 2, 2);
        DeleteValue(registry, line);
    } else if (line.Command == "delete-key") {
        CheckArgumentCount(line, 1, 1);
        DeleteKey(registry, line);
    } else {
        throw EUsage("unknown command '" + line.Command + "'");
    }
}

} // namespace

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
        err << "halvix-registry: " << error.what() << "\n\n" << Usage;
        return 2;
    } catch (const Exception& error) {
        err << "halvix-registry: " << error.what() << "\n";
        return 1;
    }
}

} // namespace halvix
