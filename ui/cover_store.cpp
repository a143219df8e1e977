/*
 * Makes fixed-size thumbnails of picture files, shows them in an icon list, and runs the cover
 * choice dialog over the picture folder. CJPGImageList keeps each thumbnail once, keyed by the
 * lower-cased path. CJPGListCtrl asks it for one per item and counts the files that fail, so the
 * dialog can warn once. Adding a file goes through the catalogue's AddCoverFile with a decode
 * check at thumbnail size. A replaced file is refreshed by forgetting its cached thumbnail first,
 * and OnOK turns the selected item's text back into the chosen cover name.
 */
#include "ui/cover_store.h"

#include <QBuffer>
#include <QImageReader>
#include <QMetaObject>
#include <QPainter>

#include "app/folders.h"
#include "app/format_text.h"
#include "app/text_ids.h"
#include "app/ui_port.h"
#include "catalogue/cover_path.h"
#include "catalogue/cover_store.h"
#include "controls/qt_file_path.h"
#include "controls/text_1252.h"
#include "controls/upright_picture.h"
#include "resources/dialogs/cover_choice.h"
#include "resources/string_table.h"

namespace {

enum : int { kTextNoBitmap = 38553, kTextJpegFilter = 38554 };

// Decodes the bytes at thumbnail size, which is enough to know they are a picture.
bool DecodesAsPicture(const std::string& bytes, QSize box) {
    // fromRawData wraps the string's bytes without copying, which holds because bytes outlives
    // every use inside this function. Scaling the read keeps the check cheap for large files; a
    // size the reader cannot tell leaves a full decode.
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize fit = CJPGImageList::FitSize(reader.size(), box);
    if (!fit.isEmpty()) reader.setScaledSize(fit);
    return !reader.read().isNull();
}

}  // namespace

QSize CJPGImageList::FitSize(QSize picture, QSize box) {
    if (picture.isEmpty()) return {};
    // The smaller of the two ratios shrinks the picture, and a picture that fits keeps scale 1.
    // For example, 200×100 in 64×64 gives sx 0.32 and sy 0.64, so 64×32. A 100×200 picture gives
    // 32×64. A 40×30 picture stays 40×30.
    const double sx = double(box.width()) / picture.width();
    const double sy = double(box.height()) / picture.height();
    double s = 1.0;
    if (sy >= sx && sx <= 1)
        s = sx;
    else if (sy < sx && sy < 1)
        s = sy;
    return {int(picture.width() * s), int(picture.height() * s)};
}

