#pragma once

#include <optional>
#include <string>
#include <vector>

namespace orvex {

// What Save As learns about a name before it writes anything.
enum class PresetNameCheck {
    Invalid,  // empty, or would leave the preset directory
    Exists,   // a preset of that name is stored: overwriting needs a yes
    Free,
};

// The preset files of one mode: the directory programDirectory/presets/<id>/,
// one file per preset named after it, and the operations on them. Knows
// nothing of what a preset holds. Every name that does not pass the name
// check is refused by every operation, so no name reaches a file outside the
// mode's directory.
class PresetFiles {
public:
    // programDirectory gets a trailing separator when it has none.
    PresetFiles(const std::string& programDirectory, const std::string& modeId);

    const std::string& Root() const { return root; }
    const std::string& Directory() const { return directory; }

    // The name of the file a preset is stored in, for messages to the user.
    static std::string FileName(const std::string& presetName);

    // Not empty and no separator (slash, backslash or NUL).
    static bool IsValidName(const std::string& presetName);
    PresetNameCheck Check(const std::string& presetName) const;

    // "" first (no preset), then the names of the stored presets, sorted.
    // Creates nothing.
    std::vector<std::string> List() const;

    // True when the root and the mode's directory exist afterwards.
    bool EnsureDirectories() const;

    // The whole file; "" when no file of that name exists; nothing when one
    // exists but is no small regular file or cannot be read.
    std::optional<std::string> Read(const std::string& presetName) const;

    // Replaces the preset whole or not at all, creating the directories
    // first; the previous file survives any failure.
    bool Write(const std::string& presetName, const std::string& text) const;

    // True when the file was removed.
    bool Remove(const std::string& presetName) const;

private:
    std::string PathOf(const std::string& presetName) const;

    std::string root;
    std::string directory;
};

}  // namespace orvex
