/*
 * Builds the preset paths of one mode, programDirectory/presets/modeId/, when the object is made,
 * and keeps them fixed. Every read, write, check and removal joins that directory with a checked
 * name and the ".vxp" extension. A name is checked before the disk is touched. Write creates the
 * directories itself, while List and Read create nothing.
 */
#include "modes/PresetFiles.h"

#include <algorithm>
#include <filesystem>

#include "base/Paths.h"
#include "base/RegularFile.h"

namespace orvex {

namespace {

const std::string extension = ".vxp";
constexpr char separator = std::filesystem::path::preferred_separator;

// An empty path stays empty, so root becomes a relative "presets" directory. For example "/opt/x"
// becomes "/opt/x/" where the separator is '/'.
std::string WithSeparator(std::string path) {
    if (!path.empty() && path.back() != '/' && path.back() != separator) path += separator;
    return path;
}

}  // namespace

// With "/opt/x" and mode "blob", root is "/opt/x/presets/" and directory is
// "/opt/x/presets/blob/". modeId is not checked the way preset names are.
PresetFiles::PresetFiles(const std::string& programDirectory, const std::string& modeId)
    : root(WithSeparator(programDirectory) + "presets" + separator),
      directory(root + modeId + separator) {}

std::string PresetFiles::FileName(const std::string& presetName) { return presetName + extension; }

std::string PresetFiles::PathOf(const std::string& presetName) const {
    return directory + FileName(presetName);
}

bool PresetFiles::IsValidName(const std::string& presetName) {
    // The three-character constructor puts the NUL into the set; a plain literal would end at the
    // NUL and leave it out.
    return !presetName.empty() &&
           presetName.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

PresetNameCheck PresetFiles::Check(const std::string& presetName) const {
    if (!IsValidName(presetName)) return PresetNameCheck::Invalid;
    return FileExists(PathOf(presetName)) ? PresetNameCheck::Exists : PresetNameCheck::Free;
}

std::vector<std::string> PresetFiles::List() const {
    std::vector<std::string> names;
    std::error_code error;
    // A directory that cannot be opened, for instance one that does not exist yet, gives just the
    // leading "". An error while iterating stops the loop and keeps the names found so far.
    for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end;
         it.increment(error)) {
        if (!it->is_regular_file(error)) continue;
        const std::string fileName = it->path().filename().string();
        // The name must be at least one character long, so a file named only ".vxp" is skipped and
        // cannot collide with the "" entry.
        if (fileName.size() > extension.size() && fileName.ends_with(extension)) {
            names.push_back(fileName.substr(0, fileName.size() - extension.size()));
        }
    }
    std::sort(names.begin(), names.end());
    // The "" entry is inserted after sorting so that it always stays first.
    names.insert(names.begin(), "");
    return names;
}

bool PresetFiles::EnsureDirectories() const {
    // The root goes first because the mode's directory lies inside it; && skips the second step
    // when the first fails.
    return EnsureDirectory(root) && EnsureDirectory(directory);
}

std::optional<std::string> PresetFiles::Read(const std::string& presetName) const {
    if (!IsValidName(presetName)) return std::nullopt;
    const std::string path = PathOf(presetName);
    std::optional<std::string> text = ReadSmallRegularFile(path);
    // Only a preset that is not there at all reads as empty; anything else
    // that cannot be read (a FIFO, a directory, an oversized file) is an
    // unreadable preset.
    std::error_code error;
    // When exists itself reports an error, the result stays nullopt rather than becoming "".
    if (!text && !std::filesystem::exists(path, error) && !error) return std::string();
    return text;
}

bool PresetFiles::Write(const std::string& presetName, const std::string& text) const {
    if (!IsValidName(presetName) || !EnsureDirectories()) return false;
    return ReplaceFileContents(PathOf(presetName), text);
}

bool PresetFiles::Remove(const std::string& presetName) const {
    if (!IsValidName(presetName)) return false;
    std::error_code error;
    // The result is false both when no such file existed and on an error; the error_code overload
    // does not throw.
    return std::filesystem::remove(PathOf(presetName), error);
}

}  // namespace orvex
