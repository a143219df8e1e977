#pragma once
// What the XML readers of other programs' files share: reading and parsing
// the document whole (so a malformed file hands over no film), and values of
// elements as the program's text.
#include <pugixml.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "exchange/collection_film.h"

// Reads a file of at most kMaxCollectionBytes; false with report.error.
constexpr size_t kMaxCollectionBytes = size_t(1) << 30;
bool ReadCollectionBytes(const std::string& path, std::string& bytes, CollectionReport& report);
// Parses `bytes` in place (they must outlive the document); false with
// report.error naming the file, the reason and the byte offset.
bool ParseCollectionXml(std::string& bytes, const std::string& path, pugi::xml_document& doc,
                        CollectionReport& report);

// The element's text in Windows-1252, trimmed.
std::string XmlText(const pugi::xml_node& node);
// The attribute's value in Windows-1252, trimmed.
std::string XmlAttribute(const pugi::xml_node& node, const char* name);
// An element's value: its own text, or, when it holds elements, the text of
// its first "name", "displayname" or "title" child.
std::string XmlValue(const pugi::xml_node& node);
// The values of a list element: one per child element (each by XmlValue),
// or its own text split at the separators.
std::vector<std::string> XmlValues(const pugi::xml_node& node, const std::vector<std::string_view>& separators);
// "<br/>" and "<br>" (as text in the field) become line ends.
std::string BreaksToLines(std::string text);
// True for "true", "yes", "ja", "1" (case ignored).
bool XmlTrue(std::string_view text);
// Standard base64 (line breaks and blanks skipped); stops at the first other byte.
std::string DecodeBase64(std::string_view text);
