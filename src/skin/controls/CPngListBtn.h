#pragma once
// The button built by the skin factory: alpha picture set over a backdrop cut from the
// window's background, optional icon set beside the label, several label layouts.

#include "skin/controls/CBitmapBtnEx.h"

namespace quillet::skin {

class CPngListBtn : public CBitmapBtnEx {
    Q_OBJECT
public:
    explicit CPngListBtn(QWidget* parent = nullptr);

    void setBackdrop(const QImage& backdrop);
    const QImage& backdrop() const { return backdrop_; }
    // Icon pictures (normal, over, down) drawn in rect at the left of the label.
    void setIconPictures(const QImage& normal, const QImage& over, const QImage& down, const QRect& rect);
    bool hasIcon() const { return !iconNormal_.isNull(); }
    // 2: icon and text centred together; anything else uses the alignment code.
    void setLabelLayout(int layout);
    // Whether CreateSkinButton has laid the button out before (it shows it only the first time).
    bool laidOutFromSkin() const { return laidOut_; }
    void setLaidOutFromSkin() { laidOut_ = true; }

protected:
    void paintBackdrop(QPainter& p) override;
    void paintLabel(QPainter& p, Face face) override;
    void paintIcon(QPainter& p, Face face) override;

private:
    QRect iconPlace() const;

    QImage backdrop_;
    QImage iconNormal_, iconOver_, iconDown_;
    QRect iconRect_;
    int layout_ = 0;
    bool laidOut_ = false;
};

}  // namespace quillet::skin
