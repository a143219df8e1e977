#pragma once
// The picture control: shows a picture shrunk to fit (never enlarged), centred, on
// its background colour, painted off-screen and copied in one step.
#include <QAbstractButton>
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QRect>

class CImageControl : public QAbstractButton {
    Q_OBJECT
public:
    explicit CImageControl(QWidget* parent = nullptr);
    // False when the file cannot be read; the control then holds no picture.
    bool LoadFile(const QString& path);
    // A bitmap resource by number (controls/bitmaps.h); false when unknown.
    bool LoadBitmap(int id);
    void SetImage(const QImage& image);
    void Clear();
    void SetBkColor(QColor colour);
    bool HasPicture() const { return !image_.isNull(); }
    QSize PictureSize() const { return image_.size(); }

    // Where a picture of the given size is drawn in a client of the given size.
    static QRect FitRect(QSize picture, QSize client);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QImage image_;
    QPixmap scaled_;  // the picture at its drawn size, made once per size
    QColor background_{255, 255, 255};
};
