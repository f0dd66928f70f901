#pragma once
// A temporary program folder with the test skin: the INI from tests/fixtures/skin_toolkit
// and small pictures drawn here.

#include <QColor>
#include <QImage>
#include <QString>
#include <QTemporaryDir>

class FixtureSkin {
public:
    FixtureSkin();
    ~FixtureSkin();

    QString root() const { return dir_.path(); }
    QString path(const QString& relative) const { return dir_.path() + "/" + relative; }
    void writePicture(const QString& relative, const QImage& image) const;
    void remove(const QString& relative) const;

    // Solid colours of the button picture states.
    static QColor StateColor(int state);  // 0 normal, 1 over, 2 down, 3 disabled

private:
    QTemporaryDir dir_;
};

QImage Solid(int w, int h, QColor c);
