// Drives the import file reader (decoding, header, title column, title list)
// with arbitrary file contents.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "exchange/import_file.h"

// Feeds arbitrary bytes through decoding, header parsing, title-column choice and title-list
// extraction. It traps when the decoded text is longer than the input, the chosen column falls
// outside the header's fields, a title list has more entries than the input has bytes, or any
// title keeps a double quote. Columns 0 and 3 are tried as well as the chosen one.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ImportText decoded = DecodeImportText(bytes);
    if (decoded.text.size() > size || decoded.unmappable < 0) __builtin_trap();
    ImportHeader header = ParseImportHeader(decoded.text);
    int column = ChooseTitleColumn(header.fields);
    if (column < 0 || column >= static_cast<int>(header.fields.size())) __builtin_trap();
    for (int c : {column, 0, 3}) {
        std::vector<std::string> titles = TitleListFromText(decoded.text, c, header.separator);
        if (titles.size() > size) __builtin_trap();
        for (const std::string& t : titles)
            if (t.find('"') != std::string::npos) __builtin_trap();
    }
    return 0;
}
