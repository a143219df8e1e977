// The film editor: a new film's number and year, the film-number check, the runtime
// text, the pages' exchange, the cast page with its refusals and completion, the
// category pages and the description's limit.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "app/global_daten.h"
#include "catalogue/cast.h"
#include "catalogue/category_lists.h"
#include "controls/bitmap_combo.h"
#include "controls/text_1252.h"
#include "platform/clock.h"
#include "resources/dialogs/film_editor.h"
#include "tests/support/catalogue_fixture.h"
#include "tests/support/recording_port.h"
#include "tests/support/temp_program_folder.h"
#include "ui/film_editor.h"
#include "ui/film_page_completion.h"
#include "resources/dialogs/options.h"
#include "tests/ui/modal_driver.h"
#include "ui/category_dlg.h"
#include "ui/film_pages.h"
#include "editor_support.h"

namespace {

// Drives the film editor sheet through EditFilm, and the cast page on a sheet of its own, checking
// the resulting CFilm and the message boxes the RecordingPort collects. Each test holds a
// TempProgramFolder and a RecordingPort for its whole run, and TearDown clears the category lists,
// the cast cache and the entry-editor factory so that none of them carries over into the next
// test. Modal runs are scripted with WhenSheetShown, which has to be called before EditFilm
// because it queues its steps to run once the event loop shows the sheet. CastPageTest instead
// shows a non-modal sheet holding only the cast page and calls the page directly.
class FilmEditorTest : public ::testing::Test {
protected:
    // These are reset through free functions, not fixture members, so only this keeps one test's
    // entries or factory out of the next.
    void TearDown() override {
        ResetCategoryLists();
        ResetCastCache();
        SetCategoryEntryEditorFactory({});
    }
    // Makes the sheet the active window so focus moves as with a user.
    static void Activate(CBgPropertySheet& sheet) {
        sheet.activateWindow();
        QApplication::setActiveWindow(&sheet);
        // The short wait lets the activation events be processed before a step sends keys or
        // checks focus.
        QTest::qWait(1);
    }
    TempProgramFolder folder;
    // Collects each box shown, with its text and style, and hands out queued answers from
    // port.answers, as the Remove steps below use.
    RecordingPort port;
};

// A shown sheet with only the cast page, for a stored film.
CFilmDarstellerPage* OpenCastPage(CBgPropertySheet& sheet, CFilm& film) {
    // The page is built after Belegt is set; the cast tests read film.Darsteller straight after
    // sheet.accept(), so the page writes into this very film.
    film.Belegt = 1;
    auto* page = new CFilmDarstellerPage(film);
    sheet.AddPage(page);
    sheet.show();
    return page;
}

// Searches for a substring over every recorded box, so a check does not depend on the full wording
// or on boxes shown earlier.
bool HasBox(const RecordingPort& port, const std::string& part) {
    for (const auto& b : port.boxes)
        if (b.text.find(part) != std::string::npos) return true;
    return false;
}

TEST_F(FilmEditorTest, ANewFilmGetsTheYearAndTheNextFreeNumberWhichOkRemembers) {
    SetTodayOverride(3, 4, 2031);
    StoreFilm("Eins", 5);
    StoreFilm("Zwei", 6);
    // With 5 and 6 taken and 5 remembered, the expected new number is 7.
    CGlobalDaten().WriteInt("Nummer", 5);

    CFilm cancelled;
    // The cancelled run shows that number and year only reach the film when the sheet is accepted.
    WhenSheetShown([](CBgPropertySheet& s) { s.reject(); });
    EXPECT_FALSE(EditFilm(cancelled, nullptr));
    EXPECT_EQ(cancelled.Extern, 0);  // untouched
    EXPECT_EQ(cancelled.Jahrgang, 0);

    CFilm film;
    WhenSheetShown([](CBgPropertySheet& s) {
        EXPECT_EQ(s.windowTitle(), "Filmdaten");
        // Index 0 is the main page and index 5 the description page, as the later tests use.
        EXPECT_EQ(s.PageCount(), 6);
        s.accept();
    });
    ASSERT_TRUE(EditFilm(film, nullptr));
    EXPECT_EQ(film.Extern, 7);
    EXPECT_EQ(film.Jahrgang, 2031);
    // OK also writes the given number back as Nummer in the global data.
    EXPECT_EQ(CGlobalDaten().GetInt("Nummer", 0), 7);
    // Zeros undo the date override set at the start.
    SetTodayOverride(0, 0, 0);
}

TEST_F(FilmEditorTest, AnotherFilmsNumberIsRefusedOnLeavingTheFieldAndTheOwnIsAccepted) {
    StoreFilm("Das andere Leben", 12);
    CFilm film;
    // The edited film is itself stored as number 30, so typing 30 later has to count as its own
    // number.
    ASSERT_TRUE(film.LoadByNummer(StoreFilm("Mein Film", 30)));
    WhenSheetShown([this](CBgPropertySheet& s) {
        Activate(s);
        auto* page = static_cast<CFilmNamePage*>(s.GetPage(0));
        auto* number = page->Item<QLineEdit>(FilmNamePage::Number);
        auto* title = page->Item<QLineEdit>(FilmNamePage::Title);
        number->setFocus();
        number->setText("12");
        // Leaving the field with Tab runs the check; 12 belongs to the other stored film.
        QTest::keyClick(number, Qt::Key_Tab);
        ASSERT_EQ(port.boxes.size(), 1u);
        EXPECT_NE(port.LastText().find("Filmnummer vorhanden"), std::string::npos);
        EXPECT_NE(port.LastText().find("Das andere Leben"), std::string::npos);
        EXPECT_EQ(port.boxes.back().style, 0x40u);
        // A refused number is put back to the film's own 30, and focus still moves on to the
        // title.
        EXPECT_EQ(number->text(), "30");
        EXPECT_TRUE(title->hasFocus());

        number->setFocus();
        number->setText("30");
        QTest::keyClick(number, Qt::Key_Tab);
        number->setFocus();
        number->setText("31");  // free
        QTest::keyClick(number, Qt::Key_Tab);
        // Still one box: neither the own 30 nor the free 31 raised a message.
        EXPECT_EQ(port.boxes.size(), 1u);
        s.accept();
    });
    ASSERT_TRUE(EditFilm(film, nullptr));
    EXPECT_EQ(film.Extern, 31);
}

TEST_F(FilmEditorTest, RuntimeIsReadAsItsLeadingNumberAndShownInMinutes) {
    struct Case {
        const char* typed;
        int minutes;
    } cases[] = {{"95", 95}, {"  120 min", 120}, {"ohne Angabe", 0}, {"", 0}, {"90 Minuten", 90}};
    for (const Case& c : cases) {
        CFilm film;
        film.Belegt = 1;  // keeps the film-number check and the preparation out of it
        film.Laufzeit = 7;
        WhenSheetShown([this, c](CBgPropertySheet& s) {
            Activate(s);
            auto* page = static_cast<CFilmNamePage*>(s.GetPage(0));
            auto* runtime = page->Item<QLineEdit>(FilmNamePage::Runtime);
            // The stored 7 is shown with the unit added.
            EXPECT_EQ(runtime->text(), "7 Minuten");
            runtime->setFocus();
            runtime->setText(c.typed);
            QTest::keyClick(runtime, Qt::Key_Tab);
            // Leaving the field rewrites the text into the "%1 Minuten" form at once, before OK.
            EXPECT_EQ(runtime->text(), QString("%1 Minuten").arg(c.minutes)) << c.typed;
            s.accept();
        });
        ASSERT_TRUE(EditFilm(film, nullptr));
        EXPECT_EQ(film.Laufzeit, c.minutes) << c.typed;
    }
}

TEST_F(FilmEditorTest, TheMainPageShowsAndTakesBackEveryField) {
    // Location slot 3 gets a name and a symbol, so the film's Lagerort 3 points at a filled entry.
    LocationList().SetEntryName(3, "Keller");
    LocationList().SetEntrySymbol(3, 4);
    CFilm film;
    ASSERT_TRUE(film.LoadByNummer(StoreFilm("Titel", 4)));
    film.FSK = 3;
    film.Jahrgang = 1999;
    film.Laufzeit = 101;
    film.Besitzer = 1;
    const int location = 3;
    film.Lagerort = location;
    film.Bewertung = 4;
    film.VerliehenAm.Set(2, 3, 2020);
    film.SetName("Kurt");
    WhenSheetShown([](CBgPropertySheet& s) {
        CBgPropertyPage* page = s.GetPage(0);
        // Set(2, 3, 2020) is shown with two-digit parts as "02.03.2020".
        EXPECT_EQ(page->GetDlgItemText(FilmNamePage::LentOn), "02.03.2020");
        auto* rating = page->Item<CBitmapCombo>(FilmNamePage::Rating);
        // The six entries match Bewertung by index: rating 4 selects index 4.
        ASSERT_EQ(rating->count(), 6);
        EXPECT_EQ(rating->currentIndex(), 4);
        EXPECT_EQ(rating->ShownText(1), "1 Stern(e)");
        EXPECT_EQ(rating->GetItemSymbol(0), 35);
        EXPECT_EQ(rating->GetItemSymbol(3), 34);
        EXPECT_EQ(rating->Symbols().Image(34).toImage(), SymbolImages().Image(34).toImage());  // the green star
        EXPECT_EQ(qobject_cast<QComboBox*>(page->GetDlgItem(FilmNamePage::AgeClass))->currentText(),
                  "Freigegeben ab 16 Jahren");
        page->SetDlgItemText(FilmNamePage::Title, "Neuer Titel");
        page->SetDlgItemText(FilmNamePage::Borrower, QString(60, 'b'));  // the field holds 39
        // Text that is no date empties VerliehenAm instead of keeping the old date.
        page->SetDlgItemText(FilmNamePage::LentOn, "kein Datum");
        // Index -1 selects nothing; OK turns it into Besitzer 0.
        page->Item<CBitmapCombo>(FilmNamePage::Owner)->setCurrentIndex(-1);
        s.accept();
    });
    ASSERT_TRUE(EditFilm(film, nullptr));
    EXPECT_EQ(film.GetTitel(), "Neuer Titel");
    EXPECT_EQ(std::string(film.Name), std::string(39, 'b'));
    EXPECT_TRUE(film.VerliehenAm.IsEmpty());
    EXPECT_EQ(film.Besitzer, 0);  // nothing selected
    // Fields left alone in the sheet come back with their loaded values.
    EXPECT_EQ(film.Lagerort, location);
    EXPECT_EQ(film.FSK, 3);
    EXPECT_EQ(film.Jahrgang, 1999);
    EXPECT_EQ(film.Bewertung, 4);
}

TEST_F(FilmEditorTest, AnEmptyNumberKeepsTheSheetOpenOnTheMainPage) {
    CFilm film;
    film.Belegt = 1;
    WhenSheetShown([this](CBgPropertySheet& s) {
        // Starting on the description page lets the test see the sheet switch back to page 0.
        s.SetActivePage(5);
        // Emptying the Year field makes accept refuse: the sheet stays visible, page 0 becomes
        // active and one box is recorded.
        s.GetPage(0)->SetDlgItemText(FilmNamePage::Year, "");
        s.accept();
        EXPECT_TRUE(s.isVisible());
        EXPECT_EQ(s.GetActiveIndex(), 0);
        EXPECT_EQ(port.boxes.size(), 1u);
        // Only reject ends the modal run here, so EditFilm returns false.
        s.reject();
    });
    EXPECT_FALSE(EditFilm(film, nullptr));
}

// SetUp runs after the members are built, so sheet and film already exist when OpenCastPage adds
// the page.
class CastPageTest : public FilmEditorTest {
protected:
    void SetUp() override { page = OpenCastPage(sheet, film); }
    // Counts the boxes before and after adding and reports success when no new box appeared.
    bool Add(int typ, const QString& name) {
        const auto boxes = port.boxes.size();
        page->NameField(typ)->setText(name);
        page->Add(typ);
        return port.boxes.size() == boxes;
    }
    CFilm film;
    CBgPropertySheet sheet{"Filmdaten"};
    CFilmDarstellerPage* page;
};

TEST_F(CastPageTest, NamesAreRefusedWhenTooShortOrAlreadyThereAsTheSameKind) {
    // Three characters are too short and four are enough.
    EXPECT_FALSE(Add(0, "Abc"));
    EXPECT_TRUE(HasBox(port, "Mindestens 4 Zeichen"));
    EXPECT_TRUE(Add(0, "Abcd"));
    EXPECT_TRUE(Add(0, "Jean-Luc Berger"));
    // Case, hyphens, spaces and commas are ignored when comparing, so each of these matches
    // "Jean-Luc Berger" as a director.
    for (const char* same : {"jean-luc berger", "JeanLuc Berger", "Jean Luc, Berger", "jeanlucberger"}) {
        port.boxes.clear();
        EXPECT_FALSE(Add(0, same)) << same;
        EXPECT_TRUE(HasBox(port, "bereits vorhanden")) << same;
    }
    // The same person as an actor (kind 1) is accepted, since duplicates are checked within one
    // kind.
    EXPECT_TRUE(Add(1, "Jean-Luc Berger"));  // as actor
    EXPECT_EQ(page->List(0)->count(), 2);
    EXPECT_EQ(page->List(1)->count(), 1);
    sheet.accept();
    int people = 0;
    // Two directors plus one actor give three positive references after OK.
    for (int r : film.Darsteller) people += r > 0;
    EXPECT_EQ(people, 3);
}

TEST_F(CastPageTest, FiftyReferencesRefuseEveryNameEvenOneAlreadyThere) {
    // Fills all 50 references with actors.
    for (int i = 0; i < 50; ++i) ASSERT_TRUE(Add(1, QString("Darsteller %1").arg(i))) << i;
    port.boxes.clear();
    // The limit is checked before the duplicate check: "Darsteller 7" exists, but only the limit
    // message appears.
    EXPECT_FALSE(Add(1, "Darsteller 7"));
    EXPECT_TRUE(HasBox(port, "Maximal 50 Darsteller"));
    EXPECT_FALSE(HasBox(port, "bereits vorhanden"));
    // Directors and actors share the 50 references, so a director is refused too.
    EXPECT_FALSE(Add(0, "Neue Regie"));
}

TEST_F(CastPageTest, DeletedNamesLeaveTheFilmButStillComplete) {
    ASSERT_TRUE(Add(1, "Marlene Kessler"));
    ASSERT_TRUE(Add(1, "Max Ostrowski"));
    page->List(1)->clearSelection();
    // Remove with nothing selected only shows a box.
    page->Remove(1);  // nothing selected
    EXPECT_TRUE(HasBox(port, "Kein Name gew"));
    page->List(1)->clearSelection();
    page->List(1)->item(0)->setSelected(true);  // sorted: Marlene first
    // The confirmation is answered with IDCANCEL first, which keeps both names, then with IDOK,
    // which removes Marlene.
    port.answers = {IDCANCEL};
    page->Remove(1);
    EXPECT_EQ(page->List(1)->count(), 2);
    port.answers = {IDOK};
    page->Remove(1);
    ASSERT_EQ(page->List(1)->count(), 1);
    EXPECT_EQ(page->List(1)->item(0)->text(), "Max Ostrowski");
    sheet.accept();
    // After OK only Max is still referenced by the film.
    EXPECT_EQ(std::count_if(film.Darsteller, film.Darsteller + 50, [](int r) { return r > 0; }), 1);

    // A new page (another film) offers the deleted name from the register.
    CFilm other;
    CBgPropertySheet again("Filmdaten");
    // A page for another film still completes the removed name: removing drops the film's
    // reference, not the name from the register.
    CFilmDarstellerPage* second = OpenCastPage(again, other);
    CNewEdit* field = second->NameField(1);
    field->setFocus();
    QTest::keyClicks(field, "mar");
    ASSERT_TRUE(field->DropDownShown());
    EXPECT_EQ(field->DropDown()->item(0)->text(), "Marlene Kessler");
    EXPECT_TRUE(second->NameField(0)->Names().isEmpty());  // directors complete only directors
}

TEST_F(FilmEditorTest, TheCompletionDropDownFollowsTheKeys) {
    // Seven names containing "ann" and one beginning with "B" for the click check at the end.
    for (int i = 0; i < 7; ++i) AddPerson("Anna Beispiel " + std::to_string(i), 1);
    AddPerson("Bernd Anders", 1);
    CFilm film;
    CBgPropertySheet sheet("Filmdaten");
    CFilmDarstellerPage* page = OpenCastPage(sheet, film);
    Activate(sheet);
    CNewEdit* field = page->NameField(1);
    field->setFocus();

    // Matching ignores case: "aNN" finds all seven "Anna Beispiel" entries.
    QTest::keyClicks(field, "aNN");
    ASSERT_TRUE(field->DropDownShown());
    CNewBox* box = field->DropDown();
    EXPECT_EQ(box->count(), 7);
    EXPECT_EQ(box->currentRow(), 0);
    // The list is never taller than five rows of 14 pixels plus its frame, even with seven
    // matches.
    EXPECT_EQ(box->height(), 5 * 14 + 2 * box->frameWidth());  // five rows at most
    // The actor field sits low on the page: the list opens above it, inside the window.
    EXPECT_EQ(box->geometry().bottom() + 1, field->mapTo(&sheet, QPoint(0, 0)).y());
    EXPECT_TRUE(sheet.rect().contains(box->geometry()));
    // Down, Down, Up from row 0 ends on row 1.
    QTest::keyClick(field, Qt::Key_Down);
    QTest::keyClick(field, Qt::Key_Down);
    QTest::keyClick(field, Qt::Key_Up);
    EXPECT_EQ(box->currentRow(), 1);
    // Return with the list open takes row 1's text into the field and closes the list without
    // adding the name.
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_FALSE(field->DropDownShown());
    EXPECT_EQ(field->text(), box->item(1)->text());
    EXPECT_EQ(page->List(1)->count(), 0);  // taking a name does not add it

    // Changing the text again reopens the list.
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_TRUE(field->DropDownShown());
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_FALSE(field->DropDownShown());
    EXPECT_TRUE(sheet.isVisible());  // Escape only closed the drop-down
    QTest::keyClick(field, Qt::Key_Return);  // closed: "Hinzufügen"
    EXPECT_EQ(page->List(1)->count(), 1);
    // After adding, focus stays in the field for the next name.
    EXPECT_TRUE(field->hasFocus());

    // Text that matches nothing shows no list.
    QTest::keyClicks(field, "xyz");
    EXPECT_FALSE(field->DropDownShown());
    field->setText("");
    QTest::keyClicks(field, "b");
    ASSERT_TRUE(field->DropDownShown());
    const QRect first = field->DropDown()->visualItemRect(field->DropDown()->item(0));
    // A click on a row takes its text the same way Return does.
    QTest::mouseClick(field->DropDown()->viewport(), Qt::LeftButton, {}, first.center());
    EXPECT_EQ(field->text(), "Bernd Anders");
    EXPECT_FALSE(field->DropDownShown());
}

// Cancels the sheet when a step's assertion left it open.
struct SheetCloser {
    CBgPropertySheet& sheet;
    ~SheetCloser() {
        if (sheet.isVisible()) sheet.reject();
    }
};

// Answers the entry dialog with a fixed name and symbol.
struct FixedEntry : CGruppen::EntryEditor {
    std::string name;
    bool Edit(int& symbol, std::string& n) override {
        n = name;
        symbol = 5;
        return true;
    }
};

TEST_F(FilmEditorTest, AGenreAddedOnThePageStaysInTheListWhenTheEditorIsCancelled) {
    // From here on AddEntry asks FixedEntry, which answers "Bergfilm".
    SetCategoryEntryEditorFactory([](QWidget*) {
        auto e = std::make_unique<FixedEntry>();
        e->name = "Bergfilm";
        return e;
    });
    CFilm film;
    film.Belegt = 1;
    film.SetGenre(1, true);
    int newSlot = -1;
    WhenSheetShown([&](CBgPropertySheet& s) {
        auto* genres = static_cast<CFilmGenrePage*>(s.GetPage(1));
        EXPECT_EQ(genres->GetDlgItemText(FilmChoicePage::Heading), "<b> Genre");
        // Page 2 uses the same page class as the genre page, with its own prompt.
        EXPECT_EQ(static_cast<CFilmGenrePage*>(s.GetPage(2))->GetDlgItemText(FilmChoicePage::Prompt),
                  "Bitte wählen Sie die passenden Sprachen für diesen Film aus:");
        genres->AddEntry();
        auto* list = genres->Entries();
        const int row = list->currentRow();
        ASSERT_GE(row, 0);
        EXPECT_EQ(list->item(row)->text(), "Bergfilm");
        EXPECT_TRUE(list->GetCheck(row));
        // The item value is the entry's slot in the genre list, kept to check the film and the
        // list after the sheet closes.
        newSlot = int(list->GetItemValue(row));
        s.reject();
    });
    EXPECT_FALSE(EditFilm(film, nullptr, kPageGenre));
    ASSERT_GT(newSlot, 0);
    // The film keeps its old genres, but the new entry is already saved: after the lists are
    // reloaded the slot still has its name.
    EXPECT_FALSE(film.HasGenre(newSlot));
    EXPECT_TRUE(film.HasGenre(1));
    ResetCategoryLists();  // read the file again
    EXPECT_EQ(GenreList().GetEntryName(newSlot), "Bergfilm");

    // With OK the checks reach the film.
    WhenSheetShown([&](CBgPropertySheet& s) {
        auto* list = static_cast<CFilmGenrePage*>(s.GetPage(1))->Entries();
        // Checks only the new slot, which also unchecks genre 1.
        for (int row = 0; row < list->count(); ++row) list->SetCheck(row, list->GetItemValue(row) == newSlot);
        s.accept();
    });
    ASSERT_TRUE(EditFilm(film, nullptr, kPageGenre));
    EXPECT_TRUE(film.HasGenre(newSlot));
    EXPECT_FALSE(film.HasGenre(1));
}

// "Neu hinzufügen" and "Ändern" open the category editor's entry dialog: a name and a
// symbol, the symbol preset when changing.
TEST_F(FilmEditorTest, TheCategoryPagesEditNameAndSymbolInTheEntryDialog) {
    CFilm film;
    film.Belegt = 1;
    struct Answer {
        const char* name;
        int symbol;
    };
    // Answers are used in order: the first for adding, the second for changing.
    std::vector<Answer> answers = {{"Bergfilm", 20}, {"Bergfilme", 7}};
    std::vector<std::pair<QString, int>> presets;
    ModalDriver driver;
    driver.step = [&](QWidget* w) {
        // The sheet itself also shows up as a modal widget; returning false leaves it to the
        // test's own steps.
        if (qobject_cast<CBgPropertySheet*>(w)) return false;
        auto* dlg = qobject_cast<CGruppeEditDlg*>(w);
        // Any other widget, or a third dialog once both answers are used, fails and is closed so
        // the run can still end.
        if (!dlg || answers.empty()) {
            ADD_FAILURE() << "not the entry dialog: " << w->metaObject()->className();
            w->close();
            return true;
        }
        // Records what the dialog opened with before it is overwritten, so the presets can be
        // checked after the sheet closes.
        presets.emplace_back(dlg->GetDlgItemText(CategoryEntryDlg::Name), dlg->Item<CBitmapCombo>(CategoryEntryDlg::Symbol)->currentIndex());
        dlg->SetDlgItemText(CategoryEntryDlg::Name, answers.front().name);
        dlg->Item<CBitmapCombo>(CategoryEntryDlg::Symbol)->setCurrentIndex(answers.front().symbol);
        answers.erase(answers.begin());
        dlg->accept();
        return true;
    };
    int slot = -1;
    WhenSheetShown([&](CBgPropertySheet& s) {
        const SheetCloser closer{s};
        auto* page = static_cast<CFilmGenrePage*>(s.GetPage(kPageGenre));
        CBitmapCheckList* list = page->Entries();
        page->AddEntry();
        // Waits up to five seconds for the driver to have answered the first dialog.
        ASSERT_TRUE(QTest::qWaitFor([&] { return presets.size() == 1; }, 5000));
        int row = list->currentRow();
        ASSERT_GE(row, 0);
        slot = int(list->GetItemValue(row));
        EXPECT_EQ(list->item(row)->text(), "Bergfilm");
        EXPECT_EQ(list->GetItemSymbol(row), 20);
        EXPECT_TRUE(list->GetCheck(row));

        // ChangeEntry acts on the selected row.
        list->item(row)->setSelected(true);
        page->ChangeEntry();
        ASSERT_TRUE(QTest::qWaitFor([&] { return presets.size() == 2; }, 5000));
        row = list->currentRow();
        EXPECT_EQ(list->item(row)->text(), "Bergfilme");
        EXPECT_EQ(list->GetItemSymbol(row), 7);
        EXPECT_TRUE(list->GetCheck(row));
        s.accept();
    });
    ASSERT_TRUE(EditFilm(film, nullptr, kPageGenre));
    ASSERT_EQ(presets.size(), 2u);
    EXPECT_EQ(presets[0].first, "");  // a free slot
    // Changing opens the dialog preset with the name and symbol given when adding.
    EXPECT_EQ(presets[1], std::make_pair(QString("Bergfilm"), 20));
    ASSERT_GE(slot, 0);
    EXPECT_TRUE(film.HasGenre(slot));
    ResetCategoryLists();  // from the file
    EXPECT_EQ(GenreList().GetEntryName(slot), "Bergfilme");
    EXPECT_EQ(GenreList().GetEntrySymbol(slot), 7);
}

// Ctrl+Tab / Ctrl+PgDn page on, Ctrl+Shift+Tab / Ctrl+PgUp back, round the ends, with the
// focus in the new page.
TEST_F(FilmEditorTest, ThePagesFollowCtrlTabAndTheCtrlPageKeys) {
    CFilm film;
    film.Belegt = 1;
    std::vector<int> pages;
    std::vector<bool> focusInPage;
    WhenSheetShown([&](CBgPropertySheet& s) {
        Activate(s);
        struct Step { Qt::Key key; Qt::KeyboardModifiers mods; };
        // Ctrl+Tab goes 0 to 1, Ctrl+PgDn 1 to 2, Ctrl+PgUp 2 to 1, Ctrl+Shift+Tab 1 to 0, and
        // Ctrl+PgUp from 0 wraps round to page 5.
        for (const Step& step : {Step{Qt::Key_Tab, Qt::ControlModifier}, Step{Qt::Key_PageDown, Qt::ControlModifier},
                                 Step{Qt::Key_PageUp, Qt::ControlModifier},
                                 Step{Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier},
                                 Step{Qt::Key_PageUp, Qt::ControlModifier}}) {
            // Keys go to whatever has focus, as a user's keys would.
            QTest::keyClick(QApplication::focusWidget(), step.key, step.mods);
            pages.push_back(s.GetActiveIndex());
            focusInPage.push_back(s.GetActivePage()->isAncestorOf(QApplication::focusWidget()));
        }
        s.reject();
    });
    EditFilm(film, nullptr);
    EXPECT_EQ(pages, (std::vector<int>{1, 2, 1, 0, 5}));
    EXPECT_EQ(focusInPage, std::vector<bool>(5, true));
}

// The genre page: Tab goes from the check list to its buttons, and the focused list shows
// where the keyboard is even with nothing selected.
TEST_F(FilmEditorTest, TheGenreCheckListComesBeforeItsButtonsAndShowsTheFocus) {
    CFilm film;
    film.Belegt = 1;
    WhenSheetShown([&](CBgPropertySheet& s) {
        const SheetCloser closer{s};
        Activate(s);
        auto* page = static_cast<CFilmGenrePage*>(s.GetPage(kPageGenre));
        CBitmapCheckList* list = page->Entries();
        ASSERT_EQ(QApplication::focusWidget(), list);  // the page's first control
        std::vector<int> order;
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            // Each control's id is read from its "controlId" property to compare the tab order
            // with the page's ids.
            order.push_back(QApplication::focusWidget()->property("controlId").toInt());
        }
        EXPECT_EQ(order, (std::vector<int>{FilmChoicePage::New, FilmChoicePage::Change, FilmChoicePage::Delete}));

        // Tab focus gives the list a current row without selecting one; the first row grabbed with
        // and without focus has to differ, which shows a focus mark.
        list->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(list->currentIndex().isValid());
        EXPECT_TRUE(list->selectedItems().isEmpty());
        const QRect firstRow = list->visualItemRect(list->item(0));
        const QImage focused = list->viewport()->grab(firstRow).toImage();
        page->GetDlgItem(FilmChoicePage::New)->setFocus(Qt::TabFocusReason);
        const QImage unfocused = list->viewport()->grab(firstRow).toImage();
        EXPECT_NE(focused, unfocused);
        s.reject();
    });
    EditFilm(film, nullptr, kPageGenre);
}

