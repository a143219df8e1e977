// cinaro-gallery <output folder>: renders every owner-drawn control, the two lists and
// the message box in each style the program uses into PNG files, offscreen.
#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "app/control_tables.h"
#include "app/folders.h"
#include "controls/bitmap_combo.h"
#include "controls/bitmaps.h"
#include "controls/button_ctrl.h"
#include "controls/check_box.h"
#include "controls/fonts.h"
#include "controls/image_control.h"
#include "framework/message_box.h"
#include "controls/owner_html_text_ctrl.h"
#include "controls/palette.h"
#include "framework/property_sheet.h"
#include "resources/dialogs/all_dialogs.h"
#include "controls/tab_ctrl.h"
#include "controls/text_wnd.h"
#include "print/jpg_list_ctrl.h"
#include "print/list_control_classes.h"
#include "print/list_ctrl.h"
#include "tools/gallery/gallery.h"
#include <map>
#include <string>
#include "tools/gallery/main_window_gallery.h"

namespace {

// Absolute output folder, set in main before any page renders; every Save and OutputFolder call
// builds its paths from it.
QString gOut;
// Counts failed PNG writes and Fail calls; main turns any nonzero count into exit status 1.
int gFailures = 0;

// A function-local static, so PageRegistrar objects built during static initialization in other
// files find the map already constructed. std::map keeps the pages sorted by name, which gives
// main its run order; a second registration under the same name replaces the first.
std::map<std::string, gallery::PageFunction>& Pages() {
    static std::map<std::string, gallery::PageFunction> pages;
    return pages;
}

}  // namespace

namespace gallery {

// Runs once per GALLERY_PAGE block during static initialization, before main starts.
PageRegistrar::PageRegistrar(const char* name, PageFunction render) { Pages()[name] = render; }

QString OutputFolder() { return gOut; }

// Only reports and counts; the caller decides whether to stop its page.
void Fail(const QString& what) {
    std::fprintf(stderr, "%s\n", qPrintable(what));
    ++gFailures;
}

// grab() paints the widget and its children into a pixmap even when the widget was never shown,
// which is what lets the offscreen run work. On success the path goes to stdout, one per line, so
// a caller can collect the produced files.
void Save(QWidget& w, const QString& name) {
    const QString path = gOut + "/" + name;
    if (!w.grab().save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        ++gFailures;
        return;
    }
    std::printf("%s\n", qPrintable(path));
}

// A made-up cover: a gradient with the title on it.
QImage Cover(const QString& title, QColor a, QColor b, QSize size) {
    // RGB32 has no alpha channel; the gradient fill below covers every pixel, so nothing stays
    // uninitialised.
    QImage img(size, QImage::Format_RGB32);
    QPainter p(&img);
    // The gradient runs diagonally from the top-left corner to the bottom-right corner.
    QLinearGradient g(0, 0, size.width(), size.height());
    g.setColorAt(0, a);
    g.setColorAt(1, b);
    p.fillRect(img.rect(), g);
    p.setPen(Qt::white);
    QFont f("Liberation Sans");
    // The text scales with the image: a 170-pixel-high cover gets 170 / 8 = 21-pixel letters.
    f.setPixelSize(size.height() / 8);
    f.setBold(true);
    p.setFont(f);
    // A 6-pixel margin on each side; long titles wrap instead of being clipped at the edge.
    p.drawText(img.rect().adjusted(6, 6, -6, -6), Qt::AlignCenter | Qt::TextWordWrap, title);
    return img;
}

void HoverOn(QWidget* w) {
    // Local, window and global positions are all (3, 3), a point inside any control drawn here.
    // sendEvent delivers the event synchronously, so the control is in its hover state before the
    // sheet is grabbed.
    QEnterEvent enter(QPointF(3, 3), QPointF(3, 3), QPointF(3, 3));
    QApplication::sendEvent(w, &enter);
}

}  // namespace gallery

