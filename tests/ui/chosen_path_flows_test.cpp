// Every flow that asks for a file, through the real file chooser (and the real print
// dialog), with a folder and a file name holding "ö", "ß" and "č", which Windows-1252
// lacks: the file the user picked is the one written or read. And a chosen file that
// cannot be written is reported, naming it.
#include <QAbstractButton>
#include <QComboBox>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QPrintDialog>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <functional>

#include "app/folders.h"
#include "app/text_ids.h"
#include "catalogue/film.h"
#include "controls/qt_file_path.h"
#include "exchange/backup.h"
#include "exchange/csv_export.h"
#include "exchange/restore.h"
#include "framework/qt_ui_port.h"
#include "platform/codepage.h"
#include "print/list_printer.h"
#include "resources/dialogs/collection.h"
#include "resources/dialogs/cover_choice.h"
#include "resources/dialogs/import.h"
#include "tests/support/collection_fixtures.h"
#include "tests/ui/main_window_fixture.h"
#include "tests/ui/modal_driver.h"
#include "ui/collection_dlg.h"
#include "ui/cover_store.h"
#include "ui/import_dlg.h"

namespace fs = std::filesystem;

namespace {

// The program's port with its real file chooser; messages are recorded and answered
// from a script instead of being shown.
class ChooserPort : public QtUiPort {
public:
    std::vector<std::string> boxes;  // Windows-1252
    std::deque<int> answers;

    int MessageBox(const std::string& markup, unsigned style) override { return Record(markup, style); }
    int SystemMessageBox(const std::string& text, unsigned style) override { return Record(text, style); }
    bool Showed(const std::string& cp1252) const {
        for (const std::string& b : boxes)
            if (b.find(cp1252) != std::string::npos) return true;
        return false;
    }

private:
    int Record(const std::string& text, unsigned style) {
        boxes.push_back(text);
        if (answers.empty()) return DefaultMessageBoxResult(style);
        const int a = answers.front();
        answers.pop_front();
        return a;
    }
};

// Answers the file chooser with `file` as a user typing its whole path would, the print
// dialog with "print to file" into it, and the collection preview with "Übernehmen".
// `afterChoice` runs once the chooser has taken the path.
class UserAtTheDialogs {
public:
    UserAtTheDialogs(const fs::path& file, std::function<void()> afterChoice = {}) {
        const QString chosen = QString::fromStdString(file.string());
        driver_.step = [this, chosen, afterChoice](QWidget* modal) {
            if (auto* files = qobject_cast<QFileDialog*>(modal)) {
                files->findChild<QLineEdit*>("fileNameEdit")->setText(chosen);
                QMetaObject::invokeMethod(files, "accept");
            } else if (auto* print = qobject_cast<QPrintDialog*>(modal)) {
                auto* printers = print->findChild<QComboBox*>("printers");
                printers->setCurrentIndex(printers->count() - 1);  // "print to file" comes last
                print->findChild<QLineEdit*>("filename")->setText(chosen);
                print->accept();
            } else if (auto* preview = qobject_cast<CSammlungDlg*>(modal)) {
                QTest::mouseClick(preview->GetDlgItem(CollectionDlg::TakeOver), Qt::LeftButton);
                return true;
            } else {
                return false;
            }
            ++choices;
            if (afterChoice) afterChoice();
            return true;
        };
    }
    int choices = 0;

private:
    ModalDriver driver_;
};

std::vector<std::string> StoredTitles() {
    std::vector<std::string> titles;
    CFilm f;
    while (f.Next()) titles.push_back(f.GetTitel());
    return titles;
}

PrintableList OneRowList() {
    PrintableList list;
    list.columns = {{QStringLiteral("Filmtitel"), 0}};
    list.cells = {{QStringLiteral("Nebelwald")}};
    list.display = list.cells;
    return list;
}

class ChosenPathFlows : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        chooser.Install();
        fs::create_directory(chosenFolder);
    }
    ChooserPort chooser;
    // Outside the program folder, so the backup does not take in the other flows' files.
    QTemporaryDir elsewhere;
    // "Jörg ß č": letters of the code page and one it lacks.
    const fs::path chosenFolder = fs::path(elsewhere.path().toStdString()) / "J\xc3\xb6rg \xc3\x9f \xc4\x8d";
};

// A flow: what lies in the chosen place before (open flows), the command that asks for
// it, and what shows that the chosen file itself was used.
struct Flow {
    const char* name;
    const char* fileName;  // UTF-8
    std::function<void(const fs::path& file)> prepare;
    std::function<void()> run;
    std::function<void(const fs::path& file, ChooserPort& port)> check;
};

const std::string kFileName = "Liste \xc3\xb6\xc3\x9f \xc4\x8d";  // "Liste öß č"

}  // namespace

