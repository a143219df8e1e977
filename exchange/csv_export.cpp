#include "exchange/csv_export.h"

#include "app/ui_port.h"
#include "catalogue/display_text.h"
#include "exchange/backup_text.h"
#include "platform/atomic_file.h"
#include "resources/string_table.h"

std::string CsvLine(const std::vector<std::string>& fields) {
    std::string line;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i) line += ';';
        line += '"';
        for (char c : fields[i])
            if (c != '"') line += c;
        line += '"';
    }
    line += "\r\n";
    return line;
}

std::string CsvDocument(const std::vector<std::string>& headers, const std::vector<CsvRow>& rows) {
    std::string text = CsvLine(headers);
    std::vector<std::string> shown;
    for (const CsvRow& row : rows) {
        shown.clear();
        for (size_t c = 0; c < headers.size(); ++c)
            shown.push_back(c < row.size() ? FilmListDisplayText(row[c]) : std::string());
        text += CsvLine(shown);
    }
    return text;
}

bool ExportCsv(const std::string& path, const std::vector<std::string>& headers,
               const std::vector<CsvRow>& rows) {
    return WriteFileAtomically(path, CsvDocument(headers, rows));
}

bool ExportCsvCommand(const std::vector<std::string>& headers, const std::vector<CsvRow>& rows) {
    std::string path = "cinaro.csv", fileName;
    // A name typed without an extension gets ".csv", as users of spreadsheets expect.
    if (!ChooseSaveFile(LoadString(kTextCsvFilter), "", "csv", path, fileName)) return false;
    if (!ExportCsv(path, headers, rows)) return false;
    NewMessageBox(FormatText(kTextCsvWritten, path), MB_ICONINFORMATION);
    return true;
}
