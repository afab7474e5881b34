#pragma once

#include <stdexcept>
#include <string>

namespace orvex {

// Thrown by ConvertToInt; the message is ConvertToInt("text").
class InvalidConversion : public std::runtime_error {
public:
    explicit InvalidConversion(const std::string& text);
};

int ConvertToInt(const std::string& text);

// The caller has found key + ":" at the start of line; these read the value
// after the colon and fall back to defaultValue as each reader defines.
int ReadIntValue(const std::string& key, const std::string& line, int defaultValue);
bool ReadBoolValue(const std::string& key, const std::string& line, bool defaultValue);
std::string ReadStringValue(const std::string& key, const std::string& line,
                            const std::string& defaultValue);

// The decimal digit at position in line, or -1 (also past the end).
int DigitAt(const std::string& line, std::size_t position);

}  // namespace orvex
