#include "exchange/csv_export.h"

#include "app/file_not_written.h"
#include "app/ui_port.h"
#include "catalogue/display_text.h"
#include "exchange/backup_text.h"
#include "platform/atomic_file.h"
#include "resources/string_table.h"

namespace {

void AppendField(std::string& out, std::string_view field) {
    out += '"';
    if (field.find('"') == std::string_view::npos) {
        out += field;
    } else {
        for (char c : field)
            if (c != '"') out += c;
    }
    out += '"';
}

// The cell's display text as a field, built in place: a list of many
// thousand rows would otherwise make a string per cell.
void AppendDisplayField(std::string& out, std::string_view cell) {
    out += '"';
    const size_t at = out.size();
    AppendFilmListDisplayText(out, cell);
    size_t w = out.find('"', at);
    if (w != std::string::npos) {
        for (size_t r = w; r < out.size(); ++r)
            if (out[r] != '"') out[w++] = out[r];
        out.resize(w);
    }
    out += '"';
}

}  // namespace

std::string CsvLine(const std::vector<std::string>& fields) {
    std::string line;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i) line += ';';
        AppendField(line, fields[i]);
    }
    line += "\r\n";
    return line;
}

std::string CsvDocument(const std::vector<std::string>& headers, const std::vector<CsvRow>& rows) {
    return CsvDocument(headers, rows.size(), [&](size_t i) -> const CsvRow& { return rows[i]; });
}

std::string CsvDocument(const std::vector<std::string>& headers, size_t rowCount,
                        const std::function<const CsvRow&(size_t)>& row) {
    std::string text = CsvLine(headers);
    // A display text is never longer than its cell: reserving for the raw
    // cells spares the copying of a growing document.
    size_t bound = text.size();
    for (size_t i = 0; i < rowCount; ++i) {
        const CsvRow& cells = row(i);
        bound += 3 * headers.size() + 1;
        for (size_t c = 0; c < headers.size() && c < cells.size(); ++c) bound += cells[c].size();
    }
    text.reserve(bound);
    for (size_t i = 0; i < rowCount; ++i) {
        const CsvRow& cells = row(i);
        for (size_t c = 0; c < headers.size(); ++c) {
            if (c) text += ';';
            if (c >= cells.size())
                AppendField(text, "");
            else
                AppendDisplayField(text, cells[c]);
        }
        text += "\r\n";
    }
    return text;
}

bool ExportCsv(const std::string& path, const std::vector<std::string>& headers,
               const std::vector<CsvRow>& rows) {
    return WriteFileAtomically(path, CsvDocument(headers, rows));
}

bool ExportCsvCommand(const std::vector<std::string>& headers, const std::vector<CsvRow>& rows) {
    FilePath path("cinaro.csv"), fileName;
    // A name typed without an extension gets ".csv", as users of spreadsheets expect.
    if (!ChooseSaveFile(LoadString(kTextCsvFilter), {}, "csv", path, fileName)) return false;
    if (!ExportCsv(path.Native(), headers, rows)) {
        ReportFileNotWritten(path);
        return false;
    }
    NewMessageBox(FormatText(kTextCsvWritten, path.DisplayText()), MB_ICONINFORMATION);
    return true;
}