int CJPGImageList::MakeThumbnail(const QString& path) {
    // A path already made returns its cached index; since the key is lower-cased, paths differing
    // only in case share one thumbnail.
    if (auto it = index_.constFind(path.toLower()); it != index_.constEnd()) return *it;
    QImage box(box_, QImage::Format_RGB32);
    if (box.isNull()) {
        SystemMessageBox(LoadString(kTextNoBitmap));
        return -1;
    }
    UprightPictureReader reader(path);
    const QSize natural = reader.Size();
    const QSize fit = FitSize(natural, box_);
    // Decoding at the drawn size keeps a large photo from costing a full decode.
    if (fit.isValid() && fit != natural) reader.SetScaledSize(fit);
    QImage picture = reader.Read();
    if (picture.isNull()) return -1;
    // The reader may not honour the scaled size, so a picture that comes back at another size is
    // scaled to fit here.
    if (picture.size() != fit && fit.isValid())
        picture = picture.scaled(fit, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The picture is centred on a white box of the full thumbnail size, so every icon is the same
    // size. For example, 64×32 in 64×64 is drawn at y 16. The painter's scope ends before the box
    // becomes a pixmap.
    box.fill(Qt::white);
    {
        QPainter p(&box);
        p.drawImage(QPoint(std::max(0, (box_.width() - picture.width()) / 2),
                           std::max(0, (box_.height() - picture.height()) / 2)),
                    picture);
    }
    images_.push_back(QPixmap::fromImage(box));
    // The new thumbnail's index is the last position in images_.
    index_.insert(path.toLower(), images_.size() - 1);
    return images_.size() - 1;
}

QPixmap CJPGImageList::Placeholder() const {
    QPixmap box(box_);
    box.fill(QColor(0xE0, 0xE0, 0xE0));
    QPainter p(&box);
    p.setPen(QPen(QColor(0x80, 0x80, 0x80), 2));
    // Inset by one pixel so the two-pixel pen's border and cross stay inside the box.
    const QRect r = QRect(QPoint(0, 0), box_).adjusted(1, 1, -1, -1);
    p.drawRect(r);
    p.drawLine(r.topLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomLeft());
    return box;
}

CJPGListCtrl::CJPGListCtrl(QWidget* parent, QSize box) : QListWidget(parent), images_(box) {
    setViewMode(QListView::IconMode);
    setIconSize(box);
    // The grid leaves 40 pixels beside and 30 below each icon for the wrapped file name.
    setGridSize(box + QSize(40, 30));
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setWordWrap(true);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

int CJPGListCtrl::AddPicture(const QString& fileName, const QString& path) {
    auto* item = new QListWidgetItem(fileName, this);
    if (!path.isEmpty()) {
        const int image = images_.MakeThumbnail(path);
        if (image >= 0) {
            item->setIcon(QIcon(images_.Image(image)));
        } else {
            item->setIcon(QIcon(images_.Placeholder()));
            // Only pictures with a nonempty path that fail to read are counted; an empty path gets
            // no icon at all.
            ++unreadable_;
        }
    }
    return row(item);
}

void CJPGListCtrl::RefreshPicture(int index, const QString& path) {
    QListWidgetItem* it = item(index);
    if (!it) return;
    // Forgetting first is needed, or MakeThumbnail would give back the cached thumbnail of the
    // replaced file.
    images_.Forget(path);
    const int image = images_.MakeThumbnail(path);
    it->setIcon(QIcon(image >= 0 ? images_.Image(image) : images_.Placeholder()));
}

int CJPGListCtrl::FindName(const QString& fileName) const {
    for (int i = 0; i < count(); ++i)
        if (item(i)->text().compare(fileName, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QString CoverFilePath(const std::string& coverName) {
    return ToQtPath(FilePath(FindCoverFile(PicturePath(""), coverName)));
}

CCoverAuswahlDlg::CCoverAuswahlDlg(const std::string& currentName, QWidget* parent)
    : CNewDialog(CoverChoiceDlg::kTemplate, parent), current_(currentName), chosen_(currentName) {}

CJPGListCtrl* CCoverAuswahlDlg::List() const { return Item<CJPGListCtrl>(CoverChoiceDlg::Covers); }

void CCoverAuswahlDlg::OnInitDialog() {
    CNewDialog::OnInitDialog();
    auto* list = new CJPGListCtrl(this);
    ReplaceDlgItem(CoverChoiceDlg::Covers, list);
    for (const std::string& name : CoverFileNames())
        list->AddPicture(ToQtPath(FilePath(name)), ToQtPath(FilePath(PicturePath(name))));
    // The current name is matched against item texts ignoring case; a name not listed leaves
    // nothing selected.
    const int current = list->FindName(FromCp1252(current_));
    if (current >= 0) {
        list->setCurrentRow(current);
        list->scrollToItem(list->item(current));
    }
    // One message for all damaged pictures, over the dialog once it shows.
    if (const int unreadable = list->Unreadable())
        QMetaObject::invokeMethod(
            this, [unreadable] { NewMessageBox(FormatText(kTextUnreadablePictures, unreadable), MB_ICONWARNING); },
            Qt::QueuedConnection);
}

bool CCoverAuswahlDlg::AddPictureFile(const FilePath& source) {
    CJPGListCtrl* list = List();
    const QSize box = list->Images().Box();
    // The decode check runs on the file's bytes at the list's thumbnail size, before AddCoverFile
    // stores anything.
    const CoverAdded added =
        AddCoverFile(source, [box](const std::string& bytes) { return DecodesAsPicture(bytes, box); });
    if (!added.ok) return false;
    const QString name = ToQtPath(FilePath(added.name));
    int row = list->FindName(name);
    // When nothing was copied because the file already lay in the folder, its existing item is
    // only selected. If no item has that name, row stays -1 and the result is false.
    if (added.copied) {
        const QString target = ToQtPath(FilePath(PicturePath(added.name)));
        if (row >= 0)
            list->RefreshPicture(row, target);
        else
            row = list->AddPicture(name, target);
    }
    if (row < 0) return false;
    list->setCurrentRow(row);
    list->scrollToItem(list->item(row));
    return true;
}

void CCoverAuswahlDlg::DeleteSelected() {
    CJPGListCtrl* list = List();
    QListWidgetItem* item = list->currentItem();
    if (!item || !item->isSelected()) return;
    // The item text is the file name, turned back into the native name that the catalogue deletes.
    const std::string name = FromQtPath(item->text()).Native();
    if (NewMessageBox(FormatText(kTextDeleteCover, ToCp1252(item->text())),
                      MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2) != IDOK)
        return;
    if (!DeleteCoverFile(name)) return;
    // takeItem only removes the item from the list, so it is deleted here.
    delete list->takeItem(list->row(item));
}

void CCoverAuswahlDlg::OnCommand(int id, int notification) {
    if (id == CoverChoiceDlg::New && notification == BN_CLICKED) {
        FilePath path, fileName;
        if (ChooseOpenFile(LoadString(kTextJpegFilter), FilePath(PicturePath("")), path, fileName))
            AddPictureFile(path);
    } else if (id == CoverChoiceDlg::Delete && notification == BN_CLICKED) {
        DeleteSelected();
    } else {
        CNewDialog::OnCommand(id, notification);
    }
}

void CCoverAuswahlDlg::OnOK() {
    QListWidgetItem* item = List()->currentItem();
    // Without a selected item, the name the dialog opened with is kept.
    chosen_ = item && item->isSelected() ? FromQtPath(item->text()).Native() : current_;
    CNewDialog::OnOK();
}

bool ChooseCover(std::string& name, QWidget* parent) {
    CCoverAuswahlDlg dlg(name, parent);
    if (dlg.exec() != IDOK) return false;
    name = dlg.ChosenName();
    return true;
}
