#include "outputs/AviFrameRate.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace orvex {

namespace {

// The header list of a file this program writes is a few kilobytes; anything
// claiming more is no such file.
constexpr std::uint32_t headerListLimit = 1024 * 1024;

// The stream's rate is told as rate / scale: thousandths of a frame per
// second keep a measured rate such as 29.97 exact enough.
constexpr std::uint32_t rateScale = 1000;

std::uint32_t Read32(const std::string& bytes, std::size_t offset) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data() + offset);
    return static_cast<std::uint32_t>(data[0]) | static_cast<std::uint32_t>(data[1]) << 8 |
           static_cast<std::uint32_t>(data[2]) << 16 | static_cast<std::uint32_t>(data[3]) << 24;
}

bool Is(const std::string& bytes, std::size_t offset, const char* fourCc) {
    return bytes.compare(offset, 4, fourCc, 4) == 0;
}

bool Write32(int descriptor, std::uint64_t offset, std::uint32_t value) {
    const unsigned char bytes[4] = {
        static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
        static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
    return ::pwrite(descriptor, bytes, sizeof bytes, static_cast<off_t>(offset)) ==
           static_cast<ssize_t>(sizeof bytes);
}

// value rounded into the range of a header field, never 0 (a rate or time
// of 0 would stop a player).
std::uint32_t Clamp32(double value) {
    const double largest = std::numeric_limits<std::uint32_t>::max();
    return static_cast<std::uint32_t>(std::llround(std::clamp(value, 1.0, largest)));
}

// Where the rate fields lie in the file, found in the 'hdrl' list.
struct RateFields {
    std::optional<std::uint64_t> microSecondsPerFrame;  // 'avih'
    std::optional<std::uint64_t> streamScale;           // 'strh' of the video
    std::optional<std::uint64_t> refreshRate;           // its 'vprp', if any
};

// Calls visit(id, dataOffset, size) for each chunk of the list whose data
// (after the list type) spans [begin, end) of bytes; false when a chunk
// runs past the end.
template <typename Visit>
bool ForEachChunk(const std::string& bytes, std::size_t begin, std::size_t end, Visit visit) {
    std::size_t position = begin;
    while (position + 8 <= end) {
        const std::uint32_t size = Read32(bytes, position + 4);
        const std::size_t data = position + 8;
        if (size > end - data) return false;
        visit(position, data, size);
        position = data + size + (size & 1);  // chunks are padded to even sizes
    }
    return true;
}

// hdrl holds the list's data from its type on; base is its place in the file.
std::optional<RateFields> FindRateFields(const std::string& hdrl, std::uint64_t base) {
    RateFields fields;
    const bool whole = ForEachChunk(
        hdrl, 4, hdrl.size(), [&](std::size_t id, std::size_t data, std::uint32_t size) {
            if (Is(hdrl, id, "avih") && size >= 4) {
                fields.microSecondsPerFrame = base + data;
            } else if (Is(hdrl, id, "LIST") && size >= 4 && Is(hdrl, data, "strl") &&
                       !fields.streamScale) {
                std::optional<std::uint64_t> scale;
                std::optional<std::uint64_t> refresh;
                ForEachChunk(
                    hdrl, data + 4, data + size,
                    [&](std::size_t inner, std::size_t innerData, std::uint32_t innerSize) {
                        if (Is(hdrl, inner, "strh") && innerSize >= 28 &&
                            Is(hdrl, innerData, "vids")) {
                            scale = base + innerData + 20;
                        } else if (Is(hdrl, inner, "vprp") && innerSize >= 12) {
                            refresh = base + innerData + 8;
                        }
                    });
                if (scale) {
                    fields.streamScale = scale;
                    fields.refreshRate = refresh;
                }
            }
        });
    if (!whole || !fields.microSecondsPerFrame || !fields.streamScale) return std::nullopt;
    return fields;
}

}  // namespace

bool RewriteAviFrameRate(int descriptor, double framesPerSecond) {
    if (!(framesPerSecond > 0) || !std::isfinite(framesPerSecond)) return false;
    // RIFF size 'AVI ' LIST size 'hdrl': the header list comes first.
    std::string head(24, '\0');
    if (::pread(descriptor, head.data(), head.size(), 0) != static_cast<ssize_t>(head.size()) ||
        !Is(head, 0, "RIFF") || !Is(head, 8, "AVI ") || !Is(head, 12, "LIST") ||
        !Is(head, 20, "hdrl")) {
        return false;
    }
    const std::uint32_t listSize = Read32(head, 16);
    if (listSize < 4 || listSize > headerListLimit) return false;
    std::string hdrl(listSize, '\0');
    const std::uint64_t hdrlStart = 20;
    if (::pread(descriptor, hdrl.data(), hdrl.size(), hdrlStart) !=
        static_cast<ssize_t>(hdrl.size())) {
        return false;
    }
    const std::optional<RateFields> fields = FindRateFields(hdrl, hdrlStart);
    if (!fields) return false;

    const std::uint32_t rate = Clamp32(framesPerSecond * rateScale);
    const double exact = static_cast<double>(rate) / rateScale;
    // The stream header first: that is what players go by.
    bool written = Write32(descriptor, *fields->streamScale, rateScale) &&
                   Write32(descriptor, *fields->streamScale + 4, rate) &&
                   Write32(descriptor, *fields->microSecondsPerFrame, Clamp32(1e6 / exact));
    if (written && fields->refreshRate) {
        written = Write32(descriptor, *fields->refreshRate, Clamp32(exact));
    }
    return written;
}

}  // namespace orvex
