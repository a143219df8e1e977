/*
 * Keeps every help text of cinaro-cli in two tables of CommandHelp entries and builds the usage
 * lines, the overview and each command's help from them. Find looks a name up first in kCommands,
 * then in kOnlineCommands. UsageText lists every entry's usage line in table order.
 * CommandHelpText joins one entry's usage line and text and, for an entry with afterColumns,
 * inserts the list of columns that ColumnsHelp builds from the catalogue's column names. The
 * std::array sizes must equal the number of entries given. The command list in HelpText is written
 * out by hand and does not follow the tables.
 */
#include "cli/help_text.h"

#include <array>

#include "catalogue/film_columns.h"

namespace {

// name is what Find compares against. When afterColumns is set, text must end where the column
// list belongs, because CommandHelpText appends ColumnsHelp directly after it. Only the list entry
// sets afterColumns, so export and print-list, which refer to list's options, show no column list
// of their own.
struct CommandHelp {
    const char* name;
    const char* usage;  // one line, after "cinaro-cli"
    const char* text;   // what it does, options, examples
    // Null means CommandHelpText adds neither the column list nor a closing part.
    const char* afterColumns = nullptr;  // the rest of the text, after the list's columns
};

// The width of "  --mode MODUS       " in the list text (2 + 6 + 1 + 5 + 7 = 21), so the column
// names line up with the option descriptions above them.
constexpr size_t kHelpIndent = 21;  // where the options' descriptions begin
// The limit ColumnsHelp wraps at, measured with std::string::size, so in bytes rather than
// characters.
constexpr size_t kHelpWidth = 79;

// The list's columns as the help names them: "0 \"Filmtitel und Regie\", 1 Filmtitel, ...",
// filled into lines under the options' descriptions.
std::string ColumnsHelp() {
    // Every line ColumnsHelp produces, the heading included, starts with this indent.
    const std::string indent(kHelpIndent, ' ');
    // With kListColumnCount of 10, for example, the heading ends "0 bis 9:".
    std::string text = indent + "Listenfelder oder ihren Nummern 0 bis " + std::to_string(kListColumnCount - 1) + ":\n";
    std::string line;
    for (int c = 0; c < kListColumnCount; ++c) {
        // Each column gets its number followed by its name.
        const std::string name = ColumnChoiceName(c);
        // Names with a space are quoted, so "Filmtitel und Regie" reads as one name. Every item
        // but the last ends with a comma, and the last ends with a full stop.
        std::string item = std::to_string(c) + ' ' +
                           (name.find(' ') == std::string::npos ? name : '"' + name + '"') +
                           (c + 1 < kListColumnCount ? "," : ".");
        // Adds the indent, the text so far, one separating space and the new item. Example: a
        // 50-byte line and a 9-byte item give 21 + 50 + 1 + 9 = 81 > 79, so the line is emitted
        // and the item starts a new one. Because of the empty-line test, an item longer than the
        // limit still stands alone on its own line instead of looping.
        if (!line.empty() && kHelpIndent + line.size() + 1 + item.size() > kHelpWidth) {
            text += indent + line + '\n';
            line.clear();
        }
        // The first item of a line gets no leading space.
        line += (line.empty() ? "" : " ") + item;
    }
    // The last, unfinished line is always added; with no columns at all, it would be a line of
    // only the indent.
    return text + indent + line + '\n';
}

// The one place of the tool's help; the manual page is made from it too.
const std::array<CommandHelp, 12> kCommands = {{
    {"list", "list [OPTIONEN]",
     "Gibt die Filmliste so aus, wie die Filmliste des Programms sie zeigt.\n"
     "\n"
     "  --mode MODUS       all, genre, medium, owner, fsk, lent oder search\n"
     "                     (oder 0 bis 6). Vorgabe: die zuletzt gezeigte Liste,\n"
     "                     mit --title oder --cast: search.\n"
     "  --select EINTRAG   Eintrag für genre, medium, owner oder fsk: sein Name\n"
     "                     (z. B. \"Komödie\", \"DVD\", \"ab 12 Jahre\"), \"alle\"\n"
     "                     oder seine Nummer. Vorgabe: die gespeicherte Auswahl.\n"
     "  --columns S,S,...  Spalten in dieser Reihenfolge, mit den Namen des Dialogs\n",
     // here the columns with their numbers
     "                     Vorgabe: die Spalten der Einstellungen.\n"
     "  --sort SPALTE      sortiert nach dieser Spalte (Name oder Nummer), auch\n"
     "                     wenn sie nicht angezeigt wird. Vorgabe: erste Spalte.\n"
     "  --title TEXT       sucht TEXT im Filmtitel (Groß-/Kleinschreibung egal).\n"
     "  --description      sucht mit --title auch in der Beschreibung.\n"
     "  --cast NAME        Filme mit NAME als Regisseur oder Darsteller.\n"
     "  --format FORMAT    text (Spalten ausgerichtet), csv (\";\"-getrennt, in\n"
     "                     Anführungszeichen) oder json (ein Objekt je Film mit\n"
     "                     den Spalten unter ihren Überschriften und \"nummer\").\n"
     "                     Vorgabe: text im Terminal, sonst csv.\n"
     "\n"
     "Die Ausgabe folgt der Zeichenkodierung der Umgebung (UTF-8), Zeilenende LF.\n"
     "\n"
     "Beispiele:\n"
     "  cinaro-cli list --mode genre --select Komödie --columns Filmtitel,Jahrgang\n"
     "  cinaro-cli list --title stern --sort Jahrgang --format json\n"},
    {"export", "export DATEI [OPTIONEN wie list] [--encoding KODIERUNG]",
     "Schreibt die Filmliste als CSV-Datei für Tabellenkalkulationen: Felder in\n"
     "Anführungszeichen, getrennt mit \";\", Zeilenende CR LF. Es gelten die\n"
     "Optionen von list (außer --format).\n"
     "\n"
     "  --encoding KODIERUNG  windows-1252 (Vorgabe, wie das Programm exportiert)\n"
     "                        oder utf-8 (mit Byte-Order-Mark, an dem\n"
     "                        Tabellenkalkulationen UTF-8 erkennen).\n"
     "\n"
     "Beispiel:\n"
     "  cinaro-cli export filme.csv --columns Filmtitel,Jahrgang,Medium --encoding utf-8\n"},
    {"import", "import DATEI [--column N] [--source QUELLE]",
     "Importiert Filmtitel aus einer Text- oder CSV-Datei: Zeile 1 enthält die\n"
     "Spaltenüberschriften, jede weitere Zeile einen Film. Jeder Titel wird in den\n"
     "Filmdatenbanken aus \"OnlineSources\" in daten/cinaro.ini gesucht (siehe\n"
     "lookup); ohne genauen Treffer wird der Film nur mit dem Titel gespeichert. Titel, die schon\n"
     "gespeichert sind, werden übersprungen.\n"
     "\n"
     "Die Datei darf UTF-8 (mit oder ohne Byte-Order-Mark) oder Windows-1252 sein.\n"
     "Trennzeichen ist \",\"; enthält Zeile 1 kein \",\", aber \";\" oder einen\n"
     "Tabulator, gilt dieses. Felder in Anführungszeichen dürfen das Trennzeichen\n"
     "enthalten.\n"
     "\n"
     "  --column N   Nummer der Titelspalte, ab 0. Vorgabe: die letzte Spalte mit\n"
     "               der Überschrift Titel, Filmtitel, Name oder Filmname, sonst 0.\n"
     "  --source QUELLE  fragt nur diese Filmdatenbank (tmdb, wikidata, cinaro)\n"
     "               statt der Quellen aus \"OnlineSources\".\n"
     "\n"
     "Im Terminal zeigt eine Zeile den Fortschritt; Strg+C hält nach dem\n"
     "aktuellen Titel an und behält die gespeicherten Filme. Am Ende steht, wie\n"
     "viele Filme mit Daten, nur mit Titel und wie viele übersprungen wurden.\n"
     "Exit-Status 3, wenn die Onlinedatenbank für Titel nicht erreichbar war,\n"
     "130, wenn der Import mit Strg+C angehalten wurde.\n"
     "\n"
     "Beispiel:\n"
     "  cinaro-cli import ~/Dokumente/filme.csv\n"},
    // Moving in a whole collection from another program or a spreadsheet.
    {"import-collection",
     "import-collection DATEI [--format tellico|gcstar|griffith|datacrow|xml|csv] [--images ORDNER] "
     "[--duplicates skip|keep] [--dry-run]",
     "Übernimmt eine ganze Filmsammlung aus einem anderen Programm oder einer\n"
     "Tabelle, Feld für Feld und ohne Onlinedatenbank: Titel, Jahr, Laufzeit,\n"
     "Beschreibung, Bewertung, FSK, Barcode, Genres, Sprachen, Medium, Besitzer,\n"
     "Lagerort, Regie und Darsteller, Verleih und Cover.\n"
     "\n"
     "Gelesen werden Tellico (.tc mit Bildern oder tellico.xml, Videosammlung),\n"
     "GCstar (.gcs, GCfilms), der XML-Export von Griffith und von Data Crow, eine\n"
     "XML-Filmliste (movieinfo/movielist) und Tabellen (CSV), deren erste Zeile\n"
     "die Spalten benennt (deutsch oder englisch: Titel/Title, Jahr/Year,\n"
     "Laufzeit, Regie, Darsteller, Genre, Sprachen, FSK, Medium, Besitzer,\n"
     "Lagerort, Bewertung, Barcode, Beschreibung, \"Verliehen an\",\n"
     "\"Verliehen am\", Cover). Das Format wird am Inhalt erkannt.\n"
     "\n"
     "  --format FORMAT     liest die Datei in diesem Format statt es zu erkennen.\n"
     "  --images ORDNER     sucht Bilder, die unter ihrem Pfad fehlen, hier.\n"
     "  --duplicates skip   überspringt Filme, deren Titel und Jahr schon\n"
     "                      gespeichert sind (Vorgabe); keep speichert sie doch.\n"
     "  --dry-run           speichert nichts und zeigt denselben Bericht.\n"
     "\n"
     "Bewertungen von 0 bis 10 werden halbiert und gerundet, 0 bis 5 bleiben.\n"
     "Genres, Sprachen, Medien, Besitzer und Lagerorte werden mit vorhandenen\n"
     "Einträgen gleichen Namens verbunden oder neu angelegt; ist eine Liste\n"
     "voll, nennt der Bericht, was wegfiel. Cover werden nach bilder/ kopiert.\n"
     "Der Bericht (auf der Standardausgabe) nennt übernommene, übersprungene\n"
     "Filme, nicht verstandene Felder, fehlende Bilder und neue Einträge.\n"
     "Exit-Status 1, wenn nichts gelesen werden konnte.\n"
     "\n"
     "Beispiele:\n"
     "  cinaro-cli import-collection ~/Sammlung.tc --dry-run\n"
     "  cinaro-cli import-collection filme.gcs --images ~/.local/share/gcstar/images\n"},
    {"backup", "backup DATEI",
     "Sichert alle Daten des Programmordners (Filme, Listen, Bilder) in eine\n"
     "Sicherungsdatei. Im Terminal wird der Fortschritt angezeigt.\n"
     "\n"
     "Beispiel:\n"
     "  cinaro-cli backup ~/sicherung/cinaro.bkp\n"},
    {"restore", "restore DATEI [--yes] [--force]",
     "Stellt die Daten aus einer Sicherungsdatei wieder her und ersetzt dabei die\n"
     "aktuellen Daten. Vorher werden die aktuellen Daten in die Datei\n"
     "vor-wiederherstellung.bkp im Programmordner gesichert; mit\n"
     "  cinaro-cli restore vor-wiederherstellung.bkp\n"
     "wird die Wiederherstellung rückgängig gemacht. Ein fehlender Programmordner\n"
     "wird angelegt.\n"
     "\n"
     "  --yes     fragt im Terminal nicht nach (ohne Terminal wird nie gefragt).\n"
     "  --force   stellt auch Dateien wieder her, deren Prüfsumme nicht stimmt;\n"
     "            ohne --force bricht die Wiederherstellung dann ab.\n"
     "\n"
     "Beispiel:\n"
     "  cinaro-cli --dir ~/filme restore ~/sicherung/cinaro.bkp --yes\n"},
    {"print-list", "print-list --pdf DATEI [OPTIONEN wie list] [--landscape]",
     "Druckt die Filmliste wie der Listendruck des Programms in eine PDF-Datei,\n"
     "ohne Fenster und ohne Druckdialog. Es gelten die Optionen von list (außer\n"
     "--format).\n"
     "\n"
     "  --pdf DATEI   die PDF-Datei, die geschrieben wird.\n"
     "  --landscape   Querformat. Vorgabe: Hochformat.\n"
     "\n"
     "Beispiel:\n"
     "  cinaro-cli print-list --mode genre --select Komödie --pdf komoedien.pdf\n"},
    {"print-cover", "print-cover NUMMER --pdf DATEI [--xxl]",
     "Druckt die Einlage für eine DVD-Hülle (Rückseite mit den Filmdaten, Rücken,\n"
     "Vorderseite mit dem Cover) des Films mit dieser Nummer auf eine A4-Seite im\n"
     "Querformat in eine PDF-Datei, wie \"Cover drucken\" im Programm.\n"
     "\n"
     "  --pdf DATEI   die PDF-Datei, die geschrieben wird.\n"
     "  --xxl         das große Cover xxl<ID>.jpg aus dem Ordner xxl/ verwenden,\n"
     "                wenn es vorhanden ist; sonst das normale Cover.\n"
     "\n"
     "NUMMER ist die interne Nummer des Films (\"nummer\" in der Ausgabe von\n"
     "\"cinaro-cli list --format json\"). Die Einlagen eines ganzen Regals:\n"
     "  for n in 1 2 3; do cinaro-cli print-cover $n --pdf cover-$n.pdf --xxl; done\n"},
    {"check", "check",
     "Liest alle Film- und Darstellerdatensätze, repariert beschädigte und zählt\n"
     "sie.\n"},
    // The collection on the phone: served on the home network, or as files.
    {"serve", "serve [--port N] [--bind ADRESSE]",
     "Zeigt die Sammlung im Heimnetz, nur zum Lesen: Liste mit Suche und Filtern,\n"
     "Filmseiten, \"Habe ich?\" und eine JSON-Schnittstelle unter /api/. Die erste\n"
     "Zeile der Ausgabe ist die Adresse mit dem Zugriffsschlüssel, z. B.\n"
     "  http://192.168.1.20:8809/?key=...\n"
     "Ohne den Schlüssel (aus der Adresse oder dem Cookie des ersten Besuchs)\n"
     "antwortet der Server mit 401. Der Schlüssel steht als \"WebKey\" in\n"
     "daten/cinaro.ini. Läuft bis Strg+C oder SIGTERM.\n"
     "\n"
     "  --port N          Port (Vorgabe 8809; 0: ein freier Port)\n"
     "  --bind ADRESSE    Adresse, an der der Server hört (Vorgabe 0.0.0.0: alle;\n"
     "                    127.0.0.1: nur dieser Rechner)\n"},
    {"export-web", "export-web ORDNER",
     "Schreibt die Sammlung als Ordner statischer Webseiten (index.html, eine\n"
     "Seite je Film, Vorschaubilder und Cover), die ein Browser ohne Server\n"
     "öffnet, z. B. vom Telefon aus; Suche und Filter arbeiten offline. Ein\n"
     "vorhandener Ordner wird nur ersetzt, wenn er leer ist oder von export-web\n"
     "stammt.\n"
     "\n"
     "Beispiel:\n"
     "  cinaro-cli export-web ~/Filme-Katalog\n"},
    {"help", "help [BEFEHL]", "Zeigt diese Hilfe oder die Hilfe eines Befehls.\n"},
}};

// The commands that ask the film databases.
const std::array<CommandHelp, 1> kOnlineCommands = {{
    {"lookup", "lookup TITEL|--ean CODE|--id QUELLE:ID [--source QUELLE] [--format text|json]",
     "Fragt die Filmdatenbanken, ohne etwas zu speichern, in der Reihenfolge von\n"
     "\"OnlineSources\" in daten/cinaro.ini (tmdb, wikidata, cinaro). Eine Quelle,\n"
     "die nicht erreichbar ist, den Schlüssel ablehnt, zu viele Anfragen meldet\n"
     "oder Unsinn antwortet, wird übersprungen; ohne Treffer fragt die nächste.\n"
     "\n"
     "  TITEL             gibt die Treffer aus: Quelle:ID, Jahr, Titel, Regie.\n"
     "  --ean CODE        fragt die EAN-Datenbank (\"EanUrl\") nach dem Produkt,\n"
     "                    sucht dessen Titel ohne Medium und Edition und gibt\n"
     "                    Produkt und Treffer aus.\n"
     "  --id QUELLE:ID    den ganzen Datensatz, wie er übernommen würde.\n"
     "  --source QUELLE   fragt nur diese Quelle.\n"
     "  --format FORMAT   text (Vorgabe) oder json.\n"
     "\n"
     "Antworten von TMDb und Wikidata werden bis zu 30 Tage im Ordner cache/ des\n"
     "Programmordners aufbewahrt. Exit-Status 1, wenn keine Quelle geantwortet hat.\n"
     "\n"
     "Beispiele:\n"
     "  cinaro-cli lookup \"Das Boot\" --source wikidata\n"
     "  cinaro-cli lookup --ean 4010232027446\n"
     "  cinaro-cli lookup --id tmdb:603 --format json\n"},
}};

// A name found in kCommands shadows one in kOnlineCommands. Unknown or empty names give nullptr,
// which CommandHelpText and CommandUsage each handle.
const CommandHelp* Find(const std::string& command) {
    for (const CommandHelp& c : kCommands)
        if (command == c.name) return &c;
    for (const CommandHelp& c : kOnlineCommands)
        if (command == c.name) return &c;
    return nullptr;
}

}  // namespace

