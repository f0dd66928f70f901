#pragma once
// The owner-drawn skinned button every clickable element is built from: one picture per
// state, a label over it, click/double-click/hold notifications to the parent window.
//
// The family, each adding one thing to the one it derives from:
//   CBitmapBtn    state pictures, label, notifications
//   CBitmapBtnEx  its file picture drawn with black as the transparent colour, 5 px in
//   CBitmapBtn2   tells the parent when the pointer enters it (MsgButtonHover)
//   CColorBtn2    a colour swatch: grey pictures recoloured, chained so one call tints a row
//   CPngListBtn and CBitmapListBtn (from CBitmapBtnEx): the skin factory's button and a
//   drop-down menu's row

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QString>

#include "platform/window/messages/MessageWindow.h"

namespace quillet::skin {

class CBitmapBtn : public window::MessageWindow {
    Q_OBJECT
public:
    enum class Face { Normal, Over, Down, Disabled, Selected };
    // What the button is to a screen reader. A switch is on or off (setSwitchOn); a choice
    // (one of a group: a profile, an editor option) and a page tab are chosen when selected,
    // and the arrows move to the neighbouring one of the same kind and group and pick it.
    enum class Spoken { Button, Switch, Choice, PageTab, MenuItem };

    explicit CBitmapBtn(QWidget* parent = nullptr);

    // The state pictures, drawn at (0, 0). A null over/down/disabled picture shows normal.
    void setStatePictures(const QImage& normal, const QImage& over, const QImage& down, const QImage& disabled);
    void setSelectedDisabledPicture(const QImage& picture) { selectedDisabled_ = picture; update(); }
    // Cuts the four state pictures at this button's rectangle out of whole-window pictures.
    void cutStatePictures(const QImage& normal, const QImage& over, const QImage& down, const QImage& disabled);
    // A picture file drawn scaled over the button when the label is empty (null clears it).
    void setFilePicture(const QImage& picture, const QImage& selectedPicture = {});

    // Label, icon width reserved at its left, and a number (-1 none); repaints only on change.
    // The label (or, without one, the tooltip) is also the button's accessible name.
    void setLabel(const QString& text, int iconWidth = 0, int number = -1);
    QString label() const { return label_; }
    int number() const { return number_; }
    void setLabelColors(QColor normal, QColor over);
    void setLabelColor(Face face, QColor color);
    QColor labelColor(Face face) const;
    void setBold(bool bold);
    void setFontHeight(int height);
    int fontHeight() const { return fontHeight_; }
    // 0 left after the icon, 1 centred, 8 bottom-centred 12 px above the bottom edge,
    // 100 centred within the margins, anything else right-aligned.
    void setAlignment(int code);
    void setLabelMargin(int left, int verticalOffset);
    void setTooltipText(const QString& text) { setToolTip(text); }
    // What a screen reader says for the button: its name while it shows no label and has no
    // tooltip, else the description read after the label. From the language file.
    void setSpokenName(const QString& text);
    QString spokenName() const { return spoken_; }
    // What a screen reader says instead of the shown label (a menu's "X" is a stage that is off).
    void setSpokenLabel(const QString& text);

    void setSelected(bool selected);
    bool selected() const { return selected_; }
    void setSpokenRole(Spoken role, int group = 0) { spokenRole_ = role; spokenGroup_ = group; }
    Spoken spokenRole() const { return spokenRole_; }
    int spokenGroup() const { return spokenGroup_; }
    // A switch shows its state by which button of its pair is shown, not by its picture.
    void setSwitchOn(bool on);
    bool switchOn() const { return switchOn_; }
    // Paints and clicks as `other` (the other button of a switch pair, hidden at the same place)
    // while set, so the focus can stay on this one; null: as itself.
    void setShownAs(CBitmapBtn* other);
    CBitmapBtn* shownAs() const { return shownAs_; }
    void setToggleMode(bool on) { toggle_ = on; }
    bool toggleMode() const { return toggle_; }
    void setHoldRepeat(bool on) { holdRepeat_ = on; }

    // A click as the user's (accessibility tools press buttons this way); no 500 ms rule.
    void click() { notifyClick(); }

    bool hovered() const { return hover_; }
    bool pressed() const { return pressed_; }
    // The picture that the next paint shows.
    Face currentFace() const;
    const QImage& facePicture(Face face) const;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool event(QEvent* e) override;

    // Drawing steps, in order; subclasses replace the ones they draw differently.
    virtual void paintBackdrop(QPainter&) {}
    virtual void paintFace(QPainter& p, Face face);
    virtual void paintFilePicture(QPainter& p);
    virtual void paintLabel(QPainter& p, Face face);
    virtual void paintIcon(QPainter&, Face) {}
    // The label font (subclasses may force a height).
    virtual QFont labelFont() const;
    // Sends the click notification; toggles first in toggle mode.
    virtual void notifyClick();

    void setHovered(bool hover);
    void sendCommand(quint16 code);
    // The accessible name follows the label, or the tooltip while there is no label.
    void updateAccessibleName();
    // Left/Up or Right/Down on a choice or page tab: its neighbour takes the focus and is picked.
    bool moveToNeighbour(int step);

    QImage normal_, over_, down_, disabled_, selectedDisabled_;
    QImage file_, fileSelected_;
    QString label_;
    QString spoken_;
    QString spokenLabel_;
    int iconWidth_ = 0;
    int number_ = -1;
    QColor colors_[5];
    int fontHeight_ = 19;
    int weight_ = 400;
    int alignment_ = 0;
    int marginLeft_ = 12;
    int marginTop_ = 0;
    bool selected_ = false;
    bool toggle_ = false;
    bool holdRepeat_ = false;
    QPointer<CBitmapBtn> shownAs_;
    Spoken spokenRole_ = Spoken::Button;
    int spokenGroup_ = 0;
    bool switchOn_ = false;
    bool hover_ = false;
    bool pressed_ = false;
    bool pressedInside_ = false;
    qint64 lastClick_ = 0;
};

// The shown buttons of the same spoken role and group as `member` (itself included), with the
// same parent, in reading order.
QList<CBitmapBtn*> SpokenGroup(const CBitmapBtn* member);

// Selects the clicked button of a group and clears the others; the group's buttons are
// choices to a screen reader.
void SetRadioGroup(const QList<CBitmapBtn*>& group, const QObject* clicked);

}  // namespace quillet::skin