TEST_F(ChosenPathFlows, EveryChooserFlowUsesTheChosenFileWhateverItsLetters) {
    const Flow flows[] = {
        {"CSV export", ".csv", {},
         [] { ExportCsvCommand({"Filmtitel"}, {{"Nebelwald"}}); },
         [](const fs::path& file, ChooserPort& port) {
             EXPECT_EQ(TempProgramFolder::ReadFile(file), "\"Filmtitel\"\r\n\"Nebelwald\"\r\n");
             // The message names the file as well as the code page can.
             EXPECT_TRUE(port.Showed(FilePath(file.string()).DisplayText()));
         }},
        {"backup", ".bkp", {},
         [] { EXPECT_EQ(BackupDataCommand(), CommandResult::Succeeded); },
         [](const fs::path& file, ChooserPort& port) {
             BackupHead head;
             EXPECT_TRUE(ReadBackupHead(file.string(), head));
             EXPECT_TRUE(port.Showed(FilePath(file.string()).DisplayText()));
         }},
        {"film import", ".txt",
         [](const fs::path& file) { TempProgramFolder::WriteFile(file, "Nummer,Titel,Jahr\r\n1,Nebelwald,2000\r\n"); },
         [] {
             CImportDlg dlg;
             dlg.show();
             QTest::mouseClick(dlg.GetDlgItem(ImportDlg::ChooseFile), Qt::LeftButton);
             EXPECT_EQ(dlg.GetDlgItemText(ImportDlg::FileName), QString::fromStdString(kFileName + ".txt"));
             EXPECT_EQ(dlg.Item<QComboBox>(ImportDlg::TitleColumn)->count(), 3);  // the file's columns
             EXPECT_TRUE(dlg.GetDlgItem(ImportDlg::Start)->isEnabled());
         },
         {}},
        {"collection take-over", ".gcs",
         [](const fs::path& file) { TempProgramFolder::WriteFile(file, collection_fixture::kGcstar); },
         [] { EXPECT_TRUE(TakeOverCollectionFlow(nullptr)); },
         [](const fs::path&, ChooserPort&) { EXPECT_EQ(StoredTitles(), std::vector<std::string>{"Das Boot"}); }},
        {"adding a cover", ".jpg",
         [](const fs::path& file) {
             QImage picture(40, 60, QImage::Format_RGB32);
             picture.fill(Qt::darkBlue);
             ASSERT_TRUE(picture.save(QString::fromStdString(file.string()), "JPG"));
         },
         [] {
             CCoverAuswahlDlg dlg("");
             dlg.EnsureInitialized();
             QTest::mouseClick(dlg.GetDlgItem(CoverChoiceDlg::New), Qt::LeftButton);
             ASSERT_NE(dlg.List()->currentItem(), nullptr);
             EXPECT_EQ(dlg.List()->currentItem()->text(), QString::fromStdString(kFileName + ".jpg"));
         },
         [this](const fs::path& file, ChooserPort&) {
             EXPECT_EQ(TempProgramFolder::ReadFile(folder.Pictures(kFileName + ".jpg")),
                       TempProgramFolder::ReadFile(file));
         }},
        {"print to file", ".pdf", {},
         [] { EXPECT_TRUE(PrintList(OneRowList(), QStringLiteral("Liste"), false)); },
         [](const fs::path& file, ChooserPort&) {
             EXPECT_EQ(TempProgramFolder::ReadFile(file).substr(0, 5), "%PDF-");
         }},
        // Last: it puts back the data folder of before.
        {"restore", ".bkp",
         [this](const fs::path& file) {
             TempProgramFolder::WriteFile(folder.Data("notiz.txt"), "gesichert");
             ASSERT_TRUE(Backup(ProgramFolder(), file.string(), kBackupVersion));
             TempProgramFolder::WriteFile(folder.Data("notiz.txt"), "danach");
             chooser.answers = {IDOK};  // "Daten wiederherstellen?"
         },
         [] { EXPECT_EQ(RestoreDataCommand(), CommandResult::Succeeded); },
         [this](const fs::path&, ChooserPort&) {
             EXPECT_EQ(TempProgramFolder::ReadFile(folder.Data("notiz.txt")), "gesichert");
         }},
    };
    for (const Flow& flow : flows) {
        SCOPED_TRACE(flow.name);
        const fs::path file = chosenFolder / (kFileName + flow.fileName);
        if (flow.prepare) flow.prepare(file);
        chooser.boxes.clear();
        UserAtTheDialogs user(file);
        flow.run();
        EXPECT_EQ(user.choices, 1);
        EXPECT_TRUE(fs::exists(file));
        if (flow.check) flow.check(file, chooser);
    }
}

// The folder goes away between the choice and the write (a stick pulled out): each
// writing flow tells the user which file it could not write.
TEST_F(ChosenPathFlows, AFileThatCannotBeWrittenIsReportedByName) {
    const struct {
        const char* name;
        const char* fileName;
        std::function<void()> run;
    } flows[] = {
        {"CSV export", ".csv", [] { EXPECT_FALSE(ExportCsvCommand({"Filmtitel"}, {{"Nebelwald"}})); }},
        {"backup", ".bkp", [] { EXPECT_EQ(BackupDataCommand(), CommandResult::Failed); }},
        {"print to file", ".pdf", [] { EXPECT_FALSE(PrintList(OneRowList(), QStringLiteral("Liste"), false)); }},
    };
    for (const auto& flow : flows) {
        SCOPED_TRACE(flow.name);
        fs::create_directory(chosenFolder);
        const fs::path file = chosenFolder / (kFileName + flow.fileName);
        chooser.boxes.clear();
        UserAtTheDialogs user(file, [this] { fs::remove_all(chosenFolder); });
        flow.run();
        EXPECT_EQ(user.choices, 1);
        EXPECT_FALSE(fs::exists(file));
        EXPECT_TRUE(chooser.Showed(FilePath(file.string()).DisplayText()))
            << (chooser.boxes.empty() ? "no message" : chooser.boxes.back());
    }
}
