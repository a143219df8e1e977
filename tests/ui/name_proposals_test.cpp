// The search dialog's name proposals are put in order on bytes; they must come
// out exactly as QString's case folding and comparison would have them.
#include "ui/name_proposals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <QStringList>

#include "controls/text_1252.h"

namespace {

// The order the proposals had as QStrings: folded first, then the text itself,
// each name once.
QStringList QtOrder(const std::vector<std::string>& names) {
    QStringList list;
    for (const std::string& name : names) list << FromCp1252(name);
    std::sort(list.begin(), list.end(), [](const QString& a, const QString& b) {
        if (const int c = a.toCaseFolded().compare(b.toCaseFolded())) return c < 0;
        return a < b;
    });
    list.erase(std::unique(list.begin(), list.end()), list.end());
    return list;
}

QStringList Range(const NameProposals& names, NameProposals::Range r) {
    QStringList out;
    for (size_t i = 0; i < r.count; ++i) out << names.NameAt(r.first + i);
    return out;
}

// Every character of the code page, alone, after a capital and before a
// lower-case letter, in both cases of its neighbours, with repeats.
std::vector<std::string> EveryCharacterNames() {
    std::vector<std::string> names;
    for (int b = 1; b < 256; ++b) {
        const char c = static_cast<char>(b);
        for (const std::string& name : {std::string(1, c), "A" + std::string(1, c), "a" + std::string(1, c),
                                        std::string(1, c) + "z", std::string(1, c) + "Z", std::string(2, c)})
            names.push_back(name);
    }
    names.push_back("Maria Schell");
    names.push_back("Maria Schell");  // a director who also acts
    names.push_back("MARIA SCHELL");
    names.push_back("maria schell");
    return names;
}

TEST(NameProposals, OrderIsQtsFoldedOrderThenTheTextEachNameOnce) {
    const std::vector<std::string> names = EveryCharacterNames();
    NameProposals proposals;
    std::vector<std::string_view> views(names.begin(), names.end());
    proposals.Build(views);
    EXPECT_EQ(Range(proposals, {0, proposals.Count()}), QtOrder(names));
}

TEST(NameProposals, TypedStartsFindWhatQtsFoldingFinds) {
    const std::vector<std::string> names = EveryCharacterNames();
    NameProposals proposals;
    std::vector<std::string_view> views(names.begin(), names.end());
    proposals.Build(views);
    const QStringList all = QtOrder(names);
    QStringList typedTexts = {"", "ma", "MARIA S", "maria schell", "maria schellx", QString(QChar(0x03BC)),
                              QString(QChar(0x03A9)), QString::fromUtf8("ß"), QString::fromUtf8("Ÿ")};
    for (int b = 1; b < 256; ++b) {
        const char c = static_cast<char>(b);
        typedTexts << FromCp1252(std::string(1, c)) << FromCp1252("a" + std::string(1, c));
    }
    for (const QString& typed : typedTexts) {
        SCOPED_TRACE(typed.toStdString());
        QStringList expected;
        for (const QString& name : all)
            if (name.toCaseFolded().startsWith(typed.toCaseFolded())) expected << name;
        EXPECT_EQ(Range(proposals, proposals.Matching(typed)), expected);
    }
}

}  // namespace
