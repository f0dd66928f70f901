#include "skin/controls/FocusMark.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStringList>

#include "skin/picture/SkinDraw.h"
#include "skin/values/SkinFile.h"

namespace quillet::skin {

namespace {
constexpr QColor kCoral{255, 103, 97};
constexpr int kWidth = 2;
}  // namespace

QColor FocusMarkColour()
{
    const QStringList parts = ToQString(ReadSkinValue("GLOBAL", "ACCENT")).split(QLatin1Char(','));
    if (parts.size() != 3) return kCoral;
    int rgb[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        rgb[i] = parts[i].trimmed().toInt(&ok);
        if (!ok || rgb[i] < 0 || rgb[i] > 255) return kCoral;
    }
    return QColor(rgb[0], rgb[1], rgb[2]);
}

void PaintFocusMark(QPainter& p, const QRect& rect)
{
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setBrush(Qt::NoBrush);
    QPen pen(FocusMarkColour(), kWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.drawRect(QRectF(rect).adjusted(kWidth / 2.0, kWidth / 2.0, -kWidth / 2.0, -kWidth / 2.0));
    p.restore();
}

bool IsActivationKey(const QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter: return e->modifiers() == Qt::NoModifier || e->modifiers() == Qt::KeypadModifier;
    default: return false;
    }
}

}  // namespace quillet::skin