namespace {

using gallery::Cover;
using gallery::HoverOn;
using gallery::Save;

// A labelled row in the composite sheet.
QLabel* Caption(QWidget* sheet, const QString& text, int x, int y) {
    // Parented to the sheet, so the sheet deletes it when it goes out of scope.
    auto* l = new QLabel(text, sheet);
    l->setFont(ProgramFont("MS Shell Dlg", 8, true));
    l->move(x, y);
    // No size is set, so adjustSize fits the label to its caption text.
    l->adjustSize();
    return l;
}

// Builds one composite sheet, band by band from the top. y marks the top of the current band: each
// band puts a caption there, places its controls 16 pixels lower, then advances y by the height it
// used. All controls are children of the stack-allocated sheet and are destroyed with it.
void ControlSheet() {
    const QColor panel = GetColor(pal::DialogPanel), text = GetColor(pal::DialogText);
    QWidget sheet;
    sheet.resize(760, 900);
    sheet.setAutoFillBackground(true);
    QPalette pal = sheet.palette();
    pal.setColor(QPalette::Window, panel);
    sheet.setPalette(pal);

    int y = 8;
    Caption(&sheet, "CMyTabCtrl", 8, y);
    auto* tabs = new CMyTabCtrl(&sheet);
    tabs->setGeometry(8, y + 16, 470, 28);
    tabs->SetColours(panel, text);
    tabs->SetText("Alle Filme|Genre|Medium|Besitzer|FSK");
    // Same tabs as above, but with index 2 selected, so the image shows the default and the
    // selected look side by side.
    auto* tabs2 = new CMyTabCtrl(&sheet);
    tabs2->setGeometry(8, y + 48, 470, 28);
    tabs2->SetColours(panel, text);
    tabs2->SetText("Alle Filme|Genre|Medium|Besitzer|FSK");
    tabs2->SetCurSel(2);
    // Two 28-pixel tab rows at offsets 16 and 48, plus an 8-pixel gap: 48 + 28 + 8 = 84.
    y += 84;

    Caption(&sheet, "CNewButtonCtrl2", 8, y);
    // The enabled, hover and focus flags select which state each button is shown in.
    struct B { const char* caption; int command; bool enabled, hover, focus; };
    const B buttons[] = {{"&Übernehmen", 32778, true, false, false}, {"Löschen", 32796, false, false, false},
                         {"Suchen", 32790, true, true, false},       {"OK", 0, true, false, true},
                         {"<u>Cover drucken", 0, true, false, false}, {"<u>Shop öffnen", 0, true, true, false},
                         {"<newstyle>Zurück", 32787, true, false, false},
                         {"<left>Neuer Film", 32778, true, false, false}};
    // Buttons are 110 wide on a 118-pixel step. After the sixth button x becomes 716, which
    // exceeds 600 and wraps the row: 8, 126, 244, 362, 480 and 598 form row 0, and the last two
    // buttons go to row 1.
    int x = 8;
    int row = 0;
    for (const B& b : buttons) {
        auto* w = new CNewButtonCtrl2(&sheet);
        w->SetBackground(panel);
        w->SetCaption(QString::fromUtf8(b.caption));
        // main fills the startup command icons before this sheet is built.
        w->SetIconIndex(CommandIcon(b.command));
        w->setGeometry(x, y + 16 + row * 30, 110, 24);
        w->setEnabled(b.enabled);
        if (b.hover) HoverOn(w);
        if (b.focus) w->setFocus();
        x += 118;
        if (x > 600) {
            x = 8;
            ++row;
        }
    }
    // The caption offset, the two 30-pixel button rows produced by the wrap above, and a gap.
    y += 16 + 2 * 30 + 8;

    Caption(&sheet, "CNewCheckBox", 8, y);
    const char* checks[] = {"Beschreibung durchsuchen", "Nur verliehene Filme & Kopien", "Gesperrt (aus)",
                            "Gesperrt (an)"};
    // The four boxes form a 2×2 grid: i % 2 picks the column (250 pixels apart) and i / 2 picks
    // the row (18 pixels apart).
    for (int i = 0; i < 4; ++i) {
        auto* c = new CNewCheckBox(&sheet);
        c->SetColours(panel, text);
        c->setText(QString::fromUtf8(checks[i]));
        c->setGeometry(8 + (i % 2) * 250, y + 18 + (i / 2) * 18, 240, 16);
        // Boxes 1 and 3 are checked and only boxes 0 and 1 are enabled. The disabled pair
        // therefore shows both states, matching their "aus" and "an" labels.
        c->SetCheck(i == 1 || i == 3);
        c->setEnabled(i < 2);
    }
    y += 18 + 2 * 18 + 8;

    Caption(&sheet, "CTextWnd", 8, y);
    // The three text windows show the default colours, custom colours, and a bordered bold
    // heading.
    auto* t1 = new CTextWnd(&sheet);
    t1->setGeometry(8, y + 16, 200, 20);
    t1->SetText("dvd1234.jpg");
    auto* t2 = new CTextWnd(&sheet);
    t2->setGeometry(216, y + 16, 200, 20);
    t2->SetColours(QColor(192, 220, 255), Qt::black);
    t2->SetText(QString::fromUtf8("Größe: 120 × 170 Pixel"));
    auto* t3 = new CTextWnd(&sheet);
    t3->setGeometry(424, y + 16, 200, 20);
    t3->SetColours(GetColor(pal::HeadWnd), Qt::black);
    t3->SetBorder(true);
    t3->SetBold(true);
    t3->SetText(QString::fromUtf8("Überschrift"));
    // Caption offset 16, the 20-pixel row and an 8-pixel gap.
    y += 44;

    Caption(&sheet, "CHtmlTextCtrl", 8, y);
    auto* h1 = new CHtmlTextCtrl(&sheet);
    h1->setGeometry(8, y + 16, 360, 36);
    h1->SetColours(panel, text);
    h1->SetText("<big><b>Farbauswahl<line>");
    auto* h2 = new CHtmlTextCtrl(&sheet);
    h2->setGeometry(376, y + 16, 370, 60);
    h2->SetColours(panel, text);
    // The second text ends with an unclosed <i> and a cut-off "<b", so the image records how the
    // control draws malformed markup.
    h2->SetText(QString::fromUtf8("Wählen Sie <b>fett</b>, <u>unterstrichen</u> oder den <link>Verweis</link>."
                                  "<br>Und hier ein <i>Fehler und <b"));
    // Sized for the taller second control: 16 + 60 + 8.
    y += 84;

    Caption(&sheet, "CImageControl", 8, y);
    auto* i1 = new CImageControl(&sheet);
    // The first image (400×300) is larger than the 100×100 control and the second (50×40) is
    // smaller, so both scaling cases appear; the third control loads a bitmap resource instead.
    i1->setGeometry(8, y + 16, 100, 100);
    i1->SetBkColor(Qt::white);
    i1->SetImage(Cover(QString::fromUtf8("Größe 400×300"), QColor(40, 77, 130), QColor(200, 60, 60), {400, 300}));
    auto* i2 = new CImageControl(&sheet);
    i2->setGeometry(116, y + 16, 100, 100);
    i2->SetBkColor(QColor(211, 217, 230));
    i2->SetImage(Cover("50x40", QColor(20, 120, 60), QColor(20, 60, 120), {50, 40}));
    auto* i3 = new CImageControl(&sheet);
    i3->setGeometry(224, y + 16, 100, 100);
    i3->LoadBitmap(IDB_MSGBOX_SYMBOLS);

    // This group shares the image band, starting at x = 340, to the right of the three image
    // controls.
    Caption(&sheet, "CBitmapCombo / CBitmapList / CBitmapCheckList", 340, y);
    auto* combo = new CBitmapCombo(&sheet);
    combo->setGeometry(340, y + 16, 200, 22);
    combo->LoadSymbols(IDB_SYMBOLS);
    combo->AddItem("<b>Alle Genre", 255, 200);
    combo->AddItem("<tab>Abenteuer (12)", 11, 0);
    combo->AddItem(QString::fromUtf8("<tab>Komödie (3)<n>"), 12, 14);
    // Selects the third entry, the one whose text ends in the <n> tag.
    combo->setCurrentIndex(2);
    auto* combo2 = new CBitmapCombo(&sheet);
    combo2->setGeometry(548, y + 16, 200, 22);
    combo2->AddItem("Ohne Symbole", 0, 0);
    combo2->setCurrentIndex(0);
    // A disabled combo with no symbol bitmap loaded.
    combo2->setEnabled(false);
    auto* list = new CBitmapList(&sheet);
    list->setGeometry(340, y + 44, 200, 80);
    list->LoadSymbols(IDB_SYMBOLS);
    const char* langs[] = {"Deutsch", "Englisch", "Französisch", "Türkisch"};
    // Symbol indices paired by position with langs.
    const int flags[] = {14, 17, 18, 22};
    for (int i = 0; i < 4; ++i) list->AddItem(QString::fromUtf8(langs[i]), flags[i], i);
    // The marked row (0) and the current row (2) differ, so the image shows both looks.
    list->MarkItem(0);
    list->setCurrentRow(2);
    auto* checkList = new CBitmapCheckList(&sheet);
    checkList->setGeometry(548, y + 44, 200, 80);
    checkList->LoadSymbols(IDB_SYMBOLS);
    const char* media[] = {"DVD", "Video", "VCD", "Blu-ray"};
    const int mediaSymbols[] = {37, 33, 32, 36};
    for (int i = 0; i < 4; ++i) checkList->AddItem(media[i], mediaSymbols[i], i);
    // Checks the first and last entries only.
    checkList->SetCheck(0, true);
    checkList->SetCheck(3, true);
    // The caption offset, the 28 pixels down to the lists, the 80-pixel lists and a gap: 16 + 28 +
    // 80 + 8 = 132.
    y += 132;

    Caption(&sheet, "Symbole 0-37", 8, y);
    auto* symbols = new CBitmapList(&sheet);
    symbols->setGeometry(8, y + 16, 740, 120);
    // Top-to-bottom flow with wrapping fills the 740×120 area column by column with all 38
    // symbols.
    symbols->setFlow(QListView::TopToBottom);
    symbols->setWrapping(true);
    symbols->LoadSymbols(IDB_SYMBOLS);
    for (int i = 0; i < 38; ++i) symbols->AddItem(QString("Symbol %1").arg(i), i, i);
    // 16 + 120 + 8.
    y += 144;

    Caption(&sheet, "CNewListCtrl3", 8, y);
    auto* report = new CNewListCtrl3(&sheet);
    report->setGeometry(8, y + 16, 740, 230);
    // The third column is right-aligned, so the numbers in the rows below show right alignment.
    report->InsertColumn(0, "Feld", LVCFMT_LEFT, 200);
    report->InsertColumn(1, "Wert", LVCFMT_LEFT, 300);
    report->InsertColumn(2, "Zahl", LVCFMT_RIGHT, 120);
    // sub is the image for column 1 of that row; -1 means none.
    struct R { const char* a; const char* b; const char* c; int sub; };
    const R rows[] = {{"<group>Details zum Film:", "", "", -1},
                      {"Filmtitel:", "<b>Die Blechtrommel & mehr", "1979", -1},
                      {"Bewertung:", "<icon>4", "", 34},
                      {"Ohne Bewertung:", "<icon>1", "", 35},
                      {"<line>", "", "", -1},
                      {"<subgroup>Verleih", "", "", -1},
                      {"Status:", "<red>Verliehen an Jürgen", "<green>12", -1},
                      {"<tab>Seit:", "<b><tab><green>01.02.2026", "", -1},
                      {"Anteil:", "<proz>75", "<proz>-20", -1},
                      {"Sehr lang:", "Ein sehr langer Text, der nicht in die Spalte passt und gekürzt wird", "", -1},
                      {"<red><b>Rot zuerst", "<b><red>Fett zuerst", "", -1}};
    int r = 0;
    for (const R& row : rows) {
        // Only row 1 gets an image (37) in the first column; -1 leaves the others without one.
        report->InsertItem(r, QString::fromUtf8(row.a), r == 1 ? 37 : -1);
        report->SetItemText(r, 1, QString::fromUtf8(row.b));
        report->SetItemText(r, 2, QString::fromUtf8(row.c));
        if (row.sub >= 0) report->SetSubItemImage(r, 1, row.sub);
        ++r;
    }
    // Index 9 is the "Sehr lang:" row, so the selected look is combined with truncated text.
    report->SelectRow(9);
    Save(sheet, "controls.png");
}

// Switches the process's current directory to a fresh temporary folder with a bilder subfolder
// before the covers are written through PicturePath. gOut was already made absolute in main, so
// Save is not affected by the change.
void FilmList() {
    QTemporaryDir dir;
    std::filesystem::current_path(dir.path().toStdString());
    QDir(dir.path()).mkpath("bilder");
    // An empty lent string means the film is not lent. size is the pixel size of the generated
    // cover.
    struct F { const char* title; const char* director; int year; int stars; const char* lent; QColor a, b; QSize size; };
    // The covers include portrait, landscape and a tiny 24×20 size, so the list's cover scaling
    // can be compared.
    const F films[] = {
        {"Die Blechtrommel", "Volker Schlöndorff", 1979, 4, "", QColor(120, 40, 30), QColor(230, 180, 60), {120, 170}},
        {"Lola rennt", "Tom Tykwer", 1998, 5, "Jürgen", QColor(200, 30, 30), QColor(250, 120, 0), {170, 120}},
        {"Das Boot", "Wolfgang Petersen", 1981, 0, "", QColor(20, 40, 60), QColor(60, 120, 160), {24, 20}},
        {"Good Bye, Lenin!", "Wolfgang Becker", 2003, 3, "", QColor(30, 100, 40), QColor(200, 220, 90), {120, 170}},
        {"Metropolis", "Fritz Lang", 1927, 9, "", QColor(60, 60, 60), QColor(200, 200, 200), {120, 170}},
    };
    // A top-level widget that is never shown; Save grabs it directly.
    CJpgListCtrl2 list;
    list.resize(760, 330);
    list.InsertColumn(0, "Filmtitel", LVCFMT_LEFT, 300);
    list.InsertColumn(1, "Jahr", LVCFMT_RIGHT, 60);
    list.InsertColumn(2, "Bewertung", LVCFMT_LEFT, 110);
    list.InsertColumn(3, "Verliehen", LVCFMT_LEFT, 200);
    int row = 0;
    for (const F& f : films) {
        // Row 3 gets an empty name and no file, which shows the no-cover case. The other rows use
        // their index plus one: dvd1.jpg, dvd2.jpg, dvd3.jpg and dvd5.jpg.
        const QString cover = row == 3 ? QString() : QString("dvd%1.jpg").arg(row + 1);
        if (!cover.isEmpty())
            Cover(QString::fromUtf8(f.title), f.a, f.b, f.size)
                .save(QString::fromStdString(PicturePath(cover.toStdString())), "JPG");
        // The first cell has two lines separated by \n: the bold title, then a gray director line.
        list.InsertItem(row, QString::fromUtf8("<b>%1\n<gray>Regie: %2").arg(QString::fromUtf8(f.title),
                                                                            QString::fromUtf8(f.director)),
                        cover);
        list.SetItemText(row, 1, QString::number(f.year));
        list.SetItemText(row, 2, QString("<stars>%1").arg(f.stars));
        // *f.lent is false only for an empty string. Lent films get a red "an NAME" text; the
        // others get the shop link text.
        list.SetItemText(row, 3, *f.lent ? QString::fromUtf8("<red>an %1").arg(QString::fromUtf8(f.lent))
                                         : QString::fromUtf8("<link>Shop öffnen"));
        ++row;
    }
    list.SelectRow(1);
    Save(list, "film_list.png");
}

// Every bitmap resource by number, transparent areas showing the panel fill.
void BitmapSheet() {
    // Places every known bitmap resource in a wrapping flow layout on a fixed 1160×1000 sheet.
    QWidget sheet;
    sheet.resize(1160, 1000);
    sheet.setAutoFillBackground(true);
    QPalette pal = sheet.palette();
    pal.setColor(QPalette::Window, GetColor(pal::DialogPanel));
    sheet.setPalette(pal);
    int x = 8, y = 8, rowHeight = 0;
    for (int id : KnownBitmapResources()) {
        const QPixmap pix = BitmapResource(id);
        // Each cell is at least 40 pixels wide so short captions fit, and 16 pixels taller than
        // its bitmap to leave room for the caption.
        const int w = qMax(pix.width(), 40), h = pix.height() + 16;
        // A new row starts when the cell would cross the 8-pixel right margin. The row advances by
        // the tallest cell so far, and rowHeight resets for the next row.
        if (x + w > sheet.width() - 8) {
            x = 8;
            y += rowHeight + 8;
            rowHeight = 0;
        }
        Caption(&sheet, QString::number(id), x, y);
        auto* l = new QLabel(&sheet);
        l->setPixmap(pix);
        l->move(x, y + 16);
        l->adjustSize();
        // 12 pixels of space between cells in a row.
        x += w + 12;
        rowHeight = qMax(rowHeight, h);
    }
    Save(sheet, "bitmaps.png");
}

void MessageBoxes() {
    struct M { unsigned style; const char* text; };
    const M boxes[] = {
        {0x0, "<strong>Keine Verbindung</strong><br>Die Online-Datenbank ist nicht erreichbar. Bitte prüfen Sie "
              "Ihre Internetverbindung."},
        {0x40, "<strong>Keine Treffer</strong><br>Zu Ihrem Suchbegriff wurde kein Film gefunden."},
        {0x21, "<strong>Daten sichern</strong><br>Sollen alle Daten jetzt gesichert werden?"},
        {0x121, "<strong>Rubrik löschen</strong><br>Achtung, wenn Sie diese Rubrik löschen, wird diese Rubrik für "
                "alle Filme entfernt. Wollen Sie wirklich diese Rubrik löschen?"},
        {0x101, "<strong>Film(e) löschen</strong><br>Wollen Sie wirklich 3 Film(e) unwiderruflich löschen?"},
        {0x23, "<strong>Film vorhanden</strong><br>Dieser Film ist bereits in Ihrer Sammlung.<br>Sollen die Daten "
               "ersetzt werden?<br>Größe, Maße & Übernahme"},
    };
    // Each box is built and grabbed without being shown or run.
    for (const M& m : boxes) {
        CMyMessageBoxDlg box(QString::fromUtf8(m.text), m.style);
        box.EnsureInitialized();
        // The style is written as three hex digits: 0x21 becomes msgbox_021.png and 0x121 becomes
        // msgbox_121.png.
        Save(box, QString("msgbox_%1.png").arg(m.style, 3, 16, QLatin1Char('0')));
    }
}

// A tabbed dialog with two small pages, the second one open.
constexpr DlgControl kSamplePage[] = {
    {1001, DlgKind::PushButton, "<head><b> Hauptdaten des Films:", 7, 7, 236, 12, 0},
    {kStaticId, DlgKind::Text, "Filmtitel:", 14, 28, 60, 8, 0},
    {1005, DlgKind::Edit, "", 80, 26, 150, 12, dlgstyle::TabStop},
    {kStaticId, DlgKind::Text, "Jahrgang:", 14, 46, 60, 8, 0},
    {1006, DlgKind::Edit, "", 80, 44, 40, 12, dlgstyle::Number | dlgstyle::TabStop},
    {1010, DlgKind::CheckBox, "Verliehen", 80, 62, 80, 10, dlgstyle::TabStop},
};
// Template id 134 with a child frame, sized 250×90 in template units, holding the controls of
// kSamplePage.
constexpr DlgTemplate kSamplePageTemplate = {134, "", 250, 90, dlgframe::Child, kSamplePage};

// All six pages are built from the same template and differ only in their tab names.
void PropertySheet() {
    CBgPropertySheet sheet(QStringLiteral("Filmdaten"));
    for (const char* tab : {"Film", "Genre", "Sprachen", "Cover", "Darsteller", "Beschreibung"})
        sheet.AddPage(new CBgPropertyPage(kSamplePageTemplate, QString::fromUtf8(tab)));
    sheet.SetActivePage(1);
    sheet.show();
    // 1005 is the title edit in kSamplePage, filled in on the active second page.
    sheet.GetPage(1)->SetDlgItemText(1005, QStringLiteral("Der dritte Mann"));
    Save(sheet, "property_sheet.png");
}

// Every declared dialog as its template builds it.
void Dialogs() {
    // Child-frame templates switch the dialog to view mode. Every file is named after the template
    // id, so two templates with the same id would write the same file.
    for (const DlgTemplate* t : kAllDialogs) {
        CNewDialog dlg(*t);
        if (t->frame & dlgframe::Child) dlg.SetViewMode(true);
        dlg.EnsureInitialized();
        Save(dlg, QString("dialog_%1.png").arg(t->id));
    }
}

}  // namespace

