// The main window with its real views, driven through its commands over the sample
// film database: a new film from the list, "Neuer Film" and "Film suchen" outside the
// list, and codes from the serial scanner.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMenuBar>
#include <QToolButton>
#include <QTest>
#include <filesystem>
#include <memory>

#include "app/folders.h"
#include "app/global_daten.h"
#include "catalogue/film.h"
#include "catalogue/category_lists.h"
#include "controls/bitmap_combo.h"
#include "controls/ie4_bar.h"
#include "controls/tab_ctrl.h"
#include "controls/palette.h"
#include "print/jpg_list_ctrl.h"
#include "print/thumbnail_cache.h"
#include "resources/commands.h"
#include "resources/dialogs/barcode.h"
#include "resources/dialogs/new_film.h"
#include "resources/dialogs/search_lend.h"
#include "main_window_fixture.h"
#include "tests/ui/modal_driver.h"
#include "tests/support/recording_port.h"
#include "tests/support/temp_program_folder.h"
#include "tools/sample_server/sample_server.h"
#include "ui/barcode_dlg.h"
#include "framework/command_router.h"
#include "ui/detail_view.h"
#include "ui/list_view_registration.h"
#include "ui/liste_dlg.h"
#include "framework/main_child_frame.h"
#include "ui/main_frame.h"
#include "ui/new_film_dlg.h"
#include "ui/preview_dlg.h"
#include "ui/search_dialog.h"
#include "framework/view_registry.h"

namespace {

const char* const kGlasinselEan = "4006680010093";

class MainWindowFlowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        PrepareMainWindowTables();
        RegisterDetailView();
        RegisterListView();
        ASSERT_TRUE(server.Loaded());
        ASSERT_GT(server.Start(), 0);
        CGlobalDaten().WriteString("OnlineDB", server.BaseUrl());
        frame = std::make_unique<CMainFrame>();
        frame->resize(1100, 800);
        frame->show();
    }
    void TearDown() override {
        frame.reset();
        UnregisterView(kViewList);
        UnregisterView(kViewDetail);
        ResetPalette();
    }
    CListeDlg* List() const { return qobject_cast<CListeDlg*>(frame->CurrentView()); }
    CDetailDlg* Detail() const { return qobject_cast<CDetailDlg*>(frame->CurrentView()); }
    int RowOf(int nummer) const {
        CJpgListCtrl2* list = List()->List();
        for (int r = 0; r < list->GetItemCount(); ++r)
            if (list->GetItemData(r) == nummer) return r;
        return -1;
    }
    // Answers the new-film dialog with the hit of that title and takes the preview over.
    static bool TakeOverByTitle(QWidget* w, const QString& title) {
        if (auto* dlg = qobject_cast<CNewFilmDlg*>(w)) {
            if (dlg->Loading()) return false;
            auto* hits = dlg->Item<CNewListCtrl3>(NewFilmDlg::Hits);
            if (hits->GetItemCount() == 0) {
                dlg->SetDlgItemText(NewFilmDlg::SearchText, title);
                QTest::mouseClick(dlg->GetDlgItem(NewFilmDlg::Search), Qt::LeftButton);
                return false;  // back when the hits are there
            }
            for (int r = 0; r < hits->GetItemCount(); ++r) {
                if (hits->GetItemText(r, 0) != title) continue;
                hits->SelectRow(r);
                QTest::mouseClick(dlg->GetDlgItem(NewFilmDlg::TakeOver), Qt::LeftButton);
                return true;
            }
            return false;
        }
        if (auto* preview = qobject_cast<CVorschauDlg*>(w)) {
            QTest::mouseClick(preview->GetDlgItem(OnlineDetailsDlg::TakeOver), Qt::LeftButton);
            return true;
        }
        return false;
    }

    TempProgramFolder folder;
    RecordingPort port;
    sample::Server server{sample::SourceDataFolder()};
    std::unique_ptr<CMainFrame> frame;
};

