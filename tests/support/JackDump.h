#pragma once

// Reads what jack_midi_dump received on the private JACK server that the
// orvex_jack test fixture starts (tests/support/JackFixture.cmake).
//
// A test registered with the fixture finds in its environment:
//   JACK_DEFAULT_SERVER    the private server; every JACK client of the
//                          process (RtMidi too) connects to it
//   ORVEX_JACK_DUMP_PORT   the dump's input port, e.g. "orvex-dump:input"
//   ORVEX_JACK_DUMP_FILE   the dump's output, one received message a line
//
//   auto dump = orvex::JackDump::FromEnvironment();
//   if (!dump) GTEST_SKIP() << "needs the orvex_jack fixture";
//   const auto mark = dump->Count();
//   ... send through the port listed as dump->ListedName() ...
//   EXPECT_EQ(dump->BytesAfter(mark, expectedMessageCount), expectedBytes);
//
// Several tests share one dump, so each reads only what arrived after its
// mark; the fixture's RESOURCE_LOCK keeps them from running at once.

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace orvex {

class JackDump {
public:
    using Message = std::vector<std::uint8_t>;

    static std::optional<JackDump> FromEnvironment() {
        const char* file = std::getenv("ORVEX_JACK_DUMP_FILE");
        const char* port = std::getenv("ORVEX_JACK_DUMP_PORT");
        const char* server = std::getenv("JACK_DEFAULT_SERVER");
        if (file == nullptr || port == nullptr || server == nullptr) return std::nullopt;
        return JackDump(file, port);
    }

    JackDump(std::string dumpFile, std::string portName)
        : dumpFile(std::move(dumpFile)), portName(std::move(portName)) {}

    // The dump's JACK port, "client:input".
    const std::string& PortName() const { return portName; }

    // The name under which the program's MIDI device list shows the dump.
    std::string ListedName() const { return "JACK: " + portName; }

    // Every message received so far, in order.
    std::vector<Message> Messages() const { return Parse(dumpFile); }

    std::size_t Count() const { return Messages().size(); }

    // The messages received after the first `mark`, once at least `count` of
    // them are there. Delivery through JACK is asynchronous, so this waits,
    // but at most `limit`; then it returns what has arrived (and the test's
    // comparison fails). To prove that nothing else was sent, send a last
    // message of your own and expect it to be the last one.
    std::vector<Message> MessagesAfter(
        std::size_t mark, std::size_t count,
        std::chrono::milliseconds limit = std::chrono::seconds(10)) const {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        for (;;) {
            auto messages = Messages();
            const bool complete = messages.size() >= mark + count;
            if (complete || std::chrono::steady_clock::now() >= deadline) {
                if (messages.size() <= mark) return {};
                return {messages.begin() + static_cast<std::ptrdiff_t>(mark), messages.end()};
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    // The same as one byte stream.
    std::vector<std::uint8_t> BytesAfter(
        std::size_t mark, std::size_t count,
        std::chrono::milliseconds limit = std::chrono::seconds(10)) const {
        std::vector<std::uint8_t> bytes;
        for (const auto& message : MessagesAfter(mark, count, limit)) {
            bytes.insert(bytes.end(), message.begin(), message.end());
        }
        return bytes;
    }

    // jack_midi_dump writes "   0: 9f 3c 64 note on  (channel 15): ...": a
    // time stamp, a colon, the bytes in hex, then a description. Only whole
    // lines count; the last one may still be being written.
    static std::vector<Message> Parse(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        const std::string text = content.str();

        std::vector<Message> messages;
        std::size_t start = 0;
        for (auto end = text.find('\n'); end != std::string::npos;
             start = end + 1, end = text.find('\n', start)) {
            const std::string line = text.substr(start, end - start);
            const auto colon = line.find(':');
            if (colon == std::string::npos) continue;
            std::istringstream words(line.substr(colon + 1));
            Message message;
            std::string word;
            while (words >> word && IsHexByte(word)) {
                message.push_back(static_cast<std::uint8_t>(std::stoi(word, nullptr, 16)));
            }
            if (!message.empty()) messages.push_back(std::move(message));
        }
        return messages;
    }

private:
    static bool IsHexByte(const std::string& word) {
        auto isHex = [](char c) {
            return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        };
        return word.size() == 2 && isHex(word[0]) && isHex(word[1]);
    }

    std::string dumpFile;
    std::string portName;
};

}  // namespace orvex
