// A stand-in Chromium-family browser for the tests: it answers the DevTools protocol on
// descriptors 3 (commands) and 4 (answers) as a browser does, opens no window, and writes
// one line per event to the file named by --stand-in-log=FILE: "start <pid>", then each
// command as "<method>" or "<method> <url>" when it has one. It ends when its pipe closes.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

json Answer(const std::string& method, int serial) {
    if (method == "Browser.getVersion") return {{"product", "StandIn/1"}};
    if (method == "Target.createTarget") return {{"targetId", "T" + std::to_string(serial)}};
    if (method == "Target.attachToTarget") return {{"sessionId", "S" + std::to_string(serial)}};
    if (method == "Browser.getWindowForTarget")
        return {{"windowId", 1}, {"bounds", {{"windowState", "normal"}}}};
    return json::object();
}

bool Send(const json& message) {
    const std::string text = message.dump() + '\0';
    for (size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(4, text.data() + done, text.size() - done);
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    std::string logFile;
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]).rfind("--stand-in-log=", 0) == 0) logFile = argv[i] + 15;
    std::ofstream log(logFile, std::ios::app);
    log << "start " << ::getpid() << std::endl;
    std::string buffer;
    char chunk[65536];
    int serial = 0;
    for (ssize_t n; (n = ::read(3, chunk, sizeof chunk)) > 0;) {
        buffer.append(chunk, static_cast<size_t>(n));
        for (size_t end; (end = buffer.find('\0')) != std::string::npos; buffer.erase(0, end + 1)) {
            const json command = json::parse(buffer.substr(0, end), nullptr, false);
            if (!command.is_object()) continue;
            const std::string method = command.value("method", "");
            const json params = command.value("params", json::object());
            log << method << (params.contains("url") ? " " + params["url"].get<std::string>() : "")
                << std::endl;
            json answer = {{"id", command.value("id", 0)}, {"result", Answer(method, ++serial)}};
            if (command.contains("sessionId")) answer["sessionId"] = command["sessionId"];
            if (!Send(answer)) return 1;
        }
    }
    log << "end" << std::endl;
    return 0;
}