TEST_F(MainWindowFlowsTest, TheListBringsItsMenuAndAToolbarWithAPictureOnEveryButton) {
    ASSERT_TRUE(frame->ShowView(kViewList, 0));
    QStringList menus;
    for (QAction* a : frame->menuBar()->actions()) menus << a->text();
    EXPECT_EQ(menus, (QStringList{"&Programm", "&Film", "A&usgabe", "&Ansicht", "&Hilfe"}));
    CIE4Bar* bar = frame->ChildFrame()->ToolBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(frame->ChildFrame()->ToolBarId(), 135);
    int buttons = 0;
    for (QToolButton* b : bar->findChildren<QToolButton*>()) {
        if (!b->defaultAction() || b->defaultAction()->text().isEmpty()) continue;  // the extension arrow
        ++buttons;
        SCOPED_TRACE(b->defaultAction()->text().toStdString());
        EXPECT_FALSE(b->icon().isNull());
    }
    EXPECT_EQ(buttons, bar->ButtonCount());
    EXPECT_EQ(frame->windowTitle(), "Cinaro");
    // The keyboard works on the films from the start.
    EXPECT_EQ(frame->focusWidget(), List()->List());
}

// Each view fills the window and stretches its panel with it, also when it is
// made after the window is shown.
TEST_F(MainWindowFlowsTest, EveryViewStretchesItsPanelWithTheWindow) {
    CFilm film;
    film.SetTitel("Breit");
    ASSERT_TRUE(film.Append());
    for (const auto& [type, argument] : {std::pair{kViewList, 0}, {kViewDetail, film.Nummer}, {kViewOptions, -1}}) {
        SCOPED_TRACE(type);
        ASSERT_TRUE(frame->ShowView(type, argument));
        QApplication::processEvents();
        CMainChildDlg* view = frame->CurrentView();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->size(), frame->ChildFrame()->size());
        const QWidget* panel = view->GetDlgItem(1000);
        ASSERT_NE(panel, nullptr);
        // The panel spans 476 of the template's 490 units.
        EXPECT_NEAR(panel->width(), view->width() * 476 / 490, 2);
        frame->resize(frame->width() + 120, frame->height() + 60);
        QApplication::processEvents();
        EXPECT_NEAR(panel->width(), view->width() * 476 / 490, 2);
    }
}

TEST_F(MainWindowFlowsTest, NewFilmFromTheListShowsItsRowWithTheCoverThumbnail) {
    ASSERT_TRUE(frame->ShowView(kViewList, 0));
    ASSERT_NE(List(), nullptr);
    EXPECT_EQ(List()->List()->GetItemCount(), 0);

    ModalDriver driver;
    driver.step = [](QWidget* w) { return TakeOverByTitle(w, "Sternenstaub"); };
    frame->Router().Execute(cmd::NewFilm);

    // The film is stored with its cover and cast...
    EXPECT_TRUE(port.boxes.empty());
    ASSERT_EQ(List()->Films().rows.size(), 1u);
    CFilm film;
    ASSERT_TRUE(film.LoadByNummer(List()->Films().rows[0].nummer));
    EXPECT_EQ(film.GetTitel(), "Sternenstaub");
    ASSERT_FALSE(film.GetCover().empty());
    const QString coverPath = QString::fromStdString(PicturePath(film.GetCover()));
    ASSERT_TRUE(std::filesystem::exists(coverPath.toStdString()));
    EXPECT_GT(film.Darsteller[0], 0);

    // ...and its row shows the title and, when painted, the thumbnail of that cover.
    const int row = RowOf(film.Nummer);
    ASSERT_GE(row, 0);
    CJpgListCtrl2* list = List()->List();
    EXPECT_TRUE(list->GetItemText(row, 0).contains("Sternenstaub"));
    EXPECT_EQ(list->CoverName(list->Model()->Image(row)).toStdString(), film.GetCover());
    const QPixmap thumb = ThumbnailCache::Shared().Get(coverPath);
    ASSERT_FALSE(thumb.isNull());
    EXPECT_EQ(thumb.size(), ThumbnailCache::FitSize(QImage(coverPath).size(), 32));
    const QImage painted = list->viewport()->grab().toImage();
    const QRect rowRect = list->GeometryOfRow(row).row;
    const QRect at = CJpgListCtrl2::ThumbnailRect(thumb.size(), rowRect.left(), rowRect.top());
    const qreal dpr = painted.devicePixelRatio();
    EXPECT_EQ(painted.copy(QRect(at.topLeft() * dpr, at.size() * dpr)).convertToFormat(QImage::Format_RGB32),
              thumb.toImage().convertToFormat(QImage::Format_RGB32));
}