int main(int argc, char** argv) {
    // The platform must be chosen before QApplication is constructed. A QT_QPA_PLATFORM set by the
    // caller is left as it is.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // An option is never taken as the output folder.
    if (argc != 2 || argv[1][0] == '-') {
        // Only --help or -h counts as a request for help and exits 0 on stdout; every other wrong
        // call exits 2 on stderr.
        const bool asked = argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0);
        std::fprintf(asked ? stdout : stderr, "usage: %s <output folder>\n", argv[0]);
        return asked ? 0 : 2;
    }
    // Resolved against the current directory now, because FilmList later changes the current
    // directory.
    gOut = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    QDir().mkpath(gOut);
    // Fonts, colour scheme, list classes and command icons are all set up before the first control
    // is drawn.
    InstallProgramFonts();
    ApplyColorScheme(0);
    RegisterListControlClasses();
    FillStartupCommandIcons();
    ControlSheet();
    BitmapSheet();
    MessageBoxes();
    PropertySheet();
    Dialogs();
    FilmList();
    // Registered pages run in name order. The colour scheme is reset to 0 before each page, so a
    // page that changes it does not affect the next one.
    for (const auto& [name, render] : Pages()) {
        ApplyColorScheme(0);
        render();
    }
    // The main window gallery's returned count is added to the failures, so any failure there also
    // leads to exit 1.
    gFailures += RenderMainWindowGallery(gOut);
    return gFailures ? 1 : 0;
}
