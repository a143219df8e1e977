#pragma once
// A 64-byte record class of its own on a file "test.dat", and helpers that look
// at the file's bytes directly.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "app/date.h"
#include "storage/record_file.h"
#include "storage/records.h"
#include "tests/support/recording_port.h"
#include "tests/support/temp_program_folder.h"

class TestBase : public CBase {
public:
    static constexpr int kLength = 64;
    static TestBase& Instance();

private:
    TestBase();
};

// CDataSet header (53) + Zahl (4) + Text (7) = 64 bytes.
class TestRecord : public CDataSet {
public:
    int Zahl;
    char Text[7];

    TestRecord() { Clear(); }
    void Clear() override {
        CDataSet::Clear();
        Zahl = 0;
        std::memset(Text, 0, sizeof Text);
    }
    void Serialize(CArchive& ar) override {
        CDataSet::Serialize(ar);
        ar.Int(Zahl);
        ar.Bytes(Text, sizeof Text);
    }
    CBase* GetFile() const override { return &TestBase::Instance(); }
};

inline TestBase::TestBase() {
    SetControlSize(kLength);
    TestRecord prototype;
    Init(prototype, 80, "test.dat");
}

inline TestBase& TestBase::Instance() {
    static TestBase base;
    return base;
}

inline std::int32_t LoadLE32(const std::string& bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return static_cast<std::int32_t>(v);
}

// A fresh program folder, a recording port and a few stored records.
class StorageTest : public ::testing::Test {
protected:
    TempProgramFolder folder;
    RecordingPort port;

    std::string FileBytes() const { return TempProgramFolder::ReadFile(folder.Data("test.dat")); }
    void SetFileBytes(const std::string& bytes) { TempProgramFolder::WriteFile(folder.Data("test.dat"), bytes); }
    std::string Slot(int n) const { return FileBytes().substr(std::size_t(n) * TestBase::kLength, TestBase::kLength); }

    // Appends `n` records named "Film <i>" with Zahl = i (i from 1).
    void AppendRecords(int n) {
        for (int i = 1; i <= n; ++i) {
            TestRecord r;
            r.SetName("Film " + std::to_string(i));
            r.Zahl = i;
            ASSERT_TRUE(r.Append()) << i << ": " << port.LastText();
        }
    }
    int SystemBoxes() const {
        int n = 0;
        for (const auto& b : port.boxes) n += b.system ? 1 : 0;
        return n;
    }
};
