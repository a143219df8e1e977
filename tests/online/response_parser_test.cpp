/*
 * Checks the response parser and the query encoder on literal strings, with no network. The bodies
 * show the rules the parsers keep: lines are read one at a time, tag names match in any case, tags
 * count only inside a DVDDB envelope, and in a search each DVD element that closes becomes one
 * film. Films builds a list of numbered films, and Get parses a reply into a fresh record.
 */
#include "online/response_parser.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Films(int n) {
    std::string b = "<?xml version=\"1.0\"?>\n<DVDDB>\n";
    for (int i = 1; i <= n; ++i)
        b += "<DVD>\n<UID>" + std::to_string(i) + "</UID>\n<Filmtitel>Film " + std::to_string(i) +
             "</Filmtitel>\n</DVD>\n";
    return b + "</DVDDB>\n";
}

COnlineFilm Get(const std::string& body) {
    COnlineFilm f;
    ParseGetResponse(body, f);
    return f;
}

TEST(ResponseParser, SearchCountsFilmElementsUpToTheCap) {
    COnlineSuche s;
    ParseSearchResponse(Films(3), s);
    ASSERT_EQ(s.Count(), 3);
    EXPECT_EQ(s.Filme[0].Uid, 1);
    EXPECT_EQ(s.Filme[2].Titel, "Film 3");

    // s is reused: a count of 100 rather than 103 shows the second parse replaces the earlier
    // list, and a last Uid of 100 shows the first hundred are kept in order.
    ParseSearchResponse(Films(120), s);
    ASSERT_EQ(s.Count(), 100);
    EXPECT_EQ(s.Filme[99].Uid, 100);
}

TEST(ResponseParser, SearchIgnoresTagsOutsideFilmsAndLinesOutsideTheEnvelope) {
    COnlineSuche s;
    // Traced: the UID and the film before any envelope are ignored, as is the title inside the
    // lower-case <dvddb> but outside a film. Eins comes from a lower-case tag in a film with no
    // UID, hence Uid 0. The film after </DVDDB> is dropped, and a second envelope opens again for
    // Zwei.
    ParseSearchResponse(
        "<UID>7</UID>\n<DVD>\n<Filmtitel>before envelope</Filmtitel>\n</DVD>\n"
        "<dvddb>\n<Filmtitel>outside a film</Filmtitel>\n<DVD>\nrandom garbage\n"
        "<filmtitel>Eins</filmtitel>\n</DVD>\n</DVDDB>\n"
        "<DVD>\n<Filmtitel>after the envelope</Filmtitel>\n</DVD>\n"
        "<DVDDB>\n<DVD>\n<Filmtitel>Zwei</Filmtitel>\n</DVD>\n</DVDDB>",
        s);
    ASSERT_EQ(s.Count(), 2);
    EXPECT_EQ(s.Filme[0].Titel, "Eins");
    EXPECT_EQ(s.Filme[0].Uid, 0);
    EXPECT_EQ(s.Filme[1].Titel, "Zwei");
}

TEST(ResponseParser, ResponsesWithoutEnvelopeGiveNothing) {
    COnlineSuche s;
    ParseSearchResponse("<DVD>\n<Filmtitel>x</Filmtitel>\n</DVD>\n", s);
    EXPECT_EQ(s.Count(), 0);
    // Get needs the envelope too: a title and UID without it leave the record empty.
    EXPECT_TRUE(Get("<Filmtitel>x</Filmtitel>\n<UID>3</UID>").Titel.empty());
    EXPECT_EQ(Get("").Uid, 0);
}

// Besides the five named entities, the bytes 0x84, 0x93 and 0x85 are rewritten as the cases show,
// other high bytes pass through, and unknown entities or a bare & stay as they are.
TEST(ResponseParser, DecodesEntitiesInTheirFixedOrder) {
    struct Case {
        const char* wire;
        const char* text;
    } cases[] = {
        {"Hund &amp; Katze", "Hund & Katze"},
        {"&amp;Anfang", "&Anfang"},
        {"Ende&amp;", "Ende&"},
        {"&lt;b&gt; &quot;x&quot; &#039;y&#039;", "<b> \"x\" 'y'"},
        // "&amp;" goes last, so an escaped entity name ends as that entity's text.
        {"&amp;lt;", "&lt;"},
        {"&amp;amp;", "&amp;"},
        {"\x84Zitat\x93 und so\x85", "\"Zitat\" und so..."},
        {"M\xFC" "ller \xE9t\xE9", "M\xFC" "ller \xE9t\xE9"},
        {"&unknown; & &", "&unknown; & &"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecodeOnlineText(c.wire), c.text) << c.wire;
        EXPECT_EQ(Get(std::string("<DVDDB>\n<Filmtitel>") + c.wire + "</Filmtitel>\n").Titel, c.text)
            << c.wire;
    }
}

