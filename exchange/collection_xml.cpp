/*
 * Loads and parses collection XML for the readers and turns element text into Windows-1252 text.
 * ReadCollectionBytes checks the size before reading and ParseCollectionXml parses that buffer in
 * place, so it must outlive the document; XmlValue and XmlValues read single and list fields,
 * while BreaksToLines, XmlTrue and DecodeBase64 convert field text.
 */
#include "exchange/collection_xml.h"

#include <cstdio>
#include <filesystem>

#include "app/text_ids.h"
#include "exchange/collection_values.h"
#include "platform/atomic_file.h"
#include "platform/codepage.h"
#include "resources/string_table.h"

bool ReadCollectionBytes(const std::string& path, std::string& bytes, CollectionReport& report) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // A size above the limit is refused before reading; a size that cannot be found gets the
    // unreadable message.
    if (!ec && size > kMaxCollectionBytes) {
        report.error = FormatText(kTextCollectionTooLarge, Utf8ToCp1252(path), static_cast<int>(kMaxCollectionBytes >> 20));
        return false;
    }
    if (ec || !ReadWholeFile(path, bytes)) {
        report.error = FormatText(kTextImportUnreadable, Utf8ToCp1252(path));
        return false;
    }
    return true;
}

bool ParseCollectionXml(std::string& bytes, const std::string& path, pugi::xml_document& doc,
                        CollectionReport& report) {
    pugi::xml_parse_result result =
        doc.load_buffer_inplace(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_auto);
    if (result) return true;
    report.error = FormatText(kTextCollectionNotXml, Utf8ToCp1252(path), result.description(),
                              static_cast<int>(result.offset));
    return false;
}

std::string XmlText(const pugi::xml_node& node) { return TrimBlanks(Utf8ToCp1252(node.text().get())); }

std::string XmlAttribute(const pugi::xml_node& node, const char* name) {
    return TrimBlanks(Utf8ToCp1252(node.attribute(name).value()));
}

std::string XmlValue(const pugi::xml_node& node) {
    // Plain text when there is no child element; <director><name>X</name></director> gives X
    // through the name child, and another first child gives that child's text.
    if (!node.first_child() || node.first_child().type() != pugi::node_element) return XmlText(node);
    for (const char* name : {"name", "displayname", "title"})
        if (pugi::xml_node child = node.child(name)) return XmlValue(child);
    return XmlText(node.first_child());
}

std::vector<std::string> XmlValues(const pugi::xml_node& node, const std::vector<std::string_view>& separators) {
    std::vector<std::string> out;
    bool elements = false;
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        elements = true;
        std::string v = XmlValue(child);
        if (!v.empty()) out.push_back(std::move(v));
    }
    // Any element child makes the list from elements, even when all are empty; only text is split
    // at the separators.
    if (!elements) out = SplitNames(XmlText(node), separators);
    return out;
}

std::string BreaksToLines(std::string text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        size_t len = 0;
        for (std::string_view tag : {"<br/>", "<br />", "<br>", "<BR>"})
            if (std::string_view(text).substr(i, tag.size()) == tag) len = tag.size();
        if (len) {
            out += '\n';
            i += len;
        } else {
            out += text[i++];
        }
    }
    return out;
}

bool XmlTrue(std::string_view text) {
    std::string t = Cp1252ToLower(TrimBlanks(text));
    return t == "true" || t == "yes" || t == "ja" || t == "1";
}

std::string DecodeBase64(std::string_view text) {
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    std::string out;
    out.reserve(text.size() * 3 / 4);
    unsigned buffer = 0;
    int bits = 0;
    for (char c : text) {
        if (c == ' ' || c == '\r' || c == '\n' || c == '\t') continue;
        int v = value(c);
        if (v < 0) break;  // "=" padding or garbage ends the data
        // Each symbol adds 6 bits and a byte is emitted once 8 are held; bits shifted out of the
        // top were already emitted. Four symbols give 3 bytes; two give 1, and the 4 bits left are
        // dropped.
        buffer = (buffer << 6) | static_cast<unsigned>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((buffer >> bits) & 0xFF);
        }
    }
    return out;
}
