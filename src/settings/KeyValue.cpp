#include "settings/KeyValue.h"

#include <locale>
#include <sstream>

namespace orvex {

InvalidConversion::InvalidConversion(const std::string& text)
    : std::runtime_error("ConvertToInt(\"" + text + "\")") {}

int ConvertToInt(const std::string& text) {
    // Stream extraction gives the wanted rules for free: leading white space
    // is skipped, a sign is taken, reading ends at the first non-digit, and a
    // value outside the int range fails.
    std::istringstream stream(text);
    stream.imbue(std::locale::classic());
    int value = 0;
    if (!(stream >> value)) {
        throw InvalidConversion(text);
    }
    return value;
}

namespace {

// Everything after key + ":"; empty when the line ends at or before the colon.
std::string ValueAfterColon(const std::string& key, const std::string& line) {
    const std::size_t start = key.size() + 1;
    return start < line.size() ? line.substr(start) : std::string();
}

}  // namespace

int ReadIntValue(const std::string& key, const std::string& line, int defaultValue) {
    if (line.size() <= key.size()) {
        return defaultValue;
    }
    try {
        return ConvertToInt(ValueAfterColon(key, line));
    } catch (const InvalidConversion&) {
        return defaultValue;
    }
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