// Only 6, 12, 16 and 18 map to classes 1 to 4; an empty, unlisted or non-numeric value gives 0,
// the same as 0 itself.
TEST(ResponseParser, FskValuesMapToRatingClasses) {
    struct Case {
        const char* value;
        int fsk;
    } cases[] = {{"", 0}, {"0", 0}, {"6", 1}, {"12", 2}, {"16", 3}, {"18", 4}, {"99", 0}, {"ab 16", 0}};
    for (const Case& c : cases) {
        COnlineFilm f = Get(std::string("<DVDDB>\n<FSK>") + c.value + "</FSK>\n");
        EXPECT_EQ(f.FSK, c.fsk) << '"' << c.value << '"';
    }
}

TEST(ResponseParser, FillsEveryTagOfAGet) {
    COnlineFilm f = Get(
        "<DVDDB>\n<DVD>\n<UID>1030</UID>\n<Filmtitel>Die Farbe des Meeres</Filmtitel>\n"
        "<InfoLink>http://x/1</InfoLink>\n<FSK>16</FSK>\n<Laufzeit>110</Laufzeit>\n"
        "<Genre> Drama ,Romanze</Genre>\n<Genre>Science-Fiction</Genre>\n"
        "<Coverlink>http://h/c.jpg?a=1&amp;b=2</Coverlink>\n"
        "<Coverlinkbig>http://h/x.jpg</Coverlinkbig>\n<Regie>Anna Beispiel, </Regie>\n"
        "<Darsteller>Eva Muster, Max Probe</Darsteller>\n<Originaltitel>La couleur</Originaltitel>\n"
        "<Herstellungsland>Frankreich</Herstellungsland>\n<Herstellungsjahr>2006</Herstellungsjahr>\n"
        "<Tonformate>Deutsch: Dolby Digital 5.1, Englisch: DTS</Tonformate>\n"
        "<EANCodeRetail>3333973100300</EANCodeRetail>\n<mediatype>4</mediatype>\n"
        "<Filminhalt>Kurz &amp; gut.</Filminhalt>\n<Laufzeit>111</Laufzeit>\n</DVD>\n</DVDDB>\n");
    EXPECT_EQ(f.Uid, 1030);
    EXPECT_EQ(f.Titel, "Die Farbe des Meeres");
    EXPECT_EQ(f.FSK, 3);
    EXPECT_EQ(f.Laufzeit, 111);  // a later line replaces a number
    // Genre values are split at commas and trimmed, and a second Genre line adds to the list
    // instead of replacing it.
    EXPECT_EQ(f.Genres, (std::vector<std::string>{"Drama", "Romanze", "Science-Fiction"}));
    EXPECT_EQ(f.Coverlink, "http://h/c.jpg?a=1&amp;b=2");  // links are taken as they are
    EXPECT_EQ(f.CoverlinkBig, "http://h/x.jpg");
    // The empty item after the trailing comma is dropped.
    EXPECT_EQ(f.Regie, (std::vector<std::string>{"Anna Beispiel"}));
    EXPECT_EQ(f.Darsteller, (std::vector<std::string>{"Eva Muster", "Max Probe"}));
    // Only the part before the colon, untrimmed: the second keeps its blank.
    EXPECT_EQ(f.Tonformate, (std::vector<std::string>{"Deutsch", " Englisch"}));
    EXPECT_EQ(f.Originaltitel, "La couleur");
    EXPECT_EQ(f.Herstellungsland, "Frankreich");
    EXPECT_EQ(f.Herstellungsjahr, 2006);
    EXPECT_EQ(f.EAN, "3333973100300");
    EXPECT_EQ(f.MediaType, 4);
    EXPECT_EQ(f.Beschreibung, "Kurz & gut.");
}

