/*
 * Holds one film as raw text constants, each in the export shape of a different collection
 * program, so the take-over tests can run the same facts through every reader and compare the
 * results. Every fixture repeats the title, the year 1981, 149 minutes, the director, the genres
 * Drama and Kriegsfilm, the medium and a plot over two lines, but each encodes them in its own
 * way. The fixtures differ in dates, rating scale, loan data and how lists are joined. Raw string
 * literals keep umlauts as UTF-8 bytes, with no escaping.
 */
#pragma once
// One film ("Das Boot") in the shape each collection program writes, for the
// take-over tests. Texts are UTF-8, as the programs write them.
#include <string>

namespace collection_fixture {

// The plot's line break is an escaped tag (&lt;br/&gt;) inside the text, not a real newline. The
// rating is 4, where other fixtures give 8. The loan appears twice: as loaned=true on the entry,
// and as a borrower element that points back through entryRef="1" with an ISO date. Cast rows are
// column pairs of name and role. The cover is a bare file name.
inline const std::string kTellicoXml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE tellico PUBLIC "-//Robby Stephenson/DTD Tellico V11.0//EN" "http://periapsis.org/tellico/dtd/v11/tellico.dtd">
<tellico xmlns="http://periapsis.org/tellico/" syntaxVersion="11">
 <collection title="Meine Filme" type="3">
  <fields>
   <field flags="8" title="Titel" category="Allgemein" format="1" type="1" name="title" i18n="true"/>
  </fields>
  <entry id="1">
   <title>Das Boot</title>
   <medium>DVD</medium>
   <year>1981</year>
   <certification>FSK 12</certification>
   <genres>
    <genre>Drama</genre>
    <genre>Kriegsfilm</genre>
   </genres>
   <nationalitys>
    <nationality>Deutschland</nationality>
   </nationalitys>
   <casts>
    <cast><column>Jürgen Prochnow</column><column>Kapitän</column></cast>
    <cast><column>Herbert Grönemeyer</column><column>Leutnant Werner</column></cast>
   </casts>
   <directors>
    <director>Wolfgang Petersen</director>
   </directors>
   <languages>
    <language>German</language>
   </languages>
   <running-time>149</running-time>
   <plot>Ein U-Boot im Atlantik.&lt;br/&gt;Herbst 1941.</plot>
   <rating>4</rating>
   <loaned>true</loaned>
   <cover>0a1b2c3d4e5f.jpeg</cover>
   <upc>4010232012345</upc>
   <cdate calendar="gregorian"><year>2020</year><month>1</month><day>1</day></cdate>
  </entry>
  <borrowers>
   <borrower uid="b1" name="Karl Müller">
    <loan uid="l1" entryRef="1" loanDate="2024-02-03"/>
   </borrower>
  </borrowers>
 </collection>
</tellico>
)";

// Every field is an attribute of item. Both dates are day/month/year: "17/09/1981" and lendDate
// "03/02/2024", the same day as 2024-02-03 in the ISO fixtures. The running time carries a unit
// ("149 min."), and backpic and comment are empty.
inline const std::string kGcstar = R"(<?xml version="1.0" encoding="UTF-8"?>
<collection type="GCfilms" items="1" version="1.7.3">
 <information>
  <maxId>1</maxId>
 </information>
 <item
  id="1"
  title="Das Boot"
  date="17/09/1981"
  time="149 min."
  director="Wolfgang Petersen"
  country="Deutschland"
  image="bilder/das_boot.jpg"
  backpic=""
  borrower="Karl Müller"
  lendDate="03/02/2024"
  format="DVD"
  place="Regal 2"
  rating="8"
  age="12"
  seen="1"
  >
  <synopsis>Ein U-Boot im Atlantik.
Herbst 1941.</synopsis>
  <genre>
   <line><col>Drama</col></line>
   <line><col>Kriegsfilm</col></line>
  </genre>
  <actors>
   <line><col>Jürgen Prochnow</col><col>Kapitän</col></line>
   <line><col>Herbert Grönemeyer</col><col>Leutnant Werner</col></line>
  </actors>
  <audio>
   <line><col>Deutsch</col><col>Dolby Digital 5.1</col></line>
  </audio>
  <comment></comment>
 </item>
</collection>
)";

