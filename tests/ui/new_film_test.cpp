/*
 * Tests the dialogs that add a film from the online database: the search dialog, the preview of
 * one record, the barcode dialog, and the flows that chain them. Each test gets a scratch program
 * folder, a recording port that collects message boxes and opened links, and a started sample
 * server that the "OnlineDB" setting points at. Dialogs are driven directly, or, inside the modal
 * flows, answered by a ModalDriver while the flow blocks. The preview can be swapped for a
 * `RunPreview` callback so a test decides acceptance without a second window. SilentPort gives a
 * server that accepts connections but never replies, for the cancel-while-loading cases.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "app/folders.h"
#include "app/global_daten.h"
#include "catalogue/film.h"
#include "controls/bitmaps.h"
#include "controls/text_1252.h"
#include "controls/text_wnd.h"
#include "print/list_ctrl.h"
#include "resources/dialogs/barcode.h"
#include "resources/dialogs/new_film.h"
#include "tests/ui/modal_driver.h"
#include "tests/support/recording_port.h"
#include "tests/support/temp_program_folder.h"
#include "tools/sample_server/sample_server.h"
#include "ui/barcode_dlg.h"
#include "ui/new_film_dlg.h"
#include "ui/new_film_flow.h"
#include "ui/preview_dlg.h"

namespace {

// A loopback port that takes connections and never answers: a request to it
// runs until the client's time-outs, or until the port closes.
class SilentPort {
public:
    // Binding with a zero port lets the system pick a free loopback port; getsockname then reads
    // back the number it chose.
    SilentPort() {
        fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof a;
        EXPECT_EQ(bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
        EXPECT_EQ(listen(fd_, 8), 0);  // the system completes connections nobody accepts
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &length);
        port_ = ntohs(a.sin_port);
    }
    // Closing the listening socket ends connections still queued on it, so a client waiting on it
    // sees the close.
    ~SilentPort() { close(fd_); }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    int fd_ = -1;
    // Stays 0 if getsockname fails, which would make Base() name port 0.
    int port_ = 0;
};

// The online uid of the sample film that the barcode and search tests expect to reach, both by
// title and by kGlasinselEan.
constexpr int kGlasinsel = 1009;  // the sample film without a cover
const char* const kGlasinselEan = "4006680010093";

// Column 0 of every row, top to bottom, so order checks see the list as shown.
QStringList Titles(const CNewListCtrl3& list) {
    QStringList out;
    for (int r = 0; r < list.GetItemCount(); ++r) out << list.GetItemText(r, 0);
    return out;
}

// Compares the converted images, so two pixmaps from different sources count as equal when their
// pixels and format match.
bool SameImage(const QPixmap& a, const QPixmap& b) { return a.toImage() == b.toImage(); }

class NewFilmTest : public ::testing::Test {
protected:
    // Members are built before SetUp in declaration order, so the program folder and recording
    // port already exist when the server starts and the setting is written.
    void SetUp() override {
        ASSERT_TRUE(server.Loaded());
        ASSERT_GT(server.Start(), 0);
        CGlobalDaten().WriteString("OnlineDB", server.BaseUrl());
    }
    // Both helpers assume the dialog has an item with that id; a missing id would dereference
    // null.
    bool Shows(const CNewDialog& dlg, int id) { return dlg.GetDlgItem(id)->isVisible(); }
    bool Enabled(const CNewDialog& dlg, int id) { return dlg.GetDlgItem(id)->isEnabled(); }
    // Waits up to WaitFor's default 10 seconds; a search that never starts a request (too short)
    // leaves Loading false, so the wait ends at once.
    void Search(CNewFilmDlg& dlg, const QString& text) {
        dlg.SetDlgItemText(NewFilmDlg::SearchText, text);
        QTest::mouseClick(dlg.GetDlgItem(NewFilmDlg::Search), Qt::LeftButton);
        ASSERT_TRUE(WaitFor([&] { return !dlg.Loading(); }));
    }
    // Message texts in the order they were shown; tests index it to tell the first message from a
    // later one.
    std::vector<std::string> Texts() {
        std::vector<std::string> out;
        for (const auto& b : port.boxes) out.push_back(b.text);
        return out;
    }

    TempProgramFolder folder;
    RecordingPort port;
    sample::Server server{sample::SourceDataFolder()};
};

TEST_F(NewFilmTest, SearchShowsSortedHitsAndReportsWhatGoesWrong) {
    CNewFilmDlg dlg;
    dlg.show();
    auto* list = dlg.Item<CNewListCtrl3>(NewFilmDlg::Hits);
    ASSERT_NE(list, nullptr);

    // Two characters: the message and no request.
    int before = server.Requests();
    // Before is taken first so the count after proves no request reached the server.
    Search(dlg, "Na");
    ASSERT_EQ(port.boxes.size(), 1u);
    EXPECT_NE(port.boxes[0].text.find("Mindestens 3 Zeichen"), std::string::npos);
    EXPECT_EQ(server.Requests(), before);

    // Enter in the search field searches.
    dlg.SetDlgItemText(NewFilmDlg::SearchText, "nacht");
    QTest::keyClick(dlg.GetDlgItem(NewFilmDlg::SearchText), Qt::Key_Return);
    ASSERT_TRUE(WaitFor([&] { return !dlg.Loading(); }));
    EXPECT_TRUE(dlg.isVisible());
    // The hits must come back already in case-insensitive title order; sorting a copy and
    // comparing catches any other order.
    QStringList titles = Titles(*list);
    ASSERT_GE(titles.size(), 3);
    QStringList sorted = titles;
    std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    EXPECT_EQ(titles, sorted);
    // Take-over stays disabled until a row is selected, and is enabled by SelectRow alone.
    EXPECT_FALSE(Enabled(dlg, NewFilmDlg::TakeOver));
    EXPECT_FALSE(Shows(dlg, NewFilmDlg::Loading));
    list->SelectRow(0);
    EXPECT_TRUE(Enabled(dlg, NewFilmDlg::TakeOver));
    EXPECT_GT(list->GetItemData(0), 0);
    EXPECT_TRUE(list->GetItemText(0, 2).endsWith(" min"));

    // No hits: 145 with the information style, the list empty, focus in the field.
    port.boxes.clear();
    Search(dlg, "xyzzy-gibt-es-nicht");
    ASSERT_EQ(port.boxes.size(), 1u);
    EXPECT_NE(port.boxes[0].text.find("Keine Filme gefunden"), std::string::npos);
    EXPECT_EQ(port.boxes[0].style, 0x40u);
    EXPECT_EQ(list->GetItemCount(), 0);
    EXPECT_EQ(QApplication::focusWidget(), dlg.GetDlgItem(NewFilmDlg::SearchText));

    // A stopped server: 143, and the dialog stays usable.
    server.Stop();
    port.boxes.clear();
    Search(dlg, "Sternenstaub");
    ASSERT_EQ(port.boxes.size(), 1u);
    EXPECT_NE(port.boxes[0].text.find("Fehler beim Suchen"), std::string::npos);
    // After the failure the dialog must give back Search and Cancel and hide the loading sign, or
    // the user would be stuck.
    EXPECT_TRUE(Enabled(dlg, NewFilmDlg::Search));
    EXPECT_TRUE(Enabled(dlg, kCancelId));
    EXPECT_FALSE(Shows(dlg, NewFilmDlg::Loading));
}

TEST_F(NewFilmTest, PreviewDeclinedReturnsToTheHitsAcceptedRemembersTheSearch) {
    CGlobalDaten().SetLastNew("alt");
    auto dlg = std::make_unique<CNewFilmDlg>();
    int previews = 0;
    bool accept = false;
    bool loadingShownDuringPreview = false;
    // Replacing the preview with this callback counts calls and lets `accept` decide the answer;
    // it also records whether the loading sign was still shown while the preview ran.
    dlg->RunPreview = [&](const COnlineFilm& record) {
        ++previews;
        EXPECT_EQ(record.Uid, kGlasinsel);
        loadingShownDuringPreview = dlg->GetDlgItem(NewFilmDlg::Loading)->isVisible();
        return accept;
    };
    dlg->show();
    // The field starts with the remembered last search, here the "alt" set above.
    EXPECT_EQ(dlg->GetDlgItemText(NewFilmDlg::SearchText), "alt");
    Search(*dlg, "Glasinsel");
    auto* list = dlg->Item<CNewListCtrl3>(NewFilmDlg::Hits);
    ASSERT_EQ(list->GetItemCount(), 1);
    list->SelectRow(0);

    QTest::mouseClick(dlg->GetDlgItem(NewFilmDlg::TakeOver), Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return previews == 1 && !dlg->Loading(); }));
    EXPECT_TRUE(loadingShownDuringPreview);
    EXPECT_FALSE(Shows(*dlg, NewFilmDlg::Loading));
    EXPECT_TRUE(Enabled(*dlg, NewFilmDlg::TakeOver));
    EXPECT_TRUE(dlg->isVisible());
    // A declined preview must not store the search text.
    EXPECT_EQ(CGlobalDaten().GetLastNew(), "alt");

    accept = true;
    // The field now says "anderes", yet the stored text below is "Glasinsel", the text of the
    // search that produced the hits.
    dlg->SetDlgItemText(NewFilmDlg::SearchText, "anderes");  // the searched text counts
    QTest::mouseClick(dlg->GetDlgItem(NewFilmDlg::TakeOver), Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return !dlg->isVisible(); }));
    EXPECT_EQ(dlg->result(), IDOK);
    EXPECT_EQ(dlg->Film.Uid, kGlasinsel);
    // The sample film without a cover has an empty cover link in the accepted record.
    EXPECT_TRUE(dlg->Film.Coverlink.empty());
    EXPECT_EQ(CGlobalDaten().GetLastNew(), "Glasinsel");

    // A fresh dialog proves the remembered text was saved, not only held by the old dialog.
    dlg = std::make_unique<CNewFilmDlg>();
    dlg->show();
    EXPECT_EQ(dlg->GetDlgItemText(NewFilmDlg::SearchText), "Glasinsel");
}

TEST_F(NewFilmTest, FetchFailureAndEnterByHand) {
    CNewFilmDlg dlg;
    // The search succeeds before the server stops, so only fetching the chosen record fails; a
    // preview call would mean a record was shown that was never fetched.
    dlg.RunPreview = [](const COnlineFilm&) -> bool { ADD_FAILURE() << "no preview without a record"; return false; };
    dlg.show();
    Search(dlg, "Glasinsel");
    dlg.Item<CNewListCtrl3>(NewFilmDlg::Hits)->SelectRow(0);
    server.Stop();
    QTest::mouseClick(dlg.GetDlgItem(NewFilmDlg::TakeOver), Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return !dlg.Loading(); }));
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_NE(Texts()[0].find("Fehler beim "), std::string::npos);
    EXPECT_TRUE(Enabled(dlg, NewFilmDlg::TakeOver));
    EXPECT_FALSE(Shows(dlg, NewFilmDlg::Loading));

    // "By hand" closes with IDCANCEL and sets EnterByHand, so a caller tells it apart from a plain
    // cancel by the flag.
    QTest::mouseClick(dlg.GetDlgItem(NewFilmDlg::ByHand), Qt::LeftButton);
    EXPECT_EQ(dlg.result(), IDCANCEL);
    EXPECT_TRUE(dlg.EnterByHand);
}

TEST_F(NewFilmTest, PreviewShowsTheRecordOrThePlaceholder) {
    COnlineClient client;
    COnlineFilm withCover, without;
    // Both records are fetched from the running server; 1001 must carry a cover link for the
    // comparisons below to mean anything.
    ASSERT_TRUE(client.Get(1001, withCover, true));
    ASSERT_TRUE(client.Get(kGlasinsel, without, true));
    ASSERT_FALSE(withCover.Coverlink.empty());

    // A record without a cover link gets bitmap 146; one with a link shows the picture saved under
    // the program's picture path as "dvd1001.jpg".
    EXPECT_TRUE(SameImage(CVorschauDlg::CoverPicture(without), BitmapResource(146)));
    QPixmap cover = CVorschauDlg::CoverPicture(withCover);
    EXPECT_FALSE(SameImage(cover, BitmapResource(146)));
    EXPECT_TRUE(SameImage(cover, QPixmap(QString::fromStdString(PicturePath("dvd1001.jpg")))));

    auto rows = CVorschauDlg::DataRows(withCover);
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows[0].first, "<group>Details zum Film:");
    EXPECT_EQ(rows[2].second, "<b>" + FromCp1252(withCover.Titel));
    EXPECT_EQ(rows[4].second, TableText(2080 + withCover.FSK));
    // One record made odd three ways: a zero running time shows "Keine Angabe", three directors
    // show only the first two joined by a comma, and CRLF in the description becomes <br>.
    COnlineFilm odd = withCover;
    odd.Laufzeit = 0;
    odd.Regie = {"A", "B", "C"};
    odd.Beschreibung = "eins\r\nzwei";
    EXPECT_EQ(CVorschauDlg::DataRows(odd)[5].second, "Keine Angabe");
    EXPECT_EQ(CVorschauDlg::DataRows(odd)[6].second, "A,B");
    EXPECT_EQ(CVorschauDlg::DescriptionMarkup(odd), "<strong>Filmbeschreibung:</strong><br><br>eins<br>zwei");

    // The shop link opens with the title and the code; the preview stays.
    CGlobalDaten().WriteString("ShopLink", "http://shop.example");
    CVorschauDlg dlg(withCover);
    dlg.show();
    QTest::mouseClick(dlg.GetDlgItem(OnlineDetailsDlg::Buy), Qt::LeftButton);
    ASSERT_EQ(port.opened.size(), 1u);
    EXPECT_NE(port.opened[0].find(withCover.EAN), std::string::npos);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.Item<CNewListCtrl3>(OnlineDetailsDlg::Data)->GetItemCount(), 8);
}

class BarcodeTest : public NewFilmTest {
protected:
    // Keys go to the focused child if there is one, else to the dialog, as a real keyboard would
    // deliver them.
    void Type(CBarcodeDlg& dlg, std::initializer_list<int> keys, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        for (int key : keys) QTest::keyClick(dlg.focusWidget() ? dlg.focusWidget() : &dlg, Qt::Key(key), mods);
    }
    QString Display(CBarcodeDlg& dlg) { return dlg.Item<CTextWnd>(BarcodeDlg::Code)->text(); }
    void TypeCode(CBarcodeDlg& dlg, const std::string& digits) {
        // Qt's digit key codes are consecutive from Key_0, so each character maps to its key; only
        // digits are expected.
        for (char c : digits) Type(dlg, {Qt::Key_0 + (c - '0')});
    }
};

TEST_F(BarcodeTest, KeysMakeTheCode) {
    // TypedDigits is static and shared by all barcode dialogs, so it is cleared to keep digits
    // from an earlier test out of this one.
    CBarcodeDlg::TypedDigits().clear();
    CBarcodeDlg dlg;
    dlg.show();
    Type(dlg, {Qt::Key_4, Qt::Key_0});
    Type(dlg, {Qt::Key_7}, Qt::KeypadModifier);  // number pad: ignored
    Type(dlg, {Qt::Key_A, Qt::Key_Space});       // swallowed
    Type(dlg, {Qt::Key_0, Qt::Key_6});
    EXPECT_EQ(Display(dlg), "4006");
    int before = server.Requests();
    Type(dlg, {Qt::Key_Return});
    EXPECT_EQ(dlg.Code, "4006");
    // From Return until the search ends the dialog takes no keys, and the shared digit store is
    // emptied at once.
    EXPECT_FALSE(dlg.AcceptingKeys());
    EXPECT_TRUE(CBarcodeDlg::TypedDigits().empty());
    ASSERT_TRUE(WaitFor([&] { return dlg.AcceptingKeys() && !dlg.Loading(); }));
    EXPECT_EQ(server.Requests(), before + 1);
    // Nothing has that code: 145 and a fresh start.
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_NE(Texts()[0].find("Keine Filme gefunden"), std::string::npos);
    // After a no-hit search the display and Code are both cleared, ready for the next code.
    EXPECT_EQ(Display(dlg), "");
    EXPECT_TRUE(dlg.Code.empty());
    EXPECT_TRUE(Enabled(dlg, BarcodeDlg::Close));
    EXPECT_TRUE(dlg.isVisible());
}

TEST_F(BarcodeTest, OneHitGoesToThePreviewDeclinedStartsAgainShiftCompletes) {
    CBarcodeDlg::TypedDigits().clear();
    CBarcodeDlg dlg;
    std::vector<int> previews;
    bool accept = false;
    dlg.RunPreview = [&](const COnlineFilm& r) {
        previews.push_back(r.Uid);
        return accept;
    };
    dlg.show();
    TypeCode(dlg, kGlasinselEan);
    // A lone Shift after the digits ends the code as Return would.
    Type(dlg, {Qt::Key_Shift});
    ASSERT_TRUE(WaitFor([&] { return previews.size() == 1 && dlg.AcceptingKeys(); }));
    EXPECT_EQ(previews[0], kGlasinsel);
    // With exactly one hit the preview runs directly and the hit list stays hidden; declining
    // clears the display and keeps the dialog open for another code.
    EXPECT_FALSE(Shows(dlg, BarcodeDlg::Hits));
    EXPECT_EQ(Display(dlg), "");
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_TRUE(port.boxes.empty());

    accept = true;
    TypeCode(dlg, kGlasinselEan);
    // Key_Enter, the keypad's Enter, also ends the code, and an accepted preview closes the dialog
    // with IDOK.
    Type(dlg, {Qt::Key_Enter});
    ASSERT_TRUE(WaitFor([&] { return !dlg.isVisible(); }));
    EXPECT_EQ(dlg.result(), IDOK);
    EXPECT_EQ(dlg.Film.Uid, kGlasinsel);
}

TEST_F(BarcodeTest, SeveralHitsAreListedAndFailuresStartAgain) {
    // A code given by the serial scanner is searched at once; "nacht" stands
    // in for a code with several hits.
    CBarcodeDlg dlg(nullptr, "nacht");
    int previews = 0;
    // The comma expression counts the call and then declines.
    dlg.RunPreview = [&](const COnlineFilm&) { return ++previews, false; };
    dlg.show();
    ASSERT_TRUE(WaitFor([&] { return !dlg.Loading() && dlg.GetDlgItem(BarcodeDlg::Hits)->isVisible(); }));
    auto* list = dlg.Item<CNewListCtrl3>(BarcodeDlg::Hits);
    EXPECT_GE(list->GetItemCount(), 3);
    EXPECT_TRUE(Shows(dlg, BarcodeDlg::Several));
    EXPECT_TRUE(Enabled(dlg, BarcodeDlg::TakeOver));
    // While several hits are listed the dialog takes no keys; the user must pick a hit or close.
    EXPECT_FALSE(dlg.AcceptingKeys());

    // Fetching the chosen hit now fails: a message, no preview, and back to reading keys with the
    // list and take-over hidden.
    server.Stop();
    QTest::mouseClick(dlg.GetDlgItem(BarcodeDlg::TakeOver), Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return !dlg.Loading() && dlg.AcceptingKeys(); }));
    EXPECT_EQ(previews, 0);
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_NE(Texts()[0].find("Fehler beim "), std::string::npos);
    EXPECT_FALSE(Shows(dlg, BarcodeDlg::Hits));
    EXPECT_FALSE(Shows(dlg, BarcodeDlg::TakeOver));

    // Searching against the stopped server counts as no hits.
    TypeCode(dlg, "4006");
    Type(dlg, {Qt::Key_Return});
    ASSERT_TRUE(WaitFor([&] { return !dlg.Loading() && dlg.AcceptingKeys(); }));
    ASSERT_EQ(Texts().size(), 2u);
    EXPECT_NE(Texts()[1].find("Keine Filme gefunden"), std::string::npos);
    QTest::mouseClick(dlg.GetDlgItem(BarcodeDlg::Close), Qt::LeftButton);
    EXPECT_EQ(dlg.result(), IDCANCEL);
}

TEST_F(BarcodeTest, EnterWithoutDigitsSaysSoAndTheUserMayLeaveWhileASearchRuns) {
    CBarcodeDlg::TypedDigits().clear();
    {
        CBarcodeDlg dlg;
        dlg.show();
        int before = server.Requests();
        Type(dlg, {Qt::Key_Return});
        // Return with no digits shows the no-hits message without any request, as the unchanged
        // request count shows.
        ASSERT_TRUE(WaitFor([&] { return dlg.AcceptingKeys() && !dlg.Loading(); }));
        ASSERT_EQ(Texts().size(), 1u);
        EXPECT_NE(Texts()[0].find("Keine Filme gefunden"), std::string::npos);
        EXPECT_EQ(port.boxes[0].style, 0x40u);
        EXPECT_EQ(server.Requests(), before);
        // A lone Shift (how some keyboards reach their digits) is no code at all.
        Type(dlg, {Qt::Key_Shift});
        QApplication::processEvents();
        EXPECT_TRUE(dlg.AcceptingKeys());
        EXPECT_EQ(Texts().size(), 1u);
    }

    // A server that never answers: Escape and "Schliessen" leave at once.
    SilentPort silent;
    // Every request now hangs until closed, so the dialog is certain to still be loading when
    // closed.
    CGlobalDaten().WriteString("OnlineDB", silent.Base());
    for (bool byButton : {false, true}) {
        auto dlg = std::make_unique<CBarcodeDlg>();
        int previews = 0;
        dlg->RunPreview = [&](const COnlineFilm&) { return ++previews, true; };
        dlg->show();
        TypeCode(*dlg, kGlasinselEan);
        Type(*dlg, {Qt::Key_Return});
        // Only when the request is under way does the close test mean anything.
        ASSERT_TRUE(WaitFor([&] { return dlg->Loading(); }));
        EXPECT_TRUE(Enabled(*dlg, BarcodeDlg::Close));
        QElapsedTimer took;
        took.start();
        if (byButton)
            QTest::mouseClick(dlg->GetDlgItem(BarcodeDlg::Close), Qt::LeftButton);
        else
            Type(*dlg, {Qt::Key_Escape});
        EXPECT_FALSE(dlg->isVisible()) << byButton;
        EXPECT_EQ(dlg->result(), IDCANCEL);
        dlg.reset();
        // Timing covers closing and destroying the dialog, so neither may wait for the hanging
        // request.
        EXPECT_LT(took.elapsed(), 1000) << byButton;
        EXPECT_EQ(previews, 0);
    }
    // The hanging rounds add no message; the one text is still the no-digits message from the
    // first block.
    EXPECT_EQ(Texts().size(), 1u);
}

TEST_F(NewFilmTest, NewFilmAddsTheFilmWithCoverAndCast) {
    // The remembered text fills the search field, so the driver only has to click Search.
    CGlobalDaten().SetLastNew("Sternenstaub");
    int accepted = 0;
    ModalDriver driver;
    driver.step = [&](QWidget* w) {
        if (auto* dlg = qobject_cast<CNewFilmDlg*>(w)) {
            if (dlg->Loading()) return false;
            auto* list = dlg->Item<CNewListCtrl3>(NewFilmDlg::Hits);
            if (list->GetItemCount() == 0) {
                QTest::mouseClick(dlg->GetDlgItem(NewFilmDlg::Search), Qt::LeftButton);
                return false;  // come back when the hits are there
            }
            int row = Titles(*list).indexOf("Sternenstaub");
            // The hit list may not yet hold the title; returning false leaves the dialog to be
            // offered again on the next tick.
            if (row < 0) return false;
            list->SelectRow(row);
            QTest::mouseClick(dlg->GetDlgItem(NewFilmDlg::TakeOver), Qt::LeftButton);
            return true;
        }
        if (auto* preview = qobject_cast<CVorschauDlg*>(w)) {
            ++accepted;
            QTest::mouseClick(preview->GetDlgItem(OnlineDetailsDlg::TakeOver), Qt::LeftButton);
            return true;
        }
        return false;
    };
    // NewFilm blocks in its modal dialogs, answered by the driver, and returns the stored film's
    // number, positive on success.
    int nummer = NewFilm(nullptr);
    ASSERT_GT(nummer, 0);
    EXPECT_EQ(accepted, 1);
    CFilm film;
    ASSERT_TRUE(film.LoadByNummer(nummer));
    EXPECT_EQ(film.GetTitel(), "Sternenstaub");
    EXPECT_GT(film.OnlineId, 0);
    // The cover file name is built from the online id, and the picture is saved under that name.
    EXPECT_EQ(film.GetCover(), "dvd" + std::to_string(film.OnlineId) + ".jpg");
    EXPECT_TRUE(std::filesystem::exists(PicturePath(film.GetCover())));
    EXPECT_GT(film.Darsteller[0], 0);
}

TEST_F(NewFilmTest, ScanSeriesKeepsTheFilmsTakenBeforeClosing) {
    int rounds = 0;
    ModalDriver driver;
    driver.step = [&](QWidget* w) {
        if (auto* dlg = qobject_cast<CBarcodeDlg*>(w)) {
            // Rounds 1 and 2 type a code and Return; round 3 closes, which ends the series.
            if (++rounds == 3) {
                QTest::mouseClick(dlg->GetDlgItem(BarcodeDlg::Close), Qt::LeftButton);
                return true;
            }
            std::string code = rounds == 1 ? kGlasinselEan : "4006680010031";
            for (char c : code) QTest::keyClick(dlg, Qt::Key(Qt::Key_0 + (c - '0')));
            QTest::keyClick(dlg, Qt::Key_Return);
            return true;
        }
        if (auto* preview = qobject_cast<CVorschauDlg*>(w)) {
            QTest::mouseClick(preview->GetDlgItem(OnlineDetailsDlg::TakeOver), Qt::LeftButton);
            return true;
        }
        return false;
    };
    // ScanFilms returns the numbers of the films taken over, in order, even though the series ends
    // with "Schliessen".
    std::vector<int> added = ScanFilms(nullptr);
    ASSERT_EQ(added.size(), 2u);
    EXPECT_EQ(port.boxes.size(), 0u);
    EXPECT_EQ(rounds, 3);
    CFilm a, b;
    ASSERT_TRUE(a.LoadByNummer(added[0]));
    ASSERT_TRUE(b.LoadByNummer(added[1]));
    EXPECT_EQ(a.OnlineId, kGlasinsel);
    EXPECT_EQ(a.GetCover(), "");  // no cover link: no cover name
    EXPECT_EQ(b.GetTitel(), "Hund & Katze");
}

TEST_F(NewFilmTest, SerialScannerCodesStartOrFeedTheScanDialog) {
    // No dialog open: a series starts with the code; the second round's
    // dialog gets the next code from the scanner as well.
    int previews = 0, scans = 0;
    ModalDriver driver;
    driver.step = [&](QWidget* w) {
        if (auto* dlg = qobject_cast<CBarcodeDlg*>(w)) {
            // The first dialog is searching the code it was opened with; returning true here only
            // marks it handled so the driver leaves it alone.
            if (++scans == 1) return dlg->Loading() || !dlg->AcceptingKeys();  // searching the code given
            // A code arriving while a scan dialog is open is fed to that dialog, and that call
            // adds nothing itself; an empty result marks the round as handled.
            if (scans == 2) return ScannerCodeArrived(nullptr, "4006680010031").empty();
            QTest::mouseClick(dlg->GetDlgItem(BarcodeDlg::Close), Qt::LeftButton);
            return true;
        }
        if (auto* preview = qobject_cast<CVorschauDlg*>(w)) {
            // Another code while the preview is open is dropped.
            EXPECT_TRUE(ScannerCodeArrived(nullptr, kGlasinselEan).empty());
            ++previews;
            QTest::mouseClick(preview->GetDlgItem(OnlineDetailsDlg::TakeOver), Qt::LeftButton);
            return true;
        }
        return false;
    };
    // The first code opens the series; the two previews are the two codes, and the code dropped
    // during the preview adds nothing.
    std::vector<int> added = ScannerCodeArrived(nullptr, kGlasinselEan);
    ASSERT_EQ(added.size(), 2u);
    EXPECT_EQ(previews, 2);
    CFilm second;
    ASSERT_TRUE(second.LoadByNummer(added[1]));
    EXPECT_EQ(second.GetTitel(), "Hund & Katze");
}

}  // namespace
