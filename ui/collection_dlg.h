#pragma once
// Moving in a whole collection from the window: a file chooser, the preview
// dialog (310) with the first films as they would be stored and what the
// take-over would do, then "Übernehmen" with progress in the status bar and
// a closing summary.
#include <string>
#include <vector>

#include "framework/new_dialog.h"
#include "exchange/collection_import.h"

class CSammlungDlg : public CNewDialog {
    Q_OBJECT
public:
    static constexpr int kPreviewFilms = 50;

    explicit CSammlungDlg(QWidget* parent = nullptr);

    // Reads the file without writing anything (a dry run) and fills the
    // preview; false when nothing could be read (Preview().error says why).
    bool SetCollectionFile(const std::string& path);
    const CollectionReport& Preview() const { return preview_; }
    const std::string& Path() const { return path_; }
    bool KeepDuplicates() const;

protected:
    void OnInitDialog() override;

private:
    void Fill();

    std::string path_;
    CollectionReport preview_;
    std::vector<CollectionFilm> films_;
};

// The take-over of a previewed file, with the status bar's progress; gives
// the report.
CollectionReport RunCollectionTakeOver(const std::string& path, bool keepDuplicates, int expected);

// The whole flow of "Sammlung übernehmen...". True when films were stored.
bool TakeOverCollectionFlow(QWidget* parent);