TEST_F(MainWindowFlowsTest, OutsideTheListNewFilmShowsTheDetailViewAndSearchTheSearchList) {
    ASSERT_TRUE(frame->ShowView(kViewOptions, -1));

    ModalDriver driver;
    driver.step = [](QWidget* w) { return TakeOverByTitle(w, "Sternenstaub"); };
    frame->Router().Execute(cmd::NewFilm);
    ASSERT_NE(Detail(), nullptr);
    CFilm film;
    ASSERT_TRUE(film.LoadByNummer(Detail()->Film()));
    EXPECT_EQ(film.GetTitel(), "Sternenstaub");

    // "Film suchen" by a cast member of that film ends in the search list showing it.
    driver.step = [](QWidget* w) {
        auto* dlg = qobject_cast<CSuchenDlg*>(w);
        if (!dlg) return false;
        dlg->SetDlgItemText(SearchDlg::CastName, "Ruth Okafor");
        QTest::mouseClick(dlg->GetDlgItem(SearchDlg::SearchCast), Qt::LeftButton);
        return true;
    };
    frame->Router().Execute(cmd::Search);
    ASSERT_NE(List(), nullptr);
    EXPECT_EQ(List()->Mode(), kModeSearch);
    ASSERT_EQ(List()->Films().rows.size(), 1u);
    EXPECT_EQ(List()->Films().rows[0].nummer, film.Nummer);

    // A cancelled search leaves the view as it is.
    ASSERT_TRUE(frame->ShowView(kViewDetail, film.Nummer));
    driver.step = [](QWidget* w) {
        auto* dlg = qobject_cast<CSuchenDlg*>(w);
        if (dlg) dlg->reject();
        return dlg != nullptr;
    };
    frame->Router().Execute(cmd::Search);
    EXPECT_NE(Detail(), nullptr);
}

// The six list settings follow the shown list: a tab, a genre and an owner chosen survive
// other lists, the detail view and the exit.
TEST_F(MainWindowFlowsTest, TheListsTabAndSelectionsSurviveViewSwitchesAndTheExit) {
    OwnerList().SetEntry(1, 6, "Paul");
    ASSERT_TRUE(OwnerList().SaveList());
    constexpr int kDrama = 5;
    ASSERT_TRUE(frame->ShowView(kViewList, 0));
    auto choose = [this](int mode, int comboId, const QString& text) {
        auto* tabs = List()->Item<CMyTabCtrl>(ListViewDlg::Tabs);
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->TabRects()[mode].center());
        ASSERT_EQ(List()->Mode(), mode);
        CBitmapCombo* box = List()->Combo(comboId);
        const int at = box->findText(text, Qt::MatchStartsWith);
        ASSERT_GE(at, 0) << text.toStdString();
        box->setCurrentIndex(at);
        emit box->activated(at);
    };
    choose(kModeOwner, ListViewDlg::Owner, "Paul");
    choose(kModeGenre, ListViewDlg::Genre, "Drama");

    // "Verliehen", then the detail view, then "Filmlisten": back on the genre tab with "Drama".
    frame->Router().Execute(cmd::LentFilms);
    ASSERT_EQ(List()->Mode(), kModeLent);
    ASSERT_TRUE(frame->ShowView(kViewDetail, -1));
    frame->Router().Execute(cmd::FilmList);
    ASSERT_NE(List(), nullptr);
    EXPECT_EQ(List()->Mode(), kModeGenre);
    EXPECT_TRUE(List()->Combo(ListViewDlg::Genre)->currentText().startsWith("Drama"));
    EXPECT_TRUE(List()->GetDlgItemText(ListViewDlg::Headline).contains("Drama"));

    // Quitting from the list writes what it shows.
    frame->close();
    const std::string ini = TempProgramFolder::ReadFile(folder.Data("cinaro.ini"));
    for (const std::string& line : {std::string("ListePage=1"), std::string("ListeNormalPage=1"),
                                    "ListeGenre=" + std::to_string(kDrama), std::string("ListeBesitzer=1")})
        EXPECT_NE(ini.find(line + "\r\n"), std::string::npos) << line << "\n" << ini;
}

