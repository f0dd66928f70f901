#include "configurator/FirstPageKey.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QLocale>
#include <QScreen>

#include "configurator/WorkingStores.h"
#include "skin/values/SkinFile.h"
#include "skin/values/SkinPath.h"

namespace quillet::configurator {

namespace {

class KeyBuilder {
public:
    void add(const QString& text) { hash_.addData(text.toUtf8().append('\0')); }
    // Path, size and modification time: enough for pictures and program files.
    void addStat(const QString& path)
    {
        const QFileInfo info(path);
        add(path);
        add(info.exists() ? QStringLiteral("%1/%2").arg(info.size()).arg(info.lastModified().toMSecsSinceEpoch())
                          : QStringLiteral("-"));
    }
    // The whole content: a settings file can change within one timestamp tick.
    void addContent(const QString& path)
    {
        add(path);
        QFile file(path);
        if (QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly)) hash_.addData(&file);
        else add(QStringLiteral("-"));
    }
    void addFolder(const QString& folder)
    {
        QStringList files;
        QDirIterator it(folder, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) files << it.next();
        files.sort();
        for (const QString& f : files) addStat(f);
    }
    QString result() const { return QString::fromLatin1(hash_.result().toHex()); }

private:
    QCryptographicHash hash_{QCryptographicHash::Sha256};
};

}  // namespace

QString FirstPageKey(const WorkingStores& image, const QSize& size, const QString& backgroundKey)
{
    KeyBuilder key;
    key.add(QStringLiteral("first page 1"));
    key.addStat(QCoreApplication::applicationFilePath());
    key.add(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()));
    const QScreen* screen = QGuiApplication::primaryScreen();
    key.add(QString::number(screen ? screen->devicePixelRatio() : 1.0));
    key.add(QApplication::font().toString());
    key.add(QLocale::system().name());
    key.add(backgroundKey);
    const auto& paths = image.paths();
    for (const std::string& file : {paths.settings, paths.macros, paths.patterns})
        key.addContent(QString::fromStdString(file));
    key.add(QString::fromStdString(skin::SkinFile()));
    const QString root = QString::fromStdString(skin::SkinRoot());
    key.addFolder(root + QStringLiteral("/Lan"));
    key.addFolder(root + QStringLiteral("/skins"));
    for (const auto& profile : image.store().profiles) key.addStat(QString::fromStdString(profile.syncFilesPath));
    return key.result();
}

}  // namespace quillet::configurator
