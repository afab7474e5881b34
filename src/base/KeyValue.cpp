#include "base/KeyValue.h"

#include <locale>
#include <sstream>

namespace orvex {

namespace {

// Everything after key + ":"; empty when the line ends at or before the colon.
std::string ValueAfterColon(const std::string& key, const std::string& line) {
    const std::size_t start = key.size() + 1;
    return start < line.size() ? line.substr(start) : std::string();
}

}  // namespace

std::vector<std::string> KeyValueLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

bool HasKey(const std::string& line, std::string_view key) {
    return line.size() > key.size() && line.starts_with(key) && line[key.size()] == ':';
}

int ReadIntValue(const std::string& key, const std::string& line, int defaultValue) {
    if (line.size() <= key.size()) {
        return defaultValue;
    }
    // Stream extraction gives the wanted rules for free: leading white space
    // is skipped, a sign is taken, reading ends at the first non-digit, and a
    // value outside the int range fails.
    std::istringstream stream(ValueAfterColon(key, line));
    stream.imbue(std::locale::classic());
    int value = 0;
    return stream >> value ? value : defaultValue;
}

bool ReadBoolValue(const std::string& key, const std::string& line, bool defaultValue) {
    // Exactly one character after the colon, and only "0" or "1".
    if (line.size() != key.size() + 2) {
        return defaultValue;
    }
    const char value = line[key.size() + 1];
    if (value == '0') {
        return false;
    }
    if (value == '1') {
        return true;
    }
    return defaultValue;
}

std::string ReadStringValue(const std::string& key, const std::string& line,
                            const std::string& defaultValue) {
    if (line.size() <= key.size()) {
        return defaultValue;
    }
    return ValueAfterColon(key, line);
}

int DigitAt(const std::string& line, std::size_t position) {
    if (position >= line.size() || line[position] < '0' || line[position] > '9') return -1;
    return line[position] - '0';
}

}  // namespace orvex
