#pragma once
// A skinned button whose file picture is drawn with black as the transparent colour, 5 px in.

#include "skin/controls/CBitmapBtn.h"

namespace quillet::skin {

class CBitmapBtnEx : public CBitmapBtn {
    Q_OBJECT
public:
    explicit CBitmapBtnEx(QWidget* parent = nullptr);

protected:
    void paintFilePicture(QPainter& p) override;

private:
    QImage keyed_, keyedSelected_;
    qint64 keyedFrom_ = 0, keyedSelectedFrom_ = 0;
};

}  // namespace quillet::skin
