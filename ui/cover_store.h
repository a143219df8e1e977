#pragma once
// The cover pictures on screen: thumbnails of picture files, the icon list that shows
// them and the cover choice dialog. The files themselves are kept by
// catalogue/cover_store.h.
#include <string>

#include <QHash>
#include <QListWidget>
#include <QPixmap>
#include <QSize>
#include <QVector>

#include "framework/new_dialog.h"
#include "platform/file_path.h"

// Thumbnails of W × H pixels, made once per picture path (compared ignoring case).
class CJPGImageList {
public:
    explicit CJPGImageList(QSize box = {64, 64}) : box_(box) {}
    // The index of the picture's thumbnail; -1 when it cannot be read (the
    // caller says so, once for all pictures it lists).
    int MakeThumbnail(const QString& path);
    // What a picture that cannot be read is shown as: a grey box with a cross.
    QPixmap Placeholder() const;
    // Forgets the thumbnail of a path, so the next MakeThumbnail reads the file again.
    void Forget(const QString& path) { index_.remove(path.toLower()); }
    QPixmap Image(int index) const { return index >= 0 && index < images_.size() ? images_[index] : QPixmap(); }
    int Count() const { return images_.size(); }
    QSize Box() const { return box_; }

    // The size a picture is drawn at in the box: shrunk to fit (sides cut to whole
    // pixels), never enlarged.
    static QSize FitSize(QSize picture, QSize box);

private:
    QSize box_;
    QVector<QPixmap> images_;
    QHash<QString, int> index_;  // lower-case path → image
};

// The picture files as large icons with their names.
class CJPGListCtrl : public QListWidget {
    Q_OBJECT
public:
    explicit CJPGListCtrl(QWidget* parent = nullptr, QSize box = {64, 64});
    // An item with the file name as text and the picture's thumbnail (none for an empty
    // path, the placeholder for a picture that cannot be read); gives the item's index.
    int AddPicture(const QString& fileName, const QString& path);
    // Reads the picture of an item again (a file replaced under the same name).
    void RefreshPicture(int index, const QString& path);
    int FindName(const QString& fileName) const;  // case ignored; -1 when absent
    CJPGImageList& Images() { return images_; }
    // Pictures added so far that could not be read.
    int Unreadable() const { return unreadable_; }

private:
    CJPGImageList images_;
    int unreadable_ = 0;
};

// Dialog 141 "Cover wählen".
class CCoverAuswahlDlg : public CNewDialog {
    Q_OBJECT
public:
    CCoverAuswahlDlg(const std::string& currentName, QWidget* parent = nullptr);
    // The chosen name after "Übernehmen"; the current one when nothing was selected.
    const std::string& ChosenName() const { return chosen_; }
    CJPGListCtrl* List() const;
    // "Neu" with a picture file: copies it into the picture folder (unless it lies
    // there already) and selects it. Only a file that decodes as a picture is
    // taken; the copy is on the disk before it is listed. False (and a message)
    // when nothing could be added.
    bool AddPictureFile(const FilePath& source);
    // "Löschen": asks, then deletes the selected picture file; the item stays
    // when the file could not be deleted (a message says why).
    void DeleteSelected();

protected:
    void OnInitDialog() override;
    void OnCommand(int id, int notification) override;
    void OnOK() override;

private:
    std::string current_;
    std::string chosen_;
};

// Runs the cover choice dialog with the current name; true and the chosen name in
// `name` after "Übernehmen".
bool ChooseCover(std::string& name, QWidget* parent = nullptr);

// The file of a cover name in the picture folder (found ignoring case), as a Qt path;
// empty when there is no such file.
QString CoverFilePath(const std::string& coverName);
