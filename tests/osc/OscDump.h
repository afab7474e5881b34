/*
 * Runs the oscdump receiver as a child process with its standard output sent to a file.
 * Construction spawns it and waits until its port is taken; WaitFor polls the file until a text
 * appears, and Stop ends the process. A failed spawn leaves pid at -1, and every method then
 * treats the receiver as not running.
 */
#pragma once

// liblo's oscdump, a real OSC client, listening on a port and writing what
// it receives to a file, one message a line.

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

// posix_spawnp is given this process's environment so the child finds the same PATH.
extern char** environ;

namespace orvex::test {

class OscDump {
public:
    OscDump(int port, std::string outputPath) : path(std::move(outputPath)) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The file is truncated when the child opens it, so output from an earlier run cannot
        // satisfy WaitFor.
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, path.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const std::string portText = std::to_string(port);
        char* argv[] = {const_cast<char*>("oscdump"), const_cast<char*>("-L"),
                        const_cast<char*>(portText.c_str()), nullptr};
        // posix_spawnp searches PATH for oscdump.
        if (::posix_spawnp(&pid, "oscdump", &actions, nullptr, argv, environ) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        // Skipped when nothing was spawned, so a missing oscdump costs no five-second wait.
        if (pid > 0) WaitUntilListening(port);
    }
    ~OscDump() { Stop(); }
    OscDump(const OscDump&) = delete;
    OscDump& operator=(const OscDump&) = delete;

    bool Running() const { return pid > 0; }

    // Waits up to five seconds for text to appear in the output.
    bool WaitFor(const std::string& text) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < deadline) {
            // The whole file is read again on each pass, so text split across writes is still
            // found.
            if (Output().find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    std::string Output() const {
        std::ifstream file(path);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    void Stop() {
        if (pid <= 0) return;
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
        // Clearing pid makes a second Stop, such as the destructor's, do nothing.
        pid = -1;
    }

private:
    // The port is taken once oscdump has bound it.
    static void WaitUntilListening(int port) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < deadline) {
            const int probe = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            address.sin_port = htons(static_cast<std::uint16_t>(port));
            const bool free =
                ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
            ::close(probe);
            if (!free) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    std::string path;
    pid_t pid = -1;
};

}  // namespace orvex::test
