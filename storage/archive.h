#pragma once
// The record archive: the byte image a record serialises into (storing) or out
// of (loading). Every transfer moves one field at the current position and
// advances it; a field that does not fit into the remaining capacity is not
// transferred at all (this is how a record length is measured). All integers
// are little-endian; values kept in 1 or 2 bytes load sign-extended.
#include <cstddef>
#include <cstdint>
#include <vector>

class CDatum;

class CArchive {
public:
    // A storing archive over an owned, zero-filled buffer of `capacity` bytes.
    explicit CArchive(std::size_t capacity);
    // A loading archive over `size` bytes that the caller keeps alive.
    CArchive(const unsigned char* data, std::size_t size);
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsStoring() const { return storing_; }
    bool IsLoading() const { return !storing_; }
    // Bytes transferred so far (the record length after a Serialize).
    std::size_t Position() const { return pos_; }
    std::size_t Capacity() const { return capacity_; }
    // The whole buffer (capacity bytes).
    const unsigned char* Data() const { return data_; }

    // 1 byte: low 8 bits of the int; loads sign-extended.
    void Byte(int& value);
    // 2 bytes: low 16 bits; loads sign-extended.
    void Short(int& value);
    // 4 bytes.
    void Int(int& value);
    void Ints(int* values, int count);  // `count` Int fields in a row
    // n bytes of a character field, copied as they are.
    void Bytes(char* field, std::size_t n);
    // ceil(count/8) bytes; flag i (non-zero = set) is bit i%8 of byte i/8,
    // lowest bit first. Loading gives 1 or 0.
    void Flags(int* flags, int count);
    void Flags(bool* flags, int count);
    // flags(8) of eight separate int fields.
    void EightFlags(int& f0, int& f1, int& f2, int& f3, int& f4, int& f5, int& f6, int& f7);
    // 4 bytes: 0 for an empty date, else day + 256*month + 65536*year. Loading
    // 0 clears the date; other values go through the date's validating Set,
    // which leaves the field unchanged for an impossible date.
    void Date(CDatum& date);

private:
    bool Fits(std::size_t n) const { return n <= capacity_ - pos_; }

    bool storing_;
    std::vector<unsigned char> owned_;
    unsigned char* data_ = nullptr;      // storing: owned_.data()
    const unsigned char* in_ = nullptr;  // loading
    std::size_t capacity_;
    std::size_t pos_ = 0;
};
