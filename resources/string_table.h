#pragma once
// The program's string table. Texts are written in UTF-8 in resources/strings/*.inc
// (one file per subsystem) and handed out in Windows-1252.
#include <string>
#include <vector>

// Unknown ids give an empty text.
const std::string& LoadString(int id);
bool HasString(int id);
// Every id of the table, in table order.
std::vector<int> StringTableIds();
// First id that appears twice in the table, 0 when all are unique.
int StringTableDuplicateId();