TEST_F(FilmEditorTest, AFullGenreListIsReported) {
    CGruppen& genres = GenreList();
    // Names every slot up to GetCapacity, so no slot is free for AddEntry.
    for (int slot = 0; slot < genres.GetCapacity(); ++slot) genres.SetEntryName(slot, "G" + std::to_string(slot));
    CFilm film;
    film.Belegt = 1;
    WhenSheetShown([](CBgPropertySheet& s) {
        static_cast<CFilmGenrePage*>(s.GetPage(1))->AddEntry();
        s.reject();
    });
    EditFilm(film, nullptr, kPageGenre);
    // The box is looked for after the sheet has closed.
    EXPECT_TRUE(HasBox(port, "Rubrik voll"));
}

TEST_F(FilmEditorTest, TheDescriptionTakesAtMost2799CharactersLineBreaksCountingTwo) {
    CFilm film;
    film.Belegt = 1;
    // The stored text uses \r\n and the editor shows \n.
    film.SetBeschreibung("Zeile eins\r\nZeile zwei");
    WhenSheetShown([](CBgPropertySheet& s) {
        auto* edit = s.GetPage(5)->Item<QPlainTextEdit>(FilmDescriptionPage::Description);
        EXPECT_EQ(edit->toPlainText(), "Zeile eins\nZeile zwei");
        edit->setPlainText(QString(2790, 'x'));
        edit->moveCursor(QTextCursor::End);
        // 2790 characters plus eleven typed: only nine fit, giving 2799.
        QTest::keyClicks(edit, "abcdefghijk");
        EXPECT_EQ(edit->toPlainText().size(), 2799);
        EXPECT_TRUE(edit->toPlainText().endsWith("abcdefghi"));
        edit->setPlainText(QString(2798, 'y'));
        edit->moveCursor(QTextCursor::End);
        // At 2798 a line break, counting two, would reach 2800, so Return is refused.
        QTest::keyClick(edit, Qt::Key_Return);  // a break would need two
        EXPECT_EQ(edit->toPlainText(), QString(2798, 'y'));
        edit->setPlainText("a\nb");
        s.accept();
    });
    ASSERT_TRUE(EditFilm(film, nullptr, kPageDescription));
    // On OK each \n is written back as \r\n.
    EXPECT_EQ(film.GetBeschreibung(), "a\r\nb");
}

}  // namespace
