// The offscreen platform with one 1366x768 screen, the size of many laptops.
#include <QApplication>
#include <QTemporaryDir>

#include <fstream>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    QTemporaryDir dir;
    const QString config = dir.path() + QStringLiteral("/screens.json");
    std::ofstream(config.toStdString())
        << R"({"screens": [{"name": "laptop", "x": 0, "y": 0, "width": 1366, "height": 768, "logicalDpi": 96}]})";
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + config.toUtf8());
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
