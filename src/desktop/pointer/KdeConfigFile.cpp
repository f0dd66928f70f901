#include "desktop/pointer/KdeConfigFile.h"

#include "platform/os/fileio/RegularFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <optional>
#include <string_view>
#include <vector>

namespace quillet::platform {

namespace {

std::string PathOf(const std::string& file)
{
    return (QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') +
            QString::fromStdString(file))
        .toStdString();
}

// KDE's files are small; anything larger, or not a regular file, is not one of them.
constexpr std::size_t kMaxConfigBytes = 4 * 1024 * 1024;

// The file as its bytes split at each '\n' (kept out of the lines), so that a rewrite gives
// back every other byte as it was, whatever its encoding.
struct Lines {
    std::vector<std::string> lines;
    bool endsWithNewline = true;
};

// No lines for a missing file; nullopt when it exists but cannot be read, so that a write never
// replaces a file it could not read with only our group.
std::optional<Lines> Read(const std::string& path)
{
    std::string bytes;
    switch (fileio::ReadRegularFile(path, kMaxConfigBytes, bytes)) {
    case fileio::ReadStatus::Missing: return Lines{};
    case fileio::ReadStatus::Failed: return std::nullopt;
    case fileio::ReadStatus::Ok: break;
    }
    Lines file;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos) {
            file.lines.push_back(bytes.substr(start));
            file.endsWithNewline = false;
            break;
        }
        file.lines.push_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    return file;
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

bool IsHeader(std::string_view line)
{
    return Trimmed(line).starts_with('[');
}

// "[$i]"-style markers: "$" and letters, 'i' among them making it immutable.
bool ImmutableMarker(std::string_view marker)
{
    return marker.starts_with('$') && marker.find('i') != std::string_view::npos;
}

struct KeyLine {
    bool matches = false;
    bool immutable = false;
};

// Whether a line is the key's entry ("Key=", "Key[$i]=", "Key [$e] = "), not a translated one.
KeyLine MatchKey(std::string_view line, std::string_view key)
{
    KeyLine result;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos || Trimmed(line).starts_with('#'))
        return result;
    std::string_view left = Trimmed(line.substr(0, equals));
    const std::size_t bracket = left.find('[');
    if (Trimmed(left.substr(0, bracket)) != key)
        return result;
    for (std::string_view markers = bracket == std::string_view::npos ? "" : left.substr(bracket); !markers.empty();) {
        const std::size_t close = markers.find(']');
        if (!markers.starts_with('[') || close == std::string_view::npos)
            return result;
        const std::string_view marker = markers.substr(1, close - 1);
        if (!marker.starts_with('$'))
            return result;  // a translation, another key
        result.immutable = result.immutable || ImmutableMarker(marker);
        markers = Trimmed(markers.substr(close + 1));
    }
    result.matches = true;
    return result;
}

struct Group {
    std::ptrdiff_t first = -1;  // the first line after the header; -1 without the group
    std::ptrdiff_t end = -1;
    bool immutable = false;  // the group or the whole file
};

Group FindGroup(const std::vector<std::string>& lines, const std::string& group)
{
    Group found;
    const std::string header = "[" + group + "]";
    bool fileImmutable = false;
    bool seenHeader = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = Trimmed(lines[i]);
        if (!IsHeader(line))
            continue;
        // "[$i]" before the first group makes the whole file immutable.
        if (!seenHeader && line.size() > 2 && ImmutableMarker(line.substr(1, line.size() - 2)) && line.back() == ']') {
            fileImmutable = true;
            continue;
        }
        seenHeader = true;
        if (!line.starts_with(header))
            continue;
        std::string_view rest = Trimmed(line.substr(header.size()));
        bool immutable = false;
        if (rest.starts_with("[") && rest.ends_with("]") && ImmutableMarker(rest.substr(1, rest.size() - 2))) {
            immutable = true;
            rest = {};
        }
        if (!rest.empty())
            continue;
        std::size_t end = i + 1;
        while (end < lines.size() && !IsHeader(lines[end]))
            ++end;
        found = {static_cast<std::ptrdiff_t>(i + 1), static_cast<std::ptrdiff_t>(end), immutable};
        break;
    }
    found.immutable = found.immutable || fileImmutable;
    return found;
}

