/*
 * Checks the byte layout CArchive produces and reads back: record headers, dates, packed flags,
 * sign-extended narrow values, and the all-or-nothing rule for a field that does not fit.
 * CArchive(n) writes into a buffer of n bytes, and CArchive(data, n) reads from given bytes.
 * Position() counts the bytes moved so far.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/date.h"
#include "storage/archive.h"
#include "storage/records.h"

namespace {

// The bytes written (or consumed) so far: Data() up to Position().
std::string Image(const CArchive& ar) {
    return std::string(reinterpret_cast<const char*>(ar.Data()), ar.Position());
}

TEST(Archive, ClearedDataSetHeaderIsTheFixed53Bytes) {
    CDataSet r;
    r.Belegt = 1;
    r.Nummer = 7;
    r.SetName("x");
    r.Clear();
    CArchive ar(100);
    r.Serialize(ar);
    // The layout is 1 Belegt, 4 Nummer, 4 Extern, 40 name, 2 Typ and 2 Symbol, which is 53 bytes;
    // after Clear all are zero except Symbol, stored as 0xFFFF.
    std::string expected = std::string(1 + 8 + 40 + 2, '\0') + "\xFF\xFF";
    ASSERT_EQ(ar.Position(), 53u);
    EXPECT_EQ(Image(ar), expected);
}

TEST(Archive, HeaderFieldsAreLittleEndianAtTheirOffsets) {
    CDataSet r;
    r.Belegt = 1;
    r.Nummer = 0x01020304;
    r.Extern = -2;
    r.SetName("Abc");
    r.Typ = 0x1234;
    r.Symbol = 999;
    CArchive ar(53);
    r.Serialize(ar);
    // Nummer 0x01020304 becomes 04 03 02 01, and Extern -2 becomes FE FF FF FF; the 12 counts 1 +
    // 4 + 4 + 3 name bytes.
    std::string expected("\x01\x04\x03\x02\x01\xFE\xFF\xFF\xFF"
                         "Abc",
                         12);
    // The name is padded with zeros to 40 bytes.
    expected += std::string(37, '\0');
    // Typ 0x1234 becomes 34 12, and Symbol 999 (0x03E7) becomes E7 03.
    expected += std::string("\x34\x12\xE7\x03", 4);
    EXPECT_EQ(Image(ar), expected);
}

TEST(Archive, DateStorageForm) {
    CDatum d;
    ASSERT_TRUE(d.Set(24, 12, 2008));
    CArchive out(4);
    out.Date(d);
    // Day and month take one byte each and the year two bytes, low byte first: 2008 = 0x07D8 gives
    // D8 07.
    EXPECT_EQ(Image(out), std::string("\x18\x0C\xD8\x07", 4));

    CDatum back;
    CArchive in(out.Data(), 4);
    in.Date(back);
    EXPECT_EQ(back.Day, 24);
    EXPECT_EQ(back.Month, 12);
    EXPECT_EQ(back.Year, 2008);

    // An empty date is stored as four zero bytes, and four zeros load back as empty.
    CDatum empty;
    CArchive zero(4);
    zero.Date(empty);
    EXPECT_EQ(Image(zero), std::string(4, '\0'));
    CArchive loadZero(zero.Data(), 4);
    loadZero.Date(back);
    EXPECT_TRUE(back.IsEmpty());
}

TEST(Archive, ImpossibleStoredDateLeavesTheFieldUnchanged) {
    CDatum d;
    ASSERT_TRUE(d.Set(1, 2, 2003));
    const unsigned char month13[4] = {0x05, 0x0D, 0xD8, 0x07};  // 5.13.2008
    CArchive in(month13, 4);
    in.Date(d);
    // The four bytes are consumed even though the date is rejected.
    EXPECT_EQ(in.Position(), 4u);
    EXPECT_EQ(d.Day, 1);
    EXPECT_EQ(d.Month, 2);
    EXPECT_EQ(d.Year, 2003);
}

TEST(Archive, FlagsPackLowestBitFirst) {
    int flags[100] = {};
    flags[0] = flags[3] = 1;
    flags[9] = 42;  // any non-zero value is set
    CArchive out(20);
    out.Flags(flags, 100);
    // Flag i goes to bit i%8 of byte i/8: flags 0 and 3 give 0x09, and flag 9 gives 0x02 in byte
    // 1; 100 flags fill 13 bytes.
    EXPECT_EQ(Image(out), std::string("\x09\x02", 2) + std::string(11, '\0'));

    int back[100];
    for (int& f : back) f = 7;
    CArchive in(out.Data(), 13);
    in.Flags(back, 100);
    // Loading sets each element to 0 or 1, overwriting every 7.
    for (int i = 0; i < 100; ++i) EXPECT_EQ(back[i], (i == 0 || i == 3 || i == 9) ? 1 : 0) << i;

    bool b[10] = {false, true};
    CArchive outBool(2);
    outBool.Flags(b, 10);
    EXPECT_EQ(Image(outBool), std::string("\x02\x00", 2));

    int e[8] = {1, 0, 0, 0, 0, 0, 0, 5};
    CArchive eight(1);
    eight.EightFlags(e[0], e[1], e[2], e[3], e[4], e[5], e[6], e[7]);
    // The first argument is bit 0 and the last is bit 7, so 1 and 5 give 0x81.
    EXPECT_EQ(Image(eight), "\x81");
    int f[8] = {9, 9, 9, 9, 9, 9, 9, 9};
    CArchive eightIn(eight.Data(), 1);
    eightIn.EightFlags(f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7]);
    EXPECT_EQ(f[0], 1);
    EXPECT_EQ(f[1], 0);
    EXPECT_EQ(f[7], 1);
}

TEST(Archive, NarrowValuesLoadSignExtended) {
    const unsigned char bytes[] = {200, 0xFF, 0xFF, 0x00, 0x80};
    CArchive in(bytes, sizeof bytes);
    int b = 0, s1 = 0, s2 = 0;
    in.Byte(b);
    in.Short(s1);
    in.Short(s2);
    // Byte 200 read as signed is -56; FF FF gives -1, and 00 80 (0x8000) gives -32768.
    EXPECT_EQ(b, -56);
    EXPECT_EQ(s1, -1);
    EXPECT_EQ(s2, -32768);
}

TEST(Archive, FieldThatDoesNotFitIsSkippedWhole) {
    // Each transfer either moves its whole field or nothing; later smaller
    // fields that still fit are transferred.
    CArchive out(5);
    int a = 0x11223344, b = 0x55667788, c = 0x99;
    char text[3] = {'a', 'b', 'c'};
    out.Int(a);
    out.Int(b);        // 4 > 1 left: skipped
    out.Bytes(text, 3);  // skipped
    out.Byte(c);       // fits
    EXPECT_EQ(out.Position(), 5u);
    EXPECT_EQ(Image(out), std::string("\x44\x33\x22\x11\x99", 5));

    int loaded = 123;
    CArchive in(out.Data(), 3);
    in.Int(loaded);
    // Only 3 of the 4 bytes are there, so nothing is read and loaded keeps 123.
    EXPECT_EQ(in.Position(), 0u);
    EXPECT_EQ(loaded, 123);
}

}  // namespace