// The genres share one text joined by " / ", and the cast is one line per actor in the form "name
// as role". The loan is only "True", with no borrower or date, and the age is a bare "12".
inline const std::string kGriffith = R"(<?xml version="1.0" encoding="UTF-8"?>
<root>
 <movie>
  <number>1</number>
  <title>Das Boot</title>
  <o_title>Das Boot</o_title>
  <director>Wolfgang Petersen</director>
  <year>1981</year>
  <runtime>149</runtime>
  <genre>Drama / Kriegsfilm</genre>
  <cast>Jürgen Prochnow as Kapitän
Herbert Grönemeyer as Leutnant Werner</cast>
  <classification>12</classification>
  <media>DVD</media>
  <rating>8</rating>
  <loaned>True</loaned>
  <plot>Ein U-Boot im Atlantik.
Herbst 1941.</plot>
  <barcode>4010232012345</barcode>
  <seen>True</seen>
 </movie>
</root>
)";

// The running time is in seconds: 8940 = 149 × 60. The id is text ("5F3A"), not a number. Actors
// come without roles, and the loan's start date is ISO.
inline const std::string kDataCrow = R"(<?xml version="1.0" encoding="UTF-8"?>
<data-crow-objects>
 <movie>
  <id>5F3A</id>
  <title>Das Boot</title>
  <year>1981</year>
  <playlength>8940</playlength>
  <directors><person><name>Wolfgang Petersen</name></person></directors>
  <actors>
   <person><name>Jürgen Prochnow</name></person>
   <person><name>Herbert Grönemeyer</name></person>
  </actors>
  <genres>
   <movie-genre><name>Drama</name></movie-genre>
   <movie-genre><name>Kriegsfilm</name></movie-genre>
  </genres>
  <languages><language><name>Deutsch</name></language></languages>
  <age-rating>FSK 12</age-rating>
  <storage-medium>DVD</storage-medium>
  <container>Regal 2</container>
  <rating>8</rating>
  <ean>4010232012345</ean>
  <description>Ein U-Boot im Atlantik.
Herbst 1941.</description>
  <loan><person>Karl Müller</person><start-date>2024-02-03</start-date></loan>
 </movie>
</data-crow-objects>
)";

// Most values sit inside a displayname element. The crew holds a second member with the role
// "Music", so a reader has to pick the director by role and not by position. The loan date is
// day.month.year with dots.
inline const std::string kMovieXml = R"(<?xml version="1.0" encoding="UTF-8"?>
<movieinfo>
 <movielist>
  <movie>
   <id>1</id>
   <title>Das Boot</title>
   <year><displayname>1981</displayname></year>
   <runtime>149</runtime>
   <crew>
    <crewmember><role><displayname>Director</displayname></role><person><displayname>Wolfgang Petersen</displayname></person></crewmember>
    <crewmember><role><displayname>Music</displayname></role><person><displayname>Klaus Doldinger</displayname></person></crewmember>
   </crew>
   <cast>
    <star><person><displayname>Jürgen Prochnow</displayname></person><character>Kapitän</character></star>
    <star><person><displayname>Herbert Grönemeyer</displayname></person><character>Leutnant Werner</character></star>
   </cast>
   <genres><genre><displayname>Drama</displayname></genre><genre><displayname>Kriegsfilm</displayname></genre></genres>
   <languages><language><displayname>German</displayname></language></languages>
   <format><displayname>DVD</displayname></format>
   <agerating><displayname>FSK 12</displayname></agerating>
   <barcode>4010232012345</barcode>
   <myrating>8</myrating>
   <location><displayname>Regal 2</displayname></location>
   <loan><loanedto><displayname>Karl Müller</displayname></loanedto><loandate><date>03.02.2024</date></loandate></loan>
   <plot>Ein U-Boot im Atlantik.
Herbst 1941.</plot>
  </movie>
 </movielist>
</movieinfo>
)";

// A spreadsheet in UTF-8 with a byte order mark, ";" between the fields and
// a quoted description over two lines.
inline const std::string kCsv =
    "\xEF\xBB\xBF"
    "Titel;Jahr;Laufzeit;Regie;Darsteller;Genre;Sprachen;FSK;Medium;Besitzer;Lagerort;Bewertung;Barcode;"
    "Beschreibung;Verliehen an;Verliehen am;Cover;Zustand\r\n"
    "Das Boot;1981;149 min;Wolfgang Petersen;Jürgen Prochnow, Herbert Grönemeyer;Drama, Kriegsfilm;Deutsch;"
    "ab 12;DVD;Ich;Regal 2;4;4010232012345;\"Ein U-Boot im Atlantik.\r\nHerbst 1941.\";Karl Müller;03.02.2024;;gut\r\n";

}  // namespace collection_fixture