// The key's line in the group, -1 when it has none.
std::ptrdiff_t FindKey(const std::vector<std::string>& lines, const Group& group, const std::string& key,
                       bool& immutable)
{
    for (std::ptrdiff_t i = group.first; group.first >= 0 && i < group.end; ++i)
        if (const KeyLine match = MatchKey(lines[static_cast<std::size_t>(i)], key); match.matches) {
            immutable = match.immutable;
            return i;
        }
    return -1;
}

bool Blank(const std::string& line)
{
    return Trimmed(line).empty();
}

}  // namespace

std::string KdeConfigValue(const std::string& file, const std::string& group, const std::string& key)
{
    const Lines read = Read(PathOf(file)).value_or(Lines{});
    const Group g = FindGroup(read.lines, group);
    bool immutable = false;
    const std::ptrdiff_t at = FindKey(read.lines, g, key, immutable);
    if (at < 0)
        return {};
    const std::string& line = read.lines[static_cast<std::size_t>(at)];
    return std::string(Trimmed(std::string_view(line).substr(line.find('=') + 1)));
}

bool KdeConfigImmutable(const std::string& file, const std::string& group, const std::string& key)
{
    const Lines read = Read(PathOf(file)).value_or(Lines{});
    const Group g = FindGroup(read.lines, group);
    bool immutable = false;
    FindKey(read.lines, g, key, immutable);
    return g.immutable || immutable;
}

KdeWrite SetKdeConfigValue(const std::string& file, const std::string& group, const std::string& key,
                           const std::string& value)
{
    const std::string path = PathOf(file);
    std::optional<Lines> read = Read(path);
    if (!read)
        return KdeWrite::Failed;
    std::vector<std::string>& lines = read->lines;
    Group g = FindGroup(lines, group);
    bool immutable = false;
    const std::ptrdiff_t found = FindKey(lines, g, key, immutable);
    if (g.immutable || immutable)
        return KdeWrite::Immutable;
    if (g.first < 0) {
        if (value.empty())
            return KdeWrite::Written;
        if (!lines.empty() && !Blank(lines.back()))
            lines.emplace_back();
        read->endsWithNewline = true;
        lines.push_back("[" + group + "]");
        lines.push_back(key + "=" + value);
    } else if (found >= 0 && value.empty()) {
        lines.erase(lines.begin() + found);
        --g.end;
        // A group left without keys goes too, with the blank lines after it.
        bool keys = false;
        for (std::ptrdiff_t i = g.first; i < g.end; ++i)
            keys = keys || !Blank(lines[static_cast<std::size_t>(i)]);
        if (!keys) {
            lines.erase(lines.begin() + g.first - 1, lines.begin() + g.end);
            while (!lines.empty() && Blank(lines.back()))
                lines.pop_back();
        }
    } else if (found >= 0) {
        // Only the value changes: the key's spelling and its markers stay.
        std::string& line = lines[static_cast<std::size_t>(found)];
        line = line.substr(0, line.find('=') + 1) + value;
    } else if (!value.empty()) {
        // After the group's last key, before the blank lines that part it from the next.
        std::ptrdiff_t at = g.end;
        while (at > g.first && Blank(lines[static_cast<std::size_t>(at - 1)]))
            --at;
        lines.insert(lines.begin() + at, key + "=" + value);
    } else {
        return KdeWrite::Written;
    }
    std::string bytes;
    for (std::size_t i = 0; i < lines.size(); ++i)
        bytes += lines[i] + (i + 1 < lines.size() || read->endsWithNewline ? "\n" : "");
    const QString target = QString::fromStdString(path);
    QDir().mkpath(QFileInfo(target).absolutePath());
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return KdeWrite::Failed;
    out.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return out.commit() ? KdeWrite::Written : KdeWrite::Failed;
}

}  // namespace quillet::platform
