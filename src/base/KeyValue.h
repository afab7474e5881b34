#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvex {

// The program's text files (orvex.cfg, orvex-play.cfg, presets) are lines of
// a key, a colon and a value. A key matches only at the start of a line,
// lines with no known key are ignored, and bad values give per-key defaults.

// The lines of text, split on LF with a CR before it dropped, so that files
// written on any platform read the same. A last line without LF counts; an
// empty text has no lines.
std::vector<std::string> KeyValueLines(const std::string& text);

// line starts with key + ":" (case and all).
bool HasKey(const std::string& line, std::string_view key);

// The caller has found key + ":" at the start of line; these read the value
// after the colon and fall back to defaultValue as each reader defines. A
// number is read as a stream reads an int: white space first, a sign, digits
// up to the first non-digit; none, or one outside the int range, is bad.
int ReadIntValue(const std::string& key, const std::string& line, int defaultValue);
bool ReadBoolValue(const std::string& key, const std::string& line, bool defaultValue);
std::string ReadStringValue(const std::string& key, const std::string& line,
                            const std::string& defaultValue);

// The decimal digit at position in line, or -1 (also past the end).
int DigitAt(const std::string& line, std::size_t position);

}  // namespace orvex
