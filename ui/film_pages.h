#pragma once
// The six pages of the film editor (ui/film_editor.h). Each page works on the
// editor's copy of the film; OK takes every page's controls into it.
#include <functional>
#include <memory>
#include <string>

#include "catalogue/category_lists.h"
#include "catalogue/film.h"
#include "framework/property_sheet.h"

class CNewEdit;
class CBitmapList;
class CBitmapCheckList;

// "Film": numbers, title, age rating, runtime, the three categories, rating, lending.
class CFilmNamePage : public CBgPropertyPage {
    Q_OBJECT
public:
    explicit CFilmNamePage(CFilm& film);
    // The number shown when the page was filled; restored after a refused number.
    int NumberOnEntry() const { return numberOnEntry_; }
    // The runtime field's text as a number: the digits at its start, 0 without any.
    static int RuntimeFromText(const QString& text);
    static QString RuntimeText(int minutes);

protected:
    void OnInitDialog() override;
    bool DoDataExchange(CDataExchange& dx) override;
    void OnCommand(int id, int notification) override;

private:
    void CheckNumber();
    CFilm& film_;
    int numberOnEntry_ = 0;
    bool checking_ = false;
};

// The entry dialog that "Neu hinzufügen" and "Ändern" open: the category editor's
// (name and symbol) unless another is set here (tests answer it without a dialog).
using CategoryEntryEditorFactory = std::function<std::unique_ptr<CGruppen::EntryEditor>(QWidget* parent)>;
void SetCategoryEntryEditorFactory(CategoryEntryEditorFactory factory);

// "Genre" and "Sprachen": the list's entries to check, and its entries to edit.
class CFilmGenrePage : public CBgPropertyPage {
    Q_OBJECT
public:
    // nameId: 130 (genres) or 146 (languages); flags: the film's 100 flags.
    CFilmGenrePage(int nameId, CGruppen& list, int (&flags)[CFilm::kCategorySlots]);
    CBitmapCheckList* Entries() const;
    void AddEntry();
    void ChangeEntry();
    void DeleteEntry();

protected:
    void OnInitDialog() override;
    bool DoDataExchange(CDataExchange& dx) override;
    void OnCommand(int id, int notification) override;

private:
    int SelectedSlot() const;
    std::unique_ptr<CGruppen::EntryEditor> Editor();
    int nameId_;
    CGruppen& list_;
    int (&flags_)[CFilm::kCategorySlots];
    bool checked_[CFilm::kCategorySlots] = {};
};

// "Cover": the cover picture and its file name.
class CFilmCoverPage : public CBgPropertyPage {
    Q_OBJECT
public:
    explicit CFilmCoverPage(CFilm& film);
    const std::string& CoverName() const { return cover_; }
    void SetCoverName(const std::string& name);

protected:
    void OnInitDialog() override;
    bool DoDataExchange(CDataExchange& dx) override;
    void OnCommand(int id, int notification) override;

private:
    void ShowCover();
    CFilm& film_;
    std::string cover_;
};

// "Darsteller": directors and actors of the film, with completion of the register's names.
class CFilmDarstellerPage : public CBgPropertyPage {
    Q_OBJECT
public:
    explicit CFilmDarstellerPage(CFilm& film);
    CBitmapList* List(int typ) const;
    CNewEdit* NameField(int typ) const;
    // "Hinzufügen" for directors (typ 0) or actors (typ 1).
    void Add(int typ);
    // "Löschen" for the selected names of one list.
    void Remove(int typ);
    const int* Refs() const { return refs_; }

protected:
    void OnInitDialog() override;
    bool DoDataExchange(CDataExchange& dx) override;
    void OnCommand(int id, int notification) override;

private:
    CFilm& film_;
    int refs_[CFilm::kCastPlaces] = {};
};

// "Beschreibung": the description, at most 2799 characters with line breaks counted
// as CR LF, as the record stores them.
class CFilmTextPage : public CBgPropertyPage {
    Q_OBJECT
public:
    explicit CFilmTextPage(CFilm& film);
    static constexpr int kMaxLength = CFilm::kBeschreibungSize - 1;

protected:
    void OnInitDialog() override;
    bool DoDataExchange(CDataExchange& dx) override;

private:
    void Cap();
    CFilm& film_;
};
