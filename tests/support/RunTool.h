#pragma once

#include <array>
#include <cstdio>
#include <string>

namespace orvex {

// What a command line tool prints on its standard output (jack_lsp,
// jack_connect); "" when it cannot be started.
inline std::string RunTool(const std::string& command) {
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return output;
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) output += buffer.data();
    ::pclose(pipe);
    return output;
}

}  // namespace orvex