// Inner markup such as <b> is kept as text, &amp; is decoded, and " Rest" after the closing tag is
// dropped.
TEST(ResponseParser, ContinuedDescriptions) {
    // Starts on the tag line, ends two lines later: three pieces joined by blanks.
    EXPECT_EQ(Get("<DVDDB>\n<Filminhalt>Erster Teil\n<b>zweiter</b> &amp; Teil\n"
                  "dritter Teil</Filminhalt> Rest\n<Laufzeit>90</Laufzeit>\n")
                  .Beschreibung,
              "Erster Teil <b>zweiter</b> & Teil dritter Teil");
    // CONTINUEINHALT lines, in any case, append to the description, and one left open at the end
    // of the body still adds its text.
    EXPECT_EQ(Get("<DVDDB>\n<Filminhalt>Anfang</Filminhalt>\n<CONTINUEINHALT>weiter</CONTINUEINHALT>\n"
                  "<continueinhalt>Ende\n")
                  .Beschreibung,
              "Anfang weiter Ende");

    // Not closed: what was read stays, and the end of the film or envelope
    // is still seen, so the next film and its tags are not swallowed.
    COnlineSuche s;
    ParseSearchResponse(
        "<DVDDB>\n<DVD>\n<Filmtitel>A</Filmtitel>\n<Filminhalt>offen\nnoch offen\n</DVD>\n"
        "<DVD>\n<Filmtitel>B</Filmtitel>\n<Filminhalt>auch offen\n</DVDDB>\n"
        "<DVDDB>\n<DVD>\n<Filmtitel>C</Filmtitel>\n</DVD>\n</DVDDB>\n",
        s);
    // B's film is never closed by </DVD>, so it is dropped when </DVDDB> ends its open
    // description, and the second film counted is C.
    ASSERT_EQ(s.Count(), 2);
    EXPECT_EQ(s.Filme[0].Beschreibung, "offen noch offen");
    EXPECT_EQ(s.Filme[1].Titel, "C");

    // In a Get, </DVD> ends the open description, and a tag after it that is still inside the
    // envelope is read.
    COnlineFilm f = Get("<DVDDB>\n<Filmtitel>T</Filmtitel>\n<Filminhalt>eins\nzwei\n</DVD>\n"
                        "<Laufzeit>80</Laufzeit>\n");
    EXPECT_EQ(f.Beschreibung, "eins zwei");
    EXPECT_EQ(f.Laufzeit, 80);
}

TEST(ResponseParser, SurvivesAwkwardBytes) {
    std::string longLine(200000, 'x');
    std::string odd("\0\xff\x80<<<&amp", 10);
    // The body mixes CRLF line ends, a 200000-character line, a NUL byte, raw high bytes and an
    // &amp with no semicolon, which stays as written.
    std::string body = "<DVDDB>\r\n<Filmtitel>Titel mit CR</Filmtitel>\r\n<Filminhalt>" + longLine +
                       "\r\n" + odd + "\nEnde</Filminhalt>\n<UID>12x\n<Genre>,, ,</Genre>\n" +
                       "<Laufzeit>99999999999999</Laufzeit>\n<Herstellungsjahr>-5</Herstellungsjahr>\n";
    COnlineFilm f = Get(body);
    EXPECT_EQ(f.Titel, "Titel mit CR");
    EXPECT_EQ(f.Beschreibung, longLine + " " + odd + " Ende");
    // The leading digits of 12x are taken even though the tag is never closed.
    EXPECT_EQ(f.Uid, 12);
    EXPECT_TRUE(f.Genres.empty());
    // An out-of-range runtime is clamped to the largest int instead of wrapping.
    EXPECT_EQ(f.Laufzeit, 2147483647);
    EXPECT_EQ(f.Herstellungsjahr, -5);
}

// Letters, digits and -_.~ stay, a blank becomes +, and every other byte becomes % with two
// upper-case hex digits, so 0xFC becomes the single %FC.
TEST(QueryEncoding, EncodesLikeAFormValue) {
    EXPECT_EQ(EncodeQueryValue("Hund & Katze"), "Hund+%26+Katze");
    EXPECT_EQ(EncodeQueryValue("R\xFC" "ckkehr"), "R%FCckkehr");
    EXPECT_EQ(EncodeQueryValue("a-b_c.d~09AZ"), "a-b_c.d~09AZ");
    EXPECT_EQ(EncodeQueryValue("/?=+%#\""), "%2F%3F%3D%2B%25%23%22");
    EXPECT_EQ(EncodeQueryValue(""), "");
}

}  // namespace