// A film added while the owner tab shows an owner is that owner's film and stays listed.
TEST_F(MainWindowFlowsTest, ANewFilmInTheOwnerTabGetsTheShownOwnerAndStaysListed) {
    OwnerList().SetEntry(1, 6, "Paul");
    ASSERT_TRUE(OwnerList().SaveList());
    ASSERT_TRUE(frame->ShowView(kViewList, kModeOwner));
    CBitmapCombo* box = List()->Combo(ListViewDlg::Owner);
    box->setCurrentIndex(box->findText("Paul"));
    emit box->activated(box->currentIndex());
    ASSERT_EQ(List()->Films().rows.size(), 0u);

    ModalDriver driver;
    driver.step = [](QWidget* w) { return TakeOverByTitle(w, "Sternenstaub"); };
    frame->Router().Execute(cmd::NewFilm);
    ASSERT_EQ(List()->Films().rows.size(), 1u);
    CFilm film;
    ASSERT_TRUE(film.LoadByNummer(List()->Films().rows[0].nummer));
    EXPECT_EQ(film.GetTitel(), "Sternenstaub");
    EXPECT_EQ(film.Besitzer, 1);
    EXPECT_GE(RowOf(film.Nummer), 0);
    List()->Refill();
    EXPECT_GE(RowOf(film.Nummer), 0);
    // Stored once, not twice.
    int stored = 0;
    for (CFilm f; f.Next();) ++stored;
    EXPECT_EQ(stored, 1);
}

TEST_F(MainWindowFlowsTest, AScannerCodeWithTheListCurrentAddsTheFilmToTheList) {
    ASSERT_TRUE(frame->ShowView(kViewList, 0));
    int previews = 0;
    bool closed = false;
    ModalDriver driver;
    driver.step = [&](QWidget* w) {
        if (auto* dlg = qobject_cast<CBarcodeDlg*>(w)) {
            // The round that searches the code given is left alone until its film is
            // taken over ("Schliessen" would end it even while it searches); it may be
            // over before the driver first looks. The next round is closed.
            if (previews == 0) return false;
            QTest::mouseClick(dlg->GetDlgItem(BarcodeDlg::Close), Qt::LeftButton);
            closed = true;
            return true;
        }
        if (auto* preview = qobject_cast<CVorschauDlg*>(w)) {
            ++previews;
            QTest::mouseClick(preview->GetDlgItem(OnlineDetailsDlg::TakeOver), Qt::LeftButton);
            return true;
        }
        return false;
    };
    // Posted as the reader thread posts it.
    QMetaObject::invokeMethod(frame.get(), "OnScannerCode", Qt::QueuedConnection, Q_ARG(int, 1),
                              Q_ARG(QString, QString::fromLatin1(kGlasinselEan)));
    ASSERT_TRUE(WaitFor([&] { return closed && !QApplication::activeModalWidget(); }, 20000));
    EXPECT_EQ(previews, 1);
    ASSERT_NE(List(), nullptr);
    ASSERT_EQ(List()->Films().rows.size(), 1u);
    CFilm film;
    ASSERT_TRUE(film.LoadByNummer(List()->Films().rows[0].nummer));
    EXPECT_EQ(film.GetTitel(), "Das Geheimnis der Glasinsel");
    EXPECT_GE(RowOf(film.Nummer), 0);
}

}  // namespace
