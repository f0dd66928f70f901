#pragma once
// A program folder of the test's own with an English skin file and plain pictures, selected as
// the skin while it lives; the skin settings are put back afterwards. Error boxes are swallowed.

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "skin/values/SkinFile.h"
#include "skin/values/SkinPath.h"

namespace quillet::test {

class ScratchSkin {
public:
    // `ini` is the text of "Lan/skin_En.ini".
    explicit ScratchSkin(const char* ini)
    {
        QDir(dir_.path()).mkpath("Lan");
        QFile file(dir_.path() + "/Lan/skin_En.ini");
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ini);
        file.close();
        quillet::skin::SetSkinRoot(dir_.path().toStdString());
        quillet::skin::SelectSkinLanguage(1);
        quillet::skin::SetErrorBoxHandler([](QWidget*, const QString&) {});
    }
    ~ScratchSkin()
    {
        quillet::skin::SetErrorBoxHandler({});
        quillet::skin::SetSkinRoot("");
        quillet::skin::SetSkinFile("");
    }
    ScratchSkin(const ScratchSkin&) = delete;
    ScratchSkin& operator=(const ScratchSkin&) = delete;

    // Saves `image` as `name` below "skins/" (folders are made).
    void Save(const QString& name, const QImage& image) const
    {
        const QString path = dir_.path() + "/skins/" + name;
        QDir().mkpath(QFileInfo(path).path());
        EXPECT_TRUE(image.save(path)) << path.toStdString();
    }
    static QImage Solid(int w, int h, QColor c)
    {
        QImage img(w, h, QImage::Format_ARGB32);
        img.fill(c);
        return img;
    }

private:
    QTemporaryDir dir_;
};

}  // namespace quillet::test