// One line per table entry, kOnlineCommands after kCommands, so lookup's usage line comes last.
std::string UsageText() {
    // The general form with --dir comes first, before the per-command lines.
    std::string text = "Aufruf: cinaro-cli [--dir ORDNER] BEFEHL [ARGUMENTE]\n";
    // Each entry's usage string is written after "cinaro-cli", as the field's comment says.
    for (const CommandHelp& c : kCommands) text += std::string("       cinaro-cli ") + c.usage + "\n";
    for (const CommandHelp& c : kOnlineCommands) text += std::string("       cinaro-cli ") + c.usage + "\n";
    return text;
}

// Builds the overview around UsageText, so new usage lines show up automatically, while the short
// command list, the --dir description and the exit statuses are fixed text that must be edited by
// hand.
std::string HelpText() {
    return "cinaro-cli – die Filmsammlung Cinaro auf der Kommandozeile\n"
           "\n" +
           UsageText() +
           "\n"
           "Befehle:\n"
           "  list      Filmliste ausgeben\n"
           "  export    Filmliste als CSV-Datei schreiben\n"
           "  import    Filme aus einer Text- oder CSV-Datei importieren\n"
           "  import-collection  ganze Sammlung aus einem anderen Programm übernehmen\n"
           "  backup    alle Daten sichern\n"
           "  restore   Daten aus einer Sicherung wiederherstellen\n"
           "  print-list   Filmliste in eine PDF-Datei drucken\n"
           "  print-cover  Einlage für eine DVD-Hülle in eine PDF-Datei drucken\n"
           "  check     Datensätze prüfen und reparieren\n"
           "  serve     Sammlung im Heimnetz zeigen (nur lesen)\n"
           "  export-web   Sammlung als Ordner statischer Webseiten schreiben\n"
           "  lookup    Filme in den Filmdatenbanken nachschlagen\n"
           "  help      Hilfe, auch \"cinaro-cli help BEFEHL\" oder \"BEFEHL --help\"\n"
           "\n"
           "  --dir ORDNER   Programmordner (mit den Ordnern daten/ und bilder/);\n"
           "                 auch --dir=ORDNER und nach dem Befehl. Vorgabe: der\n"
           "                 aktuelle Ordner. Dateinamen gelten relativ zum\n"
           "                 aktuellen Ordner, nicht zum Programmordner.\n"
           "\n"
           "Exit-Status: 0 Erfolg, 1 Fehler bei der Ausführung, 2 falscher Aufruf,\n"
           "3 Import mit Titeln, für die die Onlinedatenbank nicht erreichbar war,\n"
           "130 Import mit Strg+C angehalten.\n"
           "\n"
           "Von einem leeren Ordner zur exportierten Liste:\n"
           "  mkdir -p ~/filme/daten ~/filme/bilder\n"
           "  printf 'Titel\\nNebelwald\\nSchneekönig\\n' > titel.txt\n"
           "  cinaro-cli --dir ~/filme import titel.txt\n"
           "  cinaro-cli --dir ~/filme list --columns Filmtitel,Jahrgang\n"
           "  cinaro-cli --dir ~/filme export liste.csv --encoding utf-8\n";
}

// RunCli treats the empty result for an unknown name as "no help" and reports a usage error. For a
// known name, the text is the usage line with the --dir prefix, a blank line, then the entry's
// text.
std::string CommandHelpText(const std::string& command) {
    const CommandHelp* c = Find(command);
    if (!c) return {};
    std::string text = std::string("Aufruf: cinaro-cli [--dir ORDNER] ") + c->usage + "\n\n" + c->text;
    // Only list gets here. ColumnsHelp is rebuilt on each call, so the help follows the current
    // column names, and it is placed between the options up to --columns and the rest of the
    // options.
    if (c->afterColumns) text += ColumnsHelp() + c->afterColumns;
    return text;
}

// Used for usage errors, unlike CommandHelpText: only the one usage line, ended by a single
// newline, and the full UsageText when the name is unknown.
std::string CommandUsage(const std::string& command) {
    const CommandHelp* c = Find(command);
    return c ? std::string("Aufruf: cinaro-cli [--dir ORDNER] ") + c->usage + "\n" : UsageText();
}
