#include "desktop/pointer/KdeConfigFile.h"

#include "platform/os/fileio/RegularFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>

#include <optional>

namespace quillet::platform {

namespace {

QString PathOf(const std::string& file)
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') +
           QString::fromStdString(file);
}

// KDE's files are small; anything larger, or not a regular file, is not one of them.
constexpr std::size_t kMaxConfigBytes = 4 * 1024 * 1024;

// The file's lines (none for a missing file); nullopt when it exists but cannot be read, so that
// a write never replaces a file it could not read with only our group.
std::optional<QStringList> Lines(const QString& path)
{
    std::string bytes;
    switch (fileio::ReadRegularFile(path.toStdString(), kMaxConfigBytes, bytes)) {
    case fileio::ReadStatus::Missing: return QStringList();
    case fileio::ReadStatus::Failed: return std::nullopt;
    case fileio::ReadStatus::Ok: break;
    }
    QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The key's name on a line ("Key=Value", "Key[$i]=Value"), "" for other lines.
QString KeyOf(const QString& line)
{
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals <= 0 || line.startsWith(QLatin1Char('#')))
        return {};
    QString key = line.left(equals).trimmed();
    if (const qsizetype bracket = key.indexOf(QLatin1Char('[')); bracket > 0)
        key.truncate(bracket);
    return key;
}

// [first, end) of the group's lines after its header; first = -1 without the group.
std::pair<qsizetype, qsizetype> GroupRange(const QStringList& lines, const QString& group)
{
    const QString header = QLatin1Char('[') + group + QLatin1Char(']');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].trimmed() != header)
            continue;
        qsizetype end = i + 1;
        while (end < lines.size() && !lines[end].trimmed().startsWith(QLatin1Char('[')))
            ++end;
        return {i + 1, end};
    }
    return {-1, -1};
}

}  // namespace

std::string KdeConfigValue(const std::string& file, const std::string& group, const std::string& key)
{
    const QStringList lines = Lines(PathOf(file)).value_or(QStringList());
    const auto [first, end] = GroupRange(lines, QString::fromStdString(group));
    for (qsizetype i = first; first >= 0 && i < end; ++i)
        if (KeyOf(lines[i]) == QString::fromStdString(key))
            return lines[i].mid(lines[i].indexOf(QLatin1Char('=')) + 1).trimmed().toStdString();
    return {};
}

bool SetKdeConfigValue(const std::string& file, const std::string& group, const std::string& key,
                       const std::string& value)
{
    const QString path = PathOf(file);
    const std::optional<QStringList> read = Lines(path);
    if (!read)
        return false;
    QStringList lines = *read;
    const QString name = QString::fromStdString(key);
    const QString line = name + QLatin1Char('=') + QString::fromStdString(value);
    auto [first, end] = GroupRange(lines, QString::fromStdString(group));
    if (first < 0) {
        if (value.empty())
            return true;
        if (!lines.isEmpty() && !lines.last().isEmpty())
            lines << QString();
        lines << QLatin1Char('[') + QString::fromStdString(group) + QLatin1Char(']') << line;
    } else {
        qsizetype found = -1;
        for (qsizetype i = first; i < end && found < 0; ++i)
            if (KeyOf(lines[i]) == name)
                found = i;
        if (found >= 0 && value.empty()) {
            lines.removeAt(found);
            --end;
            // A group left without keys goes too, with the blank lines after it.
            bool keys = false;
            for (qsizetype i = first; i < end; ++i)
                keys = keys || !lines[i].trimmed().isEmpty();
            if (!keys) {
                lines.erase(lines.begin() + first - 1, lines.begin() + end);
                while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
                    lines.removeLast();
            }
        }
        else if (found >= 0)
            lines[found] = line;
        else if (!value.empty()) {
            // After the group's last key, before the blank lines that part it from the next.
            qsizetype at = end;
            while (at > first && lines[at - 1].trimmed().isEmpty())
                --at;
            lines.insert(at, line);
        }
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    return out.commit();
}

}  // namespace quillet::platform
